/*
 * Answers the window's requests from settable fields and keeps a text log of them. A request takes
 * one of three routes: Record alone logs it, Answer logs it and then fails with 10 when its name
 * is in failing, and Measured logs it, runs the test's hook and numbers a successful measurement.
 * The read-out methods reuse measureCount, so data fetched after a measurement carries the number
 * of the latest one. The mutex covers the log alone; the answer fields that are not atomic have to
 * be set while no other thread is calling.
 */
#include "FakeMXSDK.h"

#include <wx/string.h>

namespace MainWindowTest {

// The lock is released before any hook runs, so onMeasure or onCheckRemoteMode may read Calls() or
// block without holding up another thread's logging.
void FakeMXSDK::Record(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

// Copies the log under the lock, so the caller can walk its copy while a worker still appends.
std::vector<std::string> FakeMXSDK::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// The answer is result whatever failing holds; device 5 with probe 1 is logged as "Open 5 1".
int FakeMXSDK::Open(long long deviceId, int probeNo)
{
    Record("Open " + std::to_string(deviceId) + " " + std::to_string(probeNo));
    return result;
}

void FakeMXSDK::Close(bool, bool, bool) { Record("Close"); }

int FakeMXSDK::GetAllDevices(std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& bodies,
                             std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount)
{
    Record("GetAllDevices");
    // The lists are emptied whatever the result, so a result of 0 means a successful search that
    // found nothing.
    bodies.clear();
    probes.clear();
    bodyCount = 0;
    return result;
}

int FakeMXSDK::CheckRemoteMode()
{
    Record("CheckRemoteMode");
    // The hook runs before remoteAnswer is read, so a change it makes, or one made while it waits,
    // decides this very answer.
    if (onCheckRemoteMode)
        onCheckRemoteMode();
    return remoteAnswer;
}

int FakeMXSDK::getProbesCount()
{
    Record("getProbesCount");
    return probesCount;
}

int FakeMXSDK::getMxType(wxString& text)
{
    // The text is filled in even when the call fails. A result other than 0 wins over failing:
    // with result 3 and this name in failing, the caller gets 3 and not 10, and the call is logged
    // either way.
    text = model;
    const int rc = Answer("getMxType");
    return result != 0 ? result : rc;
}

int FakeMXSDK::getMxSerialNo(wxString& text)
{
    text = serial;
    const int rc = Answer("getMxSerialNo");
    return result != 0 ? result : rc;
}

int FakeMXSDK::setDisplayMode(tagDisplayModes mode)
{
    const int rc = Answer("setDisplayMode", std::to_string(static_cast<int>(mode)));
    return result != 0 ? result : rc;
}

// On failure the number stays 0, the record is untouched and measureCount does not move, so a
// failure between two successes leaves them numbered 1 and 2.
int FakeMXSDK::Measured(const std::string& name, MX_SDK::MeasureData& data, int& number)
{
    Record(name);
    if (onMeasure)
        onMeasure();
    number = 0;
    // Read once, after the hook, so that the hook can still choose the outcome and the value
    // tested is the value returned.
    const int rc = measureResult;
    if (rc != 0)
        return rc;
    number = ++measureCount;
    data.setStartMeasureTime(wxDateTime::UNow());
    // The duration is made up: the record claims 250 ms without any waiting.
    data.setEndMeasureTime(data.getStartMeasureTime() + wxTimeSpan::Milliseconds(250));
    // One read serves both setters, so the code and its type agree even if a test changes
    // measureCode meanwhile.
    const int code = measureCode;
    data.setErrCode(code);
    // 0 and 8 are normal results; every other code flags an error.
    data.setErrType(code == 0 || code == 8 ? MX_SDK::MEAS_ERR_TYPE_NORMAL : MX_SDK::MEAS_ERR_TYPE_ERROR);
    return 0;
}

int FakeMXSDK::Measure(MX_SDK::ColorMeasureData& data, long& ms)
{
    ms = 0;
    int n = 0;
    const int rc = Measured("Measure", data, n);
    if (rc == 0) {
        // The second successful measurement gives 2 for X, Y, Z and Lv, while the two chromaticity
        // values stay the same in every record.
        data.setX(n);
        data.setY(n);
        data.setZ(n);
        data.setsX(0.3127);
        data.setsY(0.329);
        data.setLvCdm(n);
    }
    return rc;
}

int FakeMXSDK::FlickerJEITA(MX_SDK::JEITA_MeasureData& data, long& ms)
{
    ms = 0;
    int n = 0;
    const int rc = Measured("FlickerJEITA", data, n);
    // Negated, so that the third measurement reads -3 here and cannot be taken for an FMA value of
    // 3.
    if (rc == 0)
        data.setJEITA(-n);
    return rc;
}

int FakeMXSDK::FlickerFMA(MX_SDK::FMA_MeasureData& data, long& ms)
{
    ms = 0;
    int n = 0;
    const int rc = Measured("FlickerFMA", data, n);
    if (rc == 0)
        data.setFMA(n);
    return rc;
}

int FakeMXSDK::MeasureWaveform(MX_SDK::Waveform_MeasureData& data)
{
    // The number is dropped because this record gets no values; the waveform readers take it from
    // measureCount instead.
    int n = 0;
    return Measured("MeasureWaveform", data, n);
}

int FakeMXSDK::MeasureVRR(MX_SDK::VRR_MeasureData& data, int& code)
{
    int n = 0;
    const int rc = Measured("MeasureVRR", data.waveform, n);
    // A failed measurement reports code 0, so a measureCode left set by the test shows up only
    // with a result of 0.
    code = rc == 0 ? measureCode.load() : 0;
    return rc;
}

int FakeMXSDK::setShutterMode(int close, int probes)
{
    return Answer("setShutterMode", std::to_string(close) + " " + std::to_string(probes));
}

int FakeMXSDK::getWaveformData(MX_SDK::WaveformData& data, int sampleCount, double* measureTime, int)
{
    // Filled before the call is answered and whatever sampleCount asks for, so a failing read
    // leaves these three samples too.
    data.data[1] = {1.0, 2.0, 3.0};
    if (measureTime != nullptr)
        *measureTime = 0.1;
    return Answer("getWaveformData", std::to_string(sampleCount));
}

int FakeMXSDK::getVRRFlickerData(MX_SDK::WaveformData&, MX_SDK::WaveformData& filtered, std::vector<double>& time,
                                 std::vector<double>& trend, MX_SDK::VRRParams)
{
    // Logged without Answer: naming this call in failing has no effect, and vrrReadResult alone
    // decides. After the third measurement series 1 is {3, 4} and the trend {3}; the raw data is
    // left as it came.
    Record("getVRRFlickerData");
    const double n = measureCount;
    filtered.data[1] = {n, n + 1};
    time = {0.5, 1.0};
    trend = {n};
    return vrrReadResult;
}

int FakeMXSDK::getSpectrum(MX_SDK::JEITA_MeasureData& data, const std::vector<double>& frequencies)
{
    // Two measurements and three frequencies give {2, 2, 2}; an empty frequency list gives an
    // empty spectrum.
    data.setSpectrum(std::vector<double>(frequencies.size(), static_cast<double>(measureCount)));
    return Answer("getSpectrum");
}

int FakeMXSDK::getWaveformSpectrum(MX_SDK::Waveform_MeasureData&, std::vector<double>&)
{
    return Answer("getWaveformSpectrum");
}

int FakeMXSDK::getWVFMWaveformData(MX_SDK::WaveformData& raw, MX_SDK::WaveformData& filtered, std::vector<double>& time,
                                   MX_SDK::WaveformParams)
{
    const double n = measureCount;
    for (int key = 0; key < 5; ++key) {
        raw.data[key] = {n, n};
        filtered.data[key] = {n, n};
    }
    time = {0.0, 1.0};
    return Answer("getWVFMWaveformData");
}

int FakeMXSDK::getIntegrationMode(int& mode)
{
    mode = 0;
    return Answer("getIntegrationMode");
}

// The bare name is looked up in failing, so an entry fails the call whatever its arguments are,
// and overloads that share a name fail together. Without arguments no trailing space is logged.
int FakeMXSDK::Answer(const std::string& name, const std::string& arguments)
{
    Record(arguments.empty() ? name : name + " " + arguments);
    return failing.count(name) != 0 ? 10 : 0;
}

namespace {

// Two decimals with a decimal point in any locale, so 60 is logged as "60.00" on every machine.
std::string Number(double value) { return std::string(wxString::FromCDouble(value, 2).utf8_str()); }

}  // namespace

// In these four queries Answer stands first, so the question is logged even when the flag is
// false; a name in failing turns the answer into false.
bool FakeMXSDK::IsDPDevice() { return Answer("IsDPDevice") == 0 && dpDevice; }
bool FakeMXSDK::IsMX9ADevice() { return Answer("IsMX9ADevice") == 0 && mx9Series; }
bool FakeMXSDK::IsWaveformSupported() { return Answer("IsWaveformSupported") == 0 && waveformSupported; }
bool FakeMXSDK::IsVRRSupported() { return Answer("IsVRRSupported") == 0 && vrrSupported; }

int FakeMXSDK::GetExternalFreq(double& frequency)
{
    // On failure the caller's frequency is left alone, unlike the getters below that write a
    // fallback.
    const int rc = Answer("GetExternalFreq");
    if (rc == 0)
        frequency = externalFrequency;
    return rc;
}

int FakeMXSDK::getProbeTypeNo(int& type)
{
    const int rc = Answer("getProbeTypeNo");
    type = rc == 0 ? probeType : 0;
    return rc;
}

int FakeMXSDK::getBrightnessUnit(int& unit)
{
    const int rc = Answer("getBrightnessUnit");
    if (rc == 0)
        unit = brightnessUnit;
    return rc;
}

int FakeMXSDK::setBrightnessUnit(int unit)
{
    // A refused unit is logged but not stored, so getBrightnessUnit goes on giving the old one.
    const int rc = Answer("setBrightnessUnit", std::to_string(unit));
    if (rc == 0)
        brightnessUnit = unit;
    return rc;
}

int FakeMXSDK::setColorFlickerMeas(int selection) { return Answer("setColorFlickerMeas", std::to_string(selection)); }

int FakeMXSDK::getSyncMode(int& mode, double& value)
{
    mode = 0;
    value = 0;
    const int rc = Answer("getSyncMode");
    if (rc == 0) {
        mode = syncMode;
        value = syncValue;
    }
    return rc;
}

int FakeMXSDK::SetJEITAFlickerParam(double resolution)
{
    // The log shows the resolution rounded to two decimals, while the stored value keeps its full
    // precision for the getter.
    const int rc = Answer("SetJEITAFlickerParam", Number(resolution));
    if (rc == 0)
        jeitaResolution = resolution;
    return rc;
}

int FakeMXSDK::GetJEITAFlickerParam(double& resolution, int& code)
{
    const int rc = Answer("GetJEITAFlickerParam");
    // On failure the resolution falls back to 1.0, but the code keeps what the caller put there.
    resolution = rc == 0 ? jeitaResolution : 1.0;
    if (rc == 0)
        code = jeitaCode;
    return rc;
}

int FakeMXSDK::SetJEITAFlickerParamMX9A(int method, double value)
{
    const int rc = Answer("SetJEITAFlickerParamMX9A", std::to_string(method) + " " + Number(value));
    if (rc == 0) {
        jeitaMode = method;
        jeitaModeValue = value;
    }
    return rc;
}

int FakeMXSDK::GetJEITAFlickerParamMX9A(int& method, double& value)
{
    const int rc = Answer("GetJEITAFlickerParamMX9A");
    if (rc == 0) {
        method = jeitaMode;
        value = jeitaModeValue;
    }
    return rc;
}

int FakeMXSDK::GetWaveformParams(int& samplingNumber, int& interval, int& option)
{
    const int rc = Answer("GetWaveformParams");
    if (rc == 0) {
        samplingNumber = waveformSamplingNumber;
        interval = waveformInterval;
        option = waveformSensor;
    }
    return rc;
}

int FakeMXSDK::GetWaveformParams(int& samplingNumber, double& frequency, int& option, int& conditionSwitch)
{
    // Both overloads log the same name, so the log does not tell which one the window used.
    const int rc = Answer("GetWaveformParams");
    if (rc == 0) {
        samplingNumber = waveformSamplingNumber;
        frequency = waveformFrequency;
        option = waveformSensor;
        conditionSwitch = waveformSyncSwitch;
    }
    return rc;
}

int FakeMXSDK::GetWaveformFilter(int& filter, int& cutoff)
{
    const int rc = Answer("GetWaveformFilter");
    if (rc == 0) {
        filter = waveformFilter;
        cutoff = waveformCutoff;
    }
    return rc;
}

int FakeMXSDK::getMemoryChannelNo(int& channel)
{
    const int rc = Answer("getMemoryChannelNo");
    channel = rc == 0 ? memoryChannel : 0;
    return rc;
}

int FakeMXSDK::getAveragingMode(int& mode)
{
    const int rc = Answer("getAveragingMode");
    mode = rc == 0 ? averagingMode : 0;
    return rc;
}

int FakeMXSDK::getAveragingTimes(int& times)
{
    const int rc = Answer("getAveragingTimes");
    // The fallback is one time and not 0, the same as the field's default.
    times = rc == 0 ? averagingTimes : 1;
    return rc;
}

int FakeMXSDK::getProbeNumber(int& number)
{
    const int rc = Answer("getProbeNumber");
    if (rc == 0)
        number = probeNumber;
    return rc;
}

int FakeMXSDK::getProbeSerialNo(wxString& text)
{
    const int rc = Answer("getProbeSerialNo");
    text = rc == 0 ? probeSerial : wxString();
    return rc;
}

int FakeMXSDK::GetWeightingFactorData(MX_SDK::WeightingFactorData& data)
{
    // The instrument's own curve: no user table.
    data = MX_SDK::WeightingFactorData();
    return Answer("GetWeightingFactorData");
}

}  // namespace MainWindowTest
