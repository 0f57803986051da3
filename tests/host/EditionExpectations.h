// What each edition must show the host, written out literally for both editions side by side,
// so that the tests built for an edition check its generated constants instead of restating
// them. expected() is the row of the edition under test.
#pragma once

#include "edition/EditionConstants.h"
#include "pluginlib/FourCharCode.h"

#include <cstdint>
#include <cstring>

namespace tessavine::test {

struct EditionExpectations
{
    const char* plugInName;
    uint32_t typeID;      // also the product ID and the settings chunk's ID
    uint32_t otherTypeID; // the other edition's, which this one must refuse
    int32_t inputs;
    int32_t controls;
    int32_t settingsChunkSize;
    int32_t controlStateChunkSize;
    const char* gainNames[4]; // parameters 10 to 13
};

using pluginlib::fourCharCode;

// clang-format off
inline constexpr EditionExpectations kStereoExpectations = {
    "Tessavine Stereo", fourCharCode("Tsvs"), fourCharCode("Tsvm"), 4, 14, 112, 228,
    {"MicL Omni Gain", "MicL Eight Gain", "MicR Omni Gain", "MicR Eight Gain"}};

inline constexpr EditionExpectations kMonoExpectations = {
    "Tessavine", fourCharCode("Tsvm"), fourCharCode("Tsvs"), 2, 12, 104, 204,
    {"Mic Omni Gain", "Mic Eight Gain", "invalid Parameter", "invalid Parameter"}};
// clang-format on

inline const EditionExpectations& expected()
{
    return std::strcmp(Edition::kEditionName, "mono") == 0 ? kMonoExpectations
                                                           : kStereoExpectations;
}

} // namespace tessavine::test
