/*
 * Puts a native text control inside coloured panels and a set of rules between the user and the
 * text. ChooseStyle turns the style number and the size into flags, and the constructor builds the
 * control from them and binds the handlers. Keys and pastes first meet onKeyDown and onPasteText,
 * where returning without Skip stops the action. With number filtering on, each text-changed event
 * then reaches onPasteTextMac, which puts m_rememberedValue back when it finds unwanted
 * characters. SetValue and ChangeValue keep that remembered text current, and m_focused keeps the
 * hover handlers from painting over the focus colours.
 */
#include "widgets/wxCustomTextCtrl.h"

#include "core/Debugger.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"

using Chroma::CustomTextCtrlColor2;

namespace {

enum class Background { None, Black, Default };

// Everything the constructor takes from a style. stretched lets the control fill the row instead
// of sitting centred in it, and pathExclusions leads to the validator whose mere presence makes
// onPasteText check for special characters.
struct StyleChoice {
    long flags;
    bool stretched;
    Background background;
    bool pathExclusions;
    bool maxLengthZero;
};

StyleChoice ChooseStyle(int style, const wxSize& size)
{
    const long enterRich = wxTE_PROCESS_ENTER | wxTE_RICH;
    // Kept as it is by style 0 and by numbers outside 1 to 10. The cases that assign only flags
    // inherit the other four members from here.
    StyleChoice choice{enterRich | wxTE_NO_VSCROLL, false, Background::None, false, false};
    switch (style) {
        case 1:
            choice = {enterRich | wxTE_MULTILINE | wxTE_NO_VSCROLL, true, Background::Black, false, false};
            break;
        case 2:
            choice.flags = enterRich | wxTE_RIGHT | wxTE_NO_VSCROLL;
            break;
        case 3:
            choice.flags = enterRich | wxTE_RIGHT | wxTE_PROCESS_TAB | wxTE_NO_VSCROLL;
            break;
        case 4:
            choice.flags = enterRich | wxTE_READONLY | wxTE_NO_VSCROLL;
            break;
        case 5:
            choice.flags = enterRich | wxTE_RIGHT | wxTE_READONLY | wxTE_NO_VSCROLL;
            break;
        case 6:
            choice = {wxTE_PROCESS_ENTER | wxTE_MULTILINE | wxTE_READONLY, false, Background::Default, false, true};
            break;
        case 7:
            choice.flags = wxTE_PROCESS_ENTER | wxTE_RIGHT;
            break;
        case 8:
            choice = {0, false, Background::None, true, true};
            break;
        case 9:
            choice = {wxTE_READONLY, false, Background::None, true, true};
            break;
        case 10:
            choice = {wxTE_MULTILINE, false, Background::Default, false, true};
            break;
        default:
            break;
    }
    // Without a size of its own the field stretches and stays a plain
    // entry; the two fixed read-only styles keep their own layout.
    if (size == wxDefaultSize && style != 4 && style != 6) {
        // The flags are replaced, not extended: style 3 without a size loses wxTE_RIGHT and
        // wxTE_PROCESS_TAB, and style 10 loses wxTE_MULTILINE. The background choice is left
        // alone, so style 1 stays black.
        choice.flags = enterRich | wxTE_NO_VSCROLL | (style == 1 ? wxTE_MULTILINE : 0);
        choice.stretched = true;
        choice.pathExclusions = false;
        choice.maxLengthZero = false;
    }
    choice.flags |= wxBORDER_NONE;
    return choice;
}

}  // namespace

wxCustomTextCtrl::wxCustomTextCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, Chroma::wxCustomTextCtrlStyle style,
                                   const wxValidator& validator, const wxFont& font)
    : wxPanel(parent, wxID_ANY, pos, size, wxBORDER_NONE, wxTextCtrlNameStr), m_rememberedValue(value)
{
    const StyleChoice choice = ChooseStyle(static_cast<int>(style), size);
    if (choice.pathExclusions) {
        // Never attached to the control as its validator; onPasteText only asks it whether a
        // clipboard text is valid.
        m_pathExclusions = std::make_unique<wxTextValidator>(wxFILTER_EXCLUDE_CHAR_LIST);
        m_pathExclusions->SetCharExcludes("*?<>|\"");
    }

    m_innerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, wxPanelNameStr);
    m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
    m_innerPanel->SetForegroundColour(CustomTextCtrlColor2::text_fg_Default);

    // An empty value is measured as "--", so that the row height comes from real characters and
    // not from an empty string.
    const int textHeight =
        wxCustomControlUtils::GetTextDisplayHeight(m_innerPanel, value.empty() ? wxString("--") : value, font);

    m_textCtrl = new wxTextCtrl(m_innerPanel, id, value, wxDefaultPosition, wxDefaultSize, choice.flags, validator,
                                wxTextCtrlNameStr);
    m_textCtrl->EnableVisibleFocus(false);
    // No limit. GTK's multi-line text has no length limit to lift (and
    // refuses the call).
    if (choice.maxLengthZero && m_textCtrl->IsSingleLine())
        m_textCtrl->SetMaxLength(0);

    switch (choice.background) {
        case Background::Black:
            m_textCtrl->SetBackgroundColour(wxColour(0, 0, 0));
            break;
        case Background::Default:
            m_textCtrl->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
            break;
        case Background::None:
            // No background of its own. GTK would paint its theme's white
            // under the white text; transparent, the field shows the inner
            // panel's colour (rest, hover, focus).
            m_textCtrl->SetBackgroundColour(wxTransparentColour);
            break;
    }
    m_textCtrl->SetForegroundColour(CustomTextCtrlColor2::text_fg_Default);
    m_textCtrl->SetFont(font);
    m_textCtrl->SetDefaultStyle(wxTextAttr(CustomTextCtrlColor2::text_fg_Default, CustomTextCtrlColor2::text_bg_Default,
                                           font, wxTEXT_ALIGNMENT_DEFAULT));

    m_textCtrl->Bind(wxEVT_ENTER_WINDOW, &wxCustomTextCtrl::mouseEnterWindow, this);
    m_textCtrl->Bind(wxEVT_LEAVE_WINDOW, &wxCustomTextCtrl::mouseLeftWindow, this);
    m_textCtrl->Bind(wxEVT_LEFT_DOWN, &wxCustomTextCtrl::onLeftClick, this);
    m_textCtrl->Bind(wxEVT_KILL_FOCUS, &wxCustomTextCtrl::onLostFocus, this);
    m_textCtrl->Bind(wxEVT_SET_FOCUS, &wxCustomTextCtrl::onFocus, this);
    m_textCtrl->Bind(wxEVT_TEXT_PASTE, &wxCustomTextCtrl::onPasteText, this);
    m_textCtrl->Bind(wxEVT_KEY_DOWN, &wxCustomTextCtrl::onKeyDown, this);
    m_textCtrl->Bind(wxEVT_TEXT, &wxCustomTextCtrl::onPasteTextMac, this);

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    // The two narrow spacers carry the measured text height, which gives the row a minimum height
    // whatever the control itself asks for.
    m_innerSizer->Add(2, textHeight);
    if (choice.stretched)
        m_innerSizer->Add(m_textCtrl, 1, wxEXPAND, 0);
    else  // (a right alignment would be ignored here: the field fills the width)
        m_innerSizer->Add(m_textCtrl, 1, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    m_innerSizer->Add(2, textHeight);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    // The one-pixel margin leaves this panel's own background visible around the inner panel. That
    // strip is the frame, so the handlers recolour the frame by calling SetBackgroundColour on
    // this object.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    SetBackgroundColour(CustomTextCtrlColor2::text_border_Default);
    SetSizer(m_outerSizer);
    Layout();
}

// Nothing to free by hand: the inner windows are destroyed as children of their parents, and each
// sizer belongs to the window it was set on.
wxCustomTextCtrl::~wxCustomTextCtrl() = default;

wxString wxCustomTextCtrl::GetValue() const { return m_textCtrl->GetValue(); }

void wxCustomTextCtrl::SetValue(const wxString& value)
{
    wxString text(value);
    if (m_lengthLimited && text.length() > m_maxLength)
        text.Truncate(m_maxLength);
    // Remembered before it is set, because setting raises the text-changed event at once. If the
    // number filter refuses the text, it restores the remembered one, which is already this text,
    // so a program's "n/a" stays in a numeric field.
    m_rememberedValue = text;
    m_textCtrl->SetValue(text);
}

void wxCustomTextCtrl::ChangeValue(const wxString& value)
{
    // A copy: clearing raises a text-changed event whose filter may replace
    // the remembered value that this may refer to.
    wxString text(value);
    // GTK's single-line field holds no more than its maximum length and the
    // toolkit drops a longer text whole: cut it as SetValue does.
    if (m_lengthLimited && m_textCtrl->IsSingleLine() && text.length() > m_maxLength)
        text.Truncate(m_maxLength);
    m_textCtrl->Clear();
    m_textCtrl->ChangeValue(text);
    // Has to come last: the event raised by Clear shows the filter an empty text, which it accepts
    // and remembers, overwriting whatever was stored before.
    m_rememberedValue = text;
}

void wxCustomTextCtrl::AppendText(const wxString& text) { m_textCtrl->AppendText(text); }

long wxCustomTextCtrl::GetInsertionPoint() const { return m_textCtrl->GetInsertionPoint(); }

void wxCustomTextCtrl::SetInsertionPoint(long pos) { m_textCtrl->SetInsertionPoint(pos); }

void wxCustomTextCtrl::SetInsertionPointEnd() { m_textCtrl->SetInsertionPointEnd(); }

wxString wxCustomTextCtrl::GetStringSelection() const { return m_textCtrl->GetStringSelection(); }

bool wxCustomTextCtrl::IsEditable() const { return m_textCtrl->IsEditable(); }

// Trims a copy, so a field holding only blanks counts as empty and still keeps them.
bool wxCustomTextCtrl::IsEmpty() const
{
    wxString text = GetValue();
    return text.Trim(true).empty();
}

bool wxCustomTextCtrl::hasSelection() const { return !m_textCtrl->GetStringSelection().empty(); }

// Text already in the field is not cut here; the limit acts on later keys and on later SetValue
// calls. Nothing in this class clears m_lengthLimited again.
void wxCustomTextCtrl::SetMaxLength(unsigned int length)
{
    m_maxLength = length;
    m_lengthLimited = true;
    // GTK's multi-line text takes no limit; the key rule still holds there.
    if (m_textCtrl->IsSingleLine())
        m_textCtrl->SetMaxLength(length);
}

void wxCustomTextCtrl::LimitPasteToNumbers(bool integersOnly)
{
    m_numbersOnly = true;
    m_integersOnly = integersOnly;
}

// Setting this alone already switches on the change filter in onPasteTextMac. The limits
// themselves are compared only in onPasteText, and there only after LimitPasteToNumbers was
// called.
void wxCustomTextCtrl::LimitPasteToNumbersMinMaxChecked(bool withinLimits) { m_withinLimits = withinLimits; }

void wxCustomTextCtrl::DisablePasteFunction() { m_pasteDisabled = true; }

// False means only that the clipboard could not be opened. A clipboard without text gives true and
// an empty string, which the number checks then refuse because it does not convert. Each
// successful Open must be paired with Close, or the clipboard stays held.
bool wxCustomTextCtrl::ReadClipboardText(wxString* text)
{
    if (!wxTheClipboard->Open())
        return false;
    wxTextDataObject data;
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    *text = data.GetText();
    return true;
}

bool wxCustomTextCtrl::CanPasteNumber(wxClipboardTextEvent&)
{
    wxString text;
    if (!ReadClipboardText(&text))
        return false;
    double number = 0;
    // ToCDouble expects a decimal point whatever the user's locale and succeeds only if the whole
    // text converts: "1.5 " passes after trimming, "1,5" does not.
    return text.Trim(true).ToCDouble(&number);
}

void wxCustomTextCtrl::Connect(int eventType, wxObjectEventFunction function, wxObject* userData, wxEvtHandler* handler)
{
    m_textCtrl->Connect(wxID_ANY, wxID_ANY, eventType, function, userData, handler);
}

void wxCustomTextCtrl::setTextColor(wxColour colour) { m_textCtrl->SetForegroundColour(colour); }

// Works only on a text that reads as a number. With a maximum of 3, "12.000" shrinks to "12." and
// then, without its final point, to "12"; with a maximum of 5, "1.50000" becomes "1.500".
void wxCustomTextCtrl::deleteUnseenTrailingZeros()
{
    if (!m_lengthLimited)
        return;
    const wxString value = GetValue();
    double number = 0;
    if (!value.ToCDouble(&number))
        return;
    wxString text(value);
    // Without a point the zeros count: "1000" must not turn into "10" under a maximum of 2.
    if (text.Contains(".")) {
        while (text.length() > m_maxLength && text.EndsWith("0"))
            text.RemoveLast();
    }
    if (text.EndsWith("."))
        text.RemoveLast();
    // Setting raises a text-changed event, so it is done only when something was really removed.
    if (text != value)
        m_textCtrl->SetValue(text);
}

void wxCustomTextCtrl::validateTextOnTab()
{
    const wxString value = GetValue();
    Chroma::Debugger::Out(wxString::Format("Current Value = %s", value));
    m_textCtrl->Clear();
    m_textCtrl->SetValue(value);
}

// The frame goes back to its rest colour whether the field is being enabled or disabled, and
// surplus zeros are dropped in both cases.
bool wxCustomTextCtrl::Enable(bool enable)
{
    SetBackgroundColour(CustomTextCtrlColor2::text_border_Default);
    Refresh();
    deleteUnseenTrailingZeros();
    return wxPanel::Enable(enable);
}

// Uses both sizers without a check, so it may run only once they exist; the constructor calls it
// as its last step.
bool wxCustomTextCtrl::Layout()
{
    const bool result = wxPanel::Layout();
    m_outerSizer->Layout();
    m_innerSizer->Layout();
    return result;
}

void wxCustomTextCtrl::mouseEnterWindow(wxMouseEvent& event)
{
    if (!m_focused) {
        m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_OnMouseHover);
        m_innerPanel->Refresh();
    }
    event.Skip();
}

void wxCustomTextCtrl::mouseLeftWindow(wxMouseEvent& event)
{
    if (!m_focused) {
        m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
        m_innerPanel->Refresh();
    }
    event.Skip();
}

// Shared by the click and focus handlers, which may both run for one click; repeating it does no
// harm because it only sets the same state again.
void wxCustomTextCtrl::ShowFocused()
{
    m_focused = true;
    m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_OnMousePressed);
    SetBackgroundColour(CustomTextCtrlColor2::text_border_OnMousePressed);
    m_innerPanel->Refresh();
    Refresh();
}

void wxCustomTextCtrl::onLeftClick(wxMouseEvent& event)
{
    if (IsEnabled()) {
        // Done before Skip hands the click to the toolkit, so that the caret is placed in the
        // already shortened text.
        deleteUnseenTrailingZeros();
        SetFocus();
        ShowFocused();
    }
    event.Skip();
}

void wxCustomTextCtrl::onFocus(wxFocusEvent& event)
{
    ShowFocused();
    event.Skip();
}

void wxCustomTextCtrl::onLostFocus(wxFocusEvent& event)
{
    m_focused = false;
    m_innerPanel->SetBackgroundColour(CustomTextCtrlColor2::text_bg_Default);
    SetBackgroundColour(CustomTextCtrlColor2::text_border_Default);
    m_innerPanel->Refresh();
    Refresh();
    // Leaving the field is when typing is over, so zeros are trimmed here and not during input,
    // where "1.50" may still become "1.505".
    deleteUnseenTrailingZeros();
    event.Skip();
}

// Skip lets the key through; falling off the end without it swallows the key. Only the last test
// can do that.
void wxCustomTextCtrl::onKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool command = event.ControlDown();
    if ((code == 'A' || code == 'a') && command) {
        m_textCtrl->SetSelection(-1, -1);
        event.Skip();
        return;
    }
    if (code == WXK_TAB) {
        Chroma::Debugger::Out("wxCustomTextCtrl:Tab!");
        // Runs before Skip, so text-changed handlers have checked the value before Tab takes
        // effect.
        validateTextOnTab();
        event.Skip();
        return;
    }
    // Backspace, Delete, arrows and other keys outside printable ASCII do not count against the
    // length, so a full field can still be edited and left.
    if (code < 32 || code > 126) {
        event.Skip();
        return;
    }
    // A typed character replaces a selection, so it cannot lengthen the text then. With a maximum
    // of 4, a key passes at length 3 and is swallowed at length 4; Ctrl combinations always pass.
    if (!m_lengthLimited || command || hasSelection() || GetValue().length() + 1 <= m_maxLength)
        event.Skip();
}

// The checks rank: a disabled paste beats everything, and the number rules return before the path
// rule is looked at. Only the test uses the trimmed copy; the toolkit pastes the clipboard text
// itself.
void wxCustomTextCtrl::onPasteText(wxClipboardTextEvent& event)
{
    if (m_pasteDisabled)
        return;
    if (m_numbersOnly) {
        wxString text;
        if (!ReadClipboardText(&text))
            return;
        text.Trim(true);
        double number = 0;
        if (m_integersOnly) {
            // The unsigned conversion would take "-5" as a huge number.
            unsigned long integer = 0;
            if (text.StartsWith("-") || !text.ToULong(&integer, 10))
                return;
            number = static_cast<double>(integer);
        } else if (!text.ToCDouble(&number)) {
            return;
        }
        // Both ends are allowed: with the default highest number, 99999999 passes and 100000000 is
        // refused.
        if (m_withinLimits && (number < m_lowestNumber || number > m_highestNumber))
            return;
        event.Skip();
        return;
    }
    if (!m_pathExclusions) {
        event.Skip();
        return;
    }
    wxString text;
    if (!ReadClipboardText(&text))
        return;
    if (!m_pathExclusions->IsValid(text).empty())
        return;
    event.Skip();
}

// Builds the text a number may consist of and compares it with the field: digits, a minus in first
// place, and one point that has a digit before it. "-0.5" comes out unchanged and is remembered.
// "12a" gives "12", "1.2.3" gives "1.23" and "-.5" gives "-5"; each differs, so the whole change
// is undone. The filtered text itself is never put into the field.
void wxCustomTextCtrl::onPasteTextMac(wxCommandEvent& event)
{
    if (!m_numbersOnly && !m_withinLimits) {
        event.Skip();
        return;
    }
    const wxString value = m_textCtrl->GetValue();
    wxString filtered;
    bool pointKept = false;
    for (size_t i = 0; i < value.length(); ++i) {
        const wxUniChar ch = value[i];
        if (ch.GetValue() > 255)
            continue;
        if (ch >= '0' && ch <= '9') {
            filtered += ch;
        } else if (ch == '-') {
            if (i == 0)
                filtered += ch;
        } else if (ch == '.') {
            const bool afterLeadingMinus = i == 1 && value[0] == '-';
            if (!pointKept && i != 0 && !afterLeadingMinus) {
                filtered += ch;
                pointKept = true;
            }
        }
    }
    if (filtered == value) {
        m_rememberedValue = value;
        return;
    }
    // ChangeValue raises no event for the restored text, so the filter is not called on it again
    // and a remembered text that it would refuse cannot cause a loop.
    ChangeValue(m_rememberedValue);
    event.Skip();
}

// Empty: every handler is bound at run time on the inner text control.
// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomTextCtrl, wxPanel)
wxEND_EVENT_TABLE()
