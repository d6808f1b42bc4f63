// Colour derivation of one measurement: x, y, u', v', Tcp, duv, dominant
// wavelength and purity from X, Y, Z.
#include <benchmark/benchmark.h>

#include "ColorCalc.h"

namespace {

// A spread of display colours: whites, primaries, a purple.
const double kXYZ[][3] = {{95.047, 100, 108.883}, {41.24, 21.26, 1.93},  {35.76, 71.52, 11.92},
                          {18.05, 7.22, 95.05},   {59.29, 28.48, 96.98}, {109.85, 100, 35.585}};
constexpr int kColours = sizeof kXYZ / sizeof kXYZ[0];

void Derive(const double* XYZ, const double* white, double* out)
{
    double Yxy[3], uv[2], tcp[3], dwl[3];
    CalculateYxy(XYZ, 0, Yxy);
    CalculateUvPrime(XYZ, uv);
    calculate_TduvJIS(0, Yxy, tcp);
    CalculateDominantWavelengthFromYxy(Yxy, white, dwl, 0);
    out[0] = Yxy[1] + uv[0] + tcp[0] + dwl[0];
    out[1] = Yxy[2] + uv[1] + tcp[1] + dwl[1];
}

void BM_FullDerivation(benchmark::State& state)
{
    const double white[3] = {100, 1.0 / 3, 1.0 / 3};
    double out[2];
    int i = 0;
    for (auto _ : state) {
        Derive(kXYZ[i], white, out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kColours;
    }
}
BENCHMARK(BM_FullDerivation);

void BM_TcpDuv(benchmark::State& state)
{
    const double Yxy[3] = {100, 0.3127, 0.3290};
    double out[3];
    for (auto _ : state) {
        calculate_TduvJIS(0, Yxy, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TcpDuv);

// Against the equal-energy white (the facade's) and against another white,
// whose hue-angle table is built on every call.
void BM_DominantWavelength(benchmark::State& state)
{
    const double white[3] = {100, state.range(0) ? 0.31271 : 1.0 / 3, state.range(0) ? 0.32902 : 1.0 / 3};
    const double Yxy[3] = {10, 0.6, 0.35};
    double out[3];
    for (auto _ : state) {
        CalculateDominantWavelengthFromYxy(Yxy, white, out, 0);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DominantWavelength)->Arg(0)->Arg(1);

}  // namespace
