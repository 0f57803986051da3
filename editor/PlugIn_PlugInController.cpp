#include "editor/PlugIn_PlugInController.h"

namespace Steinberg {
namespace Vst {

PlugIn_PlugInController::~PlugIn_PlugInController() = default;

} // namespace Vst
} // namespace Steinberg
