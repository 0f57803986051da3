#pragma once

#include <cstdint>
#include <string>

// Four-character codes: the first character is the most significant byte.

// "'Tsvs'"; a byte that is not printable ASCII shows as '?'.
std::string quotedFourCC(uint32_t code);
// "Tsvs" -> its code. Throws HostError unless `text` is four printable ASCII characters.
uint32_t parseFourCC(const std::string& text);
