#pragma once

#include <vstgui/vstgui.h>

#include <vst3/EditController.h>

struct SPoint;
class Microphone;

namespace VSTGUI {

class FreqDbPlot;
class FreqPlot;
class GraphControl;
class PolarPlot;

// The editor's pattern panel: three handles (Low, Mid, High) for the pattern parameters 0 to 5,
// the pattern curve through them, the chosen microphones' combined responses, polar plots at
// 100 Hz, 1 kHz and 10 kHz, and a value label shown while a handle is edited.
//
// Edits travel out and back: a handle's move becomes performEdit on the controller (its
// frequency in Hz, its Type), and the host's echo through setValue places the handles,
// recomputes the curve and redraws. With Shift, dragging one handle moves the other two by the
// same displacement (a group drag); while it runs, host values of the other two are dropped.
//
// Handle centre y <-> Type t: y = (H - 4)(1 - t) + 2 placed, t = 1 - (y - 3) / (H - 6) read;
// centre x <-> frequency: FrequencyToPixel and PixelToFrequency. H is the graph's height.
// [UI thread] Every call; the controller is not owned and outlives the graph.
class FreqGraph : public CViewContainer, public CControlListener
{
public:
    // frame is handed to the plots (pixel format of their offscreens); background may be null
    // (the container is then transparent). May allocate.
    FreqGraph(Steinberg::Vst::EditController* controller, const CRect& size, CFrame* frame,
              CBitmap* background);
    ~FreqGraph() override;
    FreqGraph(const FreqGraph&) = delete;
    FreqGraph& operator=(const FreqGraph&) = delete;

    // A host plain value of parameter tag 0 to 5 (Type 0..1, or Hz); other tags only redraw.
    void setValue(Steinberg::Vst::ParamID tag, float value);
    // which: 6 the omni model, 7 the figure-eight model; the microphone lives in the store.
    // Its polar data goes to the polar plots, its responses to the response plot. Null is
    // ignored.
    void setMicrophone(int which, Microphone* microphone);
    // Proximity compensation on: the response plot shows and applies the filter.
    void setFilterEightStatus(bool on);
    // Recomputes the curve from the three points and hands it to the plots.
    void updateGraph();
    // The label text for a handle: "Type @ frequency" as read back from its centre.
    void setSettingLabelText(GraphControl* handle);

    // From the handles.
    void valueChanged(CControl* control) override;
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;

private:
    // The handle behind a control and its index (0 Low, 1 Mid, 2 High), or null.
    GraphControl* handleOf(const CControl* control, int* index = nullptr) const;
    double typeAt(double y) const;

    Steinberg::Vst::EditController* controller;
    CFrame* frame;
    FreqPlot* freqPlot;
    FreqDbPlot* freqDbPlot;
    PolarPlot* polarPlot100Hz;
    PolarPlot* polarPlot1000Hz;
    PolarPlot* polarPlot10000Hz;
    GraphControl* lowControl;
    GraphControl* midControl;
    GraphControl* highControl;
    CControl* editedControl = nullptr;
    SPoint* points;
    double* curve;
    CTextLabel* settingLabel;
    char labelText[16] = {};
};

} // namespace VSTGUI
