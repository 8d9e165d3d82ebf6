#pragma once

#include "platform/FourCharCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora
{

/** How the effect describes itself to a host of the original plug-in format: the
    values that format's wrapper hands over when the host asks what the effect is. */
struct EffectDescription
{
    struct ChannelConfiguration
    {
        uint32_t inputStemFormat;
        uint32_t outputStemFormat;
        int index;
        uint32_t nativeTypeId;       ///< 'jcaa' plus the configuration index
        uint32_t audioSuiteTypeId;   ///< 'jyaa' plus the configuration index
    };

    std::array<std::string, 2> effectNames;    ///< short name first, then the full name
    std::array<std::string, 2> packageNames;
    uint32_t category;
    std::vector<ChannelConfiguration> channelConfigurations;
    uint32_t manufacturerCode;
    uint32_t productCode;
    std::string effectIdentifier;
    std::string manufacturerName;
    bool canBypass;
    bool supportsMultiMono;
    bool hasMidiInputNode;
    bool hasMidiOutputNode;
    uint32_t packageVersion;
};

namespace effect
{
    inline constexpr uint32_t dynamicsCategory = 2;
    /** Stereo: channel count 2 in the low half, the stereo layout id in the high half. */
    inline constexpr uint32_t stereoStemFormat = 0x00010002;
    inline constexpr uint32_t nativeTypeIdBase = fourCharCode ("jcaa");
    inline constexpr uint32_t audioSuiteTypeIdBase = fourCharCode ("jyaa");
} // namespace effect

/** The description of this effect: one stereo-in, stereo-out configuration. */
EffectDescription describeEffect();

} // namespace velmora
