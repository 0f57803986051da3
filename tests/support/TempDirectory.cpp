/*
 * Creates a uniquely named directory, writes files below it and deletes the whole tree on
 * destruction.
 */
#include "TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

namespace tessavine::test {

TempDirectory::TempDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessavine-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it gets a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("TempDirectory: cannot create " + pattern);
    root = name.data();
}

TempDirectory::~TempDirectory()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDirectory::write(const std::string& relative, const std::string& contents) const
{
    std::filesystem::path full = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << contents;
    // A failed open shows up here too, as it leaves the stream in a failed state.
    if (!out)
        throw std::runtime_error("TempDirectory: cannot write " + full.string());
    return full.string();
}

} // namespace tessavine::test
