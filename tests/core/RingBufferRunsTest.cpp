/*
 * Checks that the ring buffer's run operations do exactly what the same number of single-sample
 * calls do. A case is a list of steps that run() plays on a new ring, once sample by sample and
 * once in runs, and the two outcomes must agree in slots, length, returned samples and printed
 * diagnostics. The single-sample form is the reference, so an error shared by both would not show
 * here.
 */
#include "StdoutCapture.h"
#include "core/RingBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using tessavine::test::StdoutCapture;

namespace {

enum class Op { get, put, add, pop, remove, rewind };
// `n` must not be negative, as it also sizes the buffers in run(). `first` is an offset from the
// read position.
struct Step
{
    Op op;
    int n;
    int first = 0; // get only
};

// What a ring of `capacity` shows after the steps: every slot from readPos, the count, the
// samples returned, and the diagnostics printed.
struct Outcome
{
    std::vector<float> slots;
    int length;
    std::vector<float> returned;
    std::string printed;
};

Outcome run(int capacity, const std::vector<Step>& steps, bool inRuns)
{
    RingBuffer ring(capacity);
    Outcome outcome;
    // Counts up by 1 across all steps, so written samples are distinct and one that lands in the
    // wrong slot is noticed.
    float next = 1.0f;
    StdoutCapture capture;
    for (const Step& step : steps) {
        // Drawn for every step, even those that write nothing, so both modes give the same numbers
        // to the same step.
        std::vector<float> values(static_cast<size_t>(step.n));
        for (float& v : values) {
            v = next++;
        }
        std::vector<float> out(static_cast<size_t>(step.n), -1.0f);
        switch (step.op) {
        case Op::get:
            if (inRuns) {
                ring.getElements(step.first, out.data(), step.n);
            } else {
                for (int i = 0; i < step.n; ++i)
                    out[i] = ring.getElement(step.first + i);
            }
            break;
        case Op::put:
            if (inRuns) {
                ring.putElements(values.data(), step.n);
            } else {
                for (float v : values)
                    ring.putElement(v);
            }
            break;
        case Op::add:
            if (inRuns) {
                ring.addElements(values.data(), step.n);
            } else {
                for (float v : values)
                    ring.addElement(v);
            }
            break;
        case Op::pop:
            if (inRuns) {
                ring.popElements(out.data(), step.n);
            } else {
                for (int i = 0; i < step.n; ++i)
                    out[i] = ring.popElement();
            }
            break;
        case Op::remove:
            // Has no single-sample form here, so both modes make the same call; so does the rewind
            // below.
            ring.remove(step.n);
            break;
        case Op::rewind:
            ring.rewindLength(step.n);
            break;
        }
        if (step.op == Op::get || step.op == Op::pop) {
            outcome.returned.insert(outcome.returned.end(), out.begin(), out.end());
        }
    }
    // Taken before the slots are read, so that anything those reads might print stays out of the
    // comparison.
    outcome.printed = capture.take();
    // Reads all slots and not only the counted ones, so leftovers that a later add could pick up
    // are compared too.
    for (int i = 0; i < capacity; ++i) {
        outcome.slots.push_back(ring.getElement(i));
    }
    outcome.length = ring.getLength();
    return outcome;
}

TEST(RingBufferRuns, EqualTheSameSingleSampleOperations)
{
    struct Case
    {
        const char* name;
        int capacity;
        std::vector<Step> steps;
    };
    // The second case sends 16 samples through 12 slots and so wraps. The third puts 3 and then 7
    // into 4 slots, a run longer than the ring. The fourth pops 4 after putting 2, so two pops
    // find nothing.
    const Case cases[] = {
        {"overlap-add across the wrap",
         12,
         {{Op::add, 8},
          {Op::rewind, 4},
          {Op::pop, 3},
          {Op::add, 8},
          {Op::rewind, 4},
          {Op::pop, 5},
          {Op::add, 8},
          {Op::rewind, 4},
          {Op::get, 9, 2},
          {Op::pop, 4}}},
        {"input ring: put, read a frame, drop a hop",
         12,
         {{Op::put, 8},
          {Op::get, 8},
          {Op::remove, 4},
          {Op::put, 4},
          {Op::get, 8},
          {Op::remove, 4},
          {Op::put, 3},
          {Op::put, 1},
          {Op::get, 8}}},
        {"runs longer than the ring overflow as often as single puts",
         4,
         {{Op::put, 3}, {Op::put, 7}, {Op::add, 6}, {Op::get, 11, 1}}},
        {"popping past empty underflows and keeps the slots in range",
         5,
         {{Op::put, 2}, {Op::pop, 4}, {Op::put, 3}, {Op::add, 2}, {Op::get, 6}, {Op::pop, 9}}},
        {"empty runs change nothing", 3, {{Op::put, 0}, {Op::pop, 0}, {Op::add, 0}, {Op::get, 0}}},
    };
    for (const Case& c : cases) {
        const Outcome single = run(c.capacity, c.steps, false);
        const Outcome runs = run(c.capacity, c.steps, true);
        EXPECT_EQ(runs.slots, single.slots) << c.name;
        EXPECT_EQ(runs.length, single.length) << c.name;
        EXPECT_EQ(runs.returned, single.returned) << c.name;
        // Compares the whole text, so a run must report an overflow or underflow as often as the
        // single calls do, not once per run.
        EXPECT_EQ(runs.printed, single.printed) << c.name;
    }
}

} // namespace
