/*
 * Sets up a process group with the edition's one effect type, whose creator notes each process it
 * makes so that lastMade() can return it.
 */
#include "EditionTestGroup.h"

#include "edition/EditionConstants.h"
#include "host/CTemplateNoUIView.h"
#include "pluginlib/CEffectType.h"
#include "pluginlib/FourCharCode.h"

#include <memory>

namespace {

// Not owned, and not cleared when the process is deleted, so it is good only while that instance
// lives.
CTemplateNoUIProcessRTAS* made = nullptr;

CEffectProcess* recordingCreator()
{
    CEffectProcess* process = NewTemplateProcessRTAS();
    made = dynamic_cast<CTemplateNoUIProcessRTAS*>(process);
    return process;
}

} // namespace

EditionTestGroup::EditionTestGroup()
{
    DefineManufacturerNamesAndID("Brantel\nbrtl\n", pluginlib::fourCharCode("Brtl"));
    DefinePlugInNamesAndVersion(Edition::kPlugInName, 101);
    CCustomView::AddNewViewProc("NoUIView", CreateCTemplateNoUIView);
}

CTemplateNoUIProcessRTAS* EditionTestGroup::lastMade()
{
    return made;
}

int32_t EditionTestGroup::CreateEffectTypes()
{
    auto type = std::make_unique<CEffectTypeRTAS>(Edition::kTypeID, Edition::kProductID, 0);
    type->DefineTypeNames(Edition::kPlugInName);
    type->DefineStemFormats(Edition::kInputStemFormat, 1, 0);
    type->AttachEffectProcessCreator(recordingCreator, nullptr);
    // The group takes the type over here.
    return AddEffectType(type.release());
}
