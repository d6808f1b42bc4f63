/*
 * Builds a small draggable status window and lets its owner change the texts while work goes on.
 * The setters check their control for null, which covers both a missing error line and a window
 * whose Destroy has already run. CustomClose leads to Destroy, where the closed flag is set and
 * the parts are taken down before the base class destroys the window; OnClose only answers
 * requests and never gets there.
 */
#include "widgets/FormInfo.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

namespace {

wxStaticText* NewText(wxWindow* parent, int id, const wxString& label, const wxSize& size, long style,
                      const wxFont& font)
{
    auto* text = new wxStaticText(parent, id, label, wxDefaultPosition, size, style);
    text->SetFont(font);
    text->SetForegroundColour(CustomColor::White);
    return text;
}

}  // namespace

FormInfo::FormInfo(wxWindow* parent, wxString message, long style, wxSize size, bool withErrorLine)
    : wxModalWindow(parent, wxID_ANY, wxString(), wxDefaultPosition, size, style, "modalwindow")
{
    m_outerPanel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), size, wxNO_BORDER);
    m_outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    m_innerPanel = new wxPanel(m_outerPanel, kInnerPanelId, wxPoint(1, 1),
                               wxSize(size.GetWidth() - 2, size.GetHeight() - 2), wxNO_BORDER);
    m_innerPanel->SetBackgroundColour(CustomColor::Black);
    m_innerPanel->SetForegroundColour(CustomColor::White);

    m_innerSizer = new wxBoxSizer(wxVERTICAL);
    m_message = NewText(m_innerPanel, kMessageId, message, wxSize(348, 35), 0, Chroma::Fonts::font_default);
    m_innerSizer->Add(m_message, 1, wxEXPAND | wxALL, 5);
    if (withErrorLine) {
        m_errorLine =
            NewText(m_innerPanel, kErrorLineId, wxString(), wxSize(340, 35), 0, Chroma::Fonts::font_about_text1);
        m_errorLine->Wrap(m_errorWrapWidth);
        m_innerSizer->Add(m_errorLine, 1, wxEXPAND | wxALL, 5);
    }
    m_secondLine = NewText(m_innerPanel, kSecondLineId, wxGetTranslation("MSG_LOADING"), wxSize(338, 35),
                           wxALIGN_RIGHT | wxST_NO_AUTORESIZE, Chroma::Fonts::font_default);
    m_innerSizer->Add(m_secondLine, 1, wxEXPAND | wxALL, 5);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(m_outerSizer);

    // Mouse events do not propagate to parent windows in wxWidgets, so each part needs its own
    // binding for a drag to start on it.
    for (wxWindow* part : {static_cast<wxWindow*>(m_innerPanel), static_cast<wxWindow*>(m_message),
                           static_cast<wxWindow*>(m_errorLine), static_cast<wxWindow*>(m_secondLine)}) {
        if (part == nullptr)
            continue;
        part->Bind(wxEVT_MOTION, &FormInfo::OnMouse, this);
        part->Bind(wxEVT_LEAVE_WINDOW, &FormInfo::OnMouse, this);
    }
    Bind(wxEVT_CLOSE_WINDOW, &FormInfo::OnClose, this);
    Layout();
    CentreOnParent(wxBOTH);
}

FormInfo::~FormInfo() = default;

void FormInfo::SetLabel(const wxString& message)
{
    if (m_message != nullptr)
        m_message->SetLabel(message);
}

void FormInfo::SetLabel2(wxString text)
{
    if (m_secondLine == nullptr)
        return;
    m_secondLine->SetLabel(text);
    // Refresh and Update paint right away, so the text appears even while the owner's work keeps
    // the event loop waiting.
    m_secondLine->Refresh();
    m_secondLine->Update();
}

void FormInfo::SetMeasureErrorLabel(wxString text)
{
    if (m_errorLine == nullptr)
        return;
    m_errorLine->SetLabel(text);
    // Wrap puts its line breaks into the label itself, so each new text has to be wrapped again.
    m_errorLine->Wrap(m_errorWrapWidth);
    m_errorLine->Refresh();
    m_errorLine->Update();
}

void FormInfo::CustomClose(int)
{
    if (m_closeProtection)
        return;
    Destroy();
}

bool FormInfo::Destroy()
{
    m_closeProtection = false;
    // The owner's bool must stay valid until this point; clearing the pointer makes a second call
    // leave it alone.
    if (m_closed != nullptr) {
        *m_closed = true;
        m_closed = nullptr;
    }
    // Only the texts this window was built with.
    for (wxStaticText** text : {&m_message, &m_errorLine, &m_secondLine}) {
        if (*text == nullptr)
            continue;
        (*text)->Destroy();
        *text = nullptr;
    }
    // The texts are children of this panel and would be deleted with it, so they go first, while
    // their pointers are still valid.
    if (m_innerPanel != nullptr) {
        m_innerPanel->Destroy();
        m_innerPanel = nullptr;
    }
    return wxModalWindow::Destroy();
}

void FormInfo::OnClose(wxCloseEvent& event)
{
    // A forced close cannot be vetoed, so protection does not answer it; without Skip the default
    // close handling does not run either.
    if (event.CanVeto() && m_closeProtection) {
        event.Veto();
        return;
    }
    // Accepted, and the window stays: only its owner closes it.
}

void FormInfo::OnMouse(wxMouseEvent& event)
{
    if (!m_movable)
        return;
    if (event.LeftIsDown()) {
        // Screen coordinates: the window moves under the pointer.
        const wxPoint pointer = wxGetMousePosition();
        // The first motion with the button down has no earlier position and only records one.
        // After that, a pointer going from (200, 100) to (207, 98) moves the window 7 right and 2
        // up.
        if (m_lastMouseX != -1 || m_lastMouseY != -1) {
            const wxPoint at = GetPosition();
            Move(at.x + pointer.x - m_lastMouseX, at.y + pointer.y - m_lastMouseY);
        }
        m_lastMouseX = pointer.x;
        m_lastMouseY = pointer.y;
    } else {
        m_lastMouseX = -1;
        m_lastMouseY = -1;
    }
    event.Skip();
}
