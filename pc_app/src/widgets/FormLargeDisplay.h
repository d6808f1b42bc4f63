// The large-font display of the current Lv, x and y: three rows of caption,
// value and unit, with the close button below. The main window creates it
// once, shows it with Display, feeds it with SetValue after each
// measurement and hides it with Dismiss, which tells the main window (its
// parent) with thread event 6114; the parent then closes the display.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/weakref.h>

#include "widgets/wxCustomFrame.h"

class wxBoxSizer;
class wxCustomStaticText;
class wxGridPanel;
class wxPanel;

namespace Chroma {

class FormLargeDisplay : public wxCustomFrame {
public:
    // The thread event Dismiss queues to the parent.
    static constexpr int ID_MSG_DISMISS_LARGE_DATA_DISPLAY = 6114;
    static constexpr int kCaptionTopMargin = 55;
    static constexpr int kUnitTopMargin = 50;
    static constexpr int kValueMargin = 15;

    // The rows, and in each row its three texts.
    enum Row { Lv = 0, X = 1, Y = 2 };

    FormLargeDisplay(wxWindow* parent, wxString title, wxPoint position, wxSize size);
    ~FormLargeDisplay() override;

    // Exactly 9 texts: the Lv, x and y values, the Lv, x and y captions,
    // the Lv, x and y units. Any other count sets nothing. The rows are laid
    // out again in both cases.
    void SetValue(const std::vector<wxString>& texts);
    // Shows the display and lets pending events (thread events excluded)
    // be handled once.
    void Display();
    // Hides the display, lets pending events be handled once and queues
    // 6114 to the parent, when there is one.
    void Dismiss();
    void EnableControls(bool enable);

    wxCustomStaticText* GetCaption(Row row) const { return m_captions[row]; }
    wxCustomStaticText* GetValueText(Row row) const { return m_values[row]; }
    wxCustomStaticText* GetUnit(Row row) const { return m_units[row]; }
    wxPanel* GetRowPanel(Row row) const { return m_rowPanels[row]; }

private:
    void LayoutRows();
    // Grows the window to what the rows and the Close button need.
    void FitRowsAndCloseButton();
    void OnSize(wxSizeEvent& event);
    void OnCloseButtonUp(wxMouseEvent& event);

    wxWeakRef<wxWindow> m_parentWindow;
    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_contentPanel = nullptr;
    wxPanel* m_rowFrames[3] = {};
    wxPanel* m_rowPanels[3] = {};
    wxBoxSizer* m_rowSizers[3] = {};
    wxCustomStaticText* m_captions[3] = {};
    wxCustomStaticText* m_values[3] = {};
    wxCustomStaticText* m_units[3] = {};
    wxGridPanel* m_closeButtonPanel = nullptr;
};

}  // namespace Chroma
