// What the text-entry tests share: a frame to build fields in, the fields'
// own events sent as the toolkit sends them (telling whether a handler
// passed them on), the clipboard owned by the test, a recorder of toolkit
// assertions, a watcher of text-changed events and screen pixels.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "widgets/wxCustomTextCtrl.h"

namespace TextEntryKit {

// A frame on black, away from the places where other window tests open
// theirs; shown only when a test asks for it. A toolkit assertion fails the
// running test instead of opening a dialog.
class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A field of the style in the frame.
    wxCustomTextCtrl* New(int style, const wxString& value = wxString(), const wxSize& size = wxSize(120, 36),
                          const wxValidator& validator = wxDefaultValidator, const wxPoint& pos = wxPoint(20, 20));
    // Shows the frame and waits until it is on the screen.
    void ShowFrame();

    wxAssertHandler_t m_previousAssertHandler = nullptr;
    wxFrame* m_frame = nullptr;
    // The frame's one child, filling it; the fields are built on it.
    wxPanel* m_panel = nullptr;
};

// A frame with a plain text field that can hold the focus elsewhere. A
// test builds its fields, then calls Start(): the frame is shown, the
// pointer parked in an empty corner of the frame and the focus put on the
// plain field. Without a window manager the X server's keyboard focus
// follows the pointer: a pointer outside the frame would take the focus
// from it.
//
// Fields are built before the frame is shown: GTK changes the colours of a
// field built into a shown window through a transition that Xvfb's slow
// frame clock takes seconds to finish.
class InputFixture : public EntryFixture {
protected:
    void SetUp() override;
    void Start();

    void FocusSink();
    ::testing::AssertionResult MovePointer(const wxPoint& screen);
    void ParkPointer();

    wxTextCtrl* m_sink = nullptr;
    wxUIActionSimulator m_input;
};

// Key down with the code and modifiers, sent to the field's text control;
// true when the field's handlers passed it on to the text control.
bool KeyPassedOn(wxCustomTextCtrl* field, int code, int modifiers = 0);
// The same sent to any window.
bool KeyPassedOn(wxWindow* target, int code, int modifiers = 0);
// A typed character as the validator sees it; true when it may be inserted.
bool CharAccepted(wxTextCtrl* text, wxChar ch);
// The paste request of the text control; true when the paste may go ahead.
bool PasteAllowed(wxTextCtrl* text);
// The text control's focus loss, as the toolkit reports it.
void SendKillFocus(wxTextCtrl* text);

// Puts the text on the X clipboard, owned by this process.
void SetClipboardText(const wxString& text);

// Holds the clipboard open, so that nobody else can open it.
class ClipboardHeld {
public:
    ClipboardHeld();
    ~ClipboardHeld();
};

// Collects the toolkit's assertion messages instead of showing them.
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    static std::vector<std::string>& Messages();

private:
    wxAssertHandler_t m_previous;
};

// Records every text-changed event of a control it is connected to and
// passes it on. Bound after the field's own handlers, it runs first.
class TextWatcher : public wxEvtHandler {
public:
    void OnText(wxCommandEvent& event);
    std::vector<wxString> seen;
};

// The pixel of the image, as a colour (alpha ignored).
wxColour PixelAt(const wxImage& image, const wxPoint& at);
std::string Describe(const wxColour& colour);

// What the screen shows of the window now, after pending paints.
wxImage ScreenImage(wxWindow* window);

// Waits until the window on the screen shows the expected colour at each
// point (window coordinates); the failure names what was seen last.
::testing::AssertionResult ShowsColours(wxWindow* window, const std::vector<std::pair<wxPoint, wxColour>>& probes,
                                        const std::string& what);

}  // namespace TextEntryKit
