#pragma once

#include <string>

namespace tessavine::test {

struct ShellRun
{
    int status; // as pclose gives it; -1 when the shell could not be started
    std::string out;
};

// Runs command through /bin/sh and collects its standard output. [test thread]
ShellRun runShell(const std::string& command);

} // namespace tessavine::test
