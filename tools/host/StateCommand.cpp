/*
 * Prints a saved chunk record as a table of plain control values. The header's plug-in ID selects
 * the bundle, an instance of it supplies the control list, and the header's chunk ID selects the
 * decoder: typed big-endian entries or bare little-endian floats. Both give values in control
 * order, so values and controls are paired by position alone. Decoding is finished before the
 * first line is printed, so a record that cannot be decoded leaves no partial table.
 */
#include "Commands.h"

#include "BundleSearch.h"
#include "ChunkFile.h"
#include "ControlCatalog.h"
#include "FourCC.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PlainValues.h"
#include "PrintableText.h"
#include "StateChunk.h"

#include <pluginlib/SFicPlugInChunk.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

uint32_t bigEndianWord(const uint8_t* bytes)
{
    // Built by shifts, so the result depends neither on the host's byte order nor on the alignment
    // of `bytes`.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

// The control-state body's values in entry order, as host values (the library's restore:
// rounded to the nearest and clamped into the 32-bit range).
std::vector<int32_t> controlStateValues(const std::vector<uint8_t>& record)
{
    const uint8_t* body = record.data() + kChunkHeaderSize;
    const size_t size = record.size() - size_t(kChunkHeaderSize);
    if (!controlStateHasEntries(record)) {
        throw HostError("the control state holds no values (its body does not start with the "
                        "format word 01 01 01 01)");
    }
    std::vector<int32_t> values;
    // An entry is a zero-terminated name whose first character is the value's type, padding to a
    // multiple of four, then the value in four or eight bytes. Offsets count from the start of the
    // body, and the first entry follows the format word.
    for (size_t offset = 4; offset < size;) {
        const void* zero = std::memchr(body + offset, 0, size - offset);
        if (zero == nullptr) {
            throw HostError("control-state entry " + std::to_string(values.size() + 1) +
                            " has no end to its name");
        }
        const char type = char(body[offset]);
        // Steps past the zero byte and up to the next multiple of four: a zero at offset 7 puts
        // the value at 8, a zero at 8 puts it at 12.
        offset = (size_t(static_cast<const uint8_t*>(zero) - body) + 4) & ~size_t(3);
        // An unknown type counts as four bytes here, so it is reported as unknown only if that
        // many are left, else as cut off.
        const size_t width = type == 'd' ? 8 : 4;
        if (offset + width > size) {
            throw HostError("control-state entry " + std::to_string(values.size() + 1) +
                            " is cut off");
        }
        const uint32_t high = bigEndianWord(body + offset);
        double value = 0.0;
        if (type == 'd') {
            const uint64_t bits = uint64_t(high) << 32 | bigEndianWord(body + offset + 4);
            std::memcpy(&value, &bits, sizeof value);
        } else if (type == 'f') {
            float single = 0.0f;
            std::memcpy(&single, &high, sizeof single);
            value = single;
        } else if (type == 'l') {
            value = double(int32_t(high));
        } else if (type == 's') {
            // A short fills the first two bytes of its word and the other two are ignored: FF FE
            // 00 00 gives -2.
            value = double(int16_t(high >> 16));
        } else {
            throw HostError("control-state entry " + std::to_string(values.size() + 1) +
                            " has the unknown type '" + std::string(1, type) + "'");
        }
        // NaN becomes 0 because it would pass both range tests below and reach the cast. The
        // limits are compared as doubles, since casting a double outside the range of int32_t is
        // undefined.
        const double rounded = std::nearbyint(std::isnan(value) ? 0.0 : value);
        values.push_back(rounded >= double(INT32_MAX)   ? INT32_MAX
                         : rounded <= double(INT32_MIN) ? INT32_MIN
                                                        : int32_t(rounded));
        offset += width;
    }
    return values;
}

// The settings chunk's little-endian floats, one per parameter.
std::vector<float> settingsValues(const std::vector<uint8_t>& record, int32_t count)
{
    // Only too short a record is refused; bytes beyond the `count` values are ignored.
    if (record.size() < size_t(kChunkHeaderSize + 4 * count)) {
        throw HostError("the settings record holds " + std::to_string(record.size()) + " bytes; " +
                        std::to_string(count) + " values need " +
                        std::to_string(kChunkHeaderSize + 4 * count));
    }
    std::vector<float> values;
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t* word = record.data() + kChunkHeaderSize + 4 * k;
        const uint32_t bits = uint32_t(word[3]) << 24 | uint32_t(word[2]) << 16 |
                              uint32_t(word[1]) << 8 | uint32_t(word[0]);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

// The bundle of the plug-in with that type ID: `bundle` if given, else the first of that type
// in the bundle folders.
std::unique_ptr<LoadedPlugIn> plugInOfType(uint32_t typeID, const std::string& bundle)
{
    if (!bundle.empty()) {
        auto plugIn = std::make_unique<LoadedPlugIn>(bundle);
        // A bundle given by name must match; there is no falling back to the search below.
        if (plugIn->type().typeID != typeID) {
            throw HostError("'" + bundle + "' is the plug-in " +
                            quotedFourCC(plugIn->type().typeID) + "; the record is of " +
                            quotedFourCC(typeID));
        }
        return plugIn;
    }
    for (const std::string& folder : bundleFolders()) {
        std::error_code error;
        // With the error code passed, a folder that cannot be opened gives no entries instead of
        // an exception, and the search goes on with the next one.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".dpm") {
                continue;
            }
            try {
                // The type is known only once the bundle is loaded, so candidates are loaded in
                // turn; one of another type is released at the end of its turn.
                auto plugIn = std::make_unique<LoadedPlugIn>(entry.path().string());
                if (plugIn->type().typeID == typeID) {
                    return plugIn;
                }
            } catch (const HostError&) {
                // not a plug-in this host can load: not the one wanted either
            }
        }
    }
    throw HostError("no bundle of the plug-in " + quotedFourCC(typeID) + " in " +
                    bundleSearchFolders() + "; name it: tessavine-host state FILE BUNDLE");
}

} // namespace

// An empty `bundle` means searching the bundle folders for the type named in the record's header.
void runState(const std::string& path, const std::string& bundle)
{
    const std::vector<uint8_t> record = readChunkRecord(path);
    SFicPlugInChunk header;
    std::memcpy(&header, record.data(), size_t(kChunkHeaderSize));
    const std::unique_ptr<LoadedPlugIn> plugIn = plugInOfType(header.fPlugInID, bundle);
    // Declared after `plugIn`, so it is destroyed first, while the bundle it comes from is still
    // loaded.
    HostInstance instance(*plugIn, /*tokenTask=*/true);
    const std::vector<ControlDescription>& controls = instance.controls();
    const int32_t count = int32_t(controls.size());

    std::vector<double> plain;
    std::string kind;
    if (header.fChunkID == kControlStateChunkID) {
        kind = "control state";
        const std::vector<int32_t> values = controlStateValues(record);
        // Entries carry no control number that is used here: entry k belongs to control k + 1.
        // Entries beyond the last control are dropped and controls without an entry are not
        // listed; `kind` then tells both counts.
        for (size_t k = 0; k < values.size() && k < controls.size(); ++k) {
            plain.push_back(plainValueOf(int32_t(k + 1), values[k]));
        }
        if (values.size() != controls.size()) {
            kind += " with " + std::to_string(values.size()) + " entries for " +
                    std::to_string(controls.size()) + " controls";
        }
    } else if (header.fChunkID == header.fPlugInID) {
        kind = "settings, as the processors hold them; Solo State is never saved";
        // These floats are printed as plain values already, without the conversion from host
        // values that the control state needs.
        for (float value : settingsValues(record, count)) {
            plain.push_back(double(value));
        }
    } else {
        throw HostError("'" + path + "' holds a " + quotedFourCC(header.fChunkID) +
                        " chunk; this host reads 'elck' and the settings chunk " +
                        quotedFourCC(header.fPlugInID));
    }

    std::printf(
        "%s: chunk %s of %s (%s), version %d, %zu bytes: %s\n", printableText(path).c_str(),
        quotedFourCC(header.fChunkID).c_str(), printableText(plugIn->group().plugInNames).c_str(),
        quotedFourCC(header.fPlugInID).c_str(), header.fVersion, record.size(), kind.c_str());
    // `plain` is never longer than `controls`: one branch stops at its size and the other reads
    // exactly `count` values.
    for (size_t k = 0; k < plain.size(); ++k) {
        std::printf("  %-3d %-24s %s\n", controls[k].number,
                    printableText(controls[k].name).c_str(),
                    printableText(plainValueText(controls[k], plain[k])).c_str());
    }
}
