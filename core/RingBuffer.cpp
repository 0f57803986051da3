#include "RingBuffer.h"

#include <cassert>
#include <cstdio>

RingBuffer::RingBuffer(int n) : data(new float[n]()), size(n)
{
    assert(n > 0 && "RingBuffer needs a positive capacity");
}

int32_t RingBuffer::slot(int64_t offset) const
{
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
