// The program's radio button: a picture at the left, the label to its right,
// cyan when selected, grey when disabled. A press on an unselected button
// selects it, clears the peers of its group and sends wxEVT_RADIOBUTTON at
// once; SetValue sends nothing.
//
// A group is built by adding every member to every other member. The peer
// list does not own its peers: all members of a group are children of one
// window and go with it.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/window.h>

class wxCustomRadioButton : public wxWindow {
public:
    // A default size lets the button measure itself; a given size is kept.
    wxCustomRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                        const wxString& name);

    // True also clears every peer.
    void SetValue(bool value);
    bool GetValue() const { return m_value; }
    // Keeps the size measured before.
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    void AddToGroup(wxCustomRadioButton* peer);
    void unsetOthersInGroup();
    // Shows or hides the picture; the label then stands at the left edge.
    void SetCheckBoxState(bool shown);

    void paintNow();
    void initialDraw();
    void render(wxDC& dc);

private:
    void eraseEvent(wxEraseEvent& event);
    void paintEvent(wxPaintEvent& event);
    void mouseDownEvent(wxMouseEvent& event);

    wxBitmap m_on;
    wxBitmap m_off;
    wxBitmap m_onGray;
    bool m_value = false;
    bool m_indicatorShown = true;
    wxString m_label;
    wxSize m_size;
    std::vector<wxCustomRadioButton*> m_peers;

    wxDECLARE_EVENT_TABLE();
};
