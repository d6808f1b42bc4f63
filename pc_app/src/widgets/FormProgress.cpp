/*
 * Builds and drives a small progress window for an owner that works on the GUI thread. The three
 * constructors end in Build, which makes the optional parts only when it is given their text; a
 * part left out stays null, and the setters test for that. SetProgress remembers the value, Update
 * paints it without waiting for the event loop. Destroy and the destructor share Release, which
 * cuts the ties to the owner, namely its closed flag and its callback.
 */
#include "widgets/FormProgress.h"

#include <wx/panel.h>
#include <wx/stattext.h>

#include "widgets/ChildWindow.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomProgressBar.h"

using Chroma::CustomColor;
using Chroma::DestroyChild;

namespace {

constexpr int kWidth = 600;
constexpr int kHeightWithoutCancel = 140;
constexpr int kHeightWithCancel = 200;

// All texts get the same font and white on the dark panel; position, size and alignment are left
// to the caller.
wxStaticText* NewText(wxWindow* parent, const wxString& label, const wxPoint& at, const wxSize& size, long style)
{
    auto* text = new wxStaticText(parent, wxID_ANY, label, at, size, style);
    text->SetFont(Chroma::Fonts::font_default);
    text->SetForegroundColour(CustomColor::White);
    return text;
}

}  // namespace

FormProgress::FormProgress(wxWindow* parent, wxString message, wxString percentage, wxString counter)
    : wxModalWindow(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kWidth, kHeightWithoutCancel),
                    wxFRAME_FLOAT_ON_PARENT, "modalwindow")
{
    Build(message, &percentage, counter, nullptr);
}

FormProgress::FormProgress(wxWindow* parent, CancelCallback onCancel, wxString message, wxString cancelLabel,
                           wxString counter)
    : wxModalWindow(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kWidth, kHeightWithCancel), wxSTAY_ON_TOP,
                    "modalwindow"),
      m_onCancel(std::move(onCancel))
{
    Build(message, nullptr, counter, &cancelLabel);
}

FormProgress::FormProgress(wxWindow* parent, CancelCallback onCancel, wxString message, wxString cancelLabel,
                           wxString counter, wxString percentage)
    : wxModalWindow(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kWidth, kHeightWithCancel), wxSTAY_ON_TOP,
                    "modalwindow"),
      m_onCancel(std::move(onCancel))
{
    Build(message, &percentage, counter, &cancelLabel);
}

// A null pointer means the part is not wanted, whereas an empty string still creates it. The
// height follows from cancelLabel and has to match the size the constructor gave the window.
void FormProgress::Build(const wxString& message, const wxString* percentage, const wxString& counter,
                         const wxString* cancelLabel)
{
    const int height = cancelLabel != nullptr ? kHeightWithCancel : kHeightWithoutCancel;
    m_outerPanel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, height), wxNO_BORDER);
    m_outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    // Inset by one pixel on each side, 598 x 138 or 598 x 198, so that the grey outer panel shows
    // as a thin frame.
    m_innerPanel = new wxPanel(m_outerPanel, wxID_ANY, wxPoint(1, 1), wxSize(kWidth - 2, height - 2), wxNO_BORDER);
    m_innerPanel->SetBackgroundColour(CustomColor::Black);
    m_innerPanel->SetForegroundColour(CustomColor::White);

    // Starts at 25 and is 412 wide, so it ends at 437, where the percentage begins; a longer
    // message is cut with an ellipsis instead of running into it.
    m_messageText = NewText(m_innerPanel, message, wxPoint(25, 10), wxSize(412, kTextHeight),
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_progressBar = new wxCustomProgressBar(m_innerPanel, wxID_ANY, wxPoint(25, 50), wxSize(550, 30), 0, "progress",
                                            wxColour(0, 255, 0), wxColour(255, 255, 255));
    m_progressBar->SetValue(0);
    if (percentage != nullptr)
        m_percentageText = NewText(m_innerPanel, *percentage, wxPoint(437, 10), wxSize(137, kTextHeight),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_counterText =
        NewText(m_innerPanel, counter, wxPoint(25, 100), wxSize(550, kTextHeight), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    if (cancelLabel != nullptr) {
        // Centred: 244 + 112 / 2 = 300, half of the width of 600.
        m_cancelButton = new wxCustom2Button(m_innerPanel, wxID_ANY, *cancelLabel, wxPoint(244, 145), wxSize(112, 42));
        m_cancelButton->Bind(wxEVT_LEFT_DOWN, &FormProgress::OnCancelDown, this);
    }

    Bind(wxEVT_CLOSE_WINDOW, &FormProgress::OnClose, this);
    CentreOnParent(wxBOTH);
}

FormProgress::~FormProgress()
{
    // Children go before the panels that hold them. A wxWidgets window deletes its children with
    // itself, so destroying a panel first would leave these pointers dangling.
    DestroyChild(m_messageText);
    DestroyChild(m_percentageText);
    DestroyChild(m_counterText);
    DestroyChild(m_progressBar);
    DestroyChild(m_cancelButton);
    DestroyChild(m_innerPanel);
    DestroyChild(m_outerPanel);
    Release();
}

bool FormProgress::Destroy()
{
    // The parts go with the window itself, later: an owner may destroy the
    // window from inside the Cancel callback.
    Release();
    return wxModalWindow::Destroy();
}

void FormProgress::Release()
{
    // Forgetting the pointer after the write keeps the second call, from the destructor after
    // Destroy, from writing to a flag the owner may have given up by then.
    if (m_closed != nullptr) {
        *m_closed = true;
        m_closed = nullptr;
    }
    m_closeProtection = false;
    m_onCancel = nullptr;
}

void FormProgress::SetLabelMessage(wxString text)
{
    if (m_messageText != nullptr)
        m_messageText->SetLabel(text);
}

void FormProgress::SetLabelPercentage(wxString text)
{
    if (m_percentageText != nullptr)
        m_percentageText->SetLabel(text);
}

void FormProgress::SetLabelCounter(wxString text)
{
    if (m_counterText != nullptr)
        m_counterText->SetLabel(text);
}

void FormProgress::SetProgress(int value)
{
    // Kept even while the bar is indeterminate, so that Update(false) can bring it back: after
    // SetProgress(40) and some pulses the bar shows 40 again.
    m_value = value;
    if (m_progressBar != nullptr)
        m_progressBar->SetValue(value);
}

void FormProgress::Update(bool pulse)
{
    if (m_progressBar == nullptr)
        return;
    if (pulse) {
        m_progressBar->SetIsDeterminate(false);
        m_progressBar->Pulse();
    } else {
        // A change of mode starts the bar from 0: the value is given again.
        m_progressBar->SetIsDeterminate(true);
        m_progressBar->SetValue(m_value);
    }
    // Refresh only marks the window as dirty; the base class Update paints it now, which matters
    // while the owner is busy and no events are handled.
    Refresh();
    wxModalWindow::Update();
}

void FormProgress::HideCancelButton()
{
    if (m_cancelButton != nullptr)
        m_cancelButton->Hide();
}

void FormProgress::OnClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed goes through even under protection.
    if (event.CanVeto() && m_closeProtection) {
        event.Veto();
        return;
    }
    // Ends a modal run; a window shown without one stays shown.
    if (IsModal())
        EndModal(16);
    else
        SetReturnCode(16);
}

void FormProgress::OnCancelDown(wxMouseEvent& event)
{
    // A copy: the callback may destroy the window, which forgets it.
    if (CancelCallback callback = m_onCancel)
        callback(event);
    // Lets the button handle the press itself as well. No member is touched after the callback,
    // only the event.
    event.Skip();
}
