// Feeds arbitrary text to ass_strtod: it must stay within the text, take nothing when it finds no
// digits, and touch errno only to report a range error.
#include "core/AssStrtod.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size); // NUL-terminated copy
    char* end = nullptr;
    errno = 0;
    const double value = ass_strtod(text.c_str(), &end);
    const char* begin = text.c_str();
    if (end < begin || end > begin + std::char_traits<char>::length(begin))
        std::abort();
    if (end == begin && value != 0.0)
        std::abort();
    if (errno != 0 && errno != ERANGE)
        std::abort();
    if (std::isnan(value))
        std::abort();
    return 0;
}
