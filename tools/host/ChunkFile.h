#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A chunk record saved in a file: exactly the bytes the plug-in library gives the host, the
// 56-byte header (size field in this machine's byte order) and the body.

// Throws HostError for an unreadable file, one larger than kLargestReadFile (BoundedRead.h), one
// shorter than a header, or one whose size field does not match its length.
std::vector<uint8_t> readChunkRecord(const std::string& path);
