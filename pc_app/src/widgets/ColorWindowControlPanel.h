// The colour-window control panel: red, green and blue from 0 to 255 in
// three spin fields, an up and a down button that step all three together
// (once at once, again after 500 ms, then every 100 ms while held) and the
// show button that opens the colour patch window. Layout 1 is the main
// window's strip, layout 2 the settings window's.
//
// The owner gives the storage for the window's size, position and colour;
// it is rewritten on every move, resize and close of the window. A panel
// made without an owner frame builds nothing and does nothing.
//
// GUI thread only; the repeat timers take the panel's mutex for each step.
#pragma once

#include <wx/panel.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "widgets/FormColorWnd.h"

class wxBarSeparatorPanel;
class wxBoxSizer;
class wxColorWinButton;
class wxCustomSpinCtrl;
class wxCustomStaticText;
class wxDownButton;
class wxRoundedPanel;
class wxUpButton;

class ColorWindowControlPanel : public wxPanel {
public:
    static constexpr int kUpButtonId = 11010;
    static constexpr int kDownButtonId = 11011;
    static constexpr int kShowButtonId = 11013;
    static constexpr int kRedSpinId = 11030;
    static constexpr int kGreenSpinId = 11031;
    static constexpr int kBlueSpinId = 11032;
    static constexpr int kFirstRepeatMs = 500;
    static constexpr int kRepeatMs = 100;

    ColorWindowControlPanel(wxWindow* parent, wxFrame* owner, int id, wxPoint position, wxSize size, long layout);
    ~ColorWindowControlPanel() override;

    bool Layout() override;

    void SetLastSizePosition(wxSize* size, wxPoint* position);
    void SetLastColor(wxColour* colour);
    void SetInitialColor(wxColour colour);
    void SetColorWindowStyle(int style);
    void ShowColorWindow(bool resetToWhite);
    void CloseColorWindow();
    bool isColorWindowOpen() const;
    void EnableControls(bool enable);
    void EnableControlsWindowOnly(bool enable);
    void EnableColorWindow(bool enable);

    wxUpButton* GetUpButton() const { return m_upButton; }
    wxDownButton* GetDownDown() const { return m_downButton; }
    wxColorWinButton* GetShowButton() const { return m_showButton; }

    // For the owners' tests.
    Chroma::FormColorWnd* GetColorWindow() const { return m_colorWindow.get(); }
    wxCustomSpinCtrl* GetSpin(int channel) const { return m_spins[channel]; }
    wxCustomStaticText* GetChannelCaption(int channel) const { return m_channelCaptions[channel]; }
    wxCustomStaticText* GetColorLabel() const { return m_colorLabel; }
    wxRoundedPanel* GetLeftCap() const { return m_leftCap; }
    wxRoundedPanel* GetRightCap() const { return m_rightCap; }
    wxBarSeparatorPanel* GetSeparator() const { return m_separator; }
    wxPanel* GetInnerPanel() const { return m_innerPanel; }
    int GetDisplayIndex() const { return m_displayIndex; }

private:
    void BuildLayout1();
    void BuildLayout2();
    // Reads the fields into the storage, the show button's swatch and an
    // open window.
    void ChangeColor();
    // Every channel below 255 one up (delta 1) or above 0 one down (-1).
    void Step(int delta);
    void StoreWindowPlace(wxWindow* window);

    void OnSpin(wxSpinEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnUpPress(wxMouseEvent& event);
    void OnUpRelease(wxMouseEvent& event);
    void OnUpLeave(wxMouseEvent& event);
    void OnDownPress(wxMouseEvent& event);
    void OnDownRelease(wxMouseEvent& event);
    void OnDownLeave(wxMouseEvent& event);
    void OnUpTimer(wxTimerEvent& event);
    void OnDownTimer(wxTimerEvent& event);
    void OnShowRelease(wxMouseEvent& event);
    void OnWindowPlace(wxEvent& event);
    void OnWindowClose(wxCloseEvent& event);

    wxWeakRef<Chroma::FormColorWnd> m_colorWindow;
    wxFrame* m_owner = nullptr;
    wxSize* m_lastSize = nullptr;
    wxPoint* m_lastPosition = nullptr;
    wxColour* m_lastColour = nullptr;
    wxTimer m_upTimer;
    wxTimer m_downTimer;
    int m_displayIndex = 0;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxCustomStaticText* m_colorLabel = nullptr;
    wxCustomStaticText* m_channelCaptions[3] = {nullptr, nullptr, nullptr};
    wxCustomSpinCtrl* m_spins[3] = {nullptr, nullptr, nullptr};
    wxUpButton* m_upButton = nullptr;
    wxDownButton* m_downButton = nullptr;
    wxColorWinButton* m_showButton = nullptr;
    wxRoundedPanel* m_leftCap = nullptr;
    wxRoundedPanel* m_rightCap = nullptr;
    wxBarSeparatorPanel* m_separator = nullptr;
    wxMutex m_mutex;
    int m_colorWindowStyle;
    // While a step rewrites the fields, their text changes do not apply
    // half-stepped colours.
    bool m_stepping = false;
};
