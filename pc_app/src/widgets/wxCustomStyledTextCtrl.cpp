/*
 * Wraps a wxStyledTextCtrl in two panels and puts an optional line column, itself an object of
 * this class, to its left. The outer panel's background shows as a one-pixel frame and the inner
 * one's as the border above and below the text; ShowFocus recolours both. Text changes go through
 * Writable, which opens a read-only text for the moment of the change. Mouse, key and focus events
 * of the styled text pass through handlers here, and most of these ask the switch set by
 * SetEnabledUserAction whether to act or pass the event on.
 */
#include "widgets/wxCustomStyledTextCtrl.h"

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;
using Chroma::CustomTextCtrlColor2;

namespace {

struct StyleChoice {
    long flags;
    int wrapMode;
};

StyleChoice ChooseStyle(Chroma::wxCustomStyledTextCtrlStyle style)
{
    switch (style) {
        case Chroma::STYLED_TEXT_READONLY_LINE:
            return {wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_READONLY | wxTE_NO_VSCROLL, wxSTC_WRAP_NONE};
        case Chroma::STYLED_TEXT_READONLY:
            return {wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL, wxSTC_WRAP_WORD};
        case Chroma::STYLED_TEXT_EDITABLE:
            return {wxTE_MULTILINE, wxSTC_WRAP_WORD};
        default:
            return {wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_NO_VSCROLL, wxSTC_WRAP_NONE};
    }
}

}  // namespace

// The id goes to the styled text and the panel takes wxID_ANY, so the text's events carry the id
// the owner chose. The validator is used only for the line column. Both sizers must exist before
// the closing Layout, which uses them unchecked.
wxCustomStyledTextCtrl::wxCustomStyledTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                               Chroma::wxCustomStyledTextCtrlStyle style, const wxValidator& validator,
                                               wxFont& font, int border, bool lineNumbers)
    : wxPanel(parent, wxID_ANY, pos, size, wxBORDER_NONE, wxTextCtrlNameStr), m_style(style), m_lineNumbers(lineNumbers)
{
    const StyleChoice choice = ChooseStyle(style);

    m_innerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, wxPanelNameStr);
    m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
    m_innerPanel->SetForegroundColour(CustomTextCtrlColor2::text_fg_Default);

    m_styledText = new wxStyledTextCtrl(m_innerPanel, id, wxDefaultPosition, wxDefaultSize,
                                        choice.flags | wxBORDER_NONE, wxSTCNameStr);

    if (lineNumbers) {
        // Built with lineNumbers false, which ends the recursion after one level.
        m_lineColumn =
            new wxCustomStyledTextCtrl(m_innerPanel, wxID_ANY, wxDefaultPosition, wxSize(38, size.GetHeight()),
                                       Chroma::STYLED_TEXT_READONLY_LINE, validator, font, 4, false);
        m_lineColumn->SetUseVerticalScrollBar(false);
        m_lineColumn->SetUseHorizontalScrollBar(false);
        m_lineColumn->SetMarginWidth(1, 0);
        m_lineColumn->SetBackgroundColour(CustomColor::Black);
        // From here on the column's own handlers swallow single clicks, wheel and keys.
        m_lineColumn->SetEnabledUserAction(false);
        // The wrapper also recolours styles 0 to 19, so this turns the column's plain text white
        // and not just the style named.
        m_lineColumn->StyleSetForeground(wxSTC_STYLE_LINENUMBER, CustomColor::White);
        m_lineColumn->StyleSetBackground(wxSTC_STYLE_LINENUMBER, CustomColor::Black);
        m_lineColumn->StyleSetBackground(wxSTC_STYLE_DEFAULT, CustomColor::Black);
        m_lineColumn->SetBackgroundColour(CustomColor::Black);
        wxStyledTextCtrl* column = m_lineColumn->GetStyledTextCtrl();
        // wxWidgets calls the handler bound last first, so these run before those the column bound
        // in its own constructor, and on this object, not on the column.
        column->Bind(wxEVT_LEFT_DOWN, &wxCustomStyledTextCtrl::onLeftClickLine, this);
        column->Bind(wxEVT_RIGHT_DOWN, &wxCustomStyledTextCtrl::onRightClickLine, this);
        column->Bind(wxEVT_LEFT_DCLICK, &wxCustomStyledTextCtrl::onLeftDoubleClickLine, this);
        column->Bind(wxEVT_SET_CURSOR, &wxCustomStyledTextCtrl::onCursorSet, this);
        m_columnOwner = this;
    }

    UsePopUp(wxSTC_POPUP_NEVER);
    StyleSetBackground(wxSTC_STYLE_DEFAULT, CustomColor::Black);
    StyleSetForeground(wxSTC_STYLE_DEFAULT, CustomColor::White);
    SetSelBackground(true, CustomColor::DeepBlue);
    m_styledText->SetWrapMode(choice.wrapMode);
    m_styledText->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    // Set on the styled text directly: the SetMaxLength of this class would also set
    // m_lengthLimited and make SetValue cut every text to nothing.
    if (style == Chroma::STYLED_TEXT_EDITABLE)
        m_styledText->SetMaxLength(0);
    if (IsReadOnlyStyle())
        m_styledText->SetEditable(false);

    m_styledText->Bind(wxEVT_ENTER_WINDOW, &wxCustomStyledTextCtrl::mouseEnterWindow, this);
    m_styledText->Bind(wxEVT_LEAVE_WINDOW, &wxCustomStyledTextCtrl::mouseLeftWindow, this);
    m_styledText->Bind(wxEVT_LEFT_DOWN, &wxCustomStyledTextCtrl::onLeftClick, this);
    m_styledText->Bind(wxEVT_RIGHT_DOWN, &wxCustomStyledTextCtrl::onRightClick, this);
    m_styledText->Bind(wxEVT_LEFT_DCLICK, &wxCustomStyledTextCtrl::onLeftDoubleClick, this);
    m_styledText->Bind(wxEVT_MOUSEWHEEL, &wxCustomStyledTextCtrl::onMouseWheel, this);
    m_styledText->Bind(wxEVT_KEY_DOWN, &wxCustomStyledTextCtrl::onKeyDown, this);
    m_styledText->Bind(wxEVT_KEY_UP, &wxCustomStyledTextCtrl::onKeyUp, this);
    m_styledText->Bind(wxEVT_KILL_FOCUS, &wxCustomStyledTextCtrl::onLostFocus, this);
    m_styledText->Bind(wxEVT_SET_FOCUS, &wxCustomStyledTextCtrl::onFocus, this);
    m_styledText->Bind(wxEVT_CONTEXT_MENU, &wxCustomStyledTextCtrl::onContextMenu, this);

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    if (lineNumbers) {
        m_innerSizer->Add(m_lineColumn, 0, wxEXPAND | wxTOP | wxBOTTOM, 0);
        // A black strip as tall as the text beside it.
        m_spacer = new wxPanel(m_innerPanel, wxID_ANY, wxDefaultPosition, wxSize(4, 1), wxBORDER_NONE | wxTAB_TRAVERSAL,
                               wxPanelNameStr);
        m_spacer->SetBackgroundColour(CustomColor::Black);
        m_spacer->Bind(wxEVT_LEFT_DOWN, &wxCustomStyledTextCtrl::onLeftClickLine, this);
        m_spacer->Bind(wxEVT_RIGHT_DOWN, &wxCustomStyledTextCtrl::onRightClickLine, this);
        m_spacer->Bind(wxEVT_LEFT_DCLICK, &wxCustomStyledTextCtrl::onLeftDoubleClickLine, this);
        m_innerSizer->Add(m_spacer, 0, wxEXPAND | wxTOP | wxBOTTOM, border);
    }
    m_innerSizer->Add(m_styledText, 1, wxEXPAND | wxTOP | wxBOTTOM, border);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    // The 1-pixel margin leaves the outer panel's background visible all round as the frame.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    SetBackgroundColour(CustomTextCtrlColor2::text_border_Default);
    SetSizer(m_outerSizer);
    Layout();
}

wxCustomStyledTextCtrl::~wxCustomStyledTextCtrl() = default;

bool wxCustomStyledTextCtrl::IsReadOnlyStyle() const
{
    return m_style == Chroma::STYLED_TEXT_READONLY_LINE || m_style == Chroma::STYLED_TEXT_READONLY;
}

// The styled text refuses changes while read-only, even from the program, so a read-only style is
// opened, changed and closed again. It ends closed whatever it was before, so a SetEditable(true)
// on such a style lasts until the next change made here.
template <class Change>
void wxCustomStyledTextCtrl::Writable(Change change)
{
    if (!IsReadOnlyStyle()) {
        change();
        return;
    }
    m_styledText->SetEditable(true);
    change();
    m_styledText->SetEditable(false);
}

wxString wxCustomStyledTextCtrl::GetValue() const { return m_styledText->GetValue(); }

void wxCustomStyledTextCtrl::SetValue(const wxString& text)
{
    // Copied, as the text may be cut: with a limit of 5, "abcdefg" becomes "abcde".
    wxString value(text);
    if (m_lengthLimited && value.length() > m_maxLength)
        value.Truncate(m_maxLength);
    Writable([&] { m_styledText->SetText(value); });
}

void wxCustomStyledTextCtrl::AppendText(const wxString& text)
{
    Writable([&] { m_styledText->AppendText(text); });
}

void wxCustomStyledTextCtrl::ClearAll()
{
    Writable([&] { m_styledText->ClearAll(); });
}

bool wxCustomStyledTextCtrl::IsEmpty() const
{
    // A copy is trimmed, so the shown text keeps its blanks; trimming the right end is enough,
    // since a text of nothing but white space vanishes whole.
    wxString text = GetValue();
    return text.Trim(true).empty();
}

int wxCustomStyledTextCtrl::GetNumberOfLines() const { return m_styledText->GetNumberOfLines(); }

// Tells what the style allows; SetEditable does not change the answer.
bool wxCustomStyledTextCtrl::IsEditable() const { return !IsReadOnlyStyle(); }

void wxCustomStyledTextCtrl::SetEditable(bool editable) { m_styledText->SetEditable(editable); }

void wxCustomStyledTextCtrl::SetMaxLength(unsigned int length)
{
    m_maxLength = length;
    // A separate flag, so that 0 is a limit like others: SetValue then leaves an empty text.
    m_lengthLimited = true;
    m_styledText->SetMaxLength(length);
}

// Scintilla does not pass a change of the default style on to the numbered ones, and plain text is
// drawn in style 0. Styles 0 to 19 are therefore set too, whichever style the caller named, so the
// last call decides the colour of the plain text.
void wxCustomStyledTextCtrl::StyleSetForeground(int style, const wxColour& colour)
{
    m_styledText->StyleSetForeground(style, colour);
    for (int i = 0; i < 20; ++i)
        m_styledText->StyleSetForeground(i, colour);
}

void wxCustomStyledTextCtrl::StyleSetBackground(int style, const wxColour& colour)
{
    m_styledText->StyleSetBackground(style, colour);
    for (int i = 0; i < 20; ++i)
        m_styledText->StyleSetBackground(i, colour);
}

void wxCustomStyledTextCtrl::SetSelBackground(bool useSetting, const wxColour& colour)
{
    m_styledText->SetSelBackground(useSetting, colour);
}

void wxCustomStyledTextCtrl::SetCaretForeground(const wxColour& colour) { m_styledText->SetCaretForeground(colour); }

void wxCustomStyledTextCtrl::SetMarginType(int margin, int type) { m_styledText->SetMarginType(margin, type); }

void wxCustomStyledTextCtrl::SetMarginWidth(int margin, int width) { m_styledText->SetMarginWidth(margin, width); }

void wxCustomStyledTextCtrl::SetUseVerticalScrollBar(bool use) { m_styledText->SetUseVerticalScrollBar(use); }

void wxCustomStyledTextCtrl::SetUseHorizontalScrollBar(bool use) { m_styledText->SetUseHorizontalScrollBar(use); }

void wxCustomStyledTextCtrl::UsePopUp(int popUpMode) { m_styledText->UsePopUp(popUpMode); }

void wxCustomStyledTextCtrl::SetEnabledUserAction(bool enabled) { m_userActionsEnabled = enabled; }

void wxCustomStyledTextCtrl::SetEnableZoom(bool enabled)
{
    // Handed on to the column as well, so that wheel zooming is allowed or undone in both texts
    // alike.
    m_zoomEnabled = enabled;
    if (m_lineColumn != nullptr)
        m_lineColumn->SetEnableZoom(enabled);
}

// Runs from the event queue, after the wheel event has been dealt with, and sets nothing when the
// zoom is already 0.
void wxCustomStyledTextCtrl::resetZoom()
{
    if (m_styledText->GetZoom() != 0)
        m_styledText->SetZoom(0);
}

bool wxCustomStyledTextCtrl::Layout()
{
    const bool result = wxPanel::Layout();
    m_outerSizer->Layout();
    m_innerSizer->Layout();
    return result;
}

void wxCustomStyledTextCtrl::ShowFocus(bool focused)
{
    // Remembered so that the hover handlers leave the focus colours alone.
    m_focused = focused;
    m_innerPanel->SetBackgroundColour(focused ? CustomTextCtrlColor2::text_bg_OnMousePressed
                                              : CustomTextCtrlColor2::text_bg_Default);
    SetBackgroundColour(focused ? CustomTextCtrlColor2::text_border_OnMousePressed
                                : CustomTextCtrlColor2::text_border_Default);
    m_innerPanel->Refresh();
    Refresh();
}

void wxCustomStyledTextCtrl::mouseEnterWindow(wxMouseEvent& event)
{
    // Returning without Skip ends the event here, so the styled text does not see it.
    if (!m_userActionsEnabled)
        return;
    // With a line column the hover colour is left out, and with the focus the pressed colours
    // stay.
    if (!m_focused && m_lineColumn == nullptr) {
        m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_OnMouseHover);
        m_innerPanel->Refresh();
    }
    event.Skip();
}

void wxCustomStyledTextCtrl::mouseLeftWindow(wxMouseEvent& event)
{
    if (!m_userActionsEnabled)
        return;
    if (!m_focused && m_lineColumn == nullptr) {
        m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
        m_innerPanel->Refresh();
    }
    event.Skip();
}

void wxCustomStyledTextCtrl::onLeftClick(wxMouseEvent& event)
{
    if (!m_userActionsEnabled)
        return;
    if (IsEnabled()) {
        SetFocus();
        ShowFocus(true);
    }
    event.Skip();
}

// Skip(false) keeps the event from going further, which is how switched-off user actions are
// enforced here and in the wheel, key and context menu handlers.
void wxCustomStyledTextCtrl::onRightClick(wxMouseEvent& event) { event.Skip(m_userActionsEnabled); }

void wxCustomStyledTextCtrl::onLeftDoubleClick(wxMouseEvent& event)
{
    if (m_columnOwner != nullptr)
        m_styledText->SetFocus();
    event.Skip();
}

void wxCustomStyledTextCtrl::onMouseWheel(wxMouseEvent& event)
{
    // The styled text zooms on Ctrl and the wheel; undone right after.
    if (!m_zoomEnabled)
        CallAfter(&wxCustomStyledTextCtrl::resetZoom);
    event.Skip(m_userActionsEnabled);
}

void wxCustomStyledTextCtrl::onKeyDown(wxKeyEvent& event) { event.Skip(m_userActionsEnabled); }

void wxCustomStyledTextCtrl::onKeyUp(wxKeyEvent& event) { event.Skip(m_userActionsEnabled); }

void wxCustomStyledTextCtrl::onContextMenu(wxContextMenuEvent& event) { event.Skip(m_userActionsEnabled); }

void wxCustomStyledTextCtrl::onFocus(wxFocusEvent& event)
{
    // The colours depend on the switch but the event is skipped in any case, because the styled
    // text needs focus events for its own caret.
    if (m_userActionsEnabled)
        ShowFocus(true);
    event.Skip();
}

void wxCustomStyledTextCtrl::onLostFocus(wxFocusEvent& event)
{
    if (m_userActionsEnabled)
        ShowFocus(false);
    event.Skip();
}

void wxCustomStyledTextCtrl::onLeftClickLine(wxMouseEvent&)
{
    // Swallowed: the column's text is never selected.
    m_styledText->SetFocus();
}

void wxCustomStyledTextCtrl::onRightClickLine(wxMouseEvent& event)
{
    // The focus goes to the main text, while a skipped click on the column still reaches the
    // column's own onRightClick, which drops it as its user actions are off.
    m_styledText->SetFocus();
    event.Skip();
}

void wxCustomStyledTextCtrl::onLeftDoubleClickLine(wxMouseEvent&) { SetFocus(); }

// Not skipped, so the arrow replaces the cursor the styled text would show over the column.
void wxCustomStyledTextCtrl::onCursorSet(wxSetCursorEvent& event) { event.SetCursor(wxCursor(wxCURSOR_RIGHT_ARROW)); }

// Empty: every handler is bound at run time on the styled texts and the
// spacer.
// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomStyledTextCtrl, wxPanel)
wxEND_EVENT_TABLE()
