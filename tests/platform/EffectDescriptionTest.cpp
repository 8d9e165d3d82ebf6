/*
 * Checks the fixed description that describeEffect() hands the host and the fourCharCode helper
 * that packs four characters into one 32-bit value. The tests cover the names, codes, category and
 * package version, one stereo channel configuration with its type ids, and the bypass, multi-mono
 * and MIDI flags.
 */
#include "platform/EffectDescription.h"

#include <gtest/gtest.h>

namespace velmora
{
namespace
{

TEST (EffectDescription, NamesCodesAndCategory)
{
    const auto d = describeEffect();

    EXPECT_EQ (d.effectNames[0], "Multiband Compressor");
    EXPECT_EQ (d.effectNames[1], "Velmora Multiband Compressor");
    // The package names must equal the effect names element for element, not just share the first
    // entry.
    EXPECT_EQ (d.packageNames, d.effectNames);
    EXPECT_EQ (d.category, 2u);
    EXPECT_EQ (d.manufacturerCode, 0x4B444F58u); // 'KDOX'
    EXPECT_EQ (d.productCode, 0x4B445251u);      // 'KDRQ'
    EXPECT_EQ (d.packageVersion, 0x10000u);
    EXPECT_FALSE (d.effectIdentifier.empty());
    EXPECT_FALSE (d.manufacturerName.empty());
}

TEST (EffectDescription, OneStereoConfigurationWithItsTypeIds)
{
    const auto d = describeEffect();

    ASSERT_EQ (d.channelConfigurations.size(), 1u);
    const auto& c = d.channelConfigurations.front();
    EXPECT_EQ (c.index, 0);
    EXPECT_EQ (c.inputStemFormat, 0x00010002u);
    EXPECT_EQ (c.outputStemFormat, 0x00010002u);
    EXPECT_EQ (c.nativeTypeId, 0x6A636161u);     // 'jcaa' + 0
    EXPECT_EQ (c.audioSuiteTypeId, 0x6A796161u); // 'jyaa' + 0
}

TEST (EffectDescription, BypassMultiMonoAndNoMidi)
{
    const auto d = describeEffect();

    EXPECT_TRUE (d.canBypass);
    EXPECT_TRUE (d.supportsMultiMono);
    EXPECT_FALSE (d.hasMidiInputNode);
    EXPECT_FALSE (d.hasMidiOutputNode);
}

TEST (FourCharCode, FirstCharacterIsTheMostSignificantByte)
{
    EXPECT_EQ (fourCharCode ("juce"), 0x6A756365u);
    // 1262768721 is 0x4B445251, the same value the description above expects as its product code.
    EXPECT_EQ (fourCharCode ("KDRQ"), 1262768721u);
    // The escaped bytes show that a byte above 0x7F fills the top byte as 0xFF, with no sign
    // extension. They also show that an embedded zero byte still counts as one of the four
    // characters, because the result ends in 0x01.
    EXPECT_EQ (fourCharCode ("\xff\x00\x00\x01"), 0xFF000001u);
}

} // namespace
} // namespace velmora
