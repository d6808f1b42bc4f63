// The Info page: the program's date format and brightness unit, and the
// instrument and probe in use with the button that opens the probe
// selection.
#include <vector>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxRoundedPanel.h"

namespace Chroma {

namespace {

// A probe the user can choose: a serial and a number of 1 to 10.
bool UsableProbe(const MX_SDK::tagMXSDK2DeviceDataExpanded& d)
{
    return d.serialNo[0] != '\0' && d.probeNo >= 1 && d.probeNo <= 10;
}

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxStaticText* Label(wxWindow* parent, const char* key)
{
    return new wxStaticText(parent, wxID_ANY, Tr(key), wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxCustomRadioButton* Radio(wxWindow* parent, int id, const char* key)
{
    auto* radio = new wxCustomRadioButton(parent, id, Tr(key), wxDefaultPosition, wxDefaultSize, "radioButton");
    radio->SetBackgroundColour(CustomColor::CustomGray);
    radio->SetForegroundColour(CustomColor::White);
    return radio;
}

wxCustomTextCtrl* ValueField(wxWindow* parent, int id, wxSize size)
{
    // The field starts with "-", the same text ResetMXInfo and ResetProbeInfo write when there is
    // nothing to show.
    return new wxCustomTextCtrl(parent, id, "-", wxDefaultPosition, size, TEXT_STYLE_READONLY, wxDefaultValidator,
                                Fonts::font_text_default);
}

wxPanel* Rule(wxWindow* parent, wxSize size, const wxColour& colour)
{
    // The size is only a minimum: the callers add the panel with wxEXPAND, so a 1 by 2 rule in a
    // vertical column becomes a line across its whole width, two pixels thick.
    auto* rule = new wxPanel(parent, wxID_ANY, wxDefaultPosition, size);
    rule->SetBackgroundColour(colour);
    return rule;
}

// A grey box between two rounded ends holding a column of radios.
wxPanel* RadioBox(wxWindow* parent, int endHeight, int rightEndWidth, int rightMargin, wxBoxSizer* row)
{
    // The box comes back empty and the caller must give it a sizer with the radios as its
    // children. Only the middle part stretches; the ends keep endHeight, so that height has to
    // suit the column: 108 is used for three radios and 76 for two.
    auto* box = new wxPanel(parent);
    box->SetBackgroundColour(CustomColor::CustomGray);
    row->Add(new wxRoundedPanel(parent, 1, wxSize(10, endHeight)), 0);
    row->Add(box, 0, wxEXPAND);
    row->Add(new wxRoundedPanel(parent, 2, wxSize(rightEndWidth, endHeight)), 0, wxLEFT, rightMargin);
    return box;
}

}  // namespace

wxBoxSizer* InfoPage::RadioColumn(const std::vector<wxCustomRadioButton*>& radios,
                                  void (InfoPage::*handler)(wxCommandEvent&))
{
    // Each radio is told of all its peers, since the grouping is made by AddToGroup: three radios
    // take six calls. The date and brightness radios come from separate calls and so do not clear
    // one another. The order of the vector is the order on screen.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(1, 10);
    for (size_t i = 0; i < radios.size(); ++i) {
        for (wxCustomRadioButton* peer : radios)
            if (peer != radios[i])
                radios[i]->AddToGroup(peer);
        radios[i]->Bind(wxEVT_RADIOBUTTON, handler, this);
        if (i > 0)
            column->Add(1, 8);
        column->Add(radios[i], 0);
    }
    column->Add(1, 10);
    return column;
}

// deviceId, probeNo and probeSerial are kept as references, so the caller's variables must outlive
// the page. The two connected members copy their values at this moment and so keep naming the open
// instrument when the references move to another choice. The two lists are copies as well.
InfoPage::InfoPage(FormSetting& frame, wxPanel* panel, const DeviceList& devices, const DeviceList& probes,
                   long long& deviceId, int& probeNo, wxString& probeSerial)
    : m_frame(frame),
      m_panel(panel),
      deviceIdRef(deviceId),
      probeNoRef(probeNo),
      probeSerialRef(probeSerial),
      deviceList(devices),
      probeList(probes),
      connectedDeviceId(deviceId),
      connectedProbeNo(probeNo)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // Program settings.
    auto* caption = Label(panel, "SETTINGS_APP_LABEL");
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(wxCustomBar::CreateBar(panel, caption), 0, wxALIGN_CENTER_VERTICAL);
    captionRow->Add(5, 1);
    captionRow->Add(caption, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 15);
    sizer->Add(captionRow, 0, wxLEFT | wxTOP, 10);
    sizer->Add(1, 10);

    const bool brightness = Settings::BrightnessUnitEnabled;
    // One row of label and box pairs: two columns for the date format alone, four when the
    // brightness unit stands beside it.
    auto* settingsGrid = new wxFlexGridSizer(1, brightness ? 4 : 2, 5, 5);
    settingsGrid->Add(Label(panel, "SETTINGS_DATE_FORMAT_LABEL"), 0, wxALIGN_RIGHT | wxTOP, 15);

    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    wxPanel* dateBox = RadioBox(panel, 108, 10, 0, dateRow);
    dateFormat1Radio = Radio(dateBox, kDateFormat1Id, "SETTINGS_DATE_FORMAT1_RADIO");
    dateFormat2Radio = Radio(dateBox, kDateFormat2Id, "SETTINGS_DATE_FORMAT2_RADIO");
    dateFormat3Radio = Radio(dateBox, kDateFormat3Id, "SETTINGS_DATE_FORMAT3_RADIO");
    // Shown year/month/day, day/month/year, month/day/year.
    wxBoxSizer* dateColumn =
        RadioColumn({dateFormat1Radio, dateFormat3Radio, dateFormat2Radio}, &InfoPage::OnDateFormatClick);
    auto* dateInner = new wxBoxSizer(wxHORIZONTAL);
    dateInner->Add(dateColumn, 0);
    // An empty strip to the right of the radios, which widens the grey box by 80 pixels.
    dateInner->Add(80, 1);
    dateBox->SetSizer(dateInner);
    settingsGrid->Add(dateRow, 0);

    // Without this block both brightness radios stay null, which is why ButtonStatus,
    // ShowBrightnessUnit and ChosenBrightnessUnit test for it.
    if (brightness) {
        auto* unitLabel = Label(panel, "SETTINGS_BRIGHTNESS_UNIT_TEXT");
        unitLabel->SetForegroundColour(CustomColor::White);
        settingsGrid->Add(unitLabel, 0, wxALIGN_RIGHT | wxTOP, 15);
        auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
        wxPanel* unitBox = RadioBox(panel, 76, 15, 0, unitRow);
        brightnessCdRadio = Radio(unitBox, kBrightnessCdId, "SETTINGS_BRIGHTNESS_UNIT_CDM_RADIO");
        brightnessFLRadio = Radio(unitBox, kBrightnessFLId, "SETTINGS_BRIGHTNESS_UNIT_FL_RADIO");
        wxBoxSizer* unitColumn = RadioColumn({brightnessCdRadio, brightnessFLRadio}, &InfoPage::OnBrightnessUnitClick);
        unitBox->SetSizer(unitColumn);
        settingsGrid->Add(unitRow, 0);
    }
    sizer->Add(settingsGrid, 0, wxLEFT, 40);
    sizer->Add(1, 10);

    // Instrument and probe.
    auto* infoRow = new wxBoxSizer(wxHORIZONTAL);
    // The rounded ends have a fixed height while the panel between them expands to the row, so
    // content that grows taller than 282 pixels needs both ends changed with it.
    infoRow->Add(new wxRoundedPanel(panel, 1, wxSize(10, 282)), 0);
    auto* info = new wxPanel(panel);
    info->SetBackgroundColour(CustomColor::CustomGray);
    info->SetForegroundColour(CustomColor::White);
    infoRow->Add(info, 0, wxEXPAND);
    infoRow->Add(new wxRoundedPanel(panel, 2, wxSize(10, 282)), 0);

    auto* sectionCaption = Label(info, "SETTINGS_MX_INFO_LABEL");
    wxFont captionFont = sectionCaption->GetFont();
    captionFont.SetPointSize(13);
    sectionCaption->SetFont(captionFont);

    // The grid is filled row by row, so the order of the Add calls decides where a control lands:
    // each label must be followed directly by its field.
    auto* instrumentGrid = new wxFlexGridSizer(4, 2, 14, 10);
    instrumentGrid->AddGrowableCol(1);
    auto* instrumentCaption = Label(info, "SETTINGS_DEVICE_INFO_LABEL");
    instrumentCaption->SetFont(captionFont);
    instrumentGrid->Add(instrumentCaption, 0, wxTOP | wxBOTTOM, 10);
    // Fills the second cell beside the caption. Without it each later label and field would move
    // one cell and the pairs would break up.
    instrumentGrid->Add(20, 70);
    instrumentGrid->Add(Label(info, "SETTINGS_INFO_TYPE_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    // The list starts empty; ShowList fills it from deviceList once the page is built.
    deviceChoice = new wxChoice(info, kDeviceListId, wxDefaultPosition, wxSize(205, 40), wxArrayString(), 0,
                                wxDefaultValidator, "choice");
    deviceChoice->SetFont(Fonts::font_labels);
    deviceChoice->Bind(wxEVT_CHOICE, &InfoPage::OnDeviceListChanged, this);
    instrumentGrid->Add(deviceChoice, 0, wxEXPAND | wxBOTTOM, 3);
    instrumentGrid->Add(Label(info, "SETTINGS_INFO_VERSION_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    instrumentVersionText = ValueField(info, kInstrumentVersionId, wxSize(289, 30));
    instrumentGrid->Add(instrumentVersionText, 0);
    instrumentGrid->Add(Label(info, "SETTINGS_INFO_SERIAL_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    instrumentSerialText = ValueField(info, kInstrumentSerialId, wxSize(289, 30));
    instrumentGrid->Add(instrumentSerialText, 0);

    auto* probeGrid = new wxFlexGridSizer(4, 2, 14, 10);
    probeGrid->AddGrowableCol(1);
    selectProbeButton = new wxCustom2Button(info, kSelectProbeId, Tr("SETTINGS_SELECT_PROBE_BUTTON"),
                                            CustomColor::CustomGray, wxSize(112, 42));
    selectProbeButton->AddIcon(PictureStore::Load("icon_probe_20x20"), PictureStore::Load("icon_probe_20x20_s"),
                               PictureStore::Load("icon_probe_20x20_g"));
    // Bound to the release of the left mouse button, so the handler takes a mouse event and not a
    // command event.
    selectProbeButton->Bind(wxEVT_LEFT_UP, &InfoPage::OnSelectProbeClick, this);
    // The button and the probe number take the first row, in the place the caption and its spacer
    // have in the instrument's grid, so this grid needs no filler.
    probeGrid->Add(selectProbeButton, 0, wxTOP, 25);
    probeNumberText = ValueField(info, kProbeNumberId, wxSize(142, 30));
    probeGrid->Add(probeNumberText, 0, wxEXPAND | wxTOP | wxBOTTOM, 30);
    probeGrid->Add(Label(info, "SETTINGS_INFO_TYPE_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    probeTypeText = ValueField(info, kProbeTypeId, wxSize(251, 30));
    probeGrid->Add(probeTypeText, 0);
    probeGrid->Add(Label(info, "SETTINGS_INFO_VERSION_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    probeVersionText = ValueField(info, kProbeVersionId, wxSize(251, 30));
    probeGrid->Add(probeVersionText, 0);
    probeGrid->Add(Label(info, "SETTINGS_INFO_SERIAL_TEXT"), 0, wxALIGN_CENTER_VERTICAL);
    probeSerialText = ValueField(info, kProbeSerialId, wxSize(251, 30));
    probeGrid->Add(probeSerialText, 0, wxEXPAND);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(instrumentGrid, 0);
    columns->Add(30, 1);
    // Two rules of one pixel side by side make a divider two pixels wide, stretched to the height
    // of the grids.
    columns->Add(Rule(info, wxSize(1, 1), CustomColor::CustomGray2), 0, wxEXPAND);
    columns->Add(Rule(info, wxSize(1, 1), CustomColor::CustomGray2), 0, wxEXPAND);
    columns->Add(30, 1);
    columns->Add(probeGrid, 0);

    auto* infoColumn = new wxBoxSizer(wxVERTICAL);
    infoColumn->Add(sectionCaption, 0);
    infoColumn->Add(Rule(info, wxSize(1, 2), CustomColor::Black), 0, wxEXPAND);
    infoColumn->Add(columns, 0);
    auto* infoSizer = new wxBoxSizer(wxHORIZONTAL);
    infoSizer->Add(infoColumn, 0, wxLEFT | wxRIGHT, 30);
    info->SetSizer(infoSizer);
    sizer->Add(infoRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    // The panel takes over the sizer and the ones nested in it, and the controls belong to their
    // parent windows, so the page has nothing to delete.
    panel->SetSizer(sizer);
    // What the instrument in use was opened with.
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& device : deviceList)
        if (device.deviceID == connectedDeviceId && openedDeviceSerial.empty())
            openedDeviceSerial = Formatter::getProbeSerialNumber(device);
    // Runs after the instrument's loop because it needs openedDeviceSerial. The probe number alone
    // is not enough, since probes of two instruments can share it: probe 1 counts only when its
    // parent serial is that of the opened instrument. With no instrument found, openedProbeSerial
    // stays empty.
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& probe : probeList)
        if (!openedDeviceSerial.empty() && probe.probeNo == connectedProbeNo &&
            wxString(MX_SDK::SerialBytes(probe.parentSerialNo)) == openedDeviceSerial)
            openedProbeSerial = Formatter::getProbeSerialNumber(probe);
}

wxCustomRadioButton* InfoPage::GetDateFormatRadio(int id) const
{
    // Goes by control id and not by position on the page, where the third format stands between
    // the first and the second.
    switch (id) {
        case kDateFormat1Id:
            return dateFormat1Radio;
        case kDateFormat2Id:
            return dateFormat2Radio;
        case kDateFormat3Id:
            return dateFormat3Radio;
        default:
            return nullptr;
    }
}

wxString InfoPage::GetInfoText(int id) const
{
    // The id is compared with that of the text control inside each field. An id of no field gives
    // an empty text, which differs from the "-" of a field without a value.
    for (wxCustomTextCtrl* field : {instrumentVersionText, instrumentSerialText, probeNumberText, probeTypeText,
                                    probeVersionText, probeSerialText})
        if (field->GetTextCtrl()->GetId() == id)
            return field->GetValue();
    return wxString();
}

wxArrayString InfoPage::GetDeviceListStrings() const { return deviceChoice->GetStrings(); }

void InfoPage::UpdateDeviceInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& device)
{
    // Instruments and probes share one record type, so the formatters named for probes serve the
    // instrument's record too.
    instrumentVersionText->SetValue(Formatter::getProbeVersionNumber(device));
    instrumentSerialText->SetValue(Formatter::getProbeSerialNumber(device));
}

void InfoPage::ResetMXInfo()
{
    instrumentVersionText->SetValue("-");
    instrumentSerialText->SetValue("-");
}

void InfoPage::ResetProbeInfo()
{
    for (wxCustomTextCtrl* field : {probeNumberText, probeTypeText, probeVersionText, probeSerialText})
        field->SetValue("-");
}

void InfoPage::ShowProbeInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& probe)
{
    // All four fields are reset together, so nothing of the probe shown before remains when the
    // new record has no serial or a number such as 0 or 11.
    if (!UsableProbe(probe)) {
        ResetProbeInfo();
        return;
    }
    probeNumberText->SetValue(Formatter::getProbeNumber(probe));
    probeTypeText->SetValue(Formatter::getProbeTypeModelName(probe));
    probeVersionText->SetValue(Formatter::getProbeVersionNumber(probe));
    probeSerialText->SetValue(Formatter::getProbeSerialNumber(probe));
}

void InfoPage::OnDateFormatClick(wxCommandEvent& event)
{
    // A click only makes the change applicable. The format is stored when ApplyDateSetting reads
    // the radios, so leaving without applying keeps the old one.
    if (!m_frame.GetApplyButton()->IsEnabled())
        m_frame.GetApplyButton()->SetEnabled(true);
    event.Skip();
}

void InfoPage::OnBrightnessUnitClick(wxCommandEvent& event)
{
    // The unit is not stored here either: ValidateSettings reads it through ChosenBrightnessUnit
    // when the settings are applied.
    if (!m_frame.GetApplyButton()->IsEnabled())
        m_frame.GetApplyButton()->SetEnabled(true);
    event.Skip();
}

void InfoPage::ApplyDateSetting()
{
    // The second radio is month first and the third day first, although the third is shown above
    // the second. The pairs must stay the same as in ShowDateFormat, or a stored format would come
    // back on another radio. With none chosen the stored format is kept.
    if (dateFormat1Radio->GetValue())
        Settings::DateFormat = "%Y/%m/%d";
    else if (dateFormat2Radio->GetValue())
        Settings::DateFormat = "%m/%d/%Y";
    else if (dateFormat3Radio->GetValue())
        Settings::DateFormat = "%d/%m/%Y";
}

void InfoPage::ButtonStatus(bool enable, bool listUsable)
{
    // In device selection mode the radios are left as they are, whatever enable says. In the other
    // modes the null test covers a page built without the brightness radios.
    if (m_frame.GetMode() != SettingsMode_DeviceSelection)
        for (wxCustomRadioButton* radio :
             {dateFormat1Radio, dateFormat2Radio, dateFormat3Radio, brightnessCdRadio, brightnessFLRadio})
            if (radio != nullptr)
                radio->Enable(enable);
    deviceChoice->Enable(enable && listUsable);
    for (wxCustomTextCtrl* field : {instrumentVersionText, instrumentSerialText, probeNumberText, probeTypeText,
                                    probeVersionText, probeSerialText})
        field->Enable(enable);
    // The button is touched only when there are probes to select from; with a count of zero it
    // keeps its present state. While a device check is active it goes off even when enable is
    // true.
    if (FormSelectProbe::GetSelectProbeDataListCount() > 0)
        selectProbeButton->SetEnabled(enable && !deviceChangeCheckActive);
}

void InfoPage::ShowDateFormat(const wxString& format)
{
    // The text must match one of the three patterns exactly. Any other format leaves the radios
    // unchanged.
    if (format == "%Y/%m/%d")
        dateFormat1Radio->SetValue(true);
    else if (format == "%m/%d/%Y")
        dateFormat2Radio->SetValue(true);
    else if (format == "%d/%m/%Y")
        dateFormat3Radio->SetValue(true);
}

void InfoPage::ShowBrightnessUnit(bool candela)
{
    // Both radios are made together, so testing one of them is enough for either choice.
    if (Settings::BrightnessUnitEnabled && brightnessCdRadio != nullptr)
        (candela ? brightnessCdRadio : brightnessFLRadio)->SetValue(true);
}

int InfoPage::ChosenBrightnessUnit() const
{
    // ValidateSettings takes only values of 0 and above, so -1 leaves the unit in the settings as
    // it was.
    if (brightnessFLRadio == nullptr)
        return -1;
    // Only the fL radio is asked, so 1 is also the answer when neither radio has been chosen yet.
    return brightnessFLRadio->GetValue() ? 0 : 1;
}

void InfoPage::ShowProbeChoice(bool boxType)
{
    // For a box instrument only the button changes; its probe fields keep their text, which
    // ShowProbeInfo or ResetProbeInfo sets. For any other the fields are cleared here, so that no
    // probe of an earlier instrument stays on view.
    if (boxType) {
        selectProbeButton->SetEnabled(true);
        return;
    }
    selectProbeButton->SetEnabled(false);
    for (wxCustomTextCtrl* field : {probeNumberText, probeTypeText, probeVersionText, probeSerialText})
        field->ChangeValue("-");
}

}  // namespace Chroma
