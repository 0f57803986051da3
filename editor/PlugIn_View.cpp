/*
 * Builds the window's controls in one frame and passes values between them and the host. setValue
 * sends a host value by its parameter index to the control that shows it, setHiddenValue spreads a
 * block of peaks over LEDs and meters, and valueChanged sends a control's change to the controller
 * with the tag as parameter index. The control pointers are borrowed from the frame: open fills
 * them, close clears them, and the test for a null frame keeps host values away from them while
 * the window is closed.
 */
#include "editor/PlugIn_View.h"

#include "core/MicrophoneBox.h"
#include "core/ParameterTable.h"
#include "core/ProcessorTypes.h"
#include "core/ValueHelpers.h"
#include "editor/BundleImages.h"
#include "editor/ExpandableButton.h"
#include "editor/FreqGraph.h"
#include "editor/Peak2Frame.h"
#include "editor/SoloFrame.h"

#include <edition/EditionConstants.h>

#include <cmath>

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

namespace {

constexpr int32 kMeterSegments = 17;
// 0.06 x 17 segments is about 1.02, so a falling meter drops roughly one segment at a step.
constexpr float kMeterDecreaseStep = 0.06f;
// Both tags lie above the parameter indices (at most 13), so neither can be taken for a parameter.
constexpr int32 kCreditsTag = 30;
constexpr int32 kHelpTag = 31;
const CRect kWindowRect(0, 0, 780, 380);

// Truncation toward zero of a host value that may be out of int range or not a number; the
// microphone look-up clamps whatever lies past the ends of its list. Not a number gives 0.
int microphoneIndex(float value)
{
    // Converting a float beyond int's range is undefined in C++; 1e9 still fits 32 bits. 2.9 gives
    // 2, and not a number fails all three comparisons.
    if (value >= 1e9f) {
        return 1000000000;
    }
    if (value > -1e9f) {
        return static_cast<int>(value);
    }
    return value <= -1e9f ? -1000000000 : 0;
}

// The view holds a bitmap only until its user does.
template <typename Make> auto withBitmap(const char* name, Make make)
{
    auto* bitmap = new CBitmap(CResourceDescription(name));
    auto* view = make(bitmap);
    // Drops the reference that new created; the bitmap's user must have taken its own by now.
    bitmap->forget();
    return view;
}

} // namespace

CVuMeter* PlugIn_View::makeMeter(const CRect& size, CBitmap* on, CBitmap* off)
{
    auto* meter = new CVuMeter(size, on, off, kMeterSegments, CVuMeter::kVertical);
    meter->setDecreaseStepValue(kMeterDecreaseStep);
    meter->setValue(0);
    return meter;
}

PlugIn_View::PlugIn_View(void* controller) : VSTGUIEditor(controller)
{
    freqGraph = nullptr;
    setIdleRate(50);
    setRect(ViewRect(0, 0, 780, 380));
    useBundleImages();
    // Last: a constructor that throws runs no destructor, so nothing that may fail comes
    // after the reference is taken.
    microphoneBox = MicrophoneBox::Instance();
}

PlugIn_View::~PlugIn_View()
{
    microphoneBox->free();
}

tresult PlugIn_View::canResize()
{
    return kResultFalse;
}

bool PlugIn_View::open(void* parent)
{
    if (frame != nullptr) {
        return false;
    }
    frame = new CFrame(kWindowRect, parent, this);
    withBitmap("back.png", [this](CBitmap* b) {
        frame->setBackground(b);
        return frame;
    });

    auto* edits = static_cast<EditController*>(controller);
    soloFrame = new SoloFrame(CPoint(8.5, 292), edits, kSoloState);
    frame->addView(soloFrame);
    addMicrophoneColumns(edits);

    // 761 - 181 = 580 pixels, the 145 steps of 4 between the 146 samples of GraphGrid.h; width and
    // grid have to change together.
    freqGraph = new FreqGraph(edits, CRect(181, 54, 761, 344), frame, nullptr);
    frame->addView(freqGraph);

    proximityButton = withBitmap("onOffButton.png", [this](CBitmap* b) {
        return new CMovieButton(CRect(77, 328, 129, 345.5), this, kProximityCompensation, b,
                                CPoint(0, 0));
    });
    frame->addView(proximityButton);

    // The small rectangle is what the user clicks; the picture opens over kWindowRect. With a null
    // listener the click reports no edit.
    frame->addView(withBitmap(Edition::kCreditsImage, [](CBitmap* b) {
        return new CSplashScreen(CRect(642, 0, 770, 46), nullptr, kCreditsTag, b, kWindowRect,
                                 CPoint(0, 0));
    }));
    frame->addView(withBitmap(Edition::kHelpImage, [](CBitmap* b) {
        return new CSplashScreen(CRect(0, 356, 60, 378), nullptr, kHelpTag, b, kWindowRect,
                                 CPoint(0, 0));
    }));

    auto* omniText = new CBitmap(CResourceDescription("omniText.png"));
    // The selectors have to be added last, since later children lie on top and get the mouse
    // first: this one's rectangle encloses, for example, the mono omni meter at x 30 to 51.
    omniSelector = withBitmap("omniSelector.png", [&](CBitmap* list) {
        return new ExpandableButton(CRect(10, 52, 66, 257), this, kMicOmniType, 2, omniText, list,
                                    5, 2);
    });
    omniText->forget();
    frame->addView(omniSelector);
    auto* eightText = new CBitmap(CResourceDescription("eightText.png"));
    eightSelector = withBitmap("eightSelector.png", [&](CBitmap* list) {
        return new ExpandableButton(CRect(79, 52, 135, 257), this, kMicEightType, 2, eightText,
                                    list, 5, 2);
    });
    eightText->forget();
    frame->addView(eightSelector);
    return true;
}

void PlugIn_View::close()
{
    if (frame == nullptr) {
        return;
    }
    frame->close();
    // The controls are gone with the frame, so every pointer cleared below is stale; a null frame
    // makes late host updates return early.
    frame = nullptr;
    forgetMicrophoneColumns();
    soloFrame = nullptr;
    proximityButton = nullptr;
    peak2Frame = nullptr;
    freqGraph = nullptr;
    omniSelector = eightSelector = nullptr;
}

void PlugIn_View::valueChanged(CControl* control)
{
    const int32 tag = control->getTag();
    // With 14 parameters tag 13 passes and tag 14 is dropped; the test also keeps a negative tag
    // from wrapping in the cast to ParamID.
    if (tag < 0 || tag >= Edition::kParameterCount) {
        return;
    }
    controller->performEdit(static_cast<ParamID>(tag), control->getValue());
}

void PlugIn_View::showMicrophone(unsigned long list, float value)
{
    ExpandableButton* selector = list == kMicOmniType ? omniSelector : eightSelector;
    const int index = microphoneIndex(value);
    // The selector takes the truncated index even when the look-up then yields null; in that case
    // the graph keeps its earlier microphone.
    selector->setValue(static_cast<float>(index));
    Microphone* microphone = microphoneBox->getMicrophone(static_cast<int>(list), index);
    if (microphone != nullptr) {
        freqGraph->setMicrophone(static_cast<int>(list), microphone);
    }
}

void PlugIn_View::setValue(unsigned long index, float value)
{
    if (frame == nullptr) {
        return;
    }
    switch (index) {
    case kLowType:
    case kLowFrequency:
    case kMidType:
    case kMidFrequency:
    case kHighType:
    case kHighFrequency:
        freqGraph->setValue(static_cast<ParamID>(index), value);
        break;
    case kMicOmniType:
    case kMicEightType:
        showMicrophone(index, value);
        break;
    case kSoloState:
        soloFrame->setValue(value);
        break;
    case kProximityCompensation:
        proximityButton->setValue(value);
        // An exact comparison: 0.99 reaches the button as it is but switches the graph's filter
        // off.
        freqGraph->setFilterEightStatus(value == 1.0f);
        break;
    default:
        showGain(index, value);
        break;
    }
}

void PlugIn_View::setHiddenValue(unsigned long id, void* data)
{
    if (id != kPeakValuesId || frame == nullptr || data == nullptr) {
        return;
    }
    // The edition's block, one pair per microphone: the edition's LED row reads as many
    // peaks as it has LEDs, one per meter.
    auto* peaks = static_cast<float*>(data);
    peak2Frame->setValue(peaks);
    const std::array<CVuMeter*, kMeterCount> meters = metersInBlockOrder();
    for (int i = 0; i < kMeterCount; ++i) {
        // exp(0.04 dB) = p^(0.8 / ln 10): full scale fills the meter, silence empties it.
        const auto dB = static_cast<float>(ratio2db(peaks[i]));
        // 0 dB gives 1, -20 dB gives exp(-0.8), about 0.45, and -60 dB about 0.09, so quiet levels
        // still show.
        meters[i]->setValue(static_cast<float>(std::exp(0.04 * dB)));
    }
    for (CVuMeter* meter : meters) {
        meter->invalid();
    }
}

} // namespace Vst
} // namespace Steinberg
