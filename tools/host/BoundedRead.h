#pragma once

#include <cstddef>
#include <string>

// The largest state or automation file the host reads: far above any real one (a state record
// is a few hundred bytes, an automation file a few lines per change).
inline constexpr size_t kLargestReadFile = size_t(16) << 20;

// The whole of the file at `path`, read with a bound: at most kLargestReadFile + 1 bytes are
// ever read, so an endless file (/dev/zero) or a huge sparse one costs no more than that.
// `kind` names the file in messages ("state file"). Throws HostError when the file cannot be
// opened or read, is a directory, or holds more than kLargestReadFile bytes.
std::string readBoundedFile(const std::string& path, const std::string& kind);
