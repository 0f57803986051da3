#include "host/CTemplateNoUIProcess.h"

#include "edition/EditionConstants.h"
#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"
#include "pluginlib/CPluginControl.h"
#include "pluginlib/CProcessGroup.h"

#include <memory>

namespace {

// The host value of table value `plain`, as the library takes it for a control's range and
// default: narrowed to a float, converted, then widened to a double.
double hostValueOf(int32_t index, double plain)
{
    return static_cast<double>(ConvertFloatToDigiValue(index, static_cast<float>(plain)));
}

} // namespace

CTemplateNoUIProcess::CTemplateNoUIProcess() = default;

CTemplateNoUIProcess::~CTemplateNoUIProcess()
{
    delete editor;
    editor = nullptr;
}

int32_t CTemplateNoUIProcess::SetControlValue(int32_t index, int32_t value)
{
    return CProcess::SetControlValue(index, value);
}

int32_t CTemplateNoUIProcess::GetControlValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlValue(index, value);
}

int32_t CTemplateNoUIProcess::GetControlDefaultValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlDefaultValue(index, value);
}

void CTemplateNoUIProcess::setEditor(void* newEditor)
{
    auto* bridge = static_cast<ITemplateCustomUI*>(newEditor);
    if (bridge != editor) {
        delete editor;
        editor = bridge;
    }
}

int32_t CTemplateNoUIProcess::ProcessTouchControl(int32_t index)
{
    return TouchControl(index);
}

int32_t CTemplateNoUIProcess::ProcessReleaseControl(int32_t index)
{
    return ReleaseControl(index);
}

void CTemplateNoUIProcess::ProcessDoIdle()
{
    DoIdle(nullptr);
    if (gProcessGroup != nullptr) {
        gProcessGroup->YieldCriticalSection();
    }
}

void* CTemplateNoUIProcess::ProcessGetModuleHandle()
{
    return nullptr;
}

int16_t CTemplateNoUIProcess::ProcessUseResourceFile()
{
    return gProcessGroup != nullptr ? gProcessGroup->UseResourceFile() : 0;
}

void CTemplateNoUIProcess::ProcessRestoreResourceFile(int16_t previous)
{
    if (gProcessGroup != nullptr) {
        gProcessGroup->RestoreResourceFile(previous);
    }
}

void CTemplateNoUIProcess::EffectInit()
{
    // "" (factor 1) to "P" (1e15): the prefixes a gain text may use.
    const UnitPrefix* firstPrefix = &cStandardPrefixDictionary[0];
    const UnitPrefix* lastPrefix = &cStandardPrefixDictionary[5];
    for (int32_t index = 0; index < Edition::kControlCount; ++index) {
        auto control = std::make_unique<CPluginControl_LinearGain>(
            static_cast<uint32_t>(index), getParameterName(index),
            hostValueOf(index, getParameterMinValue(index)),
            hostValueOf(index, getParameterMaxValue(index)), getParameterStepSize(index),
            hostValueOf(index, getParameterDefaultValue(index)), true, firstPrefix, lastPrefix);
        AddControl(control.get());
        control.release(); // the library owns it now
    }
}
