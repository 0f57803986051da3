// The transforms two complex values wide. Every value sees exactly the IEEE operations, in
// the same order, that the plain depth-first form applies to it, so the doubles are identical.
// Two layouts of the 4096-point complex transform, a position being two complex values (4
// doubles, one value per 128-bit lane):
//
//   pair:   position p = [A_p, B_p]: two frames' transforms side by side, all 12 stages in
//           lanes, with the same twiddles in both.
//   halves: position p = [x_p, x_(p+2048)] of one bit-reversed array: its first 11 stages
//           are two independent 2048-point transforms, run in lanes; the last stage pairs
//           the lanes (element j with j + 2048).
//
// The butterfly stages hold two positions by part (see Block): four real parts in one
// register, the four imaginary parts in the next. The splits work on positions.
//
// Bit reversal is folded into the loads or stores: in the halves layout, position p holds
// the two complex values at rev(p) and rev(p) + 1 of the natural order (rev: 12-bit
// reversal; rev(p + 2048) = rev(p) + 1), so each position is 4 consecutive doubles.
//
// The real split's twiddles w_k (k = 1 .. 4095) come from one recurrence whose steps depend
// on each other. Its values at 2048 to 2050 are taken while the stages' twiddles are made;
// then [w_k, w_(k+2048)] run as one register, two copies of the same recurrence, so the split
// handles bins k and k + 2048 together and the dependent chain is half as long.
//
// No fused multiply-add: target("avx2") does not enable FMA, and -ffp-contract=off holds.

#include "core/GfftAvx2.h"

#include "core/GFFT.h"

#include <immintrin.h>
#include <type_traits>

#define GFFT_AVX2 __attribute__((target("avx2")))

namespace gfft_avx2 {

namespace {

using gfft_detail::Rotation;

constexpr unsigned n = GfftWorkspace::kComplexPoints;
constexpr unsigned kHalf = n / 2;
constexpr unsigned kLastStage = n - 4; // offset of stage 4096's twiddles

// 6-bit reversal; 11- and 12-bit reversals are made of two of them.
struct Reversal6
{
    unsigned char value[64];
    constexpr Reversal6() : value()
    {
        for (unsigned i = 0; i < 64; ++i) {
            unsigned r = 0;
            for (unsigned b = 0; b < 6; ++b) {
                r |= ((i >> b) & 1u) << (5 - b);
            }
            value[i] = static_cast<unsigned char>(r);
        }
    }
};
constexpr Reversal6 kReversal6;

inline unsigned reverse12(unsigned p)
{
    return unsigned{kReversal6.value[p & 63]} << 6 | kReversal6.value[p >> 6];
}
inline unsigned reverse11(unsigned p)
{
    return unsigned{kReversal6.value[p & 63]} << 5 | kReversal6.value[p >> 6] >> 1;
}

// Sign masks: flipping a sign is exact, and x + (-y) rounds as x - y does.
GFFT_AVX2 inline __m256d realSigns()
{
    return _mm256_set_pd(0.0, -0.0, 0.0, -0.0);
}
GFFT_AVX2 inline __m256d imaginarySigns()
{
    return _mm256_set_pd(-0.0, 0.0, -0.0, 0.0);
}

// The stages' twiddles of the inverse from those of the forward transform, in place: the
// recurrences are symmetric in the sign of the imaginary part, so the inverse's values are
// the exact conjugates (the tests check it bit for bit). The imaginary part becomes 0 - wi,
// which is -wi except at w = 1, where both recurrences start from +0.
GFFT_AVX2 void conjugateStageTwiddles(double* table)
{
    const __m256d zero = _mm256_setzero_pd();
    for (unsigned i = 0; i < gfft_detail::kStageTableLength<n>; i += 4) {
        const __m256d w = _mm256_loadu_pd(table + i);
        _mm256_storeu_pd(table + i, _mm256_blend_pd(w, _mm256_sub_pd(zero, w), 0b1010));
    }
}

GFFT_AVX2 inline __m256d lanePair(__m128d low, __m128d high)
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

// A block: 8 doubles, two positions by part, so that one register holds four real parts and
// the next the four imaginary ones. Block b holds positions 2b and 2b + 1:
//   re = [c0.re, c1.re, d0.re, d1.re],  im = [c0.im, c1.im, d0.im, d1.im]
// where position 2b = [c0, d0] and position 2b + 1 = [c1, d1] (lane 0 and lane 1). In this form
// a butterfly takes four products and six sums for four complex values, instead of working
// on (re, im) pairs; every value still sees the operations of the literal form:
//   tr = br wr - bi wi,  ti = br wi + bi wr,  b = a - t,  a = a + t.
// A block occupies the memory of the two positions it holds.
struct Block
{
    __m256d re, im;
};

GFFT_AVX2 inline Block loadBlock(const double* p)
{
    return {_mm256_loadu_pd(p), _mm256_loadu_pd(p + 4)};
}
GFFT_AVX2 inline void storeBlock(double* p, Block x)
{
    _mm256_storeu_pd(p, x.re);
    _mm256_storeu_pd(p + 4, x.im);
}

// Two positions (4 doubles each, [c, d] interleaved) as one block, and back.
GFFT_AVX2 inline Block blockOf(__m256d first, __m256d second)
{
    return {_mm256_unpacklo_pd(first, second), _mm256_unpackhi_pd(first, second)};
}
GFFT_AVX2 inline __m256d firstPosition(Block x)
{
    return _mm256_unpacklo_pd(x.re, x.im);
}
GFFT_AVX2 inline __m256d secondPosition(Block x)
{
    return _mm256_unpackhi_pd(x.re, x.im);
}

// Twiddles k and k + 1 of a stage (table entries at w) for both lanes: [wk, wk1, wk, wk1].
struct Twiddles
{
    __m256d re, im;
};
GFFT_AVX2 inline Twiddles twiddlePair(const double* w)
{
    const __m256d t = _mm256_loadu_pd(w); // [wr_k, wi_k, wr_k+1, wi_k+1]
    return {_mm256_permute4x64_pd(t, 0x88), _mm256_permute4x64_pd(t, 0xDD)};
}

GFFT_AVX2 inline void butterfly(Block& a, Block& b, Twiddles w)
{
    const __m256d tr = _mm256_sub_pd(_mm256_mul_pd(b.re, w.re), _mm256_mul_pd(b.im, w.im));
    const __m256d ti = _mm256_add_pd(_mm256_mul_pd(b.re, w.im), _mm256_mul_pd(b.im, w.re));
    b.re = _mm256_sub_pd(a.re, tr);
    b.im = _mm256_sub_pd(a.im, ti);
    a.re = _mm256_add_pd(a.re, tr);
    a.im = _mm256_add_pd(a.im, ti);
}

// Stage 2 inside a block, whose positions are each other's partners (twiddle 1):
// [x0 + x1, x0 - x1, x2 + x3, x2 - x3], the difference written x0 + (-x1).
GFFT_AVX2 inline __m256d sumAndDifference(__m256d x)
{
    return _mm256_add_pd(_mm256_unpacklo_pd(x, x),
                         _mm256_xor_pd(_mm256_unpackhi_pd(x, x), imaginarySigns()));
}

// Stages S/2 and S in one pass, then the pairs above: in a group of S positions, the round
// for positions k, k + 1 (one block per quarter) pairs quarter 0 with 1 and 2 with 3 (stage
// S/2, twiddles k, k + 1), then 0 with 2 and 1 with 3 (stage S, twiddles k, k + 1 and
// k + S/4, k + S/4 + 1).
template <unsigned N, unsigned S, bool ToPositions>
GFFT_AVX2 void laneStagePairs(double* blocks, const double* table)
{
    if constexpr (S <= N) {
        constexpr unsigned quarter = S / 8; // blocks
        constexpr bool last = 4 * S > N;
        const double* half = table + S / 2 - 4;
        const double* full = table + S - 4;
        for (unsigned g = 0; g < N / 2; g += S / 2) {
            double* p = blocks + 8 * g;
            for (unsigned i = 0; i < quarter; ++i) {
                double* p0 = p + 8 * i;
                double* p1 = p0 + 8 * quarter;
                double* p2 = p1 + 8 * quarter;
                double* p3 = p2 + 8 * quarter;
                Block x0 = loadBlock(p0), x1 = loadBlock(p1), x2 = loadBlock(p2),
                      x3 = loadBlock(p3);
                const Twiddles w = twiddlePair(half + 4 * i);
                butterfly(x0, x1, w);
                butterfly(x2, x3, w);
                butterfly(x0, x2, twiddlePair(full + 4 * i));
                butterfly(x1, x3, twiddlePair(full + 4 * i + S / 2));
                auto store = [](double* where, Block x) GFFT_AVX2 {
                    if constexpr (ToPositions && last) {
                        _mm256_storeu_pd(where, firstPosition(x));
                        _mm256_storeu_pd(where + 4, secondPosition(x));
                    } else {
                        storeBlock(where, x);
                    }
                };
                store(p0, x0);
                store(p1, x1);
                store(p2, x2);
                store(p3, x3);
            }
        }
        laneStagePairs<N, 4 * S, ToPositions>(blocks, table);
    } else if constexpr (S / 2 == N) {
        // A lone last stage N: position k with k + N/2 (twiddles k, k + 1).
        static_assert(!ToPositions, "only the halves layout ends in a lone stage");
        constexpr unsigned half = N / 4; // blocks
        const double* full = table + N - 4;
        for (unsigned i = 0; i < half; ++i) {
            Block x0 = loadBlock(blocks + 8 * i);
            Block x1 = loadBlock(blocks + 8 * (i + half));
            butterfly(x0, x1, twiddlePair(full + 4 * i));
            storeBlock(blocks + 8 * i, x0);
            storeBlock(blocks + 8 * (i + half), x1);
        }
    }
}

// The stages of an N-point transform in both lanes of `blocks` (N / 2 blocks), two per pass
// over the data and a lone last one where their number is odd. FromPositions: the data
// arrive as positions and become blocks in the first pass. ToPositions: the last pass leaves
// positions again (the N = 4096 pair only, for the real split).
template <unsigned N, bool FromPositions, bool ToPositions>
GFFT_AVX2 void laneStages(double* blocks, const double* table)
{
    // Stages 2 and 4: groups of two blocks; stage 4's twiddles 0 and 1 serve every group.
    const Twiddles stage4 = twiddlePair(table);
    for (unsigned g = 0; g < N / 2; g += 2) {
        double* p = blocks + 8 * g;
        Block x0 = loadBlock(p);
        Block x1 = loadBlock(p + 8);
        if constexpr (FromPositions) {
            x0 = blockOf(x0.re, x0.im);
            x1 = blockOf(x1.re, x1.im);
        }
        x0 = {sumAndDifference(x0.re), sumAndDifference(x0.im)};
        x1 = {sumAndDifference(x1.re), sumAndDifference(x1.im)};
        butterfly(x0, x1, stage4);
        storeBlock(p, x0);
        storeBlock(p + 8, x1);
    }
    laneStagePairs<N, 16, ToPositions>(blocks, table);
}

// Four values held by part back as (re, im) pairs: the first two (0x20) or the last two (0x31).
template <int Selector> GFFT_AVX2 inline __m256d interleaved(Block z)
{
    return _mm256_permute2f128_pd(_mm256_unpacklo_pd(z.re, z.im), _mm256_unpackhi_pd(z.re, z.im),
                                  Selector);
}

// The last stage of the halves layout, four positions per round: element j of the first half
// with element j of the second (twiddle j of stage 4096). store(j, a, b) receives
// a = [Z_j, Z_(j+1)] and b = [Z_(j+2048), Z_(j+2049)] for j = 0, 2, 4, ...
template <class Store>
GFFT_AVX2 inline void crossLaneStage(const double* blocks, const double* table, Store store)
{
    for (unsigned j = 0; j < kHalf; j += 4) {
        const Block x = loadBlock(blocks + 4 * j);
        const Block y = loadBlock(blocks + 4 * j + 8);
        Block a{_mm256_permute2f128_pd(x.re, y.re, 0x20), _mm256_permute2f128_pd(x.im, y.im, 0x20)};
        Block b{_mm256_permute2f128_pd(x.re, y.re, 0x31), _mm256_permute2f128_pd(x.im, y.im, 0x31)};
        const __m256d t0 = _mm256_loadu_pd(table + kLastStage + 2 * j);
        const __m256d t1 = _mm256_loadu_pd(table + kLastStage + 2 * j + 4);
        const Twiddles w{_mm256_permute4x64_pd(_mm256_unpacklo_pd(t0, t1), 0xD8),
                         _mm256_permute4x64_pd(_mm256_unpackhi_pd(t0, t1), 0xD8)};
        butterfly(a, b, w);
        store(j, interleaved<0x20>(a), interleaved<0x20>(b));
        store(j + 2, interleaved<0x31>(a), interleaved<0x31>(b));
    }
}

// The packed real spectrum's element k from Z_k and Z_(4096-k), lane by lane as
// GFFT::splitElement: X_k = [(Re Z_k + Re Z_m) / 2 + (wr u - wi v),
//                            (Im Z_k - Im Z_m) / 2 + (wi u + wr v)].
GFFT_AVX2 inline __m256d splitElements(__m256d zk, __m256d zm, __m256d w)
{
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d high = imaginarySigns();
    const __m256d sums = _mm256_mul_pd(_mm256_add_pd(zk, _mm256_xor_pd(zm, high)), half);
    const __m256d uv =
        _mm256_mul_pd(_mm256_add_pd(_mm256_shuffle_pd(zk, zm, 0b0101),
                                    _mm256_xor_pd(_mm256_shuffle_pd(zm, zk, 0b0101), high)),
                      half);
    const __m256d wTurned = _mm256_xor_pd(_mm256_permute_pd(w, 0b0101), realSigns());
    const __m256d rotated = _mm256_add_pd(_mm256_mul_pd(w, _mm256_unpacklo_pd(uv, uv)),
                                          _mm256_mul_pd(wTurned, _mm256_unpackhi_pd(uv, uv)));
    return _mm256_add_pd(sums, rotated);
}

// The inverse's pre-split of bins k and m = 4096 - k, lane by lane as GFFT::ifftReal:
//   Y = (Im X_k + Im X_m) / 2,  Z = (Re X_k - Re X_m) / 2,  |w|^2 = wr wr + wi wi,
//   out = [(Re X_k + Re X_m) / 2 - (wr Y + wi Z) / |w|^2,
//          (Im X_k - Im X_m) / 2 + (wr Z - wi Y) / |w|^2]
// with w the inverse's twiddle. IEEE division is exactly rounded in every lane.
GFFT_AVX2 inline __m256d preSplitElements(__m256d xk, __m256d xm, __m256d w)
{
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d high = imaginarySigns();
    const __m256d sums = _mm256_mul_pd(_mm256_add_pd(xk, _mm256_xor_pd(xm, high)), half);
    const __m256d yz =
        _mm256_mul_pd(_mm256_add_pd(_mm256_permute_pd(xk, 0b0101),
                                    _mm256_xor_pd(_mm256_permute_pd(xm, 0b0101), high)),
                      half); // [Y, Z]
    const __m256d squares = _mm256_mul_pd(w, w);
    const __m256d magnitude = _mm256_add_pd(squares, _mm256_permute_pd(squares, 0b0101));
    const __m256d rotated =
        _mm256_add_pd(_mm256_mul_pd(_mm256_unpacklo_pd(w, w), yz),
                      _mm256_mul_pd(_mm256_xor_pd(_mm256_unpackhi_pd(w, w), high),
                                    _mm256_permute_pd(yz, 0b0101))); // [wr Y + wi Z, wr Z - wi Y]
    return _mm256_add_pd(sums, _mm256_xor_pd(_mm256_div_pd(rotated, magnitude), realSigns()));
}

// Two copies of the split's recurrence in one register, each advanced as Rotation::advance:
// w' = w + (w [wpr, wpr] + [wi, wr] [-wpi, wpi]) lane by lane.
struct TwinRotation
{
    __m256d w, wp, wq;

    GFFT_AVX2 TwinRotation(const Rotation& low, const Rotation& high)
        : w(_mm256_set_pd(high.wi, high.wr, low.wi, low.wr)), wp(_mm256_set1_pd(low.wpr)),
          wq(_mm256_set_pd(low.wpi, -low.wpi, low.wpi, -low.wpi))
    {}
    GFFT_AVX2 void advance()
    {
        w = _mm256_add_pd(w, _mm256_add_pd(_mm256_mul_pd(w, wp),
                                           _mm256_mul_pd(_mm256_permute_pd(w, 0b0101), wq)));
    }
};

// The split's twiddles at k = 2048, 2049 and 2050, the starts of the twin recurrences.
struct SplitStarts
{
    Rotation w2048, w2049, w2050;
};

// Fills `table` with every stage's twiddles (gfft_detail::fillStageTable) and, in the same
// loop, runs the split's recurrence up to k = 2050. The recurrences are chains of dependent
// steps that leave the core mostly idle, so extra(r) (r = 0 .. 2047) does independent work
// beside them: the loads into the lanes.
template <class Extra> GFFT_AVX2 inline SplitStarts fillTables(double* table, Extra extra)
{
    Rotation split = gfft_detail::splitRotation();
    SplitStarts starts{};
    gfft_detail::fillStageTable<n, false>(table, [&](unsigned r) GFFT_AVX2 {
        if (r == kHalf - 1) {
            starts.w2048 = split;
        }
        split.advance(); // w_(r+2)
        extra(r);
    });
    starts.w2049 = split;
    split.advance();
    starts.w2050 = split;
    return starts;
}

GFFT_AVX2 inline __m128d value(const Rotation& r)
{
    return _mm_set_pd(r.wi, r.wr);
}

// The 128-bit split of one bin, for the bins that have no partner lane (k = 2048).
GFFT_AVX2 inline __m128d splitElement(__m128d zk, __m128d zm, __m128d w)
{
    return _mm256_castpd256_pd128(
        splitElements(lanePair(zk, zk), lanePair(zm, zm), lanePair(w, w)));
}

// The split of the two transforms in the pair layout (position p = [A_p, B_p] in natural
// order), bins k and k + 2048 per round: emit(k, x) receives x = [XA_k, XB_k] for
// k = 1 .. 4095, emitEnds(z0) the values [ZA_0, ZB_0] that make elements 0 and 1.
template <class Emit, class EmitEnds>
GFFT_AVX2 inline void splitPair(const double* pair, const SplitStarts& starts, Emit emit,
                                EmitEnds emitEnds)
{
    emitEnds(_mm256_loadu_pd(pair));
    {
        const __m256d z = _mm256_loadu_pd(pair + 4 * kHalf);
        const __m128d w = value(starts.w2048);
        emit(kHalf, splitElements(z, z, lanePair(w, w)));
    }
    TwinRotation twin(gfft_detail::splitRotation(), starts.w2049);
    for (unsigned j = 1; j < kHalf; ++j) {
        const __m256d low = _mm256_permute2f128_pd(twin.w, twin.w, 0x00);
        const __m256d high = _mm256_permute2f128_pd(twin.w, twin.w, 0x11);
        emit(j, splitElements(_mm256_loadu_pd(pair + 4 * j), _mm256_loadu_pd(pair + 4 * (n - j)),
                              low));
        emit(j + kHalf, splitElements(_mm256_loadu_pd(pair + 4 * (j + kHalf)),
                                      _mm256_loadu_pd(pair + 4 * (kHalf - j)), high));
        twin.advance();
    }
}

// [A, B] spectra elements 0 and 1: [Re Z_0 + Im Z_0, Re Z_0 - Im Z_0] for each lane.
GFFT_AVX2 inline __m256d splitEnds(__m256d z0)
{
    const __m256d swapped = _mm256_permute_pd(z0, 0b0101);
    return _mm256_add_pd(_mm256_xor_pd(z0, imaginarySigns()) /* [re, -im] */, swapped);
}

// The inverse's pre-split from a packed spectrum into the halves layout, bins k, k + 1,
// k + 2048 and k + 2049 per round (k even): [Y_k, Y_(k+1)] goes to position rev(k) and
// [Y_(k+2048), Y_(k+2049)] to rev(k) + 1.
GFFT_AVX2 void preSplit(const double* spectrum, const SplitStarts& starts, double* lanes)
{
    const __m256d conjugate = imaginarySigns();
    auto load = [&](unsigned k) GFFT_AVX2 { return _mm256_loadu_pd(spectrum + 2 * k); };
    // [X_(m), X_(m-1)] from the pair at m - 1.
    auto loadMirrored = [&](unsigned m) GFFT_AVX2 {
        const __m256d x = _mm256_loadu_pd(spectrum + 2 * (m - 1));
        return _mm256_permute2f128_pd(x, x, 0x01);
    };
    // The lane selector must be a constant for the instruction: it comes as a type.
    auto twiddles = [&](__m256d first, __m256d second, auto selector) GFFT_AVX2 {
        return _mm256_xor_pd(_mm256_permute2f128_pd(first, second, decltype(selector)::value),
                             conjugate);
    };
    using LowLanes = std::integral_constant<int, 0x20>;
    using HighLanes = std::integral_constant<int, 0x31>;
    auto store = [&](unsigned k, __m256d low, __m256d high)
                     GFFT_AVX2 { storeBlock(lanes + 4 * reverse12(k), blockOf(low, high)); };

    // Round k = 0: bin 0 holds the DC and Nyquist values and has no twiddle.
    {
        const __m128d w1 = value(gfft_detail::splitRotation());
        const __m256d first = lanePair(w1, w1); // lane 0 unused
        const __m256d second = lanePair(w1, value(starts.w2049));
        const __m256d mirrored =
            lanePair(_mm_loadu_pd(spectrum), _mm_loadu_pd(spectrum + 2 * (n - 1)));
        __m256d low = preSplitElements(load(0), mirrored, twiddles(first, second, LowLanes{}));
        const __m256d high =
            preSplitElements(load(kHalf), loadMirrored(kHalf),
                             twiddles(lanePair(w1, value(starts.w2048)), second, HighLanes{}));
        const __m128d ends =
            _mm_set_pd((spectrum[0] - spectrum[1]) / 2, (spectrum[0] + spectrum[1]) / 2);
        low = _mm256_insertf128_pd(low, ends, 0);
        store(0, low, high);
    }
    Rotation w2 = gfft_detail::splitRotation();
    w2.advance();
    TwinRotation twin(w2, starts.w2050);
    for (unsigned k = 2; k < kHalf; k += 2) {
        const __m256d first = twin.w; // [w_k, w_(k+2048)]
        twin.advance();
        const __m256d second = twin.w; // [w_(k+1), w_(k+2049)]
        twin.advance();
        const __m256d low =
            preSplitElements(load(k), loadMirrored(n - k), twiddles(first, second, LowLanes{}));
        const __m256d high = preSplitElements(load(k + kHalf), loadMirrored(kHalf - k),
                                              twiddles(first, second, HighLanes{}));
        store(k, low, high);
    }
}

// Natural-order frames into the pair layout, bit-reversed on the way: position p holds
// element rev(p) of both; block b holds positions 2b and 2b + 1.
GFFT_AVX2 inline void loadPairBlock(const double* a, const double* b, double* lanes, unsigned block)
{
    auto position = [&](unsigned p) GFFT_AVX2 {
        const unsigned r = 2 * reverse12(p);
        return lanePair(_mm_loadu_pd(a + r), _mm_loadu_pd(b + r));
    };
    storeBlock(lanes + 8 * block, blockOf(position(2 * block), position(2 * block + 1)));
}

// The inverse through the halves layout, with the tables of fillTables: conjugates the stages'
// twiddles, pre-splits, runs 11 stages in lanes, then the last stage hands [x_(2j) .. x_(2j+3)] and
// [x_(2j+4096) .. x_(2j+4099)] (4096 times the frame) to store.
template <class Store>
GFFT_AVX2 inline void inverseHalves(const double* spectrum, const SplitStarts& starts,
                                    GfftWorkspace& work, Store store)
{
    conjugateStageTwiddles(work.stageTwiddles);
    preSplit(spectrum, starts, work.lanes);
    laneStages<kHalf, false, false>(work.lanes, work.stageTwiddles);
    crossLaneStage(work.lanes, work.stageTwiddles, store);
}

// The processor's frame input: the rings' samples windowed into the pair layout, position p
// holding samples 2 rev(p) and 2 rev(p) + 1 of both frames times win(j), in double:
// win(j) = window[j] below 4096 and window[8191 - j] above. rev(p) < 2048 exactly for even p.
GFFT_AVX2 inline __m256d windowedPosition(const float* omni, const float* eight,
                                          const double* window, unsigned p)
{
    auto twoFloats = [](const float* x) GFFT_AVX2 {
        return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)));
    };
    const unsigned j = 2 * reverse12(p);
    const __m256d samples =
        _mm256_cvtps_pd(_mm_movelh_ps(twoFloats(omni + j), twoFloats(eight + j)));
    __m128d w;
    if (p % 2 == 0) {
        w = _mm_loadu_pd(window + j);
    } else {
        const __m128d mirrored = _mm_loadu_pd(window + (2 * n - 2 - j));
        w = _mm_shuffle_pd(mirrored, mirrored, 1);
    }
    return _mm256_mul_pd(samples, lanePair(w, w));
}

template <FrameMix Mix>
GFFT_AVX2 void weightAndCombine(const double* pair, const SplitStarts& starts, const double* h,
                                double* spectrum)
{
    auto mix = [](__m256d x, __m128d weight) GFFT_AVX2 {
        // x = [omni, eight] element; omni * h + eight * (1 - h) as the processor's literal
        // form: each part weighted first, then summed.
        const __m128d omni = _mm256_castpd256_pd128(x);
        const __m128d eight = _mm256_extractf128_pd(x, 1);
        const __m128d one = _mm_set1_pd(1.0);
        if constexpr (Mix == FrameMix::omniAlone) {
            return _mm_mul_pd(omni, weight);
        } else if constexpr (Mix == FrameMix::eightAlone) {
            return _mm_mul_pd(eight, _mm_sub_pd(one, weight));
        } else {
            return _mm_add_pd(_mm_mul_pd(omni, weight), _mm_mul_pd(eight, _mm_sub_pd(one, weight)));
        }
    };
    splitPair(
        pair, starts,
        [&](unsigned k, __m256d x)
            GFFT_AVX2 { _mm_storeu_pd(spectrum + 2 * k, mix(x, _mm_set1_pd(h[k]))); },
        [&](__m256d z0) GFFT_AVX2 {
            // Element 0 (DC) takes H[0], element 1 (Nyquist) the curve's last bin.
            _mm_storeu_pd(spectrum, mix(splitEnds(z0), _mm_set_pd(h[n - 1], h[0])));
        });
}

} // namespace

GFFT_AVX2 void fftReal(double* data, double* out)
{
    // out is free until the split, so it holds the stages' twiddles meanwhile. Beside them,
    // the bit reversal into the halves layout: 32-byte blocks exchanged with their 11-bit
    // mirror.
    const SplitStarts starts = fillTables(out, [&](unsigned q) GFFT_AVX2 {
        const unsigned r = reverse11(q);
        if (r > q) {
            const __m256d x = _mm256_loadu_pd(data + 4 * q);
            _mm256_storeu_pd(data + 4 * q, _mm256_loadu_pd(data + 4 * r));
            _mm256_storeu_pd(data + 4 * r, x);
        }
    });
    laneStages<kHalf, true, false>(data, out);
    // In place: position j becomes [Z_j, Z_(j+2048)].
    crossLaneStage(data, out, [&](unsigned j, __m256d a, __m256d b) GFFT_AVX2 {
        _mm256_storeu_pd(data + 4 * j, _mm256_permute2f128_pd(a, b, 0x20));
        _mm256_storeu_pd(data + 4 * j + 4, _mm256_permute2f128_pd(a, b, 0x31));
    });

    // Bins j and j + 2048 per round: Z_j and Z_(j+2048) at position j, their mirrors
    // Z_(4096-j) and Z_(2048-j) at position 2048 - j.
    const __m256d z0 = _mm256_loadu_pd(data);
    _mm_storeu_pd(out, _mm256_castpd256_pd128(splitEnds(z0)));
    const __m128d z2048 = _mm256_extractf128_pd(z0, 1);
    _mm_storeu_pd(out + n, splitElement(z2048, z2048, value(starts.w2048)));
    TwinRotation twin(gfft_detail::splitRotation(), starts.w2049);
    for (unsigned j = 1; j < kHalf; ++j) {
        const __m256d mirror = _mm256_loadu_pd(data + 4 * (kHalf - j));
        const __m256d x = splitElements(_mm256_loadu_pd(data + 4 * j),
                                        _mm256_permute2f128_pd(mirror, mirror, 0x01), twin.w);
        _mm_storeu_pd(out + 2 * j, _mm256_castpd256_pd128(x));
        _mm_storeu_pd(out + 2 * j + n, _mm256_extractf128_pd(x, 1));
        twin.advance();
    }
}

GFFT_AVX2 void fftRealPair(const double* dataA, const double* dataB, double* outA, double* outB,
                           GfftWorkspace& work)
{
    const SplitStarts starts = fillTables(work.stageTwiddles, [&](unsigned r) GFFT_AVX2 {
        loadPairBlock(dataA, dataB, work.lanes, r);
    });
    laneStages<n, false, true>(work.lanes, work.stageTwiddles);
    auto emit = [&](double* a, double* b, __m256d x) GFFT_AVX2 {
        _mm_storeu_pd(a, _mm256_castpd256_pd128(x));
        _mm_storeu_pd(b, _mm256_extractf128_pd(x, 1));
    };
    splitPair(
        work.lanes, starts,
        [&](unsigned k, __m256d x) GFFT_AVX2 { emit(outA + 2 * k, outB + 2 * k, x); },
        [&](__m256d z0) GFFT_AVX2 { emit(outA, outB, splitEnds(z0)); });
}

GFFT_AVX2 void ifftReal(const double* spectrum, double* out, GfftWorkspace& work)
{
    const SplitStarts starts = fillTables(work.stageTwiddles, [](unsigned) {});
    inverseHalves(spectrum, starts, work, [&](unsigned j, __m256d a, __m256d b) GFFT_AVX2 {
        _mm256_storeu_pd(out + 2 * j, a);
        _mm256_storeu_pd(out + 2 * j + n, b);
    });
}

GFFT_AVX2 void weightedFrame(const float* omni, const float* eight, const double* window,
                             const double* curve, FrameMix mix, GfftWorkspace& work,
                             double* spectrum, float* out)
{
    // One set of tables serves the frame's forward and inverse transforms.
    const SplitStarts starts = fillTables(work.stageTwiddles, [&](unsigned r) GFFT_AVX2 {
        storeBlock(work.lanes + 8 * r, blockOf(windowedPosition(omni, eight, window, 2 * r),
                                               windowedPosition(omni, eight, window, 2 * r + 1)));
    });
    laneStages<n, false, true>(work.lanes, work.stageTwiddles);
    switch (mix) {
    case FrameMix::both:
        weightAndCombine<FrameMix::both>(work.lanes, starts, curve, spectrum);
        break;
    case FrameMix::omniAlone:
        weightAndCombine<FrameMix::omniAlone>(work.lanes, starts, curve, spectrum);
        break;
    case FrameMix::eightAlone:
        weightAndCombine<FrameMix::eightAlone>(work.lanes, starts, curve, spectrum);
        break;
    }
    // The inverse yields 4096 times the frame; 1/4096 is a power of two, so exact.
    const __m256d scale = _mm256_set1_pd(0.000244140625);
    inverseHalves(spectrum, starts, work, [&](unsigned j, __m256d a, __m256d b) GFFT_AVX2 {
        _mm_storeu_ps(out + 2 * j, _mm256_cvtpd_ps(_mm256_mul_pd(a, scale)));
        _mm_storeu_ps(out + 2 * j + n, _mm256_cvtpd_ps(_mm256_mul_pd(b, scale)));
    });
}

} // namespace gfft_avx2
