/*
 * Builds the modal window that offers the probes of one body in a fixed grid of ten rows, and
 * keeps the static list those rows are filled from. UpdateSelectProbeDataList has to run before a
 * window is created, because the constructor fills the grid from the list once. Clicks on rows
 * change only the grid's selection and selectedRow; the caller's record stays untouched until OK,
 * when the selected row is turned back into a probe number and looked up in the static list. The
 * remaining static functions answer questions about the list without a window.
 */
#include "settings/FormSelectProbe.h"

#include <algorithm>
#include <string>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxGridPanel.h"

using Chroma::CatalogFormat;
using Chroma::CustomColor;
using Chroma::Formatter;
using MX_SDK::SerialBytes;
using Record = MX_SDK::tagMXSDK2DeviceDataExpanded;

// One list for the whole program: the window reads it when it fills the grid and again on OK, so a
// refill while the window is open changes which record OK finds for a row.
std::vector<Record> FormSelectProbe::SelectProbeDataList;
wxString FormSelectProbe::_pSelectedProbeParent;

namespace {

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
// Widths of columns 0 to 3. They add up to 312, which is the window's 336 less the borders of 1,
// 10 and 1 pixel on each side of the grid.
constexpr int kMinimalWidths[] = {40, 40, 116, 116};

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Shared by the row filling and the marking of the current probe: numbers such as 0, -1 or 11 have
// no row, and using them as number - 1 would address a cell outside the grid.
bool IsShownProbeNumber(int probeNo) { return probeNo >= 1 && probeNo <= FormSelectProbe::kRows; }

}  // namespace

FormSelectProbe::FormSelectProbe(wxWindow* parent, Record& body)
    : wxModalWindow(parent, wxID_ANY, Tr("SELECT_PROBE_TITLE"), wxDefaultPosition, wxSize(336, 475),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP, "modalwindow"),
      bodyRecord(body)
{
    columnLabels[ColumnModel] = Tr("SELECT_PROBE_LIST_COL_TYPE");
    columnLabels[ColumnSerial] = Tr("SELECT_PROBE_LIST_COL_SERIAL_NO");
    InitializeComponent();
}

FormSelectProbe::~FormSelectProbe() = default;

void FormSelectProbe::InitializeComponent()
{
    outerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    outerPanel->SetBackgroundColour(CustomColor::CustomGray);
    contentPanel = new wxPanel(outerPanel, wxID_ANY, wxDefaultPosition, wxSize(336, 475), kPanelStyle, "panel");
    contentPanel->SetBackgroundColour(CustomColor::Black);
    contentPanel->SetForegroundColour(CustomColor::White);

    listCaption = new wxStaticText(contentPanel, kCaptionId, Tr("SELECT_PROBE_LIST"));
    listCaption->SetForegroundColour(CustomColor::White);
    captionBar = wxCustomBar::CreateBar(contentPanel, listCaption);
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(captionBar, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    captionRow->Add(listCaption, 0, wxALIGN_CENTER_VERTICAL);

    listPanel = new wxPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    listPanel->SetBackgroundColour(CustomColor::CustomGray);
    probeGrid = new wxCustomGrid(listPanel, kGridId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "grid",
                                 wxString(), Chroma::Fonts::font_grid_probe_list, false, false);
    probeGrid->CreateGrid(kRows, 4, wxGrid::wxGridSelectRows);
    probeGrid->SetDefaultCellFormat(wxCustomGrid::CellLeft);
    probeGrid->SetRowLabelColor(CustomColor::Black);
    probeGrid->DisableDragColSize();
    probeGrid->DisableDragRowSize();
    probeGrid->SingleSelectionMode(true);
    // The compatibility drawing of current systems: the program's own
    // cell renderer.
    if (wxCustomControlUtils::NeedsCompatibilityFix())
        probeGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
    probeGrid->SetColumnIconLabel(Chroma::PictureStore::Load("icon_probe_20x20"));
    for (int col : {ColumnCurrent, ColumnModel, ColumnSerial})
        probeGrid->SetColLabelValue(col, columnLabels[col]);
    // Fitting the label may leave a column narrower than its minimum, so the width is raised again
    // afterwards: a label needing 70 pixels leaves ColumnModel at 116, one needing 130 widens it
    // to 130.
    for (int col = 0; col < 4; ++col) {
        probeGrid->SetColMinimalWidth(col, kMinimalWidths[col]);
        probeGrid->SetColSize(col, kMinimalWidths[col]);
        probeGrid->AutoSizeColLabelSize(col);
        probeGrid->SetColSize(col, std::max(probeGrid->GetColSize(col), kMinimalWidths[col]));
    }
    // No row labels; the corner's size is the row labels' width.
    probeGrid->SetCornerLabelSize(0);
    probeGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &FormSelectProbe::OnList_LeftClickOnCell, this);
    probeGrid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &FormSelectProbe::OnList_LeftClickOnCell, this);
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(probeGrid, 1, wxEXPAND | wxALL, 1);
    listPanel->SetSizer(listSizer);

    buttonPanel = new wxGridPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxSize(336, 60));
    okButton = new wxCustom2Button(buttonPanel, kOkButtonId, Tr("SELECT_PROBE_OK_BUTTON"), CustomColor::CustomGray2,
                                   wxSize(112, 42));
    cancelButton = new wxCustom2Button(buttonPanel, kCancelButtonId, Tr("SELECT_PROBE_CANCEL_BUTTON"),
                                       CustomColor::CustomGray2, wxSize(112, 42));
    okButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);
    cancelButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // Only this spacer has a proportion, so it takes the spare width and pushes the buttons to the
    // right: 336 - 2 * 112 - 2 * 10 leaves it 92 pixels.
    buttonRow->Add(10, 1, 1);
    buttonRow->Add(okButton, 0, wxTOP, 7);
    buttonRow->Add(10, 1);
    buttonRow->Add(cancelButton, 0, wxTOP, 7);
    buttonRow->Add(10, 1);
    buttonPanel->SetSizer(buttonRow);

    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(captionRow, 0, wxEXPAND | wxALL, 10);
    contentSizer->Add(listPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    contentSizer->Add(buttonPanel, 0);
    contentPanel->SetSizer(contentSizer);
    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer->Add(contentPanel, 1, wxEXPAND | wxALL, 1);
    outerPanel->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outerPanel, 1, wxEXPAND);
    SetSizer(frameSizer);
    Layout();

    SetProbes();
    Centre(wxBOTH);
}

void FormSelectProbe::SetProbes()
{
    ResetProbeDataGrid();
    for (const Record& probe : SelectProbeDataList)
        AddProbeDataToGrid(probe);

    const int current = bodyRecord.probeNo;
    // The mark depends only on the caller's probe number, not on the list: with probe 4 current,
    // row 3 is marked even if no record has number 4, and OK on that row then gives -1.
    if (IsShownProbeNumber(current)) {
        // Set by hand because selecting from code does not pass through the click handler; a first
        // click on this row then takes the choice back.
        selectedRow = current - 1;
        probeGrid->SetCellValue(selectedRow, ColumnCurrent, Tr("SELECT_PROBE_ARROW_ICON"));
        for (int col = 0; col < 4; ++col)
            probeGrid->SetCellTextColour(selectedRow, col, CustomColor::DeepSkyBlue);
        probeGrid->SelectRow(selectedRow);
    }
    FormatSelectProbeList();
    probeGrid->ForceRefresh();
    probeGrid->SetFocus();
}

// Leaves ColumnCurrent and the text colours alone, which works because SetProbes runs once, on a
// newly created grid; a second run would keep the mark of the earlier probe.
void FormSelectProbe::ResetProbeDataGrid()
{
    for (int row = 0; row < kRows; ++row) {
        probeGrid->SetCellValue(row, ColumnNumber, wxString::Format("%02d", row + 1));
        probeGrid->SetCellValue(row, ColumnModel, "-");
        probeGrid->SetCellAlignment(row, ColumnModel, wxALIGN_LEFT, wxALIGN_CENTRE);
        probeGrid->SetCellValue(row, ColumnSerial, "-");
    }
}

// Overwrites the placeholders in the row of the probe's own number, whatever its place in the
// list: probe 7 goes to row 6. A number outside 1 to 10 is not displayed but stays in the list,
// and of two records with one number the later one stays visible.
void FormSelectProbe::AddProbeDataToGrid(const Record& probe)
{
    if (!IsShownProbeNumber(probe.probeNo))
        return;
    const int row = probe.probeNo - 1;
    probeGrid->SetCellValue(row, ColumnNumber, Formatter::getProbeNumber(probe));
    probeGrid->SetCellValue(row, ColumnModel, Formatter::getProbeTypeModelName(probe));
    probeGrid->SetCellValue(row, ColumnSerial, Formatter::getProbeSerialNumber(probe));
}

void FormSelectProbe::FormatSelectProbeList()
{
    probeGrid->SetColumnFormat(ColumnCurrent, wxCustomGrid::CellCentre);
    probeGrid->SetColumnFormat(ColumnNumber, wxCustomGrid::CellCentre);
    probeGrid->SetColumnFormat(ColumnModel, wxCustomGrid::CellLeft);
    probeGrid->SetColumnFormat(ColumnSerial, wxCustomGrid::CellCentre);
}

// Keeps selectedRow in step with the grid. A click on another row is recorded here and passed on
// with Skip, because wxGrid makes the selection itself and OK reads the grid's selection.
void FormSelectProbe::OnList_LeftClickOnCell(wxGridEvent& event)
{
    probeGrid->SetFocus();
    if (event.GetRow() == selectedRow) {
        // A click on the chosen row takes the choice back; consumed, so the
        // grid does not select the row again.
        probeGrid->ClearSelection();
        selectedRow = -1;
        return;
    }
    selectedRow = event.GetRow();
    event.Skip();
}

void FormSelectProbe::OnBtnClick(wxMouseEvent& event)
{
    wxCustom2Button* button = event.GetId() == kOkButtonId       ? okButton
                              : event.GetId() == kCancelButtonId ? cancelButton
                                                                 : nullptr;
    // A release counts only on the button it was pressed on.
    if (button == nullptr || !button->IsPressedDown()) {
        event.Skip();
        return;
    }
    button->SetPressed(false);
    if (button == cancelButton) {
        EndModal(16);
        return;
    }
    // The record must be written before EndModal, since the caller reads it once ShowModal returns
    // with 4.
    SaveSelectedProbeInfo();
    EndModal(4);
}

// Asks the grid, not selectedRow, for the choice and turns the row into a number by adding 1, so
// row 4 looks for probe 5. A hit replaces the caller's whole record; with no selection or no such
// probe only probeNo becomes -1 and the other fields keep their values.
void FormSelectProbe::SaveSelectedProbeInfo()
{
    const wxArrayInt rows = probeGrid->GetSelectedRows();
    if (!rows.IsEmpty()) {
        const int probeNo = rows[0] + 1;
        const auto found = std::find_if(SelectProbeDataList.begin(), SelectProbeDataList.end(),
                                        [probeNo](const Record& r) { return r.probeNo == probeNo; });
        if (found != SelectProbeDataList.end()) {
            bodyRecord = *found;
            return;
        }
    }
    bodyRecord.probeNo = -1;
}

// ---- the program-wide list ----

int FormSelectProbe::UpdateSelectProbeDataList(const Record& body, std::vector<Record>& probes)
{
    // Emptied before the type check, so a body of another type leaves no probes of the previous
    // body behind. For the same reason probes must not be SelectProbeDataList itself.
    SelectProbeDataList.clear();
    if (body.probeType != MX_SDK::kBodyWithProbePorts)
        return 0;
    const std::string parent = SerialBytes(body.serialNo);
    _pSelectedProbeParent = wxString(parent);
    for (const Record& record : probes)
        if (SerialBytes(record.parentSerialNo) == parent)
            SelectProbeDataList.push_back(record);
    return static_cast<int>(SelectProbeDataList.size());
}

int FormSelectProbe::GetSelectProbeDataListCount() { return static_cast<int>(SelectProbeDataList.size()); }

int FormSelectProbe::GetFirstProbeNumber() { return SelectProbeDataList.empty() ? 0 : SelectProbeDataList[0].probeNo; }

Record FormSelectProbe::GetFirstProbe()
{
    return SelectProbeDataList.empty() ? MX_SDK::DeviceData::GetDefaultDeviceData() : SelectProbeDataList[0];
}

Record FormSelectProbe::GetProbeByNo(int probeNo)
{
    for (const Record& record : SelectProbeDataList)
        if (record.probeNo == probeNo)
            return record;
    return MX_SDK::DeviceData::GetDefaultDeviceData();
}

wxString FormSelectProbe::GetSelectProbeNumberSerial(int probeNo)
{
    wxString serial;
    for (const Record& record : SelectProbeDataList)
        if (record.probeNo == probeNo)
            serial = Formatter::getProbeSerialNumber(record);
    return serial;
}

int FormSelectProbe::FindProbeNumberBySerial(wxString serial)
{
    // The bytes are compared, so the text must match the stored serial in full, including case.
    const std::string wanted = serial.ToStdString();
    for (const Record& record : SelectProbeDataList)
        if (SerialBytes(record.serialNo) == wanted)
            return record.probeNo;
    return -1;
}

wxString FormSelectProbe::GetSelectedProbeParent() { return _pSelectedProbeParent; }
