// Stand-in for the process-group layers of the Digidesign Plug-In Library (not available
// here): the one object that stands for a loaded plug-in, to which every host routine goes.
//
//   CProcessGroup <- CDSPProcessGroup <- CEffectGroup <- (the plug-in's group)
//
// [main thread] Everything here runs inside the host's critical section.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CEffectType;
struct PlugInInstance;

class CProcessGroup
{
public:
    // Declared by the library, defined by the plug-in: makes the plug-in's group.
    static CProcessGroup* CreateProcessGroup();

    CProcessGroup();
    virtual void Initialize();
    virtual ~CProcessGroup();

    // Lets the host run pending events: the host's yield callback, when it gave one.
    void YieldCriticalSection();
    // The bundle's resources need no resource map here: both answer and change nothing.
    int16_t UseResourceFile();
    void RestoreResourceFile(int16_t previous);

    // [library] The host-wide yield callback (from the latest instance's host services).
    void setHostYield(void (*yield)());

private:
    void (*hostYield)() = nullptr;
};

// The group of a DSP plug-in: its initialisation creates the plug-in's process types.
class CDSPProcessGroup : public CProcessGroup
{
public:
    // Calls CreateEffectTypes once (a second call does nothing). A non-zero answer is
    // thrown as CDAEError, because the entry point that calls this looks at no result.
    void Initialize() override;

    // [library] True once Initialize has created the types: the routines serve only then.
    bool isInitialized() const { return initialized; }

protected:
    // Defined by the plug-in's group: creates and adds its types; 0 for success.
    virtual int32_t CreateEffectTypes() = 0;

private:
    bool initialized = false;
};

// The group of an effect plug-in: identity, capabilities, effect types and their instances.
class CEffectGroup : public CDSPProcessGroup
{
public:
    CEffectGroup();
    // Deletes every live instance (process first, then its host view), then every type.
    ~CEffectGroup() override;

    // `names`: the long name, then the short name, each ending in '\n'. The ID goes into the
    // header of every chunk and is checked when one is restored.
    void DefineManufacturerNamesAndID(const char* names, uint32_t manufacturerID);
    // The version goes into the header of every chunk; nothing checks it.
    void DefinePlugInNamesAndVersion(const char* names, int32_t version);
    // Adds `selector` to the group's capability set.
    void AddGestalt(int32_t selector);
    // Takes ownership of `type` (null throws CDAEError(kPlugInBadArgument)); answers 0.
    int32_t AddEffectType(CEffectType* type);

    // [library] 1 for the group's own selectors, else the first type's answer (0 without one).
    int32_t answerGestalt(int32_t selector) const;

    const std::string& manufacturerNames() const { return manufacturer; }
    uint32_t manufacturerID() const { return manufacturerId; }
    const std::string& plugInNames() const { return plugIn; }
    int32_t version() const { return plugInVersion; }
    int32_t typeCount() const { return int32_t(types.size()); }
    // Null for an index outside 0 .. typeCount() - 1.
    CEffectType* effectType(int32_t index) const;

    // [library] The live instances, owned by the group.
    std::vector<std::unique_ptr<PlugInInstance>>& instances() { return live; }

private:
    std::string manufacturer;
    uint32_t manufacturerId = 0;
    std::string plugIn;
    int32_t plugInVersion = 0;
    std::set<int32_t> gestalts;
    std::vector<std::unique_ptr<CEffectType>> types;
    std::vector<std::unique_ptr<PlugInInstance>> live;
};

// The one process group, to which the library's routines send every host request. The
// plug-in's entry point sets it after creating the group, and deletes and clears it on close.
extern CProcessGroup* gProcessGroup;
