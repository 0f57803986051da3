// The host view and its custom view: drawing, clicks, the port, the view registry.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include "pluginlib/CPlugInView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toy {
namespace {

using Calls = std::vector<std::string>;

// Sets the edges by name, so the argument order here does not depend on how Rect lays out its
// fields.
Rect rect(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    Rect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

EventRecord clickAt(int16_t h, int16_t v)
{
    EventRecord e;
    e.where.h = h;
    e.where.v = v;
    return e;
}

// A port that is only compared and passed along, never drawn into. The variable is static so that
// repeated calls give the same non-null pointer.
GrafPtr fakePort()
{
    static int port;
    return reinterpret_cast<GrafPtr>(&port);
}

TEST(Views, DrawingCutsTheUpdateToEachSubView)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    struct Case
    {
        Rect update;
        Calls calls;
    };
    // Each logged rectangle is the update cut to the view's 10 20 60 60. The update 0 0 30 30
    // leaves 10 20 30 30, and one that starts at 100 lies right of the view, so nothing is drawn.
    const Case cases[] = {
        {rect(0, 0, 200, 100), {"draw 10 20 60 60"}}, // the custom view at (10, 20), 50 x 40
        {rect(0, 0, 30, 30), {"draw 10 20 30 30"}},
        {rect(100, 0, 200, 100), {}},
    };
    for (const Case& c : cases) {
        toy().calls.clear();
        // No port has been set, so the custom view is still disabled; drawing reaches it all the
        // same, unlike clicks.
        ASSERT_EQ(host.table().draw(instance, &c.update), 0);
        EXPECT_EQ(toy().calls, c.calls) << c.update.left << " " << c.update.right;
    }
    EXPECT_EQ(host.table().draw(instance, nullptr), kPlugInBadArgument);
}

TEST(Views, ClicksReachTheCustomViewOnlyWhileAPortIsSet)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    // (15, 25) falls within 10 to 60 across and 20 to 60 down; (150, 25) is inside the 200-wide
    // host view but misses the custom view.
    const EventRecord inside = clickAt(15, 25);
    const EventRecord outside = clickAt(150, 25);

    ASSERT_EQ(host.table().mouse(instance, &inside), 0);
    EXPECT_TRUE(toy().calls.empty()); // disabled until the window opens

    ASSERT_EQ(host.table().setViewPort(instance, fakePort()), 0);
    EXPECT_EQ(toy().hostView->port(), fakePort());
    ASSERT_EQ(host.table().mouse(instance, &inside), 0);
    ASSERT_EQ(host.table().mouse(instance, &outside), 0);
    EXPECT_EQ(toy().calls, Calls{"click 15 25"});

    ASSERT_EQ(host.table().setViewPort(instance, nullptr), 0);
    EXPECT_EQ(toy().hostView->port(), nullptr);
    // The port is gone and the view disabled again, so this click adds nothing to the one logged
    // above.
    ASSERT_EQ(host.table().mouse(instance, &inside), 0);
    EXPECT_EQ(toy().calls, Calls{"click 15 25"});
}

TEST(Views, ProcessWindowRoads)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    Rect r;
    ASSERT_EQ(host.table().getViewRect(instance, &r), 0);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 100);
    int32_t index = -1;
    Point where;
    ASSERT_EQ(host.table().chooseControl(instance, where, &index), 0);
    // The variable started at -1, so the routine itself wrote this 0.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(host.table().setControlHighliteInfo(instance, 1, 1, 2), 0);
    const EventRecord e = clickAt(1, 1);
    EXPECT_EQ(host.table().setCursor(instance, &e), 0);
}

TEST(Views, WithoutPlugInViewsThereIsNoHostView)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false, FakeHost::Answer::immediately, true);
    // CreateCPlugInView stores the view it makes in the record, so null shows it made none.
    EXPECT_EQ(toy().hostView, nullptr);
    const Rect r = rect(0, 0, 10, 10);
    EXPECT_EQ(host.table().draw(instance, &r), kPlugInNotSupported);
    const EventRecord e = clickAt(1, 1);
    EXPECT_EQ(host.table().mouse(instance, &e), kPlugInNotSupported);
    // Setting a port still succeeds, because the process skips its missing custom view.
    EXPECT_EQ(host.table().setViewPort(instance, fakePort()), 0);
}

CPlugInView* otherView()
{
    // Logged so the test can tell which of the two creators ran.
    toy().calls.push_back("other creator");
    return new CCustomView;
}

CPlugInView* noView()
{
    return nullptr;
}

TEST(Views, AddView2UsesTheCreatorRegisteredLast)
{
    FakeHost host; // registers "ToyView"
    CNoResourceView view;
    view.SetSize(100, 100);
    // Replaces the host's createView under the same name. Each new FakeHost registers createView
    // again, so later tests do not get this one.
    CCustomView::AddNewViewProc("ToyView", otherView);
    CPlugInView* made = view.AddView2("!ToyView[('NoID')]", 5, 5, 10, 10, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(toy().calls, Calls{"other creator"});
    EXPECT_EQ(made->bounds().left, 5);
    // The arguments are left, top, width and height: 5 + 10 = 15.
    EXPECT_EQ(made->bounds().bottom, 15);
    EXPECT_TRUE(made->isEnabled());
    EXPECT_EQ(view.subViews().size(), 1u);

    CCustomView::AddNewViewProc("Nothing", noView);
    // In turn: a name nobody registered, no leading exclamation mark, no bracketed part, and a
    // registered creator that returns null.
    for (const char* description : {"!Unknown[('NoID')]", "ToyView[x]", "!ToyView", "!Nothing[]"})
        EXPECT_EQ(view.AddView2(description, 0, 0, 10, 10, true), nullptr) << description;
    // The count is still 1, so the failed calls added no empty entries.
    EXPECT_EQ(view.subViews().size(), 1u);
}

} // namespace
} // namespace toy
