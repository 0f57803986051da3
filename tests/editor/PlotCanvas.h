#pragma once

#include "EditorWindow.h"

#include <vstgui/vstgui.h>

#include <vector>

namespace tessavine::test {

// A white window whose frame holds the views under test, painted on demand, with the rows of
// a pixel column that something was drawn on.
class PlotCanvas
{
public:
    PlotCanvas(int16_t width, int16_t height);

    // Adopts the view (the frame releases it).
    void add(VSTGUI::CView* view) { window.frame()->addView(view); }
    VSTGUI::CFrame* frame() { return window.frame(); }
    EditorWindow& editorWindow() { return window; }
    // Repaints the whole window.
    void paint();

    carbon::Pixel pixel(int x, int y) const { return window.pixel(x, y); }
    // The rows of column x whose pixel is not white.
    std::vector<int> inkRows(int x) const;
    // The middle row of each run of neighbouring ink rows in column x, top to bottom.
    std::vector<double> lines(int x) const;

private:
    EditorWindow window;
    int16_t height;
};

} // namespace tessavine::test
