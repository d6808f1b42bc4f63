// Stored data of an instrument body: the interval-measurement settings, the
// stored measurements and interval logs read into the records of
// MXSDK2StoredData.h, their deletion, and their export as CSV files.
//
// One object per instrument object; it keeps the interval-data cache (the
// records of every probe of the measurements read last, so that reading the
// other nine probes of a block costs no exchange) and the log-save flag that
// a cancellation clears from another thread.
//
// Every operation takes the connection lock for its whole run (recursive: a
// caller may hold it already) and refuses an instrument that is not a body
// with 433. Results are the command layer's codes. Internal to libMXSDK2.
#ifndef MXSDK2_STOREDDATAREADER_H
#define MXSDK2_STOREDDATAREADER_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MXSDK2StoredData.h"

#include <mutex>

#include "Connection.h"

class MXSDK2Mx;

// What the log-save callback receives as its first argument: the public
// instrument object and the number of the measurement just read.
struct SMxLogSaveEvent {
    MXSDK2Mx* instrument;
    std::int32_t count;
};

// Calls fn(&{instrument, count}, user) when fn is set.
void FireLogSaveEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int count, void* user);

// What the stored-data operations need of their instrument object.
struct SStoredDataLinks {
    CConnectionHandle* port = nullptr;
    CConnectionMutex* lock = nullptr;
    std::function<bool()> isBody;           // IsBodyType
    std::function<void(int)> logSave;       // fires the log-save event (takes the callback mutex)
    std::function<int()> triggerStatus;     // GetExternalTriggerStatus(0, 0)
    std::function<int()> triggerOff;        // EnableExtlTrgrMeas(false, true)
    std::function<bool()> refreshUnitIsFL;  // UpdateFLValue, then whether Lv is in fL
};

// The connection lock held (nothing to hold without one).
inline std::unique_lock<CConnectionMutex> LockLinks(const SStoredDataLinks& l)
{
    return l.lock != nullptr ? std::unique_lock<CConnectionMutex>(*l.lock) : std::unique_lock<CConnectionMutex>();
}

class CStoredDataReader {
public:
    // ---- Interval measurement settings ---------------------------------------
    int GetIntervalLogNum(const SStoredDataLinks& l, int* count);   // "LIR,0"
    int GetIntervalMeasMode(const SStoredDataLinks& l, int* mode);  // "IMR"
    int SetIntervalMeasMode(const SStoredDataLinks& l, int mode);   // "IMS"
    int GetIntervalMeasParams(const SStoredDataLinks& l, int* interval, int* count, int* averaging, double* value);
    // interval 10..3600 s, count 1..9999, averaging 0/1, value 0.1..100.0 in
    // steps of 0.1.
    int SetIntervalMeasParams(const SStoredDataLinks& l, int interval, int count, int averaging, double value);

    // ---- Stored data ---------------------------------------------------------
    // Stored measurement 1..100 into ten records (*count at least 10, else 430
    // with 10 stored); 418 bad number, 438 nothing stored under it.
    int GetMeasurementData(const SStoredDataLinks& l, int number, tagMXSDK2MeasData* records, std::size_t* count);
    // 402 log outside 1..100, 438 the body holds fewer logs (meta->logNo set).
    int GetIntervalMetadata(const SStoredDataLinks& l, int log, tagMXSDK2IntervalMetadata* meta);
    // The records of one probe (1..10, else 421) for up to ten measurements
    // from `first` (1..9999, else 402; beyond the log 424). *count is the
    // room in `records` (430 with the number needed stored when too small).
    // With progress on, the log-save event reports each measurement read.
    int GetIntervalData(const SStoredDataLinks& l, int log, int probe, int first, tagMXSDK2IntervalData* records,
                        std::size_t* count, bool progress);
    int DeleteMeasurementData(const SStoredDataLinks& l, int number);  // "SDD,0,n"; 0 ... 100
    int DeleteIntervalData(const SStoredDataLinks& l);                 // "SDD,1,0"

    // ---- CSV export ----------------------------------------------------------
    // type 1: all probes of stored measurement `number` (1..100, else 418);
    // type 2: probe `number` (1..10, else 402) across all stored measurements.
    // dateFormat 0 year/month/day, 1 day/month/year, 2 month/day/year.
    // 406 when the file cannot be written (also a short write or failed close).
    int SaveMeasurementDataToCsv(const SStoredDataLinks& l, int number, int type, const char* path, int dateFormat);
    // One interval log (1..100, else 402), ten probes side by side; 435 when
    // cancelled. No file is written unless the whole log was read.
    int SaveIntervalDataToCsv(const SStoredDataLinks& l, int log, const char* path, int dateFormat);
    // From any thread, without a lock: ends a running interval export.
    int CancelSaveIntervalDataToCsv();

    // The cached records (for tests): log, first measurement and count.
    void CacheKey(int* log, int* first, int* count) const;

private:
    void ClearCache();
    int ReadIntervalMeasurement(const SStoredDataLinks& l, int log, int measurement,
                                const tagMXSDK2IntervalMetadata& meta, int probe, char* buffer, int* tokens,
                                int* lineStarts, tagMXSDK2IntervalData* records, std::size_t* count, int k,
                                std::size_t* slot);

    std::vector<tagMXSDK2IntervalData> m_vecIntervalCache;
    int m_nCacheLog = 0;
    int m_nCacheFirst = 0;
    int m_nCacheCount = 0;
    // Set by an interval export when it starts reading, cleared by a cancel.
    std::atomic<bool> m_bLogSave{false};
};

// ---- Pieces of the CSV files (exposed for tests) ---------------------------

namespace stored_csv {
// "%.15g", or "----" for +infinity and values at or below -99999999.0.
std::string getValidatedMeasDataString(double value);
const char* getSyncModeString(int mode);
const char* getMeasSpeedString(int speed);
const char* getCalibTypeString(int type);
// The sync value text of a record ("NTSC : 59.94[Hz]", "UNIV",
// "MANUAL : 16.7[msec]").
std::string getFreqTimeValue(tagMXSDK2MeasData record);
// Year, month, day reordered for the date format; nothing for a null pointer.
void swapDateByFormat(int format, int* first, int* second, int* third);
// The 25 fields of a row after its number column, comma-separated, with the
// luminance in the selected unit.
std::string CommonFields(const tagMXSDK2MeasData& record, bool fl);
// The column titles of those fields.
std::string CommonTitles(bool fl);
// BOM, then the text; 0, or 406 when the file cannot be written whole.
int saveToCsv(const std::string& text, const char* path);
}  // namespace stored_csv

#endif
