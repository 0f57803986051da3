#pragma once

#include "core/MicrophoneBox.h"

#include <CoreFoundation/CoreFoundation.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The contents of a microphone data file, before the box takes them over.
struct MicrophoneData
{
    std::vector<std::unique_ptr<Microphone>> omni;  // file order
    std::vector<std::unique_ptr<Microphone>> eight; // file order
    std::map<std::string, std::vector<double>> filters;
};

// The data file's name among the bundle's resources.
inline constexpr const char* kMicrophoneDataFileName = "PatternXML.xml";

// Reads the data file "PatternXML.xml" from the bundle's resources. Empty when the bundle has no
// such resource; when its path does not fit the loader's 512-byte path buffer, empty after a
// line on standard output. Otherwise as readMicrophoneFile. [main thread] May allocate.
MicrophoneData readMicrophoneResource(CFBundleRef bundle);

// Reads the microphone data file at path (XML, UTF-8):
//   <micdata>                 the first top-level element of that name
//     <filters...>            groups, by prefix: "filters", "omni", "eight"; others skipped
//       <any name="KRT 8">    one filter: its items' numbers in order; the first of a name stays
//     <omni...> / <eight...>
//       <any>                 one microphone: its first <name> element, then the measurements
//         <name>..</name>     that follow it, by prefix: "polar100Hz", "polar1000Hz",
//         <freefield>         "polar10000Hz" (items: numbers), "freefield", "diffusefield"
//           <any frequency="20">0.5</any>   (items: value as text, frequency as attribute)
// Numbers in text are read with ass_strtod: what follows a number is ignored, no number is 0.
// The walk ends early, keeping what it stored, at a recognised group, a filter or a recognised
// measurement without child elements; in the last case the microphone being read is dropped.
// A file that cannot be parsed, or has no "micdata" element, gives nothing after the line
// "Could not load file '<path>'. Error='<why>'.\n" on standard output; so does one that the
// parser must not see (larger than 16 MiB, not strict UTF-8, elements nested deeper than 256
// levels: see core/CheckedXml.h), with that reason.
// Where the file leaves something out: a microphone without a name is named "", an item
// without text reads as 0, a point without a decimal "frequency" gets NaN, and a filter
// without a "name" is skipped. [main thread] May allocate.
MicrophoneData readMicrophoneFile(const char* path);
