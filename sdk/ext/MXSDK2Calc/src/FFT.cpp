// Radix-2 FFT: depth-first radix-4 decimation in frequency, small-size
// codelets, blocked bit reversal. See FFT.h.
#include "FFT.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// w_n^j = e^(-2 pi i j / n) for j < n/4 of one transform size n = 2^k.
struct TwiddleTable {
    std::unique_ptr<double[]> re;
    std::unique_ptr<double[]> im;
};

// Built once per size, read-only afterwards.
class TwiddleCache {
public:
    const TwiddleTable* get(unsigned k)
    {
        std::call_once(m_once[k], [this, k] { build(k); });
        return m_table[k].re ? &m_table[k] : nullptr;
    }

private:
    void build(unsigned k)
    {
        const size_t n = size_t(1) << k, quarter = n / 4;
        TwiddleTable t;
        t.re.reset(new (std::nothrow) double[quarter]);
        t.im.reset(new (std::nothrow) double[quarter]);
        if (!t.re || !t.im)
            return;
        for (size_t j = 0; j < quarter; ++j) {
            const long double a = -2 * kPiL * static_cast<long double>(j) / static_cast<long double>(n);
            t.re[j] = static_cast<double>(std::cos(a));
            t.im[j] = static_cast<double>(std::sin(a));
        }
        m_table[k] = std::move(t);
    }
    std::array<TwiddleTable, kFFTMaxExponent + 1> m_table;
    std::array<std::once_flag, kFFTMaxExponent + 1> m_once;
};

TwiddleCache& twiddleCache()
{
    static TwiddleCache cache;
    return cache;
}

// One radix-4 decimation-in-frequency pass over n = 4q values: quarter s
// receives the sub-sequence of the frequencies k = 0, 2, 1, 3 (mod 4), each
// multiplied by its twiddle, so that the whole transform ends in plain
// bit-reversed order.
inline __attribute__((always_inline)) void radix4Kernel(double* __restrict r0, double* __restrict r1,
                                                        double* __restrict r2, double* __restrict r3,
                                                        double* __restrict i0, double* __restrict i1,
                                                        double* __restrict i2, double* __restrict i3, size_t q,
                                                        const double* __restrict wr, const double* __restrict wi)
{
    for (size_t j = 0; j < q; ++j) {
        const double ar = r0[j], ai = i0[j], br = r1[j], bi = i1[j];
        const double cr = r2[j], ci = i2[j], dr = r3[j], di = i3[j];
        const double t0r = ar + cr, t0i = ai + ci, t1r = ar - cr, t1i = ai - ci;
        const double t2r = br + dr, t2i = bi + di;
        const double t3r = bi - di, t3i = dr - br;  // -i (b - d)
        const double w1r = wr[j], w1i = wi[j];
        const double w2r = w1r * w1r - w1i * w1i, w2i = 2 * w1r * w1i;
        const double w3r = w2r * w1r - w2i * w1i, w3i = w2r * w1i + w2i * w1r;
        const double y2r = t0r - t2r, y2i = t0i - t2i;
        const double y1r = t1r + t3r, y1i = t1i + t3i;
        const double y3r = t1r - t3r, y3i = t1i - t3i;
        r0[j] = t0r + t2r;
        i0[j] = t0i + t2i;
        r1[j] = y2r * w2r - y2i * w2i;
        i1[j] = y2r * w2i + y2i * w2r;
        r2[j] = y1r * w1r - y1i * w1i;
        i2[j] = y1r * w1i + y1i * w1r;
        r3[j] = y3r * w3r - y3i * w3i;
        i3[j] = y3r * w3i + y3i * w3r;
    }
}

#define MX_RADIX4_ARGS                                                                                                 \
    double *__restrict r0, double *__restrict r1, double *__restrict r2, double *__restrict r3, double *__restrict i0, \
        double *__restrict i1, double *__restrict i2, double *__restrict i3, size_t q, const double *__restrict wr,    \
        const double *__restrict wi

// The same pass built for AVX2, chosen at run time where the processor has
// it; the arithmetic is the same, so are the results.
__attribute__((target("avx2"))) void radix4PassAvx2(MX_RADIX4_ARGS)
{
    radix4Kernel(r0, r1, r2, r3, i0, i1, i2, i3, q, wr, wi);
}
void radix4PassBaseline(MX_RADIX4_ARGS) { radix4Kernel(r0, r1, r2, r3, i0, i1, i2, i3, q, wr, wi); }
#undef MX_RADIX4_ARGS

// Twiddles of a small transform, computed once.
template <unsigned K>
struct SmallTwiddles {
    double re[(1u << K) / 2];
    double im[(1u << K) / 2];
    SmallTwiddles()
    {
        for (unsigned j = 0; j < (1u << K) / 2; ++j) {
            const long double a = -2 * kPiL * j / (1u << K);
            re[j] = static_cast<double>(std::cos(a));
            im[j] = static_cast<double>(std::sin(a));
        }
    }
};

// Complete decimation in frequency of 2^K values (bit-reversed output): the
// same radix-4 passes as the large sizes, with the sizes known at compile
// time so that they unroll and vectorise.
template <unsigned K>
inline __attribute__((always_inline)) void leaf(double* __restrict re, double* __restrict im)
{
    if constexpr (K == 1) {
        const double ar = re[0], ai = im[0], br = re[1], bi = im[1];
        re[0] = ar + br;
        im[0] = ai + bi;
        re[1] = ar - br;
        im[1] = ai - bi;
    } else if constexpr (K == 2) {
        // Twiddles 1 and -i.
        const double t0r = re[0] + re[2], t0i = im[0] + im[2], t1r = re[0] - re[2], t1i = im[0] - im[2];
        const double t2r = re[1] + re[3], t2i = im[1] + im[3], t3r = im[1] - im[3], t3i = re[3] - re[1];
        re[0] = t0r + t2r;
        im[0] = t0i + t2i;
        re[1] = t0r - t2r;
        im[1] = t0i - t2i;
        re[2] = t1r + t3r;
        im[2] = t1i + t3i;
        re[3] = t1r - t3r;
        im[3] = t1i - t3i;
    } else if constexpr (K == 3) {
        // One radix-2 step with the eighth roots 1, (1 - i)/sqrt 2, -i and
        // -(1 + i)/sqrt 2, then two 4-point transforms.
        constexpr double c = 0.70710678118654752440;
        double r[8], i[8];
        for (unsigned j = 0; j < 4; ++j) {
            r[j] = re[j] + re[j + 4];
            i[j] = im[j] + im[j + 4];
            r[j + 4] = re[j] - re[j + 4];
            i[j + 4] = im[j] - im[j + 4];
        }
        double dr = r[5], di = i[5];
        r[5] = c * (dr + di);
        i[5] = c * (di - dr);
        dr = r[6], di = i[6];
        r[6] = di;
        i[6] = -dr;
        dr = r[7], di = i[7];
        r[7] = c * (di - dr);
        i[7] = -c * (dr + di);
        leaf<2>(r, i);
        leaf<2>(r + 4, i + 4);
        for (unsigned j = 0; j < 8; ++j) {
            re[j] = r[j];
            im[j] = i[j];
        }
    } else if constexpr (K >= 4) {
        static const SmallTwiddles<K> tw;
        constexpr size_t q = (size_t(1) << K) / 4;
        radix4Kernel(re, re + q, re + 2 * q, re + 3 * q, im, im + q, im + 2 * q, im + 3 * q, q, tw.re, tw.im);
        for (size_t s = 0; s < 4; ++s)
            leaf<K - 2>(re + s * q, im + s * q);
    }
}

template <unsigned K>
__attribute__((target("avx2"))) void codeletAvx2(double* re, double* im)
{
    leaf<K>(re, im);
}
template <unsigned K>
void codeletBaseline(double* re, double* im)
{
    leaf<K>(re, im);
}

template <unsigned K>
void codelet(double* re, double* im)
{
    if (haveAvx2())
        codeletAvx2<K>(re, im);
    else
        codeletBaseline<K>(re, im);
}

bool difRecursive(double* re, double* im, unsigned k)
{
    switch (k) {
        case 0:
            return true;
        case 1:
            codelet<1>(re, im);
            return true;
        case 2:
            codelet<2>(re, im);
            return true;
        case 3:
            codelet<3>(re, im);
            return true;
        case 4:
            codelet<4>(re, im);
            return true;
        case 5:
            codelet<5>(re, im);
            return true;
        case 6:
            codelet<6>(re, im);
            return true;
        case 7:
            codelet<7>(re, im);
            return true;
        default:
            break;
    }
    const TwiddleTable* t = twiddleCache().get(k);
    if (!t)
        return false;
    const size_t q = (size_t(1) << k) / 4;
    auto* pass = haveAvx2() ? radix4PassAvx2 : radix4PassBaseline;
    pass(re, re + q, re + 2 * q, re + 3 * q, im, im + q, im + 2 * q, im + 3 * q, q, t->re.get(), t->im.get());
    for (size_t s = 0; s < 4; ++s)
        if (!difRecursive(re + s * q, im + s * q, k - 2))
            return false;
    return true;
}

unsigned reverseBits(unsigned x, unsigned bits)
{
    unsigned r = 0;
    for (unsigned b = 0; b < bits; ++b) {
        r = (r << 1) | (x & 1u);
        x >>= 1;
    }
    return r;
}

// Bit reversal of 2^e values. The index is split into (high, middle, low)
// with q-bit high and low parts; rev(h, m, l) = (rev l, rev m, rev h), so
// the 2^q x 2^q tile of one middle value maps, transposed, onto the tile of
// the reversed middle value. Tiles are moved through a small buffer whose
// rows are whole cache lines.
// The tile side is known at compile time so that the moves unroll.
template <unsigned Q>
void bitReverseTiles(double* x, unsigned e)
{
    constexpr size_t side = size_t(1) << Q;
    const unsigned middleBits = e - 2 * Q;
    const unsigned highShift = e - Q;
    unsigned revLow[side];
    for (unsigned a = 0; a < side; ++a)
        revLow[a] = reverseBits(a, Q);
    double a[side * side], b[side * side];
    for (size_t m = 0; m < (size_t(1) << middleBits); ++m) {
        const size_t m2 = reverseBits(static_cast<unsigned>(m), middleBits);
        if (m2 < m)
            continue;
        const size_t mOff = m << Q, m2Off = m2 << Q;
        for (size_t h = 0; h < side; ++h)
            for (size_t l = 0; l < side; ++l)
                a[h * side + l] = x[(h << highShift) | mOff | l];
        if (m2 != m) {
            for (size_t h = 0; h < side; ++h)
                for (size_t l = 0; l < side; ++l)
                    b[h * side + l] = x[(h << highShift) | m2Off | l];
            for (size_t r = 0; r < side; ++r)
                for (size_t c = 0; c < side; ++c)
                    x[(r << highShift) | mOff | c] = b[revLow[c] * side + revLow[r]];
        }
        for (size_t r = 0; r < side; ++r)
            for (size_t c = 0; c < side; ++c)
                x[(r << highShift) | m2Off | c] = a[revLow[c] * side + revLow[r]];
    }
}

void bitReverse(double* x, unsigned e)
{
    switch (e / 2 < 4 ? e / 2 : 4) {
        case 0:
            bitReverseTiles<0>(x, e);
            break;
        case 1:
            bitReverseTiles<1>(x, e);
            break;
        case 2:
            bitReverseTiles<2>(x, e);
            break;
        case 3:
            bitReverseTiles<3>(x, e);
            break;
        default:
            bitReverseTiles<4>(x, e);
            break;
    }
}

// The split step of the real transform for the pairs (k, h - k), 0 < k < q,
// h = N/2, q = N/4: with Z the transform of z[m] = x[2m] + i x[2m+1],
// E = (Z[k] + conj Z[h-k]) / 2 and O = (Z[k] - conj Z[h-k]) / 2i are the
// transforms of the even and the odd samples, X[k] = E + w^k O and
// X[h-k] = conj(E - w^k O). lo* point at line 0, hi* at line h.
inline __attribute__((always_inline)) void splitKernel(double* __restrict loR, double* __restrict loI,
                                                       double* __restrict hiR, double* __restrict hiI, size_t q,
                                                       const double* __restrict wr, const double* __restrict wi)
{
    for (size_t k = 1; k < q; ++k) {
        const double ar = loR[k], ai = loI[k], br = hiR[-static_cast<ptrdiff_t>(k)],
                     bi = hiI[-static_cast<ptrdiff_t>(k)];
        const double er = 0.5 * (ar + br), ei = 0.5 * (ai - bi);
        const double orr = 0.5 * (ai + bi), oi = 0.5 * (br - ar);
        const double tr = wr[k] * orr - wi[k] * oi, ti = wr[k] * oi + wi[k] * orr;
        loR[k] = er + tr;
        loI[k] = ei + ti;
        hiR[-static_cast<ptrdiff_t>(k)] = er - tr;
        hiI[-static_cast<ptrdiff_t>(k)] = ti - ei;
    }
}

#define MX_SPLIT_ARGS                                                                                         \
    double *__restrict loR, double *__restrict loI, double *__restrict hiR, double *__restrict hiI, size_t q, \
        const double *__restrict wr, const double *__restrict wi

__attribute__((target("avx2"))) void splitPassAvx2(MX_SPLIT_ARGS) { splitKernel(loR, loI, hiR, hiI, q, wr, wi); }
void splitPassBaseline(MX_SPLIT_ARGS) { splitKernel(loR, loI, hiR, hiI, q, wr, wi); }
#undef MX_SPLIT_ARGS

}  // namespace

bool haveAvx2()
{
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

bool FFTForward(double* re, double* im, unsigned exponent)
{
    if (exponent > kFFTMaxExponent)
        return false;
    // Tables first, so that a failed allocation leaves the data unchanged.
    for (unsigned k = exponent; k > 5; k -= 2)
        if (!twiddleCache().get(k))
            return false;
    difRecursive(re, im, exponent);
    bitReverse(re, exponent);
    bitReverse(im, exponent);
    return true;
}

int CalcFFT(double* magnitude, double* re, double* im, unsigned exponent)
{
    if (exponent < kFFTMinExponent || exponent > kFFTMaxExponent || !re || !im)
        return 0;
    if (!FFTForward(re, im, exponent))
        return 0;
    if (magnitude) {
        const size_t n = size_t(1) << exponent;
        for (size_t k = 0; k < n; ++k)
            magnitude[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
    }
    return 1;
}

int CalcIFFT(double* magnitude, double* re, double* im, int exponent)
{
    if (exponent < static_cast<int>(kFFTMinExponent) || exponent > static_cast<int>(kFFTMaxExponent) || !re || !im)
        return 0;
    const size_t n = size_t(1) << exponent;
    for (size_t k = 0; k < n; ++k)
        im[k] = -im[k];
    if (!CalcFFT(magnitude, re, im, static_cast<unsigned>(exponent))) {
        for (size_t k = 0; k < n; ++k)
            im[k] = -im[k];
        return 0;
    }
    const double scale = 1.0 / static_cast<double>(n);
    for (size_t k = 0; k < n; ++k) {
        re[k] *= scale;
        im[k] *= scale;
        if (magnitude && magnitude != im)
            magnitude[k] *= scale;
    }
    return 1;
}

bool FFTRealForward(double* re, double* im, unsigned exponent)
{
    if (exponent < 1 || exponent > kFFTMaxExponent)
        return false;
    const TwiddleTable* t = nullptr;
    if (exponent >= 3 && !(t = twiddleCache().get(exponent)))
        return false;
    if (!FFTForward(re, im, exponent - 1))
        return false;
    const size_t h = size_t(1) << (exponent - 1), q = h / 2;
    const double zr = re[0], zi = im[0];
    re[0] = zr + zi;
    im[0] = zr - zi;
    if (q == 0)
        return true;
    if (t) {
        auto* pass = haveAvx2() ? splitPassAvx2 : splitPassBaseline;
        pass(re, im, re + h, im + h, q, t->re.get(), t->im.get());
    }
    // The middle line pairs with itself: w^q = -i, X[q] = conj Z[q].
    im[q] = -im[q];
    return true;
}
