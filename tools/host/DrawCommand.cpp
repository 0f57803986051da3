#include "Commands.h"

#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PlainValues.h"
#include "PrintableText.h"

#include <carbon/Window.h>

#include <cstdio>

namespace {

// Idles at the host's pace before the picture: the editor takes its values and first levels.
constexpr int kIdles = 4;

// Closes the plug-in window however the command ends, before the window goes.
class OpenWindow
{
public:
    OpenWindow(HostInstance& instance, carbon::Window& window) : instance(instance)
    {
        instance.setViewPort(window.port());
    }
    ~OpenWindow()
    {
        try {
            instance.setViewPort(nullptr);
        } catch (const HostError& error) {
            std::fprintf(stderr, "tessavine-host: %s\n", error.what());
        }
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

private:
    HostInstance& instance;
};

} // namespace

void runDraw(const std::string& bundle, const std::string& output,
             const std::vector<std::string>& settings)
{
    PendingFile file(output);
    LoadedPlugIn plugIn(bundle);
    HostInstance instance(plugIn, /*tokenTask=*/true);
    instance.setSampleRate(kInstanceSampleRate);
    for (const std::string& setting : settings) {
        const ControlChange change = plainAssignment(instance, setting);
        instance.setControlValue(change.index, change.hostValue);
    }

    const Rect view = instance.viewRect();
    const int width = view.right - view.left;
    const int height = view.bottom - view.top;
    if (width <= 0 || height <= 0) {
        throw HostError("the plug-in has no view to draw (" + std::to_string(width) + " x " +
                        std::to_string(height) + ")");
    }
    carbon::Window window(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
    {
        OpenWindow open(instance, window);
        for (int i = 0; i < kIdles; ++i) {
            instance.idle();
        }
        instance.draw(view);
        if (!window.writePng(file.path())) {
            throw HostError("cannot write the picture to '" + output + "'");
        }
    }
    file.commit();
    std::printf("drew the plug-in window, %d x %d, to '%s'\n", width, height,
                printableText(output).c_str());
}
