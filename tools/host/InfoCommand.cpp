/*
 * Prints a text report on a plug-in bundle. The loaded library alone answers the first half:
 * names, IDs, channels and gestalts. The second half, from the latency on, needs a live instance,
 * which is made after plugIn and so destroyed before the library it came from. The helpers above
 * runInfo turn the manufacturer's name text and the selector answers into single lines.
 */
#include "Commands.h"

#include "CapsuleInputs.h"
#include "FourCC.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PlainValues.h"
#include "PrintableText.h"

#include <cstdio>
#include <string>

namespace {

// The gestalt selectors asked for: the library's are small numbers.
constexpr int32_t kLastGestaltSelector = 255;

// "Brantel\nbrtl\n" -> "Brantel (short name brtl)".
std::string manufacturerText(const std::string& names)
{
    const auto first = names.find('\n');
    if (first == std::string::npos) {
        return names;
    }
    // For the example, the newlines sit at 7 and 12, so the short name has 12 - 7 - 1 = 4
    // characters. Without a second newline, npos gives a huge length and substr stops at the end
    // of the text.
    const std::string shortName = names.substr(first + 1, names.find('\n', first + 1) - first - 1);
    // No empty brackets: "Brantel\n" gives plain "Brantel".
    return names.substr(0, first) + (shortName.empty() ? "" : " (short name " + shortName + ")");
}

// Selectors with a non-zero answer, as "7=1 32=6". For the group, only those it answers
// itself rather than through its effect type.
std::string gestaltList(const LoadedPlugIn& plugIn, PlugInGestaltScope scope)
{
    std::string list;
    for (int32_t selector = 0; selector <= kLastGestaltSelector; ++selector) {
        const int32_t answer = plugIn.gestalt(scope, selector);
        // If selector 7 answers 1 in both scopes, only the type list shows it; if the group says 2
        // and the type 1, the group list has 7=2.
        const bool shown =
            scope == kPlugInGestaltType
                ? answer != 0
                : answer != 0 && answer != plugIn.gestalt(kPlugInGestaltType, selector);
        if (shown) {
            list +=
                (list.empty() ? "" : " ") + std::to_string(selector) + "=" + std::to_string(answer);
        }
    }
    return list.empty() ? "none" : list;
}

} // namespace

void runInfo(const std::string& bundle)
{
    LoadedPlugIn plugIn(bundle);
    const PlugInGroupInfo& group = plugIn.group();
    const PlugInTypeInfo& type = plugIn.type();
    // The plug-in's own texts are shown escaped like any text from outside.
    std::printf("plug-in:        %s\n", printableText(group.plugInNames).c_str());
    std::printf("manufacturer:   %s, ID %s\n",
                printableText(manufacturerText(group.manufacturerNames)).c_str(),
                quotedFourCC(group.manufacturerID).c_str());
    std::printf("version:        %d\n", group.version);
    std::printf("effect types:   %d\n", group.typeCount);
    std::printf("effect type:    %s, type ID %s, product ID %s\n",
                printableText(type.typeNames).c_str(), quotedFourCC(type.typeID).c_str(),
                quotedFourCC(type.productID).c_str());
    std::printf("page table:     %s\n", printableText(type.pageTableName).c_str());
    std::printf("channels:       %d in (stem format %d), %d out (stem format %d), side-chain "
                "stem format %d\n",
                type.numInputs, type.inputFormat, type.numOutputs, type.outputFormat,
                type.sideChainFormat);
    std::printf("group gestalts: %s\n", gestaltList(plugIn, kPlugInGestaltGroup).c_str());
    std::printf("type gestalts:  %s\n", gestaltList(plugIn, kPlugInGestaltType).c_str());

    HostInstance instance(plugIn, true);
    // Comes before the latency question, so the figure belongs to the rate printed beside it.
    instance.setSampleRate(kInstanceSampleRate);
    std::printf("latency:        %d samples (at %d Hz)\n", instance.latency(), kInstanceSampleRate);
    std::string chunks;
    for (const PlugInChunkInfo& chunk : instance.chunkList()) {
        chunks += (chunks.empty() ? "" : ", ") + quotedFourCC(chunk.chunkID) + " " + chunk.name;
    }
    std::printf("chunks:         %s\n", printableText(chunks).c_str());

    std::printf("inputs:         %s\n", inputOrderText(type.numInputs).c_str());

    const std::vector<ControlDescription>& controls = instance.controls();
    std::printf("controls:       %zu (--set NAME=VALUE or NUMBER=VALUE, plain values; choices "
                "by name or number)\n",
                controls.size());
    // The heading text takes the first place, so the value for controls[0] is at position 1 and
    // the list is one longer than controls.
    std::vector<std::string> hostDefaults = {"host default"};
    for (const ControlDescription& control : controls) {
        hostDefaults.push_back(std::to_string(instance.controlInfo(control.number).defaultValue));
    }
    // Names come from the plug-in and its data file: shown escaped, as all outside text.
    std::vector<ControlDescription> shown = controls;
    for (ControlDescription& control : shown) {
        control.name = printableText(control.name);
        for (ControlChoice& choice : control.choices) {
            choice.name = printableText(choice.name);
        }
    }
    std::printf("%s", controlTable(shown, hostDefaults).c_str());
}
