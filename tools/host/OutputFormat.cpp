/*
 * Chooses the libsndfile format number for an output file by combining a container with a sample
 * format. The container is looked up by extension in a list built from libsndfile's own tables, so
 * the choices follow the library in use. An explicitly requested sample format is taken or
 * refused, never replaced; without a request the input's is tried, then a fixed list in order.
 * Each combination is tested with libsndfile for the actual channel count and rate before it is
 * returned.
 */
#include "OutputFormat.h"

#include "HostError.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A container's libsndfile number with one lower-case extension for it; a container may appear in
// several entries.
struct Named
{
    int format;
    std::string name;
};

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char of a non-ASCII name can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// libsndfile's own list of formats: major ones (containers) or subtypes (sample formats).
std::vector<SF_FORMAT_INFO> formatList(int countCommand, int entryCommand)
{
    int count = 0;
    sf_command(nullptr, countCommand, &count, sizeof count);
    // The count is clamped at zero so that a negative value could not turn into a huge size.
    std::vector<SF_FORMAT_INFO> list(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // The format field carries the index in and is overwritten by the call with the format
        // number for that index.
        list[size_t(i)].format = i;
        sf_command(nullptr, entryCommand, &list[size_t(i)], sizeof list[size_t(i)]);
    }
    return list;
}

// libsndfile's containers by their extension, and a few extensions it writes under another.
std::vector<Named> containers()
{
    std::vector<Named> list;
    for (const SF_FORMAT_INFO& info :
         formatList(SFC_GET_FORMAT_MAJOR_COUNT, SFC_GET_FORMAT_MAJOR)) {
        list.push_back({info.format, lowered(info.extension)});
    }
    // Added after libsndfile's own entries, so on an equal name the library's entry is found first
    // by outputFormat.
    list.push_back({SF_FORMAT_AIFF, "aif"});
    list.push_back({SF_FORMAT_OGG, "ogg"});
    return list;
}

// The sample formats to try when nothing is asked: the input's first, then these.
constexpr int kFallbacks[] = {SF_FORMAT_PCM_24, SF_FORMAT_FLOAT,  SF_FORMAT_PCM_16,
                              SF_FORMAT_VORBIS, SF_FORMAT_OPUS,   SF_FORMAT_ALAC_24,
                              SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8, SF_FORMAT_ULAW};

// Turns --bits and --float into a subtype. The result 0 means nothing was asked and leaves the
// choice to outputFormat; --float without --bits means 32-bit float. Other sizes throw.
int requestedSubtype(const OutputRequest& request)
{
    if (request.floating) {
        if (request.bits == 0 || request.bits == 32) {
            return SF_FORMAT_FLOAT;
        }
        if (request.bits == 64) {
            return SF_FORMAT_DOUBLE;
        }
        throw HostError("--float takes --bits 32 or 64, not " + std::to_string(request.bits));
    }
    switch (request.bits) {
    case 0:
        return 0;
    case 8:
        return SF_FORMAT_PCM_S8;
    case 16:
        return SF_FORMAT_PCM_16;
    case 24:
        return SF_FORMAT_PCM_24;
    case 32:
        return SF_FORMAT_PCM_32;
    default:
        throw HostError("--bits takes 8, 16, 24 or 32 (64 with --float), not " +
                        std::to_string(request.bits));
    }
}

// Asks libsndfile whether container and subtype go together at this channel count and rate. No
// file is opened, so it is cheap enough to call for each candidate.
bool holds(int format, int channels, int sampleRate)
{
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    return sf_format_check(&info) != 0;
}

// "16-bit, 24-bit, float" of what a container holds.
std::string heldSubtypes(int container, int channels, int sampleRate)
{
    std::string list;
    for (const SF_FORMAT_INFO& info :
         formatList(SFC_GET_FORMAT_SUBTYPE_COUNT, SFC_GET_FORMAT_SUBTYPE)) {
        // Tests each subtype on its own, so the message lists only what would work for this very
        // channel count and rate.
        if (holds(container | info.format, channels, sampleRate)) {
            list += (list.empty() ? "" : ", ") + std::string(info.name);
        }
    }
    return list.empty() ? "nothing at this rate and channel count" : list;
}

} // namespace

std::string writableContainers()
{
    std::string list;
    for (const Named& container : containers()) {
        // Skips extensions already listed, by searching with the separators on both sides. With
        // the list at "wav, aiff", the search for ", aif," in ", wav, aiff," finds nothing, so
        // "aif" is still added; a bare search would have matched inside "aiff".
        if ((", " + list + ",").find(", " + container.name + ",") == std::string::npos) {
            list += (list.empty() ? "" : ", ") + container.name;
        }
    }
    return list;
}

int outputFormat(const std::string& path, int inputFormat, const OutputRequest& request,
                 int channels, int sampleRate)
{
    // A dot before the last slash belongs to a folder: "out.d/take" has no extension, while
    // "out.d/take.WAV" gives "wav".
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? ""
            : lowered(path.substr(dot + 1));
    // --format wins over the extension, so a file may carry an extension that does not match its
    // contents.
    const std::string wanted = request.format.empty() ? extension : lowered(request.format);
    // Zero marks "not found", and the first matching entry wins.
    int container = 0;
    for (const Named& named : containers()) {
        if (named.name == wanted) {
            container = named.format;
            break;
        }
    }
    if (container == 0) {
        throw HostError((request.format.empty()
                             ? "cannot tell the output format from the name '" + path + "'"
                             : "--format " + request.format + " is not a format this host writes") +
                        "; use an extension or --format of: " + writableContainers());
    }

    const int subtype = requestedSubtype(request);
    // An explicit request that does not fit is an error, so the user does not get another sample
    // format unnoticed.
    if (subtype != 0) {
        if (!holds(container | subtype, channels, sampleRate)) {
            throw HostError("a " + wanted + " file cannot hold that sample format; it holds " +
                            heldSubtypes(container, channels, sampleRate));
        }
        return container | subtype;
    }
    // The mask keeps only the input's sample format and drops its container and byte-order bits: a
    // 24-bit FLAC input with a WAV output gives WAV with 24-bit PCM.
    if (holds(container | (inputFormat & SF_FORMAT_SUBMASK), channels, sampleRate)) {
        return container | (inputFormat & SF_FORMAT_SUBMASK);
    }
    // The order sets the preference. A 24-bit input going to Ogg fails with 24-bit PCM, float and
    // 16-bit PCM, and ends at Vorbis; a 64-bit float input going to FLAC stops at 24-bit PCM.
    for (int fallback : kFallbacks) {
        if (holds(container | fallback, channels, sampleRate)) {
            return container | fallback;
        }
    }
    throw HostError("a " + wanted + " file cannot hold " + std::to_string(channels) +
                    " channels at " + std::to_string(sampleRate) + " Hz");
}
