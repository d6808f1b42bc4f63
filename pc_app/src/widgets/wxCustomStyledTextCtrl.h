// The program's multi-line text area: a wxStyledTextCtrl without a lexer
// inside a black inner panel with a one-pixel frame, white text, hover and
// focus colours. It can show a line-number column to the left of the text
// (a nested view of style 1, written by its user), keeps read-only views
// writable for the program's own changes, can switch off every user action
// while still showing text, and undoes wheel zooming unless zooming is
// allowed.
//
// Every handler is bound at run time; owners reach the text itself through
// GetStyledTextCtrl().
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include "widgets/wxCustomStyledTextCtrlStyle.h"

class wxCustomStyledTextCtrl : public wxPanel {
public:
    // The id goes to the styled text; the validator plays no part; border
    // is the space above and below the text.
    wxCustomStyledTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           Chroma::wxCustomStyledTextCtrlStyle style, const wxValidator& validator, wxFont& font,
                           int border, bool lineNumbers);
    ~wxCustomStyledTextCtrl() override;

    wxString GetValue() const;
    // Cut to the maximum length when one is set. Read-only views take the
    // program's changes (this, AppendText, ClearAll) and stay read-only.
    void SetValue(const wxString& text);
    void AppendText(const wxString& text);
    void ClearAll();
    // True when the text is empty once trailing white space is removed.
    bool IsEmpty() const;
    int GetNumberOfLines() const;
    // From the style: false for the read-only styles 1 and 2, whatever the
    // styled text's current state.
    bool IsEditable() const;
    void SetEditable(bool editable);
    void SetMaxLength(unsigned int length);

    // The colour of the style and of styles 0 to 19 (the text's own).
    void StyleSetForeground(int style, const wxColour& colour);
    void StyleSetBackground(int style, const wxColour& colour);
    void SetSelBackground(bool useSetting, const wxColour& colour);
    void SetCaretForeground(const wxColour& colour);
    void SetMarginType(int margin, int type);
    void SetMarginWidth(int margin, int width);
    void SetUseVerticalScrollBar(bool use);
    void SetUseHorizontalScrollBar(bool use);
    void UsePopUp(int popUpMode);

    // Off: the user's clicks, keys, wheel turns and context menu are
    // swallowed and the colours stay; the program's changes still show.
    void SetEnabledUserAction(bool enabled);
    // Also on the line-number column, down the chain.
    void SetEnableZoom(bool enabled);
    bool GetEnableZoom() const { return m_zoomEnabled; }
    void resetZoom();

    wxStyledTextCtrl* GetStyledTextCtrl() const { return m_styledText; }
    wxCustomStyledTextCtrl* GetCustomStyledTextCtrlLine() const { return m_lineColumn; }
    wxCustomStyledTextCtrl* getLineNumberTextCtrl() const { return m_lineColumn; }
    wxPanel* GetCustomStyledTextCtrlSpacer() const { return m_spacer; }

    bool Layout() override;

private:
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void onLeftClick(wxMouseEvent& event);
    void onRightClick(wxMouseEvent& event);
    void onLeftDoubleClick(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onLostFocus(wxFocusEvent& event);
    void onFocus(wxFocusEvent& event);
    void onContextMenu(wxContextMenuEvent& event);

    // The line-number column and the spacer, handled here.
    void onLeftClickLine(wxMouseEvent& event);
    void onRightClickLine(wxMouseEvent& event);
    void onLeftDoubleClickLine(wxMouseEvent& event);
    void onCursorSet(wxSetCursorEvent& event);

    bool IsReadOnlyStyle() const;
    // Runs a change of the program's on a read-only view made editable for
    // the moment.
    template <class Change>
    void Writable(Change change);
    void ShowFocus(bool focused);

    wxCustomStyledTextCtrl* m_columnOwner = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxStyledTextCtrl* m_styledText = nullptr;
    wxCustomStyledTextCtrl* m_lineColumn = nullptr;
    wxPanel* m_spacer = nullptr;
    bool m_focused = false;
    bool m_zoomEnabled = false;
    bool m_lengthLimited = false;
    unsigned int m_maxLength = 0;
    Chroma::wxCustomStyledTextCtrlStyle m_style;
    bool m_userActionsEnabled = true;
    bool m_lineNumbers;

    wxDECLARE_EVENT_TABLE();
};
