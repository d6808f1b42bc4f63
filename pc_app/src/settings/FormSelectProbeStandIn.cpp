/*
 * Lists the records of the static probe list in a plain wxListCtrl and lets the user choose one of
 * them. The constructor copies the static list into m_shown, and rows, marking and saving work on
 * that copy, so a row number is an index into it for the window's whole life. OK writes the chosen
 * record into the caller's, Cancel leaves it alone. It defines the same class as the grid version
 * in FormSelectProbe.cpp, so only one of the two can be linked into a program.
 */
#include "settings/FormSelectProbeStandIn.h"

#include <string>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "settings/StandInParts.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"

using Chroma::CatalogFormat;
using Chroma::Formatter;
using Chroma::StandInParts::kBodyWithProbePorts;
using Chroma::StandInParts::SerialBytes;

std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> FormSelectProbe::SelectProbeDataList;
wxString FormSelectProbe::_pSelectedProbeParent;

namespace {

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

}  // namespace

FormSelectProbe::FormSelectProbe(wxWindow* parent, MX_SDK::tagMXSDK2DeviceDataExpanded& body)
    : wxModalWindow(parent, wxID_ANY, Tr("SELECT_PROBE_TITLE"), wxDefaultPosition, wxSize(336, 475),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP, "modalwindow"),
      m_bodyRecord(body),
      m_shown(SelectProbeDataList)
{
    InitializeComponent();
    Centre(wxBOTH);
}

FormSelectProbe::~FormSelectProbe() = default;

void FormSelectProbe::InitializeComponent()
{
    wxPanel* content = Chroma::StandInParts::CreateFace(this, wxSize(336, 475));
    wxSizer* captionRow = Chroma::StandInParts::CreateCaptionRow(content, kCaptionId, Tr("SELECT_PROBE_LIST"));

    auto* listPanel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    listPanel->SetBackgroundColour(Chroma::CustomColor::CustomGray);
    m_list = new wxListCtrl(listPanel, kListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE);
    m_list->SetFont(Chroma::Fonts::font_grid_probe_list);
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_CENTRE, 40);
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_CENTRE, 40);
    m_list->AppendColumn(Tr("SELECT_PROBE_LIST_COL_TYPE"), wxLIST_FORMAT_LEFT, 116);
    m_list->AppendColumn(Tr("SELECT_PROBE_LIST_COL_SERIAL_NO"), wxLIST_FORMAT_CENTRE, 116);
    // Rows follow the list, not the probe numbers, so the current one has to be searched: with
    // probes 3, 5 and 7 listed and 5 current, row 1 is marked. The first match wins, and a current
    // number outside 1 to 10 marks nothing.
    const int current = m_bodyRecord.probeNo;
    int currentRow = -1;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = m_shown[i];
        // Items are appended in order and the list is not sorted, which keeps the row equal to the
        // index i that saving uses.
        const long row = m_list->InsertItem(static_cast<long>(i), wxString());
        m_list->SetItem(row, 1, Formatter::getProbeNumber(probe));
        m_list->SetItem(row, 2, Formatter::getProbeTypeModelName(probe));
        m_list->SetItem(row, 3, Formatter::getProbeSerialNumber(probe));
        if (currentRow < 0 && probe.probeNo == current && current >= 1 && current <= 10) {
            currentRow = static_cast<int>(row);
            m_list->SetItem(row, 0, Tr("SELECT_PROBE_ARROW_ICON"));
            m_list->SetItemTextColour(row, Chroma::CustomColor::DeepSkyBlue);
        }
    }
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(m_list, 1, wxEXPAND | wxALL, 1);
    listPanel->SetSizer(listSizer);

    const Chroma::StandInParts::ButtonRow buttons =
        Chroma::StandInParts::CreateButtonRow(content, wxSize(336, 60), kOkButtonId, Tr("SELECT_PROBE_OK_BUTTON"),
                                              kCancelButtonId, Tr("SELECT_PROBE_CANCEL_BUTTON"));
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    m_okButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);
    m_cancelButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);

    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(captionRow, 0, wxEXPAND | wxALL, 10);
    contentSizer->Add(listPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    contentSizer->Add(buttons.panel, 0);
    content->SetSizer(contentSizer);
    Layout();

    // With no current probe this is -1, which leaves the list without a selection.
    SelectRow(currentRow);
    m_list->SetFocus();
}

// The selection lives in the control alone. Starting at -1 makes the search include row 0, and in
// a single-selection list the first hit is the only one.
int FormSelectProbe::GetSelectedRow() const
{
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FormSelectProbe::SelectRow(int row)
{
    // The old selection is cleared first, so a row outside the list ends with nothing selected:
    // with three items, SelectRow(3) only deselects.
    const int selected = GetSelectedRow();
    if (selected >= 0)
        m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0 && row < m_list->GetItemCount())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// A listed record whose number lies outside 1 to 10 can be selected but is treated like no choice:
// only probeNo changes, to -1.
void FormSelectProbe::SaveSelectedProbeInfo()
{
    const int row = GetSelectedRow();
    if (row >= 0 && row < static_cast<int>(m_shown.size()) && m_shown[row].probeNo >= 1 && m_shown[row].probeNo <= 10) {
        m_bodyRecord = m_shown[row];
        return;
    }
    m_bodyRecord.probeNo = -1;
}

void FormSelectProbe::OnBtnClick(wxMouseEvent& event)
{
    // The handler is bound to the two buttons only, so an id other than OK's means Cancel. When
    // TakeRelease gives false, the window stays open.
    if (!Chroma::StandInParts::TakeRelease(event.GetId() == kOkButtonId ? m_okButton : m_cancelButton, event))
        return;
    if (event.GetId() == kCancelButtonId) {
        EndModal(16);
        return;
    }
    SaveSelectedProbeInfo();
    EndModal(4);
}

// ---- the program-wide list ----

int FormSelectProbe::UpdateSelectProbeDataList(const MX_SDK::tagMXSDK2DeviceDataExpanded& body,
                                               std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& all)
{
    // Cleared before all is read, so all must not be the static list itself.
    SelectProbeDataList.clear();
    if (body.probeType != kBodyWithProbePorts)
        return 0;
    const std::string parent = SerialBytes(body.serialNo);
    // Kept in the formatter's form, whereas the matching below compares what SerialBytes gives for
    // both serials.
    _pSelectedProbeParent = Formatter::getProbeSerialNumber(body);
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& record : all)
        if (SerialBytes(record.parentSerialNo) == parent)
            SelectProbeDataList.push_back(record);
    return static_cast<int>(SelectProbeDataList.size());
}

int FormSelectProbe::GetSelectProbeDataListCount() { return static_cast<int>(SelectProbeDataList.size()); }

int FormSelectProbe::GetFirstProbeNumber() { return SelectProbeDataList.empty() ? 0 : SelectProbeDataList[0].probeNo; }

int FormSelectProbe::FindProbeNumberBySerial(wxString serial)
{
    // Compared in the formatter's form, the one GetSelectProbeNumberSerial returns, so a serial
    // obtained there can be looked up here.
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& record : SelectProbeDataList)
        if (Formatter::getProbeSerialNumber(record) == serial)
            return record.probeNo;
    return -1;
}

wxString FormSelectProbe::GetSelectProbeNumberSerial(int probeNo)
{
    wxString serial;
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& record : SelectProbeDataList)
        if (record.probeNo == probeNo)
            serial = Formatter::getProbeSerialNumber(record);
    return serial;
}

wxString FormSelectProbe::GetSelectedProbeParent() { return _pSelectedProbeParent; }
