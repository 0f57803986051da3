// A small plug-in built on the plug-in library, for its tests: one group, one RTAS effect
// type (4 inputs, 2 outputs) and a process with four controls and a host view. What it does
// is recorded in `toy()` so tests can see the library's calls.
#pragma once

#include "pluginlib/CEffectProcess.h"
#include "pluginlib/CEffectType.h"
#include "pluginlib/CPlugInView.h"
#include "pluginlib/CProcessGroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toy {

// Control IDs: the first two have empty chunk-entry names (their top byte is 0), the
// discrete one is named "mode".
constexpr uint32_t levelID = 0;
constexpr uint32_t panID = 1;
constexpr uint32_t mixID = 2;
constexpr uint32_t modeID = 0x6D6F6465; // "mode"

constexpr uint32_t manufacturerID = 0x546F7963; // "Toyc"
constexpr uint32_t typeID = 0x546F7974;         // "Toyt"
constexpr uint32_t productID = 0x546F7970;      // "Toyp"
constexpr int32_t latency = 64;

class Process;

// How the next process (or the group) should misbehave, and what happened.
struct Record
{
    enum class Failure {
        none,
        creatorThrowsDAE,
        creatorThrowsOther,
        creatorNull,
        effectInitThrows,
        viewNull,
        viewFromBase,
        typesFail
    };
    Failure failure = Failure::none;

    std::vector<std::string> calls; // "algorithm 2", "graphic 2 5", "draw 10 20 60 60", ...
    bool viewAliveAtProcessDeath = false;
    int32_t lastRate = 0;
    int32_t renderedFrames = 0;
    Process* lastProcess = nullptr;  // the process made last, for edits as its editor makes them
    CPlugInView* hostView = nullptr; // the host view it made, null without one
};

Record& toy();
void resetToy();

class Group : public CEffectGroup
{
public:
    Group();
    void Initialize() override;

protected:
    int32_t CreateEffectTypes() override;
};

// A custom view that records what reaches it.
class View : public CCustomView
{
public:
    ~View() override;
    void DrawContents(Rect* update) override;
    void MouseCommand(EventRecord* event) override;
};

CPlugInView* createView();

class Process : public CEffectProcessRTAS
{
public:
    Process();
    ~Process() override;

    void EffectInit() override;
    void UpdateControlValueInAlgorithm(int32_t index) override;
    int32_t UpdateControlGraphic(int32_t index, int32_t value) override;
    CPlugInView* CreateCPlugInView() override;
    void GetViewRect(Rect* rect) override;
    // Enables the custom view while a port is set, as a plug-in's window does.
    void SetViewPort(GrafPtr port) override;
    int32_t SetSampleRate(int32_t rate) override;
    int32_t GetDelaySamplesLong(int32_t* samples) override;
    void GetMetersFromDSPorRTAS(int32_t* values, bool* clipped) override;
    // Output c = input c + input c + 2, sample by sample.
    void RenderAudio(float** inputs, float** outputs, int32_t frames) override;

private:
    float blockPeak = 0;
    CPlugInView* customView = nullptr;
};

CEffectProcess* createProcess();

} // namespace toy
