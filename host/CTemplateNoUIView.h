#pragma once

#include "host/ITemplateCustomUI.h"

#include "pluginlib/CPlugInView.h"

// The library view registered as "NoUIView": the library builds it inside the process's host
// view, and it hands the host's drawing and clicks to the editor bridge.
// [main thread] Every call comes from the library's view classes, inside the host's critical
// section.
class CTemplateNoUIView : public CCustomView
{
public:
    CTemplateNoUIView() = default;
    // Only the library's teardown: the bridge belongs to the process, never to the view.
    ~CTemplateNoUIView() override = default;

    // The update rectangle, cut to this view, in port coordinates: to the bridge's Draw as
    // left, top, right, bottom. Nothing without a bridge.
    void DrawContents(Rect* update) override;
    // A click on this view: the click point to the bridge's MouseCommmand. Nothing without a
    // bridge.
    void MouseCommand(EventRecord* event) override;

    // The bridge to forward to (not owned); null stops the forwarding.
    virtual void SetCustomUI(ITemplateCustomUI* ui);

private:
    ITemplateCustomUI* customUI = nullptr;
};

// The creator registered under "NoUIView": a new view with no bridge, owned by the caller.
CPlugInView* CreateCTemplateNoUIView();
