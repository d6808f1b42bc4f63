/*
 * The record of one memory channel of one probe: calibration state, ID,
 * comment, target colours and calibration date. Each instrument keeps 100
 * channels (0..99) per probe; channel 0 holds the maker's calibration.
 * Callers receive copies of it.
 *
 * Packed, 415 bytes, no gaps; int is 32-bit, double IEEE 754 binary64.
 * Texts are NUL-terminated within their widths. A colour value of -1.0
 * means that the entry holds no value; a channel number of -1 that the
 * record holds no data read from the instrument.
 */
#ifndef MXSDK2_MEMORYSTATUS_H
#define MXSDK2_MEMORYSTATUS_H

#pragma pack(push, 1)
typedef struct tagMXSDK2ColorEntry {
    double x;
    double y;
    double lvFL;   /* luminance in fL */
    double lvCdm2; /* luminance in cd/m2 */
} tagMXSDK2ColorEntry;

typedef struct tagMXSDK2MemoryStatus {
    int nChannelNo; /* channel number; -1 = no data */
    int nProbeNo;
    int nCalProbeSNO; /* serial number of the probe used for the calibration */
    int nRefProbeSNO; /* serial number of the reference probe */
    char szText[17];
    int nCalMode; /* 0 maker's, 1 single-point, 2 RGB+W matrix, 3 user custom */
    int nReserved;
    char szID[11];      /* channel ID, at most 10 characters */
    char szComment[51]; /* comment, at most 50 characters */
    int nValue;
    tagMXSDK2ColorEntry aColor[9]; /* target colours; the first is the channel's reference colour */
    char szYear[5];
    char szMonth[3];
    char szDay[3];
    char szHour[3];
    char szMinute[3];
    char szSecond[3];

#ifdef __cplusplus
    /* Numbers -1, texts all zero bytes, colours -1.0. */
    void reset()
    {
        nChannelNo = nProbeNo = nCalProbeSNO = nRefProbeSNO = -1;
        nCalMode = nReserved = nValue = -1;
        for (char& c : szText)
            c = 0;
        for (char& c : szID)
            c = 0;
        for (char& c : szComment)
            c = 0;
        for (tagMXSDK2ColorEntry& e : aColor)
            e.x = e.y = e.lvFL = e.lvCdm2 = -1.0;
        for (char& c : szYear)
            c = 0;
        for (char& c : szMonth)
            c = 0;
        for (char& c : szDay)
            c = 0;
        for (char& c : szHour)
            c = 0;
        for (char& c : szMinute)
            c = 0;
        for (char& c : szSecond)
            c = 0;
    }
#endif
} tagMXSDK2MemoryStatus;
#pragma pack(pop)

#ifdef __cplusplus
#include <cstddef>
static_assert(sizeof(tagMXSDK2ColorEntry) == 32, "colour entry is 32 bytes");
static_assert(sizeof(tagMXSDK2MemoryStatus) == 415, "memory-channel record is 415 bytes");
static_assert(offsetof(tagMXSDK2MemoryStatus, szText) == 16, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, nCalMode) == 33, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, szID) == 41, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, szComment) == 52, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, nValue) == 103, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, aColor) == 107, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, szYear) == 395, "memory-channel record layout");
static_assert(offsetof(tagMXSDK2MemoryStatus, szSecond) == 412, "memory-channel record layout");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(tagMXSDK2MemoryStatus) == 415, "memory-channel record is 415 bytes");
#endif

#endif
