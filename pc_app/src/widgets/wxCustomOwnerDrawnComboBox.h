// A drop-down list in the program's colours: white text on black in the
// list, a highlight colour under the pointer, 25-pixel rows, an optional
// popup as wide as its widest item, and a hand-over of the keyboard focus
// when the list closes. The wheel never changes the selection.
//
// The control keeps its own copy of the item texts and draws the popup from
// it: add items through Append and AppendItems only.
#pragma once

#include <vector>

#include <wx/odcombo.h>

class wxCustomOwnerDrawnComboBox : public wxOwnerDrawnComboBox {
public:
    wxCustomOwnerDrawnComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, const wxString& name,
                               long style);
    ~wxCustomOwnerDrawnComboBox() override;

    int Append(const wxString& text);
    void AppendItems(const std::vector<wxString>& texts);
    // Closes a shown popup first.
    void Clear() override;

    // Sets both the face's and the list's font; the window's own font
    // stays.
    bool SetFont(const wxFont& font) override;
    // An invalid font leaves that one as it was; true when either was valid.
    bool SetFont(const wxFont& control, const wxFont& list);
    void SetTextAlignment(wxAlignment alignment);
    void SetTextMouseOverColor(const wxColour& colour);
    // The popup is at most n rows of 25 pixels tall.
    void SetPopupMaxItems(unsigned int n);
    // From now on the focus goes to target when the popup closes; a null
    // target means the next control.
    void EnablePassFocusOnClose(wxWindow* target);
    void setExpandDropdown(bool expand);
    bool getExpandDropdown() const { return m_expandDropdown; }

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    // With the expand switch the text width in the list font + 10, else -1
    // (the toolkit's default).
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    void OnComboBoxClose(wxCommandEvent& event);
    void OnComboBoxMouseScroll(wxMouseEvent& event);
    void OnComboBoxDoubleClicked(wxMouseEvent& event);
    void OnComboBoxMouseDown(wxMouseEvent& event);

    std::vector<wxString> m_items;
    wxFont m_controlFont;
    wxFont m_listFont;
    int m_textAlignment = wxALIGN_LEFT;
    wxColour m_mouseOverColour;
    bool m_passFocusOnClose = false;
    wxWindow* m_focusTarget = nullptr;
    bool m_expandDropdown = false;
};
