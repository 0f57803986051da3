/*
 * Runs a command through popen and collects its standard output; status is what pclose returns, or
 * -1 without a pipe.
 */
#include "ShellCommand.h"

#include <cstdio>

namespace tessavine::test {

ShellRun runShell(const std::string& command)
{
    ShellRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.out += buffer;
    }
    run.status = pclose(pipe);
    return run;
}

} // namespace tessavine::test
