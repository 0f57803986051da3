#include "ChunkFile.h"

#include "HostError.h"

#include <pluginlib/SFicPlugInChunk.h>

#include <cstring>
#include <fstream>
#include <iterator>

std::vector<uint8_t> readChunkRecord(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw HostError("cannot read state file '" + path + "'");
    }
    std::vector<uint8_t> record((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw HostError("cannot read state file '" + path + "'");
    }
    if (record.size() < size_t(kChunkHeaderSize)) {
        throw HostError("'" + path + "' is not a chunk record: it is shorter than a header");
    }
    int32_t size = 0;
    std::memcpy(&size, record.data(), sizeof size);
    if (size < 0 || size_t(size) != record.size()) {
        throw HostError("'" + path + "' is not a chunk record: its size field says " +
                        std::to_string(size) + " bytes, the file holds " +
                        std::to_string(record.size()));
    }
    return record;
}
