/*
 * Wraps a view class so that the mouse, wheel and key calls reaching it become lines of text in a
 * log the test owns, which lets a test compare whole sequences of events. A leaf answers by
 * itself, while a container with passDown set logs first and then lets its base class hand mouse
 * and wheel events on, so a parent's line precedes its child's. The observer writes to the same
 * kind of log, and Paint serves tests that read pixels and count drawings instead.
 */
#pragma once

#include <vstgui/CDrawContext.h>
#include <vstgui/CFrame.h>
#include <vstgui/CViewContainer.h>
#include <vstgui/IMouseObserver.h>

#include <cstdio>
#include <string>
#include <vector>

// Small views that write what reaches them into a shared log and answer as told.
namespace probes {

using namespace VSTGUI;

using Log = std::vector<std::string>;

inline std::string describe(const std::string& name, const char* what, const CPoint& p,
                            int32 buttons)
{
    // A left press at 120,120 on "above" gives "above down 120,120 0x2"; with no buttons the last
    // field is a plain 0. Text beyond 95 characters is cut off.
    char text[96];
    std::snprintf(text, sizeof text, "%s %s %g,%g %#x", name.c_str(), what, p.x, p.y,
                  static_cast<unsigned>(buttons));
    return text;
}

template <class Base> struct Probe : Base
{
    template <class... Args>
    Probe(Log& log, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), log(log), name(std::move(name))
    {}
    // Runs before Base's destructor, so a container logs its own end before that of children it
    // still holds. The log must outlive the probe.
    ~Probe() override { log.push_back(name + " destroyed"); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& b) override
    {
        // Logged before Base sees the event, because where is a non-const reference that Base
        // could change.
        log.push_back(describe(name, "down", where, b));
        if (passDown) {
            return Base::onMouseDown(where, b);
        }
        return downAnswer;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& b) override
    {
        log.push_back(describe(name, "moved", where, b));
        return passDown ? Base::onMouseMoved(where, b) : kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& b) override
    {
        log.push_back(describe(name, "up", where, b));
        return passDown ? Base::onMouseUp(where, b) : kMouseEventHandled;
    }
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& b) override
    {
        log.push_back(describe(name, "entered", where, b));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& b) override
    {
        log.push_back(describe(name, "exited", where, b));
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& b) override
    {
        log.push_back(describe(name, "wheel", where, b));
        // A leaf takes only positive distances, so one probe can give either answer.
        return passDown ? Base::onWheel(where, distance, b) : distance > 0;
    }
    // Keys stop here even when passDown is set; Base is not called.
    int32 onKeyDown(VstKeyCode& key) override
    {
        log.push_back(name + " key " + std::to_string(key.virt));
        return 1;
    }

    Log& log;
    std::string name;
    // Containers pass events on to their standard handling; leaves answer downAnswer.
    bool passDown = false;
    CMouseEventResult downAnswer = kMouseEventHandled;
};

using View = Probe<CView>;
using Container = Probe<CViewContainer>;

// The caller holds the one reference until a container adopts the view.
inline View* view(Log& log, const char* name, const CRect& r,
                  CMouseEventResult answer = kMouseEventHandled)
{
    auto* v = new View(log, name, r);
    v->downAnswer = answer;
    return v;
}

inline Container* container(Log& log, const char* name, const CRect& r)
{
    auto* c = new Container(log, name, r);
    c->passDown = true;
    return c;
}

struct Observer : IMouseObserver
{
    explicit Observer(Log& log) : log(log) {}
    void onMouseEntered(CView* v, CFrame*) override { log.push_back("obs entered " + nameOf(v)); }
    void onMouseExited(CView* v, CFrame*) override { log.push_back("obs exited " + nameOf(v)); }
    // The two probe types share no probe base, so each needs its own cast; classes derived from
    // them are found too, and null gives "?".
    static std::string nameOf(CView* v)
    {
        if (auto* p = dynamic_cast<View*>(v)) {
            return p->name;
        }
        if (auto* c = dynamic_cast<Container*>(v)) {
            return c->name;
        }
        return "?";
    }
    Log& log;
};

// A view that fills its rectangle with one colour.
struct Paint : CView
{
    Paint(const CRect& r, CColor colour) : CView(r), colour(colour) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(colour);
        context->drawRect(size, kDrawFilled);
        ++draws;
        CView::draw(context);
    }
    CColor colour;
    int draws = 0;
};

} // namespace probes
