/*
 * Records of the data an instrument body stores by itself: stored
 * measurements (up to 100, each with the values of up to ten probes taken at
 * one moment) and interval logs (up to 100 series of measurements taken at a
 * fixed interval). The caller owns arrays of these records and passes them to
 * the instrument's GetMeasurementData / GetIntervalMetadata /
 * GetIntervalData, which fill them.
 *
 * Packed, no gaps; int is 32-bit, double IEEE 754 binary64, in the machine's
 * (little-endian) byte order. Texts are NUL-terminated inside their fixed
 * fields. A double of +infinity marks a value that a partly empty stored
 * measurement did not give.
 */
#ifndef MXSDK2_STOREDDATA_H
#define MXSDK2_STOREDDATA_H

#pragma pack(push, 1)

/* A date and time as the instrument gives it; -1 when unset. */
typedef struct tagMXSDK2Date {
    int year;
    int month; /* 1..12 */
    int day;
    int hour;
    int minute;
    int second;
} tagMXSDK2Date;

/* One stored measurement of one probe (244 bytes). A new record has every
 * number at -1 (-1.0) and every text empty. The record of a probe slot that
 * holds no data has an empty serial number. */
typedef struct tagMXSDK2MeasData {
    tagMXSDK2Date date;    /* when the measurement was taken */
    int measSpeed;         /* measurement speed */
    int syncMode;          /* 0 NTSC, 1 PAL, 2 EXT, 3 UNIV, 4 INT, other MANUAL */
    double intSyncFreq;    /* internal sync frequency, Hz */
    double extSyncFreq;    /* external sync frequency, Hz */
    double manualSyncTime; /* manual sync time, ms */
    int trigger;
    int probeNo; /* probe number 1..10 */
    double x;    /* chromaticity x */
    double y;    /* chromaticity y */
    double Lv;   /* luminance in cd/m2 (= Y) */
    double LvfL; /* luminance in fL */
    double T;    /* correlated colour temperature Tcp, K */
    double duv;
    double ud; /* u' */
    double vd; /* v' */
    double X;
    double Y;
    double Z;
    double ld;          /* dominant (or complementary) wavelength, nm */
    double Pe;          /* excitation purity, % */
    double dT;          /* temperature difference */
    double FMA;         /* FMA flicker value, % */
    double JEITA;       /* JEITA flicker value, dB */
    double JEITAFreq;   /* JEITA flicker frequency, Hz */
    char calibCh[3];    /* calibration channel */
    char calibChID[11]; /* calibration channel ID, blanks trimmed */
    int calibType;      /* calibration type */
    char modelName[17]; /* model name of the probe */
    char serialNo[9];   /* serial number of the probe; empty: no data */

#ifdef __cplusplus
    tagMXSDK2MeasData();
#endif
} tagMXSDK2MeasData;

/* The metadata of one interval log (14 ints). */
typedef struct tagMXSDK2IntervalMetadata {
    int logNo;     /* log number 1..100 */
    int dataCount; /* number of measurements in the log */
    tagMXSDK2Date start;
    tagMXSDK2Date end;
} tagMXSDK2IntervalMetadata;

/* One probe's record of one measurement of an interval log (304 bytes). */
typedef struct tagMXSDK2IntervalData {
    int measNo; /* measurement number within the log, from 1 */
    tagMXSDK2IntervalMetadata meta;
    tagMXSDK2MeasData data;
} tagMXSDK2IntervalData;

#pragma pack(pop)

#ifdef __cplusplus
#include <cstddef>

inline tagMXSDK2MeasData::tagMXSDK2MeasData()
    : date{-1, -1, -1, -1, -1, -1},
      measSpeed(-1),
      syncMode(-1),
      intSyncFreq(-1.0),
      extSyncFreq(-1.0),
      manualSyncTime(-1.0),
      trigger(-1),
      probeNo(-1),
      x(-1.0),
      y(-1.0),
      Lv(-1.0),
      LvfL(-1.0),
      T(-1.0),
      duv(-1.0),
      ud(-1.0),
      vd(-1.0),
      X(-1.0),
      Y(-1.0),
      Z(-1.0),
      ld(-1.0),
      Pe(-1.0),
      dT(-1.0),
      FMA(-1.0),
      JEITA(-1.0),
      JEITAFreq(-1.0),
      calibCh{},
      calibChID{},
      calibType(-1),
      modelName{},
      serialNo{}
{
}

static_assert(sizeof(tagMXSDK2Date) == 24, "date record is six ints");
static_assert(sizeof(tagMXSDK2MeasData) == 244, "stored measurement record is 244 bytes");
static_assert(offsetof(tagMXSDK2MeasData, measSpeed) == 24, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, intSyncFreq) == 32, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, trigger) == 56, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, probeNo) == 60, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, x) == 64, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, Lv) == 80, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, T) == 96, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, X) == 128, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, ld) == 152, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, dT) == 168, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, JEITAFreq) == 192, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, calibCh) == 200, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, calibChID) == 203, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, calibType) == 214, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, modelName) == 218, "stored measurement layout");
static_assert(offsetof(tagMXSDK2MeasData, serialNo) == 235, "stored measurement layout");
static_assert(sizeof(tagMXSDK2IntervalMetadata) == 56, "interval metadata is 14 ints");
static_assert(sizeof(tagMXSDK2IntervalData) == 304, "interval record is 304 bytes");
static_assert(offsetof(tagMXSDK2IntervalData, meta) == 4, "interval record layout");
static_assert(offsetof(tagMXSDK2IntervalData, data) == 60, "interval record layout");
#endif

#endif
