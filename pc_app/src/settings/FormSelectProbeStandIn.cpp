#include "settings/FormSelectProbeStandIn.h"

#include <cstring>
#include <string>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxGridPanel.h"

using Chroma::CatalogFormat;
using Chroma::Formatter;

std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> FormSelectProbe::SelectProbeDataList;
wxString FormSelectProbe::_pSelectedProbeParent;

namespace {

constexpr int kBodyWithProbePorts = 100;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

// A serial field holds up to 8 characters, not always terminated.
std::string SerialBytes(const char* field) { return std::string(field, strnlen(field, 8)); }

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
    auto* outer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    outer->SetBackgroundColour(Chroma::_CustomColor::CustomGray);
    auto* content = new wxPanel(outer, wxID_ANY, wxDefaultPosition, wxSize(336, 475), kPanelStyle, "panel");
    content->SetBackgroundColour(Chroma::_CustomColor::Black);
    content->SetForegroundColour(Chroma::_CustomColor::White);

    auto* caption = new wxStaticText(content, kCaptionId, Tr("SELECT_PROBE_LIST"));
    caption->SetForegroundColour(Chroma::_CustomColor::White);
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(wxCustomBar::CreateBar(content, caption), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    captionRow->Add(caption, 0, wxALIGN_CENTER_VERTICAL);

    auto* listPanel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    listPanel->SetBackgroundColour(Chroma::_CustomColor::CustomGray);
    m_list = new wxListCtrl(listPanel, kListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE);
    m_list->SetFont(Chroma::_Fonts::font_grid_probe_list);
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_CENTRE, 40);
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_CENTRE, 40);
    m_list->AppendColumn(Tr("SELECT_PROBE_LIST_COL_TYPE"), wxLIST_FORMAT_LEFT, 116);
    m_list->AppendColumn(Tr("SELECT_PROBE_LIST_COL_SERIAL_NO"), wxLIST_FORMAT_CENTRE, 116);
    const int current = m_bodyRecord.probeNo;
    int currentRow = -1;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = m_shown[i];
        const long row = m_list->InsertItem(static_cast<long>(i), wxString());
        m_list->SetItem(row, 1, Formatter::getProbeNumber(probe));
        m_list->SetItem(row, 2, Formatter::getProbeTypeModelName(probe));
        m_list->SetItem(row, 3, Formatter::getProbeSerialNumber(probe));
        if (currentRow < 0 && probe.probeNo == current && current >= 1 && current <= 10) {
            currentRow = static_cast<int>(row);
            m_list->SetItem(row, 0, Tr("SELECT_PROBE_ARROW_ICON"));
            m_list->SetItemTextColour(row, Chroma::_CustomColor::DeepSkyBlue);
        }
    }
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(m_list, 1, wxEXPAND | wxALL, 1);
    listPanel->SetSizer(listSizer);

    auto* buttonPanel = new wxGridPanel(content, wxID_ANY, wxDefaultPosition, wxSize(336, 60));
    m_okButton = new wxCustom2Button(buttonPanel, kOkButtonId, Tr("SELECT_PROBE_OK_BUTTON"),
                                     Chroma::_CustomColor::CustomGray2, wxSize(112, 42));
    m_cancelButton = new wxCustom2Button(buttonPanel, kCancelButtonId, Tr("SELECT_PROBE_CANCEL_BUTTON"),
                                         Chroma::_CustomColor::CustomGray2, wxSize(112, 42));
    m_okButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);
    m_cancelButton->Bind(wxEVT_LEFT_UP, &FormSelectProbe::OnBtnClick, this);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(10, 1, 1);
    buttonRow->Add(m_okButton, 0, wxTOP, 7);
    buttonRow->Add(10, 1);
    buttonRow->Add(m_cancelButton, 0, wxTOP, 7);
    buttonRow->Add(10, 1);
    buttonPanel->SetSizer(buttonRow);

    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(captionRow, 0, wxEXPAND | wxALL, 10);
    contentSizer->Add(listPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    contentSizer->Add(buttonPanel, 0);
    content->SetSizer(contentSizer);
    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer->Add(content, 1, wxEXPAND | wxALL, 1);
    outer->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outer, 1, wxEXPAND);
    SetSizer(frameSizer);
    Layout();

    SelectRow(currentRow);
    m_list->SetFocus();
}

int FormSelectProbe::GetSelectedRow() const
{
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FormSelectProbe::SelectRow(int row)
{
    const int selected = GetSelectedRow();
    if (selected >= 0)
        m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0 && row < m_list->GetItemCount())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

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
    wxCustom2Button* button = event.GetId() == kOkButtonId ? m_okButton : m_cancelButton;
    if (!button->IsPressedDown()) {
        event.Skip();
        return;
    }
    button->SetPressed(false);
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
    SelectProbeDataList.clear();
    if (body.probeType != kBodyWithProbePorts)
        return 0;
    const std::string parent = SerialBytes(body.serialNo);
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
