/*
 * Brings a new instance to its starting point: a saved record is restored first, then the settings
 * go over it, so a setting replaces what the record held for that control.
 */
#include "StartingSettings.h"

#include "ChunkFile.h"
#include "HostError.h"
#include "HostInstance.h"
#include "PlainValues.h"

#include <cstdint>

void applyStartingSettings(HostInstance& instance, const std::string& loadState,
                           const std::vector<std::string>& settings)
{
    if (!loadState.empty()) {
        // Reading errors name the file already; a refused restore is told where it came from.
        const std::vector<uint8_t> record = readChunkRecord(loadState);
        try {
            instance.setChunk(record);
        } catch (const HostError& error) {
            throw HostError("loading the state from '" + loadState + "': " + error.what());
        }
    }
    // Parsed and set one at a time, so a refused setting throws with those before it already
    // applied.
    for (const std::string& setting : settings) {
        const ControlChange change = plainAssignment(instance, setting);
        instance.setControlValue(change.index, change.hostValue);
    }
}
