#include "editor/FreqDbPlot.h"

#include "PlotCanvas.h"
#include "StdoutCapture.h"
#include "core/MicrophoneBox.h"
#include "core/ValueHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;
using tessavine::test::PlotCanvas;

namespace {

// 40 dB over 400 pixels: 10 pixels per dB, 0 dB at y 200.
constexpr int16_t kW = 580;
constexpr int16_t kH = 400;
constexpr int kX = 202; // a column between grid points
constexpr double y(double dB)
{
    return 200 - 10 * dB;
}

const char* const kErrorLine =
    "Tessavine: Error reading microphone data. This does not affect the performance of the "
    "plug-in, but may lead to incorrect presentation of microphone data on the screen\n";

// A model whose responses are flat: freeDb at every grid point, diffuseDb relative to it.
std::unique_ptr<Microphone> flatModel(const char* name, double freeDb, double diffuseDb,
                                      std::size_t points = 146)
{
    auto mic = std::make_unique<Microphone>(name);
    for (std::size_t i = 0; i < points; ++i) {
        const double frequency = 20.0 * (1.0 + i);
        mic->freeField->push_back({frequency, freeDb});
        mic->diffuseField->push_back({frequency, diffuseDb});
    }
    return mic;
}

bool isFreeFieldBlue(carbon::Pixel p)
{
    return p.blue > 200 && p.red < 120;
}

// The plot on a white canvas, with the store it looks filters up in (empty outside a bundle,
// so the test puts its own filters in) and a curve of one value.
class FreqDbPlotTest : public ::testing::Test
{
protected:
    FreqDbPlotTest() : box(MicrophoneBox::Instance()), curve(146, 0.5), canvas(kW, kH)
    {
        plot = new FreqDbPlot(CRect(0, 0, kW, kH), canvas.frame());
        plot->setPolarData(curve.data());
        canvas.add(plot);
    }
    ~FreqDbPlotTest() override
    {
        box->filters.clear();
        box->free();
    }

    void setCurve(double p) { curve.assign(146, p); }
    std::vector<double> linesAfterPaint()
    {
        canvas.paint();
        return canvas.lines(kX);
    }

    MicrophoneBox* box;
    std::vector<double> curve;
    PlotCanvas canvas;
    FreqDbPlot* plot;
};

void expectLines(const std::vector<double>& lines, const std::vector<double>& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i], expected[i], 1.0) << "line " << i;
    }
}

} // namespace

TEST_F(FreqDbPlotTest, DrawsTheResponsesOnlyOnceBothModelsAreGiven)
{
    auto omni = flatModel("Omni", 0, 0);
    auto eight = flatModel("Eight", 0, 0);
    plot->setMicrophone(6, omni.get());
    EXPECT_TRUE(linesAfterPaint().empty());

    plot->setMicrophone(7, eight.get());
    // Both at 0 dB, curve 0.5: 0 dB; the diffuse-field line (0 dB relative) lies on it.
    expectLines(linesAfterPaint(), {y(0)});
    EXPECT_TRUE(isFreeFieldBlue(canvas.pixel(kX, 200)));

    plot->setMicrophone(9, flatModel("Other", 10, 10).get()); // no such list: nothing changes
    expectLines(linesAfterPaint(), {y(0)});
}

TEST_F(FreqDbPlotTest, MixesTheModelsWithTheCurveAndStacksTheDiffuseFieldOnTheFreeField)
{
    box->filters["Eight"] = std::vector<double>(146, 6.0);
    auto omni = flatModel("Omni", 0, -3);
    auto eight = flatModel("Eight", -10, -5);
    plot->setMicrophone(6, omni.get());
    plot->setMicrophone(7, eight.get());

    struct Case
    {
        const char* name;
        double p;
        bool compensation;
        std::vector<double> lines; // top to bottom
    };
    const Case cases[] = {
        // Pure omni: only the omni responses; the filter curve p g lies on the middle line.
        {"omni, compensation off", 0, false, {y(0), y(-3)}},
        {"omni, compensation on", 0, true, {y(0), y(-3)}},
        // Pure figure-eight: -10 dB, diffuse -15 dB; with the +6 dB filter -4 and -9 dB, and
        // the filter curve at +6 dB.
        {"eight, compensation off", 1, false, {y(-10), y(-15)}},
        {"eight, compensation on", 1, true, {y(6), y(-4), y(-9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCurve(c.p);
        plot->setFilterEightStatus(c.compensation);
        expectLines(linesAfterPaint(), c.lines);
    }
    // The filter curve is faint grey, the free-field line blue.
    const carbon::Pixel filterInk = canvas.pixel(kX, static_cast<int>(y(6)));
    EXPECT_EQ(filterInk.red, filterInk.blue);
    EXPECT_LT(filterInk.red, 255);
    EXPECT_TRUE(isFreeFieldBlue(canvas.pixel(kX, static_cast<int>(y(-4)))));

    // A mix: 10^(0/20) / 2 + 10^(-4/20) / 2 with the filter on.
    setCurve(0.5);
    expectLines(linesAfterPaint(), {y(3), y(ratio2db(0.5 + 0.5 * db2ratio(-4))),
                                    y(ratio2db(0.5 + 0.5 * db2ratio(-4)) +
                                      ratio2db(0.5 * db2ratio(-3) + 0.5 * db2ratio(-5)))});
}

TEST_F(FreqDbPlotTest, ListsOfTheWrongLengthSuppressWhatTheyBelongTo)
{
    auto omni = flatModel("Omni", 0, -3);
    auto shortOmni = flatModel("Omni", 0, -3, 145);
    auto longEight = flatModel("Eight", -10, -5, 150); // longer is accepted for the others
    setCurve(1);
    plot->setMicrophone(7, longEight.get());
    plot->setFilterEightStatus(true);

    struct Case
    {
        const char* name;
        Microphone* omni;
        std::vector<double> filter; // empty: the store has none
        bool compensation;
        std::vector<double> lines;
    };
    const Case cases[] = {
        {"145 omni points: the filter curve only",
         shortOmni.get(),
         std::vector<double>(146, 6.0),
         true,
         {y(6)}},
        {"filter of 140 while on: nothing", omni.get(), std::vector<double>(140, 6.0), true, {}},
        {"empty filter while on: nothing", omni.get(), std::vector<double>(), true, {}},
        {"filter of 140 while off: the responses",
         omni.get(),
         std::vector<double>(140, 6.0),
         false,
         {y(-10), y(-15)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->filters["Eight"] = c.filter;
        plot->setMicrophone(6, c.omni);
        plot->setMicrophone(7, longEight.get()); // looks the filter up again
        plot->setFilterEightStatus(c.compensation);
        expectLines(linesAfterPaint(), c.lines);
    }
}

TEST_F(FreqDbPlotTest, AModelWithoutAFilterRemovesTheFilterCurveAndItsOffset)
{
    box->filters["Eight"] = std::vector<double>(146, 6.0);
    auto omni = flatModel("Omni", 0, -3);
    auto eight = flatModel("Eight", -10, -5);
    auto plain = flatModel("Plain", -10, -5);
    setCurve(1);
    plot->setMicrophone(6, omni.get());
    plot->setMicrophone(7, eight.get());
    plot->setFilterEightStatus(true);
    expectLines(linesAfterPaint(), {y(6), y(-4), y(-9)});

    plot->setMicrophone(7, plain.get());
    expectLines(linesAfterPaint(), {y(-10), y(-15)});
    // Giving the omni model again keeps the figure-eight model's filter state.
    plot->setMicrophone(6, omni.get());
    expectLines(linesAfterPaint(), {y(-10), y(-15)});
}

TEST_F(FreqDbPlotTest, FrequencyMismatchesAreReportedPerPointAndPassAndDrawingGoesOn)
{
    auto omni = flatModel("Omni", 0, 0);
    auto eight = flatModel("Eight", 0, 0);
    (*eight->freeField)[3].frequency += 1;
    (*eight->freeField)[70].frequency = std::nan("");
    (*eight->freeField)[145].frequency = 0;
    (*eight->diffuseField)[10].frequency += 1; // diffuse-field frequencies are not compared
    plot->setMicrophone(6, omni.get());
    plot->setMicrophone(7, eight.get());

    tessavine::test::StdoutCapture capture;
    canvas.paint();
    canvas.paint();
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        expected += kErrorLine;
    }
    EXPECT_EQ(capture.take(), expected);
    expectLines(canvas.lines(kX), {y(0)});
}
