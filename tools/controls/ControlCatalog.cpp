/*
 * Turns the parameter table and the microphone names into descriptions of numbered controls, and
 * uses these to understand what a user types and to print the controls. describeControls builds
 * the list; findControl picks an entry by name or number, and parsePlainValue then reads a value
 * against that entry's choices and range. The printing side, controlTable and plainValueText,
 * works from the same descriptions, so what is listed is also what is accepted. Text that cannot
 * be understood ends in a PlainValueError whose message names the alternatives.
 */
#include "ControlCatalog.h"

#include "core/MicrophoneFile.h"
#include "core/ParameterTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// %g keeps six significant digits and drops trailing zeros: 0.50 becomes "0.5" and 20000 stays
// "20000".
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string lowered(std::string text)
{
    // The character goes in as unsigned char because tolower is undefined for negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Edits (insertions, deletions, substitutions) from a to b, letter case aside.
size_t editDistance(const std::string& a, const std::string& b)
{
    const std::string x = lowered(a);
    const std::string y = lowered(b);
    // One row of the distance table is enough: before step i, row[j] holds the distance from the
    // first i - 1 characters of x to the first j of y. For "lo" against "low" the row goes 0 1 2
    // 3, then 1 0 1 2, then 2 1 0 1, so the distance is 1.
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal.
            const size_t above = row[j];
            // In order: delete from x, insert from y, or substitute, which costs nothing when the
            // characters match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// What the solo codes play (the processor's table), by the names of the editor's buttons.
const ControlChoice kSoloChoices[] = {
    {0, "off", "both capsules, weighted by the pattern curve (normal)"},
    {1, "pre omni", "the omni capsule alone, after its gain, unweighted"},
    {2, "pre both", "the average of both capsules, unweighted"},
    {3, "pre eight", "the figure-eight capsule alone, after its gain and shelf, unweighted"},
    {4, "post omni", "the weighted omni part alone (H x omni)"},
    {5, "post both", "weighted omni + weighted figure-eight, the same as off"},
    {6, "post eight", "the weighted figure-eight part alone ((1 - H) x figure-eight)"},
};

// A model list's choices over the control's whole range: an index past the list's end selects
// its last model, as the processor and the editor clamp it.
std::vector<ControlChoice> modelChoices(const std::vector<std::string>& models, double maximum)
{
    std::vector<ControlChoice> choices;
    // Without names there are no choices, and the control then takes plain numbers only.
    if (models.empty()) {
        return choices;
    }
    for (int index = 0; index <= int(maximum); ++index) {
        if (size_t(index) < models.size()) {
            choices.push_back({double(index), models[size_t(index)], ""});
        } else {
            // With two models and a maximum of 3, indices 2 and 3 both repeat the second model and
            // are described as the same as 1.
            choices.push_back({double(index), models.back(),
                               "the same as " + std::to_string(models.size() - 1) +
                                   ": the data file holds " + std::to_string(models.size()) +
                                   " models"});
        }
    }
    return choices;
}

} // namespace

// Strips spaces, tabs and carriage returns from both ends, but not newlines. Text of nothing else
// gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The names keep the order of the data's lists, because modelChoices uses a name's position as the
// control's value.
MicrophoneModels readMicrophoneModels(const std::string& path)
{
    const MicrophoneData data = readMicrophoneFile(path.c_str());
    MicrophoneModels models;
    for (const auto& microphone : data.omni) {
        models.omni.push_back(microphone->getName());
    }
    for (const auto& microphone : data.eight) {
        models.eight.push_back(microphone->getName());
    }
    return models;
}

// The position of a name in the list must be its parameter index, as the range, step and default
// are looked up by it. Users see that index plus one.
std::vector<ControlDescription> describeControls(const std::vector<std::string>& names,
                                                 const MicrophoneModels& models)
{
    std::vector<ControlDescription> controls;
    for (size_t i = 0; i < names.size(); ++i) {
        const int index = int(i);
        ControlDescription control;
        control.number = index + 1;
        control.name = names[i];
        control.minimum = getParameterMinValue(index);
        control.maximum = getParameterMaxValue(index);
        control.step = getParameterStepSize(index);
        control.defaultValue = getParameterDefaultValue(index);
        switch (index) {
        case kLowType:
        case kMidType:
        case kHighType:
            control.note = "0 figure-eight, 0.5 cardioid, 1 omni";
            break;
        case kLowFrequency:
        case kMidFrequency:
        case kHighFrequency:
            control.unit = "Hz";
            break;
        case kMicOmniType:
            control.choices = modelChoices(models.omni, control.maximum);
            break;
        case kMicEightType:
            control.choices = modelChoices(models.eight, control.maximum);
            break;
        case kSoloState:
            control.choices.assign(std::begin(kSoloChoices), std::end(kSoloChoices));
            break;
        case kProximityCompensation:
            control.choices = {{0, "off", ""}, {1, "on", ""}};
            break;
        default:
            // Indices from kNumParameters on that have no case above get no unit.
            control.unit = index < kNumParameters ? "dB" : "";
        }
        controls.push_back(control);
    }
    return controls;
}

// The result refers into the given list, so the list must outlive it. An exact name, letter case
// included, wins over a number; close names are only suggested in the error, never chosen.
const ControlDescription& findControl(const std::vector<ControlDescription>& controls,
                                      const std::string& text, const std::string& listCommand)
{
    const std::string wanted = trimmed(text);
    for (const ControlDescription& control : controls) {
        if (control.name == wanted) {
            return control;
        }
    }
    char* end = nullptr;
    const long number = std::strtol(wanted.c_str(), &end, 10);
    // Only text that is a number to its last character counts as one, so "12 dB" goes on to the
    // name search. Zero, negative and too large numbers are refused here.
    if (!wanted.empty() && *end == '\0') {
        if (number >= 1 && size_t(number) <= controls.size()) {
            return controls[size_t(number - 1)];
        }
        throw PlainValueError("there is no control " + wanted + ": they are numbered 1 to " +
                              std::to_string(controls.size()) + " ('" + listCommand +
                              "' lists them)");
    }

    // The names within a few edits of the text (a third of its length, at least two), nearest
    // first; a name that holds the text, or is held by it, counts too.
    std::vector<std::pair<size_t, const ControlDescription*>> near;
    for (const ControlDescription& control : controls) {
        const size_t distance = editDistance(wanted, control.name);
        const bool contains = lowered(control.name).find(lowered(wanted)) != std::string::npos ||
                              lowered(wanted).find(lowered(control.name)) != std::string::npos;
        // An empty text is contained in every name, so containment counts only when something was
        // typed. It lets "Mid" suggest "Mid Type", although five edits lie between them.
        if (distance <= std::max<size_t>(2, wanted.size() / 3) || (contains && !wanted.empty())) {
            near.emplace_back(distance, &control);
        }
    }
    // The sort is stable, so equally near names stay in control order. Distances 1, 2, 2, 4 then
    // lose the 4 in the cut below.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the nearest: the best and those one edit further.
    near.erase(std::find_if(near.begin(), near.end(),
                            [&](const auto& n) { return n.first > near.front().first + 1; }),
               near.end());
    std::string message = "there is no control named '" + wanted + "'";
    const size_t shown = std::min<size_t>(near.size(), 3);
    for (size_t i = 0; i < shown; ++i) {
        // Three names read "'A', 'B' or 'C'"; a single one gets just the opening words, because i
        // == 0 is tested first.
        message += std::string(i == 0           ? "; did you mean "
                               : i + 1 == shown ? " or "
                                                : ", ") +
                   "'" + near[i].second->name + "'";
    }
    throw PlainValueError(message + (shown ? "?" : "") + " ('" + listCommand + "' lists them)");
}

// Choice names are tried before numbers, so a choice whose name looks like a number is taken by
// its name. When several choices share a name, as repeated models do, the first one's value is
// returned.
double parsePlainValue(const ControlDescription& control, const std::string& valueText)
{
    const std::string text = trimmed(valueText);
    for (const ControlChoice& choice : control.choices) {
        if (lowered(choice.name) == lowered(text)) {
            return choice.value;
        }
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must fill the whole text, and the finite check refuses "inf" and "nan", which
    // strtod accepts. A NaN would also pass the range test below, since its comparisons are false.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        std::string names;
        for (const ControlChoice& choice : control.choices) {
            // Repeated models are named once. The quotes are part of the search, so a name that is
            // merely a piece of a longer one is still listed.
            if (names.find("'" + choice.name + "'") == std::string::npos) {
                names += (names.empty() ? "" : ", ") + ("'" + choice.name + "'");
            }
        }
        throw PlainValueError("'" + text + "' is not a number" +
                              (names.empty() ? "" : " nor a choice (" + names + ")") +
                              " (value of '" + control.name + "')");
    }
    // Both ends of the range are allowed. The value is not rounded to the step or to a choice, so
    // 1.5 passes for a list control whose range covers it.
    if (value < control.minimum || value > control.maximum) {
        throw PlainValueError("value " + text + " of '" + control.name +
                              "' lies outside its range " + number(control.minimum) + " to " +
                              number(control.maximum));
    }
    return value;
}

// The fraction is dropped, not rounded, so 2.7 finds choice 2. The pointer is null when nothing
// matches, and otherwise stays valid only while the control's choices are unchanged.
const ControlChoice* choiceOf(const ControlDescription& control, double value)
{
    for (const ControlChoice& choice : control.choices) {
        if (choice.value == std::trunc(value)) {
            return &choice;
        }
    }
    return nullptr;
}

std::string plainValueText(const ControlDescription& control, double value)
{
    std::string text = number(value);
    // A choice's name takes the place of the unit, as in "1 on".
    if (const ControlChoice* choice = choiceOf(control, value)) {
        return text + " " + choice->name;
    }
    return control.unit.empty() ? text : text + " " + control.unit;
}

// The extra texts are matched by table row: extra[0] stands beside the heading and extra[i + 1]
// beside controls[i]. Notes and choices are added as lines of their own and do not advance that
// count.
std::string controlTable(const std::vector<ControlDescription>& controls,
                         const std::vector<std::string>& extra)
{
    const auto row = [&](const std::string& number, const std::string& name,
                         const std::string& range, const std::string& step,
                         const std::string& defaultText, size_t line) {
        // Longer rows are cut to 255 characters by snprintf; the extra text is appended afterwards
        // and is not cut.
        char text[256];
        std::snprintf(text, sizeof text, "  %-3s %-24s %-18s %-6s %-16s", number.c_str(),
                      name.c_str(), range.c_str(), step.c_str(), defaultText.c_str());
        std::string result = text;
        if (line < extra.size()) {
            result += " " + extra[line];
        }
        // The padding of the last column would leave spaces at the line's end when there is no
        // extra text.
        return result.substr(0, result.find_last_not_of(' ') + 1) + "\n";
    };
    std::string table = row("#", "name", "range", "step", "default", 0);
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlDescription& control = controls[i];
        const std::string unit = control.unit.empty() ? "" : " " + control.unit;
        table += row(std::to_string(control.number), control.name,
                     number(control.minimum) + " to " + number(control.maximum) + unit,
                     number(control.step), plainValueText(control, control.defaultValue), i + 1);
        if (!control.note.empty()) {
            table += "        " + control.note + "\n";
        }
        for (const ControlChoice& choice : control.choices) {
            table += "        " + number(choice.value) + " " + choice.name +
                     (choice.meaning.empty() ? "" : ": " + choice.meaning) + "\n";
        }
    }
    return table;
}
