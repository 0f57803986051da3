#include "PendingFile.h"

#include "HostError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

PendingFile::PendingFile(const std::string& destination) : destination(destination)
{
    const auto slash = destination.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : destination.substr(0, slash + 1);
    const std::string name =
        slash == std::string::npos ? destination : destination.substr(slash + 1);
    if (name.empty()) {
        throw HostError("'" + destination + "' names no file");
    }
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw HostError("cannot write '" + destination + "': " + std::strerror(errno));
    }
    // mkstemp makes the file private; the result gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    temporary = pattern;
}

PendingFile::~PendingFile()
{
    if (!committed) {
        std::remove(temporary.c_str());
    }
}

void PendingFile::write(const std::vector<uint8_t>& bytes) const
{
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        throw HostError("cannot write '" + destination + "'");
    }
}

void PendingFile::commit()
{
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        throw HostError("cannot write '" + destination + "': " + std::strerror(errno));
    }
    committed = true;
}
