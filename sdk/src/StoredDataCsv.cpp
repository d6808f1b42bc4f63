// Stored measurements and interval logs written as CSV files. The whole
// text is built in memory and written only at the end, so a failed read or a
// cancelled export leaves no file.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "CLocaleText.h"
#include "Connection.h"
#include "MXSDK2Other.h"
#include "MXSDK2ResultCodes.h"
#include "StoredDataReader.h"
#include "WholeFile.h"

namespace stored_csv {

// NaN fails both comparisons and positive infinity fails the first, so both come out as "----", as
// does anything at or below -99999999. MarkUnmeasured in the reader stores infinity for exactly
// this: a probe that measured nothing shows dashes here, while a real 0 prints as "0".
std::string getValidatedMeasDataString(double value)
{
    if (value < std::numeric_limits<double>::infinity() && value > -99999999.0)
        return FormatCString("%.15g", value);
    return "----";
}

// Values outside 0 to 4, negative ones included, count as manual sync. getFreqTimeValue sends the
// same values to its own default branch, so the two switches have to keep the same split.
const char* getSyncModeString(int mode)
{
    switch (mode) {
        case 0:
            return "NTSC";
        case 1:
            return "PAL";
        case 2:
            return "EXT";
        case 3:
            return "UNIV";
        case 4:
            return "INT";
        default:
            return "MANUAL";
    }
}

const char* getMeasSpeedString(int speed)
{
    switch (speed) {
        case 0:
            return "SLOW";
        case 1:
            return "FAST";
        case 2:
            return "LTD.AUTO";
        default:
            return "AUTO";
    }
}

const char* getCalibTypeString(int type)
{
    switch (type) {
        case 0:
            return "Zavrik";
        case 1:
            return "Single-point";
        case 2:
            return "RGB+W Matrix";
        default:
            return "User Custom";
    }
}

// Gives the name and the frequency or time that belongs to the mode: fixed for NTSC and PAL, from
// the record for EXT, INT and manual, none for UNIV. Mode 2 with extSyncFreq 60 gives "EXT :
// 60.00[Hz]", and mode 5 with manualSyncTime 16.7 gives "MANUAL : 16.7[msec]". CommonFields
// searches the result for the word "MANUAL", so that spelling must stay.
std::string getFreqTimeValue(tagMXSDK2MeasData record)
{
    const int mode = record.syncMode;
    switch (mode) {
        case 0:
            return FormatCString("%s : %.2f[%s]", getSyncModeString(mode), 59.94, "Hz");
        case 1:
            return FormatCString("%s : %.2f[%s]", getSyncModeString(mode), 50.0, "Hz");
        case 2:
            return FormatCString("%s : %.2f[%s]", getSyncModeString(mode), record.extSyncFreq, "Hz");
        case 3:
            return getSyncModeString(mode);
        case 4:
            return FormatCString("%s : %.2f[%s]", getSyncModeString(mode), record.intSyncFreq, "Hz");
        default:
            return FormatCString("%s : %.1f[%s]", "MANUAL", record.manualSyncTime, "msec");
    }
}

void swapDateByFormat(int format, int* first, int* second, int* third)
{
    if (first == nullptr || second == nullptr || third == nullptr)
        return;
    // All three values are copied before the first write, because each output is also an input.
    // With 2024, 3, 5, format 1 gives 5, 3, 2024; every other non-zero format gives 3, 5, 2024;
    // format 0 leaves the order year, month, day.
    const int year = *first;
    const int month = *second;
    const int day = *third;
    if (format == 0)
        return;
    if (format == 1) {
        *first = day;
        *second = month;
        *third = year;
    } else {
        *first = month;
        *second = day;
        *third = year;
    }
}

namespace {

// A fixed text field of a record, read no further than the field.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The parts are not padded with zeros: 5 March 2024, 09:07:02 in format 0 is written as "2024/3/5
// 9:7:2".
std::string DateTime(const tagMXSDK2Date& date, int format)
{
    int a = date.year;
    int b = date.month;
    int c = date.day;
    swapDateByFormat(format, &a, &b, &c);
    return FormatCString("%d/%d/%d %d:%d:%d", a, b, c, date.hour, date.minute, date.second);
}

// The comma belongs to the title, so CommonTitles adds none around it. The two escaped bytes are
// the UTF-8 form of the superscript two.
const char* LvTitle(bool fl) { return fl ? "Lv [fL]," : "Lv [cd/m\xC2\xB2],"; }

}  // namespace

std::string CommonTitles(bool fl)
{
    // These are 24 titles, in the order in which CommonFields writes its values; a column added to
    // one must be added to the other, and to the run of dashes in SaveIntervalDataToCsv. The
    // literal is split after the escaped bytes because "d" and "c" are hexadecimal digits and
    // would otherwise be read as part of the escape.
    return std::string("X,Y,Z,x,y,") + LvTitle(fl) +
           "u',v',Tcp,duv,\xCE\xBB"
           "d/\xCE\xBB"
           "c,Pe,\xCE\x94t,Sync-Mode,Meas-Speed,Trigger,FMA Flicker Value,JEITA Flicker Value,"
           "JEITA Flicker Frequency,Calibration Channel,Calibration Channel ID,Calibration Type,Model Name,Serial No.";
}

// Builds the 24 fields without a comma after the last, so that the caller can end the row with a
// line break or open the next probe's section with ",,".
std::string CommonFields(const tagMXSDK2MeasData& r, bool fl)
{
    const std::string sync = getFreqTimeValue(r);
    const std::string jeita = getValidatedMeasDataString(r.JEITA);
    std::string out;
    const double values[] = {r.X, r.Y, r.Z, r.x, r.y, fl ? r.LvfL : r.Lv, r.ud, r.vd, r.T, r.duv, r.ld, r.Pe};
    for (double v : values)
        out += getValidatedMeasDataString(v) + ",";
    // The time difference skips the "----" check and always prints as a number; MarkUnmeasured
    // therefore sets it to 0 and not to infinity.
    out += FormatCString("%.2f", r.dT) + ",";
    out += sync + ",";
    // With manual sync the integration time is given by the user, so the speed column shows dashes
    // instead of a name.
    out += std::string(sync.find("MANUAL") != std::string::npos ? "----" : getMeasSpeedString(r.measSpeed)) + ",";
    out += std::string(r.trigger != 0 ? "ON" : "OFF") + ",";
    out += getValidatedMeasDataString(r.FMA) + ",";
    out += jeita + ",";
    // The frequency depends on the flicker value: when that one printed as "----", its frequency
    // is dashed too, whatever number the record holds.
    out += (jeita != "----" ? FormatCString("%.2f", r.JEITAFreq) : std::string("----")) + ",";
    out += FieldText(r.calibCh, sizeof r.calibCh) + ",";
    out += FieldText(r.calibChID, sizeof r.calibChID) + ",";
    out += std::string(getCalibTypeString(r.calibType)) + ",";
    out += FieldText(r.modelName, sizeof r.modelName) + ",";
    out += FieldText(r.serialNo, sizeof r.serialNo);
    return out;
}

int saveToCsv(const std::string& text, const char* path)
{
    try {
        // The three bytes in front are the UTF-8 byte order mark, by which spreadsheet programs
        // recognise the encoding of the Greek letters and the superscript. Every failure of the
        // write is reported as kMxErrFileOpen.
        return WriteWholeFile(path, "\xEF\xBB\xBF" + text) == WholeFileResult::kOk ? kMxOk : kMxErrFileOpen;
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
}

}  // namespace stored_csv

using namespace stored_csv;

namespace {

// An empty serial number marks a record without a probe; both exports use this test to choose
// between values and no values.
bool HasData(const tagMXSDK2MeasData& r) { return r.serialNo[0] != '\0'; }

// Localisation runs once over the finished text, so the code that builds rows uses plain commas
// throughout. It is called inside the try blocks of the exports, which turn a failed allocation
// into kMxErrInternal.
int Finish(const std::string& text, const char* path)
{
    return saveToCsv(Formatter::getLocalizedString(Formatter::getLocalizedCsv(text)), path);
}

}  // namespace

int CStoredDataReader::SaveMeasurementDataToCsv(const SStoredDataLinks& l, int number, int type, const char* path,
                                                int dateFormat)
{
    // The lock is held for the whole export, and GetMeasurementData takes it again for each
    // channel, so it has to be one that the same thread can take repeatedly.
    auto hold = LockLinks(l);
    if (!(l.isBody && l.isBody()))
        return kMxErrBodyOnly;
    if (path == nullptr)
        return kMxErrNullPointer;
    if (type != 1 && type != 2)
        return kMxErrInvalidArgument;
    if (type == 1 && (number < 1 || number > 100))
        return kMxErrMemoryChannel;
    if (type == 2 && (number < 1 || number > 10))
        return kMxErrInvalidArgument;
    try {
        tagMXSDK2MeasData records[10];
        const bool fl = l.refreshUnitIsFL ? l.refreshUnitIsFL() : false;
        std::string text = "Date and Time,";
        text += type == 1 ? "Probe No.," : "Data No.,";
        text += CommonTitles(fl) + "\n";
        // Rows have no length limit: a row is never cut.
        const auto row = [&](const tagMXSDK2MeasData& r, int column) {
            text += DateTime(r.date, dateFormat) + FormatCString(",%d,", column) + CommonFields(r, fl) + "\n";
        };
        // Type 1 writes one memory channel with a row per probe; type 2 follows one record
        // position through all 100 channels. With type 2 and number 3, channel 17 gives a row with
        // 17 in the "Data No." column, taken from records[2].
        if (type == 1) {
            std::size_t count = 10;
            const int rc = GetMeasurementData(l, number, records, &count);
            if (rc != kMxOk)
                return rc;
            for (const tagMXSDK2MeasData& r : records)
                if (HasData(r))
                    row(r, r.probeNo);
        } else {
            for (int n = 1; n <= 100; ++n) {
                for (tagMXSDK2MeasData& r : records)
                    r = tagMXSDK2MeasData();
                std::size_t count = 10;
                // Here an error code only leaves the channel out, since empty channels answer with
                // kMxErrNoData and the scan has to get past them. Type 1 returns the code instead.
                if (GetMeasurementData(l, n, records, &count) != kMxOk)
                    continue;
                if (HasData(records[number - 1]))
                    row(records[number - 1], n);
            }
        }
        return Finish(text, path);
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
}

int CStoredDataReader::SaveIntervalDataToCsv(const SStoredDataLinks& l, int log, const char* path, int dateFormat)
{
    auto hold = LockLinks(l);
    if (!(l.isBody && l.isBody()))
        return kMxErrBodyOnly;
    if (path == nullptr)
        return kMxErrNullPointer;
    if (log < 1 || log > 100)
        return kMxErrInvalidArgument;
    try {
        tagMXSDK2IntervalMetadata meta{};
        int rc = GetIntervalMetadata(l, log, &meta);
        if (rc != kMxOk)
            return rc;
        std::string text = "Start Time: ," + DateTime(meta.start, dateFormat) + ",End Time: ," +
                           DateTime(meta.end, dateFormat) + FormatCString(",Log No.:,%d\n", meta.logNo);
        text += "Meas No.,,";
        const bool fl = l.refreshUnitIsFL ? l.refreshUnitIsFL() : false;
        const std::string section = "Probe No.," + CommonTitles(fl) + ",,";
        for (int p = 0; p < 10; ++p)
            text += section;
        text += "\n";

        m_bLogSave.store(true);
        const int total = meta.dataCount;
        // Blocks of ten match what GetIntervalData reads and caches at once. A log of 23
        // measurements is taken as 1 to 10, 11 to 20 and 21 to 23, with k = 3 in the last block.
        for (int start = 1; start <= total; start += 10) {
            tagMXSDK2IntervalData first[10] = {};
            std::size_t count = 10;
            // This call does the transfer and reports progress: it reads the block for all ten
            // probes into the cache, although it asks for probe 1 only.
            rc = GetIntervalData(l, log, 1, start, first, &count, true);
            if (rc != kMxOk)
                return rc;
            const int k = total - start + 1 < 10 ? total - start + 1 : 10;
            for (int j = 0; j < k; ++j) {
                // Slots that the read did not fill keep log number 0 from their initialisation and
                // give no row.
                if (first[j].meta.logNo != log)
                    continue;
                text += FormatCString("%d,,", first[j].measNo);
                for (int p = 1; p <= 10; ++p) {
                    // Fresh records: a probe the block does not hold reads as empty.
                    tagMXSDK2IntervalData records[10] = {};
                    // The count must be k and not 10 for the cache to answer. In the last block of
                    // 23 measurements, 21 + 3 - 1 = 23 lies inside the cached range; a count of 10
                    // would reach to 30, miss it and transfer the block again for each probe.
                    std::size_t n = static_cast<std::size_t>(k);
                    rc = GetIntervalData(l, log, p, start, records, &n, false);
                    if (rc != kMxOk)
                        return rc;
                    const tagMXSDK2MeasData& r = records[j].data;
                    if (HasData(r) && r.probeNo == p) {
                        text += FormatCString("%d,", r.probeNo) + CommonFields(r, fl) + ",,";
                    } else {
                        text += FormatCString("%d,", p);
                        // The 24 dashes with their commas and the one extra comma make 25 commas,
                        // the same as the 23 inside CommonFields plus its ",,", so the next probe
                        // starts in its own column.
                        for (int c = 0; c < 24; ++c)
                            text += "----,";
                        text += ",";
                    }
                    if (!m_bLogSave.load())
                        return kMxErrCancelled;
                }
                text += "\n";
            }
        }
        return Finish(text, path);
    } catch (const std::bad_alloc&) {
        return kMxErrInternal;
    }
}

// Takes no lock, because the export holds it until it returns and a cancel would wait for the end.
// The export looks at the flag after each probe section, then returns kMxErrCancelled before
// anything is written.
int CStoredDataReader::CancelSaveIntervalDataToCsv()
{
    m_bLogSave.store(false);
    return kMxOk;
}
