/*
 * Tests the control base class on its own and inside a frame: value range, dirty state, edit
 * notifications, key modifiers, copying and the height of stacked sub-images. The helper listener,
 * editor and control append to one shared log, so a single comparison proves both which callbacks
 * ran and how they interleave. Controls that need a frame are added to one made by a test window;
 * the rest live on the stack without a parent.
 */
#include "Probes.h"

#include <vstgui/CBitmap.h>
#include <vstgui/CControl.h>
#include <vstgui/IMultiBitmapControl.h>
#include <vstgui/VSTGUIEditorInterface.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

using namespace VSTGUI;
using probes::Log;

namespace {

struct LoggingListener : CControlListener
{
    explicit LoggingListener(Log& log) : log(log) {}
    void valueChanged(CControl* c) override
    {
        log.push_back("listener valueChanged " + std::to_string(c->getValue()));
    }
    void controlBeginEdit(CControl*) override { log.push_back("listener begin"); }
    void controlEndEdit(CControl*) override { log.push_back("listener end"); }
    void controlTagWillChange(CControl* c) override
    {
        // Both tag callbacks read the tag from the control itself, so the logged numbers show that
        // one runs before the change and the other after it.
        log.push_back("tag will change from " + std::to_string(c->getTag()));
    }
    void controlTagDidChange(CControl* c) override
    {
        log.push_back("tag did change to " + std::to_string(c->getTag()));
    }
    Log& log;
};

struct LoggingEditor : VSTGUIEditorInterface
{
    explicit LoggingEditor(Log& log) : log(log) {}
    void beginEdit(int32 i) override { log.push_back("editor begin " + std::to_string(i)); }
    void endEdit(int32 i) override { log.push_back("editor end " + std::to_string(i)); }
    // Differs from the linear mode a frame reports without an editor, so getting it back proves
    // that the frame asked the editor.
    int32 getKnobMode() const override { return kCircularMode; }
    Log& log;
};

struct MessageControl : CControl
{
    MessageControl(Log& log, CControlListener* listener)
        : CControl(CRect(0, 0, 10, 10), listener, 7), log(log)
    {}
    // Puts the control's own messages into the same log as the listener and editor calls, which
    // makes their relative order visible.
    void changed(const char* message) override { log.push_back(message); }
    // Writes the value directly, without the clamping of setValue, so that bounceValue has
    // something to correct.
    void writeValue(float v) { value = v; }
    Log& log;
};

} // namespace

TEST(CControl, ValueRangeNormalisedValueAndBounce)
{
    Log log;
    MessageControl c(log, nullptr);
    EXPECT_EQ(c.getValue(), 0);
    EXPECT_EQ(c.getMin(), 0);
    EXPECT_EQ(c.getMax(), 1);
    EXPECT_EQ(c.getDefaultValue(), 0.5f);
    EXPECT_EQ(c.getWheelInc(), 0.1f);
    c.setValue(1.7f);
    EXPECT_EQ(c.getValue(), 1);
    c.setValue(-3);
    EXPECT_EQ(c.getValue(), 0);

    c.setMin(-6);
    c.setMax(6);
    // The range is now -6 to 6, so 0.75 gives -6 + 0.75 * 12 = 3. Normalised input outside 0 to 1
    // ends at the nearer limit.
    c.setValueNormalized(0.75f);
    EXPECT_EQ(c.getValue(), 3);
    EXPECT_EQ(c.getValueNormalized(), 0.75f);
    c.setValueNormalized(1.5f);
    EXPECT_EQ(c.getValue(), 6);
    c.setValueNormalized(-1);
    EXPECT_EQ(c.getValue(), -6);

    c.writeValue(9); // past the range, as a subclass may write it
    c.bounceValue();
    EXPECT_EQ(c.getValue(), 6);
    // Minimum and maximum are both 6 now. Dividing by the range would divide by zero, so the
    // normalised value has to be 0 instead.
    c.setMin(6);
    EXPECT_EQ(c.getValueNormalized(), 0); // empty range
}

TEST(CControl, DirtyWhileMarkedOrWhileTheValueDiffersFromTheOneDrawn)
{
    CControl c(CRect(0, 0, 10, 10));
    EXPECT_FALSE(c.isDirty());
    c.setValue(1.0f);
    EXPECT_TRUE(c.isDirty());
    // Clearing the mark also stores the current value as the old one, which is what later values
    // are compared with.
    c.setDirty(false); // drawn at 1.0
    EXPECT_FALSE(c.isDirty());
    EXPECT_EQ(c.getOldValue(), 1.0f);
    c.setValue(1.3f); // clamped to what is shown: nothing to redraw
    EXPECT_FALSE(c.isDirty());
    // An explicit mark makes the control dirty although its value equals the old one, and it
    // leaves the old value alone.
    c.setDirty(true);
    EXPECT_TRUE(c.isDirty());
    EXPECT_EQ(c.getOldValue(), 1.0f);
}

TEST(CControl, EditBracketAndValueChangedReachListenerMessageAndFrameInTheirOrders)
{
    Log log;
    LoggingListener listener(log);
    LoggingEditor editor(log);
    tessavine::test::EditorWindow window(20, 20);
    CFrame* frame = window.makeFrame(CRect(0, 0, 20, 20), &editor);
    auto* c = new MessageControl(log, &listener);
    frame->addView(c);
    // Sets the value ahead of the bracket and leaves no log entry: setValue by itself notifies
    // nobody.
    c->setValue(0.25f);
    c->beginEdit();
    c->valueChanged();
    c->endEdit();
    // The order is not symmetric. Beginning goes to listener, message, then editor; ending goes to
    // editor, listener, then message. The editor receives the control's tag, 7, as its index.
    EXPECT_EQ(log, (Log{"listener begin", "kMessageBeginEdit", "editor begin 7",
                        "listener valueChanged 0.250000", "kMessageValueChanged", "editor end 7",
                        "listener end", "kMessageEndEdit"}));
    EXPECT_EQ(frame->getKnobMode(), kCircularMode);
    log.clear();
    c->setTag(9);
    EXPECT_EQ(log, (Log{"tag will change from 7", "tag did change to 9"}));

    // Neither listener nor frame: the same calls do no harm.
    Log alone;
    MessageControl bare(alone, nullptr);
    bare.beginEdit();
    bare.valueChanged();
    bare.endEdit();
    EXPECT_EQ(alone, (Log{"kMessageBeginEdit", "kMessageValueChanged", "kMessageEndEdit"}));
    window.closeFrame();
}

TEST(CControl, KnobModeIsLinearWithoutAnEditor)
{
    tessavine::test::EditorWindow window(20, 20);
    EXPECT_EQ(window.makeFrame(CRect(0, 0, 20, 20))->getKnobMode(), kLinearMode);
}

TEST(CControl, KeyModifiersMapToButtonBitsWithCommandAndControlCrossed)
{
    struct Row
    {
        int32 modifiers;
        int32 bits;
    };
    // The bits combine independently, so shift with control gives 16 + 32 = 48.
    const Row rows[] = {
        {0, 0},
        {MODIFIER_SHIFT, 16},
        {MODIFIER_ALTERNATE, 64},
        {MODIFIER_COMMAND, 128},
        {MODIFIER_CONTROL, 32},
        {MODIFIER_SHIFT | MODIFIER_CONTROL, 48},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CControl::mapVstKeyModifier(r.modifiers), r.bits) << "modifiers " << r.modifiers;
    }
    EXPECT_EQ(CControl::kZoomModifier, 16);
}

TEST(CControl, ACopyTakesTheControlPartAndHoldsTheBackgroundOnceMore)
{
    tessavine::test::ResourceFolder resources;
    resources.writePng("bg.png", 2, 2, [](int, int) { return kBlackCColor; });
    Log log;
    LoggingListener listener(log);
    auto* bg = new CBitmap(CResourceDescription("bg.png"));
    CControl original(CRect(1, 2, 3, 4), &listener, 5, bg);
    // From here the original holds the sole reference to the bitmap. The copy adds its own, which
    // gives the 2 expected below; without it, destroying both controls would release the bitmap
    // once too often.
    bg->forget();
    original.setMax(10);
    original.setValue(4);
    original.setDefaultValue(2);
    CControl copy(original);
    EXPECT_EQ(copy.getValue(), 4);
    EXPECT_EQ(copy.getMax(), 10);
    EXPECT_EQ(copy.getDefaultValue(), 2);
    EXPECT_EQ(copy.getTag(), 5);
    EXPECT_EQ(copy.getListener(), &listener);
    EXPECT_EQ(copy.getBackground(), bg);
    EXPECT_EQ(bg->getNbReference(), 2);
    // The reference count belongs to the object and is not copied, so the new control starts at 1.
    EXPECT_EQ(copy.getNbReference(), 1);
    EXPECT_TRUE(copy.isTypeOf("CControl"));
    EXPECT_TRUE(copy.isTypeOf("CView"));
    EXPECT_TRUE(copy.isTypeOf("CBaseObject"));
    EXPECT_FALSE(copy.isTypeOf("CMovieButton"));
}

TEST(IMultiBitmapControl, ComputesTheSubImageHeightFromTheBackground)
{
    struct Strip : CControl, IMultiBitmapControl
    {
        using CControl::CControl;
    };
    tessavine::test::ResourceFolder resources;
    // 31 sub-images of 24 rows stacked in one file: 31 * 24 = 744.
    resources.writePng("poti.png", 24, 744, [](int, int) { return kBlackCColor; });
    auto* bg = new CBitmap(CResourceDescription("poti.png"));
    Strip s(CRect(0, 0, 24, 24), nullptr, 0, bg);
    bg->forget();
    EXPECT_EQ(s.getHeightOfOneImage(), 0);
    // With a count of 0 there is nothing to divide by, so the height must stay as it was.
    s.autoComputeHeightOfOneImage(); // count 0: nothing
    EXPECT_EQ(s.getHeightOfOneImage(), 0);
    s.setNumSubPixmaps(31);
    s.autoComputeHeightOfOneImage();
    EXPECT_EQ(s.getHeightOfOneImage(), 24);
    EXPECT_EQ(s.getNumSubPixmaps(), 31);
}
