/*
 * Runs the main window against a simulated instrument. Open puts a simulator behind an emulated
 * USB device and lets the SeamWrapper find and open it; Connect then builds the window on that
 * wrapper, while Reconnect keeps the window and swaps only the instrument behind it. Examine
 * drives the window's two reading steps, after which the simulator's log and the wrapper's mode
 * list show what was sent. SetUp has to come first, because it gives the test its own data folder,
 * settings path and English catalog.
 */
#include "InstrumentWindowKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <wx/translation.h>

#include "core/AppConfig.h"
#include "core/Settings.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace DeviceStateTest {

namespace {

// The call runs during static initialisation, so no test has to make it.
auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_devicestate_gui_test");

}  // namespace

mxsim::Instrument Mx7BodyWithProbes()
{
    mxsim::Probe colorOnly = mxsim::Probe::Make(2, 801, "22222222");
    // Set before the body is built, because the initializer list below copies the probe.
    colorOnly.settings["averaging"] = "4";
    mxsim::Instrument body = mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111"), colorOnly});
    // The body reports the status of probe 2.
    body.displayProbe = 2;
    body.outputProbes = {2};
    return body;
}

mxsim::Instrument Mx9() { return mxsim::Instrument::Mx9A("90000009"); }

mxsim::Instrument BodyWithoutProbe() { return mxsim::Instrument::Body("30000003", {}); }

void SetOnEveryProbe(mxsim::Instrument& instrument, const std::string& key, const std::string& value)
{
    // Works on the instrument's own probes and replaces a value already set; without probes
    // nothing changes.
    for (mxsim::Probe& probe : instrument.probes)
        probe.settings[key] = value;
}

std::string SettingsFile(const std::string& home) { return home + "/ZAVRIK/Vistrel/vistrel.xml"; }

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as written for comparison with a golden file. A file that cannot
    // be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int SeamWrapper::getMemoryChannelNo(int& channel)
{
    // A forced failure returns before the SDK is called, so the caller's channel keeps its old
    // value.
    if (Fails("getMemoryChannelNo"))
        return failCode;
    const int result = MXSDK::getMemoryChannelNo(channel);
    // Only a successful read is overridden: with reportChannel 5 the caller gets 0 and channel 5,
    // while a real error code passes through unchanged.
    if (result == 0 && reportChannel >= 0)
        channel = reportChannel;
    return result;
}

int SeamWrapper::getSyncMode(int& mode, double& value)
{
    return Fails("getSyncMode") ? failCode : MXSDK::getSyncMode(mode, value);
}

int SeamWrapper::getAveragingMode(int& mode)
{
    return Fails("getAveragingMode") ? failCode : MXSDK::getAveragingMode(mode);
}

int SeamWrapper::getProbeNumber(int& number)
{
    return Fails("getProbeNumber") ? failCode : MXSDK::getProbeNumber(number);
}

int SeamWrapper::getProbeTypeNo(int& type) { return Fails("getProbeTypeNo") ? failCode : MXSDK::getProbeTypeNo(type); }

int SeamWrapper::getBrightnessUnit(int& unit)
{
    return Fails("getBrightnessUnit") ? failCode : MXSDK::getBrightnessUnit(unit);
}

int SeamWrapper::getAveragingTimes(int& times)
{
    return Fails("getAveragingTimes") ? failCode : MXSDK::getAveragingTimes(times);
}

int SeamWrapper::setDisplayMode(tagDisplayModes mode)
{
    // Recorded before the SDK is called, so a mode the SDK refuses is listed too.
    displayModesSet.push_back(mode);
    return MXSDK::setDisplayMode(mode);
}

void InstrumentWindow::SetUp()
{
    WindowFixture::SetUp();
    char pattern[] = "/tmp/devicestate-XXXXXX";
    // mkdtemp fills in the X's in place, which is why the pattern is a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_home = pattern;
    setenv("XDG_DATA_HOME", m_home.c_str(), 1);
    std::filesystem::create_directories(m_home + "/ZAVRIK/Vistrel");
    // These statics outlive a single test, so values left by the previous one are replaced here.
    Settings::SetDefaults();
    AppConfig::ResetForTesting(wxString::FromUTF8(SettingsFile(m_home).c_str()));

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage("en");
    // wxTranslations::Set takes ownership, so the object is not deleted here.
    wxTranslations::Set(translations);
    // With the language of the message ids given as unknown, wx does not take English for the
    // source language and skip the catalog.
    ASSERT_TRUE(translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN)) << CATALOG_BUILD_DIR;
}

void InstrumentWindow::TearDown()
{
    // The window goes first because it was built on the raw wrapper pointer; the USB device later
    // goes before the simulator it refers to.
    DestroyWindow();
    if (m_wrapper)
        m_wrapper->Close(false, true, false);
    m_wrapper.reset();
    m_usb.reset();
    m_sim.reset();
    WindowFixture::TearDown();
    wxTranslations::Set(nullptr);
    AppConfig::ResetForTesting(wxString());
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(m_home, ignored);
}

void InstrumentWindow::Open(const mxsim::Instrument& instrument, int probeNo)
{
    if (m_wrapper)
        m_wrapper->Close(false, false, false);
    // The old device was built on the old simulator, so it must be gone before m_sim is replaced.
    m_usb.reset();
    m_sim = std::make_unique<mxsim::Simulator>(instrument);
    mxsim::UsbDescription description;
    description.serial = instrument.serial;
    description.product = instrument.family == mxsim::Family::MX9 ? 0x6e32 : 0x6e31;
    m_usb = std::make_unique<mxsim::UsbInstrument>(*m_sim, description);
    // Created once and then reused, since after a Reconnect the window still holds the pointer it
    // was built with.
    if (!m_wrapper)
        m_wrapper = std::make_unique<SeamWrapper>();
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
    size_t count = 0;
    ASSERT_EQ(m_wrapper->GetAllDevices(bodies, probes, count), 0);
    ASSERT_FALSE(bodies.empty()) << "the emulated instrument was not found";
    ASSERT_EQ(m_wrapper->Open(bodies.front().deviceID, probeNo), 0) << m_sim->Log().Dump();
}

void InstrumentWindow::Connect(const mxsim::Instrument& instrument, int probeNo, int selected)
{
    Open(instrument, probeNo);
    // A failed ASSERT in Open leaves only Open, so the caller has to check before it goes on.
    if (HasFatalFailure())
        return;
    Build(m_wrapper.get());
    m_window->selectedBodyProbeNo = selected;
    if (std::getenv("DEVICESTATE_DUMP") != nullptr)
        std::cout << m_sim->Log().Dump() << std::endl;
    // Drops the traffic of opening and building, so Commands() starts with what the test itself
    // causes.
    ClearLog();
}

void InstrumentWindow::Reconnect(const mxsim::Instrument& instrument, int probeNo, int selected)
{
    Open(instrument, probeNo);
    if (HasFatalFailure())
        return;
    m_window->selectedBodyProbeNo = selected;
    m_window->SetCurrentSerial(wxString::FromUTF8(instrument.serial.c_str()));
    ClearLog();
}

::testing::AssertionResult InstrumentWindow::Examine(bool skipConfigSave)
{
    if (!m_window->UpdateDeviceState(false, skipConfigSave))
        return ::testing::AssertionFailure() << "UpdateDeviceState failed\n" << m_sim->Log().Dump();
    if (!m_window->GetDeviceSetting())
        return ::testing::AssertionFailure() << "GetDeviceSetting failed\n" << m_sim->Log().Dump();
    return ::testing::AssertionSuccess();
}

std::vector<std::string> InstrumentWindow::Commands() const { return m_sim->Log().Commands(); }

void InstrumentWindow::ClearLog()
{
    m_sim->Log().Clear();
    m_wrapper->displayModesSet.clear();
}

std::vector<std::string> InstrumentWindow::DisplayModesSent() const
{
    std::vector<std::string> modes;
    for (const std::string& command : Commands()) {
        // Matches the prefix only at position 0; substr(4) then drops "MDS,", so "MDS,1" gives
        // "1".
        if (command.rfind("MDS,", 0) == 0)
            modes.push_back(command.substr(4));
    }
    return modes;
}

const Chroma::StatusStripState& InstrumentWindow::Strip() const { return m_window->statusPanel->GetState(); }
wxString InstrumentWindow::ProbeNo() const { return m_window->selectProbeButton->GetProbeNoLabel(); }
wxString InstrumentWindow::ProbeType() const { return m_window->selectProbeButton->GetProbeTypeLabel(); }
wxString InstrumentWindow::ProbeSerial() const { return m_window->selectProbeButton->GetProbeSerialNoLabel(); }
wxString InstrumentWindow::DeviceType() const { return m_window->deviceInfoPanel->GetDeviceTypeLabel(); }
wxString InstrumentWindow::DeviceSerial() const { return m_window->deviceInfoPanel->GetDeviceSerialNoLabel(); }

}  // namespace DeviceStateTest
