// The memory channels of one instrument: 100 channels (0..99) per probe,
// each with a user calibration, its target colours, an ID, a comment and a
// calibration date; channel 0 holds the maker's calibration. This object
// selects channels, reads their status into a per-probe cache and answers
// reads from it, writes IDs and comments, copies a channel's calibration
// data to and from files, and drives multi-channel calibration and the
// ND-filter data. Internal to libMXSDK2; the public MXSDK2Memory handle
// forwards to it.
//
// The instrument object creates one per connection with the instrument's
// port and connection lock, registers its probes (SetArrayOfCProbe,
// SetapSMSCurrent), links the output-probe collection, sets the display
// probe and the model flags, loads the channel IDs and reads the current
// channel of every probe. The probes, their current-channel records and the
// output-probe collection belong to the instrument.
//
// Results: 0 success; 401 not possible now; 402 invalid argument; 404 a
// malformed reply; 406 file error; 410 null pointer; 412 probe not
// registered; 415 colour index; 418 channel out of range; 419/420 channel ID;
// 421 probe number; 422 probe ID; 430 buffer short (size stored); 431
// comment or list text; 446 MX-9 series only; 448 channel list refused;
// 500 + nn an ERnn reply; 2xx/3xx port codes.
//
// Locking: every public operation holds the connection's recursive lock
// from start to end. GetMemoryChIDNames, GetChannelData, UpdateCalData,
// UpdateCalDataCustom, ResetCalData and the registration calls run under
// their caller's lock.
//
// Instrument state: an operation that switches the instrument temporarily
// (display mode, output probes, a probe's channel) restores it on every
// path, also after a failure, and checks the reply of the restore; the first
// error is returned.
#ifndef MXSDK2_MEMORYIMPL_H
#define MXSDK2_MEMORYIMPL_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MXSDK2MemoryStatus.h"

class CConnectionHandle;
class CConnectionMutex;
class MXSDK2OutputProbesImpl;
class MXSDK2ProbeImpl;

class MXSDK2MemoryImpl {
public:
    static constexpr int kChannels = 100;
    // Length of a channel-data block as the instrument sends it ("CDR"):
    // outside the MX-9 series the reply is 1029 characters ("OK00," + block +
    // CR); on the MX-9 series 1885, of which the file keeps the final CR.
    static constexpr std::size_t kBlockLength = 1023;
    static constexpr std::size_t kBlockLengthMX9 = 1879;

    MXSDK2MemoryImpl(std::shared_ptr<CConnectionHandle> port, std::shared_ptr<CConnectionMutex> mutex);
    ~MXSDK2MemoryImpl();
    MXSDK2MemoryImpl(const MXSDK2MemoryImpl&) = delete;
    MXSDK2MemoryImpl& operator=(const MXSDK2MemoryImpl&) = delete;

    // ---- Registration (by the instrument object) -----------------------------
    // Registers the probe with 100 reset records.
    void SetArrayOfCProbe(int probe, MXSDK2ProbeImpl* object);
    // The record of the probe's current channel (the instrument's).
    void SetapSMSCurrent(int probe, tagMXSDK2MemoryStatus* record);
    void SetCOutputProbes(MXSDK2OutputProbesImpl* outputProbes);
    // Nothing when the probe is already the display probe or not registered;
    // else it becomes the display probe and its current channel the current
    // channel. Sends nothing.
    void SetDisplayProbeNo(int probe);
    int GetDisplayProbeNo();
    // Sets the current channel without a command; the text is not used.
    void SetMemory(int channel, const std::string& text);
    void SetMX9(bool mx9) { m_bMX9 = mx9; }
    void SetMX5(bool mx5) { m_bMX5 = mx5; }

    // ---- Channel selection ---------------------------------------------------
    int get_ChannelNO(int* channel);
    // "MCH,%2d" for the display probe (channels 0..9 with a blank before the
    // digit); 418 outside 0..99, 412 without a registered display probe.
    int put_ChannelNO(int channel);
    int get_ChannelNO(int probe, int* channel);  // 410; 421 not registered
    // "MCH,p,%2d"; 421 outside 1..10, 412 not registered, 418.
    int put_ChannelNO(int probe, int channel);

    // ---- Status reads into the cache -----------------------------------------
    // current: each probe's current channel only; else channels 0..channel
    // (all with -1). probe 0: every registered probe. 421 probe outside
    // 0..10, 418 channel outside -1..99 (or a probe's current channel unknown
    // for a current read). Switches an analog or flicker display mode to 0 for
    // the read and each probe to the only output probe; both are restored.
    int GetMemoryStatus(bool current, int probe, int channel);
    int GetMemoryStatusOfCurrentCHOfProbe(int probe);
    int GetMemoryStatusOfCurrentCHOfAllProbes();
    int GetMemoryStatusOfAllCHOfProbe(int probe);
    int GetMemoryStatusOfAllCHOfProbe(int probe, int channel);
    // Brings the display probe's current record up to date, from the cache
    // when allowed and valid, else from the instrument.
    int UpdateCalData(bool useCache, bool displayProbeOnly);
    int UpdateCalDataCustom(bool isDisplayProbe, int probe, int channel, bool displayProbeOnly);
    // Declares every cached record stale.
    void ResetCalData();
    // Re-reads one channel of one probe (restores the output probes).
    int GetChannelData(int channel, int probe);
    // "MDD,p,c" / "TDD,p,c", then the channel is re-read. 418, 421, 412.
    int InitMemChannelData(int channel, int probe);
    int InitColorRefData(int channel, int probe);

    // ---- Reads from the cache (nothing is sent) -------------------------------
    int GetMemoryStatus(int probe, int* calProbeSNO, int* refProbeSNO, int* calMode);
    int get_ChannelDateTime(int probe, int* year, int* month, int* day, int* hour, int* minute, int* second);
    int GetMemoryCHData(int probe, int channel, tagMXSDK2MemoryStatus* record);
    // Reference colour (colour entry 1) of the current channel of the probe
    // whose alias or default ID equals probeID; Lv in the instrument's unit.
    int GetReferenceColor(const char* probeID, double* x, double* y, double* Lv);

    // ---- Channel IDs and comments ----------------------------------------------
    // Loads the IDs of all channels of every probe: "AID,p", or with
    // perChannel channel by channel ("MCH,p,c" and "STR,p,4"), after which
    // each probe's channel is restored (the display probe's to
    // restoreChannel).
    int GetMemoryChIDNames(int restoreChannel, bool perChannel);
    int get_ChannelID(char* buffer, unsigned long* size);
    int get_ChannelID(int probe, char* buffer, unsigned long* size);
    int GetChannelID(int probe, int channel, char* buffer, unsigned long* size);
    // Select the first channel whose ID equals the trimmed text; 419 none.
    int put_ChannelID(const char* id);
    int put_ChannelID(int probe, const char* id);
    // "IDS,%02d,%s" / "IDS,%02d,%02d,%s": 419 null or invalid character, 420
    // longer than 10, 403 an ID another channel of the probe has.
    int SetChannelID(const char* id);
    int SetChannelID(int probe, int channel, const char* id);
    // Blank-padded to 50; "MCR,p,c" asks while the cached comment is empty.
    int GetChannelCmt(int probe, int channel, char* buffer, unsigned long* size);
    // "MCS,%02d,%02d,%.50s"; 431 longer than 50 or invalid character.
    int SetChannelCmt(int probe, int channel, const char* comment);

    // ---- Multi-channel calibration and ND channel data --------------------------
    int SetMultiChannel(const char* list);     // "MCM,0,<list>"
    int SetMultiChannel(int first, int last);  // "MCM,1,%2d,%2d"
    int GetCalibMode(int* mode);               // "MSR"
    // channels: the caller's 100 ints (1 takes part, 0 not); colour as an SDK
    // index (-1 unknown); list by the text-result convention.
    int GetMultiStatus(int* channels, int* colour, int* selector, char* list, unsigned long* size);
    int GetChannelTone(int channel, int colour, int* tone);  // "MTR,%2d"
    int GetLastChannel(int* channel);                        // "STR,3" in multi-channel mode
    int SetMultiCalibColor(int colour, int selector);        // "MCC,%1d,%1d"
    int SetChannelInterpolation(int on);                     // "MCA,%1d"
    int GetChannelInterpolation(int* on);                    // "STR,40"
    int InitMemChannelDataND(int channel);                   // "NDD,%d"
    int CopyMemChannelDataND(int from, int to);              // "NCP,%d,%d"
    // Calibration colours: SDK 0 red, 1 green, 2 blue, 3 white; instrument
    // 0 white, 1 red, 2 green, 3 blue. -1 outside 0..3.
    static int ConvertColorIndexIntoSDK(int index);
    static int ConvertColorIndexIntoFirmware(int index);

    // ---- Memory-channel files ----------------------------------------------------
    // The file holds exactly the channel's data block as the instrument sent
    // it (on the MX-9 series with the reply's final CR).
    int CopyToFile(int probe, const char* path);
    // Refuses, with nothing sent: 402 a file shorter than 4 characters or a
    // block that is not one of this instrument's series (length, characters,
    // CR or LF inside); 401 a kind the channel or instrument cannot take.
    int CopyFromFile(int probe, const char* path);
    // *result: 0 equal, -2 equal but for the last two characters, -1 different.
    int CheckCalData(int probe, const char* path, int* result);
    int CopyFromMemoryToBuffer(int probe, std::string* data);
    int CopyFromBufferToFile(int unused, const std::string& data, const char* path);
    int CopyFromFileToBuffer(int unused, const char* path, std::string* data);
    int CopyFromBufferToMemory(int probe, const std::string& data);
    int GetFileDataKind() const { return m_nFileDataKind; }

private:
    using Records = std::vector<tagMXSDK2MemoryStatus>;  // kChannels records

    MXSDK2ProbeImpl* Probe(int probe) const;  // null when not registered
    tagMXSDK2MemoryStatus* Cached(int probe, int channel);
    tagMXSDK2MemoryStatus* Current(int probe) const;
    int CurrentChannelOf(int probe) const;  // -1 when unknown
    // Copies the channel's cached record into the probe's current one when
    // the cache holds a read record; false when it does not.
    bool ServeFromCache(int probe, int channel);
    bool IsMultiCHAvailable();

    // One "TDR" read into `record` for the probe. 404 for a reply with too
    // few fields.
    int ReadChannelStatus(int probe, int channel, tagMXSDK2MemoryStatus* record);
    void FillRecord(MXSDK2ProbeImpl* probe, char* reply, const int* tokens, int count,
                    tagMXSDK2MemoryStatus* record) const;
    // "MDD" or "TDD" for a channel of a probe, then the channel is re-read.
    int ClearChannel(const char* mnemonic, int channel, int probe);
    // Sends the output-probe collection's list again (unless it is "0").
    int RestoreOutputProbes();
    int Exchange(const std::string& command, char* reply, std::size_t capacity, int timeoutMs = -1);
    int ReadIntField(const std::string& command, int field, int* value);
    // Restores probe p's channel after the per-channel ID load.
    int RestoreProbeChannel(int probe, int restoreChannel);
    // Whether a block read from a file may be sent: the length and characters
    // of this instrument's series, no CR or LF inside.
    bool IsSendableBlock(const std::string& data) const;

    std::shared_ptr<CConnectionHandle> m_pPort;
    std::shared_ptr<CConnectionMutex> m_pMutex;
    bool m_bMX5 = false;
    bool m_bMX9 = false;
    int m_nChannelNO = -1;
    int m_nDisplayProbeNo = -1;
    std::map<int, MXSDK2ProbeImpl*> m_mapCProbe;
    MXSDK2OutputProbesImpl* m_pCOutputProbes = nullptr;
    std::map<int, Records> m_mapMemoryStatus;
    std::map<int, tagMXSDK2MemoryStatus*> m_apSMSCurrent;
    int m_nFileDataKind = -1;
};

// The value mirror of the memory handle: only the memory object (not
// owned); there is nothing below it to mirror.
class MXSDK2MemoryData {
public:
    explicit MXSDK2MemoryData(MXSDK2MemoryImpl* impl) : m_pImpl(impl) {}
    ~MXSDK2MemoryData() { m_pImpl = nullptr; }
    void SetImpl(MXSDK2MemoryImpl* impl) { m_pImpl = impl; }
    MXSDK2MemoryImpl* GetImpl() const { return m_pImpl; }
    void update() {}

private:
    MXSDK2MemoryImpl* m_pImpl;
};

#endif
