#pragma once

#include "HostInstance.h"
#include "PlainValues.h"

#include <cstdint>
#include <string>
#include <vector>

// Host automation read from a text file: one change per line, "seconds,control name,plain
// value" (blank lines, lines starting with '#' and a UTF-8 byte-order mark at the start are
// skipped). Each change is applied when the input reaches that time, between blocks, as a host
// change.
struct AutomationEvent
{
    int64_t frame; // input sample at which it applies
    ControlChange change;
    int line; // in the file, from 1
};

// The events in time order (changes at the same time keep the file's order). Throws
// HostError naming the file and line for an unreadable or oversized file (BoundedRead.h), a
// malformed line, a negative or non-numeric time, an unknown control or a value outside its
// range.
std::vector<AutomationEvent> readAutomation(const std::string& path, const HostInstance& instance,
                                            int32_t sampleRate);
