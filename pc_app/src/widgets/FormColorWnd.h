// The colour patch window: a movable, resizable frame whose whole client
// area shows one colour, the patch the probe is pointed at, with the close
// button below it. Dragging over the patch moves the window; a window
// smaller than 149 x 151 hides the close-button panel.
//
// The patch shows exactly the colour it is given. The gamma, calibration
// and colour-volume windows drive it through a channel and a tone; the
// colour-window control panel sets the colour directly.
//
// GUI thread only.
#pragma once

#include <functional>

#include <wx/colour.h>

#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxGridPanel;
class wxPanel;

namespace Chroma {

class FormColorWnd : public wxModalWindow {
public:
    static constexpr int kDefaultWidth = 690;
    static constexpr int kDefaultHeight = 548;
    // Below this width or height the close-button panel is hidden.
    static constexpr int kCloseWidth = 149;
    static constexpr int kCloseHeight = 151;

    FormColorWnd(wxFrame* parent, wxString title, wxSize size, int style);
    ~FormColorWnd() override;

    // Shows the colour on the patch and paints it at once.
    void SetBackgroundColour(wxColour colour);
    // The channel follows the base (white, red, green or blue; any other
    // base changes nothing); the patch shows the low 8 bits of tone in it.
    void SetColorWindowTone(wxColour base, int tone);
    // The tone in the current channel.
    void SetColorTone(int tone);
    // 0 red, 1 green, 2 blue, 3 white.
    int GetColor() const;
    // Shows the window and handles pending events once (thread events
    // excluded), so the colour is on the screen before the caller goes on.
    void Display();
    // A close request that may be vetoed.
    void Dismiss();
    void EnableControls(bool enable);
    void SetTitleWindow(wxString title);

    wxPanel* GetColorPanel() const { return m_colorPanel; }
    wxGridPanel* GetCloseButtonPanel() const { return m_closeButtonPanel; }
    bool IsCloseButtonPanelHidden() const { return m_closeButtonPanelHidden; }
    // The colour the patch shows now.
    wxColour GetShownColour() const { return m_shownColour; }

    // Tests see every colour a patch window shows, in order; null stops it.
    using ShownColourObserver = std::function<void(const wxColour&)>;
    static void SetShownColourObserverForTesting(ShownColourObserver observer);

private:
    void ShowTone(int tone);
    void OnColorPanelMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCloseButtonUp(wxMouseEvent& event);

    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxPanel* m_colorPanel = nullptr;
    wxGridPanel* m_closeButtonPanel = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    int m_channel = 0;  // 0 grey, 1 red, 2 green, 3 blue
    wxFrame* m_parentFrame = nullptr;
    bool m_closeButtonPanelHidden = false;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    wxColour m_shownColour;
};

}  // namespace Chroma
