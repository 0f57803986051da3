// Arbitrary records into the toy plug-in's chunk routines: whole records, and this plug-in's
// header around an arbitrary body. Nothing may be read out of bounds, and the instance must
// keep answering with a well-formed control-state chunk.
#include "ToyPlugIn.h"

#include "pluginlib/CEffectProcess.h"
#include "pluginlib/FourCharCode.h"
#include "pluginlib/RoutineTable.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Both are set once at start-up and reused for each input, so whatever state one record leaves in
// the instance is still there for the next.
const PlugInRoutineTable* table = nullptr;
PlugInInstance* instance = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    toy::resetToy();
    gProcessGroup = new toy::Group;
    gProcessGroup->Initialize();
    table = pluginlibRoutineTable();
    PlugInHostServices services{};
    services.noPlugInViews = 1;
    if (table->newInstance(0, &services, nullptr, &instance) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The mode byte is read unconditionally below, so an empty input has to leave here.
    if (size == 0)
        return 0;
    // Bit 0 picks a raw record over a built header, bit 1 the foreign chunk ID; the remaining
    // bytes are the payload. A lone byte 1 thus gives an empty record of length 0.
    const uint8_t mode = data[0];
    ++data;
    --size;

    std::vector<uint8_t> record;
    if (mode & 1) {
        record.assign(data, data + size); // the whole record is the input
    } else {
        SFicPlugInChunk header{};
        header.fSize = int32_t(kChunkHeaderSize + size);
        header.fManufacturerID = toy::manufacturerID;
        header.fProductID = toy::productID;
        header.fChunkID = kControlStateChunkID;
        record.resize(kChunkHeaderSize);
        std::memcpy(record.data(), &header, kChunkHeaderSize);
        record.insert(record.end(), data, data + size);
    }
    // The header keeps kControlStateChunkID either way, so mode 2 passes an ID that disagrees with
    // the record's own.
    const uint32_t chunkID = mode & 2 ? pluginlib::fourCharCode("Othr") : kControlStateChunkID;
    const int32_t length = int32_t(record.size());

    // Statuses are ignored here, since refusing an arbitrary record is a legitimate answer.
    table->setChunk(instance, chunkID, record.data(), length);
    int32_t matches = 0;
    table->compareChunk(instance, chunkID, record.data(), length, &matches);

    int32_t chunkSize = 0;
    if (table->getChunkSize(instance, kControlStateChunkID, &chunkSize) != 0 || chunkSize != 108)
        std::abort();
    std::vector<uint8_t> saved(static_cast<size_t>(chunkSize));
    // A chunk just saved must compare equal to the instance it came from, whether or not the input
    // was accepted.
    if (table->getChunk(instance, kControlStateChunkID, saved.data(), chunkSize) != 0 ||
        table->compareChunk(instance, kControlStateChunkID, saved.data(), chunkSize, &matches) !=
            0 ||
        matches != 1)
        std::abort();
    toy::toy().calls.clear();
    return 0;
}
