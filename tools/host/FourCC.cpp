/*
 * Converts between 32-bit codes and their four-character text; parseFourCC checks its result by
 * turning it back with quotedFourCC.
 */
#include "FourCC.h"

#include "HostError.h"

namespace {

bool printable(char c)
{
    return c >= 0x20 && c < 0x7F;
}

} // namespace

std::string quotedFourCC(uint32_t code)
{
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((code >> shift) & 0xFF);
        text += printable(c) ? c : '?';
    }
    return text + "'";
}

uint32_t parseFourCC(const std::string& text)
{
    uint32_t code = 0;
    for (char c : text) {
        if (!printable(c)) {
            break;
        }
        code = (code << 8) | uint8_t(c);
    }
    if (text.size() != 4 || quotedFourCC(code) != "'" + text + "'") {
        throw HostError("a chunk ID is four printable characters, such as elck; got '" + text +
                        "'");
    }
    return code;
}
