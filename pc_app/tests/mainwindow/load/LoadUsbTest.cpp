// The whole start-up of the main window against simulated instruments on
// emulated USB ports (the test runs under umockdev-wrapper), through the
// real SDK: the device selection, the load and the maximised show, as the
// application object runs them; the instrument's transcript shows what the
// load sent.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mxsim/instrument_data.h"
#include "mxsim/mxsim.h"
#include "mxsim/usb.h"
#include "settings/FormSelectProbe.h"
#include "support/GridClick.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxStatusPanel.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_load_usb_test");

namespace {

using Chroma::FormMain;

mxsim::Instrument SevenWithTwoProbes()
{
    return mxsim::Instrument::Body("12345678",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(2, 810, "22222222")});
}

// A per-user data folder of the test's own, and the program's English
// texts from the build tree's catalog.
class LoadUsb : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mainwindow-load-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        std::filesystem::create_directories(m_home + "/ZAVRIK/Vistrel");
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MAINWINDOW_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
        Settings::BrightnessUnitEnabled = false;
        Settings::IsNewDeviceConnected = true;
        Settings::IsMX9ADevice = false;
    }
    void TearDown() override
    {
        if (m_window != nullptr) {
            m_window->Destroy();
            m_window = nullptr;
            wxTheApp->ProcessIdle();
            TestSupport::ProcessPendingEvents();
        }
        m_sdk.reset();
        m_usb.reset();
        m_sim.reset();
        wxTranslations::Set(nullptr);
        Settings::IsUIStatusConnected = false;
        Settings::IsMX9ADevice = false;
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

    void Plug(const mxsim::Instrument& instrument, std::uint16_t product)
    {
        m_sim = std::make_unique<mxsim::Simulator>(instrument);
        mxsim::UsbDescription description;
        description.serial = instrument.serial;
        description.product = product;
        m_usb = std::make_unique<mxsim::UsbInstrument>(*m_sim, description);
    }

    // The application object's sequence: select, load, show maximised. A
    // body with several probes asks for one: the probe of that serial is
    // chosen in the probe-selection window.
    bool StartUp(const std::string& probeSerial = std::string())
    {
        m_sdk = std::make_unique<MX_SDK::MXSDK>();
        m_window = new FormMain(*m_sdk, "1.0.0", wxSize(1280, 730));
        m_window->Bind(
            wxEVT_THREAD,
            [this](wxThreadEvent& event) {
                ++m_zeroCalChecks;
                event.Skip();
            },
            FormMain::ID_MSG_ZERO_CAL_CHECK);
        TestSupport::ModalScript script;
        if (!probeSerial.empty()) {
            script
                .WaitFor(
                    [&] {
                        FormSelectProbe* w = m_window->selectProbeWindow;
                        return w != nullptr && w->IsShown();
                    },
                    "the probe-selection window")
                .Then([&] {
                    FormSelectProbe* w = m_window->selectProbeWindow;
                    wxGrid* grid = w->GetProbeGrid();
                    int row = -1;
                    for (int r = 0; r < grid->GetNumberRows(); ++r)
                        if (grid->GetCellValue(r, FormSelectProbe::ColumnSerial) == probeSerial)
                            row = r;
                    EXPECT_NE(row, -1) << probeSerial << " is not listed";
                    // A click on the row marked as current would take it
                    // back: only another row is clicked.
                    if (row >= 0 && row != w->GetSelectedRow())
                        TestSupport::ClickGridCell(grid, row, FormSelectProbe::ColumnSerial);
                    WindowKit::Click(w->FindWindow(FormSelectProbe::kOkButtonId));
                });
            script.Start();
        }
        const bool selected = m_window->SelectDeviceOnStartup();
        if (!probeSerial.empty())
            EXPECT_TRUE(script.Finished()) << "the probe-selection window was not answered";
        if (!selected || !m_sdk->getIsOpen())
            return false;
        if (!m_window->OnLoadMain())
            return false;
        m_zeroCalChecksAfterLoad = m_zeroCalChecks;
        // No window manager maximises here: the display's area stands in.
        m_window->SetSize(wxDisplay(0u).GetClientArea());
        m_window->Maximize(true);
        m_window->Show(true);
        m_window->Refresh();
        m_window->Update();
        return true;
    }

    std::vector<std::string> Commands() const { return m_sim->Log().Commands(); }

    void ExpectShownConnectedAndReady(const wxString& model, const wxString& serial)
    {
        FormMain* w = m_window;
        EXPECT_TRUE(w->IsShown());
        EXPECT_TRUE(Settings::IsUIStatusConnected);
        EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), w);
        EXPECT_EQ(w->statusPanel->GetState().status, wxGetTranslation("STATUS_LABEL_READY"));
        EXPECT_EQ(w->deviceInfoPanel->GetDeviceTypeLabel(),
                  Chroma::CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", model));
        EXPECT_EQ(w->deviceInfoPanel->GetDeviceSerialNoLabel(),
                  Chroma::CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial));
        for (wxTimer* timer : {w->intervalCurrentDataTimer.get(), w->intervalDataListTimer.get(),
                               w->continuousUITimer.get(), w->disableUITimer.get()}) {
            ASSERT_NE(timer, nullptr);
            EXPECT_FALSE(timer->IsRunning()) << "timer " << timer->GetId();
        }
        // Queued by the load, delivered by the event loop afterwards.
        EXPECT_EQ(m_zeroCalChecksAfterLoad, 0);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_zeroCalChecks == 1; }, "the zero-calibration check"));
    }

    // A box on the way fails the test (none is expected) and is answered.
    TestSupport::AnsweredBoxes m_boxes;
    std::string m_home;
    std::unique_ptr<mxsim::Simulator> m_sim;
    std::unique_ptr<mxsim::UsbInstrument> m_usb;
    std::unique_ptr<MX_SDK::MXSDK> m_sdk;
    FormMain* m_window = nullptr;
    int m_zeroCalChecks = 0;
    int m_zeroCalChecksAfterLoad = -1;
};

long Position(const std::vector<std::string>& commands, const std::string& command, long from = 0)
{
    const auto found = std::find(commands.begin() + from, commands.end(), command);
    return found == commands.end() ? -1 : static_cast<long>(found - commands.begin());
}

TEST_F(LoadUsb, AnMX7BodyWithTwoProbesStartsUpShownConnectedAndReady)
{
    Plug(SevenWithTwoProbes(), 0x6e31);
    ASSERT_EQ(m_sim->Evaluate("LUS,0").text.rfind("OK", 0), 0u);
    ASSERT_TRUE(StartUp("11111111"));
    ExpectShownConnectedAndReady("MX-DP8", "12345678");
    EXPECT_TRUE(Settings::IsBoxTypeDeviceConnected);
    EXPECT_FALSE(Settings::IsMX9ADevice);
    EXPECT_EQ(m_window->selectedBodyProbeNo, 1);

    // The brightness unit is switched to cd/m2 before it is read.
    const std::vector<std::string> commands = Commands();
    // (The SDK answers the read from what it last sent or read.)
    const long set = Position(commands, "LUS,1");
    ASSERT_NE(set, -1);
    EXPECT_GT(set, Position(commands, "COM,2")) << "sent on the open connection";
    EXPECT_LT(set, Position(commands, "MMS,1", set)) << "before the display mode of the load";
    EXPECT_EQ(m_window->luminanceUnit, 1);

    m_window->Raise();
    TestSupport::ProcessPendingEvents();
    const wxImage shot = TestSupport::CaptureWindow(m_window);
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "mainwindow_loaded_mx7"));
    // The device field shows its two lines in white on its tile.
    const wxPoint origin = m_window->GetScreenPosition();
    const wxRect field(m_window->deviceInfoPanel->GetScreenPosition() - origin, m_window->deviceInfoPanel->GetSize());
    int white = 0;
    for (int y = field.GetTop(); y < field.GetBottom() && y < shot.GetHeight(); ++y)
        for (int x = field.GetLeft(); x < field.GetRight() && x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) > 200 && shot.GetGreen(x, y) > 200 && shot.GetBlue(x, y) > 200)
                ++white;
    EXPECT_GT(white, 20) << "field at " << field.x << "," << field.y << " " << field.width << "x" << field.height;
}

TEST_F(LoadUsb, AnMX9StartsUpShownConnectedAndReady)
{
    Plug(mxsim::Instrument::Mx9A("90000009"), 0x6e32);
    ASSERT_TRUE(StartUp());
    wxString model;
    ASSERT_EQ(m_sdk->getMxType(model), 0);
    ExpectShownConnectedAndReady(model, "90000009");
    EXPECT_TRUE(Settings::IsMX9ADevice);
    EXPECT_FALSE(Settings::IsBoxTypeDeviceConnected);
}

TEST_F(LoadUsb, AFreeBrightnessUnitIsReadWithoutBeingSwitched)
{
    Settings::BrightnessUnitEnabled = true;
    Plug(SevenWithTwoProbes(), 0x6e31);
    ASSERT_EQ(m_sim->Evaluate("LUS,0").text.rfind("OK", 0), 0u);
    ASSERT_TRUE(StartUp("11111111"));
    EXPECT_EQ(Position(Commands(), "LUS,1"), -1);
    // The instrument's own unit, fL.
    EXPECT_EQ(m_window->luminanceUnit, 0);
}

}  // namespace
