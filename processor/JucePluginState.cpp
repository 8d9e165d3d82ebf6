// The state of JucePlugin as one XML element: the host's chunk and the preset files.
#include "processor/JucePlugin.h"
#include "engine/Algo.h"
#include "processor/PresetFile.h"

#include <algorithm>
#include <array>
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

    /** The order of the parameters in the state: host order, except that the knees
        are stored as all first knees, then all second knees. */
    constexpr std::array<int, numParameters> stateOrder = []
    {
        std::array<int, numParameters> order {};
        size_t n = 0;

        for (int index = 0; index < numParameters; ++index)
        {
            const auto isKnee = index >= fxKnee11 && index <= fxKnee23;

            if (! isKnee)
                order[n++] = index;
            else if (index == fxKnee11)
                for (int knee = 0; knee < 2; ++knee)
                    for (int band = 0; band < numBands; ++band)
                        order[n++] = fxKnee11 + 2 * band + knee;
        }

        return order;
    }();

    /** Visits every attribute of the state in its stored order. The plug-in is only
        read through the slots when the visitor writes a state. */
    template <typename Visitor>
    void visitState (Visitor&& visit, const JucePlugin& plugin)
    {
        auto& p = const_cast<JucePlugin&> (plugin);

        for (const auto index : stateOrder)
        {
            const auto& d = describe (index);
            const auto slot = d.slot (p);

            if (slot.flag != nullptr)          visit.flag (d.stateAttribute, *slot.flag);
            else if (slot.integer != nullptr)  visit.integer (d.stateAttribute, *slot.integer);
            else                               visit.real (d.stateAttribute, *slot.real);
        }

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

    const auto guarded = hasPlayed.load();

    if (guarded)
        restoreGuard = restoring;

    readStateXml (*element);
    markAllParametersChanged();

    // In force from the next block on, in every format: the timer may not run before
    // it (an LV2 host prepares before it restores, and renders may run faster than it).
    if (algo != nullptr)
        algo->takeUpAllParameters();

    if (guarded)
        restoreGuard = restoredAwaitingBlock;

    return true;
}

} // namespace velmora
