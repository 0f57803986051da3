// Stand-in for the effect types of the Digidesign Plug-In Library (not available here).
#include "pluginlib/CEffectType.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/Status.h"

namespace {

constexpr int32_t stemFormatGestalt = 29;
constexpr int32_t sampleRateGestalt = 32;
constexpr int32_t rtasGestalt = 7;
constexpr int32_t rtasOptionGestalt = 21;

// The stem formats this stand-in knows: 1 is two channels, 3 is four.
int32_t channelsOf(int32_t format)
{
    switch (format) {
    case 1:
        return 2;
    case 3:
        return 4;
    default:
        throw CDAEError(kPlugInNotSupported);
    }
}

} // namespace

CEffectType::CEffectType(uint32_t typeID, uint32_t productID) : typeId(typeID), productId(productID)
{}

CEffectType::~CEffectType() = default;

void CEffectType::DefineTypeNames(const char* typeNames)
{
    // A null name becomes an empty one, since a std::string cannot be assigned from a null
    // pointer.
    names = typeNames ? typeNames : "";
}

void CEffectType::DefineSampleRateSupport(int32_t support)
{
    sampleRateSupport = support;
}

void CEffectType::AddGestalt(int32_t selector)
{
    gestalts.insert(selector);
}

void CEffectType::DefineStemFormats(int32_t inputFormat, int32_t outputFormat,
                                    int32_t sideChainFormat)
{
    // Both formats are looked up and the side chain is tested before any field is written, so a
    // refused call leaves the type as it was. Formats 1 and 3 give 2 inputs and 4 outputs; formats
    // 1 and 2 throw at the second lookup.
    const int32_t in = channelsOf(inputFormat);
    const int32_t out = channelsOf(outputFormat);
    if (sideChainFormat != 0)
        throw CDAEError(kPlugInNotSupported);
    inFormat = inputFormat;
    outFormat = outputFormat;
    sideFormat = sideChainFormat;
    inChannels = in;
    outChannels = out;
    gestalts.insert(stemFormatGestalt);
}

void CEffectType::AttachEffectProcessCreator(ProcessCreator processCreator, void* /*userData*/)
{
    // The user data is dropped: newInstance calls the creator without arguments.
    creator = processCreator;
}

void CEffectType::DefinePageTableName(const char* name)
{
    pageTable = name ? name : "";
}

int32_t CEffectType::answerGestalt(int32_t selector) const
{
    // This answer is a value and not a yes or no, so it comes from the field, and an entry for the
    // same selector in the set has no effect.
    if (selector == sampleRateGestalt)
        return sampleRateSupport;
    return gestalts.count(selector) ? 1 : 0;
}

CEffectTypeRTAS::CEffectTypeRTAS(uint32_t typeID, uint32_t productID, int32_t rtasOption)
    : CEffectType(typeID, productID), option(rtasOption)
{
    CEffectType::AddGestalt(rtasGestalt);
}

int32_t CEffectTypeRTAS::answerGestalt(int32_t selector) const
{
    // The option value is answered here. The rest goes to the base, where rtasGestalt gives 1
    // because the constructor recorded it.
    return selector == rtasOptionGestalt ? option : CEffectType::answerGestalt(selector);
}
