// Stand-in for the process-group layers of the Digidesign Plug-In Library (not available
// here).
#include "pluginlib/CProcessGroup.h"

#include "Instance.h"
#include "pluginlib/CDAEError.h"
#include "pluginlib/CEffectType.h"
#include "pluginlib/Status.h"

// Holds the plug-in's group, reached through one global pointer: its names, its effect types and
// its live instances. Initialize has the derived group create its types, and the routine table
// refuses a group that is not initialized.
CProcessGroup* gProcessGroup = nullptr;

CProcessGroup::CProcessGroup() = default;

void CProcessGroup::Initialize() {}

CProcessGroup::~CProcessGroup() = default;

void CProcessGroup::YieldCriticalSection()
{
    if (hostYield)
        hostYield();
}

int16_t CProcessGroup::UseResourceFile()
{
    return 0;
}

void CProcessGroup::RestoreResourceFile(int16_t /*previous*/) {}

void CProcessGroup::setHostYield(void (*yield)())
{
    hostYield = yield;
}

void CDSPProcessGroup::Initialize()
{
    if (initialized)
        return;
    const int32_t status = CreateEffectTypes();
    if (status != kPlugInNoError)
        throw CDAEError(status);
    // Set only after success, so a CreateEffectTypes that fails or throws leaves the flag clear
    // and a later call tries again.
    initialized = true;
}

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup()
{
    // Instances first: their processes were made by the types.
    live.clear();
    // PlugInInstance::type is a plain pointer to one of these objects, so no record may outlive
    // them.
    types.clear();
}

void CEffectGroup::DefineManufacturerNamesAndID(const char* names, uint32_t manufacturerID)
{
    manufacturer = names ? names : "";
    manufacturerId = manufacturerID;
}

void CEffectGroup::DefinePlugInNamesAndVersion(const char* names, int32_t version)
{
    plugIn = names ? names : "";
    plugInVersion = version;
}

void CEffectGroup::AddGestalt(int32_t selector)
{
    gestalts.insert(selector);
}

int32_t CEffectGroup::AddEffectType(CEffectType* type)
{
    if (!type)
        throw CDAEError(kPlugInBadArgument);
    // The group takes ownership. The position in the vector is the index the host uses for the
    // type.
    types.emplace_back(type);
    return kPlugInNoError;
}

int32_t CEffectGroup::answerGestalt(int32_t selector) const
{
    if (gestalts.count(selector))
        return 1;
    // The first type answers for the whole group, so a selector that only a later type knows gives
    // 0.
    return types.empty() ? 0 : types.front()->answerGestalt(selector);
}

CEffectType* CEffectGroup::effectType(int32_t index) const
{
    // The test for a negative index comes before the cast, which would turn -1 into a huge
    // position.
    return index >= 0 && index < typeCount() ? types[size_t(index)].get() : nullptr;
}
