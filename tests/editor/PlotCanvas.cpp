/*
 * Locates what views drew by looking for pixels that are not the white of the background. Both
 * queries read the window as last painted, so paint must come after a change and before them.
 */
#include "PlotCanvas.h"

namespace tessavine::test {

PlotCanvas::PlotCanvas(int16_t width, int16_t height) : window(width, height), height(height)
{
    window.makeFrame(VSTGUI::CRect(0, 0, width, height))
        ->setBackgroundColor(VSTGUI::CColor(255, 255, 255, 255));
}

void PlotCanvas::paint()
{
    window.frame()->invalid();
    window.paint();
}

std::vector<int> PlotCanvas::inkRows(int x) const
{
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        const carbon::Pixel p = window.pixel(x, y);
        if (p.red != 255 || p.green != 255 || p.blue != 255) {
            rows.push_back(y);
        }
    }
    return rows;
}

std::vector<double> PlotCanvas::lines(int x) const
{
    std::vector<double> middles;
    const std::vector<int> rows = inkRows(x);
    // Rows 10, 11, 12 and 20 form two runs and give 11.5 and 20.5; a column without ink gives an
    // empty result.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) {
            ++j;
        }
        // Rows are pixel squares: row r spans r .. r + 1.
        middles.push_back((rows[i] + rows[j] + 1) * 0.5);
        i = j + 1;
    }
    return middles;
}

} // namespace tessavine::test
