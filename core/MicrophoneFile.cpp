/*
 * Turns the bundle's XML data file into microphone models and filter curves. The resource is
 * resolved to a path, the file's text is checked and then parsed, and the groups under the root
 * are walked in file order. Each reader gets the first child of its parent and follows the
 * siblings from there, appending straight into one MicrophoneData. A false result passes up
 * through the readers and ends the whole walk, while everything stored before it is still
 * returned.
 */
#include "core/MicrophoneFile.h"

#include "core/AssStrtod.h"
#include "core/CFOwned.h"
#include "core/CheckedXml.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tinyxml.h>

namespace {

// The loader's path buffer: a path that does not fit (with its NUL) is not read.
constexpr CFIndex kPathBufferSize = 512;

enum class Group { filters, omni, eight, other };
enum class Measurement { polar100Hz, polar1000Hz, polar10000Hz, freeField, diffuseField, other };

// The comparison covers the prefix's length only, so a longer name matches and a shorter one does
// not: "filters2" starts with "filters", "filter" fails at its NUL.
bool startsWith(const char* name, const char* prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Tested in this order, so 'filters2' is a filters group and 'omnidirectional' an omni one.
Group groupOf(const TiXmlElement& element)
{
    const char* name = element.Value();
    if (startsWith(name, "filters")) {
        return Group::filters;
    }
    if (startsWith(name, "omni")) {
        return Group::omni;
    }
    if (startsWith(name, "eight")) {
        return Group::eight;
    }
    return Group::other;
}

// No keyword is a prefix of another, so "polar1000Hz" is never taken for "polar100Hz".
Measurement measurementOf(const TiXmlElement& element)
{
    const char* name = element.Value();
    if (startsWith(name, "polar100Hz")) {
        return Measurement::polar100Hz;
    }
    if (startsWith(name, "polar1000Hz")) {
        return Measurement::polar1000Hz;
    }
    if (startsWith(name, "polar10000Hz")) {
        return Measurement::polar10000Hz;
    }
    if (startsWith(name, "freefield")) {
        return Measurement::freeField;
    }
    if (startsWith(name, "diffusefield")) {
        return Measurement::diffuseField;
    }
    return Measurement::other;
}

// TinyXML returns null when the element's first child is not text. The empty string stands in
// because the Microphone constructor calls strlen on the result.
const char* textOf(const TiXmlElement& element)
{
    const char* text = element.GetText();
    return text == nullptr ? "" : text;
}

double numberIn(const TiXmlElement& element)
{
    return ass_strtod(textOf(element), nullptr);
}

// Item names are not looked at; position alone gives a number its meaning. Values are appended, so
// a second measurement of the same kind extends the first one's list.
void readNumbers(const TiXmlElement* item, std::vector<double>& into)
{
    for (; item != nullptr; item = item->NextSiblingElement()) {
        into.push_back(numberIn(*item));
    }
}

void readPoints(const TiXmlElement* item, std::vector<FreqPoint>& into)
{
    for (; item != nullptr; item = item->NextSiblingElement()) {
        double frequency;
        if (item->QueryDoubleAttribute("frequency", &frequency) != TIXML_SUCCESS) {
            // A failed query leaves frequency unset, so it needs a value here. NaN marks the point
            // while keeping it, with its level, at its place in the list.
            frequency = std::numeric_limits<double>::quiet_NaN();
        }
        into.push_back(FreqPoint{frequency, numberIn(*item)});
    }
}

// Each returns false when the walk must end here.

bool readFilters(const TiXmlElement* filter, std::map<std::string, std::vector<double>>& into)
{
    for (; filter != nullptr; filter = filter->NextSiblingElement()) {
        const TiXmlElement* item = filter->FirstChildElement();
        // Tested before the name, so a filter without items ends the walk even when it is also
        // nameless. A nameless filter that has items is only passed over.
        if (item == nullptr) {
            return false;
        }
        const char* name = filter->Attribute("name");
        if (name == nullptr) {
            continue;
        }
        std::vector<double> curve;
        readNumbers(item, curve);
        into.emplace(name, std::move(curve)); // keeps a curve already stored under the name
    }
    return true;
}

bool readMeasurements(const TiXmlElement* nameElement, Microphone& microphone)
{
    // Starts at the name element itself, which classifies as other and is passed over.
    // Measurements placed before it are never visited.
    for (const TiXmlElement* measurement = nameElement; measurement != nullptr;
         measurement = measurement->NextSiblingElement()) {
        const Measurement kind = measurementOf(*measurement);
        // Must come before the child test: the name element normally holds only text, and its lack
        // of child elements would otherwise end the walk.
        if (kind == Measurement::other) {
            continue;
        }
        const TiXmlElement* item = measurement->FirstChildElement();
        if (item == nullptr) {
            return false;
        }
        switch (kind) {
        case Measurement::polar100Hz:
            readNumbers(item, *microphone.polar100Hz);
            break;
        case Measurement::polar1000Hz:
            readNumbers(item, *microphone.polar1000Hz);
            break;
        case Measurement::polar10000Hz:
            readNumbers(item, *microphone.polar10000Hz);
            break;
        case Measurement::freeField:
            readPoints(item, *microphone.freeField);
            break;
        case Measurement::diffuseField:
            readPoints(item, *microphone.diffuseField);
            break;
        case Measurement::other:
            break;
        }
    }
    return true;
}

bool readMicrophones(const TiXmlElement* element, std::vector<std::unique_ptr<Microphone>>& into)
{
    for (; element != nullptr; element = element->NextSiblingElement()) {
        // Only the "name" element and what follows it are read.
        const TiXmlElement* nameElement = element->FirstChildElement("name");
        // A microphone without a name element is still stored, with empty lists, so the models
        // after it keep their positions, which are the indexes getMicrophone() uses.
        auto microphone =
            std::make_unique<Microphone>(nameElement == nullptr ? "" : textOf(*nameElement));
        if (nameElement != nullptr && !readMeasurements(nameElement, *microphone)) {
            // The unique_ptr deletes the half-read microphone here; those already in the list
            // stay.
            return false;
        }
        into.push_back(std::move(microphone));
    }
    return true;
}

void reportUnreadable(const char* path, const char* why)
{
    std::printf("Could not load file '%s'. Error='%s'.\n", path, why);
}

} // namespace

MicrophoneData readMicrophoneResource(CFBundleRef bundle)
{
    CFOwned<CFStringRef> fileName(CFStringCreateWithCString(
        kCFAllocatorDefault, kMicrophoneDataFileName, kCFStringEncodingUTF8));
    // Core Foundation's Create and Copy functions hand ownership to the caller, so both results go
    // into CFOwned. A missing resource is not reported, unlike the failures below.
    CFOwned<CFURLRef> url(CFBundleCopyResourceURL(bundle, fileName.get(), /*resourceType=*/nullptr,
                                                  /*subDirName=*/nullptr));
    if (!url) {
        return {};
    }
    std::array<UInt8, kPathBufferSize> path;
    // Passing true resolves the URL against its base, which gives an absolute path. The call fails
    // instead of truncating, and path is read only after it succeeds.
    if (!CFURLGetFileSystemRepresentation(url.get(), true, path.data(), kPathBufferSize)) {
        reportUnreadable(kMicrophoneDataFileName, "its path is longer than 511 bytes");
        return {};
    }
    return readMicrophoneFile(reinterpret_cast<const char*>(path.data()));
}

MicrophoneData readMicrophoneFile(const char* path)
{
    MicrophoneData data;
    std::string text;
    // An empty result means the text was accepted; anything else is the reason for refusal. This
    // has to run before Parse, which then works on the same text in memory rather than opening the
    // file again.
    const std::string refusal = readCheckedXmlDocument(path, text);
    if (!refusal.empty()) {
        reportUnreadable(path, refusal.c_str());
        return data;
    }
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        reportUnreadable(path, document.ErrorDesc());
        return data;
    }
    const TiXmlElement* root = document.FirstChildElement("micdata");
    if (root == nullptr) {
        reportUnreadable(path, "no micdata element");
        return data;
    }
    for (const TiXmlElement* group = root->FirstChildElement(); group != nullptr;
         group = group->NextSiblingElement()) {
        const Group kind = groupOf(*group);
        if (kind == Group::other) {
            continue; // even when empty: an unknown element must not end the walk and drop
                      // the groups after it
        }
        const TiXmlElement* first = group->FirstChildElement();
        // An empty group of a known kind stops everything after it, in contrast to an unknown one.
        if (first == nullptr) {
            break;
        }
        // Group::other is ruled out above, so the last branch can only be eight. For example, in a
        // file ordered omni, filters, eight, a filter without items makes readFilters return
        // false: the omni models and earlier filters are kept, and the eight group is never read.
        const bool goOn = kind == Group::filters ? readFilters(first, data.filters)
                          : kind == Group::omni  ? readMicrophones(first, data.omni)
                                                 : readMicrophones(first, data.eight);
        if (!goOn) {
            break;
        }
    }
    return data;
}
