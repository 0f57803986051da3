/*
 * Describes the plug-in to the library in stages. Constructing the group states the manufacturer,
 * name and version. Initialize then runs the library's own set-up, during which CreateEffectTypes
 * builds the effect type, and last registers the maker of the host view.
 */
#include "host/CTemplateNoUIGroup.h"

#include "edition/EditionConstants.h"
#include "host/CTemplateNoUIProcessRTAS.h"
#include "host/CTemplateNoUIView.h"

#include "pluginlib/CEffectType.h"
#include "pluginlib/CPlugInView.h"
#include "pluginlib/FourCharCode.h"

#include <memory>

namespace {

// The identity both editions share.
constexpr const char kManufacturerNames[] = "Brantel\nbrtl\n"; // long, then short name
constexpr uint32_t kManufacturerID = pluginlib::fourCharCode("Brtl");
constexpr int32_t kVersion = 101;
constexpr int32_t kOutputStemFormat = 1; // two channels
constexpr int32_t kSideChainStemFormat = 0;
constexpr int32_t kSampleRateSupport = 6;
constexpr const char kPageTableName[] = "MonoPageTables";

// Capability selectors, passed on unchanged for the library and the host.
constexpr int32_t kGroupGestalt = 14;
constexpr int32_t kTypeGestaltBeforeFormats = 61;
constexpr int32_t kTypeGestaltAfterFormats = 48;

} // namespace

CTemplateNoUIGroup::CTemplateNoUIGroup()
{
    DefineManufacturerNamesAndID(kManufacturerNames, kManufacturerID);
    DefinePlugInNamesAndVersion(Edition::kPlugInName, kVersion);
    AddGestalt(kGroupGestalt);
}

CTemplateNoUIGroup::~CTemplateNoUIGroup() = default;

void CTemplateNoUIGroup::Initialize()
{
    CDSPProcessGroup::Initialize();
    // The name has to match the one in the view text that CTemplateNoUIProcess::CreateCPlugInView
    // passes to AddView2.
    CCustomView::AddNewViewProc("NoUIView", CreateCTemplateNoUIView);
}

int32_t CTemplateNoUIGroup::CreateEffectTypes()
{
    // Held by a unique_ptr while it is filled in, so an exception from one of the calls below
    // deletes the half-built type.
    auto type = std::make_unique<CEffectTypeRTAS>(Edition::kTypeID, Edition::kProductID, 0);
    type->DefineTypeNames(Edition::kPlugInName);
    type->DefineSampleRateSupport(kSampleRateSupport);
    type->AddGestalt(kTypeGestaltBeforeFormats);
    type->DefineStemFormats(Edition::kInputStemFormat, kOutputStemFormat, kSideChainStemFormat);
    type->AddGestalt(kTypeGestaltAfterFormats);
    // Only the function is handed over; no process is made here.
    type->AttachEffectProcessCreator(NewTemplateProcessRTAS, nullptr);
    type->DefinePageTableName(kPageTableName);
    return AddEffectType(type.release()); // the group owns it from here
}
