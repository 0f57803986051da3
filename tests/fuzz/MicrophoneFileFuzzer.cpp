// Feeds arbitrary documents to the microphone data file reader: it must neither crash nor read
// out of bounds, and every microphone it returns must be whole. Where the reader's checks let a
// document through to TinyXML, the parser must not nest deeper than the checks counted.
#include "core/CheckedXml.h"
#include "core/MicrophoneFile.h"

#include "ParsedXmlDepth.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace {

std::string documentPath;

void checkDepthBound()
{
    std::string text;
    if (!readCheckedXmlDocument(documentPath.c_str(), text).empty())
        return;
    if (tessavine::test::parsedXmlDepth(text) > xmlElementDepth(text, kMaxXmlElementDepth))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader reports bad files on standard output; keep the fuzzer's log readable.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
    char name[] = "/tmp/tessavine-micdata-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    close(fd);
    documentPath = name;
    std::atexit([] { unlink(documentPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* file = std::fopen(documentPath.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    MicrophoneData read = readMicrophoneFile(documentPath.c_str());
    for (const auto* list : {&read.omni, &read.eight}) {
        for (const auto& microphone : *list) {
            if (microphone->getName() == nullptr || microphone->freeField == nullptr ||
                microphone->diffuseField == nullptr || microphone->polar100Hz == nullptr ||
                microphone->polar1000Hz == nullptr || microphone->polar10000Hz == nullptr)
                std::abort();
        }
    }
    checkDepthBound();
    return 0;
}
