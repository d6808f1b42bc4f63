// The gamma window as built, its settings, input rules, keyboard start,
// enabling and check-box picture.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/spinbutt.h>

#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "measurement/MeasurementSession.h"
#include "support/ChoiceFit.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"

namespace {

// Builds real gamma windows over a session's gamma lists and checks them through their controls,
// without running a measurement. Open stores the wanted tone, wait and target in AppConfig and
// then constructs the window from them; CloseAndRead goes the other way, closing the window and
// reading what it stored. AppConfig and Settings are global to the process, so the fixture puts
// them back after each test. A test that opens one window after another destroys each and clears
// m_window itself, because Open overwrites the pointer and TearDown sees just the last one.
auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_window_test");

using Chroma::FormGamma;

// The window gets the address of m_sdk and the session's lists, so both have to outlive it; that
// is why TearDown destroys the window while the fixture's members still exist.
class GammaWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = AppConfig::GetGammaWindowConfig();
        // With this flag off, ButtonStatus(true) leaves the start button as it was, so the tests
        // begin in the connected state.
        Settings::IsUIStatusConnected = true;
    }
    void TearDown() override
    {
        if (m_window != nullptr)
            m_window->Destroy();
        // Destroy on a top-level window puts the deletion off to the event loop. Handling the
        // pending events here lets it happen before the settings change back.
        TestSupport::ProcessPendingEvents();
        AppConfig::SetGammaWindowConfig(m_saved);
        Settings::IsUIStatusConnected = false;
    }
    FormGamma& Open(int tone = 16, int wait = 10, double target = 2.2)
    {
        // Starts from the saved configuration, so whatever is not set below keeps its stored
        // value.
        GammaWindowConfig config = m_saved;
        config.SetTone(tone);
        config.SetWaitTime(wait);
        config.SetTarget(target);
        // Has to come before the constructor: the window takes its tone and target from the stored
        // configuration while it is built.
        AppConfig::SetGammaWindowConfig(config);
        m_window = new FormGamma(nullptr, "gamma", &m_sdk, m_session.gammaLists);
        return *m_window;
    }
    // Closes as the user does; the window stores its settings.
    GammaWindowConfig CloseAndRead()
    {
        // The caller still destroys the window object after this, or leaves it to TearDown.
        m_window->Close();
        return AppConfig::GetGammaWindowConfig();
    }

    GammaWindowConfig m_saved;
    MX_SDK::MXSDK m_sdk;
    Chroma::MeasurementSession m_session;
    // Null means that there is nothing for TearDown to destroy.
    FormGamma* m_window = nullptr;
};

TEST_F(GammaWindow, ANewWindowOnFourEmptyLists)
{
    // The target 1.8 differs from the fallback 2.2, so finding it in the window proves that the
    // stored value was read.
    FormGamma& w = Open(16, 10, 1.8);
    EXPECT_TRUE(w.imageGamma->GetBitmap().IsOk());
    EXPECT_TRUE(w.imageDiff->GetBitmap().IsOk());
    // The four labels stay empty because the session's lists hold no results yet.
    for (wxCustomStaticText* label : {w.labelGammaRed, w.labelGammaGreen, w.labelGammaBlue, w.labelGammaWhite})
        EXPECT_TRUE(label->GetLabel().empty());
    for (wxCustomCheckBox* box : {w.checkRed, w.checkGreen, w.checkBlue, w.checkWhite, w.checkTarget, w.checkDiffPoints,
                                  w.checkDiffX, w.checkDiffY, w.checkDiffZ})
        EXPECT_TRUE(box->GetValue());
    EXPECT_DOUBLE_EQ(w.targetGamma, 1.8);
    EXPECT_NEAR(w.spinTarget->GetValue(), 1.8, 1e-9);
    EXPECT_EQ(w.gammaValues.size(), 4u);
    EXPECT_EQ(w.differences.size(), 4u);
    EXPECT_EQ(w.GetMinSize(), wxSize(622, 700));
    EXPECT_EQ(w.GetGammaColorSelected(), 0) << "red";
    EXPECT_EQ(w.GetGammaToneSelectedStrValue(), "16");
    EXPECT_FALSE(w.isGammaMeasuring());
}

// Each case goes through a whole round: configure, open, type a wait, close, read back. The
// configured wait is 25 while most cases type 10, so the stored number tells whether the typed
// text or the old setting won.
TEST_F(GammaWindow, SettingsOutOfRangeGiveTheDefaults)
{
    struct Case {
        const char* name;
        int tone;
        double target;
        wxString wait;  // typed before the close
        int toneIndex, storedTone, storedWait;
        double shownTarget;
    };
    // Tone 48 selects entry 0, and closing then stores 16, the tone of that entry, not the 48 it
    // was given. Targets 12 and -1 both open as 2.2. A wait of 0 is a valid entry and is stored,
    // unlike an empty field, which keeps 25.
    const Case cases[] = {
        {"tone 48 matches no entry", 48, 2.2, "10", 0, 16, 10, 2.2},
        {"tone 128", 128, 2.2, "10", 3, 128, 10, 2.2},
        {"target 12", 16, 12.0, "10", 0, 16, 10, 2.2},
        {"target -1", 16, -1.0, "10", 0, 16, 10, 2.2},
        {"an empty wait field keeps the stored wait", 16, 2.2, "", 0, 16, 25, 2.2},
        {"wait 0", 16, 2.2, "0", 0, 16, 0, 2.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormGamma& w = Open(c.tone, 25, c.target);
        EXPECT_EQ(w.GetGammaToneSelected(), c.toneIndex);
        EXPECT_NEAR(w.targetGamma, c.shownTarget, 1e-9);
        EXPECT_NEAR(w.spinTarget->GetValue(), c.shownTarget, 1e-9);
        w.textWaitTime->SetValue(c.wait);
        const GammaWindowConfig stored = CloseAndRead();
        EXPECT_EQ(stored.GetTone(), c.storedTone);
        EXPECT_EQ(stored.GetWaitTime(), c.storedWait);
        // Destroyed within the loop, since the next Open replaces the pointer.
        m_window->Destroy();
        m_window = nullptr;
        TestSupport::ProcessPendingEvents();
    }
}

TEST_F(GammaWindow, TheWaitFieldAndTheTargetEntryKeepTheirRules)
{
    FormGamma& w = Open();
    w.textWaitTime->SetValue("12345");
    EXPECT_EQ(w.textWaitTime->GetValue(), "123") << "three digits";

    // For the entry marked as not valid, value is a filler that is not compared.
    struct Case {
        const char* text;
        double value;
        bool valid;
    };
    // Out of range clamps; a text that is no number keeps the entry's value.
    const Case targets[] = {{"2.5", 2.5, true},   {"12", 9.99, true},   {"0.001", 0.01, true},
                            {"9.99", 9.99, true}, {"0.01", 0.01, true}, {"abc", -1, false}};
    // The order matters: "abc" comes after "0.01", so the value it has to keep is 0.01, which the
    // range check below accepts.
    for (const Case& c : targets) {
        // Copies of a wxBitmap share their data, so IsSameAs stays true until another bitmap is
        // set. A redraw is noticed even if the new picture would look the same.
        const wxBitmap before = w.imageGamma->GetBitmap();
        // SetValue sends the text event that typing would, so the window's own handler runs before
        // the next line.
        w.spinTarget->GetTextCtrl()->SetValue(c.text);
        if (c.valid)
            EXPECT_NEAR(w.targetGamma, c.value, 1e-9) << c.text;
        EXPECT_NEAR(w.targetGamma, w.spinTarget->GetValue(), 1e-9) << c.text;
        EXPECT_TRUE(w.targetGamma >= 0.01 && w.targetGamma <= 9.99) << c.text;
        EXPECT_FALSE(w.imageGamma->GetBitmap().IsSameAs(before)) << c.text << ": redrawn on every change";
    }
    // A value set by the program is shown with two decimals: 2.2 becomes "2.20".
    w.spinTarget->SetValue(2.2);
    EXPECT_EQ(w.spinTarget->GetTextCtrl()->GetValue(), "2.20");
}

// The shortcut is observed through the mouse release that reaches the button, counted by a handler
// bound here.
TEST_F(GammaWindow, CtrlMPressesTheStartButtonOnlyWhileItIsEnabled)
{
    FormGamma& w = Open();
    int releases = 0;
    w.btnStartGamma->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        ++releases;
        // Lets the button's own handling of the release go on after the count.
        e.Skip();
    });
    const auto ctrlM = [&] {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'M';
        key.SetControlDown(true);
        key.SetEventObject(w.mainPanel);
        bool passedOn = false;
        // The event is handled before this returns, so the count can be checked straight
        // afterwards.
        w.mainPanel->ProcessWindowEvent(key);
        passedOn = key.GetSkipped();
        return passedOn;
    };
    w.btnStartGamma->SetEnabled(false);
    // The key is passed on in both states; the release count alone tells whether the button was
    // pressed.
    EXPECT_TRUE(ctrlM());
    EXPECT_EQ(releases, 0);
    w.btnStartGamma->SetEnabled(true);
    EXPECT_TRUE(ctrlM());
    EXPECT_EQ(releases, 1);
}

TEST_F(GammaWindow, EnablingFollowsTheConnectedStateAndTheInstrument)
{
    FormGamma& w = Open();
    w.ButtonStatus(false);
    EXPECT_FALSE(w.btnStartGamma->IsEnabled());
    EXPECT_FALSE(w.btnSaveToCsv->IsEnabled());
    EXPECT_FALSE(w.checkRed->IsEnabled());
    EXPECT_FALSE(w.IsCloseButtonEnabled());

    // The start button is off from the call above, so "as it was" means off here, while the save
    // and close buttons do come back.
    Settings::IsUIStatusConnected = false;
    w.ButtonStatus(true);
    EXPECT_FALSE(w.btnStartGamma->IsEnabled()) << "left as it was";
    EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());
    EXPECT_TRUE(w.IsCloseButtonEnabled());

    Settings::IsUIStatusConnected = true;
    w.ButtonStatus(true);
    EXPECT_TRUE(w.btnStartGamma->IsEnabled());
    // m_sdk was never connected, so SetEnabled(true) turns off the start button that
    // ButtonStatus(true) has just turned on.
    w.SetEnabled(true);
    EXPECT_FALSE(w.btnStartGamma->IsEnabled()) << "no instrument";
}

TEST_F(GammaWindow, TheCheckBoxPicture)
{
    wxBitmap bitmap(24, 24, 24);
    {
        // The block ends the memory DC's life, which releases the bitmap before it is converted to
        // an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        FormGamma::DrawCheckbox(dc, 0, 0, true, 20);
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto colourAt = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxColour tick(0, 140, 160);
    // Along (3, 10) -> (9, 16) -> (17, 3).
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(colourAt(3 + i, 10 + i).GetRGB(), tick.GetRGB()) << "first stroke " << i;
    // The second stroke climbs 13 rows in 8 columns; adding 4 before dividing by 8 rounds to the
    // nearest row. For i = 1 that is 17 / 8 = 2, so y is 14; for i = 7 it is 95 / 8 = 11, so y is
    // 5. One row either way is accepted, as line drawing may round differently.
    for (int i = 1; i < 8; ++i) {
        const int x = 9 + i;
        const int y = 16 - (13 * i + 4) / 8;
        EXPECT_TRUE(colourAt(x, y).GetRGB() == tick.GetRGB() || colourAt(x, y + 1).GetRGB() == tick.GetRGB() ||
                    colourAt(x, y - 1).GetRGB() == tick.GetRGB())
            << "second stroke at x " << x;
    }
    // A square of size 20 at the origin covers 0 to 19, so x = 0 and x = 19 are its outer columns.
    EXPECT_EQ(colourAt(0, 5).GetRGB(), wxColour(105, 105, 105).GetRGB()) << "the square's border";
    EXPECT_EQ(colourAt(19, 12).GetRGB(), wxColour(105, 105, 105).GetRGB());
    // At x = 14 the tick passes near y = 8, so (14, 14) shows the fill and not a stroke.
    const wxColour inside = colourAt(14, 14);
    EXPECT_EQ(inside.GetRGB(), wxBLACK->GetRGB()) << inside.GetAsString().ToStdString();
}

// The choices' texts come from the catalog when the window is built.
TEST_F(GammaWindow, EveryChoiceShowsItsWholeTextsInEachLanguage)
{
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        // Declared before the window is opened and alive until the pass ends, so the window is
        // built and destroyed under this catalog.
        const TestSupport::ProgramCatalog catalog(language);
        FormGamma& w = Open();
        w.SetSize(1000, 800);
        w.Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.IsShownOnScreen(); }, "the window on the screen"));
        w.Layout();
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::ChoicesShowWholeTexts(&w));
        m_window->Destroy();
        m_window = nullptr;
        TestSupport::ProcessPendingEvents();
    }
}

TEST_F(GammaWindow, OnTheScreen)
{
    const TestSupport::EnglishCatalog english;
    FormGamma& w = Open();
    w.SetSize(1000, 800);
    w.Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.IsShownOnScreen(); }, "the window on the screen"));
    // Sent by hand so that the graph is redrawn for the new size now, and its width can be checked
    // without waiting for the system's own event.
    wxSizeEvent size(w.GetSize());
    w.ProcessWindowEvent(size);
    w.Layout();
    // The graph takes the window's width less 250, which is 750 pixels here.
    EXPECT_EQ(w.imageGamma->GetBitmap().GetWidth(), 1000 - 240 - 10);
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "gamma_window_empty"));
    w.SetEnabled(false);
    EXPECT_FALSE(w.btnStartGamma->IsEnabled());
    EXPECT_FALSE(w.spinTarget->IsEnabled());
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "gamma_window_disabled"));
    w.SetEnabled(true);
}

}  // namespace
