// The probe selector of the main window (148 x 56): a probe icon and three
// texts (probe number, type, serial number). It starts with its look
// disabled, though it takes presses, until SetEnabled(true).
//
// The type and serial texts stand in a column after the probe number, at
// x = 65 or further right when the number needs it; the button grows to
// the longer of them, its picture widened.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxSelectProbeButton : public DrawnButton {
public:
    wxSelectProbeButton(wxWindow* parent, int id, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetProbeNoLabel(wxString text);
    void SetProbeTypeLabel(wxString text);
    void SetProbeSerialNoLabel(wxString text);
    // The texts set last and the enabled look.
    wxString GetProbeNoLabel() const { return m_probeNo; }
    wxString GetProbeTypeLabel() const { return m_probeType; }
    wxString GetProbeSerialNoLabel() const { return m_serialNo; }
    bool IsEnabledLook() const { return m_state.enabled; }

    void render(wxDC& dc) override;

    // Where the three texts start, from their measured widths, and the
    // width the button needs for them.
    wxPoint ProbeNoAt() const { return m_probeNoAt; }
    wxPoint ProbeTypeAt() const;
    wxPoint SerialNoAt() const;
    int NeededWidth() const;

private:
    int TextColumnX() const;
    void FitTexts();

    wxBitmap m_icon;
    wxBitmap m_iconPressed;
    // Loaded so that a missing file is reported; the disabled look draws the
    // normal icon.
    wxBitmap m_iconDisabled;
    wxString m_probeNo;
    wxString m_probeType;
    wxString m_serialNo;
    wxPoint m_probeNoAt;
    wxPoint m_probeTypeAt;
    wxPoint m_serialNoAt;
    wxPoint m_iconAt;
    int m_initialWidth;
};
