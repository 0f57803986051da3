#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The plug-in's controls in plain terms, for the programs people type control names and values
// into (the test host, the capsule driver): range, unit, step and default from the core's
// parameter table, the choices of the list controls by name (the microphone models from a data
// file, the solo codes with what each plays, off and on), and the reading and writing of plain
// values by number or by choice name. Controls are numbered from 1, as the host numbers them:
// control number = parameter index + 1.
// [main thread] May allocate; throws PlainValueError where a user's text is refused.

// A refusal of a user's text: the message says what was wrong and how to put it right. It
// quotes the user's text as given, NUL bytes and all (`message`; `what` ends at a NUL), for the
// program to show as it shows outside text.
class PlainValueError : public std::runtime_error
{
public:
    explicit PlainValueError(const std::string& message)
        : std::runtime_error(message), text(message)
    {}
    const std::string& message() const { return text; }

private:
    std::string text;
};

struct ControlChoice
{
    double value;        // the plain value
    std::string name;    // "Omni Small", "pre eight", "on"
    std::string meaning; // what it does; may be empty
};

struct ControlDescription
{
    int32_t number = 0; // 1-based
    std::string name;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    double defaultValue = 0.0;
    std::string unit;                   // "Hz", "dB", or empty
    std::string note;                   // what the plain value means, for a Type; may be empty
    std::vector<ControlChoice> choices; // one per whole value of a list control, else none
};

// The model names of a microphone data file, in the file's order.
struct MicrophoneModels
{
    std::vector<std::string> omni;
    std::vector<std::string> eight;
};
// The models of the data file at `path`; empty lists when it cannot be read.
MicrophoneModels readMicrophoneModels(const std::string& path);

// One description per name: `names[i]` is control i + 1 as the plug-in names it.
std::vector<ControlDescription> describeControls(const std::vector<std::string>& names,
                                                 const MicrophoneModels& models);

// The control that `text` names: its exact name, or its number. Otherwise throws
// PlainValueError naming the nearest names and `listCommand`, the command that lists them.
const ControlDescription& findControl(const std::vector<ControlDescription>& controls,
                                      const std::string& text, const std::string& listCommand);

// The plain value that `text` gives `control`: a number within its range, or the name of one
// of its choices (letter case aside). Throws PlainValueError otherwise.
double parsePlainValue(const ControlDescription& control, const std::string& text);

// "50 Hz", "-4.5 dB", "0.5", "1 Omni Large", "6 post eight".
std::string plainValueText(const ControlDescription& control, double value);

// The choice that a plain value selects (list controls truncate toward zero, as the processor
// does), or null.
const ControlChoice* choiceOf(const ControlDescription& control, double value);

// The controls as a table for people: number, name, range with unit, step and default, with
// each list control's choices (and what a Type means) indented below its line. `extra` adds a
// last column: its heading, then one entry per control; or nothing when empty.
std::string controlTable(const std::vector<ControlDescription>& controls,
                         const std::vector<std::string>& extra = {});

// Text without the blanks around it.
std::string trimmed(const std::string& text);
