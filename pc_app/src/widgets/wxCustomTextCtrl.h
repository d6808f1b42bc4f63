// The program's value field: a borderless wxTextCtrl inside a panel that
// draws a one-pixel frame and carries hover and focus colours. It keeps the
// last good value, enforces a maximum length while typing, applies paste
// rules (numbers only, numbers within limits, no file-path special
// characters, or no paste at all), filters every change while numbers are
// required, drops trailing zeros that the maximum length would hide, and
// sets the value again when Tab leaves the field.
//
// Every handler is bound at run time on the inner text control, so that
// handlers a window binds later (Connect, GetTextCtrl()->Bind) run first.
// Nothing here reports an error: a refused paste, a reverted change or a
// swallowed key simply does not happen.
#pragma once

#include <memory>

#include <wx/clipbrd.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "widgets/wxCustomTextCtrlStyle.h"

class wxCustomTextCtrl : public wxPanel {
public:
    // The id, value and validator go to the inner text control; the panel
    // itself gets wxID_ANY. The value is also the first remembered value.
    wxCustomTextCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                     Chroma::wxCustomTextCtrlStyle style, const wxValidator& validator, const wxFont& font);
    ~wxCustomTextCtrl() override;

    wxString GetValue() const;
    // Cut to the maximum length when one is set, remembered, and set with a
    // text-changed event.
    void SetValue(const wxString& value);
    // Set without a text-changed event, and remembered.
    void ChangeValue(const wxString& value);
    void AppendText(const wxString& text);
    long GetInsertionPoint() const;
    void SetInsertionPoint(long pos);
    void SetInsertionPointEnd();
    wxString GetStringSelection() const;
    bool IsEditable() const;
    wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    // True when the value is empty once trailing white space is removed.
    bool IsEmpty() const;
    bool hasSelection() const;

    // Characters a user may type (the program's SetValue cuts to it too).
    void SetMaxLength(unsigned int length);

    // Limits of pasted numbers (inclusive), used when within-limits is set.
    void SetMinNumValue(double lowest) { m_lowestNumber = lowest; }
    void SetMaxNumValue(double highest) { m_highestNumber = highest; }
    double GetMinNumValue() const { return m_lowestNumber; }
    double GetMaxNumValue() const { return m_highestNumber; }
    // Pastes must be numbers (whole non-negative numbers when integersOnly);
    // switches on the change filter for good.
    void LimitPasteToNumbers(bool integersOnly);
    void LimitPasteToNumbersMinMaxChecked(bool withinLimits);
    // Refuses every paste from now on.
    void DisablePasteFunction();
    // True when the clipboard opens and its text, trailing blanks removed,
    // reads whole as a number. For the windows' own paste handlers.
    static bool CanPasteNumber(wxClipboardTextEvent& event);

    // Binds a handler of another object on the inner text control, any id.
    void Connect(int eventType, wxObjectEventFunction function, wxObject* userData, wxEvtHandler* handler);
    void setTextColor(wxColour colour);

    // With a maximum length: a number's zeros after the point beyond that
    // length, then a final point, are removed.
    void deleteUnseenTrailingZeros();
    // Clears the field and sets the same value again, so that text-changed
    // handlers check it once more.
    void validateTextOnTab();

    bool Enable(bool enable = true) override;
    bool Layout() override;

private:
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void onLeftClick(wxMouseEvent& event);
    void onLostFocus(wxFocusEvent& event);
    void onFocus(wxFocusEvent& event);
    void onPasteText(wxClipboardTextEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onPasteTextMac(wxCommandEvent& event);

    void ShowFocused();
    static bool ReadClipboardText(wxString* text);

    wxBoxSizer* m_outerSizer = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxTextCtrl* m_textCtrl = nullptr;
    std::unique_ptr<wxTextValidator> m_pathExclusions;
    bool m_focused = false;
    bool m_lengthLimited = false;
    bool m_withinLimits = false;
    bool m_numbersOnly = false;
    bool m_integersOnly = false;
    bool m_pasteDisabled = false;
    double m_highestNumber = 99999999;
    double m_lowestNumber = -99999999;
    unsigned int m_maxLength = 0;
    wxString m_rememberedValue;

    wxDECLARE_EVENT_TABLE();
};
