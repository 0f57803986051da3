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

private:
    // (readPos + offset) mod size, always in range even when length has gone negative.
    int32_t slot(int64_t offset) const;
    void reportOverflow() const;
    void reportUnderflow(const char* message) const;

    std::unique_ptr<float[]> data;
    int32_t readPos = 0;
    int32_t length = 0;
    int32_t size;
};
