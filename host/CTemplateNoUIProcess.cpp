/*
 * Joins the library's process to the editor bridge. Edits from the bridge go down through
 * SetControlValue to the library, and control changes come back to it through
 * UpdateControlGraphic. The bridge is made on first need by GetViewRect or CreateCPlugInView,
 * opened and closed by SetViewPort, and driven by DoTokenIdle for its meters. The process owns the
 * bridge, while noUIView only borrows it.
 */
#include "host/CTemplateNoUIProcess.h"

#include "edition/EditionConstants.h"
#include "host/CTemplateCustomUI.h"
#include "host/CTemplateNoUIView.h"
#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"
#include "pluginlib/CPluginControl.h"
#include "pluginlib/CProcessGroup.h"

#include <carbon/QuickDraw.h>

#include <cstdio>
#include <exception>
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
    // The library deletes the host view after the process: it must not draw or click into a
    // deleted bridge meanwhile.
    if (noUIView != nullptr) {
        noUIView->SetCustomUI(nullptr);
    }
    // Deleting the bridge also closes its window if that is still open.
    delete editor;
    editor = nullptr;
}

int32_t CTemplateNoUIProcess::SetControlValue(int32_t index, int32_t value)
{
    // The CProcess qualifier matters here and in the two getters below: without it each function
    // would call itself without end.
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
    // The process takes ownership of the new bridge. Handing in the current one again must change
    // nothing, or editor would be left pointing at a deleted object.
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
    // The controls are added in table order, which the bridge relies on: it treats host control i
    // + 1 as parameter i.
    for (int32_t index = 0; index < Edition::kControlCount; ++index) {
        auto control = std::make_unique<CPluginControl_LinearGain>(
            static_cast<uint32_t>(index), getParameterName(index),
            hostValueOf(index, getParameterMinValue(index)),
            hostValueOf(index, getParameterMaxValue(index)), getParameterStepSize(index),
            hostValueOf(index, getParameterDefaultValue(index)), true, firstPrefix, lastPrefix);
        // Released only after AddControl returns, so the unique_ptr still deletes the control if
        // the call throws.
        AddControl(control.get());
        control.release(); // the library owns it now
    }
}

void CTemplateNoUIProcess::makeEditor()
{
    // The cast comes before the conversion to void* because the bridge casts the pointer back to
    // ITemplateProcess*; with several base classes, a plain this could be a different address.
    editor = CreateCTemplateCustomUI(static_cast<ITemplateProcess*>(this));
}

void CTemplateNoUIProcess::GetViewRect(Rect* rect)
{
    // The host may ask for the size before it asks for a view. The answer stays in viewRect, from
    // which CreateCPlugInView takes its size when the bridge already exists.
    if (editor == nullptr) {
        makeEditor();
    }
    editor->GetRect(&viewRect.left, &viewRect.top, &viewRect.right, &viewRect.bottom);
    *rect = viewRect;
}

CPlugInView* CTemplateNoUIProcess::CreateCPlugInView()
{
    CNoResourceView* hostView = nullptr;
    // No exception leaves this function: a failure is printed and answered with null.
    try {
        if (editor == nullptr) {
            makeEditor();
            editor->GetRect(&viewRect.left, &viewRect.top, &viewRect.right, &viewRect.bottom);
        }
        hostView = new CNoResourceView;
        // Right and bottom serve as width and height because the editor's rectangle starts at (0,
        // 0): 780 by 380.
        hostView->SetSize(viewRect.right, viewRect.bottom);
        noUIView = dynamic_cast<CTemplateNoUIView*>(hostView->AddView2(
            "!NoUIView[('NoID')]", 0, 0, viewRect.right, viewRect.bottom, false));
        // The cast gives null if the view made is of another type; the host view is then returned
        // without a bridge attached.
        if (noUIView != nullptr) {
            noUIView->SetCustomUI(editor);
        }
        return hostView;
    } catch (const std::exception& e) {
        std::printf("Tessavine: cannot make the plug-in view: %s\n", e.what());
    } catch (...) {
        std::printf("Tessavine: cannot make the plug-in view\n");
    }
    // Drops the bridge even if GetViewRect made it earlier, so the next request starts afresh.
    // noUIView is cleared because it belongs to hostView, which is deleted next.
    delete editor;
    editor = nullptr;
    noUIView = nullptr;
    delete hostView;
    return nullptr;
}

void CTemplateNoUIProcess::SetViewPort(GrafPtr port)
{
    viewPort = port;
    CProcess::SetViewPort(port);
    // A port means the editor's window is there to open, null that it is going away. The host view
    // is enabled only after the bridge has opened and disabled after it has closed.
    if (port != nullptr) {
        if (editor == nullptr) {
            return;
        }
        editor->Open(GetWindowFromPort(port), 0, 0);
        if (noUIView != nullptr) {
            noUIView->SetEnable(true);
        }
    } else {
        if (editor != nullptr) {
            editor->Close();
        }
        if (noUIView != nullptr) {
            noUIView->SetEnable(false);
        }
    }
}

void CTemplateNoUIProcess::DoTokenIdle()
{
    CProcess::DoTokenIdle();
    // Runs with the window closed too: the bridge then still reads, and so resets, the peaks.
    if (editor != nullptr) {
        editor->Idle();
    }
}

int32_t CTemplateNoUIProcess::UpdateControlGraphic(int32_t index, int32_t value)
{
    return editor != nullptr ? editor->UpdateGraphicControl(index, value) : 0;
}

int32_t CTemplateNoUIProcess::SetControlHighliteInfo(int32_t index, int16_t state, int16_t colour)
{
    // Control 1 is left to the library and control 2 goes to the bridge; other indexes do nothing
    // and answer 0.
    if (index == 1) {
        return CProcess::SetControlHighliteInfo(index, state, colour);
    }
    if (index == 2 && editor != nullptr) {
        editor->SetControlHighlight(index, state, colour);
    }
    return 0;
}

int32_t CTemplateNoUIProcess::ChooseControl(Point where, int32_t* index)
{
    *index = 0;
    // The index is zeroed beforehand because the bridge's function writes no output, so the caller
    // reads 0 rather than a stale value.
    if (editor != nullptr) {
        editor->GetControlIndexFromPoint(where.h, where.v, index);
    }
    return 0;
}

int32_t CTemplateNoUIProcess::DoSetCursor(EventRecord*)
{
    return 0;
}
