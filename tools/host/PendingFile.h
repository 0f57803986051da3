#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An output file written under a temporary name in its destination's folder and renamed over
// the destination only by `commit`, so that a failed run leaves nothing at the destination.
// Without a commit the destructor removes the temporary file.
class PendingFile
{
public:
    // Creates the temporary file; throws HostError when the folder cannot take it.
    explicit PendingFile(const std::string& destination);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where to write until the commit.
    const std::string& path() const { return temporary; }
    // Writes `bytes` as the file's whole contents; throws HostError on failure.
    void write(const std::vector<uint8_t>& bytes) const;
    // Moves the file to its destination; throws HostError on failure.
    void commit();

private:
    std::string destination;
    std::string temporary;
    bool committed = false;
};
