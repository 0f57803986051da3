#include "host/CTemplateNoUIProcessRTAS.h"

#include "host/HostValueConversion.h"
#include "host/SettingsWords.h"

#include "core/ParameterTable.h"
#include "pluginlib/CPluginControl.h"
#include "pluginlib/Status.h"

#include <cstring>

namespace {

// A processor's own parameters 10 and 11: the gains of its capsule pair. The table's
// parameters from 10 on are these two for each microphone in turn.
constexpr int32_t kFirstGain = kMicLOmniGain;

static_assert(Edition::kControlCount == Edition::kParameterCount, "one control per parameter");
static_assert(Edition::kParameterCount == kFirstGain + 2 * Edition::kProcessorCount,
              "a pair of gains per microphone");

// Where table parameter `parameter` (kFirstGain or above) lives: its microphone's processor
// and that processor's own parameter number.
struct GainHome
{
    int32_t microphone;
    uint32_t parameter;
};

GainHome gainHome(int32_t parameter)
{
    const int32_t k = parameter - kFirstGain;
    return {k / 2, static_cast<uint32_t>(kFirstGain + k % 2)};
}

// A control's continuous value as an integer host value. It always lies in the 32-bit range
// here; the clamp keeps the conversion defined whatever a control holds (NaN gives the minimum).
int32_t truncatedHostValue(double continuous)
{
    if (!(continuous > -2147483649.0)) {
        return INT32_MIN;
    }
    if (continuous >= 2147483648.0) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(continuous);
}

} // namespace

CTemplateNoUIProcessRTAS::CTemplateNoUIProcessRTAS()
{
    for (auto& processor : processors) {
        processor = std::make_unique<PlugIn::PlugIn_Processor>(this);
    }
    inBuf.channels = inChannels;
}

CTemplateNoUIProcessRTAS::~CTemplateNoUIProcessRTAS() = default;

void CTemplateNoUIProcessRTAS::route(int32_t parameter, float value)
{
    if (parameter < 0 || parameter >= Edition::kParameterCount) {
        return;
    }
    if (parameter < kFirstGain) {
        for (auto& processor : processors) {
            processor->UpdateParameter(static_cast<uint32_t>(parameter), value);
        }
        return;
    }
    const GainHome home = gainHome(parameter);
    processors[home.microphone]->UpdateParameter(home.parameter, value);
}

void CTemplateNoUIProcessRTAS::UpdateControlValueInAlgorithm(int32_t index)
{
    const auto* control = dynamic_cast<const CPluginControl_Continuous*>(GetControl(index));
    if (control == nullptr) {
        return; // every control here is continuous
    }
    const int32_t parameter = index - 1;
    const int32_t hostValue = truncatedHostValue(control->GetContinuous());
    route(parameter, ConvertDigiToFloatValue(parameter, hostValue));
}

int32_t CTemplateNoUIProcessRTAS::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != Edition::kSettingsChunkID) {
        return CEffectProcess::GetChunkSize(chunkID, size);
    }
    if (size == nullptr) {
        return kPlugInBadArgument;
    }
    *size = Edition::kSettingsChunkSize;
    return kPlugInNoError;
}

int32_t CTemplateNoUIProcessRTAS::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != Edition::kSettingsChunkID) {
        return CEffectProcess::GetChunk(chunkID, chunk);
    }
    if (chunk == nullptr) {
        return kPlugInBadArgument;
    }
    // Word k is table parameter k as the processors hold it: the shared ones as the first
    // processor has them, each gain from its own microphone's processor.
    for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
        const GainHome home =
            word < kFirstGain ? GainHome{0, static_cast<uint32_t>(word)} : gainHome(word);
        writeSettingsWord(*chunk, word, processors[home.microphone]->GetFloatValue(home.parameter));
    }
    chunk->fSize = Edition::kSettingsChunkSize;
    return kPlugInNoError;
}

int32_t CTemplateNoUIProcessRTAS::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != Edition::kSettingsChunkID) {
        return CEffectProcess::SetChunk(chunkID, chunk);
    }
    // The record holds fSize bytes; a shorter one than the settings would be read past its end.
    if (chunk == nullptr || chunk->fSize < Edition::kSettingsChunkSize) {
        return kPlugInChunkRefused;
    }
    // Word k is table parameter k, routed as a host control change would be. The solo word
    // is always stored as 0, so a restore switches the solo off.
    for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
        route(word, storedParameterValue(word, readSettingsWord(*chunk, word)));
    }
    return kPlugInNoError;
}

int32_t CTemplateNoUIProcessRTAS::GetDelaySamplesLong(int32_t* samples)
{
    if (samples == nullptr) {
        return kPlugInBadArgument;
    }
    *samples = static_cast<int32_t>(processors[0]->GetLatencySamples());
    return kPlugInNoError;
}

int32_t CTemplateNoUIProcessRTAS::SetSampleRate(int32_t rate)
{
    for (auto& processor : processors) {
        processor->setSampleRate(static_cast<double>(rate));
    }
    // The processors now hold the table defaults; the host controls still show their values.
    for (int32_t index = 1; index <= numControls(); ++index) {
        UpdateControlValueInAlgorithm(index);
    }
    return kPlugInNoError;
}

void CTemplateNoUIProcessRTAS::GetMetersFromDSPorRTAS(int32_t* values, bool* clipped)
{
    if (meters.poll(GetNumOutputs(), values, clipped)) {
        setClipped();
    }
}

void CTemplateNoUIProcessRTAS::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    if (frames <= 0) {
        return;
    }
    // Microphone m: omni on input m, figure-eight on input kProcessorCount + m, result on
    // output m.
    inBuf.numChannels = 2;
    outBuf.numChannels = 1;
    for (int32_t m = 0; m < Edition::kProcessorCount; ++m) {
        inChannels[0] = inputs[m];
        inChannels[1] = inputs[Edition::kProcessorCount + m];
        outBuf.channels = outputs + m;
        processors[m]->Process(inBuf, outBuf, frames);
    }
    // The other outputs repeat output 0; a host may hand one buffer twice, so memmove.
    const int32_t numOutputs = GetNumOutputs();
    for (int32_t o = Edition::kProcessorCount; o < numOutputs; ++o) {
        std::memmove(outputs[o], outputs[0], static_cast<size_t>(frames) * sizeof(float));
    }
    meters.track(outputs, numOutputs, frames);
}

void CTemplateNoUIProcessRTAS::GetValueFromProcessor(int32_t id, void* out)
{
    const auto valueId = static_cast<uint32_t>(id);
    auto* block = static_cast<char*>(out);
    for (int32_t m = 0; m < Edition::kProcessorCount; ++m) {
        processors[m]->getValue(valueId, block + m * sizeof(PeakValues));
    }
}

CEffectProcess* NewTemplateProcessRTAS()
{
    return new CTemplateNoUIProcessRTAS;
}
