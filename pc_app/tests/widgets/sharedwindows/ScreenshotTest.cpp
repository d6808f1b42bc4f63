// The pictures of the shared windows, each written to build/screens: the
// tone spin box over a red patch at tone 128 (toolkit_spinbox_tone), the
// About window (toolkit_about), a progress window at 40 % with its Cancel
// button (toolkit_progress) and the large display with Lv, x and y values
// (toolkit_large_display).
#include <gtest/gtest.h>

#include <vector>

#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include "support/ModalScript.h"
#include "support/WindowKit.h"
#include "widgets/FormAbout.h"
#include "widgets/FormColorWnd.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/FormProgress.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxCustomProgressBar.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomStaticText.h"

namespace {

using namespace WindowKit;

// The program's English catalog from the build tree, for the life of the
// test.
class ScreenshotTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The prefix has to be registered before AddCatalog, which searches the registered folders
        // for the catalog file.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VISTREL_TEST_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        // A failed load is reported but does not leave SetUp, so the object still reaches Set(),
        // which takes ownership of it.
        EXPECT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        // The base class cleans up first, so the catalog stays installed until that is done.
        WindowTest::TearDown();
        // Deletes the wxTranslations object installed in SetUp, so the catalog does not carry over
        // into a later test.
        wxTranslations::Set(nullptr);
    }
};

TEST_F(ScreenshotTest, SpinBoxOverARedPatchAtTone128)
{
    auto* owner = Keep(new wxCustomFrame(nullptr, wxID_ANY, "Calibration", wxPoint(2000, 0), wxSize(300, 200)));
    auto* patch = Keep(new Chroma::FormColorWnd(owner, "Patch", wxSize(520, 420), wxCAPTION));
    patch->Move(40, 40);
    // Tone 128 of 255 scales pure red to (128, 0, 0), the colour the script waits for on the
    // screen.
    patch->SetColorWindowTone(wxColour(255, 0, 0), 128);
    patch->Show();
    auto* box = Keep(new wxCustomMessageSpinBox(
        owner, patch, wxColour(255, 0, 0), "Choose the tone of the red patch, then press OK to measure it.",
        "Calibration", Chroma::IconType::Information, "OK", "Cancel", wxSize(400, 250), wxCAPTION | wxSTAY_ON_TOP));
    box->Move(300, 260);
    box->SetSpinValue(128);
    box->SetDisablesOtherWindows(false);
    wxWindow* ok = box->FindWindow(wxCustomMessageSpinBox::kButton1Id);
    // Set up before the box is shown, so the watch is in place for the first paints.
    PaintWatch painted({ok, box->GetSpinCtrl()});
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                // Being shown does not yet mean being drawn, so the step also waits for the
                // watched controls to paint and for the patch's centre pixel to have its final
                // colour.
                return box->IsModal() && box->IsShownOnScreen() && painted.Done() &&
                       ScreenColourAtCentre(patch->GetColorPanel()) == wxColour(128, 0, 0);
            },
            "the box painted over the patch at 128")
        .Then([&] {
            // The smallest rectangle that holds both windows. With the positions and sizes asked
            // for, the patch spans 40 to 560 by 40 to 460 and the box 300 to 700 by 260 to 510,
            // which gives 660 by 470 pixels from (40, 40).
            const wxRect area = patch->GetScreenRect().Union(box->GetScreenRect());
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "toolkit_spinbox_tone"));
            // Comes after the capture, because the click closes the box and lets ShowMessage
            // return.
            Click(ok);
        });
    // Has to start before ShowMessage, which blocks until the box closes; the steps run while the
    // box is modal.
    script.Start();
    // 4 is the result expected for a click on the first button.
    EXPECT_EQ(owner->ShowMessage(*box), 4);
    // Without this check, a box that closed early would skip the steps, and the checks inside
    // them, without a failure.
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(box->GetSpinValue(), 128);
}

TEST_F(ScreenshotTest, AboutWindow)
{
    auto* about = Keep(new Chroma::FormAbout(nullptr, "2.20.0003"));
    about->Move(200, 100);
    about->SetDisablesOtherWindows(false);
    PaintWatch painted({about->GetPictureControl(), about->FindWindow(wxCustomFrame::kCloseButtonId)});
    TestSupport::ModalScript script;
    script.WaitFor([&] { return about->IsModal() && about->IsShownOnScreen() && painted.Done(); }, "the About window")
        .Then([&] {
            // What the shot shows: the English title and the version.
            EXPECT_EQ(about->GetTitle(), "About Vistrel");
            const wxWindow* version = about->FindWindow(Chroma::FormAbout::kVersionId);
            ASSERT_NE(version, nullptr);
            EXPECT_TRUE(version->IsShownOnScreen());
            EXPECT_EQ(version->GetLabel(), "Version 2.20.0003");
            // Captured while the window is still open; CustomClose below ends the modal state.
            const wxImage image = TestSupport::CaptureWindow(about);
            EXPECT_TRUE(TestSupport::WriteScreenshot(image, "toolkit_about"));
            about->CustomClose(4);
        });
    script.Start();
    // Blocks until the script's second step calls CustomClose.
    about->ShowModal();
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScreenshotTest, ProgressWindowAt40PercentWithCancel)
{
    auto* progress = Keep(new FormProgress(
        nullptr, [](wxMouseEvent&) {}, "Reading the stored measurements", "Cancel", "40 / 100", "40 %"));
    progress->Move(300, 300);
    progress->SetProgress(40);
    progress->Update(false);
    PaintWatch painted({progress->GetProgressBar(), progress->GetCancelButton()});
    // Shown without a modal loop, so the test can wait in its own body and needs no script.
    progress->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return progress->IsShownOnScreen() && painted.Done(); },
                                       "the progress window painted"));
    const wxImage image = TestSupport::CaptureWindow(progress);
    // The bar's left part stands green on the screen.
    const wxPoint bar = progress->GetProgressBar()->GetPosition() + wxPoint(1, 1) + wxPoint(100, 15);
    // Pixels can be read only from a valid image, so a failed capture ends the test here.
    ASSERT_TRUE(image.IsOk());
    // The sample lies 101 pixels right of the bar's left edge. With a fill proportional to the
    // value, 40 % covers that point once the bar is wider than about 253 pixels.
    EXPECT_EQ(wxColour(image.GetRed(bar.x, bar.y), image.GetGreen(bar.x, bar.y), image.GetBlue(bar.x, bar.y)),
              wxColour(0, 255, 0));
    EXPECT_TRUE(TestSupport::WriteScreenshot(image, "toolkit_progress"));
}

TEST_F(ScreenshotTest, LargeDisplayWithLvXAndY)
{
    auto* display = Keep(new Chroma::FormLargeDisplay(nullptr, "Lv, x, y", wxPoint(100, 40), wxSize(1100, 640)));
    // The nine strings are three values, then three captions, then three units, each group in the
    // order Lv, x, y. The wide literal keeps the superscript two independent of the narrow
    // character encoding.
    display->SetValue({"123.45", "0.3127", "0.3290", "Lv", "x", "y", wxString(L"cd/m\u00b2"), "", ""});
    using Row = Chroma::FormLargeDisplay::Row;
    // Two of the three rows are watched for painting; the x row is checked only through its
    // visibility and labels below.
    PaintWatch painted({display->GetRowPanel(Row::Lv), display->GetRowPanel(Row::Y)});
    display->Display();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return display->IsShownOnScreen() && painted.Done(); },
                                       "the large display painted"));
    // What the shot shows: each row's caption, value and unit.
    const struct {
        Row row;
        const char *caption, *value;
        // A wxString rather than a char pointer, because the Lv unit holds a character outside
        // ASCII.
        wxString unit;
    } rows[] = {
        {Row::Lv, "Lv", "123.45", wxString(L"cd/m\u00b2")}, {Row::X, "x", "0.3127", ""}, {Row::Y, "y", "0.3290", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_TRUE(display->GetRowPanel(r.row)->IsShownOnScreen());
        EXPECT_EQ(display->GetCaption(r.row)->GetLabel(), r.caption);
        EXPECT_EQ(display->GetValueText(r.row)->GetLabel(), r.value);
        EXPECT_EQ(display->GetUnit(r.row)->GetLabel(), r.unit);
    }
    // The row checks above do not end the test when they fail, so the picture is still written and
    // can show what was wrong.
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(display), "toolkit_large_display"));
}

}  // namespace
