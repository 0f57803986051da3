#pragma once

#include "pluginlib/CProcessGroup.h"

#include <cstdint>

// The plug-in's process group: tells the library the manufacturer, the plug-in's names and
// version, defines the one effect type of this edition (IDs, names, channel formats,
// capabilities and the factory of its effect process) and registers the library view
// "NoUIView" from which the process's host view is built.
// [main thread] Made by NewMachOPlugIn, deleted by CloseMachOPlugIn.
class CTemplateNoUIGroup : public CEffectGroup
{
public:
    // Gives the library the identity; may throw (a CDAEError passes to the entry point).
    CTemplateNoUIGroup();
    // The library's teardown deletes the effect type.
    ~CTemplateNoUIGroup() override;

    // The library's initialisation (which calls CreateEffectTypes once), then the "NoUIView"
    // registration. Failures throw.
    void Initialize() override;

protected:
    // Creates the edition's effect type and hands it to the group; answers the group's result.
    int32_t CreateEffectTypes() override;
};
