// The main window's status strip (335 x 56): measurement conditions and the
// state of the last operation in three rows of small white text on the tab
// bar's tile. Draws at its own size, 335 x 56 or wider (or taller) when its
// texts need it (its minimum size follows), whatever size the window has.
#pragma once

#include <map>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "core/MainTab.h"
#include "widgets/StatusStripLayout.h"

class wxStatusPanel : public wxPanel {
public:
    wxStatusPanel(wxWindow* parent, int id, wxPoint position, wxSize size);

    void SetStatusLabel(wxString text);
    // The second number keeps its value.
    void SetStatusLabel(double first);
    void SetStatusLabel(double first, double second);
    void SetStatusPanelMode(Chroma::MainTab mode);
    void SetChannelLabel(wxString text);
    void SetSpeedLabel(wxString text);
    void SetFOSLabel(wxString text);
    void SetIntTimeLabel(wxString text);
    void SetSyncModeLabel(wxString label, wxString value);
    void SetJEITAMode(int mode);
    // No repaint: the channel moves at the next paint.
    void setMultiCHPos(int offset);
    int getMultiCHPos() const { return m_state.multiChannelOffset; }
    // The texts set last.
    const Chroma::StatusStripState& GetState() const { return m_state; }

    void paintNow();
    void render(wxDC& dc);

    // What render would draw now, measured on dc in the strip's font.
    Chroma::StatusStripLayout ComputeLayout(wxDC& dc) const;
    // The same, measured on a memory context, as the strip measures for its
    // width.
    Chroma::StatusStripLayout ComputeLayout() const;

private:
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);
    Chroma::StatusStripLayout LayOut(const std::function<Chroma::StatusStripMetrics(const wxString&)>& measure) const;
    void FitTexts();

    wxBitmap m_background;
    Chroma::StatusStripState m_state;
    // Texts the memory context measured, in the font they were measured
    // in: a run's refresh sets a text for every result, mostly one that
    // was measured before.
    mutable std::map<wxString, Chroma::StatusStripMetrics> m_widths;
    mutable wxFont m_widthsFont;

    wxDECLARE_EVENT_TABLE();
};
