// What GetDeviceSetting shows on the real window for the instrument's
// settings, read through the SDK from the simulated instrument: the sync,
// speed, channel, integration and output-sensor texts of the status strip,
// the device panel and the probe button; a failed read stops the reading
// and leaves every text it did not reach as it was.
#include <gtest/gtest.h>

#include "InstrumentWindowKit.h"
#include "core/Settings.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"

#include <wx/dcmemory.h>

namespace DeviceStateTest {
namespace {

class StatusTexts : public InstrumentWindow {};

struct SyncRow {
    const char* mode;
    const char* averaging;
    const char* label;
    const char* value;
    const char* speed;
};

TEST_F(StatusTexts, SyncModesWithTheirLabelValueAndSpeed)
{
    const SyncRow rows[] = {
        {"0", "0", "NTSC", " (59.94Hz)", "Slow"}, {"1", "1", "PAL", " (50.00Hz)", "Fast"},
        {"2", "2", "EXT", "", "Ltd. auto"},       {"3", "3", "UNIV :", "10.00[Hz]", "Auto"},
        {"4", "0", "INT ", "10.00Hz", "Slow"},    {"5", "1", "MANUAL ", "16.70Hz", "----"},
        {"6", "1", "INT ", "0.00Hz", "Fast"},
    };
    for (const SyncRow& row : rows) {
        SCOPED_TRACE(std::string("sync mode ") + row.mode);
        mxsim::Instrument instrument = Mx7BodyWithProbes();
        SetOnEveryProbe(instrument, "syncMode", row.mode);
        SetOnEveryProbe(instrument, "averaging", row.averaging);
        SetOnEveryProbe(instrument, "syncFreqText", "10.00");
        SetOnEveryProbe(instrument, "manualSync", "16.700000");
        Connect(instrument, 1, 1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        EXPECT_EQ(Strip().syncLabel, row.label);
        EXPECT_EQ(Strip().syncValue, row.value);
        EXPECT_EQ(Strip().speed, row.speed);
        DestroyWindow();
    }
}

TEST_F(StatusTexts, Er20ReplyToTheSyncQueryIsAccepted)
{
    mxsim::Instrument instrument = Mx7BodyWithProbes();
    SetOnEveryProbe(instrument, "syncMode", "2");
    Connect(instrument, 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    m_sim->InjectFor("STR,16", mxsim::Fault::Er(20), -1);
    ASSERT_TRUE(Examine());
    EXPECT_EQ(Strip().syncLabel, "EXT");
    EXPECT_EQ(Strip().syncValue, "");
    EXPECT_EQ(m_window->probeSetting.syncMode, 2);
    EXPECT_EQ(DeviceType(), "Model: MX-DP8") << "the reading went on after the sync query";
}

// Channel 100 and above is no memory channel of its own; the SDK keeps 0
// to 99, so the wrapper reports the larger ones here.
TEST_F(StatusTexts, ChannelTexts)
{
    const std::pair<int, const char*> rows[] = {{0, "CH00"}, {5, "CH05"}, {99, "CH99"}, {100, "CH--"}, {101, "CH--"}};
    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [channel, text] : rows) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        m_wrapper->reportChannel = channel;
        ASSERT_TRUE(m_window->GetDeviceSetting());
        EXPECT_EQ(Strip().channel, text);
        EXPECT_EQ(m_window->channelStatusText, text);
        EXPECT_EQ(m_window->probeSetting.memoryChannelNo, channel);
    }
}

// An MX-7 body with probe 2 of type 801 chosen: a colour-only probe on the
// XYZ circuit, whose averaging mode 4 becomes 3.
TEST_F(StatusTexts, Mx7BodyWithColourOnlyProbe)
{
    Connect(Mx7BodyWithProbes(), 2, 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());

    EXPECT_EQ(DeviceType(), "Model: MX-DP8");
    EXPECT_EQ(DeviceSerial(), "Serial No.: 12345678");
    EXPECT_EQ(ProbeNo(), "Probe 2");
    EXPECT_EQ(ProbeType(), "Type: VP70A");
    EXPECT_EQ(ProbeSerial(), "Serial No.: 22222222");
    EXPECT_EQ(Strip().fos, "XYZ");
    EXPECT_EQ(Strip().intTime, "Full");
    EXPECT_EQ(Strip().speed, "Auto");
    EXPECT_EQ(m_window->probeSetting.averagingMode, 3);
    EXPECT_EQ(m_window->conditions()._circuit, 0);
    EXPECT_TRUE(m_window->colorOnlyProbe);
    EXPECT_EQ(m_window->currentProbeNo, 2);
    EXPECT_EQ(m_window->probeSerialNoText, "22222222");
    EXPECT_TRUE(Settings::IsBoxTypeDeviceConnected);
    EXPECT_FALSE(Settings::IsBoxTypeDeviceWithoutProbeConnected);
    EXPECT_FALSE(Settings::IsNormalProbeTypeDeviceConnected);
    EXPECT_FALSE(Settings::IsMX9ADevice);
    EXPECT_FALSE(Settings::IsNewDeviceConnected);
    EXPECT_TRUE(m_window->selectProbeButton->IsEnabledLook());
    // The short form acts on the body's display probe, probe 2.
    const std::string averagingSet = "FSC,3";
    bool sent = false;
    for (const std::string& command : Commands())
        sent = sent || command == averagingSet;
    EXPECT_TRUE(sent) << ::testing::PrintToString(Commands());
    EXPECT_EQ(m_sim->Snapshot().FindProbe(2)->settings.at("averaging"), "3");

    // The device panel, the probe button and the status strip as they draw
    // themselves, side by side as on the tab bar.
    m_window->SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
    // Laid out at the program's size, off the screen.
    ShowAt(wxSize(1280, 730));
    const std::vector<wxWindow*> parts = {m_window->deviceInfoPanel, m_window->selectProbeButton,
                                          m_window->statusPanel};
    int width = 0;
    for (wxWindow* part : parts)
        width += part->GetSize().GetWidth();
    // Each clears its own drawing first: drawn one by one, then put side by
    // side.
    m_window->deviceInfoPanel->Layout();
    wxBitmap bitmap(width, 56, 24);
    {
        wxMemoryDC strip(bitmap);
        int x = 0;
        for (wxWindow* part : parts) {
            wxBitmap own(part->GetSize().GetWidth(), 56, 24);
            {
                wxMemoryDC dc(own);
                if (part == m_window->deviceInfoPanel)
                    m_window->deviceInfoPanel->render(dc);
                else if (part == m_window->selectProbeButton)
                    m_window->selectProbeButton->render(dc);
                else
                    m_window->statusPanel->render(dc);
            }
            strip.DrawBitmap(own, x, 0);
            x += part->GetSize().GetWidth();
        }
    }
    const wxImage shot = bitmap.ConvertToImage();
    ASSERT_TRUE(shot.IsOk());
    // The texts are drawn: the strip is not one colour.
    bool drawn = false;
    for (int y = 0; y < shot.GetHeight() && !drawn; ++y) {
        for (int x = 0; x < shot.GetWidth() && !drawn; ++x)
            drawn = shot.GetRed(x, y) > 200 && shot.GetGreen(x, y) > 200;
    }
    EXPECT_TRUE(drawn) << "no white text drawn";
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "mainwindow_status_mx7_probe2"));
}

TEST_F(StatusTexts, Mx9)
{
    mxsim::Instrument instrument = Mx9();
    SetOnEveryProbe(instrument, "integration", "1,0");
    Connect(instrument, -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    EXPECT_TRUE(Settings::IsMX9ADevice);
    EXPECT_TRUE(Settings::IsNormalProbeTypeDeviceConnected);
    EXPECT_FALSE(Settings::IsBoxTypeDeviceConnected);
    EXPECT_EQ(m_window->conditions()._circuit, 1);
    EXPECT_EQ(Strip().fos, "Flicker");
    EXPECT_EQ(DeviceType(), "Model: MX-VP70");
    EXPECT_EQ(DeviceSerial(), "Serial No.: 90000009");
    EXPECT_EQ(Strip().intTime, "Half");
    EXPECT_EQ(ProbeNo(), "-");
    EXPECT_EQ(ProbeType(), "-");
    EXPECT_EQ(ProbeSerial(), "-");
}

// The EXT sync voltage the instrument reports is the one the code-20 text
// names: 1.8 V after "VSV,1", 3.3 V after "VSV,0".
TEST_F(StatusTexts, TheReportedExtVoltageNamesTheCode20Signal)
{
    struct Case {
        const char* setting;
        int stored;
        const char* text;
    };
    const Case cases[] = {
        {"1", 1, "The external sync frequency is out of range. Feed a 1.8 V sync signal of 0.5 Hz to 130.0 Hz."},
        {"0", 0, "The external sync frequency is out of range. Feed a 3.3 V sync signal of 0.5 Hz to 130.0 Hz."}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        mxsim::Instrument instrument = Mx9();
        SetOnEveryProbe(instrument, "signalVoltage", c.setting);
        if (first)
            Connect(instrument, -1, -1);
        else
            Reconnect(instrument, -1, -1);
        first = false;
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        ASSERT_TRUE(Settings::IsEXTVoltageSupported);
        EXPECT_EQ(m_window->probeSetting.extVoltage, c.stored);
        EXPECT_EQ(m_window->GetER20MessageString(0.5, 130.0, false), c.text);
    }
}

TEST_F(StatusTexts, DisplayProbeBodyWithoutProbe)
{
    Connect(BodyWithoutProbe(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    EXPECT_TRUE(Settings::IsBoxTypeDeviceWithoutProbeConnected);
    EXPECT_TRUE(Settings::IsBoxTypeDeviceConnected);
    EXPECT_EQ(m_window->conditions()._circuit, 1);
    EXPECT_EQ(Strip().fos, "Flicker");
    EXPECT_EQ(ProbeNo(), "-");
    EXPECT_EQ(ProbeType(), "-");
    EXPECT_EQ(ProbeSerial(), "-");
    EXPECT_EQ(DeviceType(), "Model: MX-DP8");
    EXPECT_EQ(DeviceSerial(), "Serial No.: 30000003");
}

// The four flicker display modes of the circuit in use, then the mode the
// instrument showed: as handed to the wrapper and as they crossed the wire.
TEST_F(StatusTexts, DisplayModesPerCircuit)
{
    using Wire = std::vector<std::string>;
    // The MX-7 body has no waveform measurement: the flicker modes serve
    // its XYZ circuit too.
    const Wire mx7Wire = {"MDS,6", "FMS,1", "MMS,0", "MDS,6", "FMS,0", "MDS,0", "FMS,0", "MMS,1"};
    struct Row {
        const char* name;
        mxsim::Instrument instrument;
        int probe;
        int circuit;  // -1: as the instrument state left it
        std::vector<int> modes;
        Wire wire;
    };
    const Row rows[] = {
        {"MX-7 body, colour-only probe (XYZ circuit)", Mx7BodyWithProbes(), 2, -1, {14, 10, 8, 6, 0}, mx7Wire},
        {"MX-9, flicker circuit",
         Mx9(),
         -1,
         1,
         {14, 10, 8, 6, 0},
         {"FCR", "MDS,6", "FCS,4,1", "MMS,2", "MDS,6", "FCS,2,1", "MMS,2", "MDS,6", "FCS,1,1", "MMS,2", "MDS,6",
          "FCS,0,1", "MMS,2", "MDS,0", "FCS,0,1", "MMS,1"}},
        {"MX-9, XYZ circuit",
         Mx9(),
         -1,
         0,
         {15, 13, 12, 11, 0},
         {"FCR", "MDS,6", "FCS,4,0", "MMS,2", "MDS,6", "FCS,2,0", "MMS,2", "MDS,6", "FCS,1,0", "MMS,2", "MDS,6",
          "FCS,0,0", "MMS,2", "MDS,0", "FCS,0,1", "MMS,1"}},
        {"body without probe (flicker circuit)", BodyWithoutProbe(), -1, -1, {14, 10, 8, 6, 0}, mx7Wire},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Connect(row.instrument, row.probe, row.probe);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        if (row.circuit >= 0)
            m_window->conditions()._circuit = row.circuit;
        ClearLog();
        m_window->UpdateDeviceCircuitState();
        EXPECT_EQ(m_wrapper->displayModesSet, row.modes);
        Wire wire;
        for (const std::string& command : Commands()) {
            if (command != "STR,0" && command != "STR,20")  // the display mode read first
                wire.push_back(command);
        }
        EXPECT_EQ(wire, row.wire);
        DestroyWindow();
    }
}

// Each required read fails in turn: the reading stops there with false, the
// texts of the reads before it are the new ones, every later text stays as
// it was, and nothing after it is stored.
TEST_F(StatusTexts, FailingReadsStopAndLeaveLaterTextsAlone)
{
    // The displays in the order the reading fills them.
    enum Stage {
        kSync,
        kIntTime,
        kSensor,
        kType,
        kSerial,
        kProbeNumber,
        kProbeKind,
        kProbeSerial,
        kUnit,
        kTimes,
        kAll
    };
    struct Row {
        const char* read;
        // The command the simulator refuses; null for a read the SDK answers
        // from its own copy, which the wrapper then fails.
        const char* command;
        Stage reached;  // displays before this stage show the new texts
    };
    const Row rows[] = {
        {"getMemoryChannelNo", nullptr, kSync},  {"getSyncMode", nullptr, kSync},
        {"getAveragingMode", nullptr, kSync},    {"getMxType", "IDO,1", kType},
        {"getMxSerialNo", "RPR", kSerial},       {"getProbeNumber", nullptr, kProbeNumber},
        {"getProbeTypeNo", nullptr, kProbeKind}, {"getProbeSerialNo", "RPR,2", kProbeSerial},
        {"setBrightnessUnit", "LUS,1", kUnit},   {"getBrightnessUnit", nullptr, kUnit},
        {"getAveragingTimes", nullptr, kTimes},
    };
    Connect(Mx7BodyWithProbes(), 2, 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_window->UpdateDeviceState(false, true));
    const wxString old = "old";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.read);
        Chroma::FormMain& w = *m_window;
        w.SetSpeedStatus(old);
        w.SetIntTimeStatus(old);
        w.SetFOSStatus(old);
        w.SetChannelStatus(old);
        w.SetDeviceTypeStatus(old);
        w.SetDeviceSerialNoStatus(old);
        w.SetProbeNoStatus(old);
        w.SetProbeTypeStatus(old);
        w.SetProbeSerialNoStatus(old);
        m_window->SetSyncModeStatus(old, old);
        m_window->channelStatusText = old;
        m_window->luminanceUnit = 7;
        m_window->probeSetting.brightnessUnit = 7;
        m_window->probeSetting.averagingTimes = 77;
        if (row.command != nullptr)
            m_sim->InjectFor(row.command, mxsim::Fault::Er(10), -1);
        else
            m_wrapper->failRead = row.read;

        EXPECT_FALSE(m_window->GetDeviceSetting());

        m_sim->ClearFaults();
        m_wrapper->failRead.clear();
        auto shows = [&](Stage stage, const wxString& text, const wxString& expected) {
            if (stage < row.reached)
                EXPECT_EQ(text, expected) << "stage " << stage;
            else
                EXPECT_EQ(text, old) << "stage " << stage;
        };
        shows(kSync, Strip().syncLabel, "PAL");
        shows(kSync, Strip().speed, "Auto");
        shows(kSync, Strip().channel, "CH00");
        shows(kIntTime, Strip().intTime, "Full");
        shows(kSensor, Strip().fos, "XYZ");
        shows(kType, DeviceType(), "Model: MX-DP8");
        shows(kSerial, DeviceSerial(), "Serial No.: 12345678");
        shows(kProbeNumber, ProbeNo(), "Probe 2");
        shows(kProbeKind, ProbeType(), "Type: VP70A");
        shows(kProbeSerial, ProbeSerial(), "Serial No.: 22222222");
        EXPECT_EQ(m_window->luminanceUnit, row.reached > kUnit ? 1 : 7);
        EXPECT_EQ(m_window->probeSetting.brightnessUnit, row.reached > kUnit ? 1 : 7);
        EXPECT_EQ(m_window->probeSetting.averagingTimes, 77);
    }
}

// The probe type is the one read UpdateDeviceState cannot do without; what
// it set before stays.
TEST_F(StatusTexts, UnreadableProbeTypeFailsTheExamination)
{
    Connect(Mx7BodyWithProbes(), 2, 2);
    ASSERT_FALSE(HasFatalFailure());
    m_sim->InjectFor("IDP,2", mxsim::Fault::Er(10), -1);
    EXPECT_FALSE(m_window->UpdateDeviceState(false, true));
    EXPECT_TRUE(Settings::IsBoxTypeDeviceConnected) << "set before the probe type";
    EXPECT_TRUE(Settings::IsNewDeviceConnected) << "the examination did not reach its end";
    EXPECT_FALSE(m_window->colorOnlyProbe);
    m_sim->ClearFaults();
    EXPECT_TRUE(m_window->UpdateDeviceState(false, true));
    EXPECT_TRUE(m_window->colorOnlyProbe);
    EXPECT_FALSE(Settings::IsNewDeviceConnected);
}

// The integration text (half for integration mode 1) and the output-sensor
// text by tab, series and circuit.
TEST_F(StatusTexts, IntegrationAndOutputSensorTexts)
{
    struct Row {
        const char* name;
        mxsim::Instrument instrument;
        Chroma::MainTab tab;
        const char* integration;  // the simulator's "<mode>,<half>"
        const char* intTime;
        const char* fos;
    };
    const Row rows[] = {
        {"MX-9, colour tab", Mx9(), Chroma::MainTabColor, "1,0", "Half", "Flicker"},
        {"MX-9, VRR tab", Mx9(), Chroma::MainTabVRR, "2,0", "Full", "Flicker"},
        {"MX-7 probe instrument, colour tab", mxsim::Instrument::ProbeType(810, "40000004"), Chroma::MainTabColor,
         "1,0", "Half", "Flicker"},
        {"MX-7 probe instrument, VRR tab", mxsim::Instrument::ProbeType(810, "40000004"), Chroma::MainTabVRR, "2,0",
         "Full", "VRR sensor"},
        {"MX-7 body, colour-only probe", Mx7BodyWithProbes(), Chroma::MainTabColor, "1,0", "Full", "XYZ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mxsim::Instrument instrument = row.instrument;
        SetOnEveryProbe(instrument, "integration", row.integration);
        const int probe = instrument.body ? 2 : -1;
        Connect(instrument, probe, probe);
        ASSERT_FALSE(HasFatalFailure());
        m_window->selectedTab = row.tab;
        ASSERT_TRUE(Examine());
        EXPECT_EQ(Strip().intTime, row.intTime);
        EXPECT_EQ(Strip().fos, row.fos);
        // The SDK reports integration on as mode 1, off as 0.
        EXPECT_EQ(m_window->probeSetting.integrationMode, std::string(row.intTime) == "Half" ? 1 : 0);
        DestroyWindow();
    }
}

}  // namespace
}  // namespace DeviceStateTest
