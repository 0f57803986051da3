#pragma once

#include <cstdint>

// The editor bridge as the effect process sees it: the process creates it on the first window
// call, calls it, and deletes it through this interface. Coordinates are the host window's.
// [main thread] every operation, inside the host's critical section.
class ITemplateCustomUI
{
public:
    // `process`: the ITemplateProcess the bridge serves; not owned.
    explicit ITemplateCustomUI(void* /*process*/) {}
    virtual ~ITemplateCustomUI() = default;

    // Opens the editor in the host's window; answers 1.
    virtual int32_t Open(void* window, int16_t, int16_t) = 0;
    // Closes the editor when it is open; answers 0.
    virtual int32_t Close() = 0;
    // A host control changed: shows the new value while the editor is open; answers 0.
    virtual int32_t UpdateGraphicControl(int32_t index, int32_t value) = 0;
    // At every host idle: hands the processors' levels to the editor while it is open.
    virtual void Idle() = 0;
    // Paints the update rectangle of the editor into the host window.
    virtual void Draw(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // The editor's rectangle.
    virtual void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) = 0;
    virtual void SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    virtual void SetControlHighlight(int32_t index, int16_t state, int16_t colour) = 0;
    virtual void GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* index) = 0;
    // A click that reaches the editor through the host view; answers 0.
    virtual int32_t MouseCommmand(int32_t x, int32_t y) = 0;
};
