// The wrapper's instrument settings, identity texts, raw command, stored
// measurements and interval logs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/log.h>
#include <wx/time.h>

#include "MXSDK.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Probe.h"
#include "MXSDK2StoredData.h"

namespace MX_SDK {

namespace {
// Both the buffer size and the length told to the SDK for an identity text. ReadText copes with a
// text that fills all 20 bytes and so has no terminator.
constexpr unsigned long kIdentityBytes = 20;
constexpr size_t kCommandReplyBytes = 30000;

// The SDK's identity texts are UTF-8.
int Decoded(int rc, const std::string& raw, wxString& text)
{
    // A failed read leaves the text alone, and the callers have cleared it beforehand, so failure
    // shows as an empty text. Bytes that are not valid UTF-8 also give an empty text, though with
    // return code 0.
    if (rc == 0)
        text = wxString::FromUTF8(raw.data(), raw.size());
    return rc;
}
}  // namespace

// Runs one SDK getter of the buffer-and-length shape and turns its answer into a string. Text is
// assigned on return code 0 only; the callers clear it first, so they need no failure branch of
// their own.
int MXSDK::ReadText(const std::function<int(char*, unsigned long*)>& call, std::string& text)
{
    char buffer[kIdentityBytes] = {};
    unsigned long length = kIdentityBytes;
    const int rc = call(buffer, &length);
    // The end is found by searching for a NUL within the 20 bytes, not from the length the SDK
    // hands back. Five characters and a NUL give a text of 5; 20 characters without a NUL are
    // taken whole, with no read past the buffer.
    if (rc == 0)
        text.assign(buffer, strnlen(buffer, sizeof buffer));
    return rc;
}

// Takes the SDK getter as a member pointer, so model, version and serial number share one path
// through WithInstrument and ReadText. The text is cleared first, so it does not keep an older
// instrument's value when the call fails.
int MXSDK::InstrumentText(int (MXSDK2Mx::*get)(char*, unsigned long*), std::string& text)
{
    text.clear();
    return WithInstrument(
        [&](MXSDK2Mx& mx) { return ReadText([&](char* b, unsigned long* n) { return (mx.*get)(b, n); }, text); });
}

// The counterpart of InstrumentText for the probe object: same clearing, same 20-byte limit, but
// run through WithProbe.
int MXSDK::ProbeText(int (MXSDK2Probe::*get)(char*, unsigned long*), std::string& text)
{
    text.clear();
    return WithProbe([&](MXSDK2Probe& probe) {
        return ReadText([&](char* b, unsigned long* n) { return (probe.*get)(b, n); }, text);
    });
}

// ---- Identity ---------------------------------------------------------------

int MXSDK::getMxType(wxString& text)
{
    text.clear();
    std::string raw;
    return Decoded(InstrumentText(&MXSDK2Mx::get_MXType, raw), raw, text);
}

int MXSDK::getMxVersion(wxString& text)
{
    text.clear();
    std::string raw;
    return Decoded(InstrumentText(&MXSDK2Mx::get_MXVersion, raw), raw, text);
}

int MXSDK::getMxSerialNo(wxString& text)
{
    text.clear();
    std::string raw;
    return Decoded(InstrumentText(&MXSDK2Mx::get_SerialNO, raw), raw, text);
}

// Asks the same SDK getter as getMxType but hands out the raw bytes without the UTF-8 step, for
// callers that work on std::string.
int MXSDK::getDeviceName(std::string& text) { return InstrumentText(&MXSDK2Mx::get_MXType, text); }

int MXSDK::getProbeType(wxString& text)
{
    text.clear();
    std::string raw;
    return Decoded(ProbeText(&MXSDK2Probe::get_TypeName, raw), raw, text);
}

int MXSDK::getProbeSerialNo(wxString& text)
{
    text.clear();
    std::string raw;
    return Decoded(ProbeText(&MXSDK2Probe::get_SerialNO, raw), raw, text);
}

int MXSDK::getProbeNumber(int& number)
{
    // Stays at -1 when the call fails before the SDK writes a number, so the caller does not see a
    // leftover value.
    number = -1;
    return WithProbe([&](MXSDK2Probe& probe) { return probe.get_Number(&number); });
}

int MXSDK::getProbeTypeNo(int& type)
{
    type = 1;
    return WithProbe([&](MXSDK2Probe& probe) { return probe.get_TypeNO(&type); });
}

// ---- Settings -----------------------------------------------------------------

int MXSDK::getDisplayMode(tagDisplayModes& mode)
{
    // The SDK writes through an int pointer, so the mode is fetched into an int and cast
    // afterwards. On failure the mode becomes 0, whatever the call may have left in the int.
    int value = 0;
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.get_DisplayMode(&value); });
    mode = static_cast<tagDisplayModes>(rc == 0 ? value : 0);
    return rc;
}

int MXSDK::setDisplayMode(tagDisplayModes mode)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_DisplayMode(mode); });
}

int MXSDK::getAveragingMode(int& mode)
{
    mode = 1;
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.get_AveragingMode(&mode); });
}

int MXSDK::setAveragingMode(int mode)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_AveragingMode(mode); });
}

int MXSDK::getAveragingTimes(int& times)
{
    // The one number stands for both the colour and the FMA count.
    times = 1;
    // Both pointers name the same int, so of two different counts only the one written last would
    // remain. setAveragingTimes sends one number for both, which keeps the two counts equal.
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.GetAveragingMeasMode(&times, &times); });
    if (rc != 0)
        times = 1;
    // The preset is repeated on failure because the SDK may have written to the number before it
    // gave up; the caller gets 1 then.
    return rc;
}

int MXSDK::setAveragingTimes(int times)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetAveragingMeasMode(times, times); });
}

// Besides answering the caller, a successful read updates the unit shared through
// ColorMeasureData. After a failure the shared unit keeps its earlier value while the caller's
// number may be the preset 1, so the return code has to be checked.
int MXSDK::getBrightnessUnit(int& unit)
{
    unit = 1;
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.get_BrightnessUnit(&unit); });
    if (rc == 0)
        ColorMeasureData::mBrightnessUnit = unit;
    return rc;
}

int MXSDK::setBrightnessUnit(int unit)
{
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.put_BrightnessUnit(unit); });
    // The shared unit follows only once the instrument has accepted the new one; otherwise the
    // shared unit would differ from the one the instrument uses.
    if (rc == 0)
        ColorMeasureData::mBrightnessUnit = unit;
    return rc;
}

int MXSDK::getCalStandard(int& standard)
{
    standard = 1;
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.get_CalStandard(&standard); });
}

int MXSDK::setCalStandard(int standard)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_CalStandard(standard); });
}

int MXSDK::getDisplayDigits(int& digits)
{
    digits = 1;
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.get_DisplayDigits(&digits); });
    if (rc != 0)
        digits = 1;
    return rc;
}

int MXSDK::setDisplayDigits(int digits)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_DisplayDigits(digits); });
}

// No preset here, nor in getExtVoltage and getIntegrationMode: when the call fails before anything
// is written, the caller's variable keeps what it held, so it should be initialised.
int MXSDK::getColorFlickerMeas(int& selection)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetColorFlickerMeas(&selection); });
}

int MXSDK::setColorFlickerMeas(int selection)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetColorFlickerMeas(selection); });
}

int MXSDK::getExtVoltage(int& index)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.get_ExternalSignalVoltage(&index); });
}

int MXSDK::setExtVoltage(int index)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_ExternalSignalVoltage(index); });
}

int MXSDK::getIntegrationMode(int& mode)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.get_IntegrationMode(&mode); });
}

int MXSDK::setIntegrationMode(int mode)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_IntegrationMode(mode); });
}

int MXSDK::getSyncMode(int& mode, double& value)
{
    mode = 0;
    value = 0;
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.get_SyncMode(&mode, &value); });
    if (IsMX9ADevice()) {
        // The MX-9 shows its sync value with two decimals.
        char text[64];
        // Rounds by printing and reading back: 59.946 becomes "59.95" and then 59.95. Both
        // functions use the decimal sign of the current C locale, so the round trip also holds
        // where that is a comma.
        std::snprintf(text, sizeof text, "%.2f", value);
        value = std::strtod(text, nullptr);
    }
    // Traced once the toolkit's own component logs beyond its informational
    // level (its debug level included).
    if (wxLog::IsEnabled() && wxLog::GetComponentLevel("wx") > wxLOG_Info) {
        // The record's own constructor leaves its time at zero.
        wxLogRecordInfo info(__FILE__, __LINE__, __func__, "wx");
        info.timestampMS = wxGetUTCTimeMillis().GetValue();
        // Seconds are cut from the same clock reading, so the two stamps cannot disagree: 5999 ms
        // gives 5 s.
        info.timestamp = static_cast<time_t>(info.timestampMS / 1000);
        wxLog::OnLog(wxLOG_Trace, wxString::Format("retVal:%d\tSyncModeVal:%f", rc, value), info);
    }
    return rc;
}

int MXSDK::setSyncMode(int mode, double value)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.put_SyncMode(mode, value); });
}

int MXSDK::getAnalogRange(double& plus, double& minus)
{
    // -999 marks a limit that was not read. It is not set again after a failure, so the return
    // code decides whether the two values count.
    plus = -999;
    minus = -999;
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetAnalogRange(&plus, &minus); });
}

int MXSDK::getFmaAnalogRange(double& range)
{
    range = -999;
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetFMAAnalogRange(&range); });
}

int MXSDK::getMeasurementRange(int /*kind*/, int& mode, int& range)
{
    mode = 0;
    range = 0;
    return WithProbe([&](MXSDK2Probe& probe) { return probe.GetMeasurementRange(0, &mode, &range); });
}

int MXSDK::setMeasurementRange(int kind, int mode, int range)
{
    return WithProbe([&](MXSDK2Probe& probe) { return probe.SetMeasurementRange(kind, mode, range); });
}

int MXSDK::SetProbeWaveformSync(int& conditionSwitch)
{
    // Does by hand what the other probe calls leave to WithProbe. The shared hold is taken before
    // the pointer is looked at and lasts until the return, so the test and the call fall under one
    // hold; without a probe object the answer is 410.
    ConnectionLock::Shared use(m_connectionLock);
    if (m_pProbe == nullptr)
        return 410;
    return m_pProbe->SetWaveformConditionSwitch(conditionSwitch);
}

// Models other than those IsMX9ADevice accepts get 0 at once, without any instrument call, so
// callers need not ask for the model first. The return code is that of the shutter call alone; the
// results of the range calls are dropped.
int MXSDK::setShutterMode(int close, int probes)
{
    if (!IsMX9ADevice())
        return 0;
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr)
        return 599;
    if (close != 0) {
        // On closing, the ranges are switched to mode 2 before the shutter moves; on opening, the
        // shutter moves first and the ranges go back to mode 0 afterwards. Without a probe object
        // the shutter is still worked and just the range calls are left out.
        if (m_pProbe != nullptr) {
            m_pProbe->SetMeasurementRange(2, 2, 1);
            m_pProbe->SetMeasurementRange(0, 2, 1);
        }
        return m_pMx->CloseShutterForProbes(probes);
    }
    const int rc = m_pMx->OpenShutterForProbes(probes);
    if (m_pProbe != nullptr) {
        m_pProbe->SetMeasurementRange(2, 0, 1);
        m_pProbe->SetMeasurementRange(0, 0, 1);
    }
    return rc;
}

// ---- Raw command --------------------------------------------------------------

int MXSDK::IMx_Command(const wxString& command, wxString& reply)
{
    reply.clear();
    return WithInstrument([&](MXSDK2Mx& mx) {
        const wxCharBuffer narrow = command.mb_str(wxConvLibc);
        if (narrow.length() == 0 && !command.empty())
            return 402;  // not expressible in the C library's character set
        // Kept on the heap because of its size. The zero fill matters later: it gives the final
        // length search a NUL right behind the last used byte.
        std::vector<char> buffer(kCommandReplyBytes, '\0');
        unsigned long length = kCommandReplyBytes;
        const int rc = mx.Command(narrow.data(), buffer.data(), &length);
        if (rc != 0)
            return rc;
        // The SDK ends each reply line with a NUL: the lines are joined again
        // with carriage returns.
        const size_t used = length < kCommandReplyBytes ? length : kCommandReplyBytes;
        // Only the reported bytes are changed, and the count is capped at the buffer size before
        // this loop. With a reported length of 6, "OK", NUL, "A1", NUL becomes "OK\rA1\r", and the
        // untouched seventh byte ends the text.
        for (size_t i = 0; i < used; ++i) {
            if (buffer[i] == '\0')
                buffer[i] = '\r';
        }
        // When the reply fills the whole buffer no NUL is left, and the limit ends the search
        // instead. A reply that is not valid UTF-8 comes out empty, still with return code 0.
        reply = wxString::FromUTF8(buffer.data(), strnlen(buffer.data(), kCommandReplyBytes));
        return 0;
    });
}

// ---- Stored measurements and interval logs ----------------------------------------

int MXSDK::getMeasurementData(int number, tagMXSDK2MeasData* records, size_t* count)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetMeasurementData(number, records, count); });
}

int MXSDK::deleteAllMeasurementData()
{
    // Number 0 stands for all records, so deleteMeasurementData(0) makes this very same call; a
    // caller deleting one record must not pass 0.
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.DeleteMeasurementData(0); });
}

int MXSDK::deleteMeasurementData(int number)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.DeleteMeasurementData(number); });
}

// Translates the program's choice into the SDK's 1 or 2; any other type is answered with 599
// before the instrument is asked. The date order comes from the settings at the time of saving.
int MXSDK::saveMeasurementData(int number, MeasDataType type, const wxString& path)
{
    int sdkType = 0;
    if (type == MEAS_DATA_BY_DATA_NUMBER)
        sdkType = 1;
    else if (type == MEAS_DATA_BY_PROBE_NUMBER)
        sdkType = 2;
    else
        return 599;
    // The converted path needs a named owner, because the SDK gets a bare pointer that has to stay
    // valid until the call returns. The scoped buffer may point into the string's own storage, so
    // it must not outlive the path.
    const wxScopedCharBuffer file = path.utf8_str();
    return WithInstrument(
        [&](MXSDK2Mx& mx) { return mx.SaveMeasurementDataToCsv(number, sdkType, file.data(), getDateFormat()); });
}

int MXSDK::getIntervalMetadata(int index, tagMXSDK2IntervalMetadata* metadata)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetIntervalMetadata(index, metadata); });
}

int MXSDK::deleteIntervalData()
{
    return WithInstrument([](MXSDK2Mx& mx) { return mx.DeleteIntervalData(); });
}

int MXSDK::saveIntervalData(int index, const wxString& path)
{
    const wxScopedCharBuffer file = path.utf8_str();
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SaveIntervalDataToCsv(index, file.data(), getDateFormat()); });
}

int MXSDK::cancelSaveIntervalData()
{
    return WithInstrument([](MXSDK2Mx& mx) { return mx.CancelSaveIntervalDataToCsv(); });
}

// Callback and user pointer are passed straight on and not kept here, so the caller has to keep
// whatever user points to alive for as long as callbacks can arrive.
int MXSDK::setLogSaveCallback(Callback callback, void* user)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetLogSaveCallback(callback, user); });
}

int MXSDK::SetTrgrMeasReplyCallback(Callback callback, void* user)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetTrgrMeasReplyCallback(callback, user); });
}

}  // namespace MX_SDK
