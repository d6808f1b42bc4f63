// Measured and derived values of the probe object, their validity ranges,
// the no-value markers, the getters' result codes and cloning. Reference
// numbers are worked by hand from CIE 015 (chromaticity, u'v', L*u*v*) and
// from the CIE 1931 colour-matching functions (spectral colours).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CProbeAliasID.h"
#include "CalcFunctions.h"
#include "Connection.h"
#include "MXSDK2ProbeImpl.h"
#include "ProbeTestPeer.h"

namespace {

using Peer = MXSDK2ProbeImplTestPeer;
// The value getters report "no data" as positive infinity together with result 0, so callers must
// test the value and not just the code.
constexpr double kInf = std::numeric_limits<double>::infinity();
// An input equal to this number means "not measured". It is negative, so it has to be recognised
// before negative readings are clamped.
constexpr double kMarker = -99999999.0;

// D65 white, normalised to Y = 100.
constexpr double kD65[3] = {95.047, 100.0, 108.883};
// CIE 1931 colour-matching function values at 550 nm, times 100.
constexpr double k550[3] = {43.34499, 99.49501, 0.8749999};

// Wires one probe without a connection: calculation object, alias table and a target colour are
// members of the fixture. The probe is declared last and so destroyed first, while the objects it
// points to still exist.
class ProbeValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        probe.m_pConnectionMutex = std::make_shared<CConnectionMutex>();
        probe.m_pCalc = &calc;
        probe.m_pProbeAliasID = &aliases;
        target.reset();
        target.aColor[0].x = 0.3127;
        target.aColor[0].y = 0.3290;
        // The factor converts cd/m2 to foot-lamberts: 200 cd/m2 is about 58.37 fL.
        target.aColor[0].lvFL = 200.0 * 0.2918635079604;
        target.aColor[0].lvCdm2 = 200.0;
        // The probe is given the address of the target, so a test can change the target later and
        // have the next calculation use it.
        probe.SetpSMSCurrent(&target);
        probe.SetNumber(1);
        // Without output membership the value getters answer 429 instead of a value.
        probe.SetOutputProbe(true);
    }

    // Reads one value through a pointer to the getter and expects result 0. If the getter writes
    // nothing, -12345 comes back and the caller's comparison fails.
    double Get(int (MXSDK2ProbeImpl::*getter)(double*))
    {
        double v = -12345.0;
        EXPECT_EQ(0, (probe.*getter)(&v));
        return v;
    }

    CalcFunctions calc{false};
    CProbeAliasID aliases;
    tagMXSDK2MemoryStatus target{};
    MXSDK2ProbeImpl probe;
};

// The three values add up to 303.93, so x is 95.047 / 303.93 = 0.3127266. For u' the sum X + 15Y +
// 3Z is 1921.696, and 4 * 95.047 / 1921.696 = 0.1978398.
TEST_F(ProbeValues, D65GivesItsChromaticityTemperatureAndDifferenceToTarget)
{
    ASSERT_EQ(0, probe.SetData(kD65[0], kD65[1], kD65[2]));
    EXPECT_DOUBLE_EQ(95.047, Get(&MXSDK2ProbeImpl::get_X));
    EXPECT_DOUBLE_EQ(100.0, Get(&MXSDK2ProbeImpl::get_Y));
    EXPECT_DOUBLE_EQ(108.883, Get(&MXSDK2ProbeImpl::get_Z));
    EXPECT_NEAR(0.3127266, Get(&MXSDK2ProbeImpl::get_sx), 1e-7);
    EXPECT_NEAR(0.3290231, Get(&MXSDK2ProbeImpl::get_sy), 1e-7);
    EXPECT_NEAR(0.1978398, Get(&MXSDK2ProbeImpl::get_ud), 1e-7);
    EXPECT_NEAR(0.4683363, Get(&MXSDK2ProbeImpl::get_vd), 1e-7);
    EXPECT_DOUBLE_EQ(100.0, Get(&MXSDK2ProbeImpl::get_Lv));
    EXPECT_NEAR(29.18635079604, Get(&MXSDK2ProbeImpl::get_LvfL), 1e-9);
    // Published CCT of D65: 6504 K, duv +0.0032.
    EXPECT_NEAR(6504.0, Get(&MXSDK2ProbeImpl::get_T), 3.0);
    EXPECT_NEAR(0.0032, Get(&MXSDK2ProbeImpl::get_duv), 2e-4);
    // Against equal-energy white: a bluish colour near 489 nm, purity 7.3 %.
    EXPECT_NEAR(489.0, Get(&MXSDK2ProbeImpl::get_ld), 0.3);
    EXPECT_NEAR(7.27, Get(&MXSDK2ProbeImpl::get_Pe), 0.1);
    // Target (0.3127, 0.3290) at 200 cd/m2: Y/Yn = 0.5.
    EXPECT_NEAR(76.0692610, Get(&MXSDK2ProbeImpl::get_LsUser), 1e-6);
    // With Y/Yn = 0.5 the lightness is 116 * 0.7937005 - 16 = 76.069. The target's own lightness
    // is 100, so nearly the whole difference of 23.93 comes from lightness and these two parts
    // stay close to 0.
    EXPECT_NEAR(0.0097092, Get(&MXSDK2ProbeImpl::get_usUser), 1e-6);
    EXPECT_NEAR(0.0161270, Get(&MXSDK2ProbeImpl::get_vsUser), 1e-6);
    EXPECT_NEAR(23.9307464, Get(&MXSDK2ProbeImpl::get_dEUser), 1e-6);
}

// Covers the two ways a wavelength is found: directly on the spectral curve, and through the
// complementary colour where no spectral colour lies in that direction.
TEST_F(ProbeValues, SpectralAndPurpleColoursGiveWavelengthAndPurity)
{
    probe.SetData(k550[0], k550[1], k550[2]);
    EXPECT_NEAR(550.0, Get(&MXSDK2ProbeImpl::get_ld), 0.2);
    EXPECT_NEAR(100.0, Get(&MXSDK2ProbeImpl::get_Pe), 0.2);
    // x 0.4, y 0.2 lies beyond the purple line: complementary 521.1 nm.
    probe.SetData(40.0, 20.0, 40.0);
    // The minus sign marks a complementary wavelength, so callers must not treat a negative result
    // as an error.
    EXPECT_NEAR(-521.1, Get(&MXSDK2ProbeImpl::get_ld), 0.3);
    EXPECT_NEAR(64.6, Get(&MXSDK2ProbeImpl::get_Pe), 0.3);
}

// The unit flag changes what get_Lv returns, but get_Y stays in cd/m2 and get_LvfL gives
// foot-lamberts either way.
TEST_F(ProbeValues, LuminanceInFootLambertsWhenTheUnitIsFL)
{
    probe.m_bLvInFL = true;
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    EXPECT_NEAR(29.18635079604, Get(&MXSDK2ProbeImpl::get_Lv), 1e-9);
    EXPECT_NEAR(29.18635079604, Get(&MXSDK2ProbeImpl::get_LvfL), 1e-9);
    EXPECT_DOUBLE_EQ(100.0, Get(&MXSDK2ProbeImpl::get_Y));
}

TEST_F(ProbeValues, AllZeroIsABlackReadingWithoutTemperatureOrDifference)
{
    // The white reading comes first, so the zeros and infinities below must have replaced real
    // values.
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    probe.SetData(0.0, 0.0, 0.0);
    // For a black reading the chromaticity would be 0 / 0. These getters return a plain 0 instead,
    // so no NaN reaches the caller.
    for (auto g :
         {&MXSDK2ProbeImpl::get_X, &MXSDK2ProbeImpl::get_Y, &MXSDK2ProbeImpl::get_Z, &MXSDK2ProbeImpl::get_sx,
          &MXSDK2ProbeImpl::get_sy, &MXSDK2ProbeImpl::get_ud, &MXSDK2ProbeImpl::get_vd, &MXSDK2ProbeImpl::get_Lv,
          &MXSDK2ProbeImpl::get_LvfL, &MXSDK2ProbeImpl::get_ld, &MXSDK2ProbeImpl::get_Pe})
        EXPECT_EQ(0.0, Get(g));
    // A zero here would look like a real result, such as a perfect match with the target, so these
    // values are reported as missing.
    for (auto g : {&MXSDK2ProbeImpl::get_T, &MXSDK2ProbeImpl::get_duv, &MXSDK2ProbeImpl::get_LsUser,
                   &MXSDK2ProbeImpl::get_usUser, &MXSDK2ProbeImpl::get_vsUser, &MXSDK2ProbeImpl::get_dEUser})
        EXPECT_EQ(kInf, Get(g));
}

// With clamping, -1 becomes 0 before the chromaticity is worked out, so y is 2 / (0 + 2 + 3) =
// 0.4. With negatives kept, the raw -1 takes part in the sum.
TEST_F(ProbeValues, NegativeValuesAreClampedUnlessKept)
{
    probe.m_nNegativeValue = 0;
    probe.SetData(-1.0, 2.0, 3.0);
    EXPECT_EQ(0.0, Get(&MXSDK2ProbeImpl::get_X));
    EXPECT_NEAR(0.4, Get(&MXSDK2ProbeImpl::get_sy), 1e-12);
    probe.m_nNegativeValue = 1;
    probe.SetData(-1.0, 2.0, 3.0);
    EXPECT_EQ(-1.0, Get(&MXSDK2ProbeImpl::get_X));
    EXPECT_NEAR(-0.25, Get(&MXSDK2ProbeImpl::get_sx), 1e-12);  // -1 / (-1 + 2 + 3)
}

// The "not measured" marker leaves the last measurement as it was, whether
// negative values are kept or clamped: clamping it would turn it into 0.
TEST_F(ProbeValues, NotMeasuredMarkerChangesNothingWhetherNegativesAreKeptOrNot)
{
    // Both settings are run because the marker test has to come before the clamp in either case.
    for (int keep : {1, 0}) {
        SCOPED_TRACE(keep);
        probe.m_nNegativeValue = keep;
        probe.SetData(kD65[0], kD65[1], kD65[2]);
        const double sx = Get(&MXSDK2ProbeImpl::get_sx);
        // One marker among the three values is enough to skip the whole reading, and the call
        // still returns 0.
        EXPECT_EQ(0, probe.SetData(kMarker, 2.0, 3.0));
        EXPECT_EQ(0, probe.SetData(kMarker, kMarker, kMarker));
        EXPECT_DOUBLE_EQ(95.047, Get(&MXSDK2ProbeImpl::get_X));
        EXPECT_DOUBLE_EQ(sx, Get(&MXSDK2ProbeImpl::get_sx));
    }
}

TEST_F(ProbeValues, TargetTooBrightForLightnessGivesNoDifference)
{
    // Y / Yn = 0.008 lies below the L* threshold 0.008856.
    target.aColor[0].lvCdm2 = 100.0 / 0.008;
    // The measurement itself is valid here. Only the values relative to the target are missing.
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    for (auto g : {&MXSDK2ProbeImpl::get_LsUser, &MXSDK2ProbeImpl::get_usUser, &MXSDK2ProbeImpl::get_vsUser,
                   &MXSDK2ProbeImpl::get_dEUser})
        EXPECT_EQ(kInf, Get(g));
    // A changed luminance unit computes the difference again, against the new target.
    target.aColor[0].lvCdm2 = 100.0;
    // SetLUnit works from the stored measurement without new SetData input. Y and the target are
    // both 100 now, so the lightness is exactly 100.
    probe.SetLUnit(1);
    EXPECT_NEAR(100.0, Get(&MXSDK2ProbeImpl::get_LsUser), 1e-9);
}

// One row plants a value in one field and says whether the range check keeps it. A value that
// isn't kept must turn into positive infinity.
struct RangeCase {
    const char* name;
    // An accessor of the test peer, so the row can write the field directly.
    double& (*field)(MXSDK2ProbeImpl&);
    double value;
    bool kept;
};

// The bounds aren't symmetric: X keeps 999999999 but drops -999999999, and duv keeps both -0.1 and
// 0.1. The wavelength has two valid bands, 300 to 900 and its negative mirror, with 0 outside
// both.
TEST_F(ProbeValues, ValidityRangesAtTheirBounds)
{
    // Comparisons with NaN are false, so a range test written as "below or above" lets it pass.
    // The last row pins that behaviour.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RangeCase cases[] = {
        {"T 1563", Peer::T, 1563.0, true},
        {"T 1562.99", Peer::T, 1562.99, false},
        {"T 99999.4", Peer::T, 99999.4, true},
        {"T 99999.5", Peer::T, 99999.5, false},
        {"duv -0.1", Peer::duv, -0.1, true},
        {"duv 0.1", Peer::duv, 0.1, true},
        {"duv 0.1001", Peer::duv, 0.1001, false},
        {"ld 0", Peer::ld, 0.0, false},
        {"ld 299.9", Peer::ld, 299.9, false},
        {"ld 300", Peer::ld, 300.0, true},
        {"ld 900", Peer::ld, 900.0, true},
        {"ld 900.1", Peer::ld, 900.1, false},
        {"ld -300", Peer::ld, -300.0, true},
        {"ld -900", Peer::ld, -900.0, true},
        {"ld -299.9", Peer::ld, -299.9, false},
        {"ld -900.1", Peer::ld, -900.1, false},
        {"Pe 0", Peer::Pe, 0.0, true},
        {"Pe 120", Peer::Pe, 120.0, true},
        {"Pe -0.01", Peer::Pe, -0.01, false},
        {"Pe 120.01", Peer::Pe, 120.01, false},
        {"X 999999999", Peer::X, 999999999.0, true},
        {"X -999999999", Peer::X, -999999999.0, false},
        {"X -999999998", Peer::X, -999999998.0, true},
        {"X 1e9", Peer::X, 1e9, false},
        {"T NaN stays", Peer::T, nan, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh measurement per row keeps an infinity left by the row before from affecting this
        // one.
        probe.SetData(kD65[0], kD65[1], kD65[2]);
        // Writing the field directly bypasses SetData, which would otherwise work the value out
        // itself.
        c.field(probe) = c.value;
        probe.CheckDataRanges();
        if (!c.kept)
            EXPECT_EQ(kInf, c.field(probe));
        else if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(c.field(probe)));
        else
            EXPECT_EQ(c.value, c.field(probe));
    }
}

// Related values fall together: a luminance that is dropped takes its foot-lambert form with it,
// so the two can't contradict each other.
TEST_F(ProbeValues, LuminanceOutOfRangeAlsoDropsTheFootLambertValue)
{
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    Peer::Lv(probe) = 1e10;
    probe.CheckDataRanges();
    EXPECT_EQ(kInf, Peer::Lv(probe));
    EXPECT_EQ(kInf, Peer::LvfL(probe));
    // One L*u*v* value of -999 (the calculation's "none") drops all four.
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    // Only the lightness is spoiled here, yet the total difference has to disappear as well, since
    // it is built from that part.
    Peer::LsUser(probe) = -999.0;
    probe.CheckDataRanges();
    EXPECT_EQ(kInf, Peer::dEUser(probe));
}

// The order of the two checks is part of the contract: a null pointer on a probe that isn't an
// output probe gives 429, and 410 appears only once membership is set.
TEST_F(ProbeValues, GettersRefuseANonOutputProbeBeforeTheNullTest)
{
    using DoubleGetter = int (MXSDK2ProbeImpl::*)(double*);
    const DoubleGetter doubles[] = {
        &MXSDK2ProbeImpl::get_X,        &MXSDK2ProbeImpl::get_Y,      &MXSDK2ProbeImpl::get_Z,
        &MXSDK2ProbeImpl::get_Lv,       &MXSDK2ProbeImpl::get_LvfL,   &MXSDK2ProbeImpl::get_sx,
        &MXSDK2ProbeImpl::get_sy,       &MXSDK2ProbeImpl::get_ud,     &MXSDK2ProbeImpl::get_vd,
        &MXSDK2ProbeImpl::get_T,        &MXSDK2ProbeImpl::get_duv,    &MXSDK2ProbeImpl::get_R,
        &MXSDK2ProbeImpl::get_G,        &MXSDK2ProbeImpl::get_B,      &MXSDK2ProbeImpl::get_LsUser,
        &MXSDK2ProbeImpl::get_usUser,   &MXSDK2ProbeImpl::get_vsUser, &MXSDK2ProbeImpl::get_dEUser,
        &MXSDK2ProbeImpl::get_FlckrFMA, &MXSDK2ProbeImpl::get_ld,     &MXSDK2ProbeImpl::get_Pe};
    using IntGetter = int (MXSDK2ProbeImpl::*)(int*);
    const IntGetter ints[] = {&MXSDK2ProbeImpl::get_RD, &MXSDK2ProbeImpl::get_RAD, &MXSDK2ProbeImpl::get_RFMA,
                              &MXSDK2ProbeImpl::get_RJEITA};
    // Membership is switched off first, so the null calls below meet both error conditions at
    // once.
    probe.SetOutputProbe(false);
    double d = 5.0;
    int i = 5;
    for (auto g : doubles) {
        EXPECT_EQ(429, (probe.*g)(&d));
        EXPECT_EQ(429, (probe.*g)(nullptr));
    }
    for (auto g : ints) {
        EXPECT_EQ(429, (probe.*g)(&i));
        EXPECT_EQ(429, (probe.*g)(nullptr));
    }
    double l = 0, p = 0;
    EXPECT_EQ(429, probe.get_ld_Pe(&l, &p, 0.3, 0.3));
    // The refused calls must leave the caller's variables as they were.
    EXPECT_EQ(5.0, d);
    EXPECT_EQ(5, i);

    probe.SetOutputProbe(true);
    for (auto g : doubles)
        EXPECT_EQ(410, (probe.*g)(nullptr));
    for (auto g : ints)
        EXPECT_EQ(410, (probe.*g)(nullptr));
    EXPECT_EQ(410, probe.get_ld_Pe(nullptr, &p, 0.3, 0.3));
    // The plain getters ask for no output-probe membership.
    probe.SetOutputProbe(false);
    int n = 0;
    // Starts as true so that the false below must have been written by the getter. The probe has
    // no connection handle here.
    bool connected = true;
    EXPECT_EQ(0, probe.get_Number(&n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(410, probe.get_Number(nullptr));
    EXPECT_EQ(0, probe.get_ConnectionStatus(&connected));
    EXPECT_FALSE(connected);
    EXPECT_EQ(410, probe.get_LastMeasDeltaTemp(nullptr));
}

TEST_F(ProbeValues, NoDataAfterInitialisationAndResets)
{
    // A fresh probe, then one whose values were reset.
    MXSDK2ProbeImpl fresh;
    // This probe has no calculation object or target, which is enough because the getters called
    // here only read stored values.
    fresh.SetOutputProbe(true);
    double v = 0;
    int code = 0;
    ASSERT_EQ(0, fresh.get_X(&v));
    EXPECT_EQ(kInf, v);
    ASSERT_EQ(0, fresh.get_FlckrFMA(&v));
    EXPECT_EQ(kInf, v);
    ASSERT_EQ(0, fresh.get_RD(&code));
    // The status code uses -1 for "nothing yet", as an int has no infinity.
    EXPECT_EQ(-1, code);

    probe.SetData(kD65[0], kD65[1], kD65[2]);
    // These values feed get_R, get_G and get_B, a group of its own with its own reset. That is why
    // both resets are called below.
    probe.SetAData(1.0, 2.0, 3.0);
    probe.ResetData();
    probe.ResetAData();
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_sx));
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_Pe));
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_G));
}

// Unlike SetData, this setter returns 1 for the marker, so the caller can tell that nothing was
// stored. An out-of-range value returns 0 and replaces the old one with infinity: -0.1 and 1e9 are
// out, 999999999 is still in.
TEST_F(ProbeValues, FmaValueMarkerAndRange)
{
    EXPECT_EQ(0, probe.SetFlckrFMAData(12.5));
    EXPECT_EQ(12.5, Get(&MXSDK2ProbeImpl::get_FlckrFMA));
    EXPECT_EQ(1, probe.SetFlckrFMAData(kMarker));
    EXPECT_EQ(12.5, Get(&MXSDK2ProbeImpl::get_FlckrFMA));
    EXPECT_EQ(0, probe.SetFlckrFMAData(-0.1));
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_FlckrFMA));
    EXPECT_EQ(0, probe.SetFlckrFMAData(999999999.0));
    EXPECT_EQ(999999999.0, Get(&MXSDK2ProbeImpl::get_FlckrFMA));
    EXPECT_EQ(0, probe.SetFlckrFMAData(1e9));
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_FlckrFMA));
}

// The first argument picks the sensor: 1 writes the ADC value, 0 the AFE value, and 7, which is
// neither, writes both.
TEST_F(ProbeValues, SensorStatusSettersWriteOneOrBothSensors)
{
    probe.SetFlckrVRRStatus(7, 3);
    EXPECT_EQ(3, Peer::vrrStatusAdc(probe));
    EXPECT_EQ(3, Peer::vrrStatusAfe(probe));
    probe.SetFlckrVRRStatus(1, 4);
    probe.SetFlckrWVFMStatus(0, 5);
    EXPECT_EQ(4, Peer::vrrStatusAdc(probe));
    EXPECT_EQ(3, Peer::vrrStatusAfe(probe));
    // The waveform call named only the AFE sensor, so the ADC side still has its initial -1.
    EXPECT_EQ(-1, Peer::waveformStatusAdc(probe));
    EXPECT_EQ(5, Peer::waveformStatusAfe(probe));

    // JEITA status of the selected sensor; no selection writes nothing.
    probe.SetFlckrJEITAStatus(1, 11);
    probe.SetFlckrJEITAStatus(0, 22);
    int code = -5;
    probe.m_sMxStatus.jeitaCircuit = -1;
    // With no sensor selected the call succeeds but writes nothing, so the caller has to preset
    // its variable to notice this.
    EXPECT_EQ(0, probe.get_RJEITA(&code));
    EXPECT_EQ(-5, code);
    probe.m_sMxStatus.jeitaCircuit = 1;
    probe.get_RJEITA(&code);
    EXPECT_EQ(11, code);
    probe.m_sMxStatus.jeitaCircuit = 0;
    probe.get_RJEITA(&code);
    EXPECT_EQ(22, code);
}

// The white point is accepted only inside a fixed range. An input that misses a bound by rounding
// noise is pulled onto it: 0.45 + 5e-11 gives exactly the results of 0.45, while 0.45 + 2e-10 is
// refused with 402.
TEST_F(ProbeValues, WhitePointOfDominantWavelengthIsSnappedThenChecked)
{
    probe.SetData(1.0622, 0.631, 0.0008);  // 600 nm
    double l = 0, p = 0;
    ASSERT_EQ(0, probe.get_ld_Pe(&l, &p, 0.3127, 0.3290));
    EXPECT_NEAR(600.0, l, 0.2);
    EXPECT_NEAR(100.0, p, 0.2);
    double l45 = 0, p45 = 0, lSnap = 0, pSnap = 0;
    ASSERT_EQ(0, probe.get_ld_Pe(&l45, &p45, 0.45, 0.3));
    ASSERT_EQ(0, probe.get_ld_Pe(&lSnap, &pSnap, 0.45 + 5e-11, 0.3));
    EXPECT_EQ(l45, lSnap);
    EXPECT_EQ(p45, pSnap);
    EXPECT_EQ(0, probe.get_ld_Pe(&l, &p, 0.2 - 5e-11, 0.3));
    // Known values before the refused calls show that 402 leaves the outputs untouched.
    l = p = 7.0;
    EXPECT_EQ(402, probe.get_ld_Pe(&l, &p, 0.45 + 2e-10, 0.3));
    EXPECT_EQ(402, probe.get_ld_Pe(&l, &p, 0.3, 0.19));
    EXPECT_EQ(7.0, l);
    // The stored wavelength is still the one against equal-energy white.
    EXPECT_NEAR(600.0, Get(&MXSDK2ProbeImpl::get_ld), 1.0);
    // Without a measurement both results are +inf.
    probe.ResetData();
    // A missing measurement isn't an error for this call: it returns 0 and the infinities carry
    // the news.
    ASSERT_EQ(0, probe.get_ld_Pe(&l, &p, 0.3127, 0.3290));
    EXPECT_EQ(kInf, l);
    EXPECT_EQ(kInf, p);
}

// A clone copies the measurement, the status and the default ID, but the package count starts
// again at 0. It can't change the ID itself and sees a change made through the source.
TEST_F(ProbeValues, CloneTakesValuesAndIdentityAndRefusesAnIdChange)
{
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    probe.SetStatus(8);
    probe.SetID("P1");
    probe.m_nPackageCount = 5;
    MXSDK2ProbeImpl clone;
    // SetClone reports success as a bool, not as a result code like the getters.
    ASSERT_TRUE(clone.SetClone(&probe));
    EXPECT_TRUE(Peer::IsClone(clone));
    double v = 0;
    int code = 0;
    ASSERT_EQ(0, clone.get_sx(&v));
    EXPECT_DOUBLE_EQ(Get(&MXSDK2ProbeImpl::get_sx), v);
    ASSERT_EQ(0, clone.get_RD(&code));
    EXPECT_EQ(8, code);
    std::string id;
    clone.GetDefaultID(&id);
    EXPECT_EQ("P1", id);
    EXPECT_EQ(0, clone.m_nPackageCount);  // not copied
    EXPECT_EQ(401, clone.put_ID("Left"));
    EXPECT_EQ(0, probe.put_ID("Left"));
    EXPECT_TRUE(clone.IsIDEqualTo("Left"));  // the alias table is shared
}

// Each side owns its arrays: destroying one leaves the other's data intact
// (AddressSanitizer reports any shared or freed array).
TEST_F(ProbeValues, CloneAndSourceOwnTheirFlickerArrays)
{
    // Both destruction orders are run, since shared ownership could go unnoticed when just one of
    // the two sides is destroyed first.
    for (bool cloneFirst : {true, false}) {
        SCOPED_TRACE(cloneFirst);
        auto source = std::make_unique<MXSDK2ProbeImpl>();
        ASSERT_TRUE(Peer::adc(*source, 0).allocData(false));
        Peer::adc(*source, 0).waveCd[100] = 4.5;
        Peer::adc(*source, 0).sampleCount = 101;
        Peer::jeitaAdcAxis(*source).start = 60.0;
        Peer::jeitaValueAdc(*source) = -42.0;
        auto clone = std::make_unique<MXSDK2ProbeImpl>();
        ASSERT_TRUE(clone->SetClone(source.get()));
        // The survivor is bound before the other object is destroyed. The reference stays valid
        // because its own owner isn't reset.
        auto& survivor = cloneFirst ? *source : *clone;
        (cloneFirst ? clone : source).reset();
        EXPECT_EQ(4.5, Peer::adc(survivor, 0).waveCd[100]);
        EXPECT_EQ(101, Peer::adc(survivor, 0).sampleCount);
        EXPECT_EQ(60.0, Peer::jeitaAdcAxis(survivor).start);
        EXPECT_EQ(-42.0, Peer::jeitaValueAdc(survivor));
    }
}

// InitData clears the contents of the flicker records but doesn't free them. The mean count
// returns to 1 and svm to -1, the same values a new allocation gives.
TEST_F(ProbeValues, InitDataEmptiesValuesStatusesAndFlickerRecords)
{
    probe.SetData(kD65[0], kD65[1], kD65[2]);
    probe.SetStatus(0);
    // Record 1 is used rather than 0, so clearing just the first record would be caught.
    ASSERT_TRUE(Peer::adc(probe, 1).allocData(false));
    Peer::adc(probe, 1).waveFL[3] = 1.0;
    Peer::adc(probe, 1).meanCount = 7.0;
    ASSERT_TRUE(Peer::svm(probe, 0).allocData());
    Peer::svm(probe, 0).svm = 0.4;
    probe.InitData();
    EXPECT_EQ(kInf, Get(&MXSDK2ProbeImpl::get_X));
    int code = 0;
    probe.get_RD(&code);
    EXPECT_EQ(-1, code);
    EXPECT_EQ(0.0, Peer::adc(probe, 1).waveFL[3]);
    EXPECT_EQ(1.0, Peer::adc(probe, 1).meanCount);
    EXPECT_EQ(8192, Peer::adc(probe, 1).capacity);  // arrays kept for reuse
    EXPECT_EQ(-1.0, Peer::svm(probe, 0).svm);
}

}  // namespace
