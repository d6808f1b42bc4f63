// The small shared windows: the About window's texts and places, the
// information window's closing, listing and dragging, the large display's
// texts and its dismissal, and the progress window's bar, Cancel button and
// closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/generic/statbmpg.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include "support/EnglishCatalog.h"
#include "support/ModalScript.h"
#include "support/TestCatalog.h"
#include "support/WindowKit.h"
#include "widgets/FormAbout.h"
#include "widgets/FormInfo.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/FormProgress.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomProgressBar.h"
#include "widgets/wxCustomStaticText.h"

namespace {

using namespace WindowKit;

// Every line of a wrapped text fits the width in the text's own font.
void ExpectLinesWithin(wxWindow* text, const wxString& label, int width)
{
    // Empty tokens are kept, so a blank line counts as a line of width 0 and passes. The extent is
    // measured through the window itself, so the limit applies in the font the text is drawn in,
    // and a failure prints the offending line.
    for (const wxString& line : wxStringTokenize(label, "\n", wxTOKEN_RET_EMPTY_ALL))
        EXPECT_LE(text->GetTextExtent(line).GetWidth(), width) << line;
}

// The wrapped text is the original with some blanks turned into line breaks.
wxString Unwrapped(wxString label)
{
    // The label is a copy, so the caller's text stays as it was. A break put inside a word would
    // come back as an extra blank and make the comparison with the original fail; a break in place
    // of a blank leaves no trace.
    label.Replace("\n", " ");
    return label;
}

// Fixture for the tests below: gtest builds a new object per test, so the owner frame made in
// SetUp is new each time and one test's windows and bindings on it do not reach the next.
class SmallWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        m_owner = Keep(new wxCustomFrame(nullptr, wxID_ANY, "Owner", wxPoint(2000, 0), wxSize(400, 300)));
    }
    wxCustomFrame* m_owner = nullptr;
};

// ---- About window

// The About texts of a catalog, the warning long enough to wrap.
class AboutCatalog {
public:
    // Installs an in-memory catalog as the process-wide translations. A window has to be created
    // after this object to get these texts. The version text is a parameter because its length
    // decides where the About window puts its version line.
    explicit AboutCatalog(const char* version = "Version ")
    {
        m_mo = testcatalog::BuildMo({
            {"ABOUT_TITLE", "About the program"},
            {"ABOUT_VERSION", version},
            {"ABOUT_COPYRIGHT", "Copyright (C) ZAVRIK"},
            {"ABOUT_WARNING1", "Warning: this program is protected by copyright law and international treaties."},
            {"ABOUT_WARNING2", "Unauthorized reproduction or distribution of it may result in severe penalties."},
        });
        // wxTranslations takes over the loader, and Set below takes over the translations object,
        // so neither is deleted here. The language is set before AddCatalog, because the catalog
        // is looked up for the language chosen by then.
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        EXPECT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
    }
    // Set(nullptr) deletes the installed translations together with their loader. Lookups made
    // afterwards return the key itself, so the texts do not leak into later tests.
    ~AboutCatalog() { wxTranslations::Set(nullptr); }

private:
    std::string m_mo;
};

TEST_F(SmallWindowTest, AboutWindowShowsVersionRightsAndWarningWithTheirKeys)
{
    AboutCatalog catalog;
    // Guards the comparisons below. They call the same lookup as the window does, so with a
    // catalog that failed to load both sides would hold the bare key and still agree.
    ASSERT_EQ(wxGetTranslation("ABOUT_VERSION"), "Version ");
    auto* about = Keep(new Chroma::FormAbout(m_owner, "2.20.0003"));
    EXPECT_EQ(about->GetSize(), wxSize(572, 456));
    EXPECT_EQ(about->GetTitle(), wxGetTranslation("ABOUT_TITLE"));
    EXPECT_EQ(about->GetName(), "modalwindow");
    EXPECT_TRUE(about->HasFlag(wxSTAY_ON_TOP));

    auto* version = static_cast<wxStaticText*>(about->FindWindow(Chroma::FormAbout::kVersionId));
    ASSERT_NE(version, nullptr);
    // The blank between the words comes from the catalog text and not from the window: "Version "
    // and "2.20.0003" give "Version 2.20.0003".
    EXPECT_EQ(version->GetLabel(), wxGetTranslation("ABOUT_VERSION") + "2.20.0003");
    EXPECT_EQ(version->GetPosition(), wxPoint(400, 179));
    EXPECT_TRUE(version->HasFlag(wxALIGN_RIGHT));
    // The inner panel is the parent, so the position (400, 179) above counts from the panel's
    // corner and not from the window's.
    EXPECT_EQ(version->GetParent(), about->GetInnerPanel());

    wxWindow* rights = about->FindWindow(Chroma::FormAbout::kRightsId);
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->GetLabel(), wxGetTranslation("ABOUT_COPYRIGHT"));
    EXPECT_EQ(rights->GetPosition(), wxPoint(180, 240));
    // Both lines are as wide as their texts in their own fonts.
    for (wxWindow* line : {static_cast<wxWindow*>(version), rights})
        EXPECT_GE(line->GetSize().GetWidth(), line->GetTextExtent(line->GetLabel()).GetWidth()) << line->GetLabel();

    wxWindow* warning = about->FindWindow(Chroma::FormAbout::kWarningId);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetPosition(), wxPoint(180, 260));
    EXPECT_EQ(warning->GetSize(), wxSize(350, 100));
    // Where the lines break depends on the font, so no break position is fixed here. The checks
    // are that the two warnings are joined by one blank, that at least one break was made, and
    // that no line is wider than 350 pixels.
    const wxString joined = wxGetTranslation("ABOUT_WARNING1") + " " + wxGetTranslation("ABOUT_WARNING2");
    EXPECT_EQ(Unwrapped(warning->GetLabel()), joined);
    EXPECT_TRUE(warning->GetLabel().Contains("\n")) << "the warning is longer than one line of 350 pixels";
    ExpectLinesWithin(warning, warning->GetLabel(), 350);

    EXPECT_EQ(about->GetPictureControl()->GetPosition(), wxPoint(20, 20));
    // The control is exactly as large as its bitmap, so the picture is neither scaled nor cut.
    EXPECT_EQ(about->GetPictureControl()->GetSize(), about->GetPictureControl()->GetBitmap().GetSize());
}

TEST_F(SmallWindowTest, AboutWindowsCloseButtonEndsItsRun)
{
    auto* about = Keep(new Chroma::FormAbout(m_owner, "2.20.0003"));
    about->SetDisablesOtherWindows(false);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return about->IsModal(); }, "the About window's run").Then([&] {
        Click(about->FindWindow(wxCustomFrame::kCloseButtonId));
    });
    // ShowModal does not return until the window ends, so the script has to be started before it.
    // The step waits for IsModal and clicks from inside the modal run; Finished then proves that
    // the click ended the run and not something else.
    script.Start();
    EXPECT_EQ(about->ShowModal(), wxModalWindow::kHiddenCode);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(about->IsShown());
}

TEST_F(SmallWindowTest, AboutWindowsVersionEndsInsideTheWindowInEveryLanguage)
{
    // The English text stands where it is placed; a longer one moves left
    // just enough.
    const struct {
        const char* label;
        // True where the text is short enough to stay at x = 400; false where it would pass the
        // right margin and has to start further left.
        bool atItsPlace;
    } cases[] = {{"Version ", true},
                 {"\xe3\x83\x90\xe3\x83\xbc\xe3\x82\xb8\xe3\x83\xa7\xe3\x83\xb3 ", false},
                 {"Programmversion der Software ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The catalog is made before the window and ends with the pass, so the next case installs
        // its own text and its window reads that one.
        AboutCatalog catalog(c.label);
        auto* about = Keep(new Chroma::FormAbout(m_owner, "2.20.0003"));
        auto* version = static_cast<wxStaticText*>(about->FindWindow(Chroma::FormAbout::kVersionId));
        ASSERT_NE(version, nullptr);
        const wxRect r = version->GetRect();
        // The right limit in panel coordinates. x plus width is the first column after the text,
        // so a text that ends exactly at the margin gives x + width == end.
        const int end = about->GetInnerPanel()->GetClientSize().x - Chroma::FormAbout::kVersionMargin;
        EXPECT_GE(r.width, version->GetTextExtent(version->GetLabel()).GetWidth());
        EXPECT_EQ(r.y, 179);
        if (c.atItsPlace) {
            EXPECT_EQ(r.x, 400);
            EXPECT_LE(r.x + r.width, end);
        } else {
            EXPECT_LT(r.x, 400);
            // Equality is stricter than staying inside: a text pushed too far left would satisfy x
            // + width <= end as well, but it fails here.
            EXPECT_EQ(r.x + r.width, end) << "moved further than needed, or not at all";
        }
    }
}

TEST_F(SmallWindowTest, EscapeClosesTheAboutWindowAsItsCloseButtonDoes)
{
    auto* about = Keep(new Chroma::FormAbout(m_owner, "2.20.0003"));
    about->SetDisablesOtherWindows(false);
    TestSupport::ModalScript script;
    bool otherKeyKept = false;
    script.WaitFor([&] { return about->IsModal(); }, "the About window's run").Then([&] {
        // The key is passed straight to the window's handler, so the effect is visible as soon as
        // hook returns. The inner panel is named as the event's source, as if the focus were
        // inside the window.
        auto hook = [&](int code) {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = code;
            key.SetEventObject(about->GetInnerPanel());
            about->GetEventHandler()->ProcessEvent(key);
        };
        // The other key has to come first, since after Escape the window is hidden whatever that
        // key did. The result is kept in a variable of the test and checked after the run.
        hook('A');
        otherKeyKept = about->IsShown();
        hook(WXK_ESCAPE);
    });
    script.Start();
    EXPECT_EQ(about->ShowModal(), wxModalWindow::kHiddenCode);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(otherKeyKept) << "a key other than Escape closed the window";
    EXPECT_FALSE(about->IsShown());
}

// ---- Information window

FormInfo* NewInfo(wxWindow* parent, bool errorLine, const wxPoint& at = wxPoint(2000, 100))
{
    // The error line is decided at construction; a window made without it does not get one later.
    // The caller decides what becomes of the result: it goes to Keep, or it is left to be closed
    // by the test.
    auto* info = new FormInfo(parent, "Zero calibration", wxSTAY_ON_TOP, wxSize(350, 75), errorLine);
    info->Move(at);
    return info;
}

TEST_F(SmallWindowTest, InformationWindowTexts)
{
    FormInfo* info = Keep(NewInfo(m_owner, true));
    EXPECT_EQ(info->GetName(), "modalwindow");
    EXPECT_TRUE(info->GetTitle().empty());
    EXPECT_EQ(info->FindWindow(FormInfo::kMessageId)->GetLabel(), "Zero calibration");
    EXPECT_EQ(info->FindWindow(FormInfo::kSecondLineId)->GetLabel(), wxGetTranslation("MSG_LOADING"));
    EXPECT_TRUE(info->FindWindow(FormInfo::kSecondLineId)->HasFlag(wxALIGN_RIGHT));
    EXPECT_EQ(info->FindWindow(FormInfo::kInnerPanelId), info->GetInnerPanel());
    EXPECT_EQ(info->GetInnerPanel()->GetPosition(), wxPoint(1, 1));
    // The panel leaves a border of one pixel on each side: 350 - 2 = 348 and 75 - 2 = 73, starting
    // at (1, 1).
    EXPECT_EQ(info->GetInnerPanel()->GetSize(), wxSize(348, 73));

    info->SetLabel("Closing the shutter");
    info->SetLabel2("3 / 10");
    EXPECT_EQ(info->FindWindow(FormInfo::kMessageId)->GetLabel(), "Closing the shutter");
    EXPECT_EQ(info->FindWindow(FormInfo::kSecondLineId)->GetLabel(), "3 / 10");

    const wxString error =
        "The measurement failed with error 12 because the probe received too little light at the "
        "selected integration time.";
    // The text is far longer than one line, so the setter has to wrap it. As with the About
    // warning, the wrapping may turn blanks into breaks but must not lose or add words.
    info->SetMeasureErrorLabel(error);
    wxWindow* errorLine = info->FindWindow(FormInfo::kErrorLineId);
    ASSERT_NE(errorLine, nullptr);
    EXPECT_EQ(Unwrapped(errorLine->GetLabel()), error);
    EXPECT_TRUE(errorLine->GetLabel().Contains("\n"));
    ExpectLinesWithin(errorLine, errorLine->GetLabel(), FormInfo::kErrorWrapWidth);
}

TEST_F(SmallWindowTest, InformationWindowWithoutTheErrorLineIgnoresIt)
{
    FormInfo* info = Keep(NewInfo(m_owner, false));
    EXPECT_FALSE(info->HasErrorLine());
    EXPECT_EQ(info->FindWindow(FormInfo::kErrorLineId), nullptr);
    // Setting the error text without an error line must neither fail nor create the line, so
    // callers need not ask HasErrorLine first.
    info->SetMeasureErrorLabel("error 12");
    EXPECT_EQ(info->FindWindow(FormInfo::kErrorLineId), nullptr);
    // Destroy goes over the texts that exist.
    wxWeakRef<wxWindow> alive(info);
    // The window writes through this pointer inside Destroy, before it is really deleted: the flag
    // is checked straight after the call, while the weak reference may take some turns of the
    // event loop to become null. The variable has to live until Destroy has been called.
    bool closed = false;
    info->SetClosedPtr(&closed);
    info->Destroy();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !alive; }, "the window destroyed"));
}

TEST_F(SmallWindowTest, ProtectedInformationWindowIgnoresCustomCloseAndCloseRequestsButNotDestroy)
{
    FormInfo* info = Keep(NewInfo(m_owner, true));
    wxWeakRef<wxWindow> alive(info);
    bool closed = false;
    info->SetClosedPtr(&closed);
    info->Show();
    info->SetCloseProtection(true);
    // Under protection both ways of ending are refused: CustomClose has no effect, and
    // Close(false) returns false, which is how wxWidgets reports a vetoed close.
    info->CustomClose(16);
    EXPECT_FALSE(info->Close(false));
    // Handling the pending events here lets a closing or deletion that was merely postponed show
    // itself before the checks. The ASSERT on the weak reference comes first, because the lines
    // after it use the window.
    TestSupport::ProcessPendingEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(info->IsShown());
    EXPECT_FALSE(closed);

    // Without protection a close request is accepted and still changes nothing.
    info->SetCloseProtection(false);
    // A return of true means that the request was not vetoed. The window stays shown all the same,
    // so a caller must not read the result as proof that it is gone.
    EXPECT_TRUE(info->Close(false));
    TestSupport::ProcessPendingEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(info->IsShown());

    // Protection is switched on again to show that Destroy does not heed it.
    info->SetCloseProtection(true);
    info->Destroy();
    EXPECT_TRUE(closed);
    // The flag is set once: the pointer is forgotten.
    closed = false;
    // Calling Destroy twice is possible because wxWidgets deletes a top-level window later, from
    // the event loop, and no events are handled between the two calls. Resetting the flag by hand
    // makes a second write visible.
    info->Destroy();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !alive; }, "the window destroyed"));
}

TEST_F(SmallWindowTest, CloseAllClosesAnUnprotectedListedInformationWindow)
{
    FormInfo* open = NewInfo(m_owner, false);
    FormInfo* kept = Keep(NewInfo(m_owner, false, wxPoint(2000, 200)));
    // Tells when the window is deleted. After the wait below, the plain pointer is good for
    // nothing but being looked up in the manager's list.
    wxWeakRef<wxWindow> openAlive(open);
    bool closed = false;
    open->SetClosedPtr(&closed);
    open->Show();
    kept->Show();
    kept->SetCloseProtection(true);
    wxModalWindowManager::Add(kept);
    wxModalWindowManager::Add(open);
    // Both windows are listed and one of them is protected. The unprotected one is destroyed and
    // its flag set before the call returns; the protected one stays shown.
    wxModalWindowManager::CloseAll(true);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !openAlive; }, "the unprotected window destroyed"));
    // Its owner learns that someone else closed it.
    EXPECT_FALSE(wxModalWindowManager::Remove(open));
    // The protected window is no longer listed either, although it is still open: CloseAll takes
    // it off the list without closing it.
    EXPECT_FALSE(wxModalWindowManager::Remove(kept));
    EXPECT_TRUE(kept->IsShown());
}

// Drives real pointer movement over the window. The tests count the motions delivered and wait for
// each one, because simulated input arrives through the event queue and the window would otherwise
// be checked too early.
class InformationDrag : public SmallWindowTest {
protected:
    // Moves the pointer and waits until the window has seen the motion.
    ::testing::AssertionResult MoveTo(const wxPoint& screen)
    {
        // The count is taken before the pointer moves, so a motion from an earlier step cannot
        // satisfy the wait. A move that produces no motion event over the window makes the wait
        // fail, so each target differs from the place before it.
        const int before = m_motions;
        m_sim.MouseMove(screen);
        return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen && m_motions > before; },
                                      "the motion over the window");
    }
    void Watch(FormInfo* info)
    {
        // Mouse events do not travel up to the parent window, so the panel and the texts on it are
        // bound one by one.
        for (int id : {FormInfo::kInnerPanelId, FormInfo::kMessageId, FormInfo::kSecondLineId})
            info->FindWindow(id)->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
                ++m_motions;
                // Passes the motion on to the handlers bound earlier. Without it the counter would
                // swallow the motion and the window would not follow the pointer.
                event.Skip();
            });
    }
    wxUIActionSimulator m_sim;
    int m_motions = 0;
};

TEST_F(InformationDrag, FollowsThePointerOnlyWhileTheLeftButtonIsHeld)
{
    FormInfo* info = Keep(NewInfo(nullptr, false, wxPoint(300, 300)));
    Watch(info);
    info->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return info->IsShownOnScreen(); }, "the window on the screen"));
    // Read back after the window is on the screen, since a window manager may place it elsewhere
    // than the requested (300, 300). The grip and the expected places count from this point.
    const wxPoint start = info->GetScreenPosition();
    const wxPoint grip = start + wxPoint(60, 20);
    ASSERT_TRUE(MoveTo(grip));
    m_sim.MouseDown();
    // The first motion with the button held records where the drag starts.
    ASSERT_TRUE(MoveTo(grip + wxPoint(1, 1)));
    EXPECT_EQ(info->GetScreenPosition(), start);
    // Measured from the recorded start at grip + (1, 1), the pointer goes to (15, 10) and then to
    // (30, 20), so the window must end at start + (30, 20) and not at start + (31, 21).
    ASSERT_TRUE(MoveTo(grip + wxPoint(16, 11)));
    ASSERT_TRUE(MoveTo(grip + wxPoint(31, 21)));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return info->GetScreenPosition() == start + wxPoint(30, 20); },
                                       "the window moved with the pointer"));
    m_sim.MouseUp();
    // Handles what is still queued from the drag and the release, so that the position read next
    // is the final one.
    TestSupport::ProcessPendingEvents();
    const wxPoint dropped = info->GetScreenPosition();
    // The targets still lie over the moved window, otherwise no motion would be counted. The
    // window now begins at start + (30, 20), and the pointer at start + (71, 26) is at (41, 6)
    // inside it; the next one, at start + (61, 21), is at (31, 1).
    ASSERT_TRUE(MoveTo(grip + wxPoint(11, 6)));
    ASSERT_TRUE(MoveTo(grip + wxPoint(1, 1)));
    EXPECT_EQ(info->GetScreenPosition(), dropped);
}

TEST_F(InformationDrag, AnImmovableWindowStaysPut)
{
    FormInfo* info = Keep(NewInfo(nullptr, false, wxPoint(300, 300)));
    Watch(info);
    info->SetMoveable(false);
    info->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return info->IsShownOnScreen(); }, "the window on the screen"));
    const wxPoint start = info->GetScreenPosition();
    const wxPoint grip = start + wxPoint(60, 20);
    ASSERT_TRUE(MoveTo(grip));
    m_sim.MouseDown();
    ASSERT_TRUE(MoveTo(grip + wxPoint(1, 1)));
    ASSERT_TRUE(MoveTo(grip + wxPoint(21, 16)));
    // The window does not follow, so the path has to stay short enough to remain over it: grip +
    // (41, 31) is at (101, 51) in a window of 350 x 75.
    ASSERT_TRUE(MoveTo(grip + wxPoint(41, 31)));
    m_sim.MouseUp();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(info->GetScreenPosition(), start);
}

// ---- Large display

class LargeDisplayTest : public SmallWindowTest {
protected:
    void SetUp() override
    {
        SmallWindowTest::SetUp();
        // Records the ids in the order of arrival. The handler does not call Skip, so an event
        // received here does not go on to the application object; the test of the display without
        // a parent depends on that.
        m_owner->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) { m_received.push_back(event.GetId()); });
        m_display = Keep(new Chroma::FormLargeDisplay(m_owner, "Lv, x, y", wxPoint(2000, 300), wxSize(600, 420)));
    }
    // Gives the labels in the order SetValue takes them: values at 0 to 2, captions at 3 to 5,
    // units at 6 to 8, each group as Lv, x, y. The result can therefore be compared directly with
    // the list that was set.
    std::vector<wxString> Texts() const
    {
        using Row = Chroma::FormLargeDisplay::Row;
        std::vector<wxString> texts;
        for (Row row : {Row::Lv, Row::X, Row::Y})
            texts.push_back(m_display->GetValueText(row)->GetLabel());
        for (Row row : {Row::Lv, Row::X, Row::Y})
            texts.push_back(m_display->GetCaption(row)->GetLabel());
        for (Row row : {Row::Lv, Row::X, Row::Y})
            texts.push_back(m_display->GetUnit(row)->GetLabel());
        return texts;
    }
    // Shows the display and waits until it has painted: wxGTK's late map
    // event of a show would otherwise mark a display shown again that was
    // hidden meanwhile.
    ::testing::AssertionResult DisplayPainted(Chroma::FormLargeDisplay* display)
    {
        int painted = 0;
        wxWindow* row = display->GetRowPanel(Chroma::FormLargeDisplay::Row::Lv);
        auto count = [&painted](wxPaintEvent& event) {
            ++painted;
            event.Skip();
        };
        // Bound before the display is shown, so the first paint cannot be missed. Skip in the
        // handler leaves the painting itself to the panel.
        row->Bind(wxEVT_PAINT, count);
        display->Display();
        auto result = TestSupport::WaitUntil([&] { return painted > 0; }, "the display painted");
        // The handler refers to the local counter, so it has to go before the function returns,
        // after a timeout too; that is why the result is stored first. wxWidgets finds a functor
        // by its address, so Unbind needs the same named object that was bound.
        row->Unbind(wxEVT_PAINT, count);
        return result;
    }
    Chroma::FormLargeDisplay* m_display = nullptr;
    std::vector<int> m_received;
};

TEST_F(LargeDisplayTest, StartsWithDashesAndTheCaptionKeys)
{
    EXPECT_EQ(m_display->GetName(), "frame");
    EXPECT_TRUE(m_display->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    // Values, captions and units in the order of Texts. The Lv row alone starts with a unit; the
    // other two are empty texts that SetValue can fill.
    const std::vector<wxString> expected = {"----",
                                            "----",
                                            "----",
                                            wxGetTranslation("COLOR_DATA_LV_XY_TAB_LV_LABEL"),
                                            wxGetTranslation("COLOR_DATA_LV_XY_TAB_X_LABEL"),
                                            wxGetTranslation("COLOR_DATA_LV_XY_TAB_Y_LABEL"),
                                            wxGetTranslation("COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL"),
                                            "",
                                            ""};
    EXPECT_EQ(Texts(), expected);
}

// The program's own size for the display (its creator's): every row and the
// Close button whole inside the window.
TEST_F(LargeDisplayTest, TheRowsAndTheCloseButtonFitTheWindow)
{
    const TestSupport::EnglishCatalog english;
    {
        auto* display = Keep(new Chroma::FormLargeDisplay(m_owner, "Lv, x, y", wxPoint(100, 40), wxSize(950, 635)));
        display->SetValue({"100.000", "0.31273", "0.32902", wxGetTranslation("COLOR_DATA_LV_XY_TAB_LV_LABEL"),
                           wxGetTranslation("COLOR_DATA_LV_XY_TAB_X_LABEL"),
                           wxGetTranslation("COLOR_DATA_LV_XY_TAB_Y_LABEL"),
                           wxGetTranslation("COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL"), "", ""});
        ASSERT_TRUE(DisplayPainted(display));
        // The rectangles below are computed from screen positions, so the display must really be
        // on the screen before they are read.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return display->IsShownOnScreen(); }, "the display on the screen"));
        auto inWindow = [&](wxWindow* w) {
            // Going through screen coordinates puts windows with different parents into the client
            // coordinates of the display. Contains demands the whole rectangle, so a control cut
            // at one edge fails.
            const wxRect r(display->ScreenToClient(w->GetScreenPosition()), w->GetSize());
            return wxRect(wxPoint(0, 0), display->GetClientSize()).Contains(r);
        };
        wxWindow* close = display->FindWindow(wxCustomFrame::kCloseButtonId);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(inWindow(close)) << "the Close button cut";
        using Row = Chroma::FormLargeDisplay::Row;
        for (Row row : {Row::Lv, Row::X, Row::Y}) {
            EXPECT_TRUE(inWindow(display->GetRowPanel(row)));
            wxWindow* value = display->GetValueText(row);
            // A row that fits can still cut its digits, so the text's width is compared with that
            // of its own control.
            EXPECT_LE(value->GetTextExtent(value->GetLabel()).x, value->GetSize().x) << value->GetLabel();
        }
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(display), "large_display"));
        display->Destroy();
    }
}

TEST_F(LargeDisplayTest, SetValueWithNineTextsSetsThemInOrderAndWithAnyOtherCountNone)
{
    const std::vector<wxString> before = Texts();
    const std::vector<wxString> eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    // A unit text changed behind the rows' back: only a new layout puts it
    // back at 10 pixels from the row's right edge.
    using Row = Chroma::FormLargeDisplay::Row;
    wxCustomStaticText* unit = m_display->GetUnit(Row::X);
    unit->SetLabel("cd/m2 and more");
    auto rightGap = [&] {
        // GetRight is the last column inside the rectangle, hence the + 1. With a panel 500 wide
        // and a unit covering columns 440 to 489, the gap is 500 - 490 = 10.
        return m_display->GetRowPanel(Row::X)->GetClientSize().GetWidth() - (unit->GetRect().GetRight() + 1);
    };
    // Makes sure the longer text really disturbed the layout; otherwise the gap of 10 after
    // SetValue would prove nothing.
    ASSERT_NE(rightGap(), 10);
    // Eight texts are one too few, so no label changes, yet the rows are laid out again and the
    // gap returns to 10.
    m_display->SetValue(eight);
    EXPECT_EQ(rightGap(), 10);
    std::vector<wxString> expected = before;
    // Index 7 is the unit of the x row, the label changed by hand above. It must survive the
    // refused call like the others.
    expected[7] = "cd/m2 and more";
    EXPECT_EQ(Texts(), expected);
    m_display->SetValue({});
    // Ten texts are refused as a whole; the first nine are not taken.
    m_display->SetValue({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    EXPECT_EQ(Texts(), expected);

    const std::vector<wxString> nine = {"123.4", "0.3127", "0.3290", "Lv", "x", "y", "cd/m2", "-", "-"};
    m_display->SetValue(nine);
    EXPECT_EQ(Texts(), nine);
}

TEST_F(LargeDisplayTest, DismissHidesAndTellsTheParentAfterItsYield)
{
    ASSERT_TRUE(DisplayPainted(m_display));
    EXPECT_TRUE(m_display->IsShown());
    // A worker's result queued before: the yield inside Dismiss leaves it.
    m_owner->QueueEvent(7001, "", -1, -1);
    // Nothing may have been received when Dismiss returns: the waiting result is still in the
    // queue, and the display's own message is queued behind it instead of being delivered at once.
    // The order 7001, then the dismissal, follows from that.
    m_display->Dismiss();
    EXPECT_FALSE(m_display->IsShown());
    EXPECT_TRUE(m_received.empty());
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_received.size() == 2; }, "the two thread events"));
    EXPECT_EQ(m_received, (std::vector<int>{7001, Chroma::FormLargeDisplay::ID_MSG_DISMISS_LARGE_DATA_DISPLAY}));

    // The close button's release dismisses it too.
    ASSERT_TRUE(DisplayPainted(m_display));
    // The release alone is sent, without a press before it, and that is enough to dismiss the
    // display.
    Send(m_display->FindWindow(wxCustomFrame::kCloseButtonId), wxEVT_LEFT_UP);
    EXPECT_FALSE(m_display->IsShown());
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_received.size() == 3; }, "the second dismissal"));
    // Compared with the number and not with the constant used above, so a changed id value fails
    // here.
    EXPECT_EQ(m_received.back(), 6114);
}

TEST_F(LargeDisplayTest, DismissWithoutAParentSendsNothing)
{
    int dismissals = 0;
    auto count = [&](wxThreadEvent& event) {
        if (event.GetId() == 6114)
            ++dismissals;
        event.Skip();
    };
    // A thread event that no window handles ends at the application object, so a dismissal sent
    // without a parent to receive it would be counted here.
    wxTheApp->Bind(wxEVT_THREAD, count);
    auto* orphan = Keep(new Chroma::FormLargeDisplay(nullptr, "Lv, x, y", wxPoint(2000, 300), wxSize(600, 420)));
    ASSERT_TRUE(DisplayPainted(orphan));
    orphan->Dismiss();
    EXPECT_FALSE(orphan->IsShown());
    // A parent's dismissal queued after it marks the end of the queue.
    ASSERT_TRUE(DisplayPainted(m_display));
    // This message goes to the owner, whose handler keeps it from the application, so it does not
    // raise the count. Once it has arrived, an event that the display without a parent had queued
    // earlier would have been delivered too.
    m_display->Dismiss();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_received.empty(); }, "the parent's dismissal"));
    TestSupport::ProcessPendingEvents();
    // The handler refers to locals of this test, so it must be removed from the application, which
    // outlives them.
    wxTheApp->Unbind(wxEVT_THREAD, count);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(LargeDisplayTest, EnableControlsSwitchesTheCloseButton)
{
    m_display->EnableControls(false);
    EXPECT_FALSE(m_display->IsCloseButtonEnabled());
    // Both the frame's own answer and the state of the button window are checked, so the two
    // cannot drift apart.
    EXPECT_FALSE(m_display->FindWindow(wxCustomFrame::kCloseButtonId)->IsEnabled());
    m_display->EnableControls(true);
    EXPECT_TRUE(m_display->FindWindow(wxCustomFrame::kCloseButtonId)->IsEnabled());
}

// ---- Progress window

// The green columns of the bar's middle row, as the bar draws itself.
std::vector<int> GreenColumns(wxCustomProgressBar* bar)
{
    const wxSize size = bar->GetSize();
    // The bar draws into a bitmap instead of being read from the screen, so the window need not be
    // shown or uncovered.
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        // The inner block ends the memory DC, which releases the bitmap; it must not be selected
        // into a DC when it is converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        bar->render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<int> columns;
    const int y = size.GetHeight() / 2;
    // Pure green is demanded, so a blended edge pixel or the black background is not counted. The
    // columns come out in ascending order, on which Centre relies.
    for (int x = 0; x < size.GetWidth(); ++x)
        if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 0)
            columns.push_back(x);
    return columns;
}

double Centre(const std::vector<int>& columns)
{
    // Takes the middle between the first and the last column, so columns 110 to 220 give 165. An
    // empty list gives -1, which no real column can produce.
    return columns.empty() ? -1 : (columns.front() + columns.back()) / 2.0;
}

TEST_F(SmallWindowTest, ProgressWindowLayouts)
{
    // Without a callback argument the window has no Cancel button and is 140 high. The other two
    // constructors take a callback, even a null one, and make the window 200 high with the button.
    auto* plain = Keep(new FormProgress(m_owner, "Saving", "0 %", "0 / 100"));
    EXPECT_EQ(plain->GetSize(), wxSize(600, 140));
    EXPECT_TRUE(plain->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(plain->GetTitle().empty());
    EXPECT_EQ(plain->GetCancelButton(), nullptr);
    EXPECT_EQ(plain->GetMessageText()->GetRect(), wxRect(25, 10, 412, 40));
    // The percentage begins where the message ends: 25 + 412 = 437. Both stand above the bar,
    // which has the same left edge as the message.
    EXPECT_EQ(plain->GetPercentageText()->GetRect(), wxRect(437, 10, 137, 40));
    EXPECT_EQ(plain->GetCounterText()->GetRect(), wxRect(25, 100, 550, 40));
    EXPECT_EQ(plain->GetProgressBar()->GetRect(), wxRect(25, 50, 550, 30));
    EXPECT_EQ(plain->GetMessageText()->GetParent()->GetSize(), wxSize(598, 138));

    auto* cancel = Keep(new FormProgress(m_owner, nullptr, "Reading", "Cancel", "0 / 100"));
    EXPECT_EQ(cancel->GetSize(), wxSize(600, 200));
    EXPECT_TRUE(cancel->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(cancel->GetPercentageText(), nullptr);
    // This window has no percentage text, and setting one must simply do nothing.
    cancel->SetLabelPercentage("50 %");
    ASSERT_NE(cancel->GetCancelButton(), nullptr);
    // Centred across the window: (600 - 112) / 2 = 244.
    EXPECT_EQ(cancel->GetCancelButton()->GetRect(), wxRect(244, 145, 112, 42));
    EXPECT_EQ(cancel->GetMessageText()->GetParent()->GetSize(), wxSize(598, 198));

    // With a callback, the percentage is the last argument; giving it is what creates that text
    // here.
    auto* both = Keep(new FormProgress(m_owner, nullptr, "Reading", "Cancel", "0 / 100", "0 %"));
    ASSERT_NE(both->GetPercentageText(), nullptr);
    both->SetLabelPercentage("40 %");
    both->SetLabelCounter("40 / 100");
    both->SetLabelMessage("Reading channel 40");
    EXPECT_EQ(both->GetPercentageText()->GetLabel(), "40 %");
    EXPECT_EQ(both->GetCounterText()->GetLabel(), "40 / 100");
    EXPECT_EQ(both->GetMessageText()->GetLabel(), "Reading channel 40");
}

TEST_F(SmallWindowTest, ProgressBarPulsesOneStepPerUpdateAndReturnsToTheValue)
{
    auto* progress = Keep(new FormProgress(m_owner, "Saving", "40 %", "40 / 100"));
    wxCustomProgressBar* bar = progress->GetProgressBar();
    progress->SetProgress(40);
    // 40 % of 550: the block ends at 220, the pen reaches up to half the
    // bar's height (15) beyond it.
    const std::vector<int> value = GreenColumns(bar);
    ASSERT_FALSE(value.empty());
    EXPECT_EQ(value.front(), 0);
    EXPECT_GE(value.back(), 220);
    EXPECT_LE(value.back(), 220 + 15);

    // Update(true) draws the moving block in place of the value and advances it by one step. The
    // centres are compared rather than the edges, because the pen widens the block and an equal
    // widening at both ends cancels out.
    progress->Update(true);
    const double first = Centre(GreenColumns(bar));
    progress->Update(true);
    const double second = Centre(GreenColumns(bar));
    // A fifth of the bar per step.
    EXPECT_NEAR(second - first, 110, 1);
    // After the first step the block of 110 pixels begins at 110, so its centre is 110 + 55 = 165;
    // after the second it is 275.
    EXPECT_NEAR(first, 110 + 55, 1);

    // Pulsing leaves the stored progress alone: the same columns as before the two steps are green
    // again.
    progress->Update(false);
    EXPECT_EQ(GreenColumns(bar), value);
}

TEST_F(SmallWindowTest, ProgressCancelButtonCallsTheCallbackAndHides)
{
    int presses = 0;
    wxWindow* pressed = nullptr;
    auto* progress = Keep(new FormProgress(
        m_owner,
        [&](wxMouseEvent& event) {
            ++presses;
            pressed = static_cast<wxWindow*>(event.GetEventObject());
        },
        "Reading", "Cancel", "0 / 100"));
    // The callback runs on the press, not on the release, and within Send, so the count can be
    // checked at once.
    Send(progress->GetCancelButton(), wxEVT_LEFT_DOWN);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pressed, progress->GetCancelButton());
    // The press alone does not hide the button; this call does. It keeps the button object, so
    // GetCancelButton stays usable, and it is harmless on a window that has no button.
    progress->HideCancelButton();
    EXPECT_FALSE(progress->GetCancelButton()->IsShown());

    auto* plain = Keep(new FormProgress(m_owner, "Saving", "0 %", "0 / 100"));
    plain->HideCancelButton();
    EXPECT_EQ(plain->GetCancelButton(), nullptr);
}

TEST_F(SmallWindowTest, ProgressWindowDestroyedFromItsCancelCallback)
{
    // Declared before the window is made because the callback captures the variable by reference.
    // It is read at the press, when it already holds the window.
    FormProgress* progress = nullptr;
    bool closed = false;
    progress = new FormProgress(
        m_owner, [&](wxMouseEvent&) { progress->Destroy(); }, "Reading", "Cancel", "0 / 100");
    wxWeakRef<wxWindow> alive(progress);
    progress->SetIsFormClosedPtr(&closed);
    progress->Show();
    // The callback destroys the window while its own button is still handling the press. That
    // works because the deletion itself is left to the event loop; the flag is set at once, the
    // weak reference follows later.
    Send(progress->GetCancelButton(), wxEVT_LEFT_DOWN);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !alive; }, "the window destroyed"));
}

TEST_F(SmallWindowTest, ProgressCloseRequests)
{
    auto* progress = Keep(new FormProgress(m_owner, "Saving", "0 %", "0 / 100"));
    progress->Move(2000, 400);
    progress->Show();
    progress->SetCloseProtection(true);
    EXPECT_FALSE(progress->Close(false));
    EXPECT_EQ(progress->GetReturnCode(), 0);
    progress->SetCloseProtection(false);
    // An accepted close request stores 16 as the return code. The window is not running modally,
    // so nothing hides it; the refused request above left the code at 0.
    EXPECT_TRUE(progress->Close(false));
    EXPECT_EQ(progress->GetReturnCode(), 16);
    EXPECT_TRUE(progress->IsShown());
    progress->Show(false);

    progress->SetDisablesOtherWindows(false);
    // Clears the 16 left by the request above, so that the value returned by ShowModal has to come
    // from this run.
    progress->SetReturnCode(0);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return progress->IsModal(); }, "the progress window's run").Then([&] {
        progress->Close(false);
    });
    script.Start();
    EXPECT_EQ(progress->ShowModal(), 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(progress->IsShown());

    bool closed = false;
    progress->SetIsFormClosedPtr(&closed);
    progress->SetCloseProtection(true);
    wxWeakRef<wxWindow> alive(progress);
    // Protection is on again and does not hold back Destroy, as with the information window.
    progress->Destroy();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !alive; }, "the window destroyed"));
}

}  // namespace
