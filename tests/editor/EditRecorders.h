#pragma once

#include <vst3/EditController.h>
#include <vstgui/vstgui.h>

#include <string>
#include <utility>
#include <vector>

namespace tessavine::test {

// An edit controller that keeps every performEdit, in order.
class RecordingController : public Steinberg::Vst::EditController
{
public:
    using Edit = std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>;

    Steinberg::tresult performEdit(Steinberg::Vst::ParamID tag,
                                   Steinberg::Vst::ParamValue value) override
    {
        edits.emplace_back(tag, value);
        return Steinberg::kResultOk;
    }

    std::vector<Edit> edits;
};

// A control listener that writes down what it hears: "begin", "change <value>", "end".
class RecordingListener : public VSTGUI::CControlListener
{
public:
    void valueChanged(VSTGUI::CControl* control) override
    {
        calls.push_back("change " + std::to_string(control->getValue()));
    }
    void controlBeginEdit(VSTGUI::CControl*) override { calls.push_back("begin"); }
    void controlEndEdit(VSTGUI::CControl*) override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

} // namespace tessavine::test
