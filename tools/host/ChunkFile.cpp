/*
 * Loads a saved chunk record and checks its length against its own size field; the body is not
 * interpreted.
 */
#include "ChunkFile.h"

#include "BoundedRead.h"
#include "HostError.h"

#include <pluginlib/SFicPlugInChunk.h>

#include <cstring>

std::vector<uint8_t> readChunkRecord(const std::string& path)
{
    const std::string bytes = readBoundedFile(path, "state file");
    const std::vector<uint8_t> record(bytes.begin(), bytes.end());
    // Checked first, so that the size field read below is really there.
    if (record.size() < size_t(kChunkHeaderSize)) {
        throw HostError("'" + path + "' is not a chunk record: it is shorter than a header");
    }
    int32_t size = 0;
    std::memcpy(&size, record.data(), sizeof size);
    // A negative size is caught before the cast, which would turn it into a huge number.
    if (size < 0 || size_t(size) != record.size()) {
        throw HostError("'" + path + "' is not a chunk record: its size field says " +
                        std::to_string(size) + " bytes, the file holds " +
                        std::to_string(record.size()));
    }
    return record;
}
