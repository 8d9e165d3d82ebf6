/*
 * Builds the one description this effect gives a host: its names, its dynamics category, a single
 * stereo-in, stereo-out channel configuration whose two type ids are the base codes plus index 0,
 * its manufacturer and product codes, and its bypass and MIDI capabilities.
 */
#include "platform/EffectDescription.h"

namespace velmora
{

EffectDescription describeEffect()
{
    constexpr int onlyConfiguration = 0;

    EffectDescription description;
    description.effectNames = { "Multiband Compressor", "Velmora Multiband Compressor" };
    // The package names are copies of the effect names, short name first.
    description.packageNames = description.effectNames;
    description.category = effect::dynamicsCategory;
    description.channelConfigurations = { {
        effect::stereoStemFormat,
        effect::stereoStemFormat,
        onlyConfiguration,
        effect::nativeTypeIdBase + onlyConfiguration,
        effect::audioSuiteTypeIdBase + onlyConfiguration,
    } };
    description.manufacturerCode = fourCharCode ("KDOX");
    description.productCode = fourCharCode ("KDRQ");
    description.effectIdentifier = "audio.velmora.multibandcompressor";
    description.manufacturerName = "Velmora";
    description.canBypass = true;
    description.supportsMultiMono = true;
    description.hasMidiInputNode = false;
    description.hasMidiOutputNode = false;
    description.packageVersion = 0x10000;
    return description;
}

} // namespace velmora
