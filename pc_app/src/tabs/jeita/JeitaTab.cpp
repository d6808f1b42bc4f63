// The JEITA/VESA tab's left column: the current values of the newest result,
// the measurement conditions (method, frequency resolution, the sync behind
// the fixed frequency) and the two small graphs under them.
#include "tabs/jeita/JeitaTab.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGraphType.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/GraphMenus.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Builds the left column of the JEITA/VESA tab and keeps the instrument, the session and the
// controls agreed on the measurement method. Method 0 measures with a chosen frequency resolution,
// method 1 with a fixed frequency taken from the sync setting. A change in the radios or the
// choice runs through update_JEITA_Checked or SamplingSpeedSelected, which ask before results are
// lost, send the new parameter to the SDK and rebuild the data list. The current values are filled
// from the newest record and fall back to this blank text.
const wxString kBlank = "----";

// The confirm boxes below count as accepted only with this answer; any other puts the old
// selection back and keeps the results.
constexpr int kNoRefusal = 4;

// Reads the setting at each call, so a changed standard shows in the next caption or title that is
// set.
bool IsVesa() { return Settings::FlickerStandards == "VESA"; }

// A read-back such as 0.30000000000000004 is the 0.3 entry.
bool SameResolution(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

wxCustomStaticText* Label(wxWindow* parent, int id, const wxString& text, const wxSize& size = wxDefaultSize,
                          long style = 0)
{
    auto* label = new wxCustomStaticText(parent, id, text, wxDefaultPosition, size, style, "label");
    label->SetFont(Fonts::font_labels);
    // A given size is also the minimum, so the sizer keeps the room of a label whose text is still
    // empty.
    if (size != wxDefaultSize)
        label->SetMinSize(size);
    return label;
}

// A grey frame around a black face holding caption, value and unit.
wxPanel* DisplayBox(wxWindow* parent, int captionId, const wxString& caption, int valueId, int unitId,
                    const wxString& unit, wxCustomStaticText*& captionLabel, wxCustomStaticText*& valueLabel)
{
    // The grey border is this panel showing through: the black face is laid out 2 pixels inside
    // it. The caption and value labels go back to the caller through the reference parameters,
    // because their texts change later.
    auto* frame = new wxPanel(parent, wxID_ANY);
    frame->SetBackgroundColour(CustomColor::CustomGray3);
    auto* face = new wxPanel(frame, wxID_ANY);
    face->SetBackgroundColour(*wxBLACK);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    captionLabel = Label(face, captionId, caption);
    captionLabel->SetFont(Fonts::font_jeita_cd_label);
    valueLabel = Label(face, valueId, kBlank, wxDefaultSize, wxALIGN_RIGHT);
    valueLabel->SetFont(Fonts::font_jeita_cd_value);
    wxCustomStaticText* unitLabel = Label(face, unitId, unit);
    unitLabel->SetFont(Fonts::font_jeita_cd_unit);
    // The caption above value and unit, so that two boxes fit side by side
    // with the longest texts.
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(captionLabel, 0, wxLEFT | wxTOP, 4);
    row->Add(valueLabel, 1, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 3);
    row->Add(unitLabel, 0, wxALIGN_BOTTOM | wxRIGHT | wxBOTTOM, 4);
    box->Add(row, 1, wxEXPAND);
    face->SetSizer(box);
    auto* border = new wxBoxSizer(wxVERTICAL);
    border->Add(face, 1, wxEXPAND | wxALL, 2);
    frame->SetSizer(border);
    return frame;
}

}  // namespace

JeitaTab::JeitaTab(TabHost& host) : m_host(host) {}

// ---- Building ------------------------------------------------------------------

bool JeitaTab::InitializeCenterLeftJEITATab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_leftColumn = column;
    auto* current = new wxPanel(panel, ID_CURRENT_DATA_PANEL);
    current->SetBackgroundColour(CustomColor::CustomGray);
    InitializeJeitaCurrentData(current);
    column->Add(current, 0, wxEXPAND);
    column->AddStretchSpacer(1);

    // Adds one caption row and one graph panel to the column and returns the bitmap, so both
    // graphs are built alike.
    auto graph = [&](int captionId, const char* captionKey, int panelId, int bitmapId) {
        auto* caption = new wxPanel(panel, wxID_ANY);
        auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
        wxCustomStaticText* label = Label(caption, captionId, wxGetTranslation(captionKey));
        captionRow->Add(m_host.CreateBar(caption, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        captionRow->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        caption->SetSizer(captionRow);
        auto* host = new wxPanel(panel, panelId);
        host->SetBackgroundColour(*wxBLACK);
        auto* bitmap =
            new wxCustomGenericStaticBitmap(host, bitmapId, wxBitmap(kSmallGraphWidth, kSmallGraphHeight),
                                            wxDefaultPosition, wxSize(kSmallGraphWidth, kSmallGraphHeight), 0, "graph");
        // The graph shrinks with its panel rather than pushing the column
        // past the window.
        bitmap->SetMinSize(wxSize(kSmallGraphWidth / 4, kSmallGraphHeight / 4));
        auto* hostSizer = new wxBoxSizer(wxVERTICAL);
        hostSizer->Add(bitmap, 1, wxEXPAND);
        host->SetSizer(hostSizer);
        column->Add(caption, 0, wxEXPAND | wxTOP, 4);
        // Each graph has weight 4 and the spacer above has 1. Of 900 pixels left by the fixed
        // parts, each graph gets 400 and the spacer 100.
        column->Add(host, 4, wxEXPAND);
        return bitmap;
    };
    jeitaPowerBitmap = graph(12015, "JEITA_DATA_POWER_GRAPH_LABEL", 12020, ID_POWER_BITMAP);
    jeitaWaveBitmap = graph(12016, "JEITA_DATA_WAVE_GRAPH_LABEL", 12021, ID_WAVE_BITMAP);
    panel->SetSizer(column);
    // Needs both bitmaps, so it comes after the two graph calls.
    DrawFirstPictures();
    m_host.graphMenus().BindGraph(jeitaPowerBitmap);
    m_host.graphMenus().BindGraph(jeitaWaveBitmap);
    return true;
}

bool JeitaTab::InitializeJeitaCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* values = new wxBoxSizer(wxHORIZONTAL);
    // Only the box needs this caption; its text does not change afterwards, so the pointer is not
    // kept.
    wxCustomStaticText* frequencyCaption = nullptr;
    values->Add(
        DisplayBox(panel, 12011, wxGetTranslation(IsVesa() ? "JEITA_DATA_VESA_LABEL" : "JEITA_DATA_JEITA_LABEL"), 12017,
                   12027, wxGetTranslation("JEITA_DATA_POWER_LABEL"), jeitaValueCaption, jeitaValueLabel),
        1, wxEXPAND | wxRIGHT, 4);
    values->Add(DisplayBox(panel, 12024, wxGetTranslation("JEITA_DETECTED_FREQ_LABEL"), 12025, 12026,
                           wxGetTranslation("JEITA_DATA_FREQ_UNIT_LABEL"), frequencyCaption, jeitaDetectedFreqLabel),
                1, wxEXPAND);
    column->Add(values, 0, wxEXPAND | wxALL, 4);

    auto* conditions = new wxBoxSizer(wxHORIZONTAL);
    auto* band = new wxPanel(panel, wxID_ANY);
    band->SetBackgroundColour(*wxBLACK);
    auto* bandRows = new wxBoxSizer(wxVERTICAL);

    auto* resolutionRow = new wxBoxSizer(wxHORIZONTAL);
    resolutionRow->Add(Label(band, 12014, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    jeitaFreqResolutionRadio =
        new wxCustomRadioButton(band, ID_METHOD_RADIO, wxGetTranslation("JEITA_DATA_FREQ_RESOLUTION"),
                                wxDefaultPosition, wxDefaultSize, wxGetTranslation("NAME_JEITA_DATA_FREQ_RESOLUTION"));
    resolutionRow->Add(jeitaFreqResolutionRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    jeitaSpeedChoice = new wxChoice(band, wxID_ANY);
    jeitaSpeedChoice->SetFont(Fonts::font_labels);
    // The entries follow the order of the table, and the selected index is later used directly as
    // a table index. The format also gets the reciprocal of the resolution: an entry of 0.5 passes
    // 2.
    for (double v : ConstData::JEITA_SPEED)
        jeitaSpeedChoice->Append(
            CatalogFormat::FormatTextDouble("JEITA_DATA_FREQ_FORMAT", Formatter::FormatJEITASamplingSpeed(v), 1.0 / v));
    FieldFit::FitChoice(jeitaSpeedChoice);
    resolutionRow->Add(jeitaSpeedChoice, 0, wxALIGN_CENTER_VERTICAL);
    bandRows->Add(resolutionRow, 0, wxALL, 4);

    auto* fixedRow = new wxBoxSizer(wxHORIZONTAL);
    fixedRow->Add(Label(band, 12030, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    jeitaFixedFreqRadio =
        new wxCustomRadioButton(band, ID_METHOD_RADIO, wxGetTranslation("JEITA_DATA_FIXED_FREQ"), wxDefaultPosition,
                                wxDefaultSize, wxGetTranslation("NAME_JEITA_DATA_FIXED_FREQ"));
    fixedRow->Add(jeitaFixedFreqRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    jeitaSyncNameLabel = Label(band, 12031, wxString(), wxSize(80, 28));
    jeitaSyncValueLabel = Label(band, 12032, wxString(), wxSize(80, 28), wxALIGN_RIGHT);
    jeitaSyncUnitLabel = Label(band, 12033, wxString(), wxSize(20, 28));
    fixedRow->Add(jeitaSyncNameLabel, 0, wxALIGN_CENTER_VERTICAL);
    fixedRow->Add(jeitaSyncValueLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    fixedRow->Add(jeitaSyncUnitLabel, 0, wxALIGN_CENTER_VERTICAL);
    bandRows->Add(fixedRow, 0, wxALL, 4);
    band->SetSizer(bandRows);

    conditions->Add(new wxRoundedPanel(panel, 1, wxSize(10, 105)), 0, wxEXPAND);
    conditions->Add(band, 1, wxEXPAND);
    conditions->Add(new wxRoundedPanel(panel, 2, wxSize(10, 105)), 0, wxEXPAND);
    column->Add(conditions, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);

    // Each button is told of the other, and the first value is set before the handlers are bound,
    // so that this setup cannot run update_JEITA_Checked on a half-built tab.
    jeitaFreqResolutionRadio->AddToGroup(jeitaFixedFreqRadio);
    jeitaFixedFreqRadio->AddToGroup(jeitaFreqResolutionRadio);
    jeitaFreqResolutionRadio->SetValue(true);
    jeitaFreqResolutionRadio->Bind(wxEVT_RADIOBUTTON, &JeitaTab::radio_JEITA_CheckedChanged, this);
    jeitaFixedFreqRadio->Bind(wxEVT_RADIOBUTTON, &JeitaTab::radio_JEITA_CheckedChanged, this);
    jeitaSpeedChoice->Bind(wxEVT_CHOICE, &JeitaTab::OnJeitaSamplingSelected, this);
    jeitaSpeedChoice->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    return true;
}

// Draws both graphs from empty vectors, so that their panels hold a picture before the first
// measurement.
void JeitaTab::DrawFirstPictures()
{
    std::vector<double> none;
    std::vector<double> noFrequencies;
    AxisScale scale;
    jeitaPowerBitmap->SetBitmap(spectrumGraph.Draw(kSmallGraphWidth, kSmallGraphHeight, none, noFrequencies,
                                                   BackColor::Spectrum, m_host.session().conditions()._circuit, true,
                                                   scale, 1.0, true, true));
    std::vector<double> samples;
    jeitaWaveBitmap->SetBitmap(TrendGraph::Draw(static_cast<float>(m_host.JeitaFrequencyResolution()), kSmallGraphWidth,
                                                kSmallGraphHeight, samples, BackColor::Waveform, jeitaWaveScale,
                                                m_host.session().conditions()._circuit, 1, WaveformSeries));
}

// ---- Frequency resolution --------------------------------------------------------

void JeitaTab::OnJeitaSamplingSelected(wxCommandEvent& event) { SamplingSpeedSelected(event.GetSelection(), false); }

// Applies the resolution selected in the choice. It ignores its first argument and reads the
// selection itself. The steps run from check to commit: unchanged value, remote mode, the user's
// consent, the SDK call, and only then the clearing and rebuilding of the list. Each early exit
// after the first puts the choice back to the resolution in use.
void JeitaTab::SamplingSpeedSelected(int, bool force)
{
    double selected = 0;
    GetJEITASpeedCmb(selected);
    // Picking the entry already in use ends here without a question. With force the value is sent
    // anyway, as the return from the fixed frequency needs.
    if (!force && SameResolution(selected, m_host.JeitaFrequencyResolution()))
        return;
    // The remote-mode check tells the user about a lost instrument itself.
    if (!m_host.CheckRemoteModeWithDisable()) {
        // The choice already shows the new entry at this point, so it has to be set back.
        SelectSpeedEntry(m_host.JeitaFrequencyResolution());
        return;
    }
    if (jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberRows() > 0) {
        wxCustomMessageBox box(m_host.HostWindow(), wxGetTranslation("MSG_MEASUREMENT_JEITA_CHANGE_SPEED"),
                               GetFlickerTabDialogTitle(), IconType::Warning, wxGetTranslation("MSG_CONF_YES"),
                               wxGetTranslation("MSG_CONF_NO"), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        if (m_host.ShowMessageWithDisable(box) != kNoRefusal) {
            SelectSpeedEntry(m_host.JeitaFrequencyResolution());
            return;
        }
    }
    // Read again after the checks and the box, so that the entry sent is the one selected now.
    GetJEITASpeedCmb(selected);
    // Sent before anything is cleared: a refusal keeps the list as it was.
    const int result = m_host.Sdk()->SetJEITAFlickerParam(selected);
    if (result != 0) {
        SelectSpeedEntry(m_host.JeitaFrequencyResolution());
        m_host.DisplaySdkError(result);
        return;
    }
    Clear_JEITAData();
    // The resolution in use is read back from the SDK, and the number precision, the choice and
    // the data list below follow that value rather than the requested one. The precision is set
    // before the list is rebuilt.
    m_host.Sdk()->GetJEITAFlickerParam(m_host.JeitaFrequencyResolution(), m_host.JeitaSamplingCode());
    Formatter::SetJEITASpeedPrecision(m_host.JeitaFrequencyResolution());
    SelectSpeedEntry(m_host.JeitaFrequencyResolution());
    UpdateJEITADataList(m_host.session().conditions().JEITAModeSelected);
    ResetSizeChanged_JeitaDataList();
    m_host.ManualColumnResize();
}

// Shows the entry that matches a resolution within the rounding tolerance. Without a match the
// last entry is selected. SetSelection sends no choice event, so restoring an entry does not start
// SamplingSpeedSelected again.
void JeitaTab::SelectSpeedEntry(double resolution)
{
    if (jeitaSpeedChoice == nullptr)
        return;
    const std::vector<double>& table = ConstData::JEITA_SPEED;
    int index = static_cast<int>(table.size()) - 1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (SameResolution(table[i], resolution)) {
            index = static_cast<int>(i);
            break;
        }
    }
    jeitaSpeedChoice->SetSelection(index);
}

void JeitaTab::SetJEITASpeedCmb(double resolution)
{
    SelectSpeedEntry(resolution);
    // Setting the selection from code sends no event, so the change is applied by this call. It
    // does nothing more when the resolution is already in use.
    SamplingSpeedSelected(GetSamplingSpeedSelected(), false);
}

void JeitaTab::GetJEITASpeedCmb(double& resolution)
{
    const std::vector<double>& table = ConstData::JEITA_SPEED;
    const int index = GetSamplingSpeedSelected();
    // No selection gives index -1, which takes the last entry, the same fallback as in
    // SelectSpeedEntry.
    resolution =
        index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : table.back();
}

// Returns -1 before the choice is built, the same value wxChoice gives for no selection.
int JeitaTab::GetSamplingSpeedSelected() { return jeitaSpeedChoice == nullptr ? -1 : jeitaSpeedChoice->GetSelection(); }

void JeitaTab::EnableSamplingSpeedControl(bool enable)
{
    // With the fixed frequency the choice stays disabled, so a general enabling after a run must
    // not switch it on. Disabling works in both methods.
    if (enable && m_host.session().conditions().JEITAModeSelected == 1)
        return;
    jeitaSpeedChoice->Enable(enable);
}

int JeitaTab::GetJEITACountValue(int code) { return ConstData::JeitaSampleCount(code); }

// ---- Method ------------------------------------------------------------------------

void JeitaTab::radio_JEITA_CheckedChanged(wxCommandEvent& event)
{
    update_JEITA_Checked(false, false, false);
    event.Skip();
}

void JeitaTab::SetJEITAModeRadios(int mode)
{
    // Mode 1 counts only on an MX9A device; on others the frequency resolution is selected
    // whatever was asked for.
    if (mode == 1 && Settings::IsMX9ADevice)
        jeitaFixedFreqRadio->SetValue(true);
    else
        jeitaFreqResolutionRadio->SetValue(true);
}

void JeitaTab::ShowSyncLabels()
{
    const int mode = m_host.Probe().syncMode;
    const double value = m_host.Probe().syncValue;
    const char* name = "SETTINGS_SYNC_INT_RADIO";
    wxString valueText = wxString::Format("%.2f", value);
    const char* unit = "JEITA_DATA_SYNC_INT_FREQ_UNIT";
    bool shown = true;
    switch (mode) {
        case 0:
            name = "SETTINGS_SYNC_NTSC_RADIO";
            shown = false;
            break;
        case 1:
            name = "SETTINGS_SYNC_PAL_RADIO";
            shown = false;
            break;
        case 2:
            name = "SETTINGS_SYNC_EXT_RADIO";
            shown = false;
            break;
        case 3:
            name = "SETTINGS_SYNC_UNIV_RADIO";
            shown = false;
            break;
        case 5:
            name = "SETTINGS_SYNC_MANUAL_RADIO";
            valueText = wxString::Format("%.1f", value);
            unit = "SETTINGS_SYNC_MANUAL_MSEC_LABEL";
            break;
        // Mode 4 and unknown modes keep the name, format and unit preset above.
        default:
            break;
    }
    jeitaSyncNameLabel->SetLabel(wxGetTranslation(name));
    jeitaSyncValueLabel->SetLabel(shown ? valueText : wxString());
    jeitaSyncUnitLabel->SetLabel(shown ? wxGetTranslation(unit) : wxString());
    jeitaSyncValueLabel->Show(shown);
    jeitaSyncUnitLabel->Show(shown);
    // Hiding or showing the value and unit changes the row, so the parent is laid out again.
    jeitaSyncNameLabel->GetParent()->Layout();
}

// Brings controls, session and instrument in line with the radio buttons. forceConfirm asks about
// existing rows even when the method stays the same, keepFixedControls leaves the enabled state of
// the fixed frequency row alone at first, and quiet is passed on to FixedFreqSelected. The method
// is read from the radios after the question, so a refusal leads back to the old one.
void JeitaTab::update_JEITA_Checked(bool forceConfirm, bool keepFixedControls, bool quiet)
{
    const int oldMethod = m_host.session().conditions().JEITAModeSelected;
    // The fixed frequency can be requested only on an MX9A device; elsewhere this is 0 even if the
    // resolution radio is off.
    const int requested = Settings::IsMX9ADevice && !jeitaFreqResolutionRadio->GetValue() ? 1 : 0;
    if ((requested != oldMethod || forceConfirm) && jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberRows() > 0) {
        wxCustomMessageBox box(m_host.HostWindow(),
                               wxGetTranslation(IsVesa() ? "MSG_CONF_VESA_CLEAR" : "MSG_CONF_JEITA_CLEAR"),
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", m_host.GetSelectedTabString()),
                               IconType::Warning, wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        // A refusal only sets the old radio again. The code below then reads that radio, finds the
        // old method and does not switch.
        if (m_host.ShowMessageWithDisable(box) != kNoRefusal)
            (oldMethod == 1 ? jeitaFixedFreqRadio : jeitaFreqResolutionRadio)->SetValue(true);
        else
            Clear_JEITAData();
    }

    int method = 0;
    if (Settings::IsMX9ADevice) {
        if (!keepFixedControls) {
            jeitaFixedFreqRadio->Enable(true);
            jeitaSyncNameLabel->Enable(true);
            jeitaSyncValueLabel->Enable(true);
            jeitaSyncUnitLabel->Enable(true);
        }
        ShowSyncLabels();
        if (jeitaFreqResolutionRadio->GetValue()) {
            // A disabled radio means the row is locked, so the choice is not enabled on its own.
            if (jeitaFreqResolutionRadio->IsEnabled())
                jeitaSpeedChoice->Enable(true);
            jeitaSyncNameLabel->Enable(false);
            jeitaSyncValueLabel->Enable(false);
            jeitaSyncUnitLabel->Enable(false);
        } else {
            jeitaSpeedChoice->Enable(false);
            method = 1;
        }
    } else {
        // Without the fixed frequency method the whole row is disabled and its sync texts are
        // emptied, and the resolution radio is forced on so that method stays 0.
        jeitaFixedFreqRadio->Enable(false);
        jeitaSyncNameLabel->Enable(false);
        jeitaSyncValueLabel->Enable(false);
        jeitaSyncUnitLabel->Enable(false);
        jeitaSyncValueLabel->Hide();
        jeitaSyncUnitLabel->Hide();
        jeitaSyncNameLabel->SetLabel(wxString());
        jeitaSyncValueLabel->SetLabel(wxString());
        jeitaFreqResolutionRadio->SetValue(true);
        if (jeitaFreqResolutionRadio->IsEnabled())
            jeitaSpeedChoice->Enable(true);
    }

    // Stored before the steps below, because SamplingSpeedSelected reads it back to rebuild the
    // data list for the right method.
    m_host.session().conditions().JEITAModeSelected = method;
    m_host.StatusPanel()->SetJEITAMode(method);

    // Staying with the frequency resolution needs nothing sent and nothing cleared.
    if (oldMethod == 0 && method == 0)
        return;
    if (method == 1) {
        // Runs even when the method was already fixed, so that a changed sync frequency reaches
        // the instrument. In that case the list is kept; it is cleared and rebuilt only on a real
        // switch from 0 to 1.
        FixedFreqSelected(quiet);
        if (oldMethod == 1)
            return;
        Clear_JEITAData();
        UpdateJEITADataList(1);
        ResetSizeChanged_JeitaDataList();
        m_host.ManualColumnResize();
        return;
    }
    // Reached only when leaving the fixed frequency. The resolution itself may be unchanged, so
    // without force the call would return early and the SDK would not get the parameter.
    SamplingSpeedSelected(GetSamplingSpeedSelected(), true);
}

// Sends the target frequency of the current sync setting to the SDK and returns true only if it
// was accepted. Otherwise a message suited to the cause is shown, but only while this tab is
// selected.
bool JeitaTab::FixedFreqSelected(bool quiet)
{
    const bool tabSelected = m_host.SelectedTab() == MainTabJEITA;
    int syncMode = 0;
    double target = 0;
    wxString message;
    bool boxEvenWhenQuiet = true;
    if (m_host.GetTargetFrequency(syncMode, target)) {
        if (m_host.Sdk()->SetJEITAFlickerParamMX9A(1, target) == 0)
            return true;
        message = CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240);
        // quiet holds back only the box for a frequency the SDK refused. When no target frequency
        // could be had, the box appears regardless of it.
        boxEvenWhenQuiet = false;
    } else if (syncMode == 5) {
        message = wxGetTranslation("MSG_MEASUREMENT_FIXED_MANUAL_ERROR");
    } else if (syncMode == 2) {
        message = CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240);
    }
    if (tabSelected && (boxEvenWhenQuiet || !quiet)) {
        wxCustomMessageBox box(m_host.HostWindow(), message,
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", m_host.GetSelectedTabString()),
                               IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        m_host.ShowMessageWithDisable(box);
    }
    return false;
}

// ---- Flicker standard and current data ------------------------------------------------

void JeitaTab::UpdateForFlickerStandard()
{
    // The tab button can be null, in which case only the caption and the data are updated.
    if (m_host.JeitaTabButton() != nullptr) {
        m_host.JeitaTabButton()->SetLabel(Settings::FlickerStandards);
        m_host.JeitaTabButton()->Refresh();
    }
    jeitaValueCaption->SetLabel(wxGetTranslation(IsVesa() ? "JEITA_DATA_VESA_LABEL" : "JEITA_DATA_JEITA_LABEL"));
    jeitaValueCaption->Refresh();
    Clear_JEITAData();
}

wxString JeitaTab::GetFlickerTabDialogTitle()
{
    return wxGetTranslation(IsVesa() ? "MSG_TITLE_VESA_MEASUREMENT" : "MSG_TITLE_JEITA_MEASUREMENT");
}

void JeitaTab::DataDisplay_JEITA(MX_SDK::JEITA_MeasureData& data)
{
    jeitaValueLabel->SetLabel(Formatter::getJEITA(data));
    jeitaDetectedFreqLabel->SetLabel(Formatter::getJEITADetectedFreq(data));
    // Weighting profile code 2 is captioned with the name of the standard in use, any other code
    // with the maximum label. The caption therefore depends on the record shown and can change
    // from one result to the next.
    const char* caption = data.getWeightingProfileCode() != 2 ? "JEITA_DATA_MAX_LABEL"
                          : IsVesa()                          ? "JEITA_DATA_VESA_LABEL"
                                                              : "JEITA_DATA_JEITA_LABEL";
    jeitaValueCaption->SetLabel(wxGetTranslation(caption));
    // The new texts can differ in width, so the box is laid out again.
    jeitaValueLabel->GetParent()->Layout();
}

// Shows the record behind the last grid row, for use when the rows have changed. Row and record
// are matched by position: with 3 rows, record 2 is shown.
void JeitaTab::UpdateCurrentData_Jeita()
{
    const int rows = jeitaDataGrid == nullptr ? 0 : jeitaDataGrid->GetNumberRows();
    MX_SDK::JEITA_MeasureData newest;
    bool found = false;
    if (rows > 0) {
        m_host.session().JEITAList.Read([&](auto& jeitas, auto&) {
            const std::vector<MX_SDK::JEITA_MeasureData>& list = jeitas;
            // Fewer records than rows means the last row has none: 3 rows and 2 records leave
            // found false and the labels blank.
            if (static_cast<size_t>(rows) <= list.size()) {
                // The record is copied out, so that the labels are set after the list's Read has
                // ended.
                newest = list[static_cast<size_t>(rows) - 1];
                found = true;
            }
        });
    }
    if (found) {
        DataDisplay_JEITA(newest);
        return;
    }
    // No row, or a row without its record: nothing to show.
    jeitaValueLabel->SetLabel(kBlank);
    jeitaDetectedFreqLabel->SetLabel(kBlank);
    // The ready status belongs to an empty grid only; a row without a record blanks the values but
    // leaves the status as it is.
    if (rows == 0)
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
}

}  // namespace Chroma
