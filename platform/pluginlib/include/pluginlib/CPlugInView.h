// Stand-in for the view classes of the Digidesign Plug-In Library (not available here): the
// host view of a process and the custom views inside it. Rectangles are in port coordinates.
//
//   CPlugInView <- CCustomView <- CNoResourceView (a host view built without resources)
//                              <- (the plug-in's custom views)
//
// [UI thread] Every member runs inside the host's critical section.
#pragma once

#include <carbon/MacTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

class CPlugInView
{
public:
    CPlugInView();
    // Deletes the sub-views this view owns.
    virtual ~CPlugInView();

    // Clicks reach only enabled views. A view starts enabled.
    void SetEnable(bool enable);
    bool isEnabled() const { return enabled; }

    // Draws `update` (null: the whole view): DrawNoFocus, with nothing to focus here.
    void Draw(Rect* update);
    // Every sub-view's DrawContents with `update` cut to the sub-view, depth first; sub-views
    // outside `update` are not drawn.
    void DrawNoFocus(Rect* update);
    // MouseCommand of the innermost enabled view under event->where; nothing when there is
    // none.
    void DoMouseCommand(EventRecord* event);

    virtual void DrawContents(Rect* update);
    virtual void MouseCommand(EventRecord* event);

    // [library] Placement, ownership of sub-views and the port the host gave.
    const Rect& bounds() const { return frame; }
    void setBounds(const Rect& bounds) { frame = bounds; }
    void addSubView(std::unique_ptr<CPlugInView> view);
    const std::vector<std::unique_ptr<CPlugInView>>& subViews() const { return children; }
    void setPort(GrafPtr port) { viewPort = port; }
    GrafPtr port() const { return viewPort; }

private:
    CPlugInView* viewAt(Point where);

    Rect frame;
    bool enabled = true;
    GrafPtr viewPort = nullptr;
    std::vector<std::unique_ptr<CPlugInView>> children;
};

class CCustomView : public CPlugInView
{
public:
    using ViewProc = CPlugInView* (*)();

    // Registers `creator` under `keyword` in the process-wide map (the keyword is copied; a
    // keyword already there gets the new creator). Null arguments throw
    // CDAEError(kPlugInBadArgument).
    static void AddNewViewProc(const char* keyword, ViewProc creator);
    // [library] The creator registered under `keyword`, or null.
    static ViewProc viewProcFor(const char* keyword);
};

class CNoResourceView : public CCustomView
{
public:
    CNoResourceView() = default;

    // The view covers (0, 0) to (width, height). Sizes outside 0 to 32767 throw
    // CDAEError(kPlugInBadArgument).
    void SetSize(int32_t width, int32_t height);
    // For a description "!Keyword[...]": makes a sub-view with the creator registered under
    // Keyword, places it at (left, top) of this view with that size, sets its enabled flag,
    // owns it and returns it. Null for a malformed description, an unknown keyword or a
    // creator that gives null.
    CPlugInView* AddView2(const char* description, int32_t left, int32_t top, int32_t width,
                          int32_t height, bool enabled);
};
