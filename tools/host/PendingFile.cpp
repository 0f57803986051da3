/*
 * Creates output files beside their destinations and puts them in place with a rename. The
 * constructor settles where the output goes, records the destination's identity and makes the
 * temporary file, which is also registered for removal on an interruption. The caller fills that
 * file and then commits; commitAll runs the destination check again for all files before it
 * renames the first. The recorded identities let requireSeparateFiles compare outputs with the
 * command's other files, which is of use only before the commit.
 */
#include "PendingFile.h"

#include "HostError.h"
#include "InterruptCleanup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// With the dot in front and the seven characters behind, the temporary name has at most 208 bytes,
// within the 255-byte limit.
constexpr size_t kTemporaryNameStart = 200;

// Keeps the trailing slash, so a name can be appended directly: "out/a.wav" gives "out/", and
// "a.wav" gives an empty string, meaning the current folder.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Words for the refusal messages. It is called only for modes already found not to be regular
// files, so the last case is a true statement.
const char* kindOf(mode_t mode)
{
    return S_ISDIR(mode)    ? "a directory"
           : S_ISFIFO(mode) ? "a FIFO"
           : S_ISCHR(mode)  ? "a character device"
           : S_ISBLK(mode)  ? "a block device"
           : S_ISSOCK(mode) ? "a socket"
                            : "not a regular file";
}

// Reads errno, so call it directly after the failing system call, before anything else can change
// it.
std::string cannotWrite(const std::string& name)
{
    return "cannot write '" + name + "': " + std::strerror(errno);
}

// Where the output named `name` goes, and the state of what is there now (`exists` false when
// nothing is). Refuses what a rename must not replace.
std::string checkedDestination(const std::string& name, struct stat& status, bool& exists)
{
    // lstat looks at the link itself, so a link that leads nowhere counts as existing and is
    // refused below, not taken for a free name.
    exists = ::lstat(name.c_str(), &status) == 0;
    if (!exists) {
        // Only ENOENT means the name is free. Another error, such as a folder that may not be
        // searched, says nothing about what is there.
        if (errno != ENOENT) {
            throw HostError(cannotWrite(name));
        }
        return name;
    }
    std::string destination = name;
    if (S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) == nullptr) {
            if (errno == ENOENT) {
                throw HostError("'" + name + "' is a symbolic link that leads to no file");
            }
            throw HostError(cannotWrite(name));
        }
        destination = resolved;
        // Replaces the link's status with that of the file it leads to; the constructor takes the
        // identity and the permissions from it.
        if (::stat(resolved, &status) != 0) {
            throw HostError(cannotWrite(name));
        }
        if (!S_ISREG(status.st_mode)) {
            throw HostError("'" + name + "' is a symbolic link to '" + destination + "', " +
                            kindOf(status.st_mode) + "; the host writes only regular files");
        }
    }
    if (!S_ISREG(status.st_mode)) {
        throw HostError("'" + name + "' is " + kindOf(status.st_mode) +
                        "; the host writes only regular files");
    }
    return destination;
}

// Gives the identity of an existing file, following links; false for an empty path or one that
// cannot be examined, with `identity` left untouched.
bool existingIdentity(const std::string& path, FileIdentity& identity)
{
    struct stat status
    {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) {
        return false;
    }
    identity = {status.st_dev, status.st_ino, ""};
    return true;
}

} // namespace

PendingFile::PendingFile(const std::string& destination) : name(destination)
{
    // Catches an empty path and one that ends in a slash, such as "out/".
    if (nameOf(destination).empty()) {
        throw HostError("'" + destination + "' names no file");
    }
    struct stat status
    {};
    bool exists = false;
    this->destination = checkedDestination(name, status, exists);
    const std::string folder = folderOf(this->destination);
    // An existing file is known by its own inode. A new one has none yet, so its folder's inode
    // and its name stand in: "out/a.wav" and "./out/a.wav" come out equal. The temporary file's
    // inode would not do, because it differs for each object.
    if (exists) {
        destinationIdentity = {status.st_dev, status.st_ino, ""};
    } else {
        struct stat folderStatus
        {};
        if (::stat(folder.empty() ? "." : folder.c_str(), &folderStatus) != 0) {
            throw HostError(cannotWrite(name));
        }
        destinationIdentity = {folderStatus.st_dev, folderStatus.st_ino, nameOf(this->destination)};
    }

    // The temporary name keeps at most the start of a long name: a name near the folder's
    // limit (255 bytes) would not leave room for the eight bytes around it.
    std::string pattern =
        folder + "." + nameOf(this->destination).substr(0, kTemporaryNameStart) + ".XXXXXX";
    // Creates the file under a name not in use and writes that name over the X's in `pattern`, so
    // `pattern` is the real path only after this call. Being in the destination's folder keeps the
    // later rename within one file system.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw HostError(cannotWrite(name));
    }
    // mkstemp makes the file private; a replaced file keeps its permissions, a new one gets the
    // usual ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, exists ? status.st_mode & 07777 : 0666 & ~mask);
    ::close(descriptor);
    temporary = pattern;
    interruptSlot = rememberTemporary(temporary);
}

PendingFile::~PendingFile()
{
    // After a commit the temporary name is no longer this object's, so it must not be removed.
    if (!committed) {
        std::remove(temporary.c_str());
    }
    forgetTemporary(interruptSlot);
}

void PendingFile::write(const std::vector<uint8_t>& bytes) const
{
    // Truncating makes a second call replace the first one's contents instead of adding to them.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only here; the stream must be tested
    // after the close.
    file.close();
    if (!file) {
        throw HostError("cannot write '" + name + "'");
    }
}

void PendingFile::commitAll(std::initializer_list<PendingFile*> files)
{
    // First pass: nothing is renamed until every destination has passed. The check itself throws
    // for a kind of file that is refused, and the comparison catches a link that now leads
    // elsewhere.
    for (const PendingFile* file : files) {
        struct stat status
        {};
        bool exists = false;
        if (file != nullptr &&
            checkedDestination(file->name, status, exists) != file->destination) {
            throw HostError("'" + file->name + "' changed during the run; nothing was written");
        }
    }
    for (PendingFile* file : files) {
        if (file == nullptr) {
            continue;
        }
        if (std::rename(file->temporary.c_str(), file->destination.c_str()) != 0) {
            throw HostError(cannotWrite(file->name));
        }
        // Marked file by file, straight after its own rename, so the destructor removes just the
        // files that were not moved.
        file->committed = true;
        forgetTemporary(file->interruptSlot);
        // The slot has been given back, so the destructor must not pass its old number to
        // forgetTemporary again.
        file->interruptSlot = -1;
    }
}

void requireSeparateFiles(const std::vector<NamedFile>& files)
{
    std::vector<FileIdentity> identities(files.size());
    // Tells a real identity from the default one, which entries with no file behind them keep.
    std::vector<bool> known(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].output != nullptr) {
            identities[i] = files[i].output->identity();
            known[i] = true;
        } else {
            known[i] = existingIdentity(files[i].path, identities[i]);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j) {
            // Two inputs may be the same file, since reading it twice does no harm; a pair counts
            // only when at least one of them is written.
            const bool involvesOutput = files[i].output != nullptr || files[j].output != nullptr;
            if (involvesOutput && known[i] && known[j] && identities[i] == identities[j]) {
                throw HostError(files[i].role + " '" + files[i].path + "' and " + files[j].role +
                                " '" + files[j].path + "' are one file; they must be different");
            }
        }
    }
}
