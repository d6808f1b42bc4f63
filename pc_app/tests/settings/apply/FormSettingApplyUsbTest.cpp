// Applying the settings window's entries through the real SDK and simulated
// instruments on emulated USB: what Apply and OK send, the reload after an
// Apply, a write the instrument refuses, the entries refused before anything
// is sent, and the screenshot of a range message.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "../devices/DevicesKit.h"
#include "core/CatalogFormat.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

using Chroma::FormSetting;
using SelectionBench::BodyWith;

bool Has(const std::vector<std::string>& commands, const std::string& command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

bool HasPrefix(const std::vector<std::string>& commands, const std::string& prefix)
{
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
}

std::string Listed(const std::vector<std::string>& commands)
{
    std::string text;
    for (const std::string& c : commands)
        text += c + "\n";
    return text;
}

double Number(const wxString& text)
{
    double value = -1.0;
    return text.ToCDouble(&value) ? value : -1.0;
}

class SettingsApply : public DevicesKit::SettingsDevices {
protected:
    void TearDown() override
    {
        FormSetting::_isCurEXTVoltSelInit = false;
        Settings::DateFormat = "%Y/%m/%d";
        Settings::FlickerStandards = "JEITA";
        SettingsDevices::TearDown();
    }
    // A body with probe 1 holding INT 59.94 Hz, opened and loaded as the
    // main window's settings command does: the window writes through the
    // main window's own references.
    FormSetting* LoadBodyAtInt()
    {
        m_body = &Plug(BodyWith("10000001", {1}));
        Search();
        Chroma::FormMain::DeviceDataList = m_devices;
        Chroma::FormMain::ProbeDataList = m_probes;
        const long long id = DeviceIdIn("10000001");
        EXPECT_EQ(m_rec->Open(id, 1), 0);
        EXPECT_EQ(m_rec->setSyncMode(4, 59.94), 0);
        Settings::IsUIStatusConnected = true;
        m_window->selectedBodyProbeNo = 1;
        m_window->UpdateDeviceState(false, true);
        m_window->dialogDeviceId = id;
        m_window->dialogProbeNo = 1;
        m_settings = new FormSetting(m_rec.get(), m_window, m_devices, m_probes, m_window->dialogDeviceId,
                                     m_window->dialogProbeNo, m_dialogText, Chroma::SettingsMode_Settings);
        bool loaded = false;
        RunnerKit::RunInMainLoop([&] { loaded = m_settings->OnLoadSetting(); });
        EXPECT_TRUE(loaded) << "the load";
        c = m_settings->GetModeControls();
        return m_settings;
    }
    // Shows the window modal and runs the step inside its loop; returns its
    // end code, ending it with 0 when the step left it open. An apply yields
    // to timers, so one step does all: a second would run inside the first.
    int RunModal(const std::function<void()>& step)
    {
        int code = -1;
        RunnerKit::RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(60));
            script.WaitFor([this] { return m_settings->IsModal() && m_settings->IsShown(); }, "the settings window")
                .Then([this, step] {
                    step();
                    if (m_settings->IsModal())
                        m_settings->EndModal(0);
                });
            script.Start();
            code = m_settings->ShowModal();
            EXPECT_TRUE(script.Finished());
        });
        return code;
    }
    static void Press(wxCustom2Button* button)
    {
        button->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        up.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(up);
    }
    // The commands the instrument received while action ran.
    std::vector<std::string> During(const std::function<void()>& action)
    {
        const size_t mark = m_body->Commands().size();
        action();
        const std::vector<std::string> all = m_body->Commands();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())),
                                        all.end());
    }
    void ChooseChannel(int channel)
    {
        c.memChannel->SetSelection(channel);
        wxCommandEvent event(wxEVT_CHOICE, c.memChannel->GetId());
        event.SetEventObject(c.memChannel);
        event.SetInt(channel);
        c.memChannel->GetEventHandler()->ProcessEvent(event);
    }
    static void Pick(wxCustomRadioButton* radio)
    {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    SelectionBench::Instrument* m_body = nullptr;
    wxString m_dialogText;
    FormSetting::ModeControls c{};
};

TEST_F(SettingsApply, ApplySendsTheChangesReloadsAndLeavesApplyDisabled)
{
    FormSetting* w = LoadBodyAtInt();
    std::vector<std::string> fromSetting, fromInfo;
    EXPECT_EQ(RunModal([&] {
                  c.syncInt->GetTextCtrl()->SetValue("60");
                  ChooseChannel(5);
                  EXPECT_TRUE(w->GetApplyButton()->IsEnabled()) << "a changed frequency";
                  fromSetting = During([&] { Press(w->GetApplyButton()); });
                  // The reload rewrote the Mode fields while applying: no
                  // change of the user's.
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
                  EXPECT_NEAR(Number(c.syncInt->GetValue()), 60.0, 1e-9);
                  EXPECT_EQ(c.memChannel->GetSelection(), 5);
                  EXPECT_EQ(w->loadedMemoryChannel, 5);

                  // A channel chosen, but Apply pressed on the Info page.
                  ChooseChannel(7);
                  WindowKit::Send(w->GetTabButton(FormSetting::kInfoTabId), wxEVT_LEFT_DOWN);
                  ASSERT_EQ(w->GetShownPage(), FormSetting::PageInfo);
                  Pick(w->GetDateFormatRadio(FormSetting::kDateFormat1Id + 1));
                  EXPECT_TRUE(w->GetApplyButton()->IsEnabled()) << "a changed date format";
                  fromInfo = During([&] { Press(w->GetApplyButton()); });
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
              }),
              0);
    EXPECT_TRUE(Has(fromSetting, "SCS,0,4,60.00")) << Listed(fromSetting);
    EXPECT_TRUE(Has(fromSetting, "MCH, 5")) << Listed(fromSetting);
    // Everything but the channel settings.
    EXPECT_TRUE(Has(fromInfo, "SCS,0,4,60.00")) << Listed(fromInfo);
    EXPECT_FALSE(Has(fromInfo, "MCH, 7")) << Listed(fromInfo);
    int channel = -1;
    EXPECT_EQ(m_rec->getMemoryChannelNo(channel), 0);
    EXPECT_EQ(channel, 5);
    EXPECT_EQ(Settings::DateFormat, "%m/%d/%Y");
}

TEST_F(SettingsApply, OkWithNothingChangedStillRunsTheFullApply)
{
    FormSetting* w = LoadBodyAtInt();
    std::vector<std::string> sent;
    EXPECT_EQ(RunModal([&] {
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
                  sent = During([&] { Press(w->GetOkButton()); });
              }),
              4);
    // Sync, averaging mode and times, brightness unit: the instrument's
    // own values back.
    EXPECT_TRUE(Has(sent, "SCS,0,4,59.94")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "FSC,")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "MTS,")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "LUS,")) << Listed(sent);
}

TEST_F(SettingsApply, ARefusedSyncWriteShowsTheInstrumentsOwnValueAfterTheReload)
{
    FormSetting* w = LoadBodyAtInt();
    mxsim::Fault refused;
    refused.errorCode = 10;
    m_body->sim->InjectFor("SCS", refused, 1);
    TestSupport::AnsweredBoxes boxes;
    std::vector<std::string> sent;
    EXPECT_EQ(RunModal([&] {
                  c.syncInt->GetTextCtrl()->SetValue("60");
                  sent = During([&] { Press(w->GetApplyButton()); });
              }),
              0);
    EXPECT_TRUE(Has(sent, "SCS,0,4,60.00")) << Listed(sent);
    EXPECT_TRUE(boxes.shown.empty()) << "a refused write is not examined";
    EXPECT_NEAR(Number(c.syncInt->GetValue()), 59.94, 1e-9) << "the reload shows what the instrument holds";
    EXPECT_EQ(w->loadedSyncMode, 4);
    EXPECT_NEAR(w->loadedSyncValue, 59.94, 1e-9);
}

TEST_F(SettingsApply, OnTheFmaTabWithTheFlickerCircuitTheSyncBoundsNarrowAndNothingRefusedIsSent)
{
    FormSetting* w = LoadBodyAtInt();
    m_window->selectedTab = Chroma::MainTabFMA;
    const wxString intRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 130);
    const wxString manRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", 7.7, 4000);
    const wxString intWide = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 240);
    struct Case {
        const char* what;
        bool flicker;
        bool manual;
        const char* text;
        wxString message;  // empty: accepted and sent
        const char* command;
    };
    const std::vector<Case> cases = {
        {"INT 130", true, false, "130", "", "SCS,0,4,130.00"},
        {"INT 130.5", true, false, "130.5", intRange, nullptr},
        {"INT 240.01 with the XYZ circuit", false, false, "240.01", intWide, nullptr},
        {"MANUAL 7.6", true, true, "7.6", manRange, nullptr},
        {"MANUAL 7.7", true, true, "7.7", "", "SCS,0,5,7.7"},
    };
    EXPECT_EQ(RunModal([&] {
                  for (const Case& k : cases) {
                      SCOPED_TRACE(k.what);
                      Pick(k.flicker ? c.circuitAdc : c.circuitAfe);
                      Pick(k.manual ? c.manual : c.intSync);
                      wxCustomTextCtrl* field = k.manual ? c.syncMan : c.syncInt;
                      field->GetTextCtrl()->SetValue(k.text);
                      TestSupport::AnsweredBoxes boxes({4});
                      const std::vector<std::string> sent = During([&] { Press(w->GetApplyButton()); });
                      if (k.message.empty()) {
                          EXPECT_TRUE(boxes.shown.empty());
                          EXPECT_TRUE(Has(sent, k.command)) << Listed(sent);
                      } else {
                          ASSERT_EQ(boxes.shown.size(), 1u);
                          EXPECT_EQ(boxes.shown[0].message, k.message);
                          EXPECT_FALSE(HasPrefix(sent, "SCS")) << Listed(sent);
                          EXPECT_EQ(field->GetValue(), k.text) << "the text stays as typed";
                          EXPECT_TRUE(w->IsModal());
                      }
                  }
              }),
              0);
}

TEST_F(SettingsApply, ScreenshotOfTheRangeMessageOverTheModeSubTab)
{
    FormSetting* w = LoadBodyAtInt();
    w->Move(wxPoint(300, 60));
    bool written = false;
    wxString shownText;
    EXPECT_EQ(RunModal([&] {
                  ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
                  c.syncInt->GetTextCtrl()->SetValue("240.01");
                  TestSupport::ModalScript box(std::chrono::seconds(30));
                  auto shownBox = [] {
                      for (wxWindow* top : TestSupport::ShownTopLevelWindows())
                          if (auto* b = dynamic_cast<wxCustomMessageBox*>(top))
                              return b->IsModal() && b->IsShownOnScreen() ? b : nullptr;
                      return static_cast<wxCustomMessageBox*>(nullptr);
                  };
                  box.WaitFor([&] { return shownBox() != nullptr; }, "the range message on the screen").Then([&] {
                      wxCustomMessageBox* b = shownBox();
                      b->Update();
                      w->Update();
                      for (const wxString& text : TestSupport::ShownStaticTexts(b))
                          shownText += text;
                      written = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(w->GetScreenRect()),
                                                             "settings_validation_message");
                      b->EndModal(4);
                  });
                  box.Start();
                  Press(w->GetApplyButton());
                  EXPECT_TRUE(box.Finished());
              }),
              0);
    EXPECT_TRUE(written);
    // The bounds as the message prints them.
    EXPECT_TRUE(shownText.Contains("0.5")) << shownText;
    EXPECT_TRUE(shownText.Contains("240")) << shownText;
}

}  // namespace
