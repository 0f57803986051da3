#include "InterruptCleanup.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Fixed slots, so that the handler reads no allocated memory: a command has two or three
// outputs at most.
constexpr int kSlots = 8;

struct Slot
{
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};

Slot slots[kSlots];

extern "C" void removeTemporariesAndStop(int signal)
{
    for (const Slot& slot : slots) {
        if (slot.used != 0) {
            ::unlink(slot.path);
        }
    }
    // The default action then ends the process, so its parent sees the signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installOnce()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current
        {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction action
            {};
            action.sa_handler = removeTemporariesAndStop;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
    }
}

} // namespace

int rememberTemporary(const std::string& path)
{
    installOnce();
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].used == 0) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].used = 1;
            return i;
        }
    }
    return -1;
}

void forgetTemporary(int slot)
{
    if (slot >= 0) {
        slots[slot].used = 0;
    }
}
