/*
 * Turns handle moves into parameter edits and parameter values back into handle places, a curve
 * and plots. The constructor builds the child views and fills the three spline points; from then
 * on each accepted setValue moves one point and calls updateGraph, which refills the shared curve
 * array that both frequency plots read through a bare pointer. A handle reports to valueChanged,
 * which sends performEdit calls and leaves the redraw to the host's echo. editedControl marks a
 * group drag and makes setValue drop the echoes for the two handles that are carried along.
 */
#include "editor/FreqGraph.h"

#include "core/MicrophoneBox.h"
#include "core/ParameterTable.h"
#include "core/Spline.h"
#include "editor/FreqDbPlot.h"
#include "editor/FreqPlot.h"
#include "editor/FrequencyAxis.h"
#include "editor/GraphControl.h"
#include "editor/GraphGrid.h"
#include "editor/PolarPlot.h"

#include <cstdint>
#include <cstdio>

namespace VSTGUI {

namespace {

// A handle's 12 x 12 square around its starting place.
CRect squareAt(double x, double y)
{
    return CRect(x - 6, y - 6, x + 6, y + 6);
}

// The bound is one of the parameter table's getters (minimum, maximum or default), so one helper
// serves the ranges and the starting places.
double pixelOf(int parameter, double (*bound)(int))
{
    return FrequencyToPixel(bound(parameter));
}

} // namespace

// The order of the addView calls is the stacking order: the handles come last, so they lie over
// the full-size plots and get the mouse before them. The container takes over the reference of
// each added view.
FreqGraph::FreqGraph(Steinberg::Vst::EditController* controller, const CRect& size, CFrame* frame,
                     CBitmap* background)
    : CViewContainer(size, frame, background), controller(controller), frame(frame)
{
    const CCoord w = size.getWidth();
    const CCoord h = size.getHeight();

    settingLabel = new CTextLabel(CRect(0, h - 16, 100, h), nullptr, nullptr, 0);
    settingLabel->setTransparency(true);
    settingLabel->setFontColor(CColor(10, 10, 10, 200));
    CFontDesc* font = new CFontDesc("Verdana", 10, 0);
    settingLabel->setFont(font);
    font->forget();
    settingLabel->setVisible(false);
    addView(settingLabel);

    curve = new double[kGraphGridPoints];
    points = new SPoint[3];

    if (background == nullptr) {
        setBackgroundColor(kTransparentCColor);
    }

    // The 120-pixel squares are centred at x 134, 328 and 522, next to the axis places of 100 Hz,
    // 1 kHz and 10 kHz (135.1, 328.5 and 521.8).
    polarPlot100Hz = new PolarPlot(CRect(74, 84.5, 194, 204.5), this->frame);
    polarPlot1000Hz = new PolarPlot(CRect(268, 84.5, 388, 204.5), this->frame);
    polarPlot10000Hz = new PolarPlot(CRect(462, 84.5, 582, 204.5), this->frame);
    addView(polarPlot100Hz);
    addView(polarPlot1000Hz);
    addView(polarPlot10000Hz);
    freqPlot = new FreqPlot(CRect(0, 0, w, h), this->frame);
    addView(freqPlot);
    freqDbPlot = new FreqDbPlot(CRect(0, 0, w, h), this->frame);
    addView(freqDbPlot);

    // The Low range starts 6 pixels in, the High range ends 6 pixels short, so their squares
    // stay inside the graph.
    const CRect lowRange(pixelOf(kLowFrequency, getParameterMinValue) + 6, 3,
                         pixelOf(kLowFrequency, getParameterMaxValue) + 1, h - 3);
    // The vertical limits 3 and h - 3 are the heights at which typeAt reads 1 and 0.
    const CRect midRange(pixelOf(kMidFrequency, getParameterMinValue) + 1, 3,
                         pixelOf(kMidFrequency, getParameterMaxValue) + 1, h - 3);
    const CRect highRange(pixelOf(kHighFrequency, getParameterMinValue) + 1, 3,
                          pixelOf(kHighFrequency, getParameterMaxValue) + 1 - 7, h - 3);
    const auto makeHandle = [&](int frequency, int type, const CRect& range, int index) {
        const double x = pixelOf(frequency, getParameterDefaultValue);
        const double typeDefault = getParameterDefaultValue(type);
        // A spline point's x counts grid steps of 4 pixels, so pixel 328.5 becomes 82.1; its y is
        // the figure-eight weight, 1 - Type.
        points[index] = SPoint{x * 0.25, 1 - typeDefault};
        auto* handle =
            new GraphControl(squareAt(x, h * typeDefault), range, this, frequency, type, nullptr);
        addView(handle);
        return handle;
    };
    lowControl = makeHandle(kLowFrequency, kLowType, lowRange, 0);
    midControl = makeHandle(kMidFrequency, kMidType, midRange, 1);
    highControl = makeHandle(kHighFrequency, kHighType, highRange, 2);

    // Needs all three points and every plot, so it stays behind the makeHandle calls.
    updateGraph();
}

// Frees only the two arrays; the child views belong to the container. The plots still hold the
// curve's address at this point, but their destructors do not read it.
FreqGraph::~FreqGraph()
{
    delete[] curve;
    delete[] points;
}

// The index follows the order of the points array, so both can be addressed with it.
GraphControl* FreqGraph::handleOf(const CControl* control, int* index) const
{
    GraphControl* const handles[] = {lowControl, midControl, highControl};
    for (int i = 0; i < 3; ++i) {
        if (handles[i] == control) {
            if (index != nullptr) {
                *index = i;
            }
            return handles[i];
        }
    }
    return nullptr;
}

// Linear from 1 at y 3 to 0 at H - 3: with H 306, y 153 gives 1 - 150 / 300 = 0.5. The result is
// not limited to 0..1.
double FreqGraph::typeAt(double y) const
{
    return 1 - (y - 3) / (getViewSize().getHeight() - 6);
}

void FreqGraph::updateGraph()
{
    SplineLin(curve, points, 3, kGraphGridPoints);
    // This call marks nothing dirty, so setValue sets the graph itself dirty after updateGraph.
    freqPlot->setData(curve);
    freqDbPlot->setPolarData(curve);
    // Each plot takes the grid sample at or left of its frequency's place: 33, 82 and 130.
    const struct
    {
        double frequency;
        PolarPlot* plot;
    } polars[] = {{100, polarPlot100Hz}, {1000, polarPlot1000Hz}, {10000, polarPlot10000Hz}};
    for (const auto& polar : polars) {
        const int i = static_cast<int>(FrequencyToPixel(polar.frequency)) / 4;
        polar.plot->setValue(static_cast<float>(curve[i]));
    }
}

// The tag's half picks the handle and its parity the kind: tag 3 is Mid (3 / 2 = 1) and odd, thus
// a frequency, and 1000 Hz puts the handle at x 328.5 and the point at 82.1. An even tag is a
// Type: 0.25 with H 306 puts the centre at 302 x 0.75 + 2 = 228.5 and the point at weight 0.75.
void FreqGraph::setValue(Steinberg::Vst::ParamID tag, float value)
{
    if (editedControl != nullptr) {
        // Not null here: editedControl is only ever set to one of the three handles.
        const GraphControl* dragged = handleOf(editedControl);
        const int64_t t = tag;
        if (t != dragged->getTag() && t != dragged->getTag2()) {
            return;
        }
    }
    // ParamID is unsigned, so the upper bound alone keeps the index within 0 to 2.
    if (tag <= kHighFrequency) {
        const int index = static_cast<int>(tag / 2);
        GraphControl* handle = index == 0 ? lowControl : index == 1 ? midControl : highControl;
        if (tag % 2 == 0) {
            const double h = getViewSize().getHeight();
            handle->setyCoordinate(static_cast<float>((h - 4) * (1 - value) + 2));
            points[index].y = 1 - value;
        } else {
            const double x = FrequencyToPixel(value);
            handle->setxCoordinate(static_cast<float>(x));
            points[index].x = x * 0.25;
        }
        setSettingLabelText(handle);
    }
    updateGraph();
    setDirty(true);
}

void FreqGraph::setMicrophone(int which, Microphone* microphone)
{
    if (microphone == nullptr) {
        return;
    }
    polarPlot100Hz->setMicrophonePolar(which, microphone->polar100Hz);
    polarPlot1000Hz->setMicrophonePolar(which, microphone->polar1000Hz);
    polarPlot10000Hz->setMicrophonePolar(which, microphone->polar10000Hz);
    freqDbPlot->setMicrophone(which, microphone);
}

void FreqGraph::setFilterEightStatus(bool on)
{
    freqDbPlot->setFilterEightStatus(on);
}

void FreqGraph::valueChanged(CControl* control)
{
    GraphControl* handle = handleOf(control);
    if (handle == nullptr) {
        return;
    }
    // A copy: the host may echo inside performEdit and move the handle.
    const CPoint c = handle->getCoordinate();
    controller->performEdit(static_cast<Steinberg::Vst::ParamID>(handle->getTag()),
                            PixelToFrequency(c.x));
    controller->performEdit(static_cast<Steinberg::Vst::ParamID>(handle->getTag2()), typeAt(c.y));
    if (!handle->isShiftKeyDown()) {
        // No redraw here: it comes with the host's echo of the values.
        return;
    }
    // Set before the other handles' edits go out, so that an echo arriving inside performEdit
    // cannot pull them back to the host's clamped value in the middle of the move.
    editedControl = handle;
    const CPoint d = handle->getDelta();
    for (int i = 0; i < 3; ++i) {
        GraphControl* other = i == 0 ? lowControl : i == 1 ? midControl : highControl;
        if (other == handle) {
            continue;
        }
        const float nx = static_cast<float>(other->getxValue() + d.x);
        const double ny = other->getyValue() + d.y;
        const float t = static_cast<float>(typeAt(ny));
        other->setxCoordinate(nx);
        other->setyCoordinate(static_cast<float>(ny));
        // The points follow the unclamped target; the host clamps the values.
        points[i].y = 1 - t;
        points[i].x = nx * 0.25;
        controller->performEdit(static_cast<Steinberg::Vst::ParamID>(other->getTag()),
                                PixelToFrequency(nx));
        controller->performEdit(static_cast<Steinberg::Vst::ParamID>(other->getTag2()), t);
    }
}

void FreqGraph::controlBeginEdit(CControl* control)
{
    settingLabel->setVisible(true);
    if (GraphControl* handle = handleOf(control)) {
        setSettingLabelText(handle);
    }
}

void FreqGraph::controlEndEdit(CControl*)
{
    settingLabel->setVisible(false);
    // Ends the group drag; while this stayed set, setValue would go on dropping host values for
    // the other two handles.
    editedControl = nullptr;
}

void FreqGraph::setSettingLabelText(GraphControl* handle)
{
    const float f = static_cast<float>(PixelToFrequency(handle->getxValue()));
    float t = static_cast<float>(typeAt(handle->getyValue()));
    // Placing and reading use slightly different scales: Type 0 with H 306 is placed at y 304 and
    // reads back as -0.003, which would print as "-0.00".
    if (t < 0) {
        t = 0;
    }
    // Within the handles' ranges the text has at most 15 characters ("1.00 @ 18.62kHz").
    if (f > 1000) {
        std::snprintf(labelText, sizeof labelText, "%.2f @ %.2fkHz", t, f / 1000);
    } else {
        std::snprintf(labelText, sizeof labelText, "%.2f @ %.0fHz", t, f);
    }
    settingLabel->setText(labelText);
}

} // namespace VSTGUI
