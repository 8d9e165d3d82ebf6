// The state of JucePlugin as one XML element: the host's chunk and the preset files.
#include "processor/JucePlugin.h"

#include <charconv>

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
        void real (const juce::String& name, RelaxedAtomic<double>& member)     { member = element.getDoubleAttribute (name, member); }
        void stored (const juce::String& name, RelaxedAtomic<float>& member)
        {
            member = static_cast<float> (element.getDoubleAttribute (name, static_cast<double> (member.load())));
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
    copyXmlToBinary (createStateXml(), destData);
}

void JucePlugin::setStateInformation (const void* data, int sizeInBytes)
{
    const auto element = getXmlFromBinary (data, sizeInBytes);

    if (element == nullptr || ! element->hasTagName (stateTag))
        return;

    readStateXml (*element);
    markAllParametersChanged();
    reportRestoredParametersToHost();
}

} // namespace velmora
