// Replays the fuzzers' corpora (seeds and every crash input kept so far) in the ordinary test
// runs, so a fixed crash stays fixed under the sanitizers.
#include "core/AssStrtod.h"
#include "core/MicrophoneFile.h"

#include "StdoutCapture.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using tessavine::test::StdoutCapture;

namespace {

// Looks below TESSAVINE_SOURCE_DIR, or the current directory if that is unset. A missing directory
// makes the iterator throw, which fails the test. The order of the files is unspecified.
std::vector<std::filesystem::path> corpus(const std::string& name)
{
    const char* source = std::getenv("TESSAVINE_SOURCE_DIR");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(source ? source : ".") / "tests/fuzz/corpus" / name))
        files.push_back(entry.path());
    return files;
}

std::string contents(const std::filesystem::path& file)
{
    // Binary, so that the bytes arrive as they were kept.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(FuzzCorpus, MicrophoneFileReadsEveryKeptInput)
{
    const auto files = corpus("micdata");
    // An empty corpus would otherwise pass without testing anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        // Keeps the messages about refused inputs out of the test output; take's result is
        // dropped.
        StdoutCapture quiet;
        MicrophoneData data = readMicrophoneFile(file.c_str());
        quiet.take();
        for (const auto* list : {&data.omni, &data.eight})
            for (const auto& microphone : *list)
                EXPECT_NE(microphone->getName(), nullptr) << file;
    }
}

TEST(FuzzCorpus, AssStrtodStaysWithinEveryKeptInput)
{
    const auto files = corpus("ass_strtod");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string text = contents(file);
        char* end = nullptr;
        // Cleared per input, so that an ERANGE found below comes from this call.
        errno = 0;
        const double value = ass_strtod(text.c_str(), &end);
        EXPECT_GE(end, text.c_str()) << file;
        // The parser sees a C string, so the bound is the first NUL, not text.size(): for the
        // bytes "1", NUL, "2" the end may be at most one past the start.
        EXPECT_LE(end, text.c_str() + std::char_traits<char>::length(text.c_str())) << file;
        // An end left at the start means no number was found; the value must then be zero, of
        // either sign.
        if (end == text.c_str()) {
            EXPECT_EQ(value, 0.0) << file;
        }
        EXPECT_TRUE(errno == 0 || errno == ERANGE) << file;
        EXPECT_FALSE(std::isnan(value)) << file;
    }
}
