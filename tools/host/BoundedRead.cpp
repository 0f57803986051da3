/*
 * Reads a file into a string through POSIX calls without trusting its reported size. A regular
 * file that is too large is refused before any read; everything else goes through a growing buffer
 * that stops one byte past the bound. Errors are thrown as HostError with the kind and path in the
 * text.
 */
#include "BoundedRead.h"

#include "HostError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Owns the open descriptor, so each return or throw after the open closes it once. Copying is
// deleted because two owners would close the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    ~Descriptor() { ::close(descriptor); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor; }

private:
    int descriptor;
};

} // namespace

std::string readBoundedFile(const std::string& path, const std::string& kind)
{
    const std::string quoted = kind + " '" + path + "'";
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        throw HostError("cannot read " + quoted + ": " + std::strerror(errno));
    }
    const Descriptor file(opened);
    struct stat status
    {};
    if (::fstat(file.get(), &status) != 0) {
        throw HostError("cannot read " + quoted + ": " + std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw HostError("the " + quoted + " is a directory");
    }
    const std::string tooLarge = "the " + quoted + " is larger than " +
                                 std::to_string(kLargestReadFile >> 20) +
                                 " MiB, the most the host reads";
    // Only a regular file's st_size is taken as its length here.
    if (S_ISREG(status.st_mode) && size_t(status.st_size) > kLargestReadFile) {
        throw HostError(tooLarge);
    }
    // Pipes and devices tell no size: read in growing steps until the end or past the bound.
    std::string contents;
    size_t length = 0;
    // The loop is left only when more than the bound has been read. A file of exactly 16777216
    // bytes still gets a buffer one byte larger, and the read into that last byte returns 0, which
    // accepts it.
    while (length <= kLargestReadFile) {
        if (contents.size() == length) {
            contents.resize(std::min(std::max<size_t>(2 * length, 65536), kLargestReadFile + 1));
        }
        const ssize_t got = ::read(file.get(), contents.data() + length, contents.size() - length);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw HostError("cannot read " + quoted + ": " + std::strerror(errno));
        }
        if (got == 0) {
            contents.resize(length);
            return contents;
        }
        length += size_t(got);
    }
    throw HostError(tooLarge);
}
