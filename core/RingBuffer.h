#pragma once

#include <cstdint>
#include <memory>

// A fixed-capacity FIFO of float samples with the two extra operations an overlap-add block
// processor needs: add into the next slot (addElement) and uncount the newest samples without
// touching their data (rewindLength).
//
// Nothing keeps the count within 0..size: an operation that leaves it outside still completes
// and prints a diagnostic (no line break) to standard output. Slot indices are always taken
// modulo size into 0..size-1, so even a negative count never reaches outside the array.
//
// [audio thread] Owned by one processor; no lock. Only the constructor allocates.
class RingBuffer
{
public:
    explicit RingBuffer(int n); // n > 0 samples, all 0
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    // The sample at offset i (>= 0) from the oldest one; i may reach past the count.
    float getElement(int i) const { return data[slot(i)]; }
    void putElement(float x);
    void addElement(float x);
    // The oldest sample; its slot is cleared.
    float popElement();
    // Drops the n oldest samples without clearing their slots.
    void remove(int n);
    // Uncounts the n newest samples; they stay in place for the next addElement calls.
    void rewindLength(int n);
    int getLength() const { return length; }

    // Runs of n samples (n >= 0), each the same as n calls of the single-sample operation in
    // order (data, count and diagnostics alike), moved as at most a few contiguous spans.
    // getElements copies getElement(first) .. getElement(first + n - 1) to dst.
    void getElements(int first, float* dst, int n) const;
    void putElements(const float* src, int n);
    void addElements(const float* src, int n);
    void popElements(float* dst, int n);

private:
    // (readPos + offset) mod size, always in range even when length has gone negative.
    int32_t slot(int64_t offset) const;
    void reportOverflow() const;
    void reportUnderflow(const char* message) const;
    // The diagnostics that n single steps from count `before` would have printed.
    void reportOverflows(int32_t before, int32_t n) const;
    void reportUnderflows(int32_t before, int32_t n, const char* message) const;
    // Calls step(slotIndex, offsetInRun, count) for consecutive slots from slot(offset).
    template <class Step> void forEachSpan(int64_t offset, int n, Step step) const;

    std::unique_ptr<float[]> data;
    int32_t readPos = 0;
    int32_t length = 0;
    int32_t size;
};
