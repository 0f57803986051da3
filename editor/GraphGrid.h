#pragma once

// The pattern graph's grid: one curve sample every 4 pixels from the graph's left edge.
namespace VSTGUI {

constexpr int kGraphGridPoints = 146;
constexpr double kGraphGridStep = 4;

} // namespace VSTGUI
