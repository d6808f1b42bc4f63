// The window tree of the main window: the scrolled main panel with its four
// rows (tab bar, centre, grey rule, control row), the centre's current-data
// and list/trend panels of the five tabs, and the handlers every part of the
// tree shares.
#include <algorithm>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "core/DisplayUtils.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "platform/GtkStyle.h"
#include "tabs/ColumnWidth.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxDownButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxStatusBarSeparatorPanel.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"
#include "widgets/wxUpButton.h"

namespace Chroma {

namespace {

constexpr long kStyleTB = wxTAB_TRAVERSAL | wxNO_BORDER;
constexpr long kStyleNB = wxNO_BORDER;
// The left column's least width; its rows' texts may make it wider.
constexpr int kLeftColumnWidth = 426;

wxSize NeededPanelSize(wxSizer* rows)
{
    const wxSize need = rows->GetMinSize();
    return {std::max(need.GetWidth(), int(FormMain::kMainPanelWidth)),
            std::max(need.GetHeight(), int(FormMain::kMainPanelHeight))};
}

void FitPanel(wxPanel* panel, wxScrolledWindow* view, const wxSize& min)
{
    if (min == panel->GetMinSize())
        return;
    panel->SetMinSize(min);
    // The scrolled window gives the panel its view's size or this minimum,
    // whichever is larger; it shrinks again with the window.
    view->FitInside();
    view->Layout();
}

}  // namespace

void FormMain::BindWheel(wxWindow* window)
{
    if (window != nullptr)
        window->Bind(wxEVT_MOUSEWHEEL, &FormMain::common_MouseWheel, this);
}

bool FormMain::InitializeComponent(wxSize size)
{
    mainScrolledWindow = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    mainScrolledWindow->SetBackgroundColour(CustomColor::CustomGray);
    // Bars that only show while the pointer moves would leave a small frame
    // with no sign that it scrolls.
    GtkStyle::UseClassicScrollbars(mainScrolledWindow);
    mainScrolledSizer = new wxBoxSizer(wxVERTICAL);
    mainPanel = new wxPanel(mainScrolledWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    mainPanel->SetBackgroundColour(*wxBLACK);
    mainPanelSizer = new wxBoxSizer(wxVERTICAL);
    isPreviousProbeSettingApplied = false;
    waveformTabVisited = false;

    tabPanel = new wxPanel(mainPanel, ID_TAB_PANEL, wxDefaultPosition, wxDefaultSize, kStyleTB);
    tabPanel->SetForegroundColour(*wxWHITE);
    InitializeTabPanel(tabPanel);

    centerPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    centerPanel->SetBackgroundColour(*wxBLACK);
    centerPanel->Lower();
    InitializeCenterPanel(centerPanel);

    controlPanelOuter = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    controlPanelOuter->SetForegroundColour(*wxWHITE);
    controlPanelOuter->SetBackgroundColour(*wxBLACK);
    controlRowSizer = new wxBoxSizer(wxHORIZONTAL);
    InitializeControlPanel(controlPanelOuter);

    measureButtonPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    measureButtonPanel->SetBackgroundColour(CustomColor::CustomGray2);
    measureButton =
        new wxMainMeasureButton(measureButtonPanel, ID_MEASURE_BUTTON, wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"),
                                wxSize(148, 60), wxGetTranslation("NAME_MAIN_BTN_MEASURE"));
    // The release is the click; Ctrl+M sends the same release.
    measureButton->Bind(wxEVT_LEFT_UP, &FormMain::OnClickMeasure, this);
    measureButton->Bind(wxEVT_LEFT_DCLICK, &FormMain::DoNothing, this);
    BindWheel(measureButton);
    measureButtonSizer = new wxBoxSizer(wxHORIZONTAL);
    measureButtonSizer->Add(2, 10, 1, wxEXPAND, 0);
    measureButtonSizer->Add(measureButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    measureButtonPanel->SetSizer(measureButtonSizer);
    controlRowSizer->Add(controlPanelOuter, 1, wxEXPAND, 0);
    controlRowSizer->Add(measureButtonPanel, 0, wxEXPAND, 0);

    bottomBarPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxSize(2, 2), kStyleTB);
    bottomBarPanel->SetBackgroundColour(CustomColor::CustomGray2);
    mainPanelSizer->Add(tabPanel, 0, wxEXPAND, 0);
    mainPanelSizer->Add(centerPanel, 1, wxEXPAND, 0);
    mainPanelSizer->Add(bottomBarPanel, 0, wxEXPAND, 0);
    mainPanelSizer->Add(controlRowSizer, 0, wxEXPAND, 0);
    mainPanel->SetSizer(mainPanelSizer);
    mainPanel->SetMinSize(wxSize(kMainPanelWidth, kMainPanelHeight));
    mainPanel->SetSize(wxSize(kMainPanelWidth, kMainPanelHeight));
    mainScrolledSizer->Add(mainPanel, 1, wxEXPAND | wxALL, 1);
    mainScrolledWindow->SetSizer(mainScrolledSizer);
    mainScrolledWindow->SetScrollRate(kScrollUnit, kScrollUnit);
    mainScrolledWindow->SetVirtualSize(size);
    FitMainPanel();
    mainPanel->Bind(EVT_FIELD_WIDTH_CHANGED, &FormMain::OnFieldWidthChanged, this);

    mainScrolledWindow->Bind(wxEVT_CHILD_FOCUS, &FormMain::OnScrolledWindowChildFocus, this);
    mainPanel->Bind(wxEVT_CHAR_HOOK, &FormMain::OnKeyEvent, this);

    DivertLeftClick(waveformCurrentDataOldProbePanel, statusPanel);
    DivertLeftClick(waveformCurrentDataNewProbePanel, statusPanel);
    DivertLeftClick(vrrCurrentDataPanel, statusPanel);
    // To the frame's focus panel.
    DivertLeftClick(controlPanelOuter);
    DivertLeftClick(measModePanel);
    DivertLeftClick(measParamPanel);

    SetMinSize(wxSize(kMinFrameWidth, kMinFrameHeight));
    lastScreenResolution = DisplayUtils::GetScreenResolution(GetFrameDisplay());
    SetMaxSize(lastScreenResolution);
    SetDefaultWindowSize();
    Layout();
    Bind(wxEVT_PAINT, &FormMain::OnWindowFocus, this);
    return true;
}

void FormMain::InitializeTabPanel(wxPanel* parent)
{
    jeitaTabVisited = false;
    tabBarSizer = new wxBoxSizer(wxHORIZONTAL);
    auto tab = [&](int id, const char* key) {
        return new wxTopTabButton(parent, id, wxGetTranslation(key), CustomColor::Black, wxTopTabButton::STYLE_NORMAL);
    };
    colorTabButton = tab(ID_COLOR_TAB, "OVERALL_COLOR_TAB");
    jeitaTabButton = tab(ID_JEITA_TAB, "OVERALL_JEITA_TAB");
    fmaTabButton = tab(ID_FMA_TAB, "OVERALL_FMA_TAB");
    waveformTabButton = tab(ID_WAVEFORM_TAB, "OVERALL_WAVEFORM_TAB");
    vrrTabButton = tab(ID_VRR_TAB, "OVERALL_VRR_TAB");
    tabGapPanel = new wxStatusBarSeparatorPanel(parent, wxSize(100, 56), false);
    // Blank room: it gives way before the bar's fields run past the window
    // (with a probe's texts the bar needed 1629 pixels of a 1600-wide one).
    tabGapPanel->SetMinSize(wxSize(0, 56));
    deviceInfoPanel = new wxDeviceInfoPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 56));
    // It takes its drawing size from its window once size events lay it out.
    deviceInfoPanel->SetAutoLayout(true);
    selectProbeButton = new wxSelectProbeButton(parent, ID_SELECT_PROBE_BUTTON, *wxBLACK, wxSize(148, 56));
    statusPanel = new wxStatusPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(335, 56));
    manualButton = new wxManualButton(parent, ID_MANUAL_BUTTON);
    tabDividerPanel = new wxStatusBarSeparatorPanel(parent, wxSize(2, 56), true);
    aboutButton = new wxAboutButton(parent, ID_ABOUT_BUTTON);

    for (wxTopTabButton* button : {colorTabButton, jeitaTabButton, fmaTabButton, waveformTabButton, vrrTabButton})
        tabBarSizer->Add(button, 0, 0, 0);
    tabBarSizer->Add(tabGapPanel, 1, wxEXPAND, 0);
    tabBarSizer->Add(deviceInfoPanel, 0, 0, 0);
    tabBarSizer->Add(selectProbeButton, 0, 0, 0);
    tabBarSizer->Add(statusPanel, 0, 0, 0);
    tabBarSizer->Add(manualButton, 0, 0, 0);
    tabBarSizer->Add(tabDividerPanel, 0, 0, 0);
    tabBarSizer->Add(aboutButton, 0, 0, 0);

    for (wxWindow* button :
         std::initializer_list<wxWindow*>{colorTabButton, jeitaTabButton, fmaTabButton, waveformTabButton, vrrTabButton,
                                          selectProbeButton, manualButton, aboutButton})
        BindWheel(button);
    for (wxTopTabButton* button : {colorTabButton, jeitaTabButton, fmaTabButton, waveformTabButton, vrrTabButton})
        button->Bind(wxEVT_LEFT_DOWN, &FormMain::OnSwitchTab, this);
    selectProbeButton->Bind(wxEVT_LEFT_UP, &FormMain::OnSelectProbe_Click, this);
    manualButton->Bind(wxEVT_LEFT_DOWN, &FormMain::OnManual_Click, this);
    aboutButton->Bind(wxEVT_LEFT_DOWN, &FormMain::OnAbout_Click, this);
    colorTabButton->selected(true);
    parent->SetSizer(tabBarSizer);
}

void FormMain::InitializeCenterPanel(wxPanel* parent)
{
    currentDataLeftPanel =
        new wxPanel(parent, ID_PANEL_6004, wxDefaultPosition, wxSize(kLeftColumnWidth, -1), kStyleNB);
    currentDataLeftPanel->SetForegroundColour(*wxWHITE);
    currentDataLeftPanel->SetMinSize(wxSize(kLeftColumnWidth, -1));
    centerRightPanel = new wxPanel(parent, ID_PANEL_6004, wxDefaultPosition, wxDefaultSize, kStyleNB);
    centerRightPanel->SetForegroundColour(*wxWHITE);
    InitializeCurrentDataLeftPanel(currentDataLeftPanel);
    InitializeCenterRightPanel(centerRightPanel);
    centerPanelSizer = new wxBoxSizer(wxHORIZONTAL);
    centerPanelSizer->Add(5, 0);
    centerPanelSizer->Add(currentDataLeftPanel, 0, wxEXPAND | wxALL, 5);
    centerPanelSizer->Add(5, 0);
    centerPanelSizer->Add(centerRightPanel, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    parent->SetSizer(centerPanelSizer);
    parent->Layout();
}

void FormMain::InitializeCurrentDataLeftPanel(wxPanel* parent)
{
    auto panel = [&](int id) {
        auto* made = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, kStyleNB);
        made->SetForegroundColour(*wxWHITE);
        return made;
    };
    colorCurrentDataPanel = panel(ID_PANEL_6004);
    jeitaCurrentDataPanel = panel(ID_JEITA_CURRENT_DATA_PANEL);
    fmaCurrentDataPanel = panel(wxID_ANY);
    waveformCurrentDataOldProbePanel = panel(wxID_ANY);
    waveformCurrentDataNewProbePanel = panel(wxID_ANY);
    vrrCurrentDataPanel = panel(wxID_ANY);
    colourTab().InitializeCenterLeftColorTab(colorCurrentDataPanel);
    jeitaTab().InitializeCenterLeftJEITATab(jeitaCurrentDataPanel);
    fmaTab().InitializeFmaCurrentData(fmaCurrentDataPanel);
    waveformTab().InitializeWaveformCurrentDataOldProbe(waveformCurrentDataOldProbePanel);
    waveformTab().InitializeWaveformCurrentDataNewProbe(waveformCurrentDataNewProbePanel);
    vrrTab().InitializeVRRCurrentData(vrrCurrentDataPanel);

    currentDataLeftSizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxPanel* made : {colorCurrentDataPanel, jeitaCurrentDataPanel, fmaCurrentDataPanel,
                          waveformCurrentDataOldProbePanel, waveformCurrentDataNewProbePanel, vrrCurrentDataPanel}) {
        // Each tab's width is fixed here, once, from the texts its rows can
        // ever show, never from what they show now: nothing moves while the
        // window settles, during a run or after a relabel.
        made->SetMinSize(wxSize(std::max(kLeftColumnWidth, ColumnWidth::Needed(made)), -1));
        currentDataLeftSizer->Add(made, 1, wxEXPAND, 0);
    }
    parent->SetSizer(currentDataLeftSizer);
    ShowCurrentData(MainTabColor);
}

void FormMain::InitializeCenterRightPanel(wxPanel* parent)
{
    listTrendRightPanel = new wxPanel(parent, ID_PANEL_6004, wxDefaultPosition, wxDefaultSize, kStyleNB);
    InitializeListTrendRightPanel(listTrendRightPanel);

    // The colour window opens centred on the first display.
    Settings::PositionMainColorWindow = DisplayUtils::GetPositionToCenterWindow(Settings::SizeMainColorWindow, 0);
    colorWindowControl = new ColorWindowControlPanel(parent, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1);
    colorWindowControl->SetLastSizePosition(&Settings::SizeMainColorWindow, &Settings::PositionMainColorWindow);
    colorWindowControl->SetColorWindowStyle(wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    BindWheel(colorWindowControl->GetUpButton());
    BindWheel(colorWindowControl->GetDownDown());
    BindWheel(colorWindowControl->GetShowButton());

    centerRightSizer = new wxBoxSizer(wxVERTICAL);
    centerRightSizer->Add(listTrendRightPanel, 1, wxEXPAND, 0);
    centerRightSizer->Add(colorWindowControl, 0, wxEXPAND | wxTOP, 5);
    parent->SetSizer(centerRightSizer);
}

void FormMain::InitializeListTrendRightPanel(wxPanel* parent)
{
    auto panel = [&](int id, bool blackBackground) {
        auto* made = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, kStyleTB);
        if (blackBackground)
            made->SetBackgroundColour(*wxBLACK);
        else
            made->SetForegroundColour(*wxWHITE);
        made->Bind(wxEVT_LEFT_DOWN, &FormMain::OnPanelClick, this);
        return made;
    };
    colorListTrendPanel = panel(ID_TAB_PANEL, false);
    jeitaListTrendPanel = panel(wxID_ANY, true);
    fmaListTrendPanel = panel(wxID_ANY, true);
    waveformListTrendOldProbePanel = panel(wxID_ANY, true);
    waveformListTrendNewProbePanel = panel(wxID_ANY, true);
    vrrListTrendPanel = panel(wxID_ANY, true);
    colourTab().InitializeColorListTrend(colorListTrendPanel);
    jeitaTab().InitializeJEITAListTrend(jeitaListTrendPanel);
    fmaTab().InitializeFMAListTrend(fmaListTrendPanel);
    waveformTab().InitializeWaveformListTrendOldProbe(waveformListTrendOldProbePanel);
    waveformTab().InitializeWaveformListTrendNewProbe(waveformListTrendNewProbePanel);
    vrrTab().InitializeVRRListTrend(vrrListTrendPanel);

    listTrendRightSizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxPanel* made : {colorListTrendPanel, jeitaListTrendPanel, fmaListTrendPanel, waveformListTrendOldProbePanel,
                          waveformListTrendNewProbePanel, vrrListTrendPanel})
        listTrendRightSizer->Add(made, 1, wxEXPAND, 0);
    parent->SetSizer(listTrendRightSizer);
    ShowDataListGraph(MainTabColor);
}

namespace {

// Shows the panel of the tab and hides the other panels of the sizer; on
// the waveform tab the other series' waveform panel is left as it is.
void ShowOnly(wxBoxSizer* sizer, const std::vector<wxPanel*>& byTab, MainTab tab, wxPanel* oldProbe, wxPanel* newProbe)
{
    if (sizer == nullptr)
        return;
    if (tab >= MainTabColor && tab <= MainTabVRR) {
        wxPanel* shown = byTab[static_cast<size_t>(tab)];
        for (wxPanel* panel : byTab) {
            if (panel != shown)
                sizer->Show(panel, false);
        }
        if (tab == MainTabWaveform) {
            // The waveform entry stands for the series' own panel.
            sizer->Show(Settings::IsMX9ADevice ? oldProbe : newProbe, false);
            shown = Settings::IsMX9ADevice ? newProbe : oldProbe;
        } else {
            sizer->Show(oldProbe, false);
            sizer->Show(newProbe, false);
        }
        sizer->Show(shown, true);
    }
    sizer->Layout();
}

}  // namespace

void FormMain::ShowCurrentData(MainTab tab)
{
    wxPanel* waveform = Settings::IsMX9ADevice ? waveformCurrentDataNewProbePanel : waveformCurrentDataOldProbePanel;
    ShowOnly(currentDataLeftSizer,
             {colorCurrentDataPanel, jeitaCurrentDataPanel, fmaCurrentDataPanel, waveform, vrrCurrentDataPanel}, tab,
             waveformCurrentDataOldProbePanel, waveformCurrentDataNewProbePanel);
    // The column takes the width fixed for the shown tab's rows; the tabs
    // whose rows fit keep the narrowest.
    int width = kLeftColumnWidth;
    for (wxWindow* panel : currentDataLeftPanel->GetChildren())
        if (panel->IsShown())
            width = std::max(width, panel->GetMinSize().x);
    if (width == currentDataLeftPanel->GetMinSize().x)
        return;
    currentDataLeftPanel->SetMinSize(wxSize(width, -1));
    // The main panel fits the tab once its right side shows too.
    currentDataLeftPanel->InvalidateBestSize();
}

void FormMain::ShowDataListGraph(MainTab tab)
{
    wxPanel* waveform = Settings::IsMX9ADevice ? waveformListTrendNewProbePanel : waveformListTrendOldProbePanel;
    ShowOnly(listTrendRightSizer,
             {colorListTrendPanel, jeitaListTrendPanel, fmaListTrendPanel, waveform, vrrListTrendPanel}, tab,
             waveformListTrendOldProbePanel, waveformListTrendNewProbePanel);
    if (centerPanelSizer == nullptr)
        return;  // still being built
    // The main panel takes the shown tab's width now, both sides shown, so
    // that a field's later refit during a run finds it fitted already; the
    // hidden sides' cached best sizes are stale. A switch never makes it
    // taller: that would scroll the Measure button out of a low window's
    // view, where the rows shared the height before.
    listTrendRightPanel->InvalidateBestSize();
    centerPanel->Layout();
    const wxSize need = NeededPanelSize(mainPanelSizer);
    FitPanel(mainPanel, mainScrolledWindow,
             wxSize(need.GetWidth(), std::min(need.GetHeight(), mainPanel->GetMinSize().GetHeight())));
}

wxPanel* FormMain::CreateBar(wxPanel* parent, wxStaticText*)
{
    auto* bar = new wxPanel(parent, ID_PANEL_6004, wxDefaultPosition, wxSize(2, 20), kStyleTB);
    bar->SetBackgroundColour(CustomColor::CustomGray);
    return bar;
}

void FormMain::common_MouseWheel(wxMouseEvent& event)
{
    // Tall enough: nothing to scroll, and the control under the pointer
    // keeps its value.
    if (!mainScrolledWindow->HasScrollbar(wxVERTICAL))
        return;
    const int rotation = event.GetWheelRotation();
    if (rotation >= -9 && rotation <= 9) {
        event.Skip();  // small trackpad movements stay with the control
        return;
    }
    const int delta = -(rotation / 10);
    int x = 0, y = 0;
    mainScrolledWindow->GetViewStart(&x, &y);
    const int position = y + delta;
    mainScrolledWindow->SetScrollPos(wxVERTICAL, position, true);
    mainScrolledWindow->Scroll(wxDefaultCoord, position);
}

void FormMain::FitMainPanel() { FitPanel(mainPanel, mainScrolledWindow, NeededPanelSize(mainPanelSizer)); }

void FormMain::OnFieldWidthChanged(wxCommandEvent& event)
{
    // The row's stretching gap gives way first; beyond it the main panel
    // grows.
    if (auto* field = dynamic_cast<wxWindow*>(event.GetEventObject());
        field != nullptr && field->GetParent() != nullptr)
        field->GetParent()->Layout();
    FitMainPanel();
    // A taller field makes its bar taller within the panel's least height
    // too, which leaves the panel's least size as it was.
    mainPanel->Layout();
}

void FormMain::OnPanelClick(wxMouseEvent& event)
{
    if (auto* panel = dynamic_cast<wxWindow*>(event.GetEventObject()))
        panel->SetFocus();
    event.Skip();
}

}  // namespace Chroma
