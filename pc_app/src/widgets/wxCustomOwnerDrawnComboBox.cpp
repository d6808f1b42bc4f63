/*
 * Paints the face and the popup rows of an owner-drawn combo box and filters its mouse input.
 * Append puts a text both into the base control and into m_items; popup rows are drawn from
 * m_items, while the face and the width measurement use the base control's strings, so both lists
 * must keep the same order. The toolkit calls the OnDraw and OnMeasure overrides when it paints
 * and lays out; the font, colour and alignment setters just store what these read later. The bound
 * handlers decide which mouse events reach the base class and where the focus goes after closing.
 */
#include "widgets/wxCustomOwnerDrawnComboBox.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "core/Debugger.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"

using Chroma::CustomBrush;
using Chroma::CustomColor;

namespace {

constexpr int kRowHeight = 25;
// Room the expanded popup leaves beside an item's text.
constexpr int kItemWidthMargin = 10;

void FillRect(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    // The pen takes the fill colour too: DrawRectangle outlines with the current pen, which could
    // otherwise leave a border in another colour.
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

}  // namespace

wxCustomOwnerDrawnComboBox::wxCustomOwnerDrawnComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                                       const wxString& name, long style)
{
    // The default base constructor makes no window; Create does, with an empty list, so the items
    // come later through Append.
    Create(parent, id, wxString(), pos, size, 0, nullptr, style, wxDefaultValidator, name);
    SetOwnBackgroundColour(*wxWHITE);
    SetOwnForegroundColour(*wxBLACK);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &wxCustomOwnerDrawnComboBox::OnComboBoxClose, this);
    Bind(wxEVT_MOUSEWHEEL, &wxCustomOwnerDrawnComboBox::OnComboBoxMouseScroll, this);
    Bind(wxEVT_LEFT_DCLICK, &wxCustomOwnerDrawnComboBox::OnComboBoxDoubleClicked, this);
    Bind(wxEVT_LEFT_DOWN, &wxCustomOwnerDrawnComboBox::OnComboBoxMouseDown, this);
    m_controlFont = Chroma::Fonts::font_normal_cmb;
    m_listFont = Chroma::Fonts::font_normal_cmb;
    m_textAlignment = wxALIGN_LEFT;
    m_mouseOverColour = CustomColor::DeepSkyBlue;
    m_passFocusOnClose = false;
    m_focusTarget = nullptr;
    m_expandDropdown = false;
}

wxCustomOwnerDrawnComboBox::~wxCustomOwnerDrawnComboBox() = default;

int wxCustomOwnerDrawnComboBox::Append(const wxString& text)
{
    // Both lists grow at the end, so an index means the same text in each; this holds for an
    // unsorted list.
    m_items.push_back(text);
    return wxOwnerDrawnComboBox::Append(text);
}

void wxCustomOwnerDrawnComboBox::AppendItems(const std::vector<wxString>& texts)
{
    for (const wxString& text : texts)
        Append(text);
}

void wxCustomOwnerDrawnComboBox::Clear()
{
    // The popup draws from these items, so it has to be gone before they are.
    if (IsPopupShown())
        Dismiss();
    wxOwnerDrawnComboBox::Clear();
    m_items.clear();
}

bool wxCustomOwnerDrawnComboBox::SetFont(const wxFont& font) { return SetFont(font, font); }

bool wxCustomOwnerDrawnComboBox::SetFont(const wxFont& control, const wxFont& list)
{
    bool set = false;
    if (control.IsOk()) {
        m_controlFont = control;
        set = true;
    }
    if (list.IsOk()) {
        m_listFont = list;
        set = true;
    }
    return set;
}

void wxCustomOwnerDrawnComboBox::SetTextAlignment(wxAlignment alignment) { m_textAlignment = alignment; }

void wxCustomOwnerDrawnComboBox::SetTextMouseOverColor(const wxColour& colour) { m_mouseOverColour = colour; }

void wxCustomOwnerDrawnComboBox::SetPopupMaxItems(unsigned int n)
{
    // Rows have one fixed height, so n = 8 allows 200 pixels.
    SetPopupMaxHeight(static_cast<int>(n) * kRowHeight);
}

void wxCustomOwnerDrawnComboBox::EnablePassFocusOnClose(wxWindow* target)
{
    m_passFocusOnClose = true;
    m_focusTarget = target;
}

void wxCustomOwnerDrawnComboBox::setExpandDropdown(bool expand) { m_expandDropdown = expand; }

void wxCustomOwnerDrawnComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // A negative index means no item (wxNOT_FOUND is -1): nothing is drawn over the background.
    if (item < 0)
        return;
    // The same override paints the closed face and the popup rows, told apart by this flag. For
    // the face it prepares font and colours and leaves the text to the base class.
    if (flags & wxODCB_PAINTING_CONTROL) {
        dc.SetFont(m_controlFont);
        if (IsThisEnabled()) {
            dc.SetTextForeground(*wxBLACK);
        } else {
            dc.SetTextForeground(CustomColor::CustomGray5);
            if (!wxCustomControlUtils::isOSWindows7())
                FillRect(dc, rect, CustomColor::CustomGray4);
        }
        wxOwnerDrawnComboBox::OnDrawItem(dc, rect, item, flags);
        return;
    }
    dc.SetFont(m_listFont);
    if (flags & wxODCB_PAINTING_SELECTED) {
        FillRect(dc, rect, m_mouseOverColour);
        dc.SetTextForeground(*wxBLACK);
    } else {
        dc.SetTextForeground(*wxWHITE);
    }
    // An item that reached the list other than through Append has no text
    // in the copy: it is drawn empty.
    wxString text;
    if (static_cast<size_t>(item) < m_items.size())
        text = m_items[item];
    // One space keeps the text off the edge it is aligned to; centred text needs none.
    if (m_textAlignment == wxALIGN_LEFT)
        text = " " + text;
    else if (m_textAlignment == wxALIGN_RIGHT)
        text += " ";
    dc.DrawLabel(text, wxNullBitmap, rect, m_textAlignment | wxALIGN_CENTER_VERTICAL);
}

wxCoord wxCustomOwnerDrawnComboBox::OnMeasureItem(size_t) const { return kRowHeight; }

wxCoord wxCustomOwnerDrawnComboBox::OnMeasureItemWidth(size_t item) const
{
    if (!m_expandDropdown)
        return -1;
    int width = 0, height = 0;
    // Measured in the list font, since the rows are drawn in it and not in the window's font. The
    // padding space of OnDrawItem is not measured; the margin has to cover it. A text 120 wide
    // asks for 130.
    GetTextExtent(GetString(static_cast<unsigned int>(item)), &width, &height, nullptr, nullptr, &m_listFont);
    return width + kItemWidthMargin;
}

void wxCustomOwnerDrawnComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int, int flags) const
{
    const bool face = (flags & wxODCB_PAINTING_CONTROL) != 0;
    if (flags & wxODCB_PAINTING_SELECTED) {
        // wxCONTROL_ISSUBMENU tells the toolkit that the rectangle is a popup row and not the
        // control's face.
        PrepareBackground(dc, rect, face ? wxCONTROL_SELECTED : wxCONTROL_SELECTED | wxCONTROL_ISSUBMENU);
        return;
    }
    // A read-only face gets the same background whether or not the selected flag is set.
    if (face && HasFlag(wxCB_READONLY)) {
        PrepareBackground(dc, rect, wxCONTROL_SELECTED);
        return;
    }
    // What remains is black: the unselected popup rows, whose text OnDrawItem draws in white, and
    // the face of an editable control.
    dc.SetBrush(CustomBrush::Black);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void wxCustomOwnerDrawnComboBox::OnComboBoxClose(wxCommandEvent& event)
{
    // Skipped before the early return, so other handlers see the closing in either case.
    event.Skip();
    if (!m_passFocusOnClose)
        return;
    // The target is a plain pointer that is not owned: the window must still exist whenever the
    // popup closes.
    if (m_focusTarget != nullptr)
        m_focusTarget->SetFocus();
    else if (GetParent() != nullptr)
        GetParent()->NavigateIn(wxNavigationKeyEvent::IsForward);
}

// Empty on purpose: without Skip the event ends here and the base class cannot step through the
// items.
void wxCustomOwnerDrawnComboBox::OnComboBoxMouseScroll(wxMouseEvent&) {}

void wxCustomOwnerDrawnComboBox::OnComboBoxDoubleClicked(wxMouseEvent& event)
{
    Chroma::Debugger::Out("OnComboBoxDoubleClicked()");
    // On an open popup a double click just closes it and goes no further.
    if (IsPopupShown()) {
        Dismiss();
        return;
    }
    event.Skip();
    SetFocus();
}

void wxCustomOwnerDrawnComboBox::OnComboBoxMouseDown(wxMouseEvent& event)
{
    // Without Skip the base class never sees the press, so a disabled control does not open.
    // IsEnabled also counts disabled parents, unlike the IsThisEnabled that picks the face
    // colours.
    if (IsEnabled())
        event.Skip();
}
