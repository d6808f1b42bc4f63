// The message box with a tone field (0 to 255) tied to a colour patch
// window: every change of the field re-tones the patch at once in the base
// colour's channel, so the user sees the tone on the display under test
// while choosing it. It looks and ends like the plain message box: 4 (first
// button, Return or keypad Enter on a valid tone), 16 (second button,
// Escape, wxModalWindowManager::CloseAll) or 5101 (hidden otherwise, such
// as by a close request). It closes once. Frame, buttons, keys and closing
// are wxCustomMessageBoxBase's; the box adds the field between message and
// buttons and takes Return only on a tone.
//
// The patch window is not owned and may be closed while the box runs (its
// own close button stays usable); from then on nothing is toned and the box
// answers as before.
//
// Shown through wxCustomFrame::ShowMessage; its owner destroys it. GUI
// thread only.
#pragma once

#include <wx/colour.h>
#include <wx/weakref.h>

#include "widgets/FormColorWnd.h"
#include "widgets/wxCustomMessageBoxBase.h"

class wxBoxSizer;
class wxCustomSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class wxCustomMessageSpinBox : public wxCustomMessageBoxBase {
public:
    static constexpr int kSpinId = 11030;

    // An empty second label gives a box with one centred button. The field
    // starts at 255.
    wxCustomMessageSpinBox(wxWindow* parent, Chroma::FormColorWnd* patchWindow, wxColour baseColour, wxString message,
                           wxString title, Chroma::IconType icon, wxString button1Label, wxString button2Label,
                           wxSize size, int style);
    ~wxCustomMessageSpinBox() override;

    int ShowModal();

    // The field's value: its text read and clamped to 0..255.
    int GetSpinValue();
    // A value outside 0..255 is ignored.
    void SetSpinValue(int value);
    // The field's text control, which the caller gives the focus.
    wxTextCtrl* GetTextCtrl() const;
    wxCustomSpinCtrl* GetSpinCtrl() const { return m_spin; }

    // Kept for callers; unlike the plain message box, this box never writes
    // through the pointer.
    void SetClosedPtr(bool* closed) { m_closedFlag = closed; }
    static void SetShown(bool shown) { s_shown = shown; }
    static bool GetShown() { return s_shown; }

    // The patch window while it exists, else null.
    Chroma::FormColorWnd* GetPatchWindow() const { return m_patchWindow.get(); }

protected:
    // The caption and the field.
    wxSizer* CreateRowBelowMessage() override;
    // Only on a tone of 0 to 255.
    void OnAcceptKey() override;

private:
    // 1 to 3 characters, all decimal digits.
    static bool IsToneText(const wxString& text);
    void Tone(int tone);
    void OnSpin(wxSpinEvent& event);
    void OnText(wxCommandEvent& event);

    wxBoxSizer* m_spinRow = nullptr;
    wxBoxSizer* m_spinCaptionSizer = nullptr;
    wxBoxSizer* m_spinFieldSizer = nullptr;
    wxStaticText* m_spinCaption = nullptr;
    wxCustomSpinCtrl* m_spin = nullptr;
    wxWeakRef<Chroma::FormColorWnd> m_patchWindow;
    wxColour m_baseColour;
    bool* m_closedFlag = nullptr;

    static bool s_shown;
};
