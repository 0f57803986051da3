#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One point of a measured response.
struct FreqPoint
{
    double frequency; // Hz
    double value;     // dB
};

// One microphone model as the data file describes it. Owns its five lists and its name.
// Built only by the loader; holders read it through the box and never free it.
class Microphone
{
public:
    // Copies name (never null; an empty name is "") and creates the five lists empty.
    explicit Microphone(const char* name);
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // The model's name, NUL-terminated, never null; valid as long as the microphone.
    const char* getName() const { return name; }

    std::vector<FreqPoint>* freeField;    // on-axis free-field response
    std::vector<FreqPoint>* diffuseField; // diffuse-field level relative to the free field
    std::vector<double>* polar100Hz;      // linear amplitudes at equally spaced angles,
    std::vector<double>* polar1000Hz;     // the first one on axis
    std::vector<double>* polar10000Hz;
    char* name; // from malloc, freed by the destructor
};

// The process-wide, reference-counted store of the microphone data read from the bundle's
// "PatternXML.xml": the omni models, the figure-eight models and the named filter curves.
// Nothing in it changes after loading.
//
// [main thread] Instance() and free() take no lock and must not run at the same time on two
// threads. Between them, a holder may read the box and everything it points to from any thread.
class MicrophoneBox
{
public:
    // Takes a reference: the existing box, or a new one loaded from the data file (an empty box
    // when the bundle, the file or its contents cannot be read). Never null. May allocate.
    static MicrophoneBox* Instance();

    // Gives back a reference taken with Instance(); the last one destroys the box, and every
    // pointer into it becomes invalid.
    void free();

    // List kMicOmniType (6) selects the omni models, any other value (kMicEightType, 7) the
    // figure-eight models. Null for an empty list; otherwise index is clamped into the list (a
    // negative index gives the first model, one at or past the end the last).
    Microphone* getMicrophone(int list, int index);

    // The filter curve (dB, one value per point of the pattern graph's grid) stored under
    // exactly this name, or null.
    std::vector<double>* getFilter(std::string name);

    // Read-only for holders.
    std::int32_t refCount;                      // Instance() calls not yet matched by free()
    std::vector<Microphone*>* omniMicrophones;  // file order
    std::vector<Microphone*>* eightMicrophones; // file order
    std::map<std::string, std::vector<double>> filters;

    static MicrophoneBox* instance; // the one box, null while there is none

private:
    MicrophoneBox();
    ~MicrophoneBox();
    MicrophoneBox(const MicrophoneBox&) = delete;
    MicrophoneBox& operator=(const MicrophoneBox&) = delete;
};
