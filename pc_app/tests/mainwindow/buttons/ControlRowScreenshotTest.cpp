// The control row of the window on the screen, with the program's English
// texts, inside the application's main loop: in interval mode both fields
// are enabled and their labels drawn white
// (build/screens/mainwindow_control_row_interval.png); BtnStatus(false, 2,
// false) greys the same row (build/screens/mainwindow_control_row_greyed.png).
#include <algorithm>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include "ButtonsKit.h"
#include "MainLoopKit.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxControlButton.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_buttons_screen_test");

namespace {

using ButtonsKit::Kind;

class ControlRow : public ButtonsKit::ButtonsFixture {
protected:
    void SetUp() override
    {
        ButtonsKit::ButtonsFixture::SetUp();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MAINWINDOW_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
        // The texts are taken when the window is built.
        DestroyWindow();
        w = Build();
    }
    void TearDown() override
    {
        ButtonsKit::ButtonsFixture::TearDown();
        wxTranslations::Set(nullptr);
    }

    // The row: the control panel and the measure button beside it.
    // The part of the row the screen shows.
    wxRect RowOnScreen() const
    {
        return w->controlPanelOuter->GetScreenRect()
            .Union(w->measureButtonPanel->GetScreenRect())
            .Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    }
    // The brightest channel value inside a label, read from the capture.
    int Brightest(const wxImage& row, wxWindow* label) const
    {
        const wxRect area = label->GetScreenRect();
        const wxPoint origin = RowOnScreen().GetTopLeft();
        int brightest = 0;
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
                const int px = x - origin.x, py = y - origin.y;
                if (px < 0 || py < 0 || px >= row.GetWidth() || py >= row.GetHeight())
                    continue;
                brightest =
                    std::max({brightest, int(row.GetRed(px, py)), int(row.GetGreen(px, py)), int(row.GetBlue(px, py))});
            }
        return brightest;
    }
};

TEST_F(ControlRow, IntervalModeThenGreyedForASingleMeasurement)
{
    SetKind(Kind::MX7);
    RunnerKit::RunInMainLoop([&] {
        // As wide as the row (1340 pixels, or what the tabs' contents need)
        // where the screen allows; the row's right end, where the parameter
        // fields are, is scrolled into view.
        // Tall enough that a horizontal scroll bar sits below the row.
        w->SetSize(wxRect(0, 0, std::min(w->mainPanel->GetMinSize().x + 60, wxGetDisplaySize().x), 790));
        w->Show();
        w->Raise();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        int unitX = 1, unitY = 1;
        w->mainScrolledWindow->GetScrollPixelsPerUnit(&unitX, &unitY);
        const int hidden = w->mainScrolledWindow->GetVirtualSize().x - w->mainScrolledWindow->GetClientSize().x;
        if (hidden > 0 && unitX > 0)
            w->mainScrolledWindow->Scroll(hidden / unitX + 1, -1);
        w->BtnStatus(true, 15, false);
        // A probe-type instrument has no memory readout (its body-only
        // features are off).
        w->readDataButton->SetEnabled(false);

        w->measModeChoice->SetSelection(2);
        wxCommandEvent choose(wxEVT_CHOICE, w->measModeChoice->GetId());
        choose.SetEventObject(w->measModeChoice);
        choose.SetInt(2);
        w->measModeChoice->GetEventHandler()->ProcessEvent(choose);
        ASSERT_TRUE(w->measParamText1->IsEnabled());
        ASSERT_TRUE(w->measParamText2->IsEnabled());
        ASSERT_EQ(w->measParamLabel1->GetForegroundColour(), Chroma::CustomColor::White);
        ASSERT_EQ(w->measParamLabel2->GetForegroundColour(), Chroma::CustomColor::White);
        w->Update();
        // The toolkit paints on its own clock: the picture is read until the
        // new state shows, or the deadline passes.
        wxImage interval;
        // White text on the grey panel.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                interval = TestSupport::CaptureScreenArea(RowOnScreen());
                return interval.IsOk() && Brightest(interval, w->measParamLabel1) >= 230 &&
                       Brightest(interval, w->measParamLabel2) >= 230;
            },
            "white parameter labels"));
        ASSERT_TRUE(interval.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(interval, "mainwindow_control_row_interval"));

        w->BtnStatus(false, 2, false);
        EXPECT_FALSE(w->measParamText1->IsEnabled());
        EXPECT_FALSE(w->measParamText2->IsEnabled());
        EXPECT_FALSE(w->measureButton->IsEnabled());
        EXPECT_FALSE(w->measModeChoice->IsEnabled());
        w->Update();
        wxImage greyed;
        // Grey text (100, 100, 100) on the same panel: nothing near white.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                greyed = TestSupport::CaptureScreenArea(RowOnScreen());
                return greyed.IsOk() && Brightest(greyed, w->measParamLabel1) <= 140 &&
                       Brightest(greyed, w->measParamLabel2) <= 140;
            },
            "grey parameter labels"));
        ASSERT_TRUE(greyed.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(greyed, "mainwindow_control_row_greyed"));
        w->Hide();
    });
}

}  // namespace
