/*
 * MXSDK2Memory: the memory channels of one instrument. Each probe has 100
 * channels, 0..99, each with a user calibration and its target colours, an
 * ID (at most 10 characters), a comment (at most 50) and the calibration
 * date; channel 0 holds the maker's calibration. The SDK keeps a cache of
 * the channels' status records (tagMXSDK2MemoryStatus); the functions
 * marked "cache" answer from it without talking to the instrument, the
 * others send commands.
 *
 * The handle belongs to the SDK: MXSDK2Mx_get_Memory gives it, and it keeps
 * its address for the life of the instrument handle. Probe numbers are
 * 1..10; the display probe is the one MXSDK2Mx_SetDisplayProbe chose.
 * Calibration colours are numbered 0 red, 1 green, 2 blue, 3 white.
 *
 * Results: 0 success; 410 null handle or null pointer; 401 not possible
 * now; 402 invalid argument; 404 a malformed reply; 406 file error; 412
 * probe not connected; 415 colour index; 418 channel outside 0..99; 419 an
 * ID with an invalid character or none matching; 420 an ID longer than 10;
 * 421 probe number; 422 probe ID; 430 text buffer too short (size needed
 * stored); 431 comment or list text; 446 MX-9 series only; 448 channel list
 * refused; 500 + nn the instrument's ERnn; 2xx/3xx port failures.
 */
#ifndef MXSDK2_MEMORY_H
#define MXSDK2_MEMORY_H

#include "MXSDK2Handles.h"
#include "MXSDK2MemoryStatus.h"

#ifdef __cplusplus
class MXSDK2MemoryImpl;
class MXSDK2MemoryData;

/* The C++ form of the functions below, with the handle as `this`. */
class MXSDK2_API MXSDK2Memory {
public:
    MXSDK2Memory(const MXSDK2Memory&) = delete;
    MXSDK2Memory& operator=(const MXSDK2Memory&) = delete;

    int get_ChannelNO(int* channel);
    int put_ChannelNO(int channel);
    int get_ChannelID(char* text, unsigned long* length);
    int put_ChannelID(const char* id);
    int get_ChannelID(int probe, char* text, unsigned long* length);
    int put_ChannelID(int probe, const char* id);
    int GetReferenceColor(const char* probeID, double* x, double* y, double* Lv);
    int SetChannelID(const char* id);
    int SetChannelID(int probe, int channel, const char* id);
    int GetChannelID(int probe, int channel, char* text, unsigned long* length);
    int GetMemoryStatus(int probe, int* calProbeSNO, int* refProbeSNO, int* calMode);
    int CheckCalData(int probe, const char* path, int* result);
    int CopyToFile(int probe, const char* path);
    int CopyFromFile(int probe, const char* path);
    int GetChannelCmt(int probe, int channel, char* text, unsigned long* length);
    int SetChannelCmt(int probe, int channel, const char* comment);
    int get_ChannelDateTime(int probe, int* year, int* month, int* day, int* hour, int* minute, int* second);
    int get_ChannelNO(int probe, int* channel);
    int put_ChannelNO(int probe, int channel);
    int InitMemChannelData(int channel, int probe);
    int InitColorRefData(int channel, int probe);
    int GetMemoryCHData(int probe, int channel, tagMXSDK2MemoryStatus* record);
    int GetMemoryStatusOfAllCH(int probe);
    /* As GetMemoryStatusOfAllCH(probe), for channels 0..channel only (418
     * above 99). No C function. */
    int GetMemoryStatusOfAllCH(int probe, int channel);
    int InitMemChannelDataND(int channel);
    int CopyMemChannelDataND(int from, int to);
    int SetMultiChannel(const char* list);
    int SetMultiChannel(int first, int last);
    int GetMultiStatus(int* channels, int* colour, int* selector, char* list, unsigned long* length);
    int GetCalibMode(int* mode);
    int GetChannelTone(int channel, int colour, int* tone);
    int SetMultiCalibColor(int colour, int selector);
    int GetLastChannel(int* channel);
    int SetChannelInterpolation(int on);
    int GetChannelInterpolation(int* on);

    /* Points the handle and its mirror at the instrument's memory object
     * (null: none) and refreshes the mirror. */
    MXSDK2_INTERNAL void Rebind(MXSDK2MemoryImpl* impl);
    MXSDK2_INTERNAL MXSDK2MemoryImpl* GetImpl() const { return m_pImpl; }
    MXSDK2_INTERNAL MXSDK2MemoryData* GetData() const { return m_pData; }

private:
    /* Made and destroyed by the SDK's instrument handles only; a client never
     * creates or frees one (MXSDK2Handles.h). */
    explicit MXSDK2Memory(MXSDK2MemoryImpl* impl);
    ~MXSDK2Memory();
    friend class MXSDK2MxData;
    friend struct MXSDK2HandleTestPeer;

    MXSDK2MemoryImpl* m_pImpl; /* not owned */
    MXSDK2MemoryData* m_pData; /* owned; null when its allocation failed */
};
#endif

MXSDK2_BEGIN_C

/* ---- Channel selection --------------------------------------------------- */
/* Current channel of the display probe (cache). */
MXSDK2_API int MXSDK2Memory_get_ChannelNO(MXSDK2Memory* memory, int* channel);
/* Selects a channel for the display probe ("MCH"). */
MXSDK2_API int MXSDK2Memory_put_ChannelNO(MXSDK2Memory* memory, int channel);
/* Current channel of one probe (cache) / selects one for it. */
MXSDK2_API int MXSDK2Memory_get_ChannelNO_Probe(MXSDK2Memory* memory, int probe, int* channel);
MXSDK2_API int MXSDK2Memory_put_ChannelNO_Probe(MXSDK2Memory* memory, int probe, int channel);

/* ---- Channel IDs and comments ------------------------------------------------ */
/* ID of the display probe's current channel. */
MXSDK2_API int MXSDK2Memory_get_ChannelID(MXSDK2Memory* memory, char* text, unsigned long* length);
/* Selects, for the display probe, the first channel whose ID equals the
 * text (blanks around it ignored); 419 when none does. */
MXSDK2_API int MXSDK2Memory_put_ChannelID(MXSDK2Memory* memory, const char* id);
/* The same for one probe. */
MXSDK2_API int MXSDK2Memory_get_ChannelID_New(MXSDK2Memory* memory, int probe, char* text, unsigned long* length);
MXSDK2_API int MXSDK2Memory_put_ChannelID_New(MXSDK2Memory* memory, int probe, const char* id);
/* ID of any channel of a probe. */
MXSDK2_API int MXSDK2Memory_GetChannelID(MXSDK2Memory* memory, int probe, int channel, char* text,
                                         unsigned long* length);
/* Writes the ID of the display probe's current channel / of a channel of a
 * probe ("IDS"); 403 when another channel of the probe has that ID. */
MXSDK2_API int MXSDK2Memory_SetChannelID(MXSDK2Memory* memory, const char* id);
MXSDK2_API int MXSDK2Memory_SetChannelID_New(MXSDK2Memory* memory, int probe, int channel, const char* id);
/* Comment of a channel, blank-padded to 50 characters. */
MXSDK2_API int MXSDK2Memory_GetChannelCmt(MXSDK2Memory* memory, int probe, int channel, char* text,
                                          unsigned long* length);
MXSDK2_API int MXSDK2Memory_SetChannelCmt(MXSDK2Memory* memory, int probe, int channel, const char* comment);

/* ---- Channel status ---------------------------------------------------------- */
/* Reference (target) colour of the current channel of the probe whose alias
 * or default ID is probeID: chromaticity x, y and Lv in the instrument's
 * unit (cache). */
MXSDK2_API int MXSDK2Memory_GetReferenceColor(MXSDK2Memory* memory, const char* probeID, double* x, double* y,
                                              double* Lv);
/* Serial numbers of the calibrating and reference probes and the
 * calibration mode (0 maker's, 1 single-point, 2 RGB+W matrix, 3 user) of
 * the probe's current channel (cache). */
MXSDK2_API int MXSDK2Memory_GetMemoryStatus(MXSDK2Memory* memory, int probe, int* calProbeSNO, int* refProbeSNO,
                                            int* calMode);
/* Calibration date and time of the probe's current channel (cache). */
MXSDK2_API int MXSDK2Memory_get_ChannelDateTime(MXSDK2Memory* memory, int probe, int* year, int* month, int* day,
                                                int* hour, int* minute, int* second);
/* A copy of the cached record of one channel of a probe into the caller's
 * record (cache). */
MXSDK2_API int MXSDK2Memory_GetMemoryCHData(MXSDK2Memory* memory, int probe, int channel,
                                            tagMXSDK2MemoryStatus* record);
/* Reads the status of all 100 channels of a probe (0: every probe) from
 * the instrument into the cache. */
MXSDK2_API int MXSDK2Memory_GetMemoryStatusOfAllCH(MXSDK2Memory* memory, int probe);
/* Clears a channel's calibration data ("MDD") / its target colours ("TDD"),
 * then reads the channel again. */
MXSDK2_API int MXSDK2Memory_InitMemChannelData(MXSDK2Memory* memory, int channel, int probe);
MXSDK2_API int MXSDK2Memory_InitColorRefData(MXSDK2Memory* memory, int channel, int probe);

/* ---- Channel files -------------------------------------------------------------
 * A channel file holds exactly the calibration data block of the probe's
 * current channel as the instrument gives it; path in UTF-8. */
/* Writes the block to the file (406 when it cannot be written whole). */
MXSDK2_API int MXSDK2Memory_CopyToFile(MXSDK2Memory* memory, int probe, const char* path);
/* Sends a file's block to the channel; a block that is not one of this
 * instrument's series (length, characters) is refused with 402 and nothing
 * is sent. */
MXSDK2_API int MXSDK2Memory_CopyFromFile(MXSDK2Memory* memory, int probe, const char* path);
/* Compares a file with the channel: *result 0 equal, -2 equal but for the
 * last two characters, -1 different. */
MXSDK2_API int MXSDK2Memory_CheckCalData(MXSDK2Memory* memory, int probe, const char* path, int* result);

/* ---- Multi-channel calibration and ND channel data -------------------------------- */
/* The channels of a multi-channel calibration: a list text ("MCM,0") or a
 * range first..last ("MCM,1"). */
MXSDK2_API int MXSDK2Memory_SetMultiChannel(MXSDK2Memory* memory, const char* list);
MXSDK2_API int MXSDK2Memory_SetMultiChannel_Overload(MXSDK2Memory* memory, int first, int last);
/* Multi-channel state: channels = the caller's array of 100 ints (1 takes
 * part, 0 not), the calibration colour (-1 unknown), the selector, and the
 * list text. */
MXSDK2_API int MXSDK2Memory_GetMultiStatus(MXSDK2Memory* memory, int* channels, int* colour, int* selector, char* list,
                                           unsigned long* length);
/* Calibration mode of the instrument ("MSR"). */
MXSDK2_API int MXSDK2Memory_GetCalibMode(MXSDK2Memory* memory, int* mode);
/* Tone of a calibration colour of a channel ("MTR"). */
MXSDK2_API int MXSDK2Memory_GetChannelTone(MXSDK2Memory* memory, int channel, int colour, int* tone);
/* Colour and selector of the next multi-channel calibration step ("MCC"). */
MXSDK2_API int MXSDK2Memory_SetMultiCalibColor(MXSDK2Memory* memory, int colour, int selector);
/* Last channel of the multi-channel calibration. */
MXSDK2_API int MXSDK2Memory_GetLastChannel(MXSDK2Memory* memory, int* channel);
/* Interpolation between channels on (1) or off (0). */
MXSDK2_API int MXSDK2Memory_SetChannelInterpolation(MXSDK2Memory* memory, int on);
MXSDK2_API int MXSDK2Memory_GetChannelInterpolation(MXSDK2Memory* memory, int* on);
/* Clears the ND data of a channel ("NDD") / copies it to another ("NCP"). */
MXSDK2_API int MXSDK2Memory_InitMemChannelDataND(MXSDK2Memory* memory, int channel);
MXSDK2_API int MXSDK2Memory_CopyMemChannelDataND(MXSDK2Memory* memory, int from, int to);

MXSDK2_END_C

#endif
