#include "PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence of two or more bytes that starts at `at`, or 0.
// Overlong forms, surrogates and code points above U+10FFFF are not valid (RFC 3629).
size_t sequenceLength(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
    const auto continuation = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    const uint8_t lead = byte(at);
    const uint8_t second = byte(at + 1);
    if (lead >= 0xC2 && lead <= 0xDF) {
        // U+0080 to U+009F are the C1 controls, which a terminal may obey.
        return continuation(at + 1) && !(lead == 0xC2 && second < 0xA0) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool secondValid = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                                 : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                                : continuation(at + 1);
        return secondValid && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool secondValid = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                                 : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                                : continuation(at + 1);
        return secondValid && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string printableText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = uint8_t(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += char(byte);
            ++at;
        } else if (const size_t length = byte >= 0x80 ? sequenceLength(text, at) : 0) {
            shown.append(text, at, length);
            at += length;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(byte));
            shown += escaped;
            ++at;
        }
    }
    return shown;
}
