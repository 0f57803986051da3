#pragma once

#include "pluginlib/SFicPlugInChunk.h"

#include <cstdint>

// The words of a process's own settings chunk: 32-bit IEEE 754 floats after the record's
// 56-byte header, word k at offset 56 + 4k, each stored little-endian on every machine.
// The record must hold the word: the caller checks the record's size first.
// [main thread] never allocate.

float readSettingsWord(const SFicPlugInChunk& chunk, int32_t word);
void writeSettingsWord(SFicPlugInChunk& chunk, int32_t word, float value);

// A stored word made safe as a plain value of parameter `index` (ParameterTable.h), since a
// saved project can carry anything: NaN gives the parameter's default, and every other value
// is clamped to the parameter's range, the values a host control can produce.
float storedParameterValue(int32_t index, float word);
