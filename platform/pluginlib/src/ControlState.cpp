// Stand-in internals of the Digidesign Plug-In Library (not available here): the
// control-state chunk 'elck'.
#include "ControlState.h"

#include "pluginlib/CPluginControl.h"
#include "pluginlib/CProcess.h"

#include <cmath>
#include <optional>

namespace pluginlib {

namespace {

// The host value a stored entry gives `control`: a continuous control takes only "d_"
// entries, a discrete one only "l_" entries; values are clamped to the control's range and
// rounded. A NaN is no value.
std::optional<int32_t> storedValue(const CPluginControl& control,
                                   const ChunkDataParser::Entry& entry)
{
    if (auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(&control)) {
        if (entry.type != ChunkDataParserDefs::DOUBLE_TYPE || std::isnan(entry.value))
            return std::nullopt;
        return continuous->valueFromContinuous(entry.value);
    }
    if (dynamic_cast<const CPluginControl_Discrete*>(&control)) {
        if (entry.type != ChunkDataParserDefs::LONG_TYPE)
            return std::nullopt;
        const double value = entry.value; // an int32 already
        return int32_t(std::fmin(std::fmax(value, control.minValue()), control.maxValue()));
    }
    return std::nullopt;
}

// Calls `apply(index, value)` for every control with a usable entry, in index order, with
// the wrap-around search; stops early when `apply` answers false.
template <typename Apply>
void forEachStoredValue(CProcess& process, const unsigned char* body, size_t size, Apply apply)
{
    ChunkDataParser parser;
    if (!parser.parse(body, size))
        return;
    for (int32_t index = 1; index <= process.numControls(); ++index) {
        const CPluginControl& control = *process.GetControl(index);
        const ChunkDataParser::Entry* entry =
            parser.findNext(ChunkDataParser::nameFromID(control.GetID()));
        if (!entry)
            continue;
        if (const std::optional<int32_t> value = storedValue(control, *entry))
            if (!apply(index, *value))
                return;
    }
}

} // namespace

ChunkDataParser controlStateOf(CProcess& process)
{
    ChunkDataParser parser;
    for (int32_t index = 1; index <= process.numControls(); ++index) {
        const CPluginControl& control = *process.GetControl(index);
        const std::string name = ChunkDataParser::nameFromID(control.GetID());
        if (auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(&control))
            parser.addDouble(name, continuous->GetContinuous());
        else if (auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(&control))
            parser.addLong(name, discrete->GetDiscrete());
    }
    return parser;
}

void restoreControlState(CProcess& process, const unsigned char* body, size_t size)
{
    forEachStoredValue(process, body, size, [&process](int32_t index, int32_t value) {
        process.SetControlValue(index, value);
        return true;
    });
}

bool controlStateMatches(CProcess& process, const unsigned char* body, size_t size)
{
    bool matches = true;
    forEachStoredValue(process, body, size, [&](int32_t index, int32_t value) {
        const CPluginControl& control = *process.GetControl(index);
        matches = control.displayText(value) == control.displayText(control.GetValue());
        return matches;
    });
    return matches;
}

} // namespace pluginlib
