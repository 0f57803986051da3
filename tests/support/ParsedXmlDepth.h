#pragma once

#include <algorithm>
#include <string>
#include <tinyxml.h>

namespace tessavine::test {

// The deepest element nesting below node.
inline int elementDepth(const TiXmlNode& node)
{
    int deepest = 0;
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (child->ToElement() != nullptr) {
            deepest = std::max(deepest, 1 + elementDepth(*child));
        }
    }
    return deepest;
}

// How deep TinyXML descends when it parses text: it links every element it entered, even where
// it then failed, so the tree's depth tells.
inline int parsedXmlDepth(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return elementDepth(document);
}

} // namespace tessavine::test
