// Constant tables of the program core.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/ConstData.h"

#ifdef CORE3_WITH_SDK_COLOUR
#include "ColorCalc.h"
#endif

namespace CD = Chroma::ConstData;

namespace {

// Checks the constant tables by value and by calculation. The sampling and weighting lists are
// compared exactly, and the BT.709 matrix is tried on its own white point. The isotemperature
// tables are tested first at a few rows, then at each row against points integrated from the CIE
// colour matching files: LoadCmf reads the rows, and PlanckAt turns them into u, v and slope.
// Where the SDK colour library is built in, the same tables must also equal its tables bit for
// bit.
TEST(ConstDataLists, SamplingAndWeightingLists)
{
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_ADC_1, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_ADC_2, (std::vector<int>{64, 128, 256, 512, 1024, 2048}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_AFE_1,
              (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_AFE_2, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_9A,
              (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144}));
    EXPECT_EQ(CD::JEITA_NUM, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}));
    EXPECT_EQ(CD::JEITA_SPEED, (std::vector<double>{0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                                    0.9,  1,    2,    3,   4,   5,   6,   7,   8,   9,   10}));
    ASSERT_EQ(CD::VRR_WEIGHTING_FACTOR.size(), 2u);
    EXPECT_EQ(CD::VRR_WEIGHTING_FACTOR[0], "ICDM");
    EXPECT_EQ(CD::VRR_WEIGHTING_FACTOR[1], "User");
    for (double v : CD::ErrorValues_Color)
        EXPECT_TRUE(std::isinf(v) && v > 0);
    EXPECT_TRUE(std::isinf(MXSDK2ErrorValues::Lv_LvfL));
    EXPECT_TRUE(std::isinf(MXSDK2ErrorValues::FlickerJEITA_spectrum));
    EXPECT_EQ(Chroma::RangeInString::range_max_interval_sec, "7259");
    EXPECT_EQ(Chroma::RangeInString::range_max_meas_data, "4,000");
    EXPECT_EQ(Chroma::RangeInString::range_max_wait_gamma, "36,000");
    EXPECT_EQ(Chroma::RangeInString::range_man_max_val, "4,000.0");
}

TEST(ConstDataMatrices, Bt709MatrixInvertsThePrimaries)
{
    EXPECT_EQ(CD::ITU_D65[0][0], 3.0527);
    EXPECT_EQ(CD::ITU_D65[2][2], 1.069);
    // XYZ of D65 (Y = 1) gives RGB 1, 1, 1 through the BT.709 matrix.
    const double x = CD::CCIR709[3][0], y = CD::CCIR709[3][1];
    // The fourth row holds the white point as x, y, z, so its last entry must complete the sum to
    // 1. The test takes only x and y from it.
    EXPECT_NEAR(CD::CCIR709[3][2], 1 - x - y, 1e-12);
    const double XYZ[3] = {x / y, 1, (1 - x - y) / y};
    // Each colour row times the white's XYZ must give 1. A misplaced or transposed coefficient
    // moves at least one of the three sums.
    for (int row = 0; row < 3; ++row) {
        const double rgb = CD::CCIR709[row][0] * XYZ[0] + CD::CCIR709[row][1] * XYZ[1] + CD::CCIR709[row][2] * XYZ[2];
        EXPECT_NEAR(rgb, 1, 2e-3) << row;
    }
}

// Spot rows are compared with ==, so a table regenerated with other rounding fails here. Row i
// stands for 10 * i MK^-1: row 20 is 200 MK^-1, which is 5000 K. Rows 62 and 64 cover the end
// where the slope value changes sign, for the 2 degree table before row 62 and for the 10 degree
// one after it.
TEST(ConstDataIsotemperature, TellingRows)
{
    const struct {
        int row;
        double u2, v2, c2, u10, v10, c10;
    } rows[] = {{0, 0.180046, 0.263577, -4.09562, 0.177107, 0.265867, -3.15533},
                {10, 0.190312, 0.293293, -2.08544, 0.189114, 0.294169, -1.77276},
                {20, 0.211423, 0.323126, -0.981592, 0.212334, 0.32323, -0.898173},
                {40, 0.272179, 0.354069, -0.229137, 0.275373, 0.354072, -0.23059},
                {62, 0.34353, 0.360531, 0.002674, 0.344483, 0.360769, -0.002267},
                {64, 0.349746, 0.360483, 0.012722, 0.350279, 0.360752, 0.008108}};
    // Asserted, not expected: the loops of these tests index up to row 64 without a bounds check.
    for (const auto* t : {&CD::TC2_U, &CD::TC2_V, &CD::TC2_C, &CD::TC10_U, &CD::TC10_V, &CD::TC10_C})
        ASSERT_EQ(t->size(), 65u);
    for (const auto& r : rows) {
        EXPECT_EQ(CD::TC2_U[r.row], r.u2) << r.row;
        EXPECT_EQ(CD::TC2_V[r.row], r.v2) << r.row;
        EXPECT_EQ(CD::TC2_C[r.row], r.c2) << r.row;
        EXPECT_EQ(CD::TC10_U[r.row], r.u10) << r.row;
        EXPECT_EQ(CD::TC10_V[r.row], r.v10) << r.row;
        EXPECT_EQ(CD::TC10_C[r.row], r.c10) << r.row;
    }
}

// CIE 1960 u, v of the Planckian radiator at `mired` and the negative locus
// slope there, from the CIE tables at 1 nm over 360..830 nm (a wider range
// and finer step than the table's own): an independent check of the rule.
struct Planck {
    double u, v, c;
};

// Reads rows of wavelength and three weights. A file that does not open gives an empty list, not
// an error, so the caller has to check the size.
std::vector<std::array<double, 4>> LoadCmf(const std::string& file)
{
    std::ifstream in(std::string(CORE3_CMF_DIR) + "/" + file);
    std::vector<std::array<double, 4>> rows;
    std::string line;
    // Drops the first line, which is not parsed as data.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::array<double, 4> r{};
        char comma;
        std::istringstream s(line);
        // The decimal sign must be a point whatever global locale the process has set.
        s.imbue(std::locale::classic());
        s >> r[0] >> comma >> r[1] >> comma >> r[2] >> comma >> r[3];
        rows.push_back(r);
    }
    return rows;
}

// Sums the spectrum times the weights and takes u, v from the sums. Factors common to all
// wavelengths cancel in these ratios, so the spectrum needs no absolute scale.
Planck PlanckAt(const std::vector<std::array<double, 4>>& cmf, double mired)
{
    auto uv = [&](double m) {
        double X = 0, Y = 0, Z = 0;
        for (const auto& r : cmf) {
            const double nm = r[0];
            // With T = 1e6 / m the exponent c2 / (lambda T) becomes 14388 * m / 1e3 / nm; 200
            // MK^-1 at 500 nm gives 5.7552. At m = 0 the formula would be 0 / 0, so its limit is
            // used: m / expm1(k m) tends to 1 / k, which is proportional to nm and turns nm^-5
            // into nm^-4.
            const double s = m == 0 ? std::pow(nm, -4) : m * std::pow(nm, -5) / std::expm1(14388.0 * m / 1e3 / nm);
            X += s * r[1];
            Y += s * r[2];
            Z += s * r[3];
        }
        const double d = X + 15 * Y + 3 * Z;
        return std::array<double, 2>{4 * X / d, 6 * Y / d};
    };
    const double h = 0.01;
    // A central difference, except at 0, where there is no point on the negative side and the
    // difference is taken forward from the point itself.
    const auto p = uv(mired), a = uv(mired + h), b = uv(mired > 0 ? mired - h : mired);
    const double du = a[0] - b[0], dv = a[1] - b[1];
    // The step width divides out of dv / du, so the one-sided case needs no correction.
    return {p[0], p[1], -dv / du};
}

TEST(ConstDataIsotemperature, RowsArePlanckianPointsAndSlopes)
{
    const auto cmf2 = LoadCmf("cie1931-2deg-cmf-1nm.csv");
    const auto cmf10 = LoadCmf("cie1964-10deg-cmf-1nm.csv");
    // 360 to 830 nm in 1 nm steps is 471 rows. Without this stop an unread file would make every
    // sum 0 and every comparison NaN.
    ASSERT_EQ(cmf2.size(), 471u);
    ASSERT_EQ(cmf10.size(), 471u);
    for (int i = 0; i < 65; ++i) {
        const Planck p2 = PlanckAt(cmf2, 10.0 * i), p10 = PlanckAt(cmf10, 10.0 * i);
        EXPECT_NEAR(CD::TC2_U[i], p2.u, 1e-4) << i;
        EXPECT_NEAR(CD::TC2_V[i], p2.v, 1e-4) << i;
        // The tolerance grows with the slope: about 0.04 at row 0, where the slope is near -4.1,
        // and never under 0.02, so that slopes near zero are not held to a vanishing limit.
        EXPECT_NEAR(CD::TC2_C[i], p2.c, 0.02 + 0.005 * std::fabs(p2.c)) << i;
        EXPECT_NEAR(CD::TC10_U[i], p10.u, 1e-4) << i;
        EXPECT_NEAR(CD::TC10_V[i], p10.v, 1e-4) << i;
        EXPECT_NEAR(CD::TC10_C[i], p10.c, 0.02 + 0.005 * std::fabs(p10.c)) << i;
    }
}

#ifdef CORE3_WITH_SDK_COLOUR
// One generator writes both tables from the same rows, each number in its
// shortest exact form: the same doubles, by construction.
TEST(ConstDataIsotemperature, SameTableAsTheCalculationLibrary)
{
    for (int i = 0; i < 65; ++i) {
        // Ties the row index to the library's own reciprocal temperature, so equal values cannot
        // come from a shifted row.
        EXPECT_EQ(tableTcp_02[i].mk, 10 * i);
        EXPECT_EQ(CD::TC2_U[i], tableTcp_02[i].u) << i;
        EXPECT_EQ(CD::TC2_V[i], tableTcp_02[i].v) << i;
        EXPECT_EQ(CD::TC2_C[i], tableTcp_02[i].t) << i;
        EXPECT_EQ(CD::TC10_U[i], tableTcp_10[i].u) << i;
        EXPECT_EQ(CD::TC10_V[i], tableTcp_10[i].v) << i;
        EXPECT_EQ(CD::TC10_C[i], tableTcp_10[i].t) << i;
    }
}
#endif

}  // namespace
