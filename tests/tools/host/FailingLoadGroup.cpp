// The process group of a test bundle whose load fails: its initialisation raises the
// library error -7053, which NewMachOPlugIn answers to the host.
#include "pluginlib/CDAEError.h"
#include "pluginlib/CProcessGroup.h"

namespace {

class FailingLoadGroup : public CEffectGroup
{
public:
    void Initialize() override { throw CDAEError(-7053); }

protected:
    int32_t CreateEffectTypes() override { return 0; }
};

} // namespace

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new FailingLoadGroup;
}
