/*
 * Pins down the processor's binary state: four fixed bytes and a little-endian length, one line of
 * XML holding a single element, and a trailing zero byte. It checks the element's attribute names
 * and order, the text each value is written in, and the round trip through restoreStateFromBinary.
 * It also checks how each attribute's text is read. Each listed malformed or oversized block must
 * be refused with no value changed and no algorithm marker raised. An accepted block sets both
 * changed markers to severalParametersChanged.
 */
#include "processor/JucePlugin.h"
#include "support/ScopedConfigHome.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace velmora
{
namespace
{

// Everything up to the matching end macro may use declarations marked deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

const juce::String stateTag { "1262768721" };

/** The stored order of the 52 parameter attributes (first knees before second knees). */
const char* const parameterAttributes[] =
{
    "fxBypass", "fxRatio1", "fxRatio2", "fxRatio3", "fxThreshold1", "fxThreshold2", "fxThreshold3",
    "fxKnee11", "fxKnee12", "fxKnee13", "fxKnee21", "fxKnee22", "fxKnee23",
    "fxAttack1", "fxAttack2", "fxAttack3", "fxRelease1", "fxRelease2", "fxRelease3",
    "fxAutoAttack1", "fxAutoAttack2", "fxAutoAttack3", "fxAutoRelease1", "fxAutoRelease2", "fxAutoRelease3",
    "fxFreqCO1", "fxFreqCO2", "fxVolGain", "fxVolGainBand1", "fxVolGainBand2", "fxVolGainBand3",
    "fxMode1", "fxMode2", "fxMode3", "fxEnaAB", "fxStyle1", "fxStyle2", "fxStyle3",
    "fxListen", "fxUpsampling", "fxSolo1", "fxSolo2", "fxSolo3", "fxEna1", "fxEna2", "fxEna3",
    "fxLink1", "fxLink2", "fxLink3", "fxGR1", "fxGR2", "fxGR3"
};

// The 52 named attributes come first, then an A_Buf and B_Buf pair for each parameter index except
// fxEnaAB, in ascending order. With 52 parameters this gives 52 + 2 × 51 = 154 names, the count
// the test below expects.
juce::StringArray expectedAttributeOrder()
{
    juce::StringArray names (parameterAttributes, static_cast<int> (std::size (parameterAttributes)));

    for (int i = 0; i < numParameters; ++i)
    {
        // The A/B switch has no stored-set entries, which is why A_Buf34 is absent from a written
        // state.
        if (i == fxEnaAB)
            continue;

        names.add ("A_Buf" + juce::String (i));
        names.add ("B_Buf" + juce::String (i));
    }

    return names;
}

class StateTest : public ::testing::Test
{
protected:
    test::ScopedConfigHome configHome;

    static std::unique_ptr<juce::XmlElement> elementOf (JucePlugin& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        // Null if the text does not parse.
        return juce::parseXML (test::textOf (block));
    }

    static bool restore (JucePlugin& plugin, const juce::MemoryBlock& block)
    {
        return plugin.restoreStateFromBinary (block.getData(), block.getSize());
    }
};

TEST_F (StateTest, AFreshStateIsOneLineInTheBinaryForm)
{
    JucePlugin plugin;
    juce::MemoryBlock block;
    plugin.getStateInformation (block);

    // The block must be longer than the 8-byte header plus the trailing zero, which is where the 9
    // below comes from.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    EXPECT_EQ ((std::vector<uint8_t> (bytes, bytes + 4)), (std::vector<uint8_t> { 0x56, 0x43, 0x32, 0x21 }));
    // The length field counts only the text: the whole block minus the 8 header bytes and the
    // final zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = test::textOf (block);
    // No XML declaration comes first: the element opens the text, followed by the parameters at
    // their defaults in stored order.
    EXPECT_TRUE (text.startsWith (R"(<1262768721 fxBypass="0" fxRatio1="1" fxRatio2="1" fxRatio3="1" fxThreshold1="0")")) << text;
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_TRUE (text.endsWith ("/>"));
}

TEST_F (StateTest, HoldsEveryAttributeOnceInItsStoredOrder)
{
    JucePlugin plugin;
    const auto element = elementOf (plugin);
    ASSERT_NE (element, nullptr);

    juce::StringArray names;
    for (int i = 0; i < element->getNumAttributes(); ++i)
        names.add (element->getAttributeName (i));

    EXPECT_EQ (names.size(), 154);
    EXPECT_EQ (names, expectedAttributeOrder());
    EXPECT_EQ (names[names.size() - 1], "B_Buf51");
    EXPECT_FALSE (element->hasAttribute ("A_Buf34"));
}

TEST_F (StateTest, WritesValuesInTheirStoredForms)
{
    JucePlugin plugin;
    plugin.setParameter (fxSolo2, 1.0f);
    // Stored forms are not the 0 to 1 parameter values. Half of upsampling is written as 2, and
    // attack, release and crossover defaults appear as 40, 250 and 2500.
    plugin.setParameter (fxUpsampling, 0.5f);
    // 0.04f is not exactly representable, so its widened double is written with all significant
    // digits, as the A_Buf13 check below shows.
    plugin.storedSetB[fxAttack1] = 0.04f;
    plugin.storedSetA[fxAttack1] = 0.5f;

    const auto element = elementOf (plugin);
    ASSERT_NE (element, nullptr);

    EXPECT_EQ (element->getStringAttribute ("fxAttack1"), "40");
    EXPECT_EQ (element->getStringAttribute ("fxRelease1"), "250");
    EXPECT_EQ (element->getStringAttribute ("fxFreqCO2"), "2500");
    EXPECT_EQ (element->getStringAttribute ("fxSolo2"), "1");
    EXPECT_EQ (element->getStringAttribute ("fxUpsampling"), "2");
    // "A_Buf" holds the stored set B, "B_Buf" the stored set A.
    EXPECT_EQ (element->getStringAttribute ("A_Buf13"), "0.039999999105930328369");
    EXPECT_EQ (element->getStringAttribute ("B_Buf13"), "0.5");
}

TEST_F (StateTest, RoundTripGivesBackEveryValueAndBothStores)
{
    JucePlugin source;
    test::makeEveryValueDistinct (source);
    // A value with 17 significant digits, enough to show that the text form keeps what a double
    // holds.
    source.thresholdDb[1] = -17.123456789012345;
    juce::MemoryBlock block;
    source.getStateInformation (block);

    JucePlugin restored;
    // Set beforehand, so the checks below show that the fxEnaAB stored entries are left alone by
    // the restore.
    restored.storedSetA[fxEnaAB] = 0.25f;
    restored.storedSetB[fxEnaAB] = 0.75f;
    ASSERT_TRUE (restore (restored, block));

    test::expectSameState (restored, source);

    EXPECT_DOUBLE_EQ (restored.thresholdDb[1], -17.123456789012345);
    for (size_t g = 0; g < restored.gainDb.size(); ++g)
        EXPECT_DOUBLE_EQ (restored.gainDb[g], source.gainDb[g]) << "gain " << g;
    EXPECT_DOUBLE_EQ (restored.crossoverFreq2, source.crossoverFreq2);
    EXPECT_EQ (restored.knee2[2].load(), source.knee2[2].load());
    EXPECT_EQ (restored.storedSetA[fxEnaAB].load(), 0.25f) << "the A/B switch's own entry is never loaded";
    EXPECT_EQ (restored.storedSetB[fxEnaAB].load(), 0.75f);
}

TEST_F (StateTest, AnAcceptedStateMarksEverythingChanged)
{
    JucePlugin source;
    juce::MemoryBlock block;
    source.getStateInformation (block);

    JucePlugin restored;
    // Both markers are cleared first, so the checks show that the restore itself raised them.
    restored.clearChangedParameterForAlgo();
    restored.clearChangedParameterForEditor();
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    EXPECT_EQ (restored.getChangedParameterForAlgo(), severalParametersChanged);
    EXPECT_EQ (restored.getChangedParameterForEditor(), severalParametersChanged);
}

TEST_F (StateTest, AMissingAttributeLeavesItsMemberAndReadsTheRest)
{
    JucePlugin source;
    source.ratio[0] = 3.0;
    source.ratio[2] = 5.0;
    auto element = source.createStateXml();
    // With fxRatio2 gone, ratio[1] keeps its prior 42 while the other ratios are still read.
    element.removeAttribute ("fxRatio2");

    JucePlugin restored;
    restored.ratio[1] = 42.0;
    ASSERT_TRUE (restore (restored, test::binaryBlock (element)));

    EXPECT_EQ (restored.ratio[1].load(), 42.0);
    EXPECT_EQ (restored.ratio[0].load(), 3.0);
    EXPECT_EQ (restored.ratio[2].load(), 5.0);
}

TEST_F (StateTest, AnOlderStateWithAnXmlDeclarationIsRead)
{
    JucePlugin source;
    source.gainDb[2] = -7.5;
    // The element string still carries its XML declaration in front, and the reader must accept
    // it.
    const auto text = source.createStateXml().toString (juce::XmlElement::TextFormat().singleLine());
    ASSERT_TRUE (text.startsWith ("<?xml"));

    JucePlugin restored;
    ASSERT_TRUE (restore (restored, test::binaryBlock (text)));
    EXPECT_EQ (restored.gainDb[2].load(), -7.5);
}

//==============================================================================
/** One attribute written with a given text, and what the restored processor holds. */
struct AttributeCase
{
    const char* description;
    const char* attribute;
    const char* text;
    // Extracts the checked member as a double, so one EXPECT_EQ compares every case exactly.
    std::function<double (JucePlugin&)> read;
    double expected;
};

void PrintTo (const AttributeCase& c, std::ostream* os) { *os << c.description; }

double bypassOf (JucePlugin& p)       { return p.bypass ? 1.0 : 0.0; }
double upsamplingOf (JucePlugin& p)   { return p.upsampling; }
double knee1Of (JucePlugin& p)        { return p.knee1[0]; }
double ratioOf (JucePlugin& p)        { return p.ratio[0]; }
// A_Buf1 fills storedSetB at fxRatio1, which is index 1 in the stored order.
double storedBOf (JucePlugin& p)      { return static_cast<double> (p.storedSetB[fxRatio1].load()); }

/** What the processor held before the restore: values that no case's text gives. */
void setProbedValues (JucePlugin& p)
{
    p.ratio[0] = 7.0;
    p.storedSetB[fxRatio1] = 0.375f;
}

class AttributeReading : public StateTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P (AttributeReading, IsReadAsTheProcessorDefinesIt)
{
    const auto& c = GetParam();
    JucePlugin source;
    auto element = source.createStateXml();
    // Only this attribute differs from a default state, which would otherwise be accepted.
    element.setAttribute (c.attribute, c.text);

    JucePlugin restored;
    setProbedValues (restored);
    ASSERT_TRUE (restore (restored, test::binaryBlock (element)));
    EXPECT_EQ (c.read (restored), c.expected);
}

const auto huge = 1.0e300;

// Bypass is on only for true, T, yes and 1; 2 reads as off. Stepped values are truncated, and text
// that is not a number gives 0. Finite numbers are kept even far out of range, while non-finite
// text leaves the member as it was. Stored-set values are held to 0 to 1 unless non-finite.
INSTANTIATE_TEST_SUITE_P (Texts, AttributeReading, ::testing::Values (
    AttributeCase { "bypass true", "fxBypass", "true", bypassOf, 1.0 },
    AttributeCase { "bypass T", "fxBypass", "T", bypassOf, 1.0 },
    AttributeCase { "bypass yes", "fxBypass", "yes", bypassOf, 1.0 },
    AttributeCase { "bypass 1", "fxBypass", "1", bypassOf, 1.0 },
    AttributeCase { "bypass 2", "fxBypass", "2", bypassOf, 0.0 },
    AttributeCase { "bypass 0", "fxBypass", "0", bypassOf, 0.0 },
    AttributeCase { "bypass false", "fxBypass", "false", bypassOf, 0.0 },
    AttributeCase { "upsampling out of range is kept", "fxUpsampling", "9", upsamplingOf, 9.0 },
    AttributeCase { "knee as a fraction is truncated", "fxKnee11", "37.9", knee1Of, 37.0 },
    AttributeCase { "knee not a number", "fxKnee11", "soft", knee1Of, 0.0 },
    AttributeCase { "ratio read exactly", "fxRatio1", "2.5", ratioOf, 2.5 },
    AttributeCase { "ratio huge but finite is kept for the engine to hold", "fxRatio1", "1e300", ratioOf, huge },
    AttributeCase { "ratio NaN leaves it", "fxRatio1", "nan", ratioOf, 7.0 },
    AttributeCase { "ratio infinity leaves it", "fxRatio1", "inf", ratioOf, 7.0 },
    AttributeCase { "ratio minus infinity leaves it", "fxRatio1", "-inf", ratioOf, 7.0 },
    AttributeCase { "ratio overflowing to infinity leaves it", "fxRatio1", "1e999", ratioOf, 7.0 },
    AttributeCase { "stored value read exactly", "A_Buf1", "0.25", storedBOf, 0.25 },
    AttributeCase { "stored value above one is held at one", "A_Buf1", "7", storedBOf, 1.0 },
    AttributeCase { "stored value below zero is held at zero", "A_Buf1", "-2", storedBOf, 0.0 },
    AttributeCase { "stored value beyond float range is held at one", "A_Buf1", "1e300", storedBOf, 1.0 },
    AttributeCase { "stored NaN leaves it", "A_Buf1", "NaN", storedBOf, 0.375 },
    AttributeCase { "stored infinity leaves it", "A_Buf1", "-inf", storedBOf, 0.375 }));

//==============================================================================
/** A block that must be refused without changing anything. */
struct RefusedBlockCase
{
    const char* description;
    std::function<juce::MemoryBlock (const juce::MemoryBlock& validState)> make;
};

void PrintTo (const RefusedBlockCase& c, std::ostream* os) { *os << c.description; }

// At most size bytes from the start; asking for more than the block holds gives the whole block.
juce::MemoryBlock firstBytes (const juce::MemoryBlock& block, size_t size)
{
    return juce::MemoryBlock (block.getData(), std::min (size, block.getSize()));
}

juce::String validText (const juce::MemoryBlock& state) { return test::textOf (state); }

// Inserts the extra attributes right after the element name in the valid state's text.
juce::String withAttributesInFront (const juce::MemoryBlock& state, const juce::String& extra)
{
    return validText (state).replaceFirstOccurrenceOf ("<1262768721 ", "<1262768721 " + extra + " ");
}

// Each case derives its block from a valid state, so the refusal comes from the one change the
// case makes.
const RefusedBlockCase refusedBlocks[] =
{
    { "empty", [] (const auto&) { return juce::MemoryBlock(); } },
    { "header only, 8 bytes", [] (const auto& s) { return firstBytes (s, 8); } },
    { "length field zero", [] (const auto& s) { return test::binaryBlock (validText (s), 0u); } },
    { "wrong magic", [] (const auto& s) { auto b = s; static_cast<char*> (b.getData())[0] = 'X'; return b; } },
    { "foreign element name", [] (const auto& s) { return test::binaryBlock (validText (s).replace ("1262768721", "1262768722")); } },
    { "foreign element with the state inside", [] (const auto& s) { return test::binaryBlock ("<other>" + validText (s) + "</other>"); } },
    { "plain text", [] (const auto&) { return test::binaryBlock ("fxRatio1=\"50\""); } },
    { "random bytes", [] (const auto&) { juce::MemoryBlock b (4096); juce::Random r (7); r.fillBitsRandomly (b.getData(), b.getSize()); return b; } },
    { "truncated inside the attributes", [] (const auto& s) { return firstBytes (s, s.getSize() / 2); } },
    { "truncated before the closing slash", [] (const auto& s) { return firstBytes (s, s.getSize() - 3); } },
    { "length field cuts the element", [] (const auto& s) { return test::binaryBlock (validText (s), static_cast<uint32_t> (validText (s).length() - 2)); } },
    { "start tag never closed, children follow", [] (const auto& s)
        { return test::binaryBlock (validText (s).dropLastCharacters (2) + ">" + juce::String::repeatedString ("<a>", 100000)); } },
    { "entity definitions that expand without bound", [] (const auto& s)
        {
            // Each entity stands for two copies of the one before, so a29 would expand to 2^29
            // characters.
            juce::String dtd = "<!DOCTYPE 1262768721 [<!ENTITY a0 \"1\">";
            for (int i = 1; i < 30; ++i)
                dtd << "<!ENTITY a" << i << " \"&a" << (i - 1) << ";&a" << (i - 1) << ";\">";
            return test::binaryBlock (dtd + "]>" + withAttributesInFront (s, "fxGain=\"&a29;\""));
        } },
    { "entity defined by itself", [] (const auto& s)
        { return test::binaryBlock ("<!DOCTYPE 1262768721 [<!ENTITY e \"&e;\">]>" + withAttributesInFront (s, "x=\"&e;\"")); } },
    { "comment before the element", [] (const auto& s) { return test::binaryBlock ("<!-- preset -->" + validText (s)); } },
    { "thousands of extra attributes", [] (const auto& s)
        {
            // 5000 extra attributes on top of the 154 a state holds.
            juce::String extra;
            for (int i = 0; i < 5000; ++i)
                extra << "x" << i << "=\"1\" ";
            return test::binaryBlock (withAttributesInFront (s, extra.trimEnd()));
        } },
    { "invalid UTF-8", [] (const auto& s)
        {
            auto b = s;
            // Byte 20 lies inside the XML text, past the 8-byte header, and 0xff never occurs in
            // valid UTF-8.
            static_cast<uint8_t*> (b.getData())[20] = 0xff;
            return b;
        } },
    { "multi-byte sequence cut by the block's end", [] (const auto& s)
        {
            auto b = firstBytes (s, s.getSize() - 1);
            // The trailing zero is dropped and the final byte becomes 0xf0, which opens a
            // four-byte UTF-8 sequence that the block then cuts off.
            static_cast<uint8_t*> (b.getData())[b.getSize() - 1] = 0xf0;
            return b;
        } },
    { "larger than 1 MiB", [] (const auto& s)
        { return test::binaryBlock (validText (s).dropLastCharacters (2) + juce::String::repeatedString (" ", 1 << 20) + "/>"); } },
};

class RefusedBlock : public StateTest, public ::testing::WithParamInterface<RefusedBlockCase> {};

TEST_P (RefusedBlock, ChangesNothingAndKeepsTheMarkers)
{
    JucePlugin source;
    source.ratio[0] = 50.0;
    source.storedSetA[fxRatio1] = 0.5f;
    juce::MemoryBlock validState;
    source.getStateInformation (validState);

    JucePlugin plugin;
    test::makeEveryValueDistinct (plugin);
    const test::ProcessorSnapshot before (plugin);

    // The block goes to both entry points: restoreStateFromBinary must report refusal, and
    // setStateInformation must then change nothing either.
    const auto block = GetParam().make (validState);
    EXPECT_FALSE (restore (plugin, block));
    plugin.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    EXPECT_TRUE (test::ProcessorSnapshot (plugin) == before);
    // A refused block must not raise the algorithm's marker.
    EXPECT_EQ (plugin.getChangedParameterForAlgo(), noParameterChanged);
}

INSTANTIATE_TEST_SUITE_P (Blocks, RefusedBlock, ::testing::ValuesIn (refusedBlocks));

TEST_F (StateTest, ANullOrNegativeBlockIsIgnored)
{
    JucePlugin plugin;
    test::makeEveryValueDistinct (plugin);
    const test::ProcessorSnapshot before (plugin);

    JucePlugin source;
    juce::MemoryBlock valid;
    source.getStateInformation (valid);

    // Null data with a positive size, then a valid block passed with a negative size; neither may
    // be read.
    plugin.setStateInformation (nullptr, 100);
    plugin.setStateInformation (valid.getData(), -static_cast<int> (valid.getSize()));
    EXPECT_FALSE (plugin.restoreStateFromBinary (nullptr, 0));

    EXPECT_TRUE (test::ProcessorSnapshot (plugin) == before);
}

TEST_F (StateTest, ChildrenOfAnAcceptedElementAreNeverParsed)
{
    // Deep nesting would exhaust the stack of a recursive parser; a state has no
    // children, so they are skipped whatever they hold.
    JucePlugin source;
    source.ratio[1] = 9.0;
    // The closing /> is replaced by > so child elements can follow the opening tag.
    const auto open = source.createStateXml().toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).dropLastCharacters (2) + ">";
    // 100,000 nested elements, each closed in turn, then the state's own closing tag.
    const auto text = open + juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000) + "</1262768721>";

    JucePlugin restored;
    ASSERT_TRUE (restore (restored, test::binaryBlock (text)));
    EXPECT_EQ (restored.ratio[1].load(), 9.0);
}

// Closes the region opened after the namespaces at the top.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace
} // namespace velmora
