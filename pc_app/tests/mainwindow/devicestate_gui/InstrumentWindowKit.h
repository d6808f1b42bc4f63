// The main window on a simulated instrument: the simulator serves an
// emulated USB device (the test runs under umockdev-wrapper), the real SDK
// wrapper opens it, and the window is built hidden off the screen with the
// program's English texts. Each test has its own data folder and settings
// file, and the program's statics start as at a program start (each window
// starts with its own conditions).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MainWindowKit.h"
#include "core/MXSDK.h"
#include "mxsim/mxsim.h"

namespace DeviceStateTest {

// An MX-7 body with probe 1 (type 810) and probe 2 (type 801, averaging
// mode 4).
mxsim::Instrument Mx7BodyWithProbes();
// An MX-9 of the MX-9A model.
mxsim::Instrument Mx9();
// A display-probe body with no probe attached.
mxsim::Instrument BodyWithoutProbe();
// A probe setting of the simulator ("syncMode", "averaging", ...) on every
// probe, before the instrument is opened.
void SetOnEveryProbe(mxsim::Instrument& instrument, const std::string& key, const std::string& value);

// The real wrapper, with the reads that the SDK answers from its own copy of
// the instrument's state made to fail on demand (the simulator's replies
// cannot make them fail), and the display modes the window hands to it
// recorded.
class SeamWrapper : public MX_SDK::MXSDK {
public:
    int getMemoryChannelNo(int& channel) override;
    int getSyncMode(int& mode, double& value) override;
    int getAveragingMode(int& mode) override;
    int getProbeNumber(int& number) override;
    int getProbeTypeNo(int& type) override;
    int getBrightnessUnit(int& unit) override;
    int getAveragingTimes(int& times) override;
    int setDisplayMode(tagDisplayModes mode) override;

    // The read of that name fails with failCode; empty: none fails.
    std::string failRead;
    int failCode = 510;
    std::vector<int> displayModesSet;
    // >= 0: the channel the memory-channel read reports.
    int reportChannel = -1;

private:
    bool Fails(const char* read) const { return failRead == read; }
};

class InstrumentWindow : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves the instrument on USB, opens it with that probe (-1 none) and
    // builds the window with selectedBodyProbeNo = selected.
    void Connect(const mxsim::Instrument& instrument, int probeNo, int selected);
    // Replaces the instrument by another one, opened as Connect does, with
    // the same window; the next UpdateDeviceState examines it as new.
    void Reconnect(const mxsim::Instrument& instrument, int probeNo, int selected);
    // UpdateDeviceState(false, skipConfigSave) then GetDeviceSetting(); both
    // must succeed.
    ::testing::AssertionResult Examine(bool skipConfigSave = true);

    // The commands the instrument received since the last ClearLog.
    std::vector<std::string> Commands() const;
    void ClearLog();
    // The display modes sent ("MDS,..." arguments, in order).
    std::vector<std::string> DisplayModesSent() const;

    const Chroma::StatusStripState& Strip() const;
    wxString ProbeNo() const;
    wxString ProbeType() const;
    wxString ProbeSerial() const;
    wxString DeviceType() const;
    wxString DeviceSerial() const;

    std::string m_home;
    std::unique_ptr<mxsim::Simulator> m_sim;
    std::unique_ptr<mxsim::UsbInstrument> m_usb;
    std::unique_ptr<SeamWrapper> m_wrapper;

private:
    void Open(const mxsim::Instrument& instrument, int probeNo);
};

// The settings file of the test (in its data folder).
std::string SettingsFile(const std::string& home);
std::string ReadText(const std::string& path);

}  // namespace DeviceStateTest
