// Small numerical routines of the windows: least-squares polynomial fit
// (the smoothed gamma curves), Gauss-Jordan solver, piecewise Lagrange
// interpolation, mean and spreads, grey-level lists of gamma runs.
// Stateless and re-entrant; vectors are the caller's.
#pragma once

#include <vector>

namespace Chroma {

class Calculation {
public:
    using Matrix = std::vector<std::vector<double>>;

    Calculation() = delete;

    // Fits a polynomial of degree m to the nodes (x ascending, >= 2 nodes)
    // and samples it with a points per input interval. outX, outY receive
    // the samples (zeros when the fit fails). False: singular system or
    // unusable arguments.
    static bool Least(int a, int m, const std::vector<double>& x, const std::vector<double>& y,
                      std::vector<double>& outX, std::vector<double>& outY);
    // Normal equations of the degree-m fit of n nodes; coeffs (m + 1
    // entries, highest power first) is written only on success.
    static bool LeastSub(int m, int n, const std::vector<double>& x, const std::vector<double>& y,
                         std::vector<double>& coeffs);
    // Gauss-Jordan elimination with partial pivoting of A (n rows of n + r
    // columns). 0: solved, the solutions in the last r columns; 1: a pivot
    // below eps (or A too small), A unchanged.
    static int Gauss(Matrix& A, int n, int r, double eps);
    // Piecewise degree-4 interpolation through 5 consecutive nodes (at least
    // 5, x ascending), a points per input interval; a x n outputs of which
    // a(n - 1) + 1 are meaningful.
    static void Lagrange(int a, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& outX,
                         std::vector<double>& outY);
    // The interpolating polynomial of 5 nodes at k + 1 equally spaced points
    // from the first to the last node.
    static void LagrangeSub(const std::vector<double>& x5, const std::vector<double>& y5, int k,
                            std::vector<double>& xs, std::vector<double>& ys);
    // 0 for an empty vector.
    static double Mean(const std::vector<double>& v);
    // Sample standard deviation (n - 1); 0 for an empty vector, NaN for one value.
    static double StdDeviation(const std::vector<double>& v);
    // Twice the standard deviation relative to the mean, in percent; 0 for
    // an empty series or a mean of 0 or less.
    static void StdDeviationLv(const std::vector<double>& lv, double& out);
    // Grey levels of a gamma run of `steps` steps (1..256); empty outside.
    static std::vector<int> ResulStep(int steps);
};

}  // namespace Chroma
