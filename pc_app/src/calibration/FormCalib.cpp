// The calibration window's frame: construction and layout, the channel grid
// and its loading, row selection, tab navigation, enabling, the thread-event
// handler and the close sequence.
#include "calibration/FormCalib.h"

#include <algorithm>
#include <cstring>

#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/FormColorWnd.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMeasureButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Grid row, index in calibMemoryData and memory channel number are one and the same value, 0 to
// 99, so a record or row can be looked up by channel without any mapping.
constexpr int kChannels = 100;

// The text of a calibration kind, the same for the ND kind.
wxString CalibrationKindText(int kind)
{
    switch (kind) {
        case 0:
            return Tr("USERCAL_TABLE_CALMODE_ZV");
        case 1:
            return Tr("USERCAL_TABLE_CALMODE_SINGLE_POINT");
        case 2:
            return Tr("USERCAL_TABLE_CALMODE_RGBW_MATRIX");
        case 3:
            return Tr("USERCAL_TABLE_CALMODE_USER_CUSTOM");
        default:
            return "----";
    }
}

}  // namespace

bool FormCalib::isMultiModeSelect = true;
int FormCalib::toneColor = 255;
// Static, so it outlasts a single window. It is -1 until a calibration mode has been read, and
// OnClose writes the multi-channel state back only when it is 1.
int FormCalib::_tmpMode = -1;
bool FormCalib::_ndStatusReseted = false;
bool FormCalib::ND_Mode = false;

void FormCalib::MeasureFlag::SetFlag(int colour, bool value)
{
    switch (colour) {
        case MX_SDK::ICIr_Red:
            measuredR = value;
            break;
        case MX_SDK::ICIr_Green:
            measuredG = value;
            break;
        case MX_SDK::ICIr_Blue:
            measuredB = value;
            break;
        case MX_SDK::ICIr_White:
            measuredW = value;
            break;
        default:
            break;
    }
}

// The order of the steps matters: BuildTabOrders stores pointers to the text fields, so the
// controls must exist first. The wrapper may be null while constructing, which leaves the defaults
// in place, but FormCalib_Load needs a real one. mainWindow is null when the parent is no
// SubWindowHost.
FormCalib::FormCalib(MX_SDK::MXSDK* wrapper, wxWindow* parent)
    : wxModalWindow(parent, wxID_ANY, Tr("USERCAL_TITLE"), wxDefaultPosition, wxSize(1085, 700),
                    (wxDEFAULT_FRAME_STYLE & ~wxMINIMIZE_BOX) | wxFRAME_FLOAT_ON_PARENT, "modalwindow"),
      sdk(wrapper),
      mainWindow(dynamic_cast<SubWindowHost*>(parent))
{
    SetMinSize(wxSize(1085, 700));
    // wxGTK cannot take the minimise button off the title bar: recorded.
    EnableMinimizeButton(false);
    for (MX_SDK::ICIr colour : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White}) {
        dutTypes[colour] = DUT_TYPE_A;
        ndColorFlags[colour] = true;
        ndCalibStatus[colour] = MX_SDK::NDCalibStatus_NotComplete;
    }
    xyValidator.SetAllLimits(-3.4028234663852886e38, 3.4028234663852886e38);
    lvValidator.SetAllLimits(-3.4028234663852886e38, 3.4028234663852886e38);

    int unit = 1;
    if (sdk != nullptr && sdk->getBrightnessUnit(unit) == 0)
        brightnessUnit = unit;

    BuildControls();
    BuildTabOrders();
    Bind(wxEVT_CLOSE_WINDOW, &FormCalib::OnClose, this);
    Bind(wxEVT_THREAD, &FormCalib::OnMessage, this);

    if (Settings::IsVersionFirmwareMultiCHSupported)
        ReadMultiChannelState();
    Centre(wxBOTH);
}

FormCalib::~FormCalib()
{
    // Destroy rather than delete leaves it to the toolkit to choose the moment at which the window
    // can go. The pointer is cleared so that nothing here uses it again.
    if (colorWindow != nullptr) {
        colorWindow->Destroy();
        colorWindow = nullptr;
    }
}

// Takes a copy of the instrument's multi-channel settings when the window opens, which
// WriteMultiChannelState sends back at closing. Each SDK call fills locals first and its values
// are stored only if it returned 0; -1 in the colours or the interpolation marks a value that was
// not read.
void FormCalib::ReadMultiChannelState()
{
    isMultiModeSelect = true;
    multiCalibColor[0] = multiCalibColor[1] = -1;
    channelInterpolation = -1;
    if (sdk == nullptr)
        return;
    int flags[kChannels] = {};
    int colour = -1;
    int selector = -1;
    char list[sizeof multiChannelList] = {};
    size_t length = sizeof list;
    if (sdk->GetMultiStatus(flags, &colour, &selector, list, &length) == 0) {
        std::memcpy(multiChannelFlags, flags, sizeof flags);
        multiCalibColor[0] = colour;
        multiCalibColor[1] = selector;
        // WriteMultiChannelState treats the list as a C string, so it must end inside the array
        // even if the SDK filled the buffer to its last byte.
        list[sizeof list - 1] = '\0';
        std::memcpy(multiChannelList, list, sizeof list);
    }
    int interpolation = -1;
    if (sdk->GetChannelInterpolation(&interpolation) == 0)
        channelInterpolation = interpolation;
    int mode = -1;
    if (sdk->GetCalibMode(&mode) == 0)
        _tmpMode = mode;
}

// ---- Layout --------------------------------------------------------------------

void FormCalib::BuildControls()
{
    // Nested panels draw the thin frames: a dark grey panel lies behind a black one or behind the
    // grid, and the one-pixel sizer border lets the grey show through as a line. Changing those
    // borders or background colours removes the outline.
    outerPanel = new wxPanel(this, wxID_ANY);
    outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    innerPanel = new wxPanel(outerPanel, wxID_ANY);
    innerPanel->SetBackgroundColour(*wxBLACK);
    innerPanel->SetForegroundColour(*wxWHITE);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    BuildHeaderRow(innerPanel, inner);
    inner->AddSpacer(5);

    memoryDataPanel = new wxPanel(innerPanel, wxID_ANY);
    memoryDataPanel->SetBackgroundColour(wxColour(50, 50, 50));
    BuildGrid(memoryDataPanel);
    auto* gridSizer = new wxBoxSizer(wxVERTICAL);
    gridSizer->Add(memoryDataList, 1, wxEXPAND | wxALL, 1);
    memoryDataPanel->SetSizer(gridSizer);
    inner->Add(memoryDataPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    tabRowPanel = new wxPanel(innerPanel, wxID_ANY);
    tabRowPanel->SetBackgroundColour(*wxBLACK);
    tabRowPanel->SetMinSize(tabRowMinSize);
    BuildTabRow(tabRowPanel);
    inner->Add(tabRowPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    modeAreaPanel = new wxPanel(innerPanel, wxID_ANY);
    modeAreaPanel->SetBackgroundColour(*wxBLACK);
    modeAreaPanel->SetForegroundColour(*wxWHITE);
    InitializeCalibModePanels(modeAreaPanel);
    inner->Add(modeAreaPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    closePanel = new wxGridPanel(innerPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(closePanel, false);
    inner->Add(closePanel, 0, wxEXPAND);
    innerPanel->SetSizer(inner);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(innerPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    outerPanel->SetSizer(outer);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(outerPanel, 1, wxEXPAND);
    SetSizer(frame);

    DivertLeftClick(innerPanel);
    DivertLeftClick(tabRowPanel);
    DivertLeftClick(modeAreaPanel);
    // The grid scrolls: it asks for a few rows, not for all its columns.
    memoryDataList->SetMinSize(wxSize(200, 200));
    FitToContents();
    // The toolkit knows its texts' sizes for sure once the window shows.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // The fit is put off until the show event has been dealt with, since only then are the
        // text sizes final. It runs at every showing, not just the first, and gives the same
        // result when nothing has changed.
        if (event.IsShown())
            CallAfter([this] { FitToContents(); });
    });
    Layout();
}

// Measures from the inside out: captions first, then the mode area that holds larger texts, then
// the whole window, because each step relies on the minimum sizes set before it. The design sizes
// are lower bounds. If the contents need 1200 by 650, the minimum becomes 1200 by 700, and a
// window still at 1085 by 700 is widened to it.
void FormCalib::FitToContents()
{
    // GTK's texts are larger than the layout's sizes allow for: captions,
    // the mode area and the window grow to what their texts need.
    for (wxStaticText* caption : columnCaptions) {
        caption->InvalidateBestSize();
        caption->SetMinSize(wxSize(std::max(lvxyFieldSize.x, caption->GetBestSize().x), -1));
    }
    modeAreaPanel->SetMinSize(modeAreaSize);
    const wxSize modeArea = modeAreaPanel->GetSizer()->CalcMin();
    modeAreaPanel->SetMinSize(wxSize(std::max(modeArea.x, modeAreaSize.x), std::max(modeArea.y, modeAreaSize.y)));
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize size(std::max(needed.x, 1085), std::max(needed.y, 700));
    SetMinSize(size);
    if (GetSize().x < size.x || GetSize().y < size.y)
        SetSize(size);
    Layout();
}

void FormCalib::BuildHeaderRow(wxWindow* parent, wxBoxSizer* sizer)
{
    auto* header = new wxPanel(parent, wxID_ANY);
    header->SetBackgroundColour(*wxBLACK);
    header->SetMinSize(headerRowMinSize);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* bar = new wxPanel(header, wxID_ANY, wxDefaultPosition, wxSize(3, 17));
    bar->SetBackgroundColour(CustomColor::CustomGray);
    row->Add(bar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    auto* caption = new wxStaticText(header, wxID_ANY, Tr("USERCAL_TABLE_LABEL"));
    caption->SetForegroundColour(*wxWHITE);
    caption->SetFont(Fonts::font_default);
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    row->AddStretchSpacer();

    channelCaption = new wxStaticText(header, kChannelCaptionId, Tr("USERCAL_CHANNEL_COMBO"));
    channelCaption->SetForegroundColour(*wxWHITE);
    channelCaption->SetFont(Fonts::font_default);
    row->Add(channelCaption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    channelField = new wxCustomTextCtrl(header, kChannelFieldId, "00", wxDefaultPosition, wxSize(60, 28),
                                        TEXT_STYLE_RIGHT_PLAIN, wxDefaultValidator, Fonts::font_text);
    // Two characters are enough for the channels 00 to 99, the form in which UpdateCHText writes
    // them.
    channelField->SetMaxLength(2);
    channelField->LimitPasteToNumbers(true);
    // Focus events do not travel up from a child to its parent, so the handler has to sit on the
    // inner text control that really receives the focus.
    channelField->GetTextCtrl()->Bind(wxEVT_SET_FOCUS, &FormCalib::OnCHSetFocus, this);
    row->Add(channelField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    loadChannelButton =
        new wxCustom2Button(header, kLoadChannelButtonId, Tr("USERCAL_LOAD_BUTTON"), *wxBLACK, wxSize(112, 42));
    loadChannelButton->Bind(wxEVT_LEFT_UP, &FormCalib::CalibLoad_Btn_Click, this);
    row->Add(loadChannelButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    saveChannelButton =
        new wxCustom2Button(header, kSaveChannelButtonId, Tr("USERCAL_SAVE_BUTTON"), *wxBLACK, wxSize(112, 42));
    saveChannelButton->Bind(wxEVT_LEFT_UP, &FormCalib::CalibSave_Btn_Click, this);
    row->Add(saveChannelButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    header->SetSizer(row);
    sizer->Add(header, 0, wxEXPAND | wxTOP, 5);
}

void FormCalib::BuildGrid(wxWindow* parent)
{
    memoryDataList = new wxCustomGrid(parent, kGridId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid",
                                      Tr("USERCAL_TABLE_CH_COL"), Fonts::font_grid, false, false);
    memoryDataList->CreateGrid(0, 0, wxGrid::wxGridSelectRows);
    for (int col = 0; col < COL_COUNT; ++col)
        memoryDataList->AppendCols(1);
    memoryDataList->SetDefaultColSize(55, true);
    memoryDataList->SetDefaultCellFormat(wxCustomGrid::CellRight);
    memoryDataList->SingleSelectionMode(true);
    memoryDataList->DisableDragRowSize();
    memoryDataList->setEnableCustomBackgroundLable(true);
    if (wxCustomControlUtils::NeedsCompatibilityFix()) {
        // The grid takes over ownership of the renderer, so it must not be deleted here.
        memoryDataList->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
        memoryDataList->setRowLabelBackgroundColor(*wxBLACK);
    }

    // The position in this array is the column number, so the order must follow the COL_ values
    // that Set_DataGrid writes to. A new column needs its label at the matching place, or headings
    // and contents drift apart.
    const char* labels[COL_COUNT] = {
        "USERCAL_TABLE_ID_COL",
        "USERCAL_TABLE_CALP_COL",
        Settings::IsMX9ADevice ? "USERCAL_TABLE_CAL_MODE_COL" : "USERCAL_TABLE_MODE_COL",
        "USERCAL_TABLE_ND_MODE_COL",
        "USERCAL_TABLE_X_COL",
        "USERCAL_TABLE_Y_COL",
        "USERCAL_TABLE_LV_COL",
        "USERCAL_TABLE_DATE_COL",
        "USERCAL_TABLE_TIME_COL",
        "USERCAL_TABLE_COMMENT_COL",
    };
    for (int col = 0; col < COL_COUNT; ++col)
        memoryDataList->SetColLabelValue(col, Tr(labels[col]));
    // The ND column is hidden by giving it no width instead of being left out, so the column
    // numbers are the same for every device.
    if (!Settings::IsMX9ADevice)
        memoryDataList->SetColSize(COL_ND_MODE, 0);

    // A click on a row label is treated like the choice of a cell, so both ways of picking a
    // channel run through the same handler.
    memoryDataList->Bind(wxEVT_GRID_SELECT_CELL, &FormCalib::OnSelectRow, this);
    memoryDataList->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &FormCalib::OnSelectRow, this);
}

void FormCalib::BuildTabRow(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxSize size(124, 46);
    calibrationTabButton =
        new wxListDataButton(parent, kCalibrationTabId, Tr("USERCAL_TAB_CALIBRATION"), 0, *wxBLACK, size);
    ndOnlyTabButton = new wxListDataButton(parent, kNdOnlyTabId, Tr("USERCAL_TAB_ND_ONLY"), 1, *wxBLACK, size);
    setIdTabButton = new wxListDataButton(parent, kSetIdTabId, Tr("USERCAL_TAB_SET_ID"), 2, *wxBLACK, size);
    for (wxListDataButton* tab : {calibrationTabButton, ndOnlyTabButton, setIdTabButton}) {
        tab->Bind(wxEVT_LEFT_DOWN, &FormCalib::OnCalibTabClick, this);
        row->Add(tab, 0, wxALIGN_BOTTOM);
    }
    // ND-filter calibrations are the MX-9A's.
    ndOnlyTabButton->Show(Settings::IsMX9ADevice);
    // The pressed look and selectedTabId have to agree: UpdateCalibrationMode goes by the id alone
    // and never asks the buttons.
    calibrationTabButton->SetPressed(true);
    selectedTabId = kCalibrationTabId;
    row->AddStretchSpacer();
    parent->SetSizer(row);
}

// Collects the fields in the order the Tab key walks them: white first, then red, green and blue,
// each as x, y, Lv. The full lists hold 12 fields and the white ones 3. This order is independent
// of how the fields are stored, which MeasuredField and TargetField work out from colour and part.
void FormCalib::BuildTabOrders()
{
    using MX_SDK::ICIr;
    const ICIr order[] = {MX_SDK::ICIr_White, MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue};
    for (ICIr colour : order) {
        for (FieldPart part : {PART_X, PART_Y, PART_LV}) {
            measuredTabOrder.push_back(MeasuredField(colour, part));
            targetTabOrder.push_back(TargetField(colour, part));
            if (colour == MX_SDK::ICIr_White) {
                whiteMeasuredTabOrder.push_back(MeasuredField(colour, part));
                whiteTargetTabOrder.push_back(TargetField(colour, part));
            }
        }
    }
    idCommentTabOrder = {idField, commentField};
}

// The fields lie in one flat vector, three to a colour, so colour 2 with part 1 is element 7. An
// index beyond the vector throws from at() instead of reading past the end, so the vector must be
// filled before anyone asks for a field.
wxCustomTextCtrl* FormCalib::MeasuredField(int colour, FieldPart part) const
{
    return measuredFields.at(static_cast<size_t>(colour * 3 + part));
}

wxCustomTextCtrl* FormCalib::TargetField(int colour, FieldPart part) const
{
    return targetFields.at(static_cast<size_t>(colour * 3 + part));
}

// ---- Loading ---------------------------------------------------------------------

bool FormCalib::FormCalib_Load()
{
    // The reading lets events through while it waits, so the window could be asked to close in the
    // middle of it. Marked as having a child window open, OnClose refuses such a request until the
    // mark is taken back below.
    SetChildWindowOpen(true);
    wxWindow* over = mainWindow != nullptr ? mainWindow->HostWindow() : GetParent();
    auto* info =
        new FormInfo(over, Tr("MSG_CALIBRATION_READING"), wxCAPTION | wxFRAME_FLOAT_ON_PARENT, wxSize(350, 75), false);
    info->Show(true);
    info->Update();
    // Gives the notice a chance to be drawn before the SDK calls begin.
    YieldEvents(YieldForm::AllButThread);
    const bool loaded = FormCalib_LoadThreadBody();
    info->Destroy();
    SetChildWindowOpen(false);
    // Queued rather than called, so the colour window appears only when this method has returned
    // to the event loop; OnMessage picks the event up. A failed load queues nothing.
    if (loaded)
        QueueEvent(ID_MSG_SHOW_COLOR_WINDOW, wxString(), -1, -1);
    return loaded;
}

// Reads everything the window needs and stops at the first failure it checks for, before isLoaded
// is set. On the way it notes the channel and the display mode in use, which OnClose puts back.
bool FormCalib::FormCalib_LoadThreadBody()
{
    int probe = -1;
    if (sdk->getProbeNumber(probe) != 0)
        return false;
    // A probe number outside 1 to 10 falls back to probe 1, since the number goes into the memory
    // reads that follow.
    probeNumber = probe >= 1 && probe <= 10 ? probe : 1;
    calibTargets.assign(4, MX_SDK::CalibData());
    if (!ReadCalibData())
        return false;
    sdk->setMemoryChannelNo(selectedChannel);
    if (sdk->getMemoryChannelNo(savedChannel) != 0)
        return false;
    // The text read here is not used further; what counts is whether the instrument answers, and a
    // failure ends the load. The comment below is treated in the same way.
    wxString id;
    if (sdk->getMemoryChannelID(id) != 0)
        return false;
    SetChID(selectedChannel, wxString(), true);
    wxString comment;
    if (sdk->getMemoryChannelComment(probeNumber, selectedChannel, comment) != 0)
        return false;
    SetChComment(selectedChannel, wxString(), true);
    lvxyCalModeOn = false;
    inputModified = false;
    // The evaluation order is relied on: the old mode is saved before the new one is set, and if
    // the old one cannot be read the instrument's mode is left alone.
    if (sdk->getDisplayMode(savedDisplayMode) != 0 || sdk->setDisplayMode(DisplayMode_LvXY) != 0)
        return false;
    // From here on OnSelectRow acts on row events instead of passing them on, so the flag goes up
    // only when the records, the saved channel and the display mode are in place. The row
    // selection below comes after it for that reason.
    isLoaded = true;
    UpdateCHText();
    for (int pass = 0; pass < 2; ++pass) {
        memoryDataList->SelectRow(selectedChannel, false);
        memoryDataList->SetGridCursor(selectedChannel, 0);
        memoryDataList->SetFocus();
    }
    return true;
}

// Works in two stages: a background task fetches the records from the instrument, then the GUI
// thread fills the rows from them. Afterwards calibMemoryData holds either all 100 records or
// none, never a part, so a row number can index it after a successful load.
bool FormCalib::ReadCalibData()
{
    memoryDataList->ClearGrid();
    // Old rows go first, because the new ones are appended; a second load would otherwise end with
    // 200 rows.
    if (memoryDataList->GetNumberRows() > 0)
        memoryDataList->DeleteRows(0, memoryDataList->GetNumberRows());

    // The task reads while the GUI thread waits; nothing on the GUI thread
    // touches the channel or the records meanwhile (rows are not handled
    // before isLoaded).
    const bool read = RunAsyncAndYieldWhileWaiting([this] {
        sdk->getMemoryChannelNo(selectedChannel);
        calibMemoryData.clear();
        sdk->initializeMemoryStatus(probeNumber);
        // Remote mode is checked before each channel, so a connection lost halfway ends the loop
        // early. The count then falls short of 100 and the task reports failure.
        for (int channel = 0; channel < kChannels && sdk->CheckRemoteMode() == 1; ++channel) {
            MX_SDK::CalibMemoryData record;
            if (!Get_CalibData(record, channel)) {
                // The result is not needed: the check itself starts the main window's
                // disconnection handling when the read failed because remote mode was lost.
                sdk->CheckRemoteMode();
                break;
            }
            calibMemoryData.push_back(record);
        }
        return calibMemoryData.size() == static_cast<size_t>(kChannels);
    });
    if (!read) {
        calibMemoryData.clear();
        return false;
    }

    memoryDataList->AppendRows(kChannels);
    for (int row = 0; row < kChannels; ++row) {
        memoryDataList->SetRowLabelValue(row, wxString::Format("%.2d", row));
        // Sizing is left out for the single rows and done once after the loop, which spares
        // measuring the whole grid 100 times.
        Set_DataGrid(calibMemoryData[static_cast<size_t>(row)], row, false);
    }
    for (int col : {COL_ID, COL_CAL_MODE, COL_ND_MODE, COL_COMMENT})
        memoryDataList->SetColumnFormat(col, wxCustomGrid::CellLeft);
    memoryDataList->AutoSizeColumns(false);
    memoryDataList->AutoSizeRows(false);
    // Auto-sizing would bring the hidden ND column back.
    if (!Settings::IsMX9ADevice)
        memoryDataList->SetColSize(COL_ND_MODE, 0);
    return true;
}

// Reads one channel's record for the current probe. After a failure the instrument is set back to
// the selected channel, so a broken-off read does not leave it on another one. ReadCalibData calls
// this on the task's thread, so it must not touch any control.
bool FormCalib::Get_CalibData(MX_SDK::CalibMemoryData& record, int channel)
{
    if (sdk->getCalibrationMemoryData(record, probeNumber, channel) == 0)
        return true;
    sdk->setMemoryChannelNo(selectedChannel);
    return false;
}

// Writes one record into its row, which must already exist. A record not marked as read shows the
// present date and time, one that was read shows its stored date. With autosize the whole grid is
// measured again, which suits a change to a single row.
void FormCalib::Set_DataGrid(MX_SDK::CalibMemoryData& record, int row, bool autosize)
{
    wxCustomGrid* grid = memoryDataList;
    grid->SetCellValue(row, COL_ID, record.channelID);
    // Padded with zeros to eight digits: 1234 is shown as 00001234.
    grid->SetCellValue(row, COL_CALP, wxString::Format("%08d", record.calProbeSerialNo));
    grid->SetCellValue(row, COL_CAL_MODE, CalibrationKindText(record.calibrationMode));
    grid->SetCellValue(row, COL_ND_MODE, CalibrationKindText(record.ndCalibrationKind));
    grid->SetCellValue(row, COL_X, Formatter::FormatByMaxNum(record.targetX, 6));
    grid->SetCellValue(row, COL_Y, Formatter::FormatByMaxNum(record.targetY, 6));
    grid->SetCellValue(row, COL_LV, Formatter::FormatByMaxNum(record.targetLv, 6));
    wxString date;
    wxString time;
    if (!record.isRead) {
        const wxDateTime now = wxDateTime::Now();
        date = now.Format(Settings::DateFormat);
        time = now.Format("%H:%M:%S");
    } else if (record.hasCalibDate) {
        date = record.calibDate.Format(Settings::DateFormat);
        time = record.calibDate.Format("%H:%M:%S");
    }
    // A channel without a stored date shows none.
    grid->SetCellValue(row, COL_DATE, date);
    grid->SetCellValue(row, COL_TIME, time);
    grid->SetCellValue(row, COL_COMMENT, record.comment);
    if (autosize) {
        grid->AutoSizeColumns(false);
        grid->AutoSizeRows(false);
        if (!Settings::IsMX9ADevice)
            grid->SetColSize(COL_ND_MODE, 0);
    }
}

// ---- Rows and keys ---------------------------------------------------------------

void FormCalib::OnSelectRow(wxGridEvent& event)
{
    // Filling the grid and moving its cursor can raise these events before the load is complete;
    // they are passed on without touching the instrument.
    if (!isLoaded) {
        event.Skip();
        return;
    }
    const int row = event.GetRow();
    // A click on a column heading or on the corner arrives with row -1, which is no channel.
    if (row < 0) {
        event.Veto();
        return;
    }
    // The tone is fetched again only when the channel really changes. If that fails, the previous
    // tone stays and is still handed to the colour window, so toneColor and the window agree.
    // Choosing the same row again just refreshes the texts and sends the channel once more.
    if (row != selectedChannel) {
        selectedChannel = row;
        toneChanged = true;
        if (colorWindow != nullptr) {
            int tone = toneColor;
            if (sdk->getChannelTone(colorWindow->GetColor(), selectedChannel, &tone) == 0)
                toneColor = tone;
            colorWindow->SetColorTone(toneColor);
        }
    }
    UpdateCHText();
    SetChID(selectedChannel, wxString(), true);
    SetChComment(selectedChannel, wxString(), true);
    memoryDataList->Refresh();
    // The event is handled here without Skip, so the toolkit's grid does not select the row itself
    // after a click on a label.
    memoryDataList->SelectRow(row, false);
    sdk->setMemoryChannelNo(selectedChannel);
}

void FormCalib::UpdateCHText() { channelField->ChangeValue(wxString::Format("%02d", selectedChannel)); }

// Finds the field that Tab, or Shift+Tab, leads to from the event's source. Measured and target
// values form separate rings, so the focus never crosses from one to the other. Null means that
// the mode has no ring, as with the ND modes, or that the source is in none of them.
wxCustomTextCtrl* FormCalib::TabTarget(const wxKeyEvent& event) const
{
    const std::vector<wxCustomTextCtrl*>* lists[2] = {nullptr, nullptr};
    switch (calibMode) {
        case CALIB_RGBW_MATRIX:
            lists[0] = &measuredTabOrder;
            lists[1] = &targetTabOrder;
            break;
        case CALIB_WHITE_SINGLE_POINT:
            lists[0] = &whiteMeasuredTabOrder;
            lists[1] = &whiteTargetTabOrder;
            break;
        case CALIB_SET_ID:
            lists[0] = &idCommentTabOrder;
            break;
        default:
            return nullptr;
    }
    const wxObject* source = event.GetEventObject();
    for (const std::vector<wxCustomTextCtrl*>* list : lists) {
        if (list == nullptr || list->empty())
            continue;
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            wxCustomTextCtrl* field = (*list)[i];
            // The key event may name either the custom control or the text control inside it, so
            // both count as the field.
            if (source != field && source != field->GetTextCtrl())
                continue;
            // Both directions wrap around. With three fields, Shift+Tab on the first gives (0 + 3
            // - 1) % 3 = 2, the last, and Tab on the last gives 0. Adding n before subtracting
            // keeps the unsigned index from going below zero.
            const size_t next = event.ShiftDown() ? (i + n - 1) % n : (i + 1) % n;
            return (*list)[next];
        }
    }
    return nullptr;
}

void FormCalib::HandleTabKey(const wxKeyEvent& event)
{
    wxCustomTextCtrl* target = TabTarget(event);
    if (target == nullptr)
        return;
    target->GetTextCtrl()->SetFocus();
    // With the whole text selected, typing replaces the old value.
    target->GetTextCtrl()->SelectAll();
}

// Derives calibMode from the open tab and, on the two calibration tabs, from the matrix radio
// button. It has to run after either of them changes, because TabTarget goes by calibMode and
// would otherwise walk the wrong fields. An unknown tab id leaves the mode as it was.
void FormCalib::UpdateCalibrationMode()
{
    switch (selectedTabId) {
        case kCalibrationTabId:
            calibMode = rgbwMatrixRadio->GetValue() ? CALIB_RGBW_MATRIX : CALIB_WHITE_SINGLE_POINT;
            break;
        case kNdOnlyTabId:
            calibMode = ndRgbwMatrixRadio->GetValue() ? CALIB_ND_RGBW_MATRIX : CALIB_ND_WHITE_SINGLE_POINT;
            break;
        case kSetIdTabId:
            calibMode = CALIB_SET_ID;
            break;
        default:
            break;
    }
}

// ---- Enabling --------------------------------------------------------------------

void FormCalib::SetEnabled(bool enable)
{
    // Enabling is refused while no instrument is connected; disabling goes through in every case.
    if (enable && !Settings::IsUIStatusConnected)
        return;
    // The focus is moved away first, so that it does not stay on a control that is about to be
    // disabled.
    if (!enable && m_focusPanel != nullptr)
        m_focusPanel->SetFocus();
    if (Settings::IsMX9ADevice) {
        withNDCheckBox->Enable(enable);
        ndOnlyTabButton->SetEnabled(enable);
        for (wxMeasureButton* button : ndMeasureButtons)
            button->SetEnabled(enable);
        ndRgbwMatrixRadio->Enable(enable);
        ndSinglePointRadio->Enable(enable);
        ndZeroCalButton->SetEnabled(enable);
    }
    for (wxMeasureButton* button : measureButtons)
        button->SetEnabled(enable);
    for (wxCustom2Button* button :
         {zeroCalButton, applyButton, saveChannelButton, loadChannelButton, loadTargetsButton})
        button->SetEnabled(enable);
    calibrationTabButton->SetEnabled(enable);
    setIdTabButton->SetEnabled(enable);
    rgbwMatrixRadio->Enable(enable);
    singlePointRadio->Enable(enable);
    channelField->Enable(enable);
    autoCalibCheckBox->Enable(enable);
    const wxColour caption = enable ? *wxWHITE : CustomColor::CustomGray2;
    autoCalibCaption->SetForegroundColour(caption);
    autoCalibDetailCaption->SetForegroundColour(caption);
    // Update paints at once, so the new state is visible even if the caller goes on to block the
    // GUI thread.
    Refresh();
    Update();
}

// Locks or frees the whole window, for instance before the closing sequence. The refusal in
// SetEnabled covers only its own controls: without a connection, a call with true still gives back
// the close button, the grid and the text fields.
void FormCalib::ButtonStatus(bool enable)
{
    SetEnabled(enable);
    EnableCloseButton(enable);
    memoryDataPanel->Enable(enable);
    TextInputStatus(enable);
    if (colorWindow != nullptr)
        colorWindow->EnableCloseButton(enable);
}

void FormCalib::TextInputStatus(bool enable)
{
    for (wxCustomTextCtrl* field : targetFields)
        field->Enable(enable);
    for (wxCustomTextCtrl* field : measuredFields)
        field->Enable(enable);
    idField->Enable(enable);
    commentField->Enable(enable);
}

// ---- Thread events and closing ---------------------------------------------------

void FormCalib::OnMessage(wxThreadEvent& event)
{
    // The other end of the event queued by FormCalib_Load; events with another id are ignored.
    if (event.GetId() == ID_MSG_SHOW_COLOR_WINDOW)
        ShowColorWindowNoMess(*wxWHITE);
}

void FormCalib::OnClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed goes ahead even during a measurement or with a child window
    // open.
    if (event.CanVeto() && (IsChildWindowOpen() || isMeasuring)) {
        event.Veto();
        return;
    }
    // Comes before the SDK calls below, so no further input can start work on the instrument while
    // its settings are being restored.
    ButtonStatus(false);
    // Out of remote mode the main window's disconnection handling, which
    // the check has started, ends the window.
    if (sdk->CheckRemoteMode() == 0)
        return;
    lvxyCalModeOn = false;
    sdk->LvxyCalMode(false);
    // Puts back what the load changed: the display mode and the memory channel the instrument had
    // before rows were chosen here.
    if (sdk->getIsOpen()) {
        sdk->setDisplayMode(savedDisplayMode);
        sdk->setMemoryChannelNo(savedChannel);
    }
    if (isMultiModeSelect && Settings::IsVersionFirmwareMultiCHSupported && _tmpMode == 1)
        WriteMultiChannelState();
    DismissUserCalColorWindow(false);
    // The window is only hidden. The event is not skipped, so the toolkit's own close handler,
    // which would destroy the frame, does not run.
    Show(false);
}

void FormCalib::WriteMultiChannelState()
{
    // A list text that was read takes precedence over the flags, since it is sent back as it came,
    // while the flags can give only one range. With flags set for channels 3, 4, 5 and 9, first is
    // 3 and last is 5, and channel 9 is not sent. With no flag set, no channel call is made.
    if (multiChannelList[0] != '\0') {
        sdk->SetMultiChannel(multiChannelList);
    } else {
        // The first run of channels in the set.
        int first = -1;
        int last = -1;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (multiChannelFlags[channel] == 1) {
                if (first < 0)
                    first = channel;
                last = channel;
            } else if (first >= 0) {
                break;
            }
        }
        if (first >= 0)
            sdk->SetMultiChannel(first, last);
    }
    sdk->SetMultiCalibColor(multiCalibColor[0], multiCalibColor[1]);
    // Only a stored 1 switches interpolation on; any other value, including the -1 of a failed
    // read, is sent as 0.
    sdk->SetChannelInterpolation(channelInterpolation == 1 ? 1 : 0);
}

}  // namespace Chroma
