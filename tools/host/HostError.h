#pragma once

#include "PrintableText.h"

#include <stdexcept>
#include <string>

// A failure the host reports to its user as one line on standard error before it exits with a
// non-zero status. The message says what failed and why, without the program's name; what it
// quotes from outside is shown escaped (printableText), so the line stays one line and whole.
class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string& message) : std::runtime_error(printableText(message)) {}
};
