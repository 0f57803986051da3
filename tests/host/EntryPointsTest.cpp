// The entry points with groups of the test's own choosing: the statuses of a failed load, the
// bundle reference's life, and the real group's registration of its library view.

#include "host/CTemplateNoUIGroup.h"
#include "host/CTemplateNoUIView.h"
#include "host/PlugInEntry.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/CPlugInView.h"
#include "pluginlib/PlugInGlobals.h"
#include "pluginlib/Status.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the next CreateProcessGroup makes.
enum class Next { realGroup, noGroup, constructorThrows, initializeThrows };
// Read in two places: CreateProcessGroup uses it to choose the class, and TestGroup uses it to
// choose whether the constructor or Initialize throws. It therefore has to be set before
// NewMachOPlugIn is called.
Next next = Next::realGroup;
// What a throwing group throws: a CDAEError with `code`, or else `standard` or an int.
int32_t code = 0;
enum class Thrown { daeError, standard, other } thrown = Thrown::daeError;
// Counts TestGroup destructors only. A group whose constructor throws is never counted, because
// C++ does not run the destructor of an object that was not fully built.
int groupsDeleted = 0;

// The int thrown at the end is no class object at all, so neither a handler for CDAEError nor one
// for std::exception can catch it. Only a catch-all on the load path turns it into a status.
[[noreturn]] void throwChosen()
{
    switch (thrown) {
    case Thrown::daeError:
        throw CDAEError(code);
    case Thrown::standard:
        throw std::runtime_error("test");
    case Thrown::other:
        break;
    }
    throw 42;
}

class TestGroup : public CEffectGroup
{
public:
    // A throw here leaves the `new` in CreateProcessGroup without a result: the base part is
    // destroyed, the memory is freed, and gProcessGroup stays null.
    TestGroup()
    {
        if (next == Next::constructorThrows) {
            throwChosen();
        }
    }
    ~TestGroup() override { ++groupsDeleted; }
    void Initialize() override
    {
        // By this point the group is fully built, so a throw leaves a complete object behind that
        // still has to be deleted by the close.
        if (next == Next::initializeThrows) {
            throwChosen();
        }
        CEffectGroup::Initialize();
    }

protected:
    int32_t CreateEffectTypes() override { return 0; }
};

// Gives back the one reference that the creation handed out. unique_ptr skips its deleter when it
// holds null, which matters because CFRelease does not accept null.
struct CFBundleDeleter
{
    void operator()(CFBundleRef bundle) const { CFRelease(bundle); }
};
using BundlePtr = std::unique_ptr<CFBundleObject, CFBundleDeleter>;

// Returns a bundle with a single owned reference, so a test can read the plug-in's share from the
// retain count: 1 means the plug-in holds none, 2 means it holds one.
BundlePtr makeBundle()
{
    const std::string folder = "/tmp";
    // The length is passed explicitly, and the final true marks the path as a directory.
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(folder.data()), CFIndex(folder.size()), true);
    BundlePtr bundle(CFBundleCreate(nullptr, url));
    // The URL also came from a Create function, so this function owns a reference to it and has to
    // release it.
    CFRelease(url);
    return bundle;
}

class EntryPoints : public ::testing::Test
{
protected:
    // The choices are globals that outlive a test, so each test starts again from the real group
    // and a count of zero. `code` is not reset here; the table test sets it for each row.
    void SetUp() override
    {
        next = Next::realGroup;
        thrown = Thrown::daeError;
        groupsDeleted = 0;
    }
    // Runs after the test body, also when an ASSERT ended it early, so a loaded group cannot leak
    // into the next test. Tests that have already closed get a second close here, which must do no
    // harm.
    void TearDown() override
    {
        CloseMachOPlugIn();
        EXPECT_EQ(gProcessGroup, nullptr);
        EXPECT_EQ(GetOurBundleRef(), nullptr);
    }
};

} // namespace

// The test supplies this factory itself, which is how it decides what a load gets. Both throwing
// choices fall to the default branch, and TestGroup then looks at `next` again to find the place.
CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    switch (next) {
    case Next::realGroup:
        return new CTemplateNoUIGroup;
    case Next::noGroup:
        return nullptr;
    default:
        return new TestGroup;
    }
}

TEST_F(EntryPoints, AFailedLoadAnswersItsStatusAsASigned16BitNumber)
{
    struct Case
    {
        const char* name;
        Next where;
        Thrown what;
        int32_t code;
        int32_t status;
    };
    // The status is the low 16 bits of the code read as signed: 0x18000 leaves 0x8000, which is
    // -32768, and 70000 - 65536 leaves 4464. 0x10000 leaves 0, which would read as success, so
    // that row expects kPlugInUnexpectedException instead.
    const Case cases[] = {
        {"library error in Initialize", Next::initializeThrows, Thrown::daeError, -7053, -7053},
        {"library error in the constructor", Next::constructorThrows, Thrown::daeError, -7053,
         -7053},
        {"code beyond 16 bits, high bit set", Next::initializeThrows, Thrown::daeError, 0x00018000,
         -32768},
        {"code beyond 16 bits, low bits positive", Next::initializeThrows, Thrown::daeError, 70000,
         4464},
        {"negative code beyond 16 bits", Next::initializeThrows, Thrown::daeError, -70000, -4464},
        {"low 16 bits zero: still a failure", Next::initializeThrows, Thrown::daeError, 0x10000,
         kPlugInUnexpectedException},
        {"standard exception", Next::initializeThrows, Thrown::standard, 0, -7401},
        {"any other exception", Next::constructorThrows, Thrown::other, 0, -7401},
        {"no group", Next::noGroup, Thrown::daeError, 0, -7003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next = c.where;
        thrown = c.what;
        code = c.code;
        BundlePtr bundle = makeBundle();
        EXPECT_EQ(NewMachOPlugIn(bundle.get()), c.status);
        // A group whose initialisation failed stays until the close deletes it.
        EXPECT_EQ(gProcessGroup != nullptr, c.where == Next::initializeThrows);
        // Closing inside the loop deletes the group left by a failed Initialize, so the next row
        // starts with no group and no bundle reference.
        CloseMachOPlugIn();
        EXPECT_EQ(gProcessGroup, nullptr);
        EXPECT_EQ(CFGetRetainCount(bundle.get()), 1) << "the plug-in's reference is given back";
    }
    // Six of the nine rows throw from Initialize and leave a finished group to delete. The two
    // constructor rows and the row without a group add nothing.
    EXPECT_EQ(groupsDeleted, 6);
}

TEST_F(EntryPoints, CloseGivesTheBundleBackOnceAndForgetsIt)
{
    BundlePtr bundle = makeBundle();
    ASSERT_EQ(NewMachOPlugIn(bundle.get()), 0);
    EXPECT_EQ(GetOurBundleRef(), bundle.get());
    // One reference belongs to the test's pointer and one to the plug-in, which took its own
    // during the load.
    EXPECT_EQ(CFGetRetainCount(bundle.get()), 2);

    CloseMachOPlugIn();
    EXPECT_EQ(GetOurBundleRef(), nullptr);
    EXPECT_EQ(CFGetRetainCount(bundle.get()), 1);
    CloseMachOPlugIn(); // a second close releases nothing more
    EXPECT_EQ(CFGetRetainCount(bundle.get()), 1);
}

TEST_F(EntryPoints, CloseWithoutALoadDoesNothing)
{
    CloseMachOPlugIn();
    EXPECT_EQ(gProcessGroup, nullptr);
}

TEST_F(EntryPoints, ANullBundleIsKeptAsNullAndLoadsTheGroup)
{
    ASSERT_EQ(NewMachOPlugIn(nullptr), 0);
    EXPECT_EQ(GetOurBundleRef(), nullptr);
    EXPECT_NE(gProcessGroup, nullptr);
}

// A stand-in for the editor bridge that records what reaches it.
class RecordingBridge : public ITemplateCustomUI
{
public:
    // The vector is held by reference and the destructor still writes to it, so it has to outlive
    // the bridge. The test declares it outside the inner block for that reason.
    explicit RecordingBridge(std::vector<std::string>& calls)
        : ITemplateCustomUI(nullptr), calls(calls)
    {}
    ~RecordingBridge() override { calls.push_back("deleted"); }
    int32_t Open(void*, int16_t, int16_t) override { return 1; }
    int32_t Close() override { return 0; }
    int32_t UpdateGraphicControl(int32_t, int32_t) override { return 0; }
    void Idle() override {}
    void Draw(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        calls.push_back("draw " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(right) + " " + std::to_string(bottom));
    }
    void GetRect(int16_t*, int16_t*, int16_t*, int16_t*) override {}
    void SetRect(int16_t, int16_t, int16_t, int16_t) override {}
    void SetControlHighlight(int32_t, int16_t, int16_t) override {}
    void GetControlIndexFromPoint(int32_t, int32_t, int32_t*) override {}
    int32_t MouseCommmand(int32_t x, int32_t y) override
    {
        calls.push_back("mouse " + std::to_string(x) + " " + std::to_string(y));
        return 0;
    }

private:
    std::vector<std::string>& calls;
};

// The host view as the process will build it from "!NoUIView[('NoID')]": the library makes
// the registered view, which hands drawing and clicks to the bridge and never owns it.
TEST_F(EntryPoints, TheRegisteredNoUIViewForwardsDrawingAndClicksToItsBridge)
{
    ASSERT_EQ(NewMachOPlugIn(nullptr), 0);
    std::vector<std::string> calls;
    {
        RecordingBridge bridge(calls);
        // Declared after the bridge and so destroyed before it. A view that deleted its bridge
        // would do so while the bridge's own scope still has to destroy it.
        CNoResourceView hostView;
        hostView.SetSize(780, 380);
        CPlugInView* made = hostView.AddView2("!NoUIView[('NoID')]", 0, 0, 780, 380, false);
        auto* view = dynamic_cast<CTemplateNoUIView*>(made);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->isEnabled());

        // This rectangle sticks out on both sides of the 780 wide view. The bridge should receive
        // it cut to the view: left -5 becomes 0 and right 900 becomes 780, while 10 and 30 stay.
        Rect update;
        update.top = 10;
        update.left = -5;
        update.bottom = 30;
        update.right = 900;
        hostView.Draw(&update); // no bridge yet: nothing to call
        EventRecord click;
        click.where.h = 100;
        click.where.v = 200;
        // Enabled before the first click, so that the empty record below is due to the absent
        // bridge and not to a disabled view.
        view->SetEnable(true);
        hostView.DoMouseCommand(&click);
        EXPECT_TRUE(calls.empty());

        view->SetCustomUI(&bridge);
        hostView.Draw(&update);
        hostView.DoMouseCommand(&click);
        view->SetEnable(false);
        hostView.DoMouseCommand(&click); // a disabled view takes no clicks
    }
    // One draw and one click, both from the time when the bridge was set and the view enabled. A
    // single "deleted" at the end comes from the bridge leaving its scope.
    const std::vector<std::string> expected = {"draw 0 10 780 30", "mouse 100 200", "deleted"};
    EXPECT_EQ(calls, expected) << "the host view's teardown leaves the bridge to its owner";
}
