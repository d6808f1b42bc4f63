// The readout window: construction, tabs, enabling, boxes and closing.
#include "memory/FormReadData.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/FormInfo.h"
#include "widgets/FormProgress.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/PictureStore.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxTabPanelGrid.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

// Builds the readout window's widget tree and runs what surrounds its data: tab switching,
// enabling, message boxes and closing. The constructor translates the column labels, builds the
// panels, then sets the first tab and filter, and later steps rely on the widgets made before
// them. curTab decides which grid the selection code works on, and the enabled state of the close
// button tells Alert whether the window was usable before a message. The static members are shared
// with the log saving, so CloseChildWindows takes the lock before it removes the timer and the
// progress window.
std::atomic<int> FormReadData::loadProgress_Pctg{0};
std::atomic<bool> FormReadData::loadProgress_IsEstimating{true};
std::atomic<int> FormReadData::loadProgress_RemainingTimeSecs{0};
std::mutex FormReadData::LogSaveTimerMutex;
FormProgress* FormReadData::_formProgress = nullptr;
wxTimer* FormReadData::_tmLogSaveTimer = nullptr;
std::atomic<bool> FormReadData::sIsThreadCancelled{false};
std::atomic<bool> FormReadData::deviceRecovered{false};
std::atomic<bool> FormReadData::sIsThreadFinished{false};
LogSaveProgress FormReadData::logSaveProgress;

namespace {

// Looks the key up at the moment of the call, so texts already put into controls keep the language
// they were built with. A key without a translation comes back as the key itself.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// The position in this table is the grid's column number, and BuildPanels sizes columns by literal
// numbers: 0 is the date, 15 to 24 run from the sync mode to the model name, and 25 is the serial
// number. Reordering keys means changing those numbers too. One key too few would still compile
// and leave a null pointer for Tr.
const char* const kMeasColumnKeys[FormReadData::kMeasColumns] = {
    "READDATA_GRID_DATE_COL",
    "READDATA_GRID_TIME_COL",
    "READDATA_GRID_X_COL",
    "READDATA_GRID_Y_COL",
    "READDATA_GRID_Z_COL",
    "READDATA_GRID_SX_COL",
    "READDATA_GRID_SY_COL",
    "READDATA_GRID_LV_COL",
    "READDATA_GRID_U_COL",
    "READDATA_GRID_V_COL",
    "READDATA_GRID_TCP_COL",
    "READDATA_GRID_DUV_COL",
    "READDATA_GRID_LAMBDA_D_COL",
    "READDATA_GRID_PE_COL",
    "READDATA_GRID_DELTA_T_COL",
    "READDATA_GRID_SYNCMODE_COL",
    "READDATA_GRID_MEASSPEED_COL",
    "READDATA_GRID_TRIGGER_COL",
    "READDATA_GRID_FMA_FLICKER_VAL_COL",
    "READDATA_GRID_JEITA_FLICKER_VAL_COL",
    "READDATA_GRID_JEITA_FLICKER_FREQ_COL",
    "READDATA_GRID_CALIBRATION_CH_COL",
    "READDATA_GRID_CALIBRATION_CH_ID_COL",
    "READDATA_GRID_CALIBRATION_TYPE_COL",
    "READDATA_GRID_MODEL_NAME_COL",
    "READDATA_GRID_SERIAL_NO_COL",
};

const char* const kLogColumnKeys[FormReadData::kLogColumns] = {
    "READDATA_GRID_START_DATA_TIME_COL",
    "READDATA_GRID_STOP_DATA_TIME_COL",
    "READDATA_GRID_DATA_NUM_COL",
};

wxPanel* TextPanel(wxWindow* parent, int id)
{
    auto* panel = new wxPanel(parent, id);
    panel->SetBackgroundColour(*wxBLACK);
    panel->SetForegroundColour(*wxWHITE);
    return panel;
}

// A null icon gives a button with text only. Otherwise the icon name is the stem of two pictures:
// "icon_save" loads "icon_save_t" and "icon_save_g", and the middle picture of the three is left
// empty.
wxCustom2Button* ActionButton(wxWindow* parent, int id, const char* key, const char* icon)
{
    auto* button = new wxCustom2Button(parent, id, Tr(key), CustomColor::Black, wxSize(112, 42));
    button->SetLabelFont(Fonts::font_read_data_buttons);
    if (icon != nullptr) {
        const wxString name(icon);
        button->AddIcon(PictureStore::Load(name + "_t"), wxBitmap(), PictureStore::Load(name + "_g"));
    }
    return button;
}

// A frame of one pixel in (50, 50, 50) around a borderless panel.
wxPanel* GridFrame(wxWindow* parent, int innerId, wxPanel*& inner, wxBoxSizer*& innerSizer, wxBoxSizer*& frameSizer)
{
    // The line is no drawn border: the outer panel's grey shows through the one-pixel margin that
    // its sizer leaves around the inner panel. The caller gets the inner panel and its sizer back
    // through the references and must add the grid to them.
    auto* frame = new wxPanel(parent, wxID_ANY);
    frame->SetBackgroundColour(wxColour(50, 50, 50));
    inner = new wxPanel(frame, innerId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    inner->SetBackgroundColour(*wxBLACK);
    innerSizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(innerSizer);
    frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(inner, 1, wxEXPAND | wxALL, 1);
    frame->SetSizer(frameSizer);
    return frame;
}

}  // namespace

// The style has no resize border and no maximise box, so the user can't change the size that the
// fixed widths in BuildPanels are made for.
FormReadData::FormReadData(MX_SDK::MXSDK* sdk, wxWindow* main)
    : wxModalWindow(main, wxID_ANY, Tr("READDATA_TITLE"), wxDefaultPosition, wxSize(1040, 710),
                    wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "modalwindow"),
      pSdk(sdk),
      parentWindow(main)
{
    // The labels must be ready before BuildPanels, which copies them into the grids and fits some
    // column widths to them.
    for (int i = 0; i < kMeasColumns; ++i)
        measGridColLabels[i] = Tr(kMeasColumnKeys[i]);
    for (int i = 0; i < kLogColumns; ++i)
        logGridColLabels[i] = Tr(kLogColumnKeys[i]);
    BuildPanels();
    Centre(wxBOTH);
    ShowTab(ID_TAB_MEAS_DATA);
    // The filter fields, the radio button and the two spin controls must agree: data number 1 is
    // the view, which is also the start value of its spin control, and only that control is
    // enabled. setButtonState later touches just the spin control of the chosen radio button, so
    // the other one stays disabled from here on.
    measDataFilter = ID_RB_DATA_NO;
    selDataNo = 1;
    rbDataNo->SetValue(true);
    spinDataNo->Enable(true);
    spinProbeNo->Enable(false);
    InitMeasData();
    InitLogData();
    ClearGridSelection();
    isAlertShown = false;
    isRowLabelSelection = false;
    isBusy = false;
    clipboardText = nullptr;
}

// The controls are child windows and go with their parent. These two objects have no parent window
// to delete them, and deleting a null pointer does nothing if they were never made.
FormReadData::~FormReadData()
{
    delete clipboardText;
    delete gridContextMenu;
}

wxCustomGrid* FormReadData::MakeGrid(wxWindow* parent, int id, const wxString& corner)
{
    auto* grid = new wxCustomGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid", corner,
                                  Fonts::font_grid, true, false);
    return grid;
}

// Each panel is made before its children, since a child needs its parent at construction. SetSizer
// gives a sizer to its panel, which then owns it, so the sizer members must not be deleted.
void FormReadData::BuildPanels()
{
    mainPanel = new wxPanel(this, wxID_ANY);
    mainPanel->SetBackgroundColour(wxColour(50, 50, 50));
    mainSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel = TextPanel(mainPanel, wxID_ANY);
    mainSizer->Add(contentPanel, 1, wxEXPAND | wxALL, 1);
    mainPanel->SetSizer(mainSizer);
    contentSizer = new wxBoxSizer(wxVERTICAL);

    // Tabs.
    tabsPanel = TextPanel(contentPanel, 16013);
    tabsSizer = new wxBoxSizer(wxHORIZONTAL);
    tabMeasData = new wxTopTabButton(tabsPanel, ID_TAB_MEAS, Tr("READDATA_MEASUREMENT_DATA_TAB"), CustomColor::Black,
                                     wxTopTabButton::STYLE_WIDE);
    tabLogData = new wxTopTabButton(tabsPanel, ID_TAB_LOG, Tr("READDATA_LOG_DATA_TAB"), CustomColor::Black,
                                    wxTopTabButton::STYLE_WIDE);
    const wxSize tabSize = tabMeasData->GetSize();
    // The filler takes the width the two tabs leave of the window's 1040 pixels. Its proportion of
    // 1 in the sizer lets it absorb any difference from the real client width.
    tabFiller = new wxTabPanelGrid(tabsPanel, 16014, wxDefaultPosition,
                                   wxSize(1040 - tabSize.x - tabLogData->GetSize().x, tabSize.y));
    tabsSizer->Add(tabMeasData, 0);
    tabsSizer->Add(tabLogData, 0);
    tabsSizer->Add(tabFiller, 1, wxEXPAND);
    tabsPanel->SetSizer(tabsSizer);
    contentSizer->Add(tabsPanel, 0, wxEXPAND);
    contentSizer->AddSpacer(20);

    // Action buttons, right-aligned.
    buttonsPanel = TextPanel(contentPanel, 16015);
    buttonsSizer = new wxBoxSizer(wxHORIZONTAL);
    btnFileSave = ActionButton(buttonsPanel, ID_BTN_FILE_SAVE, "READDATA_FILE_SAVE_BUTTON", "icon_save");
    btnDelete = ActionButton(buttonsPanel, ID_BTN_DELETE, "READDATA_DELETE_BUTTON", "icon_delete");
    btnDeleteAll = ActionButton(buttonsPanel, ID_BTN_DELETE_ALL, "READDATA_DELETE_ALL_BUTTON", nullptr);
    buttonsSizer->Add(btnFileSave, 0);
    buttonsSizer->AddSpacer(4);
    buttonsSizer->Add(btnDelete, 0);
    buttonsSizer->AddSpacer(16);
    buttonsSizer->Add(btnDeleteAll, 0);
    buttonsSizer->AddSpacer(20);
    buttonsPanel->SetSizer(buttonsSizer);
    contentSizer->Add(buttonsPanel, 0, wxALIGN_RIGHT);
    contentSizer->AddSpacer(20);

    // Caption.
    dataLabelPanel = TextPanel(contentPanel, 16016);
    dataLabelSizer = new wxBoxSizer(wxHORIZONTAL);
    lblDataList = new wxCustomStaticText(dataLabelPanel, ID_LBL_DATA_LIST, Tr("READDATA_DATALIST_LABEL"),
                                         wxDefaultPosition, wxDefaultSize, 0, "lblDataList");
    dataLabelBar = wxCustomBar::CreateBar(dataLabelPanel, lblDataList);
    dataLabelSizer->AddSpacer(20);
    dataLabelSizer->Add(dataLabelBar, 0, wxALIGN_CENTER_VERTICAL);
    dataLabelSizer->AddSpacer(8);
    dataLabelSizer->Add(lblDataList, 0, wxALIGN_CENTER_VERTICAL);
    dataLabelPanel->SetSizer(dataLabelSizer);
    contentSizer->Add(dataLabelPanel, 0, wxEXPAND);
    contentSizer->AddSpacer(20);

    // Pages.
    dataPanel = TextPanel(contentPanel, 16017);
    dataSizer = new wxBoxSizer(wxVERTICAL);

    measDataPanel = TextPanel(dataPanel, 16018);
    measDataSizer = new wxBoxSizer(wxVERTICAL);
    measFilterPanel = TextPanel(measDataPanel, 16019);
    measFilterSizer = new wxBoxSizer(wxHORIZONTAL);
    rbDataNo = new wxCustomRadioButton(measFilterPanel, ID_RB_DATA_NO, Tr("READDATA_DATA_RADIO"), wxDefaultPosition,
                                       wxSize(75, 24), "rbDataNo");
    rbProbeNo = new wxCustomRadioButton(measFilterPanel, ID_RB_PROBE_NO, Tr("READDATA_PROBE_RADIO"), wxDefaultPosition,
                                        wxSize(75, 24), "rbProbeNo");
    for (wxCustomRadioButton* radio : {rbDataNo, rbProbeNo}) {
        radio->SetBackgroundColour(*wxBLACK);
        radio->SetForegroundColour(*wxWHITE);
    }
    // The two radio buttons are linked from both sides, each one being given the other.
    rbDataNo->AddToGroup(rbProbeNo);
    rbProbeNo->AddToGroup(rbDataNo);
    // The range is 1 to 100 and the text has three digits, so 7 reads 007. The probe control below
    // runs from 1 to 10 with two digits, so 7 reads 07.
    spinDataNo = new wxCustomSpinCtrl(measFilterPanel, ID_SPIN_DATA_NO, wxDefaultPosition, wxSize(75, 30), 1,
                                      kDataNumbers, 1, Fonts::font_normal_spinctrl, "%03d");
    spinProbeNo = new wxCustomSpinCtrl(measFilterPanel, ID_SPIN_PROBE_NO, wxDefaultPosition, wxSize(75, 30), 1,
                                       kProbeSlots, 1, Fonts::font_normal_spinctrl, "%02d");
    measFilterSizer->AddSpacer(20);
    measFilterSizer->Add(rbDataNo, 0, wxALIGN_CENTER_VERTICAL);
    measFilterSizer->AddSpacer(8);
    measFilterSizer->Add(spinDataNo, 0, wxALIGN_CENTER_VERTICAL);
    measFilterSizer->AddSpacer(64);
    measFilterSizer->Add(rbProbeNo, 0, wxALIGN_CENTER_VERTICAL);
    measFilterSizer->AddSpacer(8);
    measFilterSizer->Add(spinProbeNo, 0, wxALIGN_CENTER_VERTICAL);
    measFilterPanel->SetSizer(measFilterSizer);
    measDataSizer->Add(measFilterPanel, 0, wxEXPAND);
    measDataSizer->AddSpacer(20);
    measGridPanel = GridFrame(measDataPanel, 16020, measGridInnerPanel, measGridInnerSizer, measGridSizer);
    gridMeasData = MakeGrid(measGridInnerPanel, ID_GRID_MEAS, Tr("TABLE_NUM_COL"));
    measGridInnerSizer->Add(gridMeasData, 1, wxEXPAND);
    measDataSizer->Add(measGridPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    measDataPanel->SetSizer(measDataSizer);

    logDataPanel = TextPanel(dataPanel, 16021);
    logDataSizer = new wxBoxSizer(wxVERTICAL);
    logGridPanel = GridFrame(logDataPanel, 16022, logGridInnerPanel, logGridInnerSizer, logGridSizer);
    gridLogData = MakeGrid(logGridInnerPanel, ID_GRID_LOG, Tr("READDATA_GRID_LOG_NUM_COL"));
    logGridInnerSizer->Add(gridLogData, 1, wxEXPAND);
    logDataSizer->Add(logGridPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    logDataPanel->SetSizer(logDataSizer);

    // The order of these two Add calls matters: ShowTab addresses the pages by their index in this
    // sizer, 0 for the measurements and 1 for the logs. An item added before them would make it
    // show and hide the wrong ones. Both have proportion 1, and a hidden page takes no room, so
    // the visible one fills the panel.
    dataSizer->Add(measDataPanel, 1, wxEXPAND);
    dataSizer->Add(logDataPanel, 1, wxEXPAND);
    dataPanel->SetSizer(dataSizer);
    contentSizer->Add(dataPanel, 1, wxEXPAND);
    contentSizer->AddSpacer(20);

    auto* closePanel = new wxGridPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(closePanel, false);
    contentSizer->Add(closePanel, 0, wxEXPAND);
    contentPanel->SetSizer(contentSizer);

    // Both grids.
    const struct {
        wxCustomGrid* grid;
        int columns;
        wxGrid::wxGridSelectionModes mode;
    } grids[] = {{gridMeasData, kMeasColumns, wxGrid::wxGridSelectCells},
                 {gridLogData, kLogColumns, wxGrid::wxGridSelectRows}};
    for (const auto& g : grids) {
        // CreateGrid has to come first, as labels and column sizes need existing columns. The
        // grids start with no rows, and the row writers expect the caller to have appended the
        // row.
        g.grid->CreateGrid(0, g.columns, g.mode);
        g.grid->SetDefaultCellFormat(wxCustomGrid::CellRight);
        g.grid->SetDefaultColSize(85);
        g.grid->SetDefaultRowSize(30);
        g.grid->SetColLabelSize(32);
        g.grid->setRowLabelBackgroundColor(*wxBLACK);
        g.grid->DisableDragColSize();
        g.grid->DisableDragRowSize();
        g.grid->SetCornerLabelSize(80);
        // The grid takes ownership of the renderer it is given, so each grid gets a new one.
        if (wxCustomControlUtils::NeedsCompatibilityFix())
            g.grid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
    }
    for (int col = 0; col < kMeasColumns; ++col)
        gridMeasData->SetColLabelValue(col, measGridColLabels[col]);
    // Columns not named here, 2 to 14, keep the default width of 85. The autosized ones have only
    // their labels to fit, as there are no rows yet, so this must follow the setting of the
    // labels.
    gridMeasData->SetColSize(0, 110);
    gridMeasData->SetColSize(1, 90);
    for (int col : {18, 19, 20, 21, 22, 23, 24, 15, 17, 16})
        gridMeasData->AutoSizeColumn(col);
    gridMeasData->SetColSize(25, 110);
    for (int col = 0; col < kLogColumns; ++col)
        gridLogData->SetColLabelValue(col, logGridColLabels[col]);
    gridLogData->SetColSize(0, 180);
    gridLogData->SetColSize(1, 180);
    gridLogData->AutoSizeColumn(2);

    DivertLeftClick(contentPanel);
    DivertLeftClick(measDataPanel);
    DivertLeftClick(measFilterPanel);

    for (wxTopTabButton* tab : {tabMeasData, tabLogData})
        tab->Bind(wxEVT_LEFT_DOWN, &FormReadData::OnSwitchTab, this);
    btnFileSave->Bind(wxEVT_LEFT_UP, &FormReadData::OnFileSaveBtnClick, this);
    btnDelete->Bind(wxEVT_LEFT_UP, &FormReadData::OnDeleteBtnClick, this);
    btnDeleteAll->Bind(wxEVT_LEFT_UP, &FormReadData::OnDeleteAllBtnClick, this);
    for (wxCustomRadioButton* radio : {rbDataNo, rbProbeNo})
        radio->Bind(wxEVT_RADIOBUTTON, &FormReadData::OnRadioBtnClick, this);
    // The handler is bound after the spin control exists, and on its inner text control, so it
    // also hears typed digits.
    for (wxCustomSpinCtrl* spin : {spinDataNo, spinProbeNo})
        spin->GetTextCtrl()->Bind(wxEVT_TEXT, &FormReadData::OnSpinTextChange, this);
    gridMeasData->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &FormReadData::OnList_LeftClickOnCell, this);
    gridMeasData->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &FormReadData::OnList_RightClickOnLabel, this);
    gridMeasData->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &FormReadData::OnList_RightClickOnCell, this);
    gridMeasData->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &FormReadData::OnList_LeftClickOnLabel, this);
    // The cells belong to an inner window of the grid, which holds the keyboard focus. Focus and
    // key events don't travel up to parent windows, so binding them to the grid itself would miss
    // them.
    gridMeasData->GetGridWindow()->Bind(wxEVT_KILL_FOCUS, &FormReadData::OnGridLostFocus, this);
    gridMeasData->GetGridWindow()->Bind(wxEVT_KEY_DOWN, &FormReadData::OnKeyCopy, this);
    PrepareContextMenu(ID_TAB_MEAS_DATA);
    gridLogData->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &FormReadData::OnGridRightClick, this);
    gridLogData->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &FormReadData::OnGridLabelLeftClick, this);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(mainPanel, 1, wxEXPAND);
    SetSizer(frameSizer);
    Layout();
}

// Changes the view only. The selection is left to ClearGridSelection, which must be called
// afterwards because it picks its grid by curTab.
void FormReadData::ShowTab(ID_TABS tab)
{
    curTab = tab;
    tabMeasData->selected(tab == ID_TAB_MEAS_DATA);
    tabLogData->selected(tab == ID_TAB_LOG_DATA);
    dataSizer->Show(static_cast<size_t>(0), tab == ID_TAB_MEAS_DATA);
    dataSizer->Show(static_cast<size_t>(1), tab == ID_TAB_LOG_DATA);
    // Deleting by selected data number applies to measurements alone, so the log tab offers only
    // saving and deleting all.
    btnDelete->Show(tab == ID_TAB_MEAS_DATA);
    // The outer layout gives the data panel its size, and the inner one then fits the newly shown
    // page into it.
    contentPanel->Layout();
    dataPanel->Layout();
}

// ---- Enabling -----------------------------------------------------------------------

void FormReadData::SetEnabled(bool enable)
{
    // Disabling always goes through. When the connection is lost while a message is open, the
    // setButtonState(true) that follows brings back the tabs, the filter and the close button, but
    // the three action buttons stay disabled.
    if (enable && !Settings::IsUIStatusConnected)
        return;
    for (wxCustom2Button* button : {btnFileSave, btnDelete, btnDeleteAll})
        button->SetEnabled(enable);
}

// Disables or restores the whole window around a message or a longer job. A call with true doesn't
// restore an earlier state: it enables everything, apart from the unselected filter's spin control
// and what SetEnabled refuses, so callers must know that the window was enabled before.
void FormReadData::setButtonState(bool enabled)
{
    for (wxCustomRadioButton* radio : {rbDataNo, rbProbeNo}) {
        radio->Enable(enabled);
        radio->Refresh();
    }
    if (rbDataNo->GetValue())
        spinDataNo->Enable(enabled);
    else if (rbProbeNo->GetValue())
        spinProbeNo->Enable(enabled);
    measGridInnerPanel->Enable(enabled);
    logGridInnerPanel->Enable(enabled);
    SetEnabled(enabled);
    tabMeasData->SetEnabled(enabled);
    tabLogData->SetEnabled(enabled);
    if (m_closeButton != nullptr)
        m_closeButton->SetEnabled(enabled);
    EnableCloseButton(enabled);
    // Comes last, so that events handled here meet the controls in their new state.
    YieldEventsWithWindowsDisabled();
}

// Unlike SetEnabled, this doesn't look at the connection status, so true enables the action
// buttons in any case. The tabs, the filter, the grids and the title bar's close box are left as
// they are.
void FormReadData::EnableButtons(bool enabled)
{
    for (wxCustom2Button* button : {btnFileSave, btnDelete, btnDeleteAll})
        button->SetEnabled(enabled);
    if (m_closeButton != nullptr)
        m_closeButton->SetEnabled(enabled);
}

int FormReadData::Alert(ALERT_TYPE type, wxString title, wxString message)
{
    // The close button stands for the state of the whole window. If a running job has already
    // disabled it, the message neither disables nor enables anything, and the job's own lock
    // survives the message. The same holds when there is no close button.
    const bool closeWasEnabled = m_closeButton != nullptr && m_closeButton->IsEnabled();
    if (closeWasEnabled)
        setButtonState(false);
    IconType icon;
    // Stays empty for information and errors. Only a confirmation fills in a text for a second
    // button.
    wxString second;
    switch (type) {
        case ALERT_TYPE_INFO:
            icon = IconType::Information;
            break;
        case ALERT_TYPE_ERROR:
            icon = IconType::Caution;
            break;
        case ALERT_TYPE_CONFIRM:
            icon = IconType::Warning;
            second = Tr("MSG_CONF_CANCEL");
            break;
        default:
            // This early return has to undo the disabling done above. The result equals that of
            // the cancel button, so a caller that waits for a confirmation takes an unknown type
            // as a refusal.
            if (closeWasEnabled)
                setButtonState(true);
            return 16;
    }
    // An information window that is still open is removed first, so it doesn't stand beside the
    // message. The pointer is cleared because CloseChildWindows would otherwise destroy the window
    // again.
    if (infoWindow != nullptr) {
        infoWindow->Destroy();
        infoWindow = nullptr;
    }
    int result;
    {
        wxCustomMessageBox box(this, message, title, icon, Tr("MSG_CONF_OK"), second, wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        result = ShowMessage(box);
    }
    if (closeWasEnabled)
        setButtonState(true);
    return result;
}

// ---- Tabs ---------------------------------------------------------------------------

void FormReadData::OnSwitchTab(wxMouseEvent& event)
{
    auto* tab = dynamic_cast<wxTopTabButton*>(event.GetEventObject());
    // The interface still shows an instrument that no longer answers as connected, so the click is
    // dropped and the pressed look of an unselected tab is taken back. Once the interface shows
    // the disconnection too, this test fails and the tabs can be switched again to look at data
    // already read.
    if (Settings::IsUIStatusConnected && !pSdk->isDeviceConnected()) {
        if (tab != nullptr && !tab->isSelected())
            tab->SetPressed(false);
        return;
    }
    const int id = event.GetId();
    if (id != ID_TAB_MEAS && id != ID_TAB_LOG)
        return;
    // The control ids 16001 and 16002 are not the tab values 0 and 1, so they are mapped here.
    // curTab must change before ClearGridSelection runs.
    ShowTab(id == ID_TAB_MEAS ? ID_TAB_MEAS_DATA : ID_TAB_LOG_DATA);
    ClearGridSelection();
    // The message comes after the switch, with the log page already in place behind it, and
    // returns at each switch to that tab while the list has entries.
    if (id == ID_TAB_LOG && !memErrorLogList.empty())
        Alert(ALERT_TYPE_ERROR, Tr("READDATA_TITLE"), Tr("MSG_READDATA_INVALID_LOG_DATA"));
}

// Clears the highlight of the current tab's grid only, but the row list is common to both grids
// and is emptied whatever the tab. Cells left highlighted on the other tab are cleared when the
// user goes back to it, as OnSwitchTab calls this after the change.
void FormReadData::ClearGridSelection()
{
    wxCustomGrid* grid = curTab == ID_TAB_MEAS_DATA ? gridMeasData : gridLogData;
    if (grid != nullptr)
        grid->ClearSelection();
    selectedRows.clear();
}

// Drops the records and the list of those behind the grid rows together, so that no row entry
// outlives a reset. The rows in the grid itself are not touched.
void FormReadData::InitMeasData()
{
    measDataList.clear();
    measDataRows.clear();
}

void FormReadData::InitLogData() { logDataList.clear(); }

// ---- Closing ------------------------------------------------------------------------

void FormReadData::CloseChildWindows()
{
    // Both flags are atomic and are set before the lock is taken, so threads that watch them can
    // see the end coming even while another thread holds the lock.
    sIsThreadCancelled = true;
    deviceRecovered = true;
    {
        // The mutex isn't recursive, so a caller that already holds it would block here for good.
        // Each pointer is set to null under the lock, which makes a second call harmless and lets
        // other holders of the lock see that the object is gone.
        std::lock_guard<std::mutex> lock(LogSaveTimerMutex);
        if (_tmLogSaveTimer != nullptr) {
            // The timer is stopped before it is deleted, so no further tick is started for it.
            _tmLogSaveTimer->Stop();
            delete _tmLogSaveTimer;
            _tmLogSaveTimer = nullptr;
        }
        if (_formProgress != nullptr) {
            // Destroy only schedules a top-level window for deletion at idle time. Hide takes it
            // off the screen at once.
            _formProgress->Hide();
            _formProgress->Destroy();
            _formProgress = nullptr;
        }
    }
    // Outside the lock, because the information window belongs to the GUI thread alone.
    if (infoWindow != nullptr) {
        infoWindow->Destroy();
        infoWindow = nullptr;
    }
    SetChildWindowOpen(false);
}

void FormReadData::OnClose(wxCloseEvent& event)
{
    // A close that can be refused is refused while a child window is open or a job runs. A forced
    // close, where CanVeto is false, passes even then.
    if (event.CanVeto() && (IsChildWindowOpen() || isBusy)) {
        event.Veto();
        return;
    }
    // The event isn't skipped, so the toolkit's default handling, which would destroy the window,
    // doesn't follow. The window and its records stay alive until its owner deletes it.
    Hide();
}

void FormReadData::OnMessage(wxThreadEvent&) {}

}  // namespace Chroma
