// A fake of the SDK wrapper for the main window's tests: it derives from the
// wrapper and answers the virtual methods from its own state, recording
// what the window asked, so that a test serves orders the simulated
// instrument cannot produce. Nothing reaches the SDK.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/MXSDK.h"

namespace MainWindowTest {

class FakeMXSDK : public MX_SDK::MXSDK {
public:
    int Open(long long deviceId, int probeNo) override;
    void Close(bool inBackground, bool force, bool keepChannelIds) override;
    int GetAllDevices(std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& bodies,
                      std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount) override;
    int CheckRemoteMode() override;
    int getMxType(wxString& text) override;
    int getMxSerialNo(wxString& text) override;
    int setDisplayMode(tagDisplayModes mode) override;
    bool IsDPDevice() override;
    using MX_SDK::MXSDK::IsMX9ADevice;
    bool IsMX9ADevice() override;
    bool IsWaveformSupported() override;
    bool IsVRRSupported() override;
    int GetExternalFreq(double& frequency) override;
    int getProbeTypeNo(int& type) override;
    int getBrightnessUnit(int& unit) override;
    int setBrightnessUnit(int unit) override;
    int setColorFlickerMeas(int selection) override;
    int getSyncMode(int& mode, double& value) override;
    using MX_SDK::MXSDK::SetJEITAFlickerParam;
    int SetJEITAFlickerParam(double resolution) override;
    int GetJEITAFlickerParam(double& resolution, int& code) override;
    int SetJEITAFlickerParamMX9A(int method, double value) override;
    int GetJEITAFlickerParamMX9A(int& method, double& value) override;
    int GetWaveformParams(int& samplingNumber, int& interval, int& option) override;
    int GetWaveformParams(int& samplingNumber, double& frequency, int& option, int& conditionSwitch) override;
    int GetWaveformFilter(int& filter, int& cutoff) override;
    int getProbesCount() override;
    int getMemoryChannelNo(int& channel) override;
    int getAveragingMode(int& mode) override;
    int getAveragingTimes(int& times) override;
    int getProbeNumber(int& number) override;
    int getProbeSerialNo(wxString& text) override;
    int GetWeightingFactorData(MX_SDK::WeightingFactorData& data) override;
    // Measurements: each records its name and gives measureResult; a
    // measured record carries measureCode (as an error but for 0 and 8)
    // and, in its values, the number of
    // the measurement (1, 2, ...), so that each result names its call.
    int Measure(MX_SDK::ColorMeasureData& data, long& ms) override;
    int FlickerJEITA(MX_SDK::JEITA_MeasureData& data, long& ms) override;
    int FlickerFMA(MX_SDK::FMA_MeasureData& data, long& ms) override;
    int MeasureWaveform(MX_SDK::Waveform_MeasureData& data) override;
    int MeasureVRR(MX_SDK::VRR_MeasureData& data, int& code) override;
    int setShutterMode(int close, int probes) override;
    // "getWaveformData <sampleCount>"; series 1 holds three samples.
    int getWaveformData(MX_SDK::WaveformData& data, int sampleCount, double* measureTime, int listMode) override;
    // The trend and series 1 hold the measurement's number; gives vrrReadResult.
    int getVRRFlickerData(MX_SDK::WaveformData& raw, MX_SDK::WaveformData& filtered, std::vector<double>& time,
                          std::vector<double>& trend, MX_SDK::VRRParams params) override;
    int getIntegrationMode(int& mode) override;
    // The spectrum: one value per frequency, the measurement's number.
    int getSpectrum(MX_SDK::JEITA_MeasureData& data, const std::vector<double>& frequencies) override;
    // The frequencies stay; "getWaveformSpectrum".
    int getWaveformSpectrum(MX_SDK::Waveform_MeasureData& data, std::vector<double>& frequencies) override;
    // Series 0 to 4 raw and filtered: the measurement's number, twice; the
    // time axis 0 and 1 ms.
    int getWVFMWaveformData(MX_SDK::WaveformData& raw, MX_SDK::WaveformData& filtered, std::vector<double>& time,
                            MX_SDK::WaveformParams params) override;

    // What the window asked, one line per call ("setDisplayMode 7").
    std::vector<std::string> Calls() const;

    // Answers.
    int result = 0;
    // CheckRemoteMode's answer (1 remote, 0 lost), and what it does first
    // (on the caller's thread), for example wait for a test's signal.
    std::atomic<int> remoteAnswer{1};
    std::function<void()> onCheckRemoteMode;
    wxString model = "MX-7";
    wxString serial = "12345678";
    // Calls named here (as in Calls(), without arguments) fail with 10.
    std::set<std::string> failing;
    bool dpDevice = false;
    bool mx9Series = false;
    bool waveformSupported = true;
    bool vrrSupported = false;
    int probeType = 810;
    int brightnessUnit = 0;
    int syncMode = 0;
    double syncValue = 0;
    double externalFrequency = 0;
    int jeitaMode = 0;
    double jeitaModeValue = 0;
    double jeitaResolution = 1.0;
    int jeitaCode = 6;
    int waveformSamplingNumber = 64;
    int waveformInterval = 1;
    int waveformSensor = 1;
    double waveformFrequency = 20000;
    int waveformSyncSwitch = 0;
    int waveformFilter = 0;
    int waveformCutoff = 1;
    int probesCount = 0;
    int memoryChannel = 0;
    int averagingMode = 0;
    int averagingTimes = 1;
    int probeNumber = 1;
    wxString probeSerial = "87654321";
    std::atomic<int> measureResult{0};
    std::atomic<int> measureCode{0};
    std::atomic<int> vrrReadResult{0};
    // Measurements made so far.
    std::atomic<int> measureCount{0};
    // Runs first in every measurement, on the worker's thread.
    std::function<void()> onMeasure;

private:
    // The measurement's number once it measured, else 0 with the result.
    int Measured(const std::string& name, MX_SDK::MeasureData& data, int& number);
    void Record(const std::string& call);
    // Records the call and gives its result: 10 when it is to fail.
    int Answer(const std::string& name, const std::string& arguments = std::string());

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

}  // namespace MainWindowTest
