#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace PlugIn {

// Hands complete curves (arrays of doubles) from one writer thread to one reader thread
// without a lock and without allocating after construction: a triple buffer.
//
//   writer: fills its own buffer, then publish() swaps it into the middle slot
//   reader: latest() swaps the middle slot into its own buffer when a newer curve is there
//
// Each side only ever touches the buffer it holds, so the reader never sees a curve that
// is partly written, and it always gets the newest one published before the call.
class CurveExchange
{
public:
    // [main thread] may allocate: three curves of `length` doubles, all 0.
    explicit CurveExchange(int32_t length);
    CurveExchange(const CurveExchange&) = delete;
    CurveExchange& operator=(const CurveExchange&) = delete;

    // [writer thread] The buffer to fill next; valid until publish(). Its contents are
    // stale (an older curve): the writer overwrites every element.
    double* draft() { return buffer(writing); }

    // [writer thread] Makes the draft the newest curve. Never allocates.
    void publish();

    // [reader thread] The newest published curve (all 0 before the first publish); valid
    // until the reader's next call. Never allocates.
    const double* latest();

private:
    static constexpr int32_t kFresh = 4; // middle holds a curve the reader has not taken

    double* buffer(int32_t index) { return storage.get() + index * length; }

    int32_t length;
    std::unique_ptr<double[]> storage; // three curves back to back
    int32_t writing = 0;               // the writer's own buffer
    int32_t reading = 1;               // the reader's own buffer
    std::atomic<int32_t> middle{2};    // the buffer in between, plus kFresh
};

} // namespace PlugIn
