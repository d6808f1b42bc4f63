/*
 * Provides the numeric work for measured curves: polynomial fitting, interpolation, spread figures
 * and grey-level lists. Least fits one polynomial over all points by letting LeastSub build the
 * normal equations and Gauss solve them, then samples it. Lagrange slides a five-point window over
 * the data and joins pieces of the curves LagrangeSub returns. Results go to the caller's output
 * vectors, and the functions share no other state.
 */
#include "Calculation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "RectangularVectors.h"

namespace Chroma {

bool Calculation::Least(int a, int m, const std::vector<double>& x, const std::vector<double>& y,
                        std::vector<double>& outX, std::vector<double>& outY)
{
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    // At least two points are needed because the step below reads x[1]. The last x must be finite
    // because it is converted to an integer count.
    if (n < 2 || a < 1 || m < 1 || !std::isfinite(x[n - 1])) {
        outX.clear();
        outY.clear();
        return false;
    }
    const long long M = static_cast<long long>(a) * (n - 1);
    const double last = x[static_cast<size_t>(n - 1)];
    // The count is the smaller of a * (n - 1) and the last x, truncated. For 17 levels ending at
    // 255, a = 4 gives 64 points, while a = 16 would give 256 and is cut to 255.
    long long count = static_cast<double>(M) <= last ? M : static_cast<long long>(last);
    if (count < 0)
        count = 0;
    // The outputs are overwritten before the fit reads x and y, so they must be different vectors
    // from the inputs. If the fit fails, they keep these zeros and the function returns false.
    outX.assign(static_cast<size_t>(count), 0.0);
    outY.assign(static_cast<size_t>(count), 0.0);

    std::vector<double> coeffs(static_cast<size_t>(m + 1), 0.0);
    const bool ok = LeastSub(m, n, x, y, coeffs);
    if (ok && count > 0) {
        // With the grey-level lists (first step s - 1) this is s / a.
        const double h = (x[1] - x[0] + 1) / a;
        for (long long i = 0; i < count; ++i) {
            const double t = x[0] + static_cast<double>(i) * h;
            double sum = 0;
            for (int j = 0; j <= m; ++j)
                sum += coeffs[static_cast<size_t>(j)] * std::pow(t, m - j);
            outX[static_cast<size_t>(i)] = t;
            outY[static_cast<size_t>(i)] = sum;
        }
    }
    return ok;
}

bool Calculation::LeastSub(int m, int n, const std::vector<double>& x, const std::vector<double>& y,
                           std::vector<double>& coeffs)
{
    if (m < 1 || n < 1 || x.size() < static_cast<size_t>(n) || y.size() < static_cast<size_t>(n))
        return false;
    // Design matrix: V[k][j] = x[k]^(m - j).
    Matrix V = RectangularVectors::ReturnRectangularDoubleVector(n, m + 1);
    for (int k = 0; k < n; ++k) {
        // Filling from the right builds each power by one multiplication: x = 3 with m = 2 gives
        // the row 9, 3, 1. Coefficients therefore come out with the highest power first, as Least
        // expects.
        V[k][m] = 1;
        for (int j = m - 1; j >= 0; --j)
            V[k][j] = V[k][j + 1] * x[k];
    }
    // Augmented normal equations.
    Matrix A = RectangularVectors::ReturnRectangularDoubleVector(m + 1, m + 2);
    for (int i = 0; i <= m; ++i) {
        for (int j = 0; j <= m; ++j) {
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += V[k][i] * V[k][j];
            A[i][j] = sum;
        }
        double sum = 0;
        for (int k = 0; k < n; ++k)
            sum += V[k][i] * y[k];
        A[i][m + 1] = sum;
    }
    // Too few distinct x values for the degree make the matrix singular, which shows as a pivot
    // below 1e-20. `coeffs` is left unchanged in that case.
    if (Gauss(A, m + 1, 1, 1e-20) != 0)
        return false;
    coeffs.resize(static_cast<size_t>(m + 1));
    for (int i = 0; i <= m; ++i)
        coeffs[i] = A[i][m + 1];
    return true;
}

int Calculation::Gauss(Matrix& A, int n, int r, double eps)
{
    if (n <= 0)
        return 0;
    const int cols = n + r;
    if (r < 0 || A.size() < static_cast<size_t>(n))
        return 1;
    for (int i = 0; i < n; ++i)
        if (A[i].size() < static_cast<size_t>(cols))
            return 1;

    // Elimination runs on a copy, so A is unchanged when 1 is returned. On success columns n to n
    // + r - 1 hold the solutions; the columns before them are not tidied into an identity matrix.
    Matrix W = A;
    for (int i = 0; i < n; ++i) {
        int p = i;
        double largest = std::fabs(W[i][i]);
        for (int k = i + 1; k < n; ++k) {
            if (std::fabs(W[k][i]) > largest) {
                largest = std::fabs(W[k][i]);
                p = k;
            }
        }
        // The negated comparison also rejects a NaN pivot, which `largest < eps` would let
        // through.
        if (!(largest >= eps))
            return 1;
        if (p != i)
            for (int j = i; j < cols; ++j)
                std::swap(W[i][j], W[p][j]);
        const double reciprocal = 1.0 / W[i][i];
        for (int j = i + 1; j < cols; ++j)
            W[i][j] *= reciprocal;
        // Rows above the pivot are reduced too, so no back substitution is needed. For 2x + y = 5
        // and x + 3y = 10, the first pass leaves 2.5y = 7.5, and the second gives y = 3 and x =
        // 2.5 - 0.5 * 3 = 1.
        for (int k = 0; k < n; ++k) {
            if (k == i)
                continue;
            const double factor = W[k][i];
            for (int j = i + 1; j < cols; ++j)
                W[k][j] -= factor * W[i][j];
        }
    }
    A = std::move(W);
    return 0;
}

void Calculation::LagrangeSub(const std::vector<double>& x5, const std::vector<double>& y5, int k,
                              std::vector<double>& xs, std::vector<double>& ys)
{
    xs.clear();
    ys.clear();
    if (k < 1 || x5.size() < 5 || y5.size() < 5)
        return;
    xs.resize(static_cast<size_t>(k + 1));
    ys.resize(static_cast<size_t>(k + 1));
    const double step = (x5[4] - x5[0]) / k;
    for (int q = 0; q <= k; ++q) {
        const double t = x5[0] + q * step;
        double sum = 0;
        for (int j = 0; j < 5; ++j) {
            double term = y5[j];
            // At t = x5[j] this factor is 1 for point j and 0 for the others, so the curve passes
            // through all five points. The x values must differ, since their differences are
            // divisors.
            for (int m = 0; m < 5; ++m)
                if (m != j)
                    term *= (t - x5[m]) / (x5[j] - x5[m]);
            sum += term;
        }
        xs[q] = t;
        ys[q] = sum;
    }
}

void Calculation::Lagrange(int a, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& outX,
                           std::vector<double>& outY)
{
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    if (n < 5 || a < 1) {
        outX.clear();
        outY.clear();
        return;
    }
    // Points are written up to index a * (n - 1); the entries after it keep 0.0.
    outX.assign(static_cast<size_t>(a) * n, 0.0);
    outY.assign(static_cast<size_t>(a) * n, 0.0);
    std::vector<double> xs, ys;
    for (int i = 0; i <= n - 5; ++i) {
        const std::vector<double> x5(x.begin() + i, x.begin() + i + 5);
        const std::vector<double> y5(y.begin() + i, y.begin() + i + 5);
        LagrangeSub(x5, y5, 4 * a, xs, ys);
        auto put = [&](int q, size_t position) {
            outX[position] = xs[q];
            outY[position] = ys[q];
        };
        if (i == 0)
            for (int q = 0; q < a; ++q)
                put(q, static_cast<size_t>(q));
        // Each window supplies its second interval, and the first and last windows also cover the
        // ends. With n = 7 and a = 4, window 1 fills 8 to 11, and the last window fills 12 to 15
        // here and 16 to 24 below.
        for (int q = a; q < 2 * a; ++q)
            put(q, static_cast<size_t>(a) * (i + 1) + (q - a));
        if (i == n - 5)
            for (int q = 2 * a; q <= 4 * a; ++q)
                put(q, static_cast<size_t>(a) * (n - 3) + (q - 2 * a));
    }
}

double Calculation::Mean(const std::vector<double>& v)
{
    if (v.empty())
        return 0;
    double sum = 0;
    for (double d : v)
        sum += d;
    return sum / static_cast<double>(v.size());
}

double Calculation::StdDeviation(const std::vector<double>& v)
{
    if (v.empty())
        return 0;
    const double mean = Mean(v);
    double sum = 0;
    for (double d : v)
        sum += (d - mean) * (d - mean);
    // Sample deviation, dividing by n - 1: for 1, 2, 3 the squares sum to 2, and the result is 1.
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

void Calculation::StdDeviationLv(const std::vector<double>& lv, double& out)
{
    out = 0;
    if (lv.empty())
        return;
    const double mean = Mean(lv);
    // Twice the deviation as a percentage of the mean: mean 100 and deviation 1 give 2. A mean of
    // zero or less leaves 0.
    if (mean > 0)
        out = 2 * StdDeviation(lv) / mean * 100;
}

std::vector<int> Calculation::ResulStep(int steps)
{
    std::vector<int> levels;
    if (steps < 1 || steps > 256)
        return levels;
    if (steps >= 255) {
        for (int level = 0; level <= 255; ++level)
            levels.push_back(level);
        return levels;
    }
    // The division truncates, so the list ends at 255 only when `steps` divides 256: 16 gives 0,
    // 15, 31 up to 255, but 10 gives 0, 24, 49 up to 249.
    const int s = 256 / steps;
    levels.push_back(0);
    for (int k = 1; k <= steps; ++k)
        levels.push_back(k * s - 1);
    return levels;
}

}  // namespace Chroma
