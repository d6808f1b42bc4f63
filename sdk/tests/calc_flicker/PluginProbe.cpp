// Runs beside a copy of libMXSDK2Calc.so: creates a calculation object
// (argument 1: with the plug-in allowed, 0: without), selects the SVM with
// the 2022 curve and prints the plug-in mode and the SVM of a known tone.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CalcFunctions.h"

int main(int argc, char** argv)
{
    const bool load = argc > 1 && std::strcmp(argv[1], "1") == 0;
    CalcFunctions calc(load);
    bool mode = false;
    calc.GetUserTmMode(&mode);
    calc.CalculateSetSVMSamplingCondition(20000, 15);
    calc.CalculateSetFilterType(7);
    const unsigned n = 1u << 15;
    const double f = 164 * 20000.0 / n;
    std::vector<double> x(n), c(n / 2 + 1), r(n / 2 + 1), g(n / 2 + 1);
    for (unsigned i = 0; i < n; ++i)
        x[i] = 1 + 0.1 * std::cos(2 * 3.14159265358979323846 * f * i / 20000);
    double svm = 0, reserved = 0, fMax = 0, resolution = 0;
    unsigned lines = 0;
    const int rc = calc.CalculateSVM(&svm, c.data(), r.data(), g.data(), &reserved, &fMax, &lines, &resolution, 0,
                                     x.data(), 20000, 15);
    std::printf("mode=%d rc=%d svm=%.9f lines=%u fmax=%g\n", mode ? 1 : 0, rc, svm, lines, fMax);
    return 0;
}
