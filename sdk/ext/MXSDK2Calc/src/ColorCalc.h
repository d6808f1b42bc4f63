// Colorimetry of the calculation library (internal to libMXSDK2Calc).
//
// Chromaticity (Y, x, y) from tristimulus values and back, correlated colour
// temperature Tcp with duv by the isotemperature-line method of JIS Z 8725
// and its inverse, dominant / complementary wavelength with excitation
// purity by the hue-angle method (CIE 015) and its inverse, the white points
// of standard illuminants, CIE 1976 u'v' and L*u*v*, photometric unit
// conversions and differences.
//
// Every function works in double precision, never allocates and never
// throws. Failure is reported by the result (1 or positive = success,
// 0 or -1 = failure) together with kMaxF in the outputs. No function keeps
// mutable state: any number of threads may call them at once.
//
// Pointers must be valid unless a function says otherwise; array arguments
// are "Y x y" = {Y, x, y}, "X Y Z" = {X, Y, Z} and so on.
#pragma once

#include <cstdint>

// Largest finite single-precision value, held in a double: the value written
// into outputs that have no result.
constexpr double kMaxF = 3.4028234663852886e38;

// Differences below this count as zero in the chromaticity formulas.
constexpr double kColorEpsilon = 2.220446049250313e-16;

// Observer codes. The Tcp tables and the spectrum locus use the 10-degree
// data for kObserver10 (2) and the 2-degree data for any other value.
// GetWhitePoint knows only 1 (2-degree) and 2 (10-degree).
constexpr short kObserver2 = 1;
constexpr short kObserver10 = 2;

// Kinds of the three values of a ColorDataDescriptor.
constexpr std::uint16_t kColorKindXYZ = 2;
constexpr std::uint16_t kColorKindYxy = 3;

// Colour data as the facade hands it over. Only `kind` and `values` are read;
// the facade fills the three codes with 4, 65 and 1.
struct ColorDataDescriptor {
    std::uint16_t kind;
    std::uint16_t code1;
    std::uint16_t code2;
    std::uint16_t code3;
    const double* values;  // three values, not owned
};

// One row of an isotemperature table: the Planckian point of a reciprocal
// colour temperature in CIE 1960 UCS and the slope du/dv of the
// isotemperature line through it.
struct tagTcpList {
    int no;  // row number 1..65; -1 terminates the table
    int mk;  // reciprocal colour temperature, MK^-1 (0, 10, ..., 640)
    double u;
    double v;
    double t;  // du/dv of the isotemperature line (= -dv/du of the locus)
};

// A point of the spectrum locus (CIE 1931 x, y).
struct ChromaticityData {
    double x;
    double y;
};

constexpr int kTcpRows = 65;       // rows before the terminator
constexpr int kLocusPoints = 342;  // 360 nm .. 701 nm at 1 nm
constexpr int kLocusFirstNm = 360;

// Generated tables (ColorTables.cpp).
extern const tagTcpList tableTcp_02[kTcpRows + 1];  // CIE 1931 2-degree
extern const tagTcpList tableTcp_10[kTcpRows + 1];  // CIE 1964 10-degree
extern const ChromaticityData Locus02[kLocusPoints];
extern const ChromaticityData Locus10[kLocusPoints];

// White points, X Y Z with Y = 100 (ColorWhitePoints.cpp).
extern const double WhitePoint_02A[3], WhitePoint_02C[3], WhitePoint_02D50[3], WhitePoint_02D65[3], WhitePoint_02F2[3],
    WhitePoint_02F6[3], WhitePoint_02F7[3], WhitePoint_02F8[3], WhitePoint_02F10[3], WhitePoint_02F11[3],
    WhitePoint_02F12[3], WhitePoint_02D55[3], WhitePoint_02D75[3], WhitePoint_02U50[3], WhitePoint_02ID50[3],
    WhitePoint_02ID65[3];
extern const double WhitePoint_10A[3], WhitePoint_10C[3], WhitePoint_10D50[3], WhitePoint_10D65[3], WhitePoint_10F2[3],
    WhitePoint_10F6[3], WhitePoint_10F7[3], WhitePoint_10F8[3], WhitePoint_10F10[3], WhitePoint_10F11[3],
    WhitePoint_10F12[3], WhitePoint_10D55[3], WhitePoint_10D75[3], WhitePoint_10U50[3], WhitePoint_10ID50[3],
    WhitePoint_10ID65[3];

// Illuminant `number` 1..16 (A, C, D50, D65, F2, F6, F7, F8, F10, F11, F12,
// D55, D75, U50, ID50, ID65) of observer 1 (2-degree) or 2 (10-degree):
// a pointer to its static X Y Z, or null for any other observer or number.
const double* GetWhitePoint(short observer, short number);

// ---- Correlated colour temperature (TcpDuv.cpp) ----

// Tcp and duv of descriptor kind 3 (Y x y). out = {Tcp (K), duv, Lv}.
// A non-null `unitSelector` rounding to 1 converts Lv to fL (an Lv of
// kMaxF stays kMaxF). Another kind:
// Tcp = duv = kMaxF, result 0 (Lv untouched). Else the result of
// CalculateTduvJISFromYxy. `unused` is not read.
int CalcTduv_JIS(short observer, short unused, const ColorDataDescriptor* data, const double* unitSelector,
                 double* out);

// Tcp, duv and Y of Y x y when x and y lie in -5..5; otherwise all three
// outputs are kMaxF and the result is 0.
int CalculateTduvJISFromYxy(short observer, const double* Yxy, double* out);

// The isotemperature-line method. out = {Tcp (K), duv, copy of Y}.
// 1 on success; 0 when x <= 0, y <= 0, Tcp < 1563 K, Tcp >= 100000 K or
// |duv| > 0.1, with Tcp = duv = kMaxF (the Y copy stays).
int calculate_TduvJIS(short observer, const double* Yxy, double* out);

// u of the foot of the perpendicular from uv = {u, v} to the row's
// isotemperature line.
double calculate_uc(const double* uv, const tagTcpList* row);

// Signed distance of uv = {u, v} to the row's isotemperature line. Result 1.
int calculate_Tdis(const double* uv, const tagTcpList* row, double* dist);

// TcpDuv = {Tcp (K), duv} -> xy = {x, y}. 1 on success; 0 (x = y = kMaxF)
// when Tcp < 1563 K, Tcp > 100000 K, |duv| > 0.1 or the slope vanishes.
int ConvertTduvToxy(const double* TcpDuv, double* xy, short observer);

// ---- Dominant wavelength and purity (DominantWavelength.cpp) ----

// Hue angle of the vector d in degrees, 0 <= angle < 360. (0, 0): angle
// kMaxF, result 0; else 1.
int calculate_batei_H(const ChromaticityData* d, double* angle);

// Hue-angle table of the 342 locus points seen from white = {x, y}, made
// non-increasing around 550 nm. `angles` receives 342 values (caller's
// buffer). 1, or 0 when a locus point coincides with the white point.
int calculate_batei_degree(const ChromaticityData* locus, const double* white, double* angles);

// Dominant (sign +1) or complementary (sign -1) wavelength of sample = Y x y
// against white = Y x y. out = {wavelength (nm), purity (%), sign}.
// 1 on success. The sample equal to the white: {kMaxF, 0, +1}, result 0.
// Any other failure (sample x or y outside -0.2..1.2, a white that is not
// finite or lies on the locus, purity outside 0..120): all three kMaxF,
// result 0. The tables for the white 1/3, 1/3 are built once; any other
// white costs one table (342 hue angles) per call.
int CalculateDominantWavelengthFromYxy(const double* sampleYxy, const double* whiteYxy, double* out, short observer);

// Dominant wavelength of descriptor kind 3 (Y x y). out holds five values:
// out[0..2] receive {wavelength, purity, sign}; out[3], out[4] are read as
// the white x, y when `whiteNumber` is 0 (a coordinate equal to 0 counts as
// 1/3). A non-zero `whiteNumber` takes GetWhitePoint(observer, whiteNumber)
// (white 1/3, 1/3 when there is none). Another kind: out[0..2] = kMaxF,
// result 0. `unused` is not read.
int CalcDominantWavelength(short observer, short whiteNumber, const ColorDataDescriptor* data, const void* unused,
                           double* out);

// dwl = {wavelength (nm), purity (%), sign} -> xy = {x, y} against the white
// 1/3, 1/3. 1 on success; 0 when the hue-angle table fails; -1 for rejected
// input (wavelength outside 360..699 nm (2-degree) / 360..701 nm (10-degree),
// purity outside 0..120, a complementary point outside the purple sector).
// x = y = kMaxF on failure.
int ConvertDwlToxy_Light(const double* dwl, double* xy, short observer);

// ---- Chromaticity, u'v', L*u*v*, differences, units (Chromaticity.cpp) ----

// Y x y of descriptor kind 2 (X Y Z), unit as rounded from a non-null
// `unitSelector` (1 = Lv in fL). Another kind: out = kMaxF x3, result 0.
int CalcYxy(short unused1, short unused2, const ColorDataDescriptor* data, const double* unitSelector, double* out);

// X Y Z -> Y x y; unit 1 converts Y to fL. 0 when either pointer is null,
// else 1. |X+Y+Z| < kColorEpsilon: Y = 0, x = 0 if X = 0 else kMaxF,
// y = 0 if Y = 0 else kMaxF.
int CalculateYxy(const double* XYZ, int unit, double* Yxy);

// Y x y -> X Y Z. 0 (all kMaxF) when y < kColorEpsilon or x = 0, else 1.
int ConvertYxyToXYZ(const double* Yxy, double* XYZ);

// CIE 1976 UCS: uvPrime = {u' = 4X/(X+15Y+3Z), v' = 9Y/(X+15Y+3Z)}.
// 0 (both kMaxF) when X + 15Y + 3Z is 0, else 1.
int CalculateUvPrime(const double* XYZ, double* uvPrime);

// CIE 1976 L*u*v* of (Y, u', v') against the reference (Yn, xn, yn):
// out = {L*, u*, v*, dE} with dE = sqrt((L* - 100)^2 + u*^2 + v*^2).
// 1, or 0 with all four -999.0 when Y/Yn <= 0.008856.
int CalculateLuvDifference(double Y, double uPrime, double vPrime, double Yn, double xn, double yn, double* out);

// out[i] = sample[i] - reference[i] for i < count. Result 1.
int CalculateDelta(const double* reference, const double* sample, double* out, int count);

// CalculateDelta, then out[3] = (sample[0] - reference[0]) * 100 / reference[0]
// and out[4] = 100 * sample[0] / reference[0]. `out` holds at least five
// values. Result 1.
int CalculateDeltaLvxy(const double* reference, const double* sample, double* out, int count);

// Unit conversions in place; each returns the new value.
// cd/m^2 * 0.2918635 = fL; lx / 10.763911 = fc.
double ConvertCdToFl(double* value);
double ConvertFlToCd(double* value);
double ConvertLxToFcd(double* value);
double ConvertFcdToLx(double* value);
