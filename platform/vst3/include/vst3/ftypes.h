// Stand-in for the VST 3 SDK's basic types: integer widths, results, platform types and the
// parameter id and value types.
#pragma once

#include <cstdint>

namespace Steinberg {

using int16 = int16_t;
using int32 = int32_t;
using uint32 = uint32_t;

// One result convention for every call of the SDK: kResultOk (= kResultTrue) or kResultFalse.
using tresult = int32;
enum : tresult {
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
};

// A platform type or other identifier string.
using FIDString = const char*;

// The only platform type this stand-in supports: a Carbon window of our Carbon stand-in.
inline constexpr FIDString kPlatformTypeHIView = "HIView";

namespace Vst {

// Parameter ids are 32 bits wide, as on the original target (where they were spelt
// unsigned long); every override takes exactly these types.
using ParamID = uint32;
using ParamValue = double;

} // namespace Vst
} // namespace Steinberg
