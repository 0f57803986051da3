// Stand-in for the effect types of the Digidesign Plug-In Library (not available here): what
// one kind of plug-in is (IDs, names, channel formats, capabilities) and how to make its
// processes. Defined by the plug-in while its group creates its types, then read-only.
// [main thread] Everything here runs inside the host's critical section.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class CEffectProcess;

class CEffectType
{
public:
    using ProcessCreator = CEffectProcess* (*)();

    CEffectType(uint32_t typeID, uint32_t productID);
    virtual ~CEffectType();

    void DefineTypeNames(const char* names);
    // The value the type answers for its gestalt 32.
    void DefineSampleRateSupport(int32_t support);
    // Adds `selector` to the type's capability set: its gestalt then answers 1.
    virtual void AddGestalt(int32_t selector);
    // Stores the formats and derives the channel counts: format 1 is 2 channels, format 3 is
    // 4 channels. The side-chain format must be 0 (none). Adds gestalt 29. Any other format
    // throws CDAEError(kPlugInNotSupported).
    void DefineStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t sideChainFormat);
    // The library calls `creator` once for every instance the host inserts. The creator takes
    // no arguments, so `userData` has no use here and is not kept.
    void AttachEffectProcessCreator(ProcessCreator creator, void* userData);
    void DefinePageTableName(const char* name);

    // [library] The type's answer to the host's gestalt `selector`: 1 for its capability set,
    // the sample-rate support for 32, 0 for a selector nobody set.
    virtual int32_t answerGestalt(int32_t selector) const;

    uint32_t typeID() const { return typeId; }
    uint32_t productID() const { return productId; }
    const std::string& typeNames() const { return names; }
    const std::string& pageTableName() const { return pageTable; }
    int32_t inputFormat() const { return inFormat; }
    int32_t outputFormat() const { return outFormat; }
    int32_t sideChainFormat() const { return sideFormat; }
    int32_t numInputs() const { return inChannels; }
    int32_t numOutputs() const { return outChannels; }
    ProcessCreator processCreator() const { return creator; }

private:
    uint32_t typeId;
    uint32_t productId;
    std::string names;
    std::string pageTable;
    std::set<int32_t> gestalts;
    int32_t sampleRateSupport = 0;
    int32_t inFormat = 0;
    int32_t outFormat = 0;
    int32_t sideFormat = 0;
    int32_t inChannels = 0;
    int32_t outChannels = 0;
    ProcessCreator creator = nullptr;
};

// An effect type whose processes render through the RTAS real-time callback. Adds gestalt 7
// and answers gestalt 21 with `rtasOption`. May throw.
class CEffectTypeRTAS : public CEffectType
{
public:
    CEffectTypeRTAS(uint32_t typeID, uint32_t productID, int32_t rtasOption);

    int32_t answerGestalt(int32_t selector) const override;

private:
    int32_t option;
};
