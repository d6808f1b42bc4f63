// Flicker evaluations and the FFT of libMXSDK2Calc. The real-input transform
// is set against real samples fed through the complex transform, the path
// it replaces (BM_RealFFT / BM_RealThroughComplexFFT at one size), and,
// where FFTW is installed, against FFTW's real-to-complex transform of the
// same samples (BM_RealFFT / BM_FFTWRealForward).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "CalcFunctions.h"
#include "FFT.h"

#ifdef MX_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> noise(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> v(n);
    for (double& x : v)
        x = u(gen);
    return v;
}

std::vector<double> flickerWave(size_t n, double fs)
{
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = 100 * (1 + 0.1 * std::cos(2 * kPi * 100.1 * i / fs) + 0.02 * std::cos(2 * kPi * 30 * i / fs));
    return x;
}

// CalcFFT on split arrays, without magnitudes.
void BM_CalcFFT(benchmark::State& state)
{
    const unsigned e = static_cast<unsigned>(state.range(0));
    const size_t n = size_t(1) << e;
    const std::vector<double> r0 = noise(n, 1), i0 = noise(n, 2);
    std::vector<double> re(n), im(n);
    CalcFFT(nullptr, re.data(), im.data(), e);  // twiddles
    for (auto _ : state) {
        state.PauseTiming();
        re = r0;
        im = i0;
        state.ResumeTiming();
        CalcFFT(nullptr, re.data(), im.data(), e);
        benchmark::DoNotOptimize(re.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_CalcFFT)->Arg(16)->Arg(19)->Unit(benchmark::kMicrosecond);

// N real samples through the complex transform of N values: copied into the
// real part, the imaginary part cleared, transformed.
void BM_RealThroughComplexFFT(benchmark::State& state)
{
    const unsigned e = static_cast<unsigned>(state.range(0));
    const size_t n = size_t(1) << e;
    const std::vector<double> x = noise(n, 3);
    std::vector<double> re(n), im(n);
    CalcFFT(nullptr, re.data(), im.data(), e);  // twiddles
    for (auto _ : state) {
        std::copy(x.begin(), x.end(), re.begin());
        std::fill(im.begin(), im.end(), 0.0);
        CalcFFT(nullptr, re.data(), im.data(), e);
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_RealThroughComplexFFT)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMicrosecond);

// The real-input transform of the same N samples: split by parity into the
// two halves, transformed, spectrum packed in place.
void BM_RealFFT(benchmark::State& state)
{
    const unsigned e = static_cast<unsigned>(state.range(0));
    const size_t n = size_t(1) << e, h = n / 2;
    const std::vector<double> x = noise(n, 3);
    std::vector<double> re(h), im(h);
    FFTRealForward(re.data(), im.data(), e);  // twiddles
    for (auto _ : state) {
        for (size_t m = 0; m < h; ++m)
            re[m] = x[2 * m], im[m] = x[2 * m + 1];
        FFTRealForward(re.data(), im.data(), e);
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_RealFFT)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMicrosecond);

#ifdef MX_BENCH_FFTW
// FFTW's real-to-complex transform of the same N samples, planned once
// with FFTW_MEASURE; the samples are copied in each time, as BM_RealFFT
// copies them into its halves.
void BM_FFTWRealForward(benchmark::State& state)
{
    const unsigned e = static_cast<unsigned>(state.range(0));
    const size_t n = size_t(1) << e;
    const std::vector<double> x = noise(n, 3);
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    for (auto _ : state) {
        std::copy(x.begin(), x.end(), in);
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_FFTWRealForward)->Arg(12)->Arg(16)->Arg(19)->Unit(benchmark::kMicrosecond);
#endif

// JEITA evaluation of 2^15 samples (window, FFT, weighting, levels, peak).
void BM_JEITA(benchmark::State& state)
{
    const unsigned n = 1u << 15;
    CalcFunctions calc(false);
    std::vector<double> x = flickerWave(n, 1024), spectrum(n);
    double flicker = 0, peak = 0;
    unsigned count = 0;
    for (auto _ : state) {
        calc.CalculateFlicker(0, 0, x.data(), n, 0, 0, &flicker, &peak, spectrum.data(), &count, 1024.0 / n, -1, -1, 0);
        benchmark::DoNotOptimize(flicker);
    }
}
BENCHMARK(BM_JEITA)->Unit(benchmark::kMicrosecond);

// SVM evaluation of 2^17 samples at 40 kHz with the CIE TN 006 curve.
void BM_SVM(benchmark::State& state)
{
    const unsigned e = 17, n = 1u << e;
    CalcFunctions calc(false);
    calc.CalculateSetSVMSamplingCondition(40000, e);
    calc.CalculateSetFilterType(6);
    std::vector<double> x = flickerWave(n, 40000), c(n / 2 + 1), r(n / 2 + 1), g(n / 2 + 1);
    double svm = 0, d = 0;
    unsigned lines = 0;
    for (auto _ : state) {
        calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &d, &d, &lines, &d, 0, x.data(), 40000, e);
        benchmark::DoNotOptimize(svm);
    }
}
BENCHMARK(BM_SVM)->Unit(benchmark::kMicrosecond);

// Filtering of 2^16 samples with the ICDM filter (tables built once).
void BM_FilterWaveform(benchmark::State& state)
{
    const unsigned e = 16, n = 1u << e;
    CalcFunctions calc(false);
    calc.CalculateSetSamplingCondition(4000.0 / n, e);
    calc.CalculateSetFilterType(3);
    std::vector<double> x = flickerWave(n, 4000), out(n), spectrum(n / 2 + 1);
    double peak = 0;
    for (auto _ : state) {
        calc.CalculateFilterWaveform(0, 4000.0 / n, n, x.data(), out.data(), &peak, nullptr, spectrum.data(), nullptr,
                                     nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(peak);
    }
}
BENCHMARK(BM_FilterWaveform)->Unit(benchmark::kMicrosecond);

// Heap taken by a calculation object that computes colour only, and by one
// after a JEITA evaluation and a filtering.
size_t heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_ObjectMemory(benchmark::State& state)
{
    double colourOnly = 0, afterFlicker = 0;
    for (auto _ : state) {
        const size_t before = heapBytes();
        CalcFunctions calc(true);
        double o[17];
        calc.CalculateColor(30, 40, 20, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                            &o[11], &o[12], &o[13], &o[14], &o[15], &o[16]);
        colourOnly = static_cast<double>(heapBytes() - before);
        std::vector<double> x = flickerWave(1u << 15, 1024), s(1u << 15);
        calc.CalculateFlicker(0, 0, x.data(), 1u << 15, 0, 0, nullptr, nullptr, s.data(), nullptr, 1024.0 / 32768, -1,
                              -1, 0);
        calc.CalculateSetSamplingCondition(1024.0 / 32768, 15);
        calc.CalculateFilterWaveform(0, 1024.0 / 32768, 1u << 15, x.data(), x.data(), nullptr, nullptr, s.data(),
                                     nullptr, nullptr, nullptr, nullptr);
        afterFlicker = static_cast<double>(heapBytes() - before) - 2.0 * sizeof(double) * (1u << 15);
    }
    state.counters["colour_only_MB"] = colourOnly / (1024.0 * 1024.0);
    state.counters["after_flicker_MB"] = afterFlicker / (1024.0 * 1024.0);
}
BENCHMARK(BM_ObjectMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
