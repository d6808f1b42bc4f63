/*
 * One record of a package measurement: the batch of up to 20 measurements
 * that an instrument body keeps and hands over at once. The caller owns an
 * array of these records and passes it to the probe's GetPackageData, which
 * fills one record per stored measurement.
 *
 * Packed, 133 bytes, no gaps; int is 32-bit, double IEEE 754 binary64, both
 * in the machine's (little-endian) byte order. A double of +infinity marks
 * a value that the measurement did not give (all of X, Y, Z were 0), and
 * 3.4028234663852886e38 a Tcp, duv, dominant wavelength or purity that
 * cannot be determined for the colour.
 */
#ifndef MXSDK2_PACKAGEDATA_H
#define MXSDK2_PACKAGEDATA_H

#pragma pack(push, 1)
typedef struct tagMXSDK2PackageData {
    char status[5]; /* "OK00" or "ER" + two digits, NUL-terminated: the line's status */
    int number;     /* the number in field 2 of the line, read from its second character */
    int probeNo;    /* probe number 1..10 */
    double x;       /* chromaticity x */
    double y;       /* chromaticity y */
    double Lv;      /* luminance in cd/m2 (= Y) */
    double LvfL;    /* luminance in fL */
    double T;       /* correlated colour temperature Tcp, K */
    double duv;
    double ud; /* u' */
    double vd; /* v' */
    double X;
    double Y;
    double Z;
    double ld;  /* dominant wavelength, nm; negative: complementary */
    double Pe;  /* excitation purity, % */
    double dT;  /* temperature change since the zero calibration */
    double FMA; /* FMA flicker value, % */
} tagMXSDK2PackageData;
#pragma pack(pop)

#ifdef __cplusplus
#include <cstddef>
static_assert(sizeof(tagMXSDK2PackageData) == 133, "package record is 133 bytes");
static_assert(offsetof(tagMXSDK2PackageData, number) == 5, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, probeNo) == 9, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, x) == 13, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, Lv) == 29, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, T) == 45, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, X) == 77, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, ld) == 101, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, dT) == 117, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, FMA) == 125, "package record layout");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(tagMXSDK2PackageData) == 133, "package record is 133 bytes");
#endif

#endif
