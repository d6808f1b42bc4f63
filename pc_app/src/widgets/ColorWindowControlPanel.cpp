/*
 * Lets the user mix a colour from three channel fields and show it in a separate window. Typing,
 * spinning and the up and down buttons all end in ChangeColor, which passes the colour to the
 * caller's storage, the show button and the open window. ShowColorWindow creates the window and
 * disables the show button; OnWindowClose stores the window's place, destroys it and enables the
 * button again. m_stepping holds ChangeColor back while several fields are being rewritten.
 */
#include "widgets/ColorWindowControlPanel.h"

#include <algorithm>

#include <wx/sizer.h>

#include "core/DisplayUtils.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxBarSeparatorPanel.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxDownButton.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxUpButton.h"

using Chroma::CustomColor;
using Chroma::Fonts;
using Chroma::FormColorWnd;

namespace {

const wxSize kDefaultWindowSize(FormColorWnd::kDefaultWidth, FormColorWnd::kDefaultHeight);

}  // namespace

// With a null owner the panel stays empty: no child is created and no event is bound. That is why
// many methods here test m_owner before they touch a child.
ColorWindowControlPanel::ColorWindowControlPanel(wxWindow* parent, wxFrame* owner, int id, wxPoint position,
                                                 wxSize size, long layout)
    : wxPanel(parent, id, position, size, wxBORDER_NONE),
      m_owner(owner),
      m_upTimer(this, kUpButtonId),
      m_downTimer(this, kDownButtonId),
      m_colorWindowStyle(wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP)
{
    if (m_owner == nullptr)
        return;

    m_innerPanel = new wxPanel(this, wxID_ANY);
    m_innerPanel->SetBackgroundColour(CustomColor::CustomGray);
    m_innerPanel->SetForegroundColour(CustomColor::White);
    m_innerPanel->SetFont(wxFont(wxFontInfo(13).FaceName("Helvetica").Light()));

    m_colorLabel = new wxCustomStaticText(m_innerPanel, wxID_ANY, wxGetTranslation("COLOR_LABEL"), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
    m_colorLabel->SetFont(Fonts::font_labels);
    const char* const captionKeys[3] = {"COLOR_RED_SPIN", "COLOR_GREEN_SPIN", "COLOR_BLUE_SPIN"};
    const int spinIds[3] = {kRedSpinId, kGreenSpinId, kBlueSpinId};
    for (int c = 0; c < 3; ++c) {
        m_channelCaptions[c] = new wxCustomStaticText(m_innerPanel, wxID_ANY, wxGetTranslation(captionKeys[c]),
                                                      wxDefaultPosition, wxDefaultSize, 0, "staticText");
        m_spins[c] = new wxCustomSpinCtrl(m_innerPanel, spinIds[c], wxDefaultPosition, wxSize(75, 36), 0, 255, 255,
                                          Fonts::font_large_spinctrl);
    }
    m_upButton = new wxUpButton(m_innerPanel, kUpButtonId, wxString(), CustomColor::CustomGray, wxSize(54, 54));
    m_downButton = new wxDownButton(m_innerPanel, kDownButtonId, wxString(), CustomColor::CustomGray, wxSize(54, 54));
    m_showButton = new wxColorWinButton(m_innerPanel, kShowButtonId, wxGetTranslation("COLOR_SHOW_BUTTON"),
                                        CustomColor::CustomGray, wxSize(130, 54));

    // The drawn buttons keep their size in the sizers.
    for (wxWindow* fixed : {static_cast<wxWindow*>(m_upButton), static_cast<wxWindow*>(m_downButton),
                            static_cast<wxWindow*>(m_showButton)})
        fixed->SetMinSize(fixed->GetSize());
    // Each field fitted to its own contents (not the field's own Fit, which
    // fits its parent to it).
    for (wxCustomSpinCtrl* spin : m_spins) {
        spin->wxPanel::Fit();
        spin->SetMinSize(spin->GetSize());
    }

    // Any layout value other than 2 gives the first layout.
    if (layout == 2)
        BuildLayout2();
    else
        BuildLayout1();

    for (wxCustomSpinCtrl* spin : m_spins) {
        // The toolkit reports the step itself after the field has taken it.
        spin->GetSpinButton()->Bind(wxEVT_SPIN, &ColorWindowControlPanel::OnSpin, this);
        spin->GetTextCtrl()->Bind(wxEVT_TEXT, &ColorWindowControlPanel::OnText, this);
        spin->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &ColorWindowControlPanel::OnTextEnter, this);
    }
    m_upButton->Bind(wxEVT_LEFT_DOWN, &ColorWindowControlPanel::OnUpPress, this);
    // wxWidgets reports the second press of a double click as this event instead of a left down.
    // Without it, every second step of fast clicking would be lost.
    m_upButton->Bind(wxEVT_LEFT_DCLICK, &ColorWindowControlPanel::OnUpPress, this);
    m_upButton->Bind(wxEVT_LEFT_UP, &ColorWindowControlPanel::OnUpRelease, this);
    m_upButton->Bind(wxEVT_LEAVE_WINDOW, &ColorWindowControlPanel::OnUpLeave, this);
    m_downButton->Bind(wxEVT_LEFT_DOWN, &ColorWindowControlPanel::OnDownPress, this);
    m_downButton->Bind(wxEVT_LEFT_DCLICK, &ColorWindowControlPanel::OnDownPress, this);
    m_downButton->Bind(wxEVT_LEFT_UP, &ColorWindowControlPanel::OnDownRelease, this);
    m_downButton->Bind(wxEVT_LEAVE_WINDOW, &ColorWindowControlPanel::OnDownLeave, this);
    m_showButton->Bind(wxEVT_LEFT_UP, &ColorWindowControlPanel::OnShowRelease, this);
    // The timers carry the ids of their buttons, so the id alone separates the two timer events.
    Bind(wxEVT_TIMER, &ColorWindowControlPanel::OnUpTimer, this, kUpButtonId);
    Bind(wxEVT_TIMER, &ColorWindowControlPanel::OnDownTimer, this, kDownButtonId);
    // Gives the show button the colour of the fields' starting values.
    ChangeColor();
}

// The colour window is a child of the owner, not of this panel, so it can still exist here. Its
// handlers point to this object and must be unbound before the object goes.
ColorWindowControlPanel::~ColorWindowControlPanel()
{
    m_upTimer.Stop();
    m_downTimer.Stop();
    if (FormColorWnd* window = m_colorWindow.get()) {
        window->Unbind(wxEVT_CLOSE_WINDOW, &ColorWindowControlPanel::OnWindowClose, this);
        window->Unbind(wxEVT_SIZE, &ColorWindowControlPanel::OnWindowPlace, this);
        window->Unbind(wxEVT_MOVE, &ColorWindowControlPanel::OnWindowPlace, this);
        // A window already on its way out must not be destroyed a second time.
        if (!window->IsBeingDeleted())
            window->Destroy();
    }
}

void ColorWindowControlPanel::BuildLayout1()
{
    // The end caps are one pixel taller than asked; the sizer keeps that.
    m_leftCap = new wxRoundedPanel(m_innerPanel, 1, wxSize(10, 62));
    m_rightCap = new wxRoundedPanel(m_innerPanel, 2, wxSize(8, 62));
    m_leftCap->SetMinSize(m_leftCap->GetSize());
    m_rightCap->SetMinSize(m_rightCap->GetSize());
    m_separator = new wxBarSeparatorPanel(m_innerPanel, wxSize(10, 62));
    m_separator->SetMinSize(m_separator->GetSize());

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_innerSizer->Add(m_leftCap, 0);
    // This spacer and the one before the right cap have equal weight, so the controls stay centred
    // between the caps when the bar is widened.
    m_innerSizer->AddStretchSpacer(3);
    m_innerSizer->Add(m_colorLabel, 0, wxTOP, 22);
    m_innerSizer->AddSpacer(10);
    m_innerSizer->Add(m_separator, 0);
    m_innerSizer->AddSpacer(10);
    for (int c = 0; c < 3; ++c) {
        if (c > 0)
            m_innerSizer->AddSpacer(10);
        m_innerSizer->Add(m_channelCaptions[c], 0, wxTOP, 22);
        m_innerSizer->Add(m_spins[c], 0, wxTOP, 14);
    }
    m_innerSizer->AddSpacer(25);
    // The items are aligned to the top and set by their borders: 4 above a button 54 high leaves 4
    // below it in a bar of 62.
    m_innerSizer->Add(m_downButton, 0, wxTOP, 4);
    m_innerSizer->AddSpacer(10);
    m_innerSizer->Add(m_upButton, 0, wxTOP, 4);
    m_innerSizer->AddSpacer(25);
    m_innerSizer->Add(m_showButton, 0, wxTOP, 4);
    m_innerSizer->AddStretchSpacer(3);
    m_innerSizer->Add(m_rightCap, 0);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 with wxEXPAND makes the inner panel fill the whole control.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND);
    SetSizer(m_outerSizer);
    Layout();
}

// Builds the bar without a separator and without stretch spacers, so its parts keep fixed
// distances whatever the panel's width.
void ColorWindowControlPanel::BuildLayout2()
{
    // Child of the outer panel, unlike the right cap, because it is placed in the outer sizer; a
    // sizer manages children of the window it is set on.
    m_leftCap = new wxRoundedPanel(this, 1, wxSize(10, 62));
    m_rightCap = new wxRoundedPanel(m_innerPanel, 2, wxSize(8, 62));
    m_leftCap->SetMinSize(m_leftCap->GetSize());
    m_rightCap->SetMinSize(m_rightCap->GetSize());

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_innerSizer->Add(m_colorLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_innerSizer->AddSpacer(120);
    for (int c = 0; c < 3; ++c) {
        if (c > 0)
            m_innerSizer->AddSpacer(10);
        m_innerSizer->Add(m_channelCaptions[c], 0, wxALIGN_CENTER_VERTICAL);
        m_innerSizer->Add(m_spins[c], 0, wxALIGN_CENTER_VERTICAL);
    }
    m_innerSizer->AddSpacer(25);
    m_innerSizer->Add(m_downButton, 0, wxALIGN_CENTER_VERTICAL);
    m_innerSizer->AddSpacer(10);
    m_innerSizer->Add(m_upButton, 0, wxALIGN_CENTER_VERTICAL);
    m_innerSizer->AddSpacer(25);
    m_innerSizer->Add(m_showButton, 0, wxALIGN_CENTER_VERTICAL);
    // 94 after the show button, with the right cap pulled 50 back over it.
    m_innerSizer->AddSpacer(94 - 50);
    m_innerSizer->Add(m_rightCap, 0);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_outerSizer->Add(m_leftCap, 0, wxLEFT, 31);
    // Proportion 0 keeps the inner panel at its natural width, which is why Layout has to refresh
    // its best size.
    m_outerSizer->Add(m_innerPanel, 0);
    SetSizer(m_outerSizer);
    Layout();
}

bool ColorWindowControlPanel::Layout()
{
    // The captions take their final width only once they are realised; the
    // inner panel's natural size follows them.
    if (m_innerPanel != nullptr)
        m_innerPanel->InvalidateBestSize();
    return wxPanel::Layout();
}

// Keeps the pointers, not the values: the storage stays the caller's and must live as long as this
// panel may use it. ShowColorWindow reads the place from it and StoreWindowPlace writes it back.
// If either pointer is null, the place is neither restored nor stored.
void ColorWindowControlPanel::SetLastSizePosition(wxSize* size, wxPoint* position)
{
    if (m_owner == nullptr)
        return;
    m_lastSize = size;
    m_lastPosition = position;
    if (position != nullptr) {
        const int index = DisplayUtils::FindDisplayContaining(DisplayUtils::GetDisplays(), *position);
        // A position on no display keeps the previous index.
        if (index >= 0)
            m_displayIndex = index;
    }
}

// Keeps the pointer, and ChangeColor writes each new colour through it, so the storage must
// outlive its use here. A null pointer ends the writing and leaves the fields unchanged.
void ColorWindowControlPanel::SetLastColor(wxColour* colour)
{
    if (m_owner == nullptr)
        return;
    m_lastColour = colour;
    if (colour != nullptr)
        SetInitialColor(*colour);
}

void ColorWindowControlPanel::SetInitialColor(wxColour colour)
{
    if (m_owner == nullptr)
        return;
    // Read before the first field's change writes the storage back.
    const int values[3] = {colour.Red(), colour.Green(), colour.Blue()};
    // Each field's change can write the storage by itself. Going from white to (10, 20, 30), it
    // may pass through (10, 255, 255) and (10, 20, 255) first.
    for (int c = 0; c < 3; ++c)
        m_spins[c]->SetValue(values[c]);
}

// Takes effect when the next colour window is created; one already open keeps its style.
void ColorWindowControlPanel::SetColorWindowStyle(int style) { m_colorWindowStyle = style; }

// The one place where the fields become a colour. It does nothing while m_stepping is set, so code
// that sets the flag has to call it after clearing the flag.
void ColorWindowControlPanel::ChangeColor()
{
    if (m_owner == nullptr || m_stepping)
        return;
    int values[3];
    for (int c = 0; c < 3; ++c)
        values[c] = std::clamp(m_spins[c]->GetValue(), 0, 255);
    const wxColour colour(values[0], values[1], values[2]);
    if (m_lastColour != nullptr)
        *m_lastColour = colour;
    m_showButton->SetPanelBackgroundColor(colour);
    if (FormColorWnd* window = m_colorWindow.get())
        window->SetBackgroundColour(colour);
}

// Moves the three channels together by one; only the sign of delta counts. A channel at its limit
// stays there while the others move, so up then down need not restore the colour: (255, 100, 0)
// goes to (255, 101, 1) and then to (254, 100, 0).
void ColorWindowControlPanel::Step(int delta)
{
    // Holds back the change events of the single fields, so the colour is applied once, with all
    // three channels moved.
    m_stepping = true;
    for (wxCustomSpinCtrl* spin : m_spins) {
        const int value = spin->GetValue();
        if (delta > 0 && value < 255)
            spin->SetValue(value + 1);
        else if (delta < 0 && value > 0)
            spin->SetValue(value - 1);
    }
    m_stepping = false;
    ChangeColor();
}

// Opens the colour window if there is none. With resetToWhite the fields are set to 255 even when
// the window is already open, because the reset comes before the early return.
void ColorWindowControlPanel::ShowColorWindow(bool resetToWhite)
{
    if (m_owner == nullptr)
        return;
    // Stays disabled as long as the window exists; OnWindowClose enables it again.
    m_showButton->SetEnabled(false);
    if (resetToWhite) {
        for (wxCustomSpinCtrl* spin : m_spins)
            spin->SetValue(255);
    }
    m_showButton->SetPressed(false);
    if (m_colorWindow)
        return;

    FormColorWnd* window = nullptr;
    if (m_lastSize != nullptr && m_lastPosition != nullptr) {
        window = new FormColorWnd(m_owner, wxGetTranslation("COLOR_TITLE"), *m_lastSize,
                                  wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
        int primary = 0;
        // A stored place can lie outside the present displays, for example after a monitor was
        // removed. The default size and a centred position then replace it, in the caller's
        // storage too.
        if (DisplayUtils::IsOutofDisplayArea(m_lastSize, m_lastPosition, m_displayIndex, primary)) {
            *m_lastPosition = DisplayUtils::GetPositionToCenterWindow(kDefaultWindowSize, primary);
            *m_lastSize = kDefaultWindowSize;
            // The window was created with the stored size, so it has to be resized as well.
            window->SetSize(kDefaultWindowSize);
        }
        window->Move(*m_lastPosition);
    } else {
        window = new FormColorWnd(m_owner, wxGetTranslation("COLOR_TITLE"), kDefaultWindowSize,
                                  wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
    }
    // Set before the handlers are bound, since they compare the event's window with it, and before
    // ChangeColor, which colours the window through it.
    m_colorWindow = window;
    window->Bind(wxEVT_CLOSE_WINDOW, &ColorWindowControlPanel::OnWindowClose, this);
    // Bound only after the sizing and moving above, so that setting up the window does not itself
    // count as a new place to store.
    window->Bind(wxEVT_SIZE, &ColorWindowControlPanel::OnWindowPlace, this);
    window->Bind(wxEVT_MOVE, &ColorWindowControlPanel::OnWindowPlace, this);
    window->SetWindowStyleFlag(m_colorWindowStyle);
    // Colours the window before it is displayed.
    ChangeColor();
    window->Display();
}

// Only asks the window to close. The close event leads to OnWindowClose, which stores the place
// and destroys the window; a hidden window is left alone.
void ColorWindowControlPanel::CloseColorWindow()
{
    if (FormColorWnd* window = m_colorWindow.get()) {
        if (window->IsShown())
            window->Close(false);
    }
}

bool ColorWindowControlPanel::isColorWindowOpen() const
{
    const FormColorWnd* window = m_colorWindow.get();
    return window != nullptr && window->IsShown();
}

// Enables or disables the whole panel together with an open colour window's own controls.
void ColorWindowControlPanel::EnableControls(bool enable)
{
    if (m_owner == nullptr)
        return;
    // While a window exists the show button has to stay disabled, so enabling the panel must not
    // touch it.
    if (!m_colorWindow)
        m_showButton->SetEnabled(enable);
    // A disabled button gets no release: a repeat running now would never end.
    if (!enable) {
        m_upTimer.Stop();
        m_downTimer.Stop();
    }
    for (wxCustomSpinCtrl* spin : m_spins)
        spin->Enable(enable);
    m_upButton->SetEnabled(enable);
    m_downButton->SetEnabled(enable);
    for (wxCustomStaticText* caption : m_channelCaptions)
        caption->SetForegroundColour(enable ? CustomColor::White : CustomColor::CustomGray2);
    if (FormColorWnd* window = m_colorWindow.get())
        window->EnableControls(enable);
    Refresh();
}

// Acts on the open window's controls or, with no window, on the show button. The fields and the up
// and down buttons keep their state.
void ColorWindowControlPanel::EnableControlsWindowOnly(bool enable)
{
    if (m_owner == nullptr)
        return;
    if (FormColorWnd* window = m_colorWindow.get())
        window->EnableControls(enable);
    else
        m_showButton->SetEnabled(enable);
    Refresh();
}

void ColorWindowControlPanel::EnableColorWindow(bool enable)
{
    FormColorWnd* window = m_colorWindow.get();
    if (window != nullptr && window->IsShown())
        window->EnableCloseButton(enable);
}

void ColorWindowControlPanel::OnSpin(wxSpinEvent& event)
{
    // The event names the inner spin button, so the field it belongs to is looked up by that.
    auto* button = static_cast<wxWindow*>(event.GetEventObject());
    for (wxCustomSpinCtrl* spin : m_spins) {
        if (spin->GetSpinButton() != button)
            continue;
        // Rewrites the text even when the step left the value as it was.
        m_stepping = true;
        const int value = spin->GetValue();
        // Sets a different value first so that the second call is a real change: 0 goes through 1,
        // and 255 goes through 0. m_stepping keeps this passing value out of the caller's storage.
        spin->SetValue(value == 0 ? 1 : 0);
        spin->SetValue(value);
        m_stepping = false;
    }
    ChangeColor();
    event.Skip();
}

void ColorWindowControlPanel::OnText(wxCommandEvent& event)
{
    ChangeColor();
    event.Skip();
}

void ColorWindowControlPanel::OnTextEnter(wxCommandEvent& event)
{
    // Put off until the key event has been handled, then the focus leaves the field for the last
    // caption.
    CallAfter([this] { m_channelCaptions[2]->SetFocus(); });
    event.Skip();
}

// Steps at once, then starts the repeat after a longer or shorter first delay of its own. The down
// button is disabled meanwhile, so the two repeats cannot run against each other.
void ColorWindowControlPanel::OnUpPress(wxMouseEvent& event)
{
    if (m_upButton->IsEnabled()) {
        m_downButton->SetEnabled(false);
        Step(1);
        m_upTimer.StartOnce(kFirstRepeatMs);
    }
    event.Skip();
}

void ColorWindowControlPanel::OnUpRelease(wxMouseEvent& event)
{
    // If the panel was disabled during the press, the release must not enable the down button
    // again.
    if (m_upButton->IsEnabled()) {
        m_upTimer.Stop();
        m_downButton->SetEnabled(true);
    }
    event.Skip();
}

void ColorWindowControlPanel::OnUpLeave(wxMouseEvent& event)
{
    // A running timer means the button is being held. Without this test, a pointer merely passing
    // over would enable the down button even on a disabled panel.
    if (m_upTimer.IsRunning()) {
        m_upTimer.Stop();
        m_downButton->SetEnabled(true);
    }
    event.Skip();
}

// Mirrors OnUpPress: steps down at once and disables the up button until the release or until the
// pointer leaves.
void ColorWindowControlPanel::OnDownPress(wxMouseEvent& event)
{
    if (m_downButton->IsEnabled()) {
        m_upButton->SetEnabled(false);
        Step(-1);
        m_downTimer.StartOnce(kFirstRepeatMs);
    }
    event.Skip();
}

void ColorWindowControlPanel::OnDownRelease(wxMouseEvent& event)
{
    if (m_downButton->IsEnabled()) {
        m_downTimer.Stop();
        m_upButton->SetEnabled(true);
    }
    event.Skip();
}

void ColorWindowControlPanel::OnDownLeave(wxMouseEvent& event)
{
    // As in OnUpLeave, only a held button has anything to end.
    if (m_downTimer.IsRunning()) {
        m_downTimer.Stop();
        m_upButton->SetEnabled(true);
    }
    event.Skip();
}

void ColorWindowControlPanel::OnUpTimer(wxTimerEvent&)
{
    {
        wxMutexLocker lock(m_mutex);
        Step(1);
    }
    // The timer is one-shot and restarted only after the step, so a slow step delays the next one
    // instead of letting ticks pile up. Stopping the timer therefore ends the repeat.
    m_upTimer.StartOnce(kRepeatMs);
}

void ColorWindowControlPanel::OnDownTimer(wxTimerEvent&)
{
    {
        wxMutexLocker lock(m_mutex);
        Step(-1);
    }
    // Restarted after the step, as in OnUpTimer, with the lock already released.
    m_downTimer.StartOnce(kRepeatMs);
}

void ColorWindowControlPanel::OnShowRelease(wxMouseEvent& event)
{
    // Opens the window only if the button reports itself pressed, and keeps the current colour.
    // Skipping the event lets the button handle the release too.
    if (m_showButton->IsPressedDown())
        ShowColorWindow(false);
    event.Skip();
}

// Writes the window's place through the caller's pointers and notes its display for the check at
// the next opening. On no known display, the old index stays.
void ColorWindowControlPanel::StoreWindowPlace(wxWindow* window)
{
    if (m_lastSize == nullptr || m_lastPosition == nullptr)
        return;
    *m_lastPosition = window->GetPosition();
    *m_lastSize = window->GetSize();
    const int index = DisplayUtils::FindDisplayContaining(DisplayUtils::GetDisplays(), *m_lastPosition);
    if (index >= 0)
        m_displayIndex = index;
}

// Takes the base event type because it serves both size and move events. Skip leaves the frame its
// own handling of them.
void ColorWindowControlPanel::OnWindowPlace(wxEvent& event)
{
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    if (window != nullptr && window == m_colorWindow.get())
        StoreWindowPlace(window);
    event.Skip();
}

void ColorWindowControlPanel::OnWindowClose(wxCloseEvent& event)
{
    FormColorWnd* window = m_colorWindow.get();
    if (window == nullptr || event.GetEventObject() != window) {
        event.Skip();
        return;
    }
    // Read while the window still exists, since its position and size are gone once it is
    // destroyed.
    StoreWindowPlace(window);
    // Unbound before Destroy, so that events during the teardown do not come back to this panel.
    window->Unbind(wxEVT_CLOSE_WINDOW, &ColorWindowControlPanel::OnWindowClose, this);
    window->Unbind(wxEVT_SIZE, &ColorWindowControlPanel::OnWindowPlace, this);
    window->Unbind(wxEVT_MOVE, &ColorWindowControlPanel::OnWindowPlace, this);
    // Cleared so that the next ShowColorWindow creates a new window. The event is not skipped,
    // because the close is completed here.
    m_colorWindow = nullptr;
    window->Destroy();
    m_showButton->SetEnabled(true);
}
