#pragma once

#include <string>

namespace tessavine::test {

// Captures everything written to the process's standard output (file descriptor 1, so
// printf, std::cout and C code alike) from construction until take().
// [test thread] Not reentrant: one capture at a time.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture, restores standard output and returns what was written.
    std::string take();

private:
    int savedFd = -1;
    int captureFd = -1;
};

} // namespace tessavine::test
