#include "core/CheckedXml.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// CR LF and a lone CR become LF, as TinyXML's file loader does before it parses.
void normaliseLineEnds(std::string& text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n') {
                ++in;
            }
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);
}

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8SequenceLength(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < secondLow || byte(1) > secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Reads text the way TinyXML 2.6 does, far enough to know where each node ends and where the
// parser would give up. Every "stop" below is a point at which that parser reports an error and
// builds nothing further, so what follows it cannot deepen the nesting.
class NestingScan
{
public:
    explicit NestingScan(std::string_view text) : text(text) {}

    int deepest(int limit)
    {
        int depth = 0;
        int deepestSoFar = 0;
        std::size_t at = 0;
        while ((at = text.find('<', at)) != std::string_view::npos) {
            if (depth > 0 && startsWith(at, "</")) {
                // An end tag: either it closes the open element or the parser stops here.
                --depth;
                at += 2;
            } else if (startsWithIgnoringCase(at, "<?xml")) {
                at = afterDeclaration(at + 5);
            } else if (startsWith(at, "<!--")) {
                at = after(at + 4, "-->");
            } else if (startsWith(at, "<![CDATA[")) {
                at = after(at + 9, "]]>");
            } else if (startsName(at + 1)) {
                // The element is built even when its tag is empty or the parser stops in it.
                deepestSoFar = std::max(deepestSoFar, depth + 1);
                if (deepestSoFar > limit) {
                    break;
                }
                bool empty = false;
                at = afterStartTag(at + 1, empty);
                if (!empty && at != stop) {
                    ++depth;
                }
            } else {
                // "<!DOCTYPE ...>", "<?other ...>", "</" outside any element and the like: an
                // unknown node, which ends at the first '>'.
                at = after(at + 1, ">");
            }
        }
        return deepestSoFar;
    }

private:
    static constexpr std::size_t stop = std::string_view::npos;

    unsigned char byteAt(std::size_t at) const
    {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    }

    bool startsWith(std::size_t at, std::string_view prefix) const
    {
        return text.substr(at, prefix.size()) == prefix;
    }

    bool startsWithIgnoringCase(std::size_t at, std::string_view prefix) const
    {
        if (text.size() - at < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(byteAt(at + i)) != prefix[i]) {
                return false;
            }
        }
        return true;
    }

    // The parser takes every byte from 127 up as a letter.
    bool startsName(std::size_t at) const
    {
        const unsigned char c = byteAt(at);
        return c >= 127 || std::isalpha(c) || c == '_';
    }

    bool continuesName(std::size_t at) const
    {
        const unsigned char c = byteAt(at);
        return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }

    bool isWhiteSpace(std::size_t at) const
    {
        const unsigned char c = byteAt(at);
        return c != 0 && std::isspace(c);
    }

    // The parser's white space includes the byte-order mark and U+FFFE, U+FFFF.
    std::size_t skipWhiteSpace(std::size_t at) const
    {
        while (at < text.size()) {
            if (byteAt(at) == 0xEF && ((byteAt(at + 1) == 0xBB && byteAt(at + 2) == 0xBF) ||
                                       (byteAt(at + 1) == 0xBF && byteAt(at + 2) == 0xBE) ||
                                       (byteAt(at + 1) == 0xBF && byteAt(at + 2) == 0xBF))) {
                at += 3;
            } else if (isWhiteSpace(at)) {
                ++at;
            } else {
                break;
            }
        }
        return at;
    }

    std::size_t after(std::size_t from, std::string_view terminator) const
    {
        const std::size_t found = text.find(terminator, std::min(from, text.size()));
        return found == std::string_view::npos ? stop : found + terminator.size();
    }

    // name = value, the value in quotes or, tolerated by the parser, bare up to white space, '/'
    // or '>'. Returns where the attribute ends, or stop.
    std::size_t afterAttribute(std::size_t at) const
    {
        if (!startsName(at)) {
            return stop;
        }
        while (continuesName(at)) {
            ++at;
        }
        at = skipWhiteSpace(at);
        if (byteAt(at) != '=') {
            return stop;
        }
        at = skipWhiteSpace(at + 1);
        const unsigned char first = byteAt(at);
        if (first == '"' || first == '\'') {
            return after(at + 1, std::string_view(reinterpret_cast<const char*>(&first), 1));
        }
        while (at < text.size() && !isWhiteSpace(at) && byteAt(at) != '/' && byteAt(at) != '>') {
            if (byteAt(at) == '"' || byteAt(at) == '\'') {
                return stop;
            }
            ++at;
        }
        return at;
    }

    // From the name after '<' to the end of the start tag; empty tells "<name .../>".
    std::size_t afterStartTag(std::size_t at, bool& empty) const
    {
        while (continuesName(at)) {
            ++at;
        }
        while (true) {
            at = skipWhiteSpace(at);
            if (at >= text.size()) {
                return stop;
            }
            if (byteAt(at) == '/') {
                empty = true;
                return byteAt(at + 1) == '>' ? at + 2 : stop;
            }
            if (byteAt(at) == '>') {
                return at + 1;
            }
            at = afterAttribute(at);
            if (at == stop) {
                return stop;
            }
        }
    }

    // "<?xml" reads its version, encoding and standalone attributes as attributes and skips
    // anything else word by word, up to the first '>' between them.
    std::size_t afterDeclaration(std::size_t at) const
    {
        while (at < text.size()) {
            if (byteAt(at) == '>') {
                return at + 1;
            }
            at = skipWhiteSpace(at);
            if (startsWithIgnoringCase(at, "version") || startsWithIgnoringCase(at, "encoding") ||
                startsWithIgnoringCase(at, "standalone")) {
                at = afterAttribute(at);
            } else {
                while (at < text.size() && byteAt(at) != '>' && !isWhiteSpace(at)) {
                    ++at;
                }
            }
        }
        return stop;
    }

    std::string_view text;
};

} // namespace

std::string readXmlDocument(const char* path, std::string& text)
{
    text.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        return "Failed to open file";
    }
    std::array<char, 65536> chunk;
    while (text.size() <= kMaxXmlDocumentBytes) {
        const std::size_t wanted = std::min(chunk.size(), kMaxXmlDocumentBytes + 1 - text.size());
        const std::size_t got = std::fread(chunk.data(), 1, wanted, file.get());
        text.append(chunk.data(), got);
        if (got < wanted) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        text.clear();
        return "cannot read the file";
    }
    if (text.size() > kMaxXmlDocumentBytes) {
        text.clear();
        return "the file is larger than 16 MiB";
    }
    text.resize(std::strlen(text.c_str()));
    normaliseLineEnds(text);
    return {};
}

std::string utf8Fault(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text.substr(at));
        if (length == 0) {
            return "invalid UTF-8 at byte " + std::to_string(at);
        }
        at += length;
    }
    return {};
}

int xmlElementDepth(std::string_view text, int limit)
{
    return NestingScan(text).deepest(limit);
}

std::string readCheckedXmlDocument(const char* path, std::string& text)
{
    std::string why = readXmlDocument(path, text);
    if (why.empty()) {
        why = utf8Fault(text);
    }
    if (why.empty() && xmlElementDepth(text, kMaxXmlElementDepth) > kMaxXmlElementDepth) {
        why = "elements nested deeper than " + std::to_string(kMaxXmlElementDepth) + " levels";
    }
    if (!why.empty()) {
        text.clear();
    }
    return why;
}
