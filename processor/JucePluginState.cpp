// The state of JucePlugin as one XML element: the host's chunk and the preset files.
#include "processor/JucePlugin.h"
#include "engine/Algo.h"
#include "processor/PresetFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora
{

namespace
{
    /** The product code KDRQ read as a big-endian 32-bit number, in decimal. */
    const juce::Identifier stateTag { "1262768721" };

    /** Up to 20 significant digits without trailing zeros ("250", "0.039999999105930328369"),
        independent of the C locale. */
    juce::String formatDouble (double value)
    {
        char text[64] {};
        const auto result = std::to_chars (std::begin (text), std::end (text) - 1, value, std::chars_format::general, 20);
        *result.ptr = '\0';
        return juce::String (text);
    }

    juce::String bandAttribute (const char* stem, size_t band)
    {
        return stem + juce::String (band + 1);
    }

    //==============================================================================
    // The framework's binary form: magic, length n of the text, the element as one line
    // of UTF-8 text without an XML declaration, a zero byte.
    constexpr uint32_t binaryMagic = 0x21324356;
    constexpr size_t binaryHeaderBytes = 8;

    /** A state has 154 attributes; far more means the block is not one of ours, and
        each parsed attribute name would stay in the framework's string pool. */
    constexpr int maxAttributes = 1024;

    juce::MemoryBlock toBinaryBlock (const juce::XmlElement& element)
    {
        juce::MemoryBlock block;

        {
            juce::MemoryOutputStream out (block, false);
            out.writeInt (static_cast<int> (binaryMagic));
            out.writeInt (0);
            element.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
            out.writeByte (0);
        }

        const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<uint32_t> (block.getSize() - binaryHeaderBytes - 1));
        block.copyFrom (&textLength, 4, sizeof (textLength));
        return block;
    }

    /** Refuses what a state never contains before the text reaches the XML parser:
        declarations ("<!DOCTYPE" brings entity definitions that expand without bound),
        comments, CDATA, or a huge number of attributes. */
    bool isPlainElementText (const char* text, size_t length)
    {
        const auto* end = text + length;

        constexpr std::string_view declarationStart { "<!" };

        if (std::search (text, end, declarationStart.begin(), declarationStart.end()) != end)
            return false;

        return std::count (text, end, '=') <= maxAttributes;
    }

    /** Only the outer element is parsed: a state has no children, and leaving them
        alone means that no depth of nesting can exhaust the stack. A text that stops
        before its start tag is closed is a truncated block. */
    std::unique_ptr<juce::XmlElement> parseOuterElement (const juce::String& text)
    {
        auto element = juce::XmlDocument (text).getDocumentElement (true);

        if (element == nullptr)
            return nullptr;

        const auto trimmed = text.trimEnd();

        if (! trimmed.endsWith ("/>") && ! trimmed.endsWith ("</" + element->getTagName() + ">"))
            return nullptr;

        return element;
    }

    std::unique_ptr<juce::XmlElement> fromBinaryBlock (const void* data, size_t size)
    {
        if (data == nullptr || size <= binaryHeaderBytes || size > presetfile::maxBytes)
            return nullptr;

        const auto* bytes = static_cast<const char*> (data);

        if (juce::ByteOrder::littleEndianInt (bytes) != binaryMagic)
            return nullptr;

        const auto declaredLength = juce::ByteOrder::littleEndianInt (bytes + 4);

        if (declaredLength == 0)
            return nullptr;

        // A zero-terminated copy: the UTF-8 decoder may look past a sequence cut off at
        // the end of the block, and the zero stops it there.
        std::vector<char> text (std::min (size - binaryHeaderBytes, static_cast<size_t> (declaredLength)) + 1, '\0');
        std::memcpy (text.data(), bytes + binaryHeaderBytes, text.size() - 1);
        const auto textLength = std::strlen (text.data());

        if (! isPlainElementText (text.data(), textLength)
            || ! juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (textLength)))
            return nullptr;

        return parseOuterElement (juce::String::fromUTF8 (text.data(), static_cast<int> (textLength)));
    }

    //==============================================================================
    /** Writes and reads each member the same way, so the attribute order and names live
        in one place. */
    struct StateWriter
    {
        juce::XmlElement& element;

        void flag (const juce::String& name, const RelaxedAtomic<bool>& member)       { element.setAttribute (name, member ? 1 : 0); }
        void integer (const juce::String& name, const RelaxedAtomic<int32_t>& member) { element.setAttribute (name, static_cast<int> (member.load())); }
        void real (const juce::String& name, const RelaxedAtomic<double>& member)     { element.setAttribute (name, formatDouble (member)); }
        void stored (const juce::String& name, const RelaxedAtomic<float>& member)    { element.setAttribute (name, formatDouble (static_cast<double> (member.load()))); }
    };

    struct StateReader
    {
        const juce::XmlElement& element;

        void flag (const juce::String& name, RelaxedAtomic<bool>& member)       { member = element.getBoolAttribute (name, member); }
        void integer (const juce::String& name, RelaxedAtomic<int32_t>& member) { member = element.getIntAttribute (name, member); }

        // A value that is not a finite number counts as missing: NaN or infinity must
        // never reach the engine or, through the A/B switch, the host.
        void real (const juce::String& name, RelaxedAtomic<double>& member)
        {
            if (const auto value = finiteAttribute (name))
                member = *value;
        }

        // The stored sets are normalised values that the A/B switch hands to the host
        // as they are, so they are held to 0...1.
        void stored (const juce::String& name, RelaxedAtomic<float>& member)
        {
            if (const auto value = finiteAttribute (name))
                member = static_cast<float> (std::clamp (*value, 0.0, 1.0));
        }

        std::optional<double> finiteAttribute (const juce::String& name) const
        {
            if (! element.hasAttribute (name))
                return std::nullopt;

            const auto value = element.getDoubleAttribute (name);
            return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
        }
    };

    /** Visits every attribute of the state in its stored order. */
    template <typename Visitor, typename Plugin>
    void visitState (Visitor&& visit, Plugin& p)
    {
        const auto perBand = [] (auto&& function)
        {
            for (size_t b = 0; b < numBands; ++b)
                function (b);
        };

        visit.flag ("fxBypass", p.bypass);
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxRatio", b), p.ratio[b]); });
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxThreshold", b), p.thresholdDb[b]); });
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxKnee1", b), p.knee1[b]); });
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxKnee2", b), p.knee2[b]); });
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxAttack", b), p.attackMs[b]); });
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxRelease", b), p.releaseMs[b]); });
        perBand ([&] (size_t b) { visit.flag (bandAttribute ("fxAutoAttack", b), p.autoAttack[b]); });
        perBand ([&] (size_t b) { visit.flag (bandAttribute ("fxAutoRelease", b), p.autoRelease[b]); });
        visit.real ("fxFreqCO1", p.crossoverFreq1);
        visit.real ("fxFreqCO2", p.crossoverFreq2);
        visit.real ("fxVolGain", p.gainDb[0]);
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxVolGainBand", b), p.gainDb[b + 1]); });
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxMode", b), p.processingMode[b]); });
        visit.flag ("fxEnaAB", p.setBActive);
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxStyle", b), p.compressorStyle[b]); });
        visit.integer ("fxListen", p.monitorMode);
        visit.integer ("fxUpsampling", p.upsampling);
        perBand ([&] (size_t b) { visit.flag (bandAttribute ("fxSolo", b), p.solo[b]); });
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxEna", b), p.bandEnable[b]); });
        perBand ([&] (size_t b) { visit.real (bandAttribute ("fxLink", b), p.sidechainLink[b]); });
        perBand ([&] (size_t b) { visit.integer (bandAttribute ("fxGR", b), p.grScale[b]); });

        // "A_Buf" holds the stored set B and "B_Buf" the stored set A: saved states rely
        // on this pairing.
        for (size_t i = 0; i < numParameters; ++i)
        {
            if (i == fxEnaAB)
                continue;

            visit.stored ("A_Buf" + juce::String (i), p.storedSetB[i]);
            visit.stored ("B_Buf" + juce::String (i), p.storedSetA[i]);
        }
    }
} // namespace

juce::XmlElement JucePlugin::createStateXml() const
{
    juce::XmlElement element (stateTag);
    visitState (StateWriter { element }, *this);
    return element;
}

void JucePlugin::readStateXml (const juce::XmlElement& element)
{
    visitState (StateReader { element }, *this);
}

void JucePlugin::getStateInformation (juce::MemoryBlock& destData)
{
    destData = toBinaryBlock (createStateXml());
}

void JucePlugin::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes > 0 && restoreStateFromBinary (data, static_cast<size_t> (sizeInBytes)))
        reportRestoredParametersToHost();
}

bool JucePlugin::restoreStateFromBinary (const void* data, size_t sizeInBytes)
{
    const auto element = fromBinaryBlock (data, sizeInBytes);

    if (element == nullptr || ! element->hasTagName (stateTag))
        return false;

    readStateXml (*element);
    markAllParametersChanged();

    // In force from the next block on, in every format: the timer may not run before
    // it (an LV2 host prepares before it restores, and renders may run faster than it).
    if (algo != nullptr)
        algo->takeUpAllParameters();

    return true;
}

} // namespace velmora
