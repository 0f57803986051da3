// Stand-in for the process layer of the Digidesign Plug-In Library (not available here).
#include "pluginlib/CProcess.h"

#include "Instance.h"
#include "pluginlib/CDAEError.h"
#include "pluginlib/CPlugInView.h"
#include "pluginlib/Status.h"

#include <cstdio>

// Keeps a plug-in's controls and gives default answers for a derived process to build on. A
// control change takes one of two paths. With a host token task, SetControlValue only asks the
// host, whose answer comes back through InstanceBinding::hostChange as a queued token that DoIdle
// drains into UpdateControlGraphic. Without one, the value is stored and passed to the algorithm
// and the graphics at once. Control indexes start at 1, so access to the vector subtracts 1 after
// validIndex has passed the index.
CProcess::CProcess() = default;

CProcess::~CProcess() = default;

int32_t CProcess::SetControlValue(int32_t index, int32_t value)
{
    if (!validIndex(index))
        return kPlugInInvalidIndex;
    if (services.hostHasTokenTask) {
        // The host decides: it answers with a host change, now or at a later idle.
        const int32_t touched = services.touch(hostCookie, index);
        // The request and the release are made even if the touch failed, so a refused set still
        // ends in a release. The first failure in call order is returned: a good touch, a refused
        // request and a good release give the request's status.
        const int32_t requested = services.requestSet(hostCookie, index, value);
        const int32_t released = services.release(hostCookie, index);
        return touched != kPlugInNoError     ? touched
               : requested != kPlugInNoError ? requested
                                             : released;
    }
    CPluginControl& control = *controls[size_t(index - 1)];
    control.SetValue(value);
    UpdateControlValueInAlgorithm(index);
    UpdateControlGraphic(index, control.GetValue());
    return kPlugInNoError;
}

// An invalid index is no error here: it reads as 0 with a success status, while SetControlValue
// refuses it.
int32_t CProcess::GetControlValue(int32_t index, int32_t* value)
{
    if (!value)
        return kPlugInBadArgument;
    *value = validIndex(index) ? controls[size_t(index - 1)]->GetValue() : 0;
    return kPlugInNoError;
}

int32_t CProcess::GetControlDefaultValue(int32_t index, int32_t* value)
{
    // The qualified call keeps an override out of this path, so an invalid index gives 0 and
    // success.
    if (!validIndex(index))
        return CProcess::GetControlValue(index, value);
    if (!value)
        return kPlugInBadArgument;
    *value = controls[size_t(index - 1)]->GetDefaultValue();
    return kPlugInNoError;
}

int32_t CProcess::TouchControl(int32_t index)
{
    // newInstance demands the touch and release callbacks only from a host with a token task, so
    // without one they may be null and must not be called.
    if (!services.hostHasTokenTask)
        return kPlugInNoError;
    return validIndex(index) ? services.touch(hostCookie, index) : kPlugInInvalidIndex;
}

int32_t CProcess::ReleaseControl(int32_t index)
{
    if (!services.hostHasTokenTask)
        return kPlugInNoError;
    return validIndex(index) ? services.release(hostCookie, index) : kPlugInInvalidIndex;
}

void CProcess::AddControl(CPluginControl* control)
{
    if (!control)
        throw CDAEError(kPlugInBadArgument);
    // The process owns the control from here on. Its index is its place in the order of adding,
    // the first being 1.
    controls.emplace_back(control);
}

CPluginControl* CProcess::GetControl(int32_t index)
{
    if (!validIndex(index))
        throw CDAEError(kPlugInInvalidIndex);
    return controls[size_t(index - 1)].get();
}

void CProcess::UpdateControlValueInAlgorithm(int32_t /*index*/) {}

int32_t CProcess::UpdateControlGraphic(int32_t /*index*/, int32_t /*value*/)
{
    return kPlugInNoError;
}

void CProcess::DoIdle(EventRecord* /*event*/)
{
    DoTokenIdle();
}

void CProcess::DoTokenIdle()
{
    // Tokens that the graphics updates cause wait for the next idle, so this always ends.
    std::vector<Token> tokens;
    // The swap empties the member before the loop, so a token pushed from within
    // UpdateControlGraphic cannot invalidate the iteration.
    tokens.swap(pendingTokens);
    for (const Token& token : tokens)
        UpdateControlGraphic(token.index, token.value);
}

void CProcess::GetViewRect(Rect* rect)
{
    if (rect)
        *rect = Rect{};
}

void CProcess::SetViewPort(GrafPtr port)
{
    if (hostView)
        hostView->setPort(port);
}

int32_t CProcess::SetControlHighliteInfo(int32_t /*index*/, int16_t /*state*/, int16_t /*colour*/)
{
    return kPlugInNoError;
}

int32_t CProcess::ChooseControl(Point /*where*/, int32_t* index)
{
    if (!index)
        return kPlugInBadArgument;
    *index = 0;
    return kPlugInNoError;
}

CPlugInView* CProcess::CreateCPlugInView()
{
    std::printf("pluginlib: this library builds no host view from resources; the process must "
                "override CreateCPlugInView, or the host must run without plug-in views\n");
    throw CDAEError(kPlugInNotSupported);
}

int32_t CProcess::SetSampleRate(int32_t sampleRate)
{
    rate = sampleRate;
    return kPlugInNoError;
}

void CProcess::GetMetersFromDSPorRTAS(int32_t* /*values*/, bool* /*clipped*/) {}

// Forwards to the short form, so a process that overrides only GetDelaySamples is still reported
// through getLatency.
int32_t CProcess::GetDelaySamplesLong(int32_t* samples)
{
    if (!samples)
        return kPlugInBadArgument;
    *samples = GetDelaySamples();
    return kPlugInNoError;
}

int16_t CProcess::GetDelaySamples()
{
    return 0;
}

int32_t CProcess::GetChunkSize(uint32_t /*chunkID*/, int32_t* /*size*/)
{
    return kPlugInChunkRefused;
}

int32_t CProcess::GetChunk(uint32_t /*chunkID*/, SFicPlugInChunk* /*chunk*/)
{
    return kPlugInChunkRefused;
}

int32_t CProcess::SetChunk(uint32_t /*chunkID*/, SFicPlugInChunk* /*chunk*/)
{
    // Unlike the two reads above, a write that ends here reports success and changes nothing.
    return kPlugInNoError;
}
