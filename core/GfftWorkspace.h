#pragma once

// Memory the 8192-point transforms work in, owned by their caller (each processor holds one),
// so that nothing large sits on the audio thread's stack: 192 KiB. Its contents matter only
// within one call; nothing in it outlives the call that fills it.
struct GfftWorkspace
{
    static constexpr unsigned kComplexPoints = 4096;

    // The butterfly stages' twiddles, stage N at offset N - 4 (2 x 4096 - 4 doubles used).
    alignas(64) double stageTwiddles[2 * kComplexPoints];
    // Two complex values per 32-byte position: the two frames of a pair, or the two halves of
    // one frame, side by side (see GfftAvx2.cpp).
    alignas(64) double lanes[4 * kComplexPoints];
};
