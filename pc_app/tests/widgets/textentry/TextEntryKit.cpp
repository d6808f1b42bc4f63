/*
 * Gives the text-entry tests a window to build fields in and ways to drive and observe them.
 * EntryFixture::SetUp() installs an assertion handler and builds a hidden frame whose panel is the
 * parent of what New() makes; TearDown() undoes this in reverse. InputFixture adds a plain text
 * field for the focus, and its Start() belongs after the fields are built. The event helpers send
 * a hand-made event straight to a control and negate the result of ProcessEvent(), so an event
 * that was skipped reads as allowed. ShowsColours() captures the screen repeatedly until every
 * probed pixel matches.
 */
#include "TextEntryKit.h"

#include <errno.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/toplevel.h>

#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"

namespace TextEntryKit {

// Once per test program, under the program's own name.
static auto* const kGui = TestSupport::InstallGuiEnvironment(program_invocation_short_name);

namespace {

// ADD_FAILURE is not fatal: the test is marked failed but runs on after the toolkit's assertion.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

}  // namespace

void EntryFixture::SetUp()
{
    // Installed before the first window exists, so that an assertion raised while the windows are
    // built counts too.
    m_previousAssertHandler = wxSetAssertHandler(&FailOnAssert);
    m_frame = new wxFrame(nullptr, wxID_ANY, "text entry", wxPoint(640, 40), wxSize(560, 560));
    m_panel = new wxPanel(m_frame, wxID_ANY);
    m_panel->SetBackgroundColour(*wxBLACK);
    m_frame->SetClientSize(560, 560);
    // Sized by hand so that the panel fills the frame although the frame is still hidden.
    m_panel->SetSize(m_frame->GetClientSize());
}

void EntryFixture::TearDown()
{
    // Destroying a top-level window may be left to the event loop, hence the events processed
    // next. The handler is put back last, so an assertion during the teardown still fails this
    // test.
    m_frame->Destroy();
    TestSupport::ProcessPendingEvents();
    wxSetAssertHandler(m_previousAssertHandler);
}

wxCustomTextCtrl* EntryFixture::New(int style, const wxString& value, const wxSize& size, const wxValidator& validator,
                                    const wxPoint& pos)
{
    // The panel owns the field, so callers need not delete it. The id follows from the style: 1002
    // for style 2, 997 for -3.
    return new wxCustomTextCtrl(m_panel, 1000 + style, value, pos, size, Chroma::wxCustomTextCtrlStyle(style),
                                validator, Chroma::Fonts::font_text_default);
}

void EntryFixture::ShowFrame()
{
    m_frame->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
}

void InputFixture::SetUp()
{
    EntryFixture::SetUp();
    // Needs the panel from the base SetUp(). It starts at x = 340, clear of a field with New()'s
    // default place and size, which ends at x = 140.
    m_sink = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(340, 20), wxSize(180, 30));
}

void InputFixture::Start()
{
    // The order matters: the pointer's target is computed from the frame's place on the screen,
    // and the focus can only go to a window that is shown.
    ShowFrame();
    ParkPointer();
    FocusSink();
}

void InputFixture::FocusSink()
{
    m_sink->SetFocus();
    // The focus change is reported through events, so it is waited for instead of being read at
    // once.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the plain field's focus"));
}

::testing::AssertionResult InputFixture::MovePointer(const wxPoint& screen)
{
    m_input.MouseMove(screen);
    return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen; }, "the pointer");
}

void InputFixture::ParkPointer() { ASSERT_TRUE(MovePointer(m_frame->GetScreenPosition() + wxPoint(540, 540))); }

bool KeyPassedOn(wxCustomTextCtrl* field, int code, int modifiers)
{
    return KeyPassedOn(static_cast<wxWindow*>(field->GetTextCtrl()), code, modifiers);
}

bool KeyPassedOn(wxWindow* target, int code, int modifiers)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    // Codes below 127 double as the character, as 65 does for 'A'. WXK_DELETE (127) and special
    // keys such as the arrows have none.
    event.m_uniChar = code < 127 ? code : WXK_NONE;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    event.m_altDown = (modifiers & wxMOD_ALT) != 0;
    // ProcessEvent() is called directly, so nobody else fills in the source and the id that
    // handlers may look at.
    event.SetEventObject(target);
    event.SetId(target->GetId());
    // Nothing in the toolkit handles a key down after the field's handlers:
    // only a handler that did not pass it on makes the event count as
    // processed.
    return !target->GetEventHandler()->ProcessEvent(event);
}

// Only the handlers run. The character is not inserted, so the control's text is the same
// afterwards whatever the answer.
bool CharAccepted(wxTextCtrl* text, wxChar ch)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = ch;
    event.m_uniChar = ch;
    event.SetEventObject(text);
    event.SetId(text->GetId());
    return !text->GetEventHandler()->ProcessEvent(event);
}

bool PasteAllowed(wxTextCtrl* text)
{
    // A clipboard event is a command event and climbs to the parent windows, so a handler on the
    // field around the text control counts as well.
    wxClipboardTextEvent event(wxEVT_TEXT_PASTE, text->GetId());
    event.SetEventObject(text);
    return !text->GetEventHandler()->ProcessEvent(event);
}

// Runs the handlers without moving the real focus, so it also works while the frame is hidden.
void SendKillFocus(wxTextCtrl* text)
{
    wxFocusEvent event(wxEVT_KILL_FOCUS, text->GetId());
    event.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(event);
}

void SetClipboardText(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object; deleting it here would free it twice.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// EXPECT and not ASSERT, because ASSERT contains a return with a value-less statement that a
// constructor does not permit.
ClipboardHeld::ClipboardHeld() { EXPECT_TRUE(wxTheClipboard->Open()); }

ClipboardHeld::~ClipboardHeld() { wxTheClipboard->Close(); }

namespace {

void Record(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    AssertRecorder::Messages().push_back(
        (file + ":" + wxString::Format("%d", line) + " " + func + ": " + cond + " " + msg).ToStdString());
}

}  // namespace

// The handler is a plain function without an object, so the messages live in a static list,
// emptied for each new recorder. Inside a fixture this replaces FailOnAssert until the recorder is
// destroyed.
AssertRecorder::AssertRecorder() : m_previous(wxSetAssertHandler(&Record)) { Messages().clear(); }

AssertRecorder::~AssertRecorder() { wxSetAssertHandler(m_previous); }

std::vector<std::string>& AssertRecorder::Messages()
{
    static std::vector<std::string> messages;
    return messages;
}

void TextWatcher::OnText(wxCommandEvent& event)
{
    seen.push_back(event.GetString());
    event.Skip();
}

wxColour PixelAt(const wxImage& image, const wxPoint& at)
{
    // A point outside the image gives an invalid colour, which Describe() prints as "(none)".
    if (!image.IsOk() || at.x < 0 || at.y < 0 || at.x >= image.GetWidth() || at.y >= image.GetHeight())
        return wxNullColour;
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

std::string Describe(const wxColour& colour)
{
    if (!colour.IsOk())
        return "(none)";
    return "(" + std::to_string(colour.Red()) + ", " + std::to_string(colour.Green()) + ", " +
           std::to_string(colour.Blue()) + ")";
}

wxImage ScreenImage(wxWindow* window)
{
    return TestSupport::CaptureScreenArea(wxRect(window->GetScreenPosition(), window->GetSize()));
}

::testing::AssertionResult ShowsColours(wxWindow* window, const std::vector<std::pair<wxPoint, wxColour>>& probes,
                                        const std::string& what)
{
    // The whole window is read: its parts repaint themselves when they
    // change.
    wxWindow* top = wxGetTopLevelParent(window);
    // Probes count from the window's corner, the image from the top-level window's. With an offset
    // of (20, 20) the probe (5, 5) is read at (25, 25).
    const wxPoint offset = window->GetScreenPosition() - top->GetScreenPosition();
    std::string last;
    const auto matches = [&] {
        const wxImage image = ScreenImage(top);
        // Each attempt starts the text afresh, so a failure reports the last capture only.
        last.clear();
        bool all = true;
        for (const auto& [at, expected] : probes) {
            const wxColour seen = PixelAt(image, at + offset);
            last += " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") " + Describe(seen) + " for " +
                    Describe(expected) + ";";
            // No early exit on a mismatch: the message is to list every probe.
            all = all && seen == expected;
        }
        return all;
    };
    if (TestSupport::WaitUntil(matches, what))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ":" << last;
}

}  // namespace TextEntryKit
