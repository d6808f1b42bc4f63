// The isotemperature tables, the spectrum loci and the white points.
#include <gtest/gtest.h>

#include <cmath>

#include "CmfData.h"
#include "ColorCalc.h"

namespace {

struct TellingRow {
    int no, mk;
    double u, v, t;
};

// The rows the instrument's tables are known by: the library's at 0, 10,
// 320 and 640 MK^-1, the program's copy at 0, 100, 200, 400, 620 and 640.
// Both hold all of them.
constexpr int kTellingRows = 8;
const TellingRow kTelling02[kTellingRows] = {
    {1, 0, 0.180046, 0.263577, -4.09562},     {2, 10, 0.180638, 0.265948, -3.9133},
    {11, 100, 0.190312, 0.293293, -2.08544},  {21, 200, 0.211423, 0.323126, -0.981592},
    {33, 320, 0.246345, 0.345901, -0.419941}, {41, 400, 0.272179, 0.354069, -0.229137},
    {63, 620, 0.34353, 0.360531, 0.002674},   {65, 640, 0.349746, 0.360483, 0.012722}};
const TellingRow kTelling10[kTellingRows] = {
    {1, 0, 0.177107, 0.265867, -3.15533},     {2, 10, 0.177827, 0.268099, -3.03964},
    {11, 100, 0.189114, 0.294169, -1.77276},  {21, 200, 0.212334, 0.32323, -0.898173},
    {33, 320, 0.249088, 0.345857, -0.408008}, {41, 400, 0.275373, 0.354072, -0.23059},
    {63, 620, 0.344483, 0.360769, -0.002267}, {65, 640, 0.350279, 0.360752, 0.008108}};

struct Table {
    const char* name;
    const tagTcpList* rows;
    const TellingRow* telling;
    bool tenDegree;
};
const Table kTables[] = {{"2deg", tableTcp_02, kTelling02, false}, {"10deg", tableTcp_10, kTelling10, true}};

double Column(const tagTcpList& r, int c) { return c == 0 ? r.u : c == 1 ? r.v : r.t; }

TEST(IsotemperatureTable, TellingRowsHoldExactly)
{
    for (const Table& tab : kTables) {
        SCOPED_TRACE(tab.name);
        for (int k = 0; k < kTellingRows; ++k) {
            const TellingRow& want = tab.telling[k];
            const tagTcpList& got = tab.rows[want.no - 1];
            EXPECT_EQ(got.no, want.no);
            EXPECT_EQ(got.mk, want.mk);
            EXPECT_EQ(got.u, want.u);
            EXPECT_EQ(got.v, want.v);
            EXPECT_EQ(got.t, want.t);
        }
    }
}

TEST(IsotemperatureTable, RowsNumberedEveryTenMiredAndTerminated)
{
    for (const Table& tab : kTables) {
        SCOPED_TRACE(tab.name);
        for (int i = 0; i < kTcpRows; ++i) {
            EXPECT_EQ(tab.rows[i].no, i + 1);
            EXPECT_EQ(tab.rows[i].mk, 10 * i);
        }
        EXPECT_EQ(tab.rows[kTcpRows].no, -1);
    }
}

// Every row is the Planckian point of its temperature (1 nm, 360 nm to
// 830 nm) within the offset that the reference rows carry, 5.6e-5 at most (a
// wrong or shifted row would be off by far more: neighbouring rows differ by
// 6e-4 at least).
TEST(IsotemperatureTable, RowsFollowPlanckianLocus)
{
    for (const Table& tab : kTables) {
        SCOPED_TRACE(tab.name);
        for (int i = 0; i < kTcpRows; ++i) {
            SCOPED_TRACE(tab.rows[i].mk);
            const auto p = PlanckianUvt(tab.tenDegree, tab.rows[i].mk);
            EXPECT_NEAR(tab.rows[i].u, p[0], 8e-5);
            EXPECT_NEAR(tab.rows[i].v, p[1], 8e-5);
            EXPECT_NEAR(tab.rows[i].t, p[2], 0.01 * std::fabs(p[2]) + 1e-3);
        }
    }
}

// The slope t belongs to the line normal to the table's own locus.
TEST(IsotemperatureTable, SlopeIsNormalToTabulatedLocus)
{
    for (const Table& tab : kTables) {
        SCOPED_TRACE(tab.name);
        for (int i = 1; i + 1 < kTcpRows; ++i) {
            SCOPED_TRACE(tab.rows[i].mk);
            const tagTcpList &a = tab.rows[i - 1], &b = tab.rows[i + 1];
            const double slope = -(b.v - a.v) / (b.u - a.u);
            EXPECT_NEAR(tab.rows[i].t, slope, 0.005 * std::fabs(slope) + 5e-4);
        }
    }
}

// Smooth between the reference rows: the fourth differences over
// neighbouring rows stay at the size the locus itself has, so no row is
// bent towards the reference rows.
TEST(IsotemperatureTable, SmoothBetweenTellingRows)
{
    const double bound[3] = {5e-6, 5e-6, 2e-3};  // u, v, t
    for (const Table& tab : kTables) {
        SCOPED_TRACE(tab.name);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            for (int i = 0; i + 4 < kTcpRows; ++i) {
                double d4 = 0;
                const double w[5] = {1, -4, 6, -4, 1};
                for (int k = 0; k < 5; ++k)
                    d4 += w[k] * Column(tab.rows[i + k], c);
                EXPECT_LT(std::fabs(d4), bound[c]) << "rows " << i + 1 << " to " << i + 5;
            }
        }
    }
}

TEST(SpectrumLocus, TellingPointsHoldExactly)
{
    struct Point {
        const ChromaticityData* locus;
        int nm;
        double x, y;
    };
    const Point points[] = {
        {Locus02, 360, 0.17556023175572394, 0.005293837011448581},
        {Locus10, 360, 0.18221808014911464, 0.019978378378378382},
        {Locus02, 550, 0.3016037993957512, 0.6923077623715742},
        {Locus10, 550, 0.3472959375972994, 0.6500899660783639},
        {Locus02, 700, 0.7346900904285925, 0.2653099095714075},
        {Locus10, 700, 0.720357558170147, 0.279642441829853},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.nm);
        EXPECT_EQ(p.locus[p.nm - kLocusFirstNm].x, p.x);
        EXPECT_EQ(p.locus[p.nm - kLocusFirstNm].y, p.y);
    }
}

TEST(SpectrumLocus, EveryPointIsTheChromaticityOfTheCmf)
{
    for (bool ten : {false, true}) {
        SCOPED_TRACE(ten ? "10deg" : "2deg");
        const ChromaticityData* locus = ten ? Locus10 : Locus02;
        ASSERT_FALSE(Cmf(ten).empty()) << "colour-matching functions not found in " MX_CMF_DIR;
        for (int i = 0; i < kLocusPoints; ++i) {
            const auto xy = SpectralXy(ten, kLocusFirstNm + i);
            // The 2-degree point at 700 nm is the instrument's, 7e-8 away.
            const double tol = (!ten && i == 340) ? 1e-7 : 1e-15;
            EXPECT_NEAR(locus[i].x, xy[0], tol) << kLocusFirstNm + i << " nm";
            EXPECT_NEAR(locus[i].y, xy[1], tol) << kLocusFirstNm + i << " nm";
        }
    }
}

TEST(WhitePoint, NumberedIlluminantsOfBothObservers)
{
    struct Row {
        double x02, z02, x10, z10;
    };
    // A, C, D50, D65, F2, F6, F7, F8, F10, F11, F12, D55, D75, U50, ID50, ID65.
    const Row rows[16] = {
        {109.85, 35.585, 111.144, 35.2},    {98.074, 118.232, 97.285, 116.145}, {96.422, 82.521, 96.72, 81.427},
        {95.047, 108.883, 94.811, 107.304}, {99.186, 67.393, 103.279, 69.027},  {97.343, 60.262, 102.18, 62.109},
        {95.041, 108.747, 95.792, 107.686}, {96.428, 82.42, 97.118, 81.186},    {96.385, 82.354, 98.956, 83.286},
        {100.962, 64.35, 103.863, 65.607},  {104.337, 38.2, 107.824, 39.015},   {95.682, 92.149, 95.799, 90.926},
        {94.972, 122.638, 94.416, 120.641}, {94.629, 77.449, 97.71, 78.656},    {95.282, 82.337, 95.679, 81.154},
        {93.95, 108.474, 93.811, 106.796}};
    for (short n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const double* w2 = GetWhitePoint(1, n);
        const double* w10 = GetWhitePoint(2, n);
        ASSERT_NE(w2, nullptr);
        ASSERT_NE(w10, nullptr);
        EXPECT_EQ(w2[0], rows[n - 1].x02);
        EXPECT_EQ(w2[1], 100.0);
        EXPECT_EQ(w2[2], rows[n - 1].z02);
        EXPECT_EQ(w10[0], rows[n - 1].x10);
        EXPECT_EQ(w10[1], 100.0);
        EXPECT_EQ(w10[2], rows[n - 1].z10);
    }
    EXPECT_EQ(GetWhitePoint(1, 4), WhitePoint_02D65);
    EXPECT_EQ(GetWhitePoint(2, 16), WhitePoint_10ID65);
}

TEST(WhitePoint, UnknownObserverOrNumberGivesNone)
{
    const short cases[][2] = {{0, 4}, {3, 4}, {-1, 1}, {1, 0}, {1, 17}, {2, -1}, {2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetWhitePoint(c[0], c[1]), nullptr) << c[0] << ", " << c[1];
}

// The white points are the published chromaticities (CIE 015:2018 tables of
// the illuminants); both are rounded, the X Y Z to 3 decimals.
TEST(WhitePoint, ChromaticitiesArePublishedValues)
{
    struct Case {
        short observer, number;
        double x, y;
    };
    const Case cases[] = {{1, 1, 0.44757, 0.40745}, {1, 2, 0.31006, 0.31616},  {1, 3, 0.34567, 0.35850},
                          {1, 4, 0.31271, 0.32902}, {1, 12, 0.33242, 0.34743}, {1, 13, 0.29902, 0.31485},
                          {2, 1, 0.45117, 0.40594}, {2, 3, 0.34773, 0.35952},  {2, 4, 0.31382, 0.33100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.observer << "/" << c.number);
        double Yxy[3];
        ASSERT_EQ(CalculateYxy(GetWhitePoint(c.observer, c.number), 0, Yxy), 1);
        EXPECT_NEAR(Yxy[1], c.x, 2e-5);
        EXPECT_NEAR(Yxy[2], c.y, 2e-5);
    }
}

}  // namespace
