// The edit controller the editor view and its panels report to: a plain controller whose
// edits go nowhere; the host adapter's editor bridge derives from it and sends them on.
#pragma once

#include <vst3/EditController.h>

namespace Steinberg {
namespace Vst {

// [UI thread] No parameters, no component handler, no view factory; performEdit, beginEdit
// and endEdit have no effect unless a subclass overrides them.
class PlugIn_PlugInController : public EditController
{
public:
    PlugIn_PlugInController() = default;
    ~PlugIn_PlugInController() override;
};

} // namespace Vst
} // namespace Steinberg
