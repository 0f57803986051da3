#include "host/CTemplateCustomUI.h"

#include "edition/EditionConstants.h"
#include "host/HostValueConversion.h"

#include "core/ProcessorTypes.h"
#include "editor/PlugIn_View.h"

#include <carbon/QuickDraw.h>
#include <vstgui/CGDrawContext.h>

#include <cstdio>

using Steinberg::Vst::PlugIn_View;

CTemplateCustomUI::CTemplateCustomUI(void* process)
    : ITemplateCustomUI(process), process(static_cast<ITemplateProcess*>(process))
{
    // The buffer before the view: a failure to make either then leaves nothing behind (the
    // destructor, which releases the view, does not run for a constructor that throws).
    hiddenBuf = std::make_unique<unsigned char[]>(Edition::kLevelBlockSize);
    view = new PlugIn_View(static_cast<Steinberg::Vst::EditController*>(this));
    Steinberg::Vst::EditController::hostKnobMode = VSTGUI::kLinearMode;
}

CTemplateCustomUI::~CTemplateCustomUI()
{
    // A host may delete an instance with its window open: the frame and the idle timer go
    // first, while the view and this controller are whole.
    Close();
    process = nullptr;
    view->release();
    view = nullptr;
}

int32_t CTemplateCustomUI::Open(void* window, int16_t, int16_t)
{
    hostWindow = window;
    refusalReported.reset();
    view->open(window);
    // Inside, open is called again (and builds nothing), then editorAttached pushes the values.
    view->attached(window, Steinberg::kPlatformTypeHIView);
    return 1;
}

int32_t CTemplateCustomUI::Close()
{
    if (hostWindow != nullptr) {
        view->removed();
        view->setFrame(nullptr);
        hostWindow = nullptr;
    }
    return 0;
}

int32_t CTemplateCustomUI::UpdateGraphicControl(int32_t index, int32_t value)
{
    if (hostWindow != nullptr) {
        const int32_t p = index - 1;
        view->setValue(static_cast<unsigned long>(p), ConvertDigiToFloatValue(p, value));
    }
    return 0;
}

void CTemplateCustomUI::Idle()
{
    process->GetValueFromProcessor(static_cast<int32_t>(kPeakValuesId), hiddenBuf.get());
    if (hostWindow != nullptr) {
        view->setHiddenValue(kPeakValuesId, hiddenBuf.get());
    }
}

void CTemplateCustomUI::Draw(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    VSTGUI::CFrame* frame = view->getFrame();
    if (hostWindow == nullptr || frame == nullptr) {
        return;
    }
    GrafPtr previousPort = nullptr;
    GetPort(&previousPort);
    auto* window = static_cast<WindowRef>(hostWindow);
    CGrafPtr port = GetWindowPort(window);
    SetPort(port);

    Rect bounds;
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    const int32_t windowHeight = bounds.bottom - bounds.top;
    const VSTGUI::CRect& frameSize = frame->getViewSize();
    // The window content below the editor frame.
    const auto offset =
        static_cast<int16_t>(static_cast<double>(windowHeight) - frameSize.getHeight());

    CGContextRef cg = nullptr;
    QDBeginCGContext(port, &cg);
    CGContextSaveGState(cg);
    SyncCGContextOriginWithPort(cg, port);

    const VSTGUI::CRect rect(left, top, right, bottom);
    // Core Graphics' y runs upwards from the content's bottom edge; the editor's downwards
    // from the frame's top. The flip is taken about the frame's bottom edge, so an update
    // rectangle lands where it belongs whatever part of the frame it covers.
    const auto frameBottom = static_cast<int32_t>(frameSize.bottom);
    CGContextScaleCTM(cg, 1, -1);
    CGContextTranslateCTM(cg, 0, static_cast<CGFloat>(-(frameBottom + offset)));

    auto* context = new VSTGUI::CGDrawContext(cg, rect);
    frame->invalidRect(rect);
    context->beginDraw();
    frame->drawRect(context, rect);
    context->endDraw();
    // Restores the two states the context saved on cg, so it goes before our own restore.
    context->forget();

    CGContextRestoreGState(cg);
    QDEndCGContext(port, &cg);
    SetPort(previousPort);
}

void CTemplateCustomUI::GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom)
{
    if (view != nullptr) {
        const Steinberg::ViewRect& r = view->getRect();
        cachedRect = {r.left, r.top, r.right, r.bottom};
    }
    *left = static_cast<int16_t>(cachedRect.left);
    *top = static_cast<int16_t>(cachedRect.top);
    *right = static_cast<int16_t>(cachedRect.right);
    *bottom = static_cast<int16_t>(cachedRect.bottom);
}

void CTemplateCustomUI::SetRect(int16_t, int16_t, int16_t, int16_t) {}

void CTemplateCustomUI::SetControlHighlight(int32_t, int16_t, int16_t) {}

void CTemplateCustomUI::GetControlIndexFromPoint(int32_t, int32_t, int32_t*) {}

int32_t CTemplateCustomUI::MouseCommmand(int32_t, int32_t)
{
    return 0;
}

Steinberg::tresult CTemplateCustomUI::performEdit(Steinberg::Vst::ParamID tag,
                                                  Steinberg::Vst::ParamValue value)
{
    if (tag >= static_cast<Steinberg::Vst::ParamID>(Edition::kParameterCount)) {
        return Steinberg::kResultOk;
    }
    const auto p = static_cast<int32_t>(tag);
    const int32_t status =
        process->SetControlValue(p + 1, ConvertFloatToDigiValue(p, static_cast<float>(value)));
    // A refusing host refuses every step of a drag: one line per control and opening.
    if (status != 0 && !refusalReported[tag]) {
        refusalReported[tag] = true;
        std::printf("Tessavine: the host refused the edit of control %d (status %d)\n", p + 1,
                    status);
    }
    return Steinberg::kResultOk;
}

void CTemplateCustomUI::editorAttached(Steinberg::Vst::EditorView*)
{
    for (int32_t i = 0; i < Edition::kParameterCount; ++i) {
        int32_t value = 0;
        process->GetControlValue(i + 1, &value);
        view->setValue(static_cast<unsigned long>(i), ConvertDigiToFloatValue(i, value));
    }
}

ITemplateCustomUI* CreateCTemplateCustomUI(void* process)
{
    return new CTemplateCustomUI(process);
}
