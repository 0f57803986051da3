#include "host/CTemplateNoUIProcessRTAS.h"

#include "host/EditionConstants.h"
#include "host/HostValueConversion.h"
#include "host/SettingsWords.h"

#include "core/ParameterTable.h"
#include "pluginlib/CPluginControl.h"
#include "pluginlib/Status.h"

namespace {

// A processor's own parameters 10 and 11: the gains of its capsule pair.
constexpr uint32_t kProcessorOmniGain = 10;
constexpr uint32_t kProcessorEightGain = 11;

static_assert(Edition::kProcessorCount == 2, "this process renders two microphones");
static_assert(Edition::kControlCount == kMicREightGain + 1, "one control per parameter");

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
    : processorL(std::make_unique<PlugIn::PlugIn_Processor>(this)),
      processorR(std::make_unique<PlugIn::PlugIn_Processor>(this))
{
    inBuf.channels = inChannels;
}

CTemplateNoUIProcessRTAS::~CTemplateNoUIProcessRTAS() = default;

void CTemplateNoUIProcessRTAS::route(int32_t parameter, float value)
{
    switch (parameter) {
    case kMicLOmniGain:
        processorL->UpdateParameter(kProcessorOmniGain, value);
        break;
    case kMicLEightGain:
        processorL->UpdateParameter(kProcessorEightGain, value);
        break;
    case kMicROmniGain:
        processorR->UpdateParameter(kProcessorOmniGain, value);
        break;
    case kMicREightGain:
        processorR->UpdateParameter(kProcessorEightGain, value);
        break;
    default:
        if (parameter >= 0 && parameter < kMicLOmniGain) {
            processorL->UpdateParameter(static_cast<uint32_t>(parameter), value);
            processorR->UpdateParameter(static_cast<uint32_t>(parameter), value);
        }
        break;
    }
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
    // Words 0 to 11 are the left processor's parameters, 12 and 13 the right one's gains.
    for (int32_t word = 0; word < kMicROmniGain; ++word) {
        writeSettingsWord(*chunk, word, processorL->GetFloatValue(static_cast<uint32_t>(word)));
    }
    writeSettingsWord(*chunk, kMicROmniGain, processorR->GetFloatValue(kProcessorOmniGain));
    writeSettingsWord(*chunk, kMicREightGain, processorR->GetFloatValue(kProcessorEightGain));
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
    *samples = static_cast<int32_t>(processorL->GetLatencySamples());
    return kPlugInNoError;
}

int32_t CTemplateNoUIProcessRTAS::SetSampleRate(int32_t rate)
{
    processorL->setSampleRate(static_cast<double>(rate));
    processorR->setSampleRate(static_cast<double>(rate));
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
    // Inputs: 0 left omni, 1 right omni, 2 left figure-eight, 3 right figure-eight.
    inBuf.numChannels = 2;
    outBuf.numChannels = 1;
    inChannels[0] = inputs[0];
    inChannels[1] = inputs[2];
    outBuf.channels = outputs;
    processorL->Process(inBuf, outBuf, frames);
    inChannels[0] = inputs[1];
    inChannels[1] = inputs[3];
    outBuf.channels = outputs + 1;
    processorR->Process(inBuf, outBuf, frames);
    meters.track(outputs, GetNumOutputs(), frames);
}

void CTemplateNoUIProcessRTAS::GetValueFromProcessor(int32_t id, void* out)
{
    const auto valueId = static_cast<uint32_t>(id);
    processorL->getValue(valueId, out);
    processorR->getValue(valueId, static_cast<char*>(out) + sizeof(PeakValues));
}

CEffectProcess* NewTemplateProcessRTAS()
{
    return new CTemplateNoUIProcessRTAS;
}
