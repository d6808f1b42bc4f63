// The wrapper's memory channels and user calibration: channel selection,
// IDs, comments and dates with the connection's ID cache, channel files,
// multi-channel calibration, the calibration measurements (also with the ND
// filter) and the probe-settings snapshot of the settings dialog.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "MXSDK.h"
#include "MXSDK2Memory.h"
#include "MXSDK2MemoryStatus.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Probe.h"
#include "Settings.h"

namespace MX_SDK {

namespace {

// Room for an ID including its NUL, so at most 19 characters fit if the text is to be terminated.
constexpr unsigned long kIdBytes = 20;
constexpr unsigned long kCommentBytes = 51;
constexpr int kBusy = 525;  // the instrument is still busy with the automatic calibration

// A text bounded by its field, also when the field holds no NUL.
template <size_t N>
size_t FieldLength(const char (&field)[N])
{
    // strnlen stops at the end of the array, where strlen would read on: a char[4] filled with
    // four digits gives 4.
    return strnlen(field, N);
}

// IDs and comments go to the SDK in the C library's character set; false
// for a text that set cannot carry.
bool ToLibc(const wxString& text, std::string& out)
{
    // A failed wxWidgets conversion comes back as an empty buffer. An empty input looks the same,
    // so the source text decides: empty to empty is a valid result and can be used to clear an ID
    // or comment.
    const wxCharBuffer narrow = text.mb_str(wxConvLibc);
    if (narrow.length() == 0 && !text.empty())
        return false;
    out.assign(narrow.data(), narrow.length());
    return true;
}

// The six date texts of a channel record as numbers; false when one is
// empty or holds anything but decimal digits.
bool ReadDate(const tagMXSDK2MemoryStatus& record, CalibDateTime& date)
{
    // The length is taken while the fields are still arrays; in the pair they are plain pointers
    // and their size is lost.
    const std::pair<const char*, size_t> texts[] = {
        {record.szYear, FieldLength(record.szYear)},     {record.szMonth, FieldLength(record.szMonth)},
        {record.szDay, FieldLength(record.szDay)},       {record.szHour, FieldLength(record.szHour)},
        {record.szMinute, FieldLength(record.szMinute)}, {record.szSecond, FieldLength(record.szSecond)},
    };
    int values[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        const char* text = texts[i].first;
        const size_t n = texts[i].second;
        // One empty or non-numeric part rejects the whole date, and the date is filled in after
        // all six were read, so the caller does not get half a date.
        if (n == 0)
            return false;
        int value = 0;
        for (size_t k = 0; k < n; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return false;
            // Builds the number digit by digit: "07" gives 0, then 0 * 10 + 7 = 7. The digits are
            // not checked against a calendar, so a month of 13 would come through.
            value = value * 10 + (text[k] - '0');  // at most four digits
        }
        values[i] = value;
    }
    date.year = values[0];
    date.month = values[1];
    date.day = values[2];
    date.hour = values[3];
    date.minute = values[4];
    date.second = values[5];
    return true;
}

void HalfSecond() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

}  // namespace

// Runs the call with the shared lock held, so the memory handle cannot be dropped while it is in
// use. It does not ask for a probe: a callback that touches m_pProbe has to test it.
int MXSDK::WithMemory(const std::function<int(MXSDK2Memory&)>& call)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pMemory == nullptr)
        return 599;
    return call(*m_pMemory);
}

// As WithMemory, but also refuses with 599 when no probe is selected. The callback gets both
// objects as references and needs no null checks of its own.
int MXSDK::WithProbeMemory(const std::function<int(MXSDK2Probe&, MXSDK2Memory&)>& call)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr || m_pMemory == nullptr)
        return 599;
    return call(*m_pProbe, *m_pMemory);
}

// ---- Channel selection and identity ---------------------------------------------

int MXSDK::getMemoryChannelNo(int& channel)
{
    // Gives the caller channel 1 when the connection is closed, together with the 599.
    channel = 1;
    return WithMemory([&](MXSDK2Memory& memory) { return memory.get_ChannelNO(&channel); });
}

int MXSDK::setMemoryChannelNo(int channel)
{
    return WithMemory([&](MXSDK2Memory& memory) { return memory.put_ChannelNO(channel); });
}

// The channel is stored whatever the result: on a closed connection that is the default 1. A later
// restoreSessionMemoryChannelNo then selects channel 1.
int MXSDK::saveSessionMemoryChannelNo()
{
    int channel = 1;
    const int rc = getMemoryChannelNo(channel);
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    m_nSessionMemoryChannelNo = channel;
    return rc;
}

void MXSDK::restoreSessionMemoryChannelNo()
{
    // Copied out first, so the mutex is released again before the connection lock is taken.
    const int channel = getSessionMemoryChannelNo();
    WithMemory([&](MXSDK2Memory& memory) { return memory.put_ChannelNO(channel); });
}

int MXSDK::getSessionMemoryChannelNo() const
{
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    return m_nSessionMemoryChannelNo;
}

// Reads the ID of the channel selected on the instrument. The overload with a channel number reads
// another channel without selecting it. In both, id is emptied first and stays empty on failure.
int MXSDK::getMemoryChannelID(wxString& id)
{
    id.clear();
    return WithMemory([&](MXSDK2Memory& memory) {
        char buffer[kIdBytes] = {};
        unsigned long length = kIdBytes;
        const int rc = memory.get_ChannelID(buffer, &length);
        // The length is measured in the buffer, not taken from the SDK's answer, so it cannot
        // exceed the 20 bytes.
        if (rc == 0)
            id = wxString::FromUTF8(buffer, FieldLength(buffer));
        return rc;
    });
}

int MXSDK::getMemoryChannelID(wxString& id, int channel)
{
    id.clear();
    return WithMemory([&](MXSDK2Memory& memory) {
        // WithMemory does not guarantee a probe, so a missing or unreadable one is passed to the
        // SDK as -1.
        int probe = -1;
        if (m_pProbe != nullptr && m_pProbe->get_Number(&probe) != 0)
            probe = -1;
        tagMXSDK2MemoryStatus record;
        record.reset();
        const int rc = memory.GetMemoryCHData(probe, channel, &record);
        if (rc == 0)
            id = wxString(record.szID, wxConvLibc, FieldLength(record.szID));
        return rc;
    });
}

// Converts first, so a text that cannot be carried gives 402 before the instrument is touched.
// After the write the cached ID is updated too; otherwise getStoredMemoryChannelID would go on
// returning the old name.
int MXSDK::setMemoryChannelID(const wxString& id)
{
    return WithMemory([&](MXSDK2Memory& memory) {
        std::string narrow;
        if (!ToLibc(id, narrow))
            return 402;
        const int rc = memory.SetChannelID(narrow.c_str());
        if (rc != 0)
            return rc;
        int channel = 1;
        if (memory.get_ChannelNO(&channel) != 0)
            channel = 1;
        // Taken inside the connection lock that WithMemory holds. The reverse order elsewhere
        // could deadlock with this.
        std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
        // Replaces an entry that is already cached but does not add one. A channel not cached yet
        // is read from the instrument when setStoredMemoryChannelID reaches it.
        if (channel >= 0 && static_cast<size_t>(channel) < m_vMemoryChannelIDs.size())
            m_vMemoryChannelIDs[static_cast<size_t>(channel)] = id;
        return 0;
    });
}

int MXSDK::getMemoryChannelComment(int probe, int channel, wxString& comment)
{
    comment.clear();
    return WithMemory([&](MXSDK2Memory& memory) {
        char buffer[kCommentBytes] = {};
        unsigned long length = kCommentBytes;
        const int rc = memory.GetChannelCmt(probe, channel, buffer, &length);
        if (rc == 0)
            comment = wxString::FromUTF8(buffer, FieldLength(buffer));
        return rc;
    });
}

// Unlike setMemoryChannelID this has no cache to keep up to date. The channel is named in the
// call, so the selected channel need not be changed first.
int MXSDK::setMemoryChannelComment(int probe, int channel, const wxString& comment)
{
    return WithMemory([&](MXSDK2Memory& memory) {
        std::string narrow;
        if (!ToLibc(comment, narrow))
            return 402;
        return memory.SetChannelCmt(probe, channel, narrow.c_str());
    });
}

int MXSDK::getCalibDateTime(int probe, int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    // Zeroed first, so a closed connection leaves zeros and not the caller's old values. A zero
    // month or day is therefore no date, and the result has to be checked.
    year = month = day = hour = minute = second = 0;
    return WithMemory([&](MXSDK2Memory& memory) {
        return memory.get_ChannelDateTime(probe, &year, &month, &day, &hour, &minute, &second);
    });
}

int MXSDK::getMemoryStatus(int probe, int& calProbeSerialNo, int& refProbeSerialNo, int& calMode)
{
    calProbeSerialNo = refProbeSerialNo = calMode = 0;
    return WithMemory([&](MXSDK2Memory& memory) {
        return memory.GetMemoryStatus(probe, &calProbeSerialNo, &refProbeSerialNo, &calMode);
    });
}

// The result is dropped, so the caller does not learn whether the status was read.
void MXSDK::initializeMemoryStatus(int probe)
{
    WithMemory([&](MXSDK2Memory& memory) { return memory.GetMemoryStatusOfAllCH(probe); });
}

int MXSDK::getChannelTone(ICIr colour, int channel, int* tone)
{
    return getChannelTone(static_cast<int>(colour), channel, tone);
}

int MXSDK::getChannelTone(int colour, int channel, int* tone)
{
    return WithProbeMemory(
        [&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.GetChannelTone(channel, colour, tone); });
}

int MXSDK::getReferenceColor(double& x, double& y, double& Lv)
{
    x = y = Lv = 0;
    // The SDK finds the reference colour by the probe's ID, so that is fetched first. A failure
    // there ends the call with x, y and Lv still 0.
    return WithProbeMemory([&](MXSDK2Probe& probe, MXSDK2Memory& memory) {
        char id[kIdBytes] = {};
        unsigned long length = kIdBytes;
        const int rc = probe.get_ID(id, &length);
        if (rc != 0)
            return rc;
        // The ID is handed on as a C string, so it must end within the buffer even if the SDK
        // filled all 20 bytes.
        id[kIdBytes - 1] = '\0';
        return memory.GetReferenceColor(id, &x, &y, &Lv);
    });
}

// Fills data step by step, so an early return can leave it partly changed. isRead is set once the
// record has proved to be a channel; on an error result the other fields are not to be used.
int MXSDK::getCalibrationMemoryData(CalibMemoryData& data, int probe, int channel)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pMemory == nullptr)
        return 599;
    tagMXSDK2MemoryStatus record;
    record.reset();
    const int rc = m_pMemory->GetMemoryCHData(probe, channel, &record);
    if (rc != 0)
        return rc;
    data.channelID = wxString::FromUTF8(record.szID, FieldLength(record.szID));
    data.calProbeSerialNo = record.nCalProbeSNO;
    data.calibrationMode = record.nCalMode;
    data.targetX = record.aColor[0].x;
    data.targetY = record.aColor[0].y;
    // The target luminance follows the unit chosen for the whole program: cd/m2 for a nonzero
    // mBrightnessUnit, fL for 0. It is fixed at the time of reading, so a later change of unit
    // does not convert it.
    data.targetLv = ColorMeasureData::mBrightnessUnit != 0 ? record.aColor[0].lvCdm2 : record.aColor[0].lvFL;
    // A record the instrument never delivered (its read failed) is no
    // channel.
    if (record.nChannelNo < 0)
        return 599;
    data.comment = wxString::FromUTF8(record.szComment, FieldLength(record.szComment));
    data.isRead = true;
    // A date that is missing or not a number is no calibration date; the
    // channel is still the channel.
    data.calibDate = CalibDateTime();
    data.hasCalibDate = ReadDate(record, data.calibDate);
    int calibrationKind = 0;
    int ndKind = 0;
    // The result is not checked: a failed query does not spoil the channel data, and the kind
    // starts from 0.
    m_pMx->GetNDCalibKind(channel, &calibrationKind, &ndKind);
    data.ndCalibrationKind = ndKind;
    return 0;
}

int MXSDK::WriteMemData(int channel, int probe, const wxString& path)
{
    // The buffer has to outlive the call, since file.data() points into it. Capturing it by
    // reference works because WithMemory runs the lambda before it returns.
    const wxScopedCharBuffer file = path.utf8_str();
    return WithMemory([&](MXSDK2Memory& memory) {
        // The copy works on the selected channel, so that is switched first. It is not switched
        // back: a caller that needs the earlier channel has to save and restore it.
        const int rc = memory.put_ChannelNO(channel);
        if (rc != 0)
            return rc;
        return memory.CopyToFile(probe, file.data());
    });
}

int MXSDK::ReadMemData(int channel, int probe, const wxString& path)
{
    const wxScopedCharBuffer file = path.utf8_str();
    return WithMemory([&](MXSDK2Memory& memory) {
        int rc = memory.put_ChannelNO(channel);
        if (rc != 0)
            return rc;
        if ((rc = memory.CopyFromFile(probe, file.data())) != 0)
            return rc;
        // The file has replaced the channel's ID, so the cached one is read anew. A failure here
        // does not undo the import, which is reported as done; the old cache entry stays.
        wxString id;
        if (getMemoryChannelID(id) == 0) {
            std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
            if (channel >= 0 && static_cast<size_t>(channel) < m_vMemoryChannelIDs.size())
                m_vMemoryChannelIDs[static_cast<size_t>(channel)] = id;
        }
        return 0;
    });
}

// ---- Channel-ID cache ----------------------------------------------------------

bool MXSDK::hasStoredMemoryChannelID(size_t channel) const
{
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    return channel < m_vMemoryChannelIDs.size();
}

bool MXSDK::setStoredMemoryChannelID(size_t channel)
{
    // The connection lock first, as every call that reaches the cache from
    // the SDK's side takes them.
    ConnectionLock::Shared use(m_connectionLock);
    // Held across the SDK read, so two threads cannot both add the same channel. The
    // getMemoryChannelID overload used below does not lock this mutex, and must not: one thread
    // may not lock a std::mutex twice.
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    if (channel < m_vMemoryChannelIDs.size())
        return true;
    wxString id;
    // A channel beyond 99 is refused by the SDK: an empty entry.
    if (getMemoryChannelID(id, channel <= 99 ? static_cast<int>(channel) : -1) != 0)
        id.clear();
    // The entry goes to the end, so channels have to be stored in rising order from 0: with three
    // entries, channel 3 lands at index 3. A failed read is stored as an empty ID and not tried
    // again until the cache is cleared.
    m_vMemoryChannelIDs.push_back(id);
    return true;
}

// An empty result can mean a channel without an ID or one that is not cached;
// hasStoredMemoryChannelID tells the two apart.
wxString MXSDK::getStoredMemoryChannelID(size_t channel) const
{
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    return channel < m_vMemoryChannelIDs.size() ? m_vMemoryChannelIDs[channel] : wxString();
}

// Called by CloseCleanup, so the IDs of one connection do not show up under the next unless Close
// was told to keep them.
void MXSDK::clearMemoryChannelIDs()
{
    std::lock_guard<std::mutex> hold(m_memoryChannelMutex);
    m_vMemoryChannelIDs.clear();
}

// ---- Multi-channel calibration ---------------------------------------------------

int MXSDK::GetMultiStatus(int* channels, int* colour, int* selector, char* list, size_t* length)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) {
        if (length == nullptr)
            return memory.GetMultiStatus(channels, colour, selector, list, nullptr);
        // size_t and unsigned long differ in width on 64-bit Windows, so the length travels
        // through a local of the SDK's type. It is written back on failure as well. A null length
        // is passed on as null.
        unsigned long size = static_cast<unsigned long>(*length);
        const int rc = memory.GetMultiStatus(channels, colour, selector, list, &size);
        *length = static_cast<size_t>(size);
        return rc;
    });
}

// The lambda does not use the probe, yet WithProbeMemory requires one: without a selected probe
// the multi-channel calls answer 599 and do not reach the SDK.
int MXSDK::GetCalibMode(int* mode)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.GetCalibMode(mode); });
}

int MXSDK::GetChannelInterpolation(int* on)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.GetChannelInterpolation(on); });
}

int MXSDK::SetMultiChannel(int first, int last)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.SetMultiChannel(first, last); });
}

int MXSDK::SetMultiChannel(const char* list)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.SetMultiChannel(list); });
}

int MXSDK::SetMultiCalibColor(int colour, int selector)
{
    return WithProbeMemory(
        [&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.SetMultiCalibColor(colour, selector); });
}

int MXSDK::SetChannelInterpolation(int on)
{
    return WithProbeMemory([&](MXSDK2Probe&, MXSDK2Memory& memory) { return memory.SetChannelInterpolation(on); });
}

// ---- Calibration -------------------------------------------------------------------

int MXSDK::LvxyCalMode(bool on)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return on ? mx.SetLvxyCalMode() : mx.ResetLvxyCalMode(); });
}

int MXSDK::DisableND(bool disable)
{
    // Here false is an argument of SetLvxyCalMode, not a ResetLvxyCalMode as in LvxyCalMode.
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetLvxyCalMode(disable); });
}

int MXSDK::CalZero(bool shutterClosed)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.CalZero(shutterClosed); });
}

int MXSDK::Enter()
{
    return WithInstrument([](MXSDK2Mx& mx) { return mx.Enter(); });
}

int MXSDK::LvxyCalib(ICIr colour, double x, double y, double Lv)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetLvxyCalData(colour, x, y, Lv); });
}

// Shared by the calibration measurements: runs the given measurement and reads Lv, x and y under
// one lock, so no disconnect falls between them. The values go to the result after all three were
// read, so it does not mix old and new ones.
int MXSDK::CalibMeasureResult(const std::function<int(MXSDK2Mx&)>& measure, bool onlyBusyIsFinal, CalibData* result)
{
    if (result == nullptr)
        return 599;
    double Lv = 0, x = 0, y = 0;
    // Stays 599 when the connection or the probe is missing, and then takes the ordinary failure
    // path below.
    int code = 599;
    {
        ConnectionLock::Shared use(m_connectionLock);
        if (m_bIsOpen && m_pMx != nullptr && m_pProbe != nullptr) {
            code = measure(*m_pMx);
            // With the flag set, busy returns at once and leaves the result untouched, so the
            // caller's earlier values survive. Without it, 525 is treated like another error: the
            // values become 0 and the code is recorded.
            if (onlyBusyIsFinal && code == kBusy)
                return kBusy;
            // A failed measurement ends here: the probe's getters would
            // answer with the values of an earlier one.
            if (code == 0 && (code = m_pProbe->get_Lv(&Lv)) == 0 && (code = m_pProbe->get_sx(&x)) == 0)
                code = m_pProbe->get_sy(&y);
        }
    }
    if (code != 0) {
        result->sx = result->sy = result->Lv = 0;
        result->code = code;
        return code;
    }
    result->sx = x;
    result->sy = y;
    result->Lv = Lv;
    result->code = 0;
    return 0;
}

int MXSDK::getCurrentCalibMeasure(ICIr colour, CalibData* result)
{
    return CalibMeasureResult([&](MXSDK2Mx& mx) { return mx.CalibMeasure(colour); }, false, result);
}

int MXSDK::getCurrentCalibNoneAutoMeasure(ICIr colour, int tone, CalibData* result)
{
    return CalibMeasureResult([&](MXSDK2Mx& mx) { return mx.CalibMeasure(colour, tone); }, false, result);
}

// The automatic calibration is the one caller that passes true for onlyBusyIsFinal: an instrument
// still at work is then reported as 525 and not written into the result as a failed measurement.
int MXSDK::getCurrentCalibMeasureAutoCalib(ICIr colour, int /*channel*/, int tone, int* warning, CalibData* result)
{
    return CalibMeasureResult([&](MXSDK2Mx& mx) { return mx.CalibMeasure(3, colour, tone, 1, warning); }, true, result);
}

int MXSDK::getCurrentCalibNDMeasure(ICIr colour, NDLuminanceJudgment* judgment, double* luminance, double* reference,
                                    bool preMeasurement, int count)
{
    // Waits before the connection lock is taken, so a disconnect need not wait for the pause.
    HalfSecond();
    int seen = NDLuminance_InRange;
    // A null output reaches the SDK as null, which refuses it.
    const int rc = WithInstrument([&](MXSDK2Mx& mx) {
        // The first argument is 0 for a pre-measurement and 1 for the measurement itself. The
        // judgment goes through the local, since the SDK writes an int and the caller holds an
        // enum.
        return mx.CalibMeasure(preMeasurement ? 0 : 1, colour, count, judgment != nullptr ? &seen : nullptr, luminance,
                               reference);
    });
    if (rc == 0) {
        *judgment = static_cast<NDLuminanceJudgment>(seen);
        return 0;
    }
    // A failure costs a second pause, about one second in all besides the measurement. The
    // reference is then set to 0 and the judgment to too high, while luminance is not reset here.
    HalfSecond();
    if (reference != nullptr)
        *reference = 0;
    if (judgment != nullptr)
        *judgment = NDLuminance_TooHigh;
    return rc;
}

// The four colours are set in the map on success and failure alike; after an error they hold the
// status of value 0. Other keys already in the map are left as they are.
int MXSDK::GetNDCalibStatus(std::map<ICIr, NDCalibStatus>& status)
{
    // The SDK answers in its colour order, which is the keys' order.
    int red = 0, green = 0, blue = 0, white = 0;
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.GetNDCalibStatus(&red, &green, &blue, &white); });
    if (rc != 0)
        red = green = blue = white = 0;
    status[ICIr_Red] = static_cast<NDCalibStatus>(red);
    status[ICIr_Green] = static_cast<NDCalibStatus>(green);
    status[ICIr_Blue] = static_cast<NDCalibStatus>(blue);
    status[ICIr_White] = static_cast<NDCalibStatus>(white);
    return rc;
}

// ---- Probe-settings snapshot ---------------------------------------------------------

int MXSDK::GetProbeSetting(ProbeData& data, int channel, int flag)
{
    // Held throughout, so that a disconnect cannot leave half a snapshot
    // that looks whole.
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr)
        return 599;
    int rc = 0;
    // A box without a probe has no type, channel or reference colour to read. The snapshot then
    // consists of the averaging mode and the display digits.
    const bool withoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    if (!withoutProbe) {
        // A flag of 1 leaves the selected channel as it is. The snapshot still carries the channel
        // argument, so the caller must pass the channel that is in fact selected.
        if (flag != 1 && (rc = setMemoryChannelNo(channel)) != 0)
            return rc;
        data.setMemChNo(channel);
        wxString text;
        if ((rc = getProbeType(text)) != 0)
            return rc;
        data.setType(text);
        int number = 1;
        if ((rc = getProbeTypeNo(number)) != 0)
            return rc;
        data.setTypeNo(number);
        if ((rc = getMxVersion(text)) != 0)
            return rc;
        data.setVersion(text);
        if ((rc = getProbeSerialNo(text)) != 0)
            return rc;
        data.setSerialNo(text);
        if ((rc = getMemoryChannelID(text)) != 0)
            return rc;
        data.setMemChID(text);
        // The memory status is kept per probe, so the probe's number is needed before it can be
        // asked for.
        int probe = -1;
        if ((rc = getProbeNumber(probe)) != 0)
            return rc;
        int calProbe = 0, refProbe = 0, calMode = 0;
        if ((rc = getMemoryStatus(probe, calProbe, refProbe, calMode)) != 0)
            return rc;
        data.setCalProbeSNO(calProbe);
        data.setRefProbeSNO(refProbe);
        data.setCalMode(calMode);
        double x = 0, y = 0, Lv = 0;
        if ((rc = getReferenceColor(x, y, Lv)) != 0)
            return rc;
        data.setRefCol_X(x);
        data.setRefCol_Y(y);
        data.setRefCol_Lv(Lv);
        int standard = 1;
        if ((rc = getCalStandard(standard)) != 0)
            return rc;
        data.setCalStd(standard);
        data.setProbeType(0);
        int mode = 0, range = 0;
        if ((rc = getMeasurementRange(0, mode, range)) != 0)
            return rc;
        data.setAFERangeMode(mode);
        data.setAFERangeNo(range);
        if ((rc = getMeasurementRange(0, mode, range)) != 0)
            return rc;
        data.setADCRangeMode(mode);
        data.setADCRangeNo(range);
    }
    int value = 1;
    if ((rc = getAveragingMode(value)) != 0)
        return rc;
    data.setAveragingMode(value);
    if ((rc = getDisplayDigits(value)) != 0)
        return rc;
    data.setDisplayDigits(value);
    if (withoutProbe)
        return 0;
    double plus = -999, minus = -999, fma = -999;
    if ((rc = getAnalogRange(plus, minus)) != 0)
        return rc;
    data.setAnalogRange1(plus);
    data.setAnalogRange2(minus);
    if ((rc = getFmaAnalogRange(fma)) != 0)
        return rc;
    data.setFMARange(fma);
    return 0;
}

// Writes back just the channel, sync mode, averaging mode and display digits. The first failure
// ends the sequence, and what was written before it stays on the instrument.
int MXSDK::SetProbeSetting(ProbeData* data)
{
    if (data == nullptr)
        return 599;
    // Each setter may take the lock again; holding it here keeps a disconnect from falling between
    // the four writes.
    ConnectionLock::Shared use(m_connectionLock);
    int rc = setMemoryChannelNo(data->getMemChNo());
    if (rc == 0)
        rc = setSyncMode(data->getSyncMode(), data->getSyncVal());
    if (rc == 0)
        rc = setAveragingMode(data->getAveragingMode());
    if (rc == 0)
        rc = setDisplayDigits(data->getDisplayDigits());
    return rc;
}

}  // namespace MX_SDK
