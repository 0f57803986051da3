#include "core/CurveExchange.h"

namespace PlugIn {

CurveExchange::CurveExchange(int32_t length)
    : length(length), storage(std::make_unique<double[]>(3 * static_cast<size_t>(length)))
{}

void CurveExchange::publish()
{
    // Release: the reader that takes this buffer sees every element written into it.
    writing = middle.exchange(writing | kFresh, std::memory_order_acq_rel) & ~kFresh;
}

const double* CurveExchange::latest()
{
    if (middle.load(std::memory_order_relaxed) & kFresh) {
        reading = middle.exchange(reading, std::memory_order_acq_rel) & ~kFresh;
    }
    return buffer(reading);
}

} // namespace PlugIn
