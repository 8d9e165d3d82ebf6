/*
 * Tests ParameterModel, which maps each host's normalised value to a unit value in its own field
 * and back, names the parameters for hosts, and keeps two change markers, one read by the engine
 * and one by the editor. A table of cases sets one normalised value per case, then reads both the
 * unit field and the normalised value back. Further tests cover the float-precision crossover
 * range, the defaults, host names, out-of-range indices, and stepToInt on extreme and non-finite
 * input. The last tests follow the markers from none to a single index to several, and show that
 * the editor's marker clears only after the engine's.
 */
#include "processor/ParameterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace velmora
{
namespace
{

// Crossovers map as 16 × 10^(r × n). With r held in float, 16 × 10^r comes out just under 16 ×
// 1250 = 20000 Hz.
constexpr double storedR = 3.096909999847412; // log10 (1250) held at single precision

//==============================================================================
struct MappingCase
{
    const char* what;
    int index;
    float normalised;
    // Reads the unit field a case is about from the model, as a double.
    std::function<double (const ParameterModel&)> unitValue;
    double expectedUnit;
    // The normalised value read back. It differs from the input where the mapping rounds to a
    // step.
    float expectedNormalised;
};

// Lets GoogleTest name a failing case by its label.
void PrintTo (const MappingCase& c, std::ostream* os) { *os << c.what; }

class ParameterMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P (ParameterMapping, StoresTheUnitValueAndReadsBackTheNormalisedValue)
{
    const auto& c = GetParam();
    ParameterModel model;

    model.setNormalisedValue (c.index, c.normalised);

    // Relative tolerance of 1e-12, plus 1e-12 absolute so an expected 0 is not compared with a
    // zero-width window.
    EXPECT_NEAR (c.unitValue (model), c.expectedUnit, std::abs (c.expectedUnit) * 1e-12 + 1e-12);
    EXPECT_FLOAT_EQ (model.getNormalisedValue (c.index), c.expectedNormalised);
}

// Sends a field through a conversion to double, so each lambda's deduced return type is double.
double asDouble (double v) { return v; }

INSTANTIATE_TEST_SUITE_P (EveryKind, ParameterMapping, ::testing::Values (
    MappingCase { "bypass at exactly 0.5 stays off", fxBypass, 0.5f, [] (auto& m) { return m.bypass ? 1.0 : 0.0; }, 0.0, 0.0f },
    MappingCase { "bypass just above 0.5 is on", fxBypass, 0.51f, [] (auto& m) { return m.bypass ? 1.0 : 0.0; }, 1.0, 1.0f },
    MappingCase { "ratio 1.0 is 100, the infinite setting", fxRatio1, 1.0f, [] (auto& m) { return asDouble (m.ratio[0]); }, 100.0, 1.0f },
    MappingCase { "ratio beyond the range is not clamped", fxRatio2, 1.5f, [] (auto& m) { return asDouble (m.ratio[1]); }, 149.5, 1.5f },
    MappingCase { "threshold 0.5 is -30 dB", fxThreshold3, 0.5f, [] (auto& m) { return asDouble (m.thresholdDb[2]); }, -30.0, 0.5f },
    MappingCase { "first knee of band 1 at index 7", fxKnee11, 0.5f, [] (auto& m) { return double (m.knee1[0]); }, 50.0, 0.5f },
    MappingCase { "a small first knee rounds to 0", fxKnee11, 0.004f, [] (auto& m) { return double (m.knee1[0]); }, 0.0, 0.0f },
    MappingCase { "second knee of band 1 at index 8", fxKnee21, 0.25f, [] (auto& m) { return double (m.knee2[0]); }, 25.0, 0.25f },
    MappingCase { "first knee of band 2 at index 9", fxKnee12, 0.3f, [] (auto& m) { return double (m.knee1[1]); }, 30.0, 0.3f },
    MappingCase { "second knee of band 3 at index 12", fxKnee23, 1.0f, [] (auto& m) { return double (m.knee2[2]); }, 100.0, 1.0f },
    MappingCase { "attack in ms", fxAttack2, 0.25f, [] (auto& m) { return asDouble (m.attackMs[1]); }, 250.0, 0.25f },
    MappingCase { "release in ms", fxRelease3, 1.0f, [] (auto& m) { return asDouble (m.releaseMs[2]); }, 5000.0, 1.0f },
    MappingCase { "auto attack flag", fxAutoAttack2, 0.9f, [] (auto& m) { return m.autoAttack[1] ? 1.0 : 0.0; }, 1.0, 1.0f },
    MappingCase { "auto release flag cleared", fxAutoRelease1, 0.1f, [] (auto& m) { return m.autoRelease[0] ? 1.0 : 0.0; }, 0.0, 0.0f },
    MappingCase { "crossover 0 is exactly 16 Hz", fxFreqCO1, 0.0f, [] (auto& m) { return asDouble (m.crossoverFreq1); }, 16.0, 0.0f },
    MappingCase { "crossover 1 stops just short of 20 kHz", fxFreqCO2, 1.0f, [] (auto& m) { return asDouble (m.crossoverFreq2); }, 16.0 * std::pow (10.0, storedR), 1.0f },
    MappingCase { "output gain", fxVolGain, 1.0f, [] (auto& m) { return asDouble (m.gainDb[0]); }, 18.0, 1.0f },
    MappingCase { "makeup gain of band 3", fxVolGainBand3, 0.0f, [] (auto& m) { return asDouble (m.gainDb[3]); }, -18.0, 0.0f },
    MappingCase { "processing mode rounds", fxMode2, 0.6f, [] (auto& m) { return double (m.processingMode[1]); }, 1.0, 1.0f },
    MappingCase { "A/B switch", fxEnaAB, 1.0f, [] (auto& m) { return m.setBActive ? 1.0 : 0.0; }, 1.0, 1.0f },
    MappingCase { "compressor style rounds down", fxStyle3, 0.4f, [] (auto& m) { return double (m.compressorStyle[2]); }, 0.0, 0.0f },
    MappingCase { "monitor mode 0.6 is R", fxListen, 0.6f, [] (auto& m) { return double (m.monitorMode); }, 2.0, 0.5f },
    MappingCase { "upsampling 0.5 is 4x", fxUpsampling, 0.5f, [] (auto& m) { return double (m.upsampling); }, 2.0, 0.5f },
    MappingCase { "solo flag", fxSolo3, 1.0f, [] (auto& m) { return m.solo[2] ? 1.0 : 0.0; }, 1.0, 1.0f },
    MappingCase { "band mode 0.8 is M", fxEna1, 0.8f, [] (auto& m) { return double (m.bandEnable[0]); }, 4.0, 0.8f },
    MappingCase { "sidechain link is taken as it is", fxLink2, 0.3f, [] (auto& m) { return asDouble (m.sidechainLink[1]); }, double (0.3f), 0.3f },
    MappingCase { "gain-reduction scale 0.74 is 12 dB", fxGR1, 0.74f, [] (auto& m) { return double (m.grScale[0]); }, 1.0, 0.5f }));

//==============================================================================
TEST (ParameterModel, HoldsTheCrossoverRangeAtSinglePrecision)
{
    ParameterModel model;
    // Compared exactly, so the model must round the range to float before using it as a double.
    EXPECT_EQ (model.crossoverLogRange, storedR);
}

TEST (ParameterModel, DefaultsMatchTheHostNamesAndUnitDefaults)
{
    const ParameterModel model;

    // A crossover default is log10(f / 16) / r: 120 Hz gives 0.87506 / 3.09691 ≈ 0.28256, and 2500
    // Hz gives 2.19382 / r.
    EXPECT_FLOAT_EQ (model.getDefaultNormalisedValue (fxFreqCO1), static_cast<float> (0.8750612633917001 / storedR));
    EXPECT_FLOAT_EQ (model.getDefaultNormalisedValue (fxFreqCO2), static_cast<float> (2.193820026016113 / storedR));
    EXPECT_NEAR (model.getNormalisedValue (fxFreqCO1), 0.2825595, 1e-6);

    // The live values of a fresh model are its defaults, index by index.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_FLOAT_EQ (model.getNormalisedValue (i), model.getDefaultNormalisedValue (i)) << "index " << i;

    // An attack of 0.04 gives 40 ms, as the round trip below confirms.
    EXPECT_FLOAT_EQ (model.getDefaultNormalisedValue (fxAttack1), 0.04f);
    EXPECT_FLOAT_EQ (model.getDefaultNormalisedValue (fxRelease2), 0.049809963f);
    // Indices outside 0 to 51 have a default of 0.
    EXPECT_EQ (model.getDefaultNormalisedValue (-1), 0.0f);
    EXPECT_EQ (model.getDefaultNormalisedValue (52), 0.0f);
}

TEST (ParameterModel, NormalisedDefaultsFedBackGiveTheUnitDefaults)
{
    ParameterModel model;

    // Feeding each default back through setNormalisedValue must give the unit defaults within
    // rounding.
    for (int i = 0; i < numParameters; ++i)
        model.setNormalisedValue (i, model.getDefaultNormalisedValue (i));

    EXPECT_NEAR (model.thresholdDb[0], 0.0, 1e-12);
    EXPECT_NEAR (model.releaseMs[1], 250.0, 1e-3);
    EXPECT_NEAR (model.attackMs[2], 40.0, 1e-5);
    EXPECT_NEAR (model.crossoverFreq1, 120.0, 1e-3);
    EXPECT_NEAR (model.crossoverFreq2, 2500.0, 1e-2);
    EXPECT_EQ (model.upsampling.load(), upsamplingAuto);
    EXPECT_EQ (model.compressorStyle[1].load(), feedbackStyle);
    EXPECT_TRUE (model.autoRelease[2]);
}

TEST (ParameterModel, HostNamesFollowTheIndexOrder)
{
    // Host names are looked up by index.
    EXPECT_EQ (ParameterModel::getHostName (fxBypass), "Bypass");
    EXPECT_EQ (ParameterModel::getHostName (fxKnee21), "Knee2 Band 1");
    EXPECT_EQ (ParameterModel::getHostName (fxKnee12), "Knee1 Band 2");
    EXPECT_EQ (ParameterModel::getHostName (fxStyle3), "Compressor Style");
    EXPECT_EQ (ParameterModel::getHostName (fxUpsampling), "Upsampling Factor");
    EXPECT_EQ (ParameterModel::getHostName (fxGR3), "Gain Reduction Scale Band 3");
    // Some indices have an empty host name, as do indices out of range.
    EXPECT_EQ (ParameterModel::getHostName (fxVolGain), "");
    EXPECT_EQ (ParameterModel::getHostName (60), "");
    EXPECT_EQ (ParameterModel::getHostName (-1), "");
}

TEST (ParameterModel, IndicesOutOfRangeStoreNothingButStillMarkAChange)
{
    ParameterModel model;
    // Both markers are cleared first, so the check below sees only what the bad indices did.
    model.clearChangedParameterForAlgo();
    model.clearChangedParameterForEditor();

    for (const int index : { -1, 52, 1000, std::numeric_limits<int>::min() })
    {
        // Even the smallest int is read as "out of range", with nothing stored; reading it back
        // gives 0.
        model.setNormalisedValue (index, 1.0f);
        EXPECT_EQ (model.getNormalisedValue (index), 0.0f);
    }

    for (int i = 0; i < numParameters; ++i)
        EXPECT_FLOAT_EQ (model.getNormalisedValue (i), model.getDefaultNormalisedValue (i)) << "index " << i;

    // Nothing was stored, yet the engine's marker no longer reads "none".
    EXPECT_NE (model.getChangedParameterForAlgo(), noParameterChanged);
}

TEST (ParameterModel, ExtremeAndNonFiniteValuesStepWithoutUndefinedBehaviour)
{
    // stepToInt adds 0.5 and truncates toward zero: 0.49 gives 0, 1.5 gives 2, and -1.6 gives
    // -1.1, which truncates to -1.
    EXPECT_EQ (stepToInt (0.49f), 0);
    EXPECT_EQ (stepToInt (1.5f), 2);
    EXPECT_EQ (stepToInt (-0.6f), 0);      // -0.1 truncates toward zero
    EXPECT_EQ (stepToInt (-1.6f), -1);
    // NaN becomes 0, while infinities and values beyond int32 saturate at its limits instead of
    // overflowing.
    EXPECT_EQ (stepToInt (std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ (stepToInt (std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ (stepToInt (-std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ (stepToInt (3.0e9f), std::numeric_limits<int32_t>::max());

    ParameterModel model;
    // A huge normalised value for a stepped parameter saturates the stored step at the int32
    // maximum.
    model.setNormalisedValue (fxEna2, 1.0e12f);
    EXPECT_EQ (model.bandEnable[1].load(), std::numeric_limits<int32_t>::max());
}

/** NaN or infinity from a host carries no value: every parameter keeps what it held,
    and nothing is marked as changed. */
TEST (ParameterModel, NonFiniteValuesLeaveEveryParameterAsItWas)
{
    ParameterModel model;
    // Every value is first moved off its default, so an unchanged result cannot come from defaults
    // alone.
    for (int i = 0; i < numParameters; ++i)
        model.setNormalisedValue (i, 0.25f);

    std::vector<float> before;
    for (int i = 0; i < numParameters; ++i)
        before.push_back (model.getNormalisedValue (i));

    // Both markers are cleared, so any write of a non-finite value would show up as a change.
    model.clearChangedParameterForAlgo();
    model.clearChangedParameterForEditor();

    for (const auto value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() })
        for (int i = 0; i < numParameters; ++i)
            model.setNormalisedValue (i, value);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (model.getNormalisedValue (i), before[static_cast<size_t> (i)]) << "index " << i;

    // Non-finite values are dropped before the markers are touched.
    EXPECT_EQ (model.getChangedParameterForAlgo(), noParameterChanged);
    EXPECT_EQ (model.getChangedParameterForEditor(), noParameterChanged);
}

//==============================================================================
TEST (ChangeMarkers, StartAtSeveral)
{
    const ParameterModel model;
    // A fresh model reports several changes to both readers, before any value is set.
    EXPECT_EQ (model.getChangedParameterForAlgo(), severalParametersChanged);
    EXPECT_EQ (model.getChangedParameterForEditor(), severalParametersChanged);
}

TEST (ChangeMarkers, MoveFromNoneToSingleToSeveral)
{
    ParameterModel model;
    model.clearChangedParameterForAlgo();
    model.clearChangedParameterForEditor();
    ASSERT_EQ (model.getChangedParameterForEditor(), noParameterChanged);

    model.setNormalisedValue (5, 0.1f);
    // After a clear, the first write marks its own index.
    EXPECT_EQ (model.getChangedParameterForAlgo(), 5);
    EXPECT_EQ (model.getChangedParameterForEditor(), 5);

    model.setNormalisedValue (5, 0.2f);
    // A second write to the same index keeps it marked as a single change.
    EXPECT_EQ (model.getChangedParameterForAlgo(), 5);
    EXPECT_EQ (model.getChangedParameterForEditor(), 5);

    model.setNormalisedValue (6, 0.3f);
    // A write to a different index turns the marker to several.
    EXPECT_EQ (model.getChangedParameterForAlgo(), severalParametersChanged);
    EXPECT_EQ (model.getChangedParameterForEditor(), severalParametersChanged);

    // Once several, the marker stays several, even for a repeated value.
    model.setNormalisedValue (6, 0.3f);
    EXPECT_EQ (model.getChangedParameterForAlgo(), severalParametersChanged);
}

TEST (ChangeMarkers, EditorMarkerClearsOnlyAfterTheEngineMarker)
{
    ParameterModel model;
    model.clearChangedParameterForAlgo();
    model.clearChangedParameterForEditor();
    model.setNormalisedValue (5, 0.5f);

    // The editor's marker ignores a clear while the engine's marker is still set, so the editor
    // still reads index 5.
    model.clearChangedParameterForEditor();
    EXPECT_EQ (model.getChangedParameterForEditor(), 5);

    model.clearChangedParameterForAlgo();
    EXPECT_EQ (model.getChangedParameterForAlgo(), noParameterChanged);
    // Only after the engine's marker is cleared does the editor's clear take effect.
    model.clearChangedParameterForEditor();
    EXPECT_EQ (model.getChangedParameterForEditor(), noParameterChanged);
}

TEST (ChangeMarkers, EachMarkerFollowsItsOwnState)
{
    ParameterModel model;
    model.clearChangedParameterForAlgo(); // the editor's marker still says "several"
    model.setNormalisedValue (3, 0.5f);

    // The write marks index 3 for the engine, whose marker was empty; the editor's marker stays at
    // several.
    EXPECT_EQ (model.getChangedParameterForAlgo(), 3);
    EXPECT_EQ (model.getChangedParameterForEditor(), severalParametersChanged);
}

} // namespace
} // namespace velmora
