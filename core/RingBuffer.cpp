/*
 * Keeps the samples in a circular array described by a read position and a count. The write
 * position is not stored: it is their sum, wrapped by slot(), so changing either one moves where
 * the next put or add lands. Runs walk the same slots in contiguous spans, then work out how many
 * diagnostics the equivalent single steps would print. Adds sum onto whatever a slot holds, so
 * overlap-add relies on pops zeroing the slots they leave.
 */
#include "core/RingBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <xmmintrin.h>

RingBuffer::RingBuffer(int n) : data(new float[n]()), size(n)
{
    assert(n > 0 && "RingBuffer needs a positive capacity");
}

int32_t RingBuffer::slot(int64_t offset) const
{
    // The sum is 64-bit, and % keeps the dividend's sign: with size 12288 and readPos 0, offset -1
    // gives -1, which becomes slot 12287.
    const int64_t m = (readPos + offset) % size;
    return static_cast<int32_t>(m < 0 ? m + size : m);
}

void RingBuffer::putElement(float x)
{
    data[slot(length)] = x;
    ++length;
    reportOverflow();
}

void RingBuffer::addElement(float x)
{
    data[slot(length)] += x;
    ++length;
    reportOverflow();
}

float RingBuffer::popElement()
{
    const float x = data[readPos];
    data[readPos] = 0.0f;
    readPos = slot(1);
    --length;
    reportUnderflow("Ringbuffer: popped too much... illegal access!");
    return x;
}

void RingBuffer::remove(int n)
{
    readPos = slot(n);
    length -= n;
    reportUnderflow("Ringbuffer: cleared more than it had... illegal access!");
}

void RingBuffer::rewindLength(int n)
{
    // Lowering the count pulls the write position back n slots, so the next adds sum onto the
    // samples left there.
    length -= n;
    reportUnderflow("Ringbuffer: cleared more than it had... illegal access!");
}

void RingBuffer::reportOverflow() const
{
    if (length > size)
        std::printf("ringbuffer overflow!!!");
}

void RingBuffer::reportUnderflow(const char* message) const
{
    if (length < 0)
        std::printf("%s", message);
}

template <class Step> void RingBuffer::forEachSpan(int64_t offset, int n, Step step) const
{
    for (int done = 0; done < n;) {
        const int32_t start = slot(offset + done);
        // A span ends at the array's end: 8192 samples from slot 8192 of 12288 go as 4096, then
        // 4096 from slot 0.
        const int count = std::min(n - done, size - start);
        step(start, done, count);
        done += count;
    }
}

void RingBuffer::getElements(int first, float* dst, int n) const
{
    forEachSpan(first, n, [&](int32_t start, int done, int count) {
        std::copy_n(data.get() + start, count, dst + done);
    });
}

// Writes more than size samples wrap onto earlier ones of the same run, as single puts do:
// the spans are written in order.
void RingBuffer::putElements(const float* src, int n)
{
    forEachSpan(length, n, [&](int32_t start, int done, int count) {
        std::copy_n(src + done, count, data.get() + start);
    });
    reportOverflows(length, n);
    length += n;
}

void RingBuffer::addElements(const float* src, int n)
{
    forEachSpan(length, n, [&](int32_t start, int done, int count) {
        float* slots = data.get() + start;
        const float* add = src + done;
        // Four sums at a time (the same float sums): the overlap-add of every frame.
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            _mm_storeu_ps(slots + i, _mm_add_ps(_mm_loadu_ps(slots + i), _mm_loadu_ps(add + i)));
        }
        for (; i < count; ++i) {
            slots[i] += add[i];
        }
    });
    reportOverflows(length, n);
    length += n;
}

void RingBuffer::popElements(float* dst, int n)
{
    forEachSpan(0, n, [&](int32_t start, int done, int count) {
        std::copy_n(data.get() + start, count, dst + done);
        // Clearing each span before the next is read makes a run longer than size read zeros on
        // its second lap, as single pops would.
        std::fill_n(data.get() + start, count, 0.0f);
    });
    readPos = slot(n);
    reportUnderflows(length, n, "Ringbuffer: popped too much... illegal access!");
    length -= n;
}

// With size 12288, before 8192 and n 8192, k starts at 4097 and 4096 messages print; the floor of
// 1 covers a count already past size.
void RingBuffer::reportOverflows(int32_t before, int32_t n) const
{
    // Step k (1..n) leaves before + k samples; it reports when that exceeds size.
    for (int64_t k = std::max<int64_t>(1, int64_t{size} - before + 1); k <= n; ++k)
        std::printf("ringbuffer overflow!!!");
}

void RingBuffer::reportUnderflows(int32_t before, int32_t n, const char* message) const
{
    // Step k (1..n) leaves before - k samples; it reports when that is negative.
    for (int64_t k = std::max<int64_t>(1, int64_t{before} + 1); k <= n; ++k)
        std::printf("%s", message);
}
