// The edition's effect type in a process group of its own, for the tests, the fuzzer and the
// benchmark (the plug-in's group comes with its entry points): the identity the host sees, the
// edition's stem formats, and a process creator that keeps the process it made.
#pragma once

#include "host/CTemplateNoUIProcessRTAS.h"
#include "pluginlib/CProcessGroup.h"

class EditionTestGroup : public CEffectGroup
{
public:
    EditionTestGroup();

    // The process the library made last through this group's type; null before.
    static CTemplateNoUIProcessRTAS* lastMade();

protected:
    int32_t CreateEffectTypes() override;
};
