/*
 * Implements a plug-in that can be told to fail at a chosen step and that logs its calls in one
 * shared record. Initialising the group registers the custom view's creator and builds an effect
 * type that points at createProcess; the process then adds its controls in EffectInit and builds a
 * host view around the custom view. A test sets the failure before the step that reads it and
 * looks at the record afterwards.
 */
#include "ToyPlugIn.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/CPluginControl.h"
#include "pluginlib/FourCharCode.h"

#include <cmath>
#include <stdexcept>

namespace toy {

namespace {
Record record;
// Kept outside the record, so resetToy leaves it alone. It is a flag and not a count, so it
// follows one custom view at a time.
bool viewAlive = false;
} // namespace

Record& toy()
{
    return record;
}

void resetToy()
{
    // The record owns neither lastProcess nor hostView; this only forgets the pointers.
    record = Record{};
}

Group::Group()
{
    DefineManufacturerNamesAndID("Toy Company\ntoyco\n", toy::manufacturerID);
    DefinePlugInNamesAndVersion("Toy Effect", 7);
    AddGestalt(14);
}

void Group::Initialize()
{
    CDSPProcessGroup::Initialize();
    // Not reached when the base throws because CreateEffectTypes failed. The name must match the
    // one in CreateCPlugInView's description.
    CCustomView::AddNewViewProc("ToyView", createView);
}

int32_t Group::CreateEffectTypes()
{
    // Initialize turns this status into a thrown CDAEError with the same code.
    if (toy().failure == Record::Failure::typesFail)
        return -7053;
    auto* type = new CEffectTypeRTAS(typeID, productID, 0);
    type->DefineTypeNames("Toy Effect");
    // This 6 is what gestalt selector 32 answers.
    type->DefineSampleRateSupport(6);
    type->AddGestalt(61);
    type->DefineStemFormats(3, 1, 0);
    type->AddGestalt(48);
    type->AttachEffectProcessCreator(createProcess, nullptr);
    type->DefinePageTableName("ToyPageTables");
    return AddEffectType(type);
}

View::~View()
{
    viewAlive = false;
}

void View::DrawContents(Rect* r)
{
    toy().calls.push_back("draw " + std::to_string(r->left) + " " + std::to_string(r->top) + " " +
                          std::to_string(r->right) + " " + std::to_string(r->bottom));
}

void View::MouseCommand(EventRecord* e)
{
    toy().calls.push_back("click " + std::to_string(e->where.h) + " " + std::to_string(e->where.v));
}

CPlugInView* createView()
{
    viewAlive = true;
    return new View;
}

Process::Process()
{
    switch (toy().failure) {
    case Record::Failure::creatorThrowsDAE:
        throw CDAEError(-7053);
    case Record::Failure::creatorThrowsOther:
        throw std::runtime_error("toy");
    default:
        break;
    }
    // Set only once the throwing cases are past. It is not cleared when the process dies, so use
    // it only while the instance lives.
    toy().lastProcess = this;
}

Process::~Process()
{
    // Runs before the base class's destructor, so it shows whether the view was still there when
    // teardown of the process began.
    toy().viewAliveAtProcessDeath = viewAlive;
}

void Process::EffectInit()
{
    if (toy().failure == Record::Failure::effectInitThrows)
        throw std::bad_alloc();
    const UnitPrefix* first = &cStandardPrefixDictionary[0];
    const UnitPrefix* last = &cStandardPrefixDictionary[5];
    // The bounds are the extremes of int32_t, so edits of this control reach the edges of the
    // integer range; -536870912 is a quarter of the lower bound.
    AddControl(new CPluginControl_LinearGain(levelID, "Level", -2147483648.0, 2147483647.0, 0.1,
                                             -536870912.0, true, first, last));
    AddControl(new CPluginControl_LinearGain(panID, "Pan", -2147483648.0, 2147483647.0, 1, 0, true,
                                             first, last));
    AddControl(new CPluginControl_LinearGain(mixID, "Mix", 0, 1, 0.01, 0.5, true, first, last));
    AddControl(new CPluginControl_Discrete(modeID, "Mode", 0, 3, 1, false));
}

void Process::UpdateControlValueInAlgorithm(int32_t index)
{
    toy().calls.push_back("algorithm " + std::to_string(index));
}

int32_t Process::UpdateControlGraphic(int32_t index, int32_t value)
{
    toy().calls.push_back("graphic " + std::to_string(index) + " " + std::to_string(value));
    return 0;
}

CPlugInView* Process::CreateCPlugInView()
{
    switch (toy().failure) {
    case Record::Failure::viewNull:
        return nullptr;
    case Record::Failure::viewFromBase:
        return CEffectProcessRTAS::CreateCPlugInView();
    default:
        break;
    }
    auto* view = new CNoResourceView;
    // GetViewRect reports the same 200 x 100; change both together.
    view->SetSize(200, 100);
    // Placed at (10, 20) with size 50 x 40, so it covers 10 20 60 60 in the draw log. The false
    // leaves it disabled until SetViewPort gets a port.
    customView = view->AddView2("!ToyView[('NoID')]", 10, 20, 50, 40, false);
    toy().hostView = view;
    return view;
}

void Process::SetViewPort(GrafPtr port)
{
    CEffectProcessRTAS::SetViewPort(port);
    // Null when the host asked for no plug-in views, since CreateCPlugInView then made nothing.
    if (customView)
        customView->SetEnable(port != nullptr);
}

void Process::GetViewRect(Rect* rect)
{
    rect->top = 0;
    rect->left = 0;
    rect->bottom = 100;
    rect->right = 200;
}

int32_t Process::SetSampleRate(int32_t rate)
{
    toy().lastRate = rate;
    return 0;
}

int32_t Process::GetDelaySamplesLong(int32_t* samples)
{
    *samples = latency;
    return 0;
}

void Process::GetMetersFromDSPorRTAS(int32_t* values, bool* clipped)
{
    // This process declares no meters: the arrays must be absent.
    if (values || clipped)
        throw std::logic_error("meter arrays given");
    // The peak covers all blocks since the last poll. A peak of exactly 1.0 is no clip, and the
    // reset below makes the next poll start afresh.
    if (blockPeak > 1.0f)
        setClipped();
    blockPeak = 0;
}

void Process::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    // Reads inputs up to GetNumOutputs() + 1: with 2 outputs, output 1 is input 1 plus input 3.
    // The library has checked the channel counts before this runs.
    for (int32_t c = 0; c < GetNumOutputs(); ++c)
        for (int32_t i = 0; i < frames; ++i) {
            outputs[c][i] = inputs[c][i] + inputs[c + 2][i];
            // fmax returns the other operand when one is NaN, so a NaN sample leaves the peak as
            // it was.
            blockPeak = std::fmax(blockPeak, std::fabs(outputs[c][i]));
        }
    toy().renderedFrames += frames;
}

CEffectProcess* createProcess()
{
    if (toy().failure == Record::Failure::creatorNull)
        return nullptr;
    return new Process;
}

} // namespace toy
