#pragma once

#include <string>

namespace tessavine::test {

// A fresh directory under the system's temporary folder, removed with everything in it when the
// object goes. [test thread]
class TempDirectory
{
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Absolute path, without a trailing '/'.
    const std::string& path() const { return root; }

    // Writes contents to path()/relative, creating the folders on the way; returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string root;
};

} // namespace tessavine::test
