// tessavine-micdata-generator OUT.xml
//
// Writes the microphone data file (resources/PatternXML.xml) from the physical models in
// MicrophoneModels.cpp. Every number in that file comes from here; nothing is measured or taken
// from any other product. Regenerate after changing a model, and commit both.
#include "MicrophoneModels.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The pattern graph's grid: 146 points, 4 pixels apart, on its frequency axis of three decades
// over 580 pixels from 20 Hz (the editor's PixelToFrequency).
constexpr int kGridPoints = 146;

double gridFrequency(int point)
{
    return 20.0 * std::pow(10.0, 4.0 * point / 580.0 * std::log10(1000.0));
}

// Polar data: 72 values, 5 degrees apart, the first on axis.
constexpr int kPolarPoints = 72;
constexpr double kPolarFrequencies[] = {100.0, 1000.0, 10000.0};
const char* const kPolarElements[] = {"polar100Hz", "polar1000Hz", "polar10000Hz"};

// Proximity filters at the rate the response plot stands for.
constexpr double kFilterSampleRate = 48000.0;

struct Entry
{
    const char* name;
    const char* group; // "omni" or "eight"
    std::unique_ptr<MicrophoneModel> model;
};

// The models, in selector order. The figure-eight list holds the two names the processor gives
// a proximity shelf.
std::vector<Entry> models()
{
    std::vector<Entry> entries;
    // Small body, diaphragm resonance high and fairly damped: nearly flat on axis.
    entries.push_back(
        {"Omni Small", "omni", std::make_unique<PressureOmni>(0.006, 18000.0, 0.7, 4.0)});
    // Large body and diaphragm: directional sooner, resonance lower, darker on axis.
    entries.push_back(
        {"Omni Large", "omni", std::make_unique<PressureOmni>(0.012, 12000.0, 0.8, 8.0)});
    // Figure-eight: 7 mm acoustic path, stiffness corner at 40 Hz.
    entries.push_back({"KRT 8", "eight", std::make_unique<GradientEight>(0.007, 40.0)});
    // Cardioid: 4 mm path with matching internal delay, stiffness corner at 60 Hz.
    entries.push_back({"KRT 4C", "eight", std::make_unique<DelayCardioid>(0.004, 60.0)});
    return entries;
}

struct Shelf
{
    const char* name;
    double corner;
    double boost;
};

// The processor's two shelves, under the names of the models that select them.
constexpr Shelf kShelves[] = {
    {"KRT 8", 1.1389521640091116, 1.512},
    {"KRT 4C", 1.6666666666666667, 0.3999999999999999},
};

// Fixed-point text, with no "-0" so the file does not depend on rounding noise in the sign.
std::string fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0) {
        rounded = 0.0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

void writeResponse(std::ostream& out, const char* element, const MicrophoneModel& model,
                   double (MicrophoneModel::*level)(double) const)
{
    out << "      <" << element << ">\n";
    for (int i = 0; i < kGridPoints; ++i) {
        const double f = gridFrequency(i);
        out << "        <point frequency=\"" << fixed(f, 3) << "\">" << fixed((model.*level)(f), 4)
            << "</point>\n";
    }
    out << "      </" << element << ">\n";
}

void writeMicrophone(std::ostream& out, const Entry& entry)
{
    out << "    <microphone>\n";
    out << "      <name>" << entry.name << "</name>\n";
    writeResponse(out, "freefield", *entry.model, &MicrophoneModel::freeFieldDb);
    writeResponse(out, "diffusefield", *entry.model, &MicrophoneModel::diffuseFieldDb);
    for (int p = 0; p < 3; ++p) {
        out << "      <" << kPolarElements[p] << ">";
        for (int i = 0; i < kPolarPoints; ++i) {
            const double theta = 2.0 * kPi * i / kPolarPoints;
            out << (i % 8 == 0 ? "\n        " : "") << "<v>"
                << fixed(entry.model->pattern(kPolarFrequencies[p], theta), 5) << "</v>";
        }
        out << "\n      </" << kPolarElements[p] << ">\n";
    }
    out << "    </microphone>\n";
}

std::string document()
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Tessavine microphone data, written by tools/micdata-generator from simple\n"
           "     physical models described in its MicrophoneModels.h. Do not edit by hand.\n"
           "     freefield: on-axis response (dB); diffusefield: random-incidence level\n"
           "     relative to the free field (dB); polar*: directional factor, 5 degrees apart;\n"
           "     filters: the proximity shelf of each figure-eight model at 48 kHz (dB). -->\n"
           "<micdata>\n";
    const std::vector<Entry> entries = models();
    for (const char* group : {"omni", "eight"}) {
        out << "  <" << group << ">\n";
        for (const Entry& entry : entries) {
            if (std::string(entry.group) == group) {
                writeMicrophone(out, entry);
            }
        }
        out << "  </" << group << ">\n";
    }
    out << "  <filters>\n";
    for (const Shelf& shelf : kShelves) {
        out << "    <filter name=\"" << shelf.name << "\">";
        for (int i = 0; i < kGridPoints; ++i) {
            const double gain =
                proximityShelfDb(gridFrequency(i), shelf.corner, shelf.boost, kFilterSampleRate);
            out << (i % 8 == 0 ? "\n      " : "") << "<v>" << fixed(gain, 4) << "</v>";
        }
        out << "\n    </filter>\n";
    }
    out << "  </filters>\n"
           "</micdata>\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessavine-micdata-generator OUT.xml\n");
        return 2;
    }
    const std::string text = document();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "tessavine-micdata-generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
