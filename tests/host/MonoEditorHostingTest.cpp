// The mono editor in the host's window: twelve host values pushed at opening, and the level
// block of the one microphone's two capsules.
#include "EditionHost.h"

#include "EditorImages.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"

#include "editor/GainerFrame.h"
#include "editor/Peak2Frame.h"
#include "editor/PlugIn_View.h"
#include "host/CTemplateCustomUI.h"
#include "host/HostValueConversion.h"

#include <vstgui/vstgui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Steinberg::Vst::GainerFrame;
using tessavine::test::EditionHost;
using tessavine::test::EditorImages;
using tessavine::test::EditorWindow;
using tessavine::test::ResourceFolder;

namespace {

// Frame children of the mono window the tests look at (bottom to top).
constexpr int kLeds = 1;
// These are positions in the frame's child list, and the helpers below cast the children by them
// without a check. If the editor adds its views in another order, these numbers have to change
// too.
constexpr int kGainOmni = 2;
constexpr int kGainEight = 3;
constexpr int kMeterOmni = 4;
constexpr int kMeterEight = 5;

class MonoEditorHostingTest : public ::testing::Test
{
protected:
    // The images are written in the constructor body, after all members exist but before a test
    // calls openWindow, so the editor finds its files when it is built.
    MonoEditorHostingTest() : host(EditionHost::Automation::none, EditionHost::Views::shown)
    {
        EditorImages::write(images);
    }

    // Dereferences the result of the cast directly, so it may be used only while the process has
    // an editor of this class.
    Steinberg::Vst::PlugIn_View& view() const
    {
        return *dynamic_cast<CTemplateCustomUI*>(host.process().getEditor())->getView();
    }
    VSTGUI::CView* child(int i) const { return view().getFrame()->getView(i); }
    GainerFrame* gainPanel(int i) const { return static_cast<GainerFrame*>(child(i)); }
    float controlValue(int i) const { return static_cast<VSTGUI::CControl*>(child(i))->getValue(); }
    // The LEDs are not children of the frame itself. They sit in a container, so the lookup takes
    // two steps: first the row, then the LED within it.
    float ledValue(int led) const
    {
        auto* row = static_cast<VSTGUI::CViewContainer*>(child(kLeds));
        return static_cast<VSTGUI::CControl*>(row->getView(led))->getValue();
    }
    void openWindow()
    {
        EXPECT_EQ(host.table().setViewPort(host.instance(), win.window().port()), 0);
    }
    void idle() { EXPECT_EQ(host.table().idle(host.instance()), 0); }

    // Members are destroyed in reverse order: the window goes first, then the host with its
    // editor, and the image folder last.
    ResourceFolder images;
    EditionHost host;
    EditorWindow win;
};

TEST_F(MonoEditorHostingTest, OpeningShowsTheHostsGainsOnTheTwoPanels)
{
    // Host controls count from 1 and parameters from 0, so control 11 carries parameter 10. Both
    // gains are set before the window opens, so the panels can only show them if opening pushes
    // the host's values.
    host.setValue(11, ConvertFloatToDigiValue(10, 3.0f));
    host.setValue(12, ConvertFloatToDigiValue(11, -6.0f));
    openWindow();
    ASSERT_NE(view().getFrame(), nullptr);
    // The knob runs from 0 to 1 over -6 to 6 dB: 3 dB gives (3 + 6) / 12 = 0.75, and -6 dB gives
    // 0.
    EXPECT_NEAR(gainPanel(kGainOmni)->getKnob()->getValue(), 0.75f, 1e-6);
    EXPECT_STREQ(gainPanel(kGainOmni)->getValueLabel()->getText(), "+3.00");
    EXPECT_FLOAT_EQ(gainPanel(kGainEight)->getKnob()->getValue(), 0.0f);
    EXPECT_STREQ(gainPanel(kGainEight)->getValueLabel()->getText(), "-6.00");

    // A later host change of control 12 reaches the figure-eight panel.
    host.setValue(12, ConvertFloatToDigiValue(11, 0.0f));
    // The test expects the new value on the panel only after an idle.
    idle();
    EXPECT_STREQ(gainPanel(kGainEight)->getValueLabel()->getText(), "0.00");
}

TEST_F(MonoEditorHostingTest, IdlesShowTheOmniThenTheFigureEightPeak)
{
    openWindow();
    std::vector<std::vector<float>> inputs = {std::vector<float>(512, 1.0f),
                                              std::vector<float>(512, 0.25f)};
    host.render(inputs);
    idle();
    EXPECT_FLOAT_EQ(controlValue(kMeterOmni), 1.0f);
    // The meter position is exp(0.04 x dB). A peak of 0.25 is about -12.04 dB and gives about
    // 0.618, while a peak of 1.0 is 0 dB and gives 1.
    EXPECT_NEAR(controlValue(kMeterEight), std::exp(0.04 * 20 * std::log10(0.25)), 1e-6);
    EXPECT_EQ(ledValue(0), 1.0f);
    EXPECT_EQ(ledValue(1), 0.0f);

    // The peaks were read and reset: a silent block empties the meters' targets.
    host.render({std::vector<float>(512, 0.0f), std::vector<float>(512, 1.0f)});
    idle();
    EXPECT_FLOAT_EQ(controlValue(kMeterOmni), 0.0f);
    EXPECT_FLOAT_EQ(controlValue(kMeterEight), 1.0f);
    EXPECT_EQ(ledValue(1), 1.0f);
}

} // namespace
