/*
 * Builds, wraps, sizes and closes the modal boxes. The constructor stores the message and icon;
 * Init, run from the derived constructor, creates the controls, wraps the text, grows the box to
 * fit and binds the events. Buttons and keys end in CustomClose, where the first code wins, while
 * a close request goes through OnClose and hides the box without a code of its own. A seam may
 * answer in place of the modal loop. These paths and the destructor report to the owner's flag
 * through MarkClosed.
 */
#include "widgets/wxCustomMessageBoxBase.h"

#include <wx/arrstr.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/ChildWindow.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"

using Chroma::CustomColor;
using Chroma::DestroyChild;

wxCustomMessageBoxBase::wxCustomMessageBoxBase(wxWindow* parent, wxString message, wxString title,
                                               Chroma::IconType icon, wxSize size, int style)
    : wxModalWindow(parent, wxID_ANY, title, wxDefaultPosition, size, style, "modalwindow"),
      m_message(message),
      m_icon(icon)
{
}

void wxCustomMessageBoxBase::Init(const wxString& button1Label, const wxString& button2Label, ButtonPlacement placement)
{
    m_closed = nullptr;
    m_closeProtection = false;
    m_button1Down = false;
    m_button2Down = false;

    m_outerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_outerPanel->SetBackgroundColour(CustomColor::CustomGray);
    m_innerPanel = new wxPanel(m_outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_innerPanel->SetBackgroundColour(CustomColor::Black);
    m_innerPanel->SetForegroundColour(CustomColor::White);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    m_messageRow = new wxBoxSizer(wxHORIZONTAL);
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);

    m_iconImage = Chroma::PictureStore::Load(Chroma::IconPictureName(m_icon));
    m_iconControl = new wxGenericStaticBitmap(m_innerPanel, kIconId, m_iconImage, wxDefaultPosition, wxSize(64, 64));

    m_messageText = new wxStaticText(m_innerPanel, kMessageId, wxString());
    m_messageText->SetFont(Chroma::Fonts::font_default);
    m_messageText->SetForegroundColour(CustomColor::White);
    // Runs before WrapMessage, so an override of that can already wrap controls created here.
    wxSizer* textColumn = CreateTextColumn();
    WrapMessage();
    wxSizer* rowBelowMessage = CreateRowBelowMessage();

    m_button1Label = button1Label;
    m_button1 = new wxCustom2Button(m_innerPanel, kButton1Id, button1Label, CustomColor::Black, wxSize(112, 42));
    m_button1->Bind(wxEVT_LEFT_UP, &wxCustomMessageBoxBase::OnClick_Button1, this);
    m_button1->Bind(wxEVT_LEFT_DOWN, &wxCustomMessageBoxBase::OnClick_Button1Down, this);
    m_button1->Bind(wxEVT_LEAVE_WINDOW, &wxCustomMessageBoxBase::OnClick_Button1Leave, this);
    // For an empty label m_button2 stays null, which the later code takes as the mark of a
    // one-button box.
    if (!button2Label.empty()) {
        m_button2Label = button2Label;
        m_button2 = new wxCustom2Button(m_innerPanel, kButton2Id, button2Label, CustomColor::Black, wxSize(112, 42));
        m_button2->Bind(wxEVT_LEFT_UP, &wxCustomMessageBoxBase::OnClick_Button2, this);
        m_button2->Bind(wxEVT_LEFT_DOWN, &wxCustomMessageBoxBase::OnClick_Button2Down, this);
        m_button2->Bind(wxEVT_LEAVE_WINDOW, &wxCustomMessageBoxBase::OnClick_Button2Leave, this);
    }

    m_messageRow->Add(10, 0);
    m_messageRow->Add(m_iconControl, 0, wxALL, 10);
    m_messageRow->Add(5, 0);
    if (textColumn != nullptr)
        m_messageRow->Add(textColumn, 1, wxEXPAND | wxTOP, 10);
    else
        m_messageRow->Add(m_messageText, 1, wxEXPAND | wxTOP, 10);
    m_messageRow->Add(10, 0);

    // The row's items count from 0: spacer, first button, then second button or trailing spacer.
    // HideCancelButton relies on that order. With Right only this leading spacer stretches and
    // pushes the buttons to the right; with Centred both spacers share the free width equally.
    m_buttonRow->Add(10, 1, 1, wxEXPAND);
    m_buttonRow->Add(m_button1, 0, wxTOP | wxBOTTOM, 10);
    if (m_button2 != nullptr)
        m_buttonRow->Add(m_button2, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    if (placement == ButtonPlacement::Centred)
        m_buttonRow->Add(10, 1, 1, wxEXPAND);
    else
        m_buttonRow->Add(10, 1, 0);

    m_mainSizer->Add(m_messageRow, 1, wxEXPAND, 0);
    if (rowBelowMessage != nullptr)
        m_mainSizer->Add(rowBelowMessage, 0, wxALIGN_RIGHT | wxALL, 5);
    m_mainSizer->Add(m_buttonRow, 0, wxEXPAND, 0);
    m_innerPanel->SetSizer(m_mainSizer);

    // One grey pixel frames the black face.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(m_outerSizer);

    // Needs the wrapped text's height, and comes before the centring so that the final size is
    // centred.
    AdjustMessageBoxSize();

    Bind(wxEVT_CLOSE_WINDOW, &wxCustomMessageBoxBase::OnClose, this);
    m_innerPanel->Bind(wxEVT_CHAR_HOOK, &wxCustomMessageBoxBase::OnKeyEvent, this);
    Bind(wxEVT_CHAR_HOOK, &wxCustomMessageBoxBase::OnKeyEvent, this);

    CentreOnParent(wxBOTH);
}

wxCustomMessageBoxBase::~wxCustomMessageBoxBase()
{
    // Covers a box destroyed without having been closed: its owner's flag is still set.
    MarkClosed();
    DestroyChild(m_iconControl);
    // Any further text goes with the inner panel.
    DestroyChild(m_messageText);
    DestroyChild(m_button1);
    DestroyChild(m_button2);
    DestroyChild(m_innerPanel);
}

// When a seam answers, its code is returned at once and no modal loop runs.
int wxCustomMessageBoxBase::ShowAnswerableModal(const wxString& kind, const wxString& detail)
{
    int code = 0;
    if (AnswerThroughSeam(kind, detail, nullptr, code))
        return code;
    return wxModalWindow::ShowModal();
}

bool wxCustomMessageBoxBase::AnswerThroughSeam(const wxString& kind, const wxString& detail, int* value, int& code)
{
    Chroma::Seams::ShownBox shown;
    shown.kind = kind;
    shown.title = GetTitle();
    shown.message = m_message;
    shown.detail = detail;
    shown.icon = static_cast<int>(m_icon);
    shown.buttons.push_back(m_button1Label);
    // A hidden second button is not listed, so the seam gets the buttons as shown.
    if (m_button2 != nullptr && !m_button2Hidden)
        shown.buttons.push_back(m_button2Label);
    shown.value = value;
    if (!Chroma::Seams::AnswerBox(shown, code))
        return false;
    // As if the person had closed it so.
    m_closing = true;
    SetReturnCode(code);
    MarkClosed();
    return true;
}

// Drops the pointer after the one write, so a later call, such as the destructor's, does not touch
// the owner's bool again.
void wxCustomMessageBoxBase::MarkClosed()
{
    if (m_closed == nullptr)
        return;
    *m_closed = true;
    m_closed = nullptr;
}

// Return followed by Escape gives 4: the second call finds m_closing set and its 16 is dropped.
void wxCustomMessageBoxBase::CustomClose(int code)
{
    if (m_closing)
        return;
    m_closing = true;
    MarkClosed();
    // EndModal is for a running modal loop; otherwise the code is stored and the box just hidden.
    if (IsModal()) {
        EndModal(code);
        return;
    }
    SetReturnCode(code);
    Show(false);
}

void wxCustomMessageBoxBase::OnClose(wxCloseEvent& event)
{
    // A request that cannot be vetoed hides the box even under close protection.
    if (event.CanVeto() && m_closeProtection) {
        event.Veto();
        return;
    }
    MarkClosed();
    Show(false);
}

void wxCustomMessageBoxBase::OnKeyEvent(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            OnAcceptKey();
            break;
        case WXK_ESCAPE:
            // From here on a close request is no longer vetoed.
            m_closeProtection = false;
            CustomClose(16);
            break;
        default:
            break;
    }
    // The key goes on to the focused control; where both the panel and the
    // box see it, the second call finds the box closing already.
    event.Skip();
}

void wxCustomMessageBoxBase::OnAcceptKey()
{
    m_closeProtection = false;
    CustomClose(4);
}

// The press only arms the button; the release does the closing.
void wxCustomMessageBoxBase::OnClick_Button1Down(wxMouseEvent& event)
{
    m_button1Down = true;
    event.Skip();
}

// Leaving disarms: press, drag out, come back and release closes nothing.
void wxCustomMessageBoxBase::OnClick_Button1Leave(wxMouseEvent& event)
{
    m_button1Down = false;
    event.Skip();
}

void wxCustomMessageBoxBase::OnClick_Button1(wxMouseEvent& event)
{
    // A release whose press began elsewhere is passed on without closing.
    if (!m_button1Down) {
        event.Skip();
        return;
    }
    m_button1Down = false;
    m_closeProtection = false;
    CustomClose(4);
}

void wxCustomMessageBoxBase::OnClick_Button2Down(wxMouseEvent& event)
{
    m_button2Down = true;
    event.Skip();
}

void wxCustomMessageBoxBase::OnClick_Button2Leave(wxMouseEvent& event)
{
    m_button2Down = false;
    event.Skip();
}

void wxCustomMessageBoxBase::OnClick_Button2(wxMouseEvent& event)
{
    if (!m_button2Down) {
        event.Skip();
        return;
    }
    // Disarmed before closing. The release is not skipped, so its handling ends here.
    m_button2Down = false;
    m_closeProtection = false;
    CustomClose(16);
}

void wxCustomMessageBoxBase::SetLabel(const wxString& message)
{
    // Stored first, because WrapMessage reads m_message and not the control.
    m_message = message;
    WrapMessage();
}

void wxCustomMessageBoxBase::SetButton1Label(wxString label)
{
    // The stored copy is what a seam is shown, so it changes together with the button.
    m_button1Label = label;
    m_button1->SetLabel(label);
}

void wxCustomMessageBoxBase::HideCancelButton(bool hide)
{
    m_buttonRow->Show(static_cast<size_t>(2), !hide);
    // Showing or hiding an item does not move the others; the new layout does.
    m_buttonRow->Layout();
    // Stays false in a one-button box, where item 2 is only the spacer.
    m_button2Hidden = hide && m_button2 != nullptr;
}

// Beside the text the row holds 10 + 84 (icon with borders) + 5 + 10 = 109 pixels and the frame 2,
// so taking off 119 leaves 8 spare. A client width of 400 wraps at 281.
void wxCustomMessageBoxBase::WrapMessage()
{
    if (m_messageText == nullptr)
        return;
    // Wrapping inserts line breaks, so each wrap starts from the message as
    // given.
    WrapText(m_messageText, m_message, GetClientSize().GetWidth() - 119);
}

void wxCustomMessageBoxBase::WrapText(wxStaticText* text, const wxString& message, int width)
{
    text->SetLabel(message);
    text->Wrap(width);
    // The toolkit breaks lines at blanks only; a line still too wide (a
    // Japanese sentence has none) is broken between two characters, so that
    // the text's height counts every line the box shows.
    wxString broken;
    bool changed = false;
    // The '\0' turns off wxSplit's escape character, so a backslash in the message stays plain
    // text.
    const wxArrayString lines = wxSplit(text->GetLabel(), '\n', '\0');
    for (size_t i = 0; i < lines.size(); ++i) {
        wxString rest = lines[i];
        // Five characters of 20 pixels each at width 50: fits falls from 4 to 2, giving lines of
        // 2, 2 and 1. At least one character is cut off per pass, so the loop ends even when a
        // single character is wider than the width.
        while (rest.length() > 1 && text->GetTextExtent(rest).GetWidth() > width) {
            size_t fits = rest.length() - 1;
            while (fits > 1 && text->GetTextExtent(rest.Left(fits)).GetWidth() > width)
                --fits;
            broken += rest.Left(fits) + "\n";
            rest = rest.Mid(fits);
            changed = true;
        }
        broken += rest;
        if (i + 1 < lines.size())
            broken += "\n";
    }
    if (changed)
        text->SetLabel(broken);
}

// Only grows the box, never shrinks it. With a text 80 high and a client height of 150, 172 are
// needed, so 22 are added to the outer height, which keeps the window's borders out of the sum.
void wxCustomMessageBoxBase::AdjustMessageBoxSize()
{
    if (m_messageText == nullptr)
        return;
    m_messageText->Update();
    const wxSize size = GetSize();
    const int clientHeight = GetClientSize().GetHeight();
    const int textHeight = m_messageText->GetSize().GetHeight();
    if (textHeight + 92 > clientHeight)
        SetSize(size.GetWidth(), size.GetHeight() + textHeight + 92 - clientHeight);
}
