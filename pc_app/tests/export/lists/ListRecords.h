// The records of the list tests, built by hand: each row stands for a case
// of the list file's layout (values at and beyond their limits, every sync
// mode, comments that need their quotes).
#pragma once

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../support/ExportTestSupport.h"
#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"

namespace listrecords {

constexpr double kInf = std::numeric_limits<double>::infinity();
using exporttest::Utc;

// Stamps record i of a list: one hour and one second apart, from
// 2026-03-04 23:30:00 UTC (the next day in local time, nine hours ahead).
inline wxDateTime Stamp(int i) { return Utc(2026, 3, 4, 23, 30, 0) + wxTimeSpan(i, 0, i); }

// A colour record with every value set.
inline MX_SDK::ColorMeasureData Colour(double X, double Y, double Z)
{
    MX_SDK::ColorMeasureData d;
    d.setX(X);
    d.setY(Y);
    d.setZ(Z);
    const double sum = X + Y + Z;
    d.setsX(X / sum);
    d.setsY(Y / sum);
    d.setLv(Y);  // in the unit of the moment: the tests build in cd/m2
    d.setLvfL(Y * 0.2918635079604);
    d.setud(4 * X / (X + 15 * Y + 3 * Z));
    d.setvd(9 * Y / (X + 15 * Y + 3 * Z));
    d.setT(6503.61234);
    d.setduv(0.00321);
    d.setld(478.5);
    d.setPe(2.5);
    d.setdT(0.12);
    d.setSyncMode(0);
    d.setAveragingMode(0);
    d.setAveragingTimes(1);
    d.setIntegrationTime(0);
    return d;
}

// Rows of the colour list: a full record, one that is all invalid, a
// complementary wavelength, Tcp, duv, lambda d and Pe at and beyond their
// limits, sync modes 0 to 5 with the external-sync error codes, averaging
// and integration texts, and comments with quotes, the separators, a line
// break, a tab and a formula start.
inline std::vector<MX_SDK::ColorMeasureData> ColourCases()
{
    std::vector<MX_SDK::ColorMeasureData> list;
    auto add = [&](MX_SDK::ColorMeasureData d, const std::string& comment) {
        d.setComment(wxString::FromUTF8(comment));
        d.setDate(Stamp(static_cast<int>(list.size())));
        list.push_back(d);
    };
    add(Colour(95.0470001234567, 100, 108.883), "white");

    MX_SDK::ColorMeasureData invalid;  // every value +inf, dT never set
    add(invalid, "");

    MX_SDK::ColorMeasureData purple = Colour(59.29, 28.48, 96.98);
    purple.setld(-520.3);
    purple.setPe(45.2);
    purple.setSyncMode(1);
    purple.setAveragingMode(1);
    purple.setAveragingTimes(20);
    purple.setdT(-0.5);
    add(purple, "complementary");

    struct Limits {
        double T, duv, ld, Pe;
        const char* comment;
    };
    for (const Limits& l :
         {Limits{1563, -0.1, 300, 0, "at the lower limits"}, Limits{99999, 0.1, -900, 120, "at the upper limits"},
          Limits{1562.99, 0.1000001, 900.01, 120.01, "beyond"},
          Limits{100000, -0.1000001, -299.99, -0.01, "beyond, other side"}, Limits{1e6, 0.05, 0, 60, "wavelength 0"}}) {
        MX_SDK::ColorMeasureData d = Colour(41.24, 21.26, 1.93);
        d.setT(l.T);
        d.setduv(l.duv);
        d.setld(l.ld);
        d.setPe(l.Pe);
        add(d, l.comment);
    }

    struct Sync {
        int mode;
        double value;
        int code, averaging, times, integration;
    };
    for (const Sync& s : {Sync{2, 60.0, 0, 2, 5, 1}, Sync{2, 60.0, 20, 3, 21, 0}, Sync{2, 60.0, 51, 0, 0, 0},
                          Sync{3, 0, 0, 1, 3, 1}, Sync{4, 120.5, 1, 1, 3, 1}, Sync{5, 16.7, 0, 1, 3, 1}}) {
        MX_SDK::ColorMeasureData d = Colour(18.05, 7.22, 95.05);
        d.setSyncMode(s.mode);
        d.setSyncModeVal(s.value);
        d.setErrCode(s.code);
        d.setAveragingMode(s.averaging);
        d.setAveragingTimes(s.times);
        d.setIntegrationTime(s.integration);
        add(d, "sync " + std::to_string(s.mode) + " code " + std::to_string(s.code));
    }

    add(Colour(1e-7, 2.5e-6, 123456789.123), "He said \"hi\"; then, \"bye\"\nsecond line\tafter a tab");
    add(Colour(0.5, 0.5, 0.5), "=SUM(A1:A2)");
    add(Colour(0.5, 0.5, 0.5), "-minus and @at stay inside the text");
    return list;
}

// Rows of the colour list that pin the digits of its number cells: values
// below zero, signed zeros, the largest and smallest doubles, numbers that
// need all 15 digits or the exponent form, not-a-number and infinities in
// every cell, dT at its rounding edges, an error code without a text, a
// comment in Japanese, one with the separators and a record without a date.
inline std::vector<MX_SDK::ColorMeasureData> ColourNumberCases()
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    struct Values {
        double X, Y, Z, sX, sY, Lv, ud, vd, T, duv, ld, Pe, dT;
    };
    const Values values[] = {
        {-0.0001234, -5, -123456.789, -0.5, -1e-300, -5, -0.25, -2.5e-5, 1563.0000000001, -0.0999999, -555.55, 0.001,
         -0.004},
        {0, -0.0, 0, -0.0, 0, -0.0, 0, -0.0, 0, -0.0, 0, -0.0, 0},
        {999999999, 999999999.5, -99999999, 1.5e300, 123456789012345678.0, 99999999.99999999, 1e15, 123456789012345.0,
         99999, 0.1, 900, 120, 1e20},
        {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN},
        {-kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf, -kInf},
        {0.1 + 0.2, 1.0 / 3, 2.0 / 3, kTiny, kMax, 9.999999999999995, 0.000123456789012345678, 1e-5, 6503.5, 1e-17,
         380.05, 99.95, 0.125},
        {1e16, 1e-4, 100000000000000.0, 1234567890123456.0, -kMax, 0.1, -1e-5, 12345678.9012345678, 4000.499999,
         -1e-300, -380.05, 0.05, 0.375},
        {42, 42, 42, 0.5, 0.25, 42, 0.2, 0.45, 6500, 0.001, 550, 50, 2.675},
        {42, 42, 42, 0.5, 0.25, 42, 0.2, 0.45, 6500, 0.001, 550, 50, -12345.678},
        {42, 42, 42, 0.5, 0.25, 42, 0.2, 0.45, 6500, 0.001, 550, 50, 0.005},
        {42, 42, 42, 0.5, 0.25, 42, 0.2, 0.45, 6500, 0.001, 550, 50, -kInf},
    };
    const char* comments[] = {
        "below zero",
        "zeros",
        "large",
        "not a number",
        "minus infinity",
        "all the digits",
        "more digits",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x82\xB3\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88 \xC3\xBC",
        "a;b,c",
        "@start",
        "+plus"};
    std::vector<MX_SDK::ColorMeasureData> list;
    for (size_t i = 0; i < std::size(values); ++i) {
        const Values& v = values[i];
        MX_SDK::ColorMeasureData d;
        d.setX(v.X);
        d.setY(v.Y);
        d.setZ(v.Z);
        d.setsX(v.sX);
        d.setsY(v.sY);
        d.setLv(v.Lv);
        d.setud(v.ud);
        d.setvd(v.vd);
        d.setT(v.T);
        d.setduv(v.duv);
        d.setld(v.ld);
        d.setPe(v.Pe);
        d.setdT(v.dT);
        d.setSyncMode(static_cast<int>(i % 6));
        d.setSyncModeVal(i % 2 ? 59.94 : 0.125);
        d.setErrCode(i == 7 ? 99 : i == 8 ? 20 : 0);
        d.setAveragingMode(static_cast<int>(i % 5));
        d.setAveragingTimes(i == 9 ? 0 : static_cast<int>(i) + 1);
        d.setIntegrationTime(static_cast<int>(i % 2));
        d.setComment(wxString::FromUTF8(comments[i]));
        d.setDate(i == 10 ? wxDateTime() : Stamp(static_cast<int>(i) * 7));
        list.push_back(d);
    }
    return list;
}

// FMA values at and beyond the limits, sync modes with values and codes.
inline std::vector<MX_SDK::FMA_MeasureData> FmaCases()
{
    std::vector<MX_SDK::FMA_MeasureData> list;
    struct Case {
        double fma;
        int mode;
        double value;
        int code, times;
        const char* comment;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0, 1, "zero"}, Case{999.99, 1, 0, 0, 20, "highest"}, Case{-0.01, 2, 50.5, 0, 21, "below zero"},
          Case{1000, 2, 50.5, 51, 0, "above"}, Case{kInf, 4, 60.25, 20, 5, "not measured"},
          Case{12.345678901234567, 5, 16.7, 0, 5, "manual, \"quoted\""}}) {
        MX_SDK::FMA_MeasureData d;
        d.setFMA(c.fma);
        d.setSyncMode(c.mode);
        d.setSyncModeVal(c.value);
        d.setErrCode(c.code);
        d.setAveragingTimes(c.times);
        d.setComment(c.comment);
        d.setDate(Stamp(static_cast<int>(list.size())));
        list.push_back(d);
    }
    return list;
}

// A fixed-frequency record (method 1) of the circuit: orders of a sync
// frequency f at f/2, f, 2f, ... 12f, with the spectrum values given.
inline MX_SDK::JEITA_MeasureData Fixed(int circuit, double sync, const std::vector<double>& spectrum)
{
    MX_SDK::JEITA_MeasureData d(0);
    d.setListMode(1);
    d.setCircuit(circuit);
    d.setX(0.312712345678);
    d.setY(0.329012345678);
    d.setLv(123.456789012345);
    d.setJEITA(-12.5);
    d.setFreqFromSync(sync);
    d.setSpectrum(spectrum);
    std::vector<double>& orders = d.getFixedSpectrumFreq();
    orders.assign(13, 0.0);
    for (int i = 0; i < 13; ++i)
        orders[i] = std::isfinite(sync) ? (i == 0 ? sync / 2 : sync * i) : 0.0;
    return d;
}

// 13 order values from -40 dB down in steps of 1.25 dB, with many digits.
inline std::vector<double> Orders(double start = -40.123456789)
{
    std::vector<double> v;
    for (int i = 0; i < 13; ++i)
        v.push_back(start - 1.25 * i);
    return v;
}

// Fixed-frequency rows of one circuit: 13 orders all at or below 200 Hz
// (10 Hz sync); orders above 200 Hz (60 Hz sync); a spectrum of 5 values
// without a sync frequency; invalid values and an error with a comma in
// its text; user weighting files whose names hold a quote and start a
// formula.
inline std::vector<MX_SDK::JEITA_MeasureData> FixedCases(int circuit)
{
    std::vector<MX_SDK::JEITA_MeasureData> list;
    auto add = [&](MX_SDK::JEITA_MeasureData d, const char* comment) {
        d.setComment(comment);
        d.setDate(Stamp(static_cast<int>(list.size())));
        list.push_back(d);
    };
    add(Fixed(circuit, 10.0, Orders()), "10 Hz sync");
    add(Fixed(circuit, 60.0, Orders(-20.5)), "60 Hz: orders from 240 Hz on are not given");
    add(Fixed(circuit, kInf, {-30.5, -31.5, -32.5, -33.5, -34.5}), "five values, no sync frequency");
    MX_SDK::JEITA_MeasureData bad = Fixed(circuit, 10.0, {999.99, 999.991, -999, -998.9, kInf, std::nan("")});
    bad.setX(kInf);
    bad.setY(kInf);
    bad.setLv(1e12);
    bad.setErrCode(20);
    add(bad, "invalid values");
    MX_SDK::JEITA_MeasureData user = Fixed(circuit, 10.0, Orders());
    user.setWeightingProfileCode(5);
    user.setWeightingFileName(wxString::FromUTF8("my \"flat\" curve.csv"));
    add(user, "user weighting");
    user.setWeightingFileName("=cmd.csv");
    add(user, "user weighting named like a formula");
    return list;
}

// The spectrum frequencies start, start + step, ... (n of them).
inline std::vector<double> Frequencies(double start, double step, int n)
{
    std::vector<double> f;
    for (int i = 0; i < n; ++i)
        f.push_back(start + step * i);
    return f;
}

// A frequency-resolution record (method 0) with n spectrum values.
inline MX_SDK::JEITA_MeasureData Resolution(int n, double jeita)
{
    MX_SDK::JEITA_MeasureData d(0);
    d.setListMode(0);
    d.setCircuit(1);
    d.setJEITA(jeita);
    std::vector<double> s;
    for (int i = 0; i < n; ++i)
        s.push_back(-60.0 + 1.0 / (i + 3));
    d.setSpectrum(s);
    return d;
}

inline std::vector<MX_SDK::JEITA_MeasureData> ResolutionCases(int n)
{
    std::vector<MX_SDK::JEITA_MeasureData> list;
    MX_SDK::JEITA_MeasureData a = Resolution(n, -35.4567890123);
    a.setComment("first");
    a.setDate(Stamp(0));
    list.push_back(a);
    MX_SDK::JEITA_MeasureData b = Resolution(n, -999);
    b.getSpectrum()[0] = -kInf;
    b.setErrCode(1);
    b.setComment("no JEITA value");
    b.setDate(Stamp(1));
    list.push_back(b);
    return list;
}

// A list of the fixed-frequency method on both circuits with results of
// the frequency-resolution method between them.
inline std::vector<MX_SDK::JEITA_MeasureData> MixedCases()
{
    std::vector<MX_SDK::JEITA_MeasureData> list;
    auto add = [&](MX_SDK::JEITA_MeasureData d, const char* comment) {
        d.setComment(comment);
        d.setDate(Stamp(static_cast<int>(list.size())));
        list.push_back(d);
    };
    add(Fixed(1, 10.0, Orders()), "fixed, flicker circuit");
    add(Fixed(1, 10.0, Orders(-10)), "fixed, flicker circuit");
    add(Resolution(4, -20.25), "resolution");
    add(Resolution(4, -21.25), "resolution");
    add(Fixed(0, 10.0, Orders()), "fixed, XYZ circuit");
    return list;
}

}  // namespace listrecords
