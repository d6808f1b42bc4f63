// Correlated colour temperature and duv by the isotemperature-line method.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "CmfData.h"
#include "ColorCalc.h"

namespace {

struct Result {
    int rc;
    double tcp, duv, Y;
};

Result Tcp(double x, double y, short observer = 0, double Y = 100.0)
{
    const double Yxy[3] = {Y, x, y};
    double out[3] = {-1, -1, -1};
    const int rc = calculate_TduvJIS(observer, Yxy, out);
    return {rc, out[0], out[1], out[2]};
}

// x, y of the point at distance `duv` from row `index` of the table along
// its isotemperature line (positive towards larger v).
void OnIsotemperatureLine(const tagTcpList* table, int index, double duv, double* xy)
{
    const tagTcpList& r = table[index];
    const double n = std::sqrt(1.0 + r.t * r.t);
    const double u = r.u + duv * r.t / n, v = r.v + duv / n;
    const double d = u - 4 * v + 2;
    xy[0] = 1.5 * u / d;
    xy[1] = v / d;
}

// Published correlated colour temperatures (CIE 015:2018 tables of the
// D-series and F-series illuminants, 2-degree chromaticities). The
// isotemperature-line method with 10 MK^-1 rows lands within 0.15 MK^-1 of
// them for the daylights (D65 comes out about 6506 K, 2 K above Robertson's
// method), and the F-series values are given to 10 K only.
struct Published {
    const char* name;
    double x, y, tcp, tolK;
};
const Published kPublished[] = {
    {"D50", 0.3457, 0.3585, 5003, 4},   {"D55", 0.3324, 0.3474, 5503, 5},  {"D65", 0.3127, 0.3290, 6504, 6.5},
    {"D75", 0.2990, 0.3149, 7504, 8.5}, {"F1", 0.3131, 0.3373, 6430, 10},  {"F2", 0.3721, 0.3751, 4230, 10},
    {"F3", 0.4091, 0.3941, 3450, 10},   {"F4", 0.4402, 0.4031, 2940, 10},  {"F5", 0.3138, 0.3453, 6350, 10},
    {"F6", 0.3779, 0.3882, 4150, 10},   {"F7", 0.3129, 0.3292, 6500, 10},  {"F8", 0.3458, 0.3586, 5000, 10},
    {"F9", 0.3741, 0.3727, 4150, 10},   {"F10", 0.3458, 0.3588, 5000, 10}, {"F11", 0.3805, 0.3769, 4000, 10},
    {"F12", 0.4370, 0.4042, 3000, 10},
};

TEST(TcpDuv, WorkedExamples)
{
    const Result d65 = Tcp(0.3127, 0.3290);
    ASSERT_EQ(d65.rc, 1);
    EXPECT_NEAR(d65.tcp, 6506, 1.0);
    EXPECT_NEAR(d65.duv, 0.0032, 0.00005);
    EXPECT_EQ(d65.Y, 100.0);

    const Result a = Tcp(0.44757, 0.40745);
    ASSERT_EQ(a.rc, 1);
    EXPECT_NEAR(a.tcp, 2856, 1.0);
    EXPECT_NEAR(a.duv, 0.0, 0.00005);
}

TEST(TcpDuv, PublishedIlluminants)
{
    for (const Published& p : kPublished) {
        SCOPED_TRACE(p.name);
        const Result r = Tcp(p.x, p.y);
        ASSERT_EQ(r.rc, 1);
        EXPECT_NEAR(r.tcp, p.tcp, p.tolK);
        EXPECT_LT(std::fabs(r.duv), 0.011);
    }
}

TEST(TcpDuv, DuvPositiveAboveLocusNegativeBelow)
{
    // F5 lies well above the locus, F4 slightly below it.
    EXPECT_GT(Tcp(0.3138, 0.3453).duv, 0.01);
    EXPECT_LT(Tcp(0.4402, 0.4031).duv, -0.0005);
}

// A point on a row's own isotemperature line has exactly that row's
// temperature and lies |duv| from its Planckian point.
TEST(TcpDuv, PointsOnIsotemperatureLines)
{
    for (short observer : {short(0), short(2)}) {
        const tagTcpList* table = observer == 2 ? tableTcp_10 : tableTcp_02;
        for (int index : {2, 10, 32, 50, 63}) {
            for (double duv : {-0.05, 0.0, 0.02}) {
                SCOPED_TRACE(::testing::Message() << observer << " row " << index + 1 << " duv " << duv);
                double xy[2];
                OnIsotemperatureLine(table, index, duv, xy);
                const Result r = Tcp(xy[0], xy[1], observer);
                ASSERT_EQ(r.rc, 1);
                EXPECT_NEAR(r.tcp, 1e6 / table[index].mk, 1e-6 * r.tcp);
                EXPECT_NEAR(r.duv, duv, 1e-12);
            }
        }
    }
}

TEST(TcpDuv, ObserverSelectsTable)
{
    // 2 is the 10-degree observer; every other value the 2-degree one.
    const Result two = Tcp(0.3127, 0.3290, 0);
    EXPECT_EQ(Tcp(0.3127, 0.3290, 1).tcp, two.tcp);
    EXPECT_EQ(Tcp(0.3127, 0.3290, 7).tcp, two.tcp);
    EXPECT_NE(Tcp(0.3127, 0.3290, 2).tcp, two.tcp);
}

// Planckian radiators, their chromaticity computed here from the
// colour-matching functions of each observer, have their own temperature
// and lie on the locus.
TEST(TcpDuv, PlanckianRadiators)
{
    for (bool ten : {false, true}) {
        for (double tcp : {1700.0, 2856.0, 3500.0, 5000.0, 6504.0, 9000.0, 20000.0, 60000.0}) {
            SCOPED_TRACE(::testing::Message() << (ten ? "10" : "2") << "deg " << tcp << " K");
            const auto p = PlanckianUvt(ten, 1e6 / tcp);
            const double d = p[0] - 4 * p[1] + 2;
            const Result r = Tcp(1.5 * p[0] / d, p[1] / d, ten ? kObserver10 : kObserver2);
            ASSERT_EQ(r.rc, 1);
            EXPECT_NEAR(1e6 / r.tcp, 1e6 / tcp, 0.3);
            EXPECT_NEAR(r.duv, 0.0, 1e-4);
        }
    }
}

// The Planckian locus from 2000 K to 25000 K, radiators computed here by
// Planck's law from the 1 nm colour-matching functions over 360 nm to
// 830 nm. Two parts make the error in Tcp: the method's linear step between
// rows 10 MK^-1 apart (up to 0.06 MK^-1 midway, even with rows exactly on
// this locus), and the offset of the instrument's reference rows from this
// locus, which the table carries smoothly between them (2-degree: 5.4e-5 in
// v at 0 and 10 MK^-1, worth about 0.2 MK^-1 there and 0.12 MK^-1 at
// 20000 K). Worst: 2-degree 0.176 MK^-1 near 22250 K, 20046 K for a 20000 K
// radiator; 10-degree 0.064 MK^-1. The same offset leaves these radiators
// up to 3.2e-5 off the table's locus (duv). A row shifted by 1e-5 along the
// locus adds 0.04 MK^-1 near it.
TEST(TcpDuv, PlanckianLocusFrom2000To25000K)
{
    struct Limits {
        bool tenDegree;
        double mk, duv;  // largest |error| in MK^-1, largest |duv|
    };
    for (const Limits& lim : {Limits{false, 0.19, 4e-5}, Limits{true, 0.075, 4e-5}}) {
        SCOPED_TRACE(lim.tenDegree ? "10deg" : "2deg");
        double worst = 0, worstK = 0, worstDuv = 0, at20000 = 0;
        for (double k = 2000; k <= 25000; k += 50) {
            const auto p = PlanckianUvt(lim.tenDegree, 1e6 / k);
            const double d = p[0] - 4 * p[1] + 2;
            const Result r = Tcp(1.5 * p[0] / d, p[1] / d, lim.tenDegree ? kObserver10 : kObserver2);
            ASSERT_EQ(r.rc, 1) << k << " K";
            const double err = 1e6 / r.tcp - 1e6 / k;
            if (std::fabs(err) > std::fabs(worst)) {
                worst = err;
                worstK = k;
            }
            worstDuv = std::fmax(worstDuv, std::fabs(r.duv));
            if (k == 20000)
                at20000 = r.tcp;
        }
        std::printf("%s: worst %+.4f MK^-1 at %.0f K; 20000 K gives %.1f K; largest |duv| %.2e\n",
                    lim.tenDegree ? "10-degree" : "2-degree", worst, worstK, at20000, worstDuv);
        EXPECT_LE(std::fabs(worst), lim.mk) << "at " << worstK << " K";
        EXPECT_LE(worstDuv, lim.duv);
    }
}

TEST(TcpDuv, ValidityLimits)
{
    // Between 0 and 10 MK^-1: above 100000 K.
    const tagTcpList& r0 = tableTcp_02[0];
    const tagTcpList& r1 = tableTcp_02[1];
    {
        const double u = (r0.u + r1.u) / 2, v = (r0.v + r1.v) / 2, d = u - 4 * v + 2;
        const Result r = Tcp(1.5 * u / d, v / d);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.tcp, kMaxF);
        EXPECT_EQ(r.duv, kMaxF);
        EXPECT_EQ(r.Y, 100.0);
    }
    // Just above and below 100000 K (10 MK^-1), and 1563 K (639.8 MK^-1).
    struct Edge {
        int row;
        double fraction;
        int rc;
    };
    const Edge edges[] = {{1, -1e-6, 0}, {1, 1e-6, 1}, {63, 0.97, 1}, {63, 0.99, 0}, {64, 0.0, 0}};
    for (const Edge& e : edges) {
        const tagTcpList &a = tableTcp_02[e.row], &b = tableTcp_02[e.row + 1];
        const double u = a.u + e.fraction * (b.u - a.u), v = a.v + e.fraction * (b.v - a.v), d = u - 4 * v + 2;
        const Result r = Tcp(1.5 * u / d, v / d);
        EXPECT_EQ(r.rc, e.rc) << "row " << e.row + 1 << " + " << e.fraction;
        if (e.rc)
            EXPECT_TRUE(r.tcp >= 1563 && r.tcp < 100000) << r.tcp;
        else
            EXPECT_EQ(r.tcp, kMaxF);
    }
    // Far beyond the red end (the 700 nm locus point).
    EXPECT_EQ(Tcp(0.7347, 0.2653).rc, 0);
}

TEST(TcpDuv, DuvLimit)
{
    double xy[2];
    for (double duv : {0.1 - 1e-9, -(0.1 - 1e-9)}) {
        OnIsotemperatureLine(tableTcp_02, 32, duv, xy);
        const Result r = Tcp(xy[0], xy[1]);
        EXPECT_EQ(r.rc, 1) << duv;
        EXPECT_NEAR(std::fabs(r.duv), 0.1, 1e-8);
    }
    for (double duv : {0.1000001, -0.1000001}) {
        OnIsotemperatureLine(tableTcp_02, 32, duv, xy);
        const Result r = Tcp(xy[0], xy[1]);
        EXPECT_EQ(r.rc, 0) << duv;
        EXPECT_EQ(r.tcp, kMaxF);
        EXPECT_EQ(r.duv, kMaxF);
    }
}

TEST(TcpDuv, NonPositiveOrInvalidChromaticityFails)
{
    const double cases[][2] = {{0.0, 0.33}, {0.33, 0.0}, {-0.1, 0.3}, {0.3, -0.2}, {NAN, 0.3}, {0.3, NAN}};
    for (const auto& c : cases) {
        const Result r = Tcp(c[0], c[1]);
        EXPECT_EQ(r.rc, 0) << c[0] << ", " << c[1];
        EXPECT_EQ(r.tcp, kMaxF);
        EXPECT_EQ(r.duv, kMaxF);
        EXPECT_EQ(r.Y, 100.0);
    }
}

TEST(TcpDuv, FromYxyRejectsCoordinatesOutsideFive)
{
    const double ok[3] = {50, 0.3127, 0.3290};
    double out[3];
    EXPECT_EQ(CalculateTduvJISFromYxy(0, ok, out), 1);
    EXPECT_EQ(out[2], 50.0);
    for (const auto& c : {std::array<double, 2>{5.5, 0.3}, {0.3, -5.01}, {-6, -6}}) {
        const double Yxy[3] = {50, c[0], c[1]};
        EXPECT_EQ(CalculateTduvJISFromYxy(0, Yxy, out), 0);
        EXPECT_EQ(out[0], kMaxF);
        EXPECT_EQ(out[1], kMaxF);
        EXPECT_EQ(out[2], kMaxF);
    }
}

TEST(TcpDuv, DescriptorKindAndLuminanceUnit)
{
    const double Yxy[3] = {100, 0.3127, 0.3290};
    ColorDataDescriptor data{kColorKindYxy, 4, 65, 1, Yxy};
    double out[3];
    ASSERT_EQ(CalcTduv_JIS(0, 0, &data, nullptr, out), 1);
    EXPECT_NEAR(out[0], 6506, 1.0);
    EXPECT_EQ(out[2], 100.0);

    // The selector is rounded: 0.5 .. 1.49 means fL.
    for (double unit : {1.0, 0.5, 1.49}) {
        ASSERT_EQ(CalcTduv_JIS(0, 0, &data, &unit, out), 1);
        EXPECT_DOUBLE_EQ(out[2], 29.18635) << unit;
    }
    for (double unit : {0.0, 0.49, 1.5, 2.0}) {
        ASSERT_EQ(CalcTduv_JIS(0, 0, &data, &unit, out), 1);
        EXPECT_EQ(out[2], 100.0) << unit;
    }

    data.kind = kColorKindXYZ;
    out[2] = 7.0;
    EXPECT_EQ(CalcTduv_JIS(0, 0, &data, nullptr, out), 0);
    EXPECT_EQ(out[0], kMaxF);
    EXPECT_EQ(out[1], kMaxF);
    EXPECT_EQ(out[2], 7.0);
}

TEST(TcpDuv, DistanceAndFootOfPerpendicular)
{
    const tagTcpList row{1, 0, 0.2, 0.3, -0.5};
    // The line u - 0.2 = -0.5 (v - 0.3); the normal (1, 0.5)/sqrt(1.25).
    const double n = std::sqrt(1.25);
    const double on[2] = {0.2 - 0.5 * 0.01, 0.31};
    const double off[2] = {on[0] + 0.02 / n, on[1] + 0.01 / n};
    double d;
    EXPECT_EQ(calculate_Tdis(on, &row, &d), 1);
    EXPECT_NEAR(d, 0.0, 1e-17);
    calculate_Tdis(off, &row, &d);
    EXPECT_NEAR(d, 0.02, 1e-15);
    EXPECT_NEAR(calculate_uc(off, &row), on[0], 1e-15);
}

TEST(TduvToxy, InverseOfPointsOnRows)
{
    // On a row the inverse meets the tabulated Planckian point.
    const double TcpDuv[2] = {1e6 / 320, 0.0};
    double xy[2];
    ASSERT_EQ(ConvertTduvToxy(TcpDuv, xy, 0), 1);
    const tagTcpList& r = tableTcp_02[32];
    const double d = r.u - 4 * r.v + 2;
    EXPECT_NEAR(xy[0], 1.5 * r.u / d, 1e-15);
    EXPECT_NEAR(xy[1], r.v / d, 1e-15);
}

// Tcp, duv -> x, y -> Tcp, duv. On the rows the two directions agree
// exactly; between rows the method's linear steps of 10 MK^-1 leave up to
// about 0.12 MK^-1 within |duv| <= 0.05.
TEST(TduvToxy, RoundTripOverGrid)
{
    for (short observer : {short(0), short(2)}) {
        for (double tcp :
             {1600.0, 2000.0, 2700.0, 3000.0, 4000.0, 5000.0, 6500.0, 8000.0, 12000.0, 25000.0, 40000.0, 90000.0}) {
            for (double duv : {-0.05, -0.02, -0.005, 0.0, 0.005, 0.02, 0.05}) {
                SCOPED_TRACE(::testing::Message() << observer << " " << tcp << " K duv " << duv);
                const double in[2] = {tcp, duv};
                double xy[2];
                ASSERT_EQ(ConvertTduvToxy(in, xy, observer), 1);
                const Result r = Tcp(xy[0], xy[1], observer);
                ASSERT_EQ(r.rc, 1);
                EXPECT_NEAR(1e6 / r.tcp, 1e6 / tcp, 0.15);
                EXPECT_NEAR(r.duv, duv, 3e-5);
            }
        }
    }
}

TEST(TduvToxy, RejectsOutsideRange)
{
    const double cases[][2] = {{1562.9, 0}, {100000.1, 0}, {5000, 0.1000001}, {5000, -0.11}, {NAN, 0}, {5000, NAN}};
    for (const auto& c : cases) {
        double xy[2] = {0, 0};
        EXPECT_EQ(ConvertTduvToxy(c, xy, 0), 0) << c[0] << ", " << c[1];
        EXPECT_EQ(xy[0], kMaxF);
        EXPECT_EQ(xy[1], kMaxF);
    }
    const double edges[][2] = {{1563, 0}, {100000, 0}, {5000, 0.1}, {5000, -0.1}};
    for (const auto& c : edges) {
        double xy[2];
        EXPECT_EQ(ConvertTduvToxy(c, xy, 0), 1) << c[0] << ", " << c[1];
    }
}

}  // namespace
