#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Which file a path names, whatever its spelling: two paths name one file when their
// identities are equal (another spelling of the folder, a hard link and a symbolic link all
// come out the same). An existing file is its device and inode; a file not made yet is its
// folder's device and inode with its name.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    std::string name; // empty for an existing file

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && name == other.name;
    }
};

// An output file written under a temporary name in its destination's folder and renamed over
// the destination only by `commit`, so that a failed run leaves the destination as it was.
// Without a commit the destructor removes the temporary file, and so does an interruption
// (InterruptCleanup.h).
//
// The destination is checked when the object is made, before any work: it must be absent or a
// regular file (never a directory, FIFO, device or socket, which a rename would replace); a
// symbolic link that leads to a regular file is followed, so the file it leads to is replaced
// and the link stays; a link that leads nowhere, or to anything but a regular file, is refused.
class PendingFile
{
public:
    // Checks the destination and creates the temporary file; throws HostError when the
    // destination is refused or its folder cannot take the file.
    explicit PendingFile(const std::string& destination);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where to write until the commit.
    const std::string& path() const { return temporary; }
    // The destination's identity, to tell it from the command's other files.
    const FileIdentity& identity() const { return destinationIdentity; }
    // Writes `bytes` as the file's whole contents; throws HostError on failure.
    void write(const std::vector<uint8_t>& bytes) const;
    // Moves the file to its destination; throws HostError on failure.
    void commit() { commitAll({this}); }
    // Checks every destination again (a file may have been put there meanwhile), then moves
    // each file to its destination, so that a refusal moves none. Null entries are skipped.
    static void commitAll(std::initializer_list<PendingFile*> files);

private:
    std::string name;        // as the user gave it, for messages
    std::string destination; // the file to replace: `name`, or where its link leads
    FileIdentity destinationIdentity;
    std::string temporary;
    int interruptSlot = -1; // InterruptCleanup.h
    bool committed = false;
};

// A file a command names: what it is to the command ("IN", "--save-state"), its path as given,
// and for an output its pending file. An empty path names no file.
struct NamedFile
{
    std::string role;
    std::string path;
    const PendingFile* output = nullptr;
};

// Throws HostError when an output is one of the inputs or another output, by identity, so
// that no output replaces a file the command reads or writes. An input that does not exist is
// skipped: reading it fails later with its own message.
void requireSeparateFiles(const std::vector<NamedFile>& files);
