/*
 * Exercises a knob that shows its value as one image out of a vertical strip. The strips are
 * generated with a different red level per sub-image, so a pixel read back from the window tells
 * which one was drawn. Other tests cover how the number of sub-images follows from strip and image
 * height, a missing strip, copying, and the shipped strip. A knob added to a frame belongs to the
 * frame; the others are released with forget().
 */
#include "editor/CustomAnimKnob.h"
#include "KnobProbes.h"

#include <vstgui/vstgui.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace VSTGUI;
using tessavine::test::EditorWindow;
using tessavine::test::gradedStripColours;
using tessavine::test::ListenerLog;
using tessavine::test::ResourceFolder;

namespace {

// Builds a knob whose caller owns it until it is added to a frame or forgotten.
CustomAnimKnob* makeKnob(const char* strip, int32 count, CCoord height,
                         CRect rect = CRect(0, 0, 24, 24), CControlListener* listener = nullptr)
{
    auto* bitmap = new CBitmap(CResourceDescription(strip));
    auto* knob = new CustomAnimKnob(rect, listener, 1, count, height, bitmap, CPoint(0, 0));
    // The bitmap was created with one reference and the knob took another; giving up the first
    // leaves the knob as the only holder.
    bitmap->forget();
    return knob;
}

} // namespace

TEST(CustomAnimKnob, ShowsTheSubImageOfTheValue)
{
    ResourceFolder resources;
    resources.writeStrip("strip.png", 24, 24, gradedStripColours(31));
    EditorWindow window(40, 40);
    CFrame* frame = window.makeFrame(CRect(0, 0, 40, 40));
    CustomAnimKnob* knob = makeKnob("strip.png", 31, 24);
    // Lets -0.5 through as a value instead of being clamped to 0, so the case tests the drawing's
    // own lower bound.
    knob->setMin(-1);
    frame->addView(knob);

    struct Case
    {
        float value;
        int subImage;
    };
    // The sub-image is the value times 30, rounded down: 0.75 gives 22.5 and so 22, 0.999 gives
    // 29. The value is not rescaled to the range -1 to 1, or 0 would show image 15.
    const Case cases[] = {{0.0f, 0},  {0.5f, 15}, {0.75f, 22}, {0.999f, 29},
                          {1.0f, 30}, {-0.5f, 0}, {0.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        knob->setValue(c.value);
        // Idling redraws the changed knob, which also clears its dirty state.
        window.idle();
        EXPECT_FALSE(knob->isDirty());
        EXPECT_EQ(window.pixel(12, 12).red, 8 * c.subImage);
        EXPECT_EQ(window.pixel(12, 23).red, 8 * c.subImage); // exactly one sub-image shows
    }
}

TEST(CustomAnimKnob, SubImageCountFollowsTheStrip)
{
    ResourceFolder resources;
    resources.writeStrip("strip.png", 24, 24, gradedStripColours(31));
    resources.writeStrip("ten.png", 24, 24, gradedStripColours(10));

    // The count of 5 gives way to the strip's own: 744 / 24 = 31.
    CustomAnimKnob* knob = makeKnob("strip.png", 5, 24);
    EXPECT_EQ(knob->getNumSubPixmaps(), 31);
    EXPECT_EQ(knob->getHeightOfOneImage(), 24.0);
    EXPECT_EQ(knob->getInsetValue(), 0.0);
    EXPECT_EQ(knob->getBackground()->getNbReference(), 1); // held by the knob alone
    knob->setHeightOfOneImage(48);
    // 744 / 48 = 15.5, of which only whole sub-images count.
    EXPECT_EQ(knob->getNumSubPixmaps(), 15);
    knob->setHeightOfOneImage(0); // no count from a height of 0
    EXPECT_EQ(knob->getNumSubPixmaps(), 15);
    knob->setHeightOfOneImage(1e-320); // a count no integer holds: none
    EXPECT_EQ(knob->getNumSubPixmaps(), 0);
    knob->forget();

    // Without a strip at construction, setting one counts it at the view's height.
    auto* bare = new CustomAnimKnob(CRect(3, 4, 30, 28), nullptr, 1, 7, 0, nullptr, CPoint(0, 0));
    // With no strip to measure, the count given at construction stands.
    EXPECT_EQ(bare->getNumSubPixmaps(), 7);
    EXPECT_FALSE(bare->sizeToFit());
    auto* ten = new CBitmap(CResourceDescription("ten.png"));
    bare->setBackground(ten);
    ten->forget();
    // The view runs from y = 4 to 28, so one image is 24 high and the 240-pixel strip holds ten.
    EXPECT_EQ(bare->getHeightOfOneImage(), 24.0);
    EXPECT_EQ(bare->getNumSubPixmaps(), 10);
    EXPECT_TRUE(bare->sizeToFit());
    // The top left corner stays and the size becomes one sub-image: 3 + 24 = 27 and 4 + 24 = 28.
    EXPECT_EQ(bare->getViewSize(), CRect(3, 4, 27, 28));
    EXPECT_EQ(bare->getMouseableArea(), CRect(3, 4, 27, 28));
    bare->forget();
}

TEST(CustomAnimKnob, AStripThatFailsToLoadShowsNothingButStillWorks)
{
    ResourceFolder resources; // empty
    EditorWindow window(40, 40);
    CFrame* frame = window.makeFrame(CRect(0, 0, 40, 40));
    ListenerLog log;
    CustomAnimKnob* knob = makeKnob("missing.png", 31, 24, CRect(0, 0, 24, 24), &log);
    EXPECT_EQ(knob->getNumSubPixmaps(), 0);
    frame->addView(knob);
    knob->setValue(0.5f);
    window.idle();
    EXPECT_EQ(window.pixel(12, 12).red, 0);
    EXPECT_TRUE(knob->onWheel(CPoint(12, 12), 1, 0));
    // One wheel unit is worth a tenth of the range, with or without an image to show.
    EXPECT_FLOAT_EQ(knob->getValue(), 0.6f);
    EXPECT_EQ(log.changes(), 1);
}

TEST(CustomAnimKnob, CopiesRecountTheStripAndTypeNamesFollowTheChain)
{
    ResourceFolder resources;
    resources.writeStrip("strip.png", 24, 24, gradedStripColours(31));
    CustomAnimKnob* knob = makeKnob("strip.png", 31, 24);
    knob->setInsetValue(5);
    knob->setValue(0.25f);
    auto* copy = static_cast<CustomAnimKnob*>(knob->newCopy());
    EXPECT_EQ(copy->getNumSubPixmaps(), 31);
    EXPECT_EQ(copy->getHeightOfOneImage(), 24.0);
    EXPECT_EQ(copy->getInsetValue(), 5.0);
    EXPECT_EQ(copy->getValue(), 0.25f);
    // The copy shares the strip instead of duplicating it, hence two references to one bitmap.
    EXPECT_EQ(copy->getBackground(), knob->getBackground());
    EXPECT_EQ(knob->getBackground()->getNbReference(), 2);

    for (const char* name : {"CustomAnimKnob", "CustomKnob", "CControl", "CView", "CBaseObject"}) {
        EXPECT_TRUE(copy->isTypeOf(name)) << name;
    }
    EXPECT_FALSE(copy->isTypeOf("IMultiBitmapControl"));
    copy->forget();
    knob->forget();
}

TEST(CustomAnimKnob, TheShippedStripHolds31SubImagesOf24Pixels)
{
    const char* source = std::getenv("TESSAVINE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The resource folder is global to the process. It is put back before the first assertion that
    // follows, so a failure there cannot redirect later tests.
    const std::string previous = getResourceFolder();
    setResourceFolder(std::string(source) + "/resources");
    CustomAnimKnob* knob = makeKnob("poti.png", 31, 24);
    setResourceFolder(previous);
    ASSERT_NE(knob->getBackground(), nullptr);
    EXPECT_EQ(knob->getBackground()->getWidth(), 24.0);
    EXPECT_EQ(knob->getBackground()->getHeight(), 744.0);
    EXPECT_EQ(knob->getNumSubPixmaps(), 31);
    knob->forget();
}
