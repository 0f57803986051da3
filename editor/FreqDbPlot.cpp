/*
 * Draws up to three lines for the chosen microphone pair: the filter curve first, then the
 * free-field and diffuse-field responses over it. The setters store pointers and a flag and mark
 * the view dirty; the work is done in drawRect, which runs drawFilter before drawResponses. That
 * order matters, because drawFilter tests the filter's length and drawResponses then indexes the
 * filter without testing it again. Both passes render into offscreens with coordinates local to
 * the view and copy them into the view's rectangle.
 */
#include "editor/FreqDbPlot.h"

#include "core/MicrophoneBox.h"
#include "core/ValueHelpers.h"
#include "editor/GraphGrid.h"

#include <cstdio>
#include <string>

namespace VSTGUI {

namespace {

constexpr std::size_t kGridPoints = static_cast<std::size_t>(kGraphGridPoints);

} // namespace

FreqDbPlot::FreqDbPlot(CRect size, CFrame* frame)
    : CView(size), frame(frame), microphoneBox(MicrophoneBox::Instance())
{}

// Balances the Instance call of the constructor. The curve, the response lists and the filter are
// not owned, so nothing else is released here.
FreqDbPlot::~FreqDbPlot()
{
    microphoneBox->free();
}

void FreqDbPlot::setPolarData(double* curve)
{
    polarData = curve;
    setDirty(true);
}

void FreqDbPlot::setMicrophone(int list, Microphone* mic)
{
    if (mic != nullptr && list == 6) {
        omniFreeField = mic->freeField;
        omniDiffuseField = mic->diffuseField;
    } else if (mic != nullptr && list == 7) {
        eightFreeField = mic->freeField;
        eightDiffuseField = mic->diffuseField;
        const char* name = mic->getName();
        // A std::string must not be built from a null pointer, so a null name is looked up as an
        // empty one. The result replaces the old filter even when it is null, which turns filterOn
        // off.
        filter = microphoneBox->getFilter(std::string(name != nullptr ? name : ""));
    }
    setDirty(true);
}

void FreqDbPlot::setFilterEightStatus(bool on)
{
    filterEight = on;
    setDirty(true);
}

CCoord FreqDbPlot::levelToY(double dB) const
{
    const CCoord h = size.getHeight();
    // Half the height is 20 dB and y grows downwards, hence the negative divisor: with h 400, +10
    // dB gives -100 + 200 = 100, above the middle at 200.
    return dB * h / (-40.0) + h * 0.5;
}

void FreqDbPlot::drawRect(CDrawContext* context, const CRect&)
{
    if (polarData != nullptr) {
        bool drawnNothing = false;
        if (filterOn()) {
            drawFilter(context, drawnNothing);
        }
        if (!drawnNothing) {
            // Skipped when drawFilter rejected the filter, since the loop in drawResponses would
            // read it out of step with the grid.
            drawResponses(context);
        }
    }
    CView::draw(context);
}

void FreqDbPlot::drawFilter(CDrawContext* context, bool& drawnNothing)
{
    const std::vector<double>& g = *filter;
    COffscreenContext* offscreen =
        COffscreenContext::create(frame, size.getWidth(), size.getHeight());
    offscreen->setFrameColor(CColor(12, 12, 12, 40));
    offscreen->setDrawMode(kAntiAliasing);
    offscreen->beginDraw();
    // A filter that does not match the grid suppresses the whole pass. Its length is tested
    // before its first value is read, so an empty filter is never read.
    if (g.size() != kGridPoints) {
        offscreen->forget();
        drawnNothing = true;
        return;
    }
    // The weight scales the filter's dB value itself, so at weight 0 the line lies on 0 dB
    // whatever the filter holds.
    offscreen->moveTo(CPoint(0, levelToY(polarData[0] * g[0])));
    for (int i = 0; i < kGraphGridPoints; ++i) {
        offscreen->lineTo(CPoint(kGraphGridStep * i, levelToY(polarData[i] * g[i])));
    }
    offscreen->endDraw();
    offscreen->copyFrom(context, size, CPoint(0, 0));
    offscreen->forget();
}

void FreqDbPlot::drawResponses(CDrawContext* context)
{
    if (omniFreeField == nullptr || omniDiffuseField == nullptr || eightFreeField == nullptr ||
        eightDiffuseField == nullptr) {
        return;
    }
    const CCoord w = size.getWidth();
    const CCoord h = size.getHeight();
    COffscreenContext* freeOffscreen = COffscreenContext::create(frame, w, h);
    freeOffscreen->setFrameColor(CColor(0, 0, 240, 250));
    freeOffscreen->setDrawMode(kAntiAliasing);
    freeOffscreen->setLineWidth(1.5);
    COffscreenContext* diffuseOffscreen = COffscreenContext::create(frame, w, h);
    diffuseOffscreen->setFrameColor(CColor(60, 60, 200, 160));
    diffuseOffscreen->setDrawMode(kAntiAliasing);
    diffuseOffscreen->setLineWidth(1.5);
    freeOffscreen->beginDraw();
    diffuseOffscreen->beginDraw();

    const std::vector<FreqPoint>& omniFree = *omniFreeField;
    const std::vector<FreqPoint>& omniDiffuse = *omniDiffuseField;
    const std::vector<FreqPoint>& eightFree = *eightFreeField;
    const std::vector<FreqPoint>& eightDiffuse = *eightDiffuseField;
    // The omni free-field list must match the grid exactly; the other three may be longer, and
    // their surplus is ignored.
    if (omniFree.size() != kGridPoints || omniDiffuse.size() < kGridPoints ||
        eightFree.size() < kGridPoints || eightDiffuse.size() < kGridPoints) {
        freeOffscreen->forget();
        diffuseOffscreen->forget();
        return;
    }

    const bool withFilter = filterOn();
    for (int i = 0; i < kGraphGridPoints; ++i) {
        const double p = polarData[i];
        const double offset = withFilter ? (*filter)[i] : 0.0;
        // The two models are mixed as ratios, not as dB values: p 0 leaves the omni level alone
        // and p 1 the figure-eight level. The filter enters only the figure-eight share, and at
        // full strength, because p already weights that share.
        const double freeLevel = ratio2db((1 - p) * db2ratio(omniFree[i].value) +
                                          p * db2ratio(offset + eightFree[i].value));
        const double diffuseLevel = ratio2db((1 - p) * db2ratio(omniDiffuse[i].value) +
                                             p * db2ratio(eightDiffuse[i].value));
        const CCoord x = kGraphGridStep * i;
        const CPoint freePoint(x, levelToY(freeLevel));
        // The diffuse-field list holds levels relative to the free field: the line shows the
        // sum.
        const CPoint diffusePoint(x, freePoint.y + diffuseLevel * h / (-40.0));
        if (i == 0) {
            freeOffscreen->moveTo(freePoint);
            diffuseOffscreen->moveTo(diffusePoint);
        } else {
            freeOffscreen->lineTo(freePoint);
            diffuseOffscreen->lineTo(diffusePoint);
        }
        // Both free-field values of a point are mixed by index, which is meaningful only if they
        // belong to the same frequency.
        if (!(eightFree[i].frequency == omniFree[i].frequency)) {
            std::printf("Tessavine: Error reading microphone data. This does not affect the "
                        "performance of the plug-in, but may lead to incorrect presentation of "
                        "microphone data on the screen\n");
        }
    }
    freeOffscreen->endDraw();
    diffuseOffscreen->endDraw();
    freeOffscreen->copyFrom(context, size, CPoint(0, 0));
    diffuseOffscreen->copyFrom(context, size, CPoint(0, 0));
    freeOffscreen->forget();
    diffuseOffscreen->forget();
}

} // namespace VSTGUI
