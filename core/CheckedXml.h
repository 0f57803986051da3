#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a document must pass before TinyXML 2.6 parses it. That parser reads past the end of its
// buffer where a UTF-8 sequence is cut short or malformed, and it recurses once per level of
// element nesting, so a deep document overflows the stack of whatever thread loads it (a host's
// audio or UI thread may have 512 KiB or less). Nothing here allocates beyond the text read.

// Far above any real data file; a larger one is refused unread.
inline constexpr std::size_t kMaxXmlDocumentBytes = std::size_t{16} << 20;

// Real data files nest five levels deep.
inline constexpr int kMaxXmlElementDepth = 256;

// Reads at most kMaxXmlDocumentBytes + 1 bytes of the file at path into text, cut at its first
// NUL byte (TinyXML reads a C string), with line ends made "\n" as TinyXML's own file loader
// makes them. Returns an empty string, or why the file was not read: "Failed to open file"
// (TinyXML's wording, kept for callers that print it), "cannot read the file", "the file is
// larger than 16 MiB". [any thread] May allocate.
std::string readXmlDocument(const char* path, std::string& text);

// Why text is not strict UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short), naming the byte offset of the first bad sequence; empty when
// it is. [any thread] Allocates only for the reason.
std::string utf8Fault(std::string_view text);

// The deepest element nesting that TinyXML 2.6 descends to when it parses text, or more, never
// less; counting stops once it passes limit. It follows that parser's own reading of
// comments, CDATA sections, declarations, unknown "<!...>" nodes, quoted attribute values and end
// tags, and ends where that parser would stop on an error. Expects text that passed utf8Fault.
// [any thread] Never allocates.
int xmlElementDepth(std::string_view text, int limit);

// readXmlDocument, then utf8Fault and xmlElementDepth against kMaxXmlElementDepth: empty when
// text may be handed to TinyXML, otherwise why not. [any thread] May allocate.
std::string readCheckedXmlDocument(const char* path, std::string& text);
