#pragma once

#include <vstgui/vstgui.h>

#include <vector>

class Microphone;
class MicrophoneBox;
struct FreqPoint;

namespace VSTGUI {

// What the chosen microphone pair sounds like through the pattern curve, over the whole
// pattern graph: the free-field and diffuse-field responses of the omni and figure-eight
// models mixed point by point with the curve's figure-eight weight p (one value per grid point
// at x = 4 i), and, with proximity compensation on, the figure-eight model's filter curve
// weighted by p. 0 dB lies in the middle, +20 dB on the top edge, -20 dB on the bottom edge.
// [UI thread] Setters, drawing and destruction.
class FreqDbPlot : public CView
{
public:
    // Takes a reference on the microphone store for the plot's whole life. frame only names
    // the pixel format of the offscreens each drawing makes; may be null. May allocate.
    FreqDbPlot(CRect size, CFrame* frame);
    // Gives the store's reference back.
    ~FreqDbPlot() override;
    FreqDbPlot(const FreqDbPlot&) = delete;
    FreqDbPlot& operator=(const FreqDbPlot&) = delete;

    // curve: the graph's 146 values, not owned, read at every drawing; null draws nothing.
    void setPolarData(double* curve);
    // list 6: mic becomes the omni model; list 7: the figure-eight model, whose filter curve
    // is looked up in the store by the model's name (none when the store has no such name).
    // Another list, or a null mic, changes nothing. mic lives in the store. Marks the plot
    // dirty in every case.
    void setMicrophone(int list, Microphone* mic);
    // Proximity compensation on: the filter curve is drawn and enters the free-field level.
    void setFilterEightStatus(bool on);

    // Draws the whole view; the update rectangle is not used. A list of the wrong length
    // draws nothing of what it belongs to (a filter of the wrong length, while on, nothing at
    // all); a figure-eight free-field frequency that differs from the omni one at the same
    // point writes a line to standard output, once per point and drawing, and drawing goes on.
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

private:
    void drawFilter(CDrawContext* context, bool& drawnNothing);
    void drawResponses(CDrawContext* context);
    // The vertical place of a level in dB.
    CCoord levelToY(double dB) const;
    bool filterOn() const { return filter != nullptr && filterEight; }

    CFrame* frame;
    double* polarData = nullptr;
    std::vector<FreqPoint>* omniFreeField = nullptr;
    std::vector<FreqPoint>* omniDiffuseField = nullptr;
    std::vector<FreqPoint>* eightFreeField = nullptr;
    std::vector<FreqPoint>* eightDiffuseField = nullptr;
    MicrophoneBox* microphoneBox;
    std::vector<double>* filter = nullptr;
    bool filterEight = false;
};

} // namespace VSTGUI
