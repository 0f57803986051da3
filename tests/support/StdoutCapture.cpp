/*
 * Points descriptor 1 at an unlinked temporary file and later reads that file back. A non-negative
 * savedFd marks a running capture; take() resets it, so the destructor does not end it twice.
 */
#include "StdoutCapture.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace tessavine::test {

StdoutCapture::StdoutCapture()
{
    // Text still buffered from before belongs to the old output; flushed later, it would land in
    // the capture.
    std::fflush(stdout);
    std::cout.flush();
    FILE* file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("StdoutCapture: no temporary file");
    captureFd = dup(fileno(file));
    std::fclose(file); // the duplicate keeps the unlinked file alive
    savedFd = dup(STDOUT_FILENO);
    if (captureFd < 0 || savedFd < 0 || dup2(captureFd, STDOUT_FILENO) < 0)
        throw std::runtime_error("StdoutCapture: cannot redirect standard output");
}

StdoutCapture::~StdoutCapture()
{
    if (savedFd >= 0)
        take();
}

std::string StdoutCapture::take()
{
    if (savedFd < 0)
        return {};
    std::fflush(stdout);
    std::cout.flush();
    dup2(savedFd, STDOUT_FILENO);
    close(savedFd);
    savedFd = -1;

    std::string text;
    char chunk[4096];
    off_t offset = 0;
    // pread has its own offset, as the descriptor's position stands where the writing ended.
    for (ssize_t n; (n = pread(captureFd, chunk, sizeof chunk, offset)) > 0; offset += n)
        text.append(chunk, static_cast<size_t>(n));
    close(captureFd);
    captureFd = -1;
    return text;
}

} // namespace tessavine::test
