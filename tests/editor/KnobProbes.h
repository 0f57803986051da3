#pragma once

#include <vstgui/CColor.h>
#include <vstgui/CControl.h>
#include <vstgui/VSTGUIEditorInterface.h>

#include <string>
#include <vector>

namespace tessavine::test {

// Records what a control tells its listener, in order: "begin", "change <value>", "end".
struct ListenerLog : VSTGUI::CControlListener
{
    void valueChanged(VSTGUI::CControl* control) override;
    void controlBeginEdit(VSTGUI::CControl*) override { events.push_back("begin"); }
    void controlEndEdit(VSTGUI::CControl*) override { events.push_back("end"); }
    int changes() const;

    std::vector<std::string> events;
};

// An editor whose knob mode a test chooses.
struct KnobModeEditor : VSTGUI::VSTGUIEditorInterface
{
    explicit KnobModeEditor(VSTGUI::int32 mode) : mode(mode) {}
    VSTGUI::int32 getKnobMode() const override { return mode; }
    VSTGUI::int32 mode;
};

// A knob strip fixture: sub-image k is filled with red 8 k, so a pixel tells which one is drawn.
std::vector<VSTGUI::CColor> gradedStripColours(int count);

} // namespace tessavine::test
