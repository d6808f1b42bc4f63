// The Mode page's controls: sync, averaging, memory channel with the
// multi-channel choices, circuit, flicker standard, shutter and integration
// time, their sizers and bindings. The handlers are in ModePageHandlers.cpp;
// the settings load fills the controls (ModePageLoad.cpp).
#include <vector>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxScanBar.h"
#include "widgets/wxScanButton.h"

namespace Chroma {

namespace {

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxStaticText* Caption(wxWindow* parent, const char* key, wxSize size = wxDefaultSize)
{
    // The text size is left to wxWidgets unless a caller gives one; a fixed size keeps the
    // caption's place the same whatever the length of the translation.
    return new wxStaticText(parent, wxID_ANY, Tr(key), wxDefaultPosition, size, 0, "staticText");
}

wxStaticText* WhiteLabel(wxWindow* parent, const char* key, const wxFont& font)
{
    wxStaticText* label = Caption(parent, key);
    label->SetForegroundColour(CustomColor::White);
    label->SetFont(font);
    return label;
}

wxPanel* GroupPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    panel->SetBackgroundColour(CustomColor::CustomGray);
    panel->SetForegroundColour(CustomColor::White);
    return panel;
}

// nameKey names the window through the catalog, as the labels are.
wxCustomRadioButton* Radio(wxWindow* parent, int id, const char* labelKey, const char* nameKey = nullptr)
{
    // A radio created without a nameKey gets the plain window name "radioButton", as the shutter
    // and integration radios do.
    const wxString name = nameKey != nullptr ? Tr(nameKey) : wxString("radioButton");
    auto* radio = new wxCustomRadioButton(parent, id, Tr(labelKey), wxDefaultPosition, wxDefaultSize, name);
    radio->SetBackgroundColour(CustomColor::CustomGray);
    radio->SetForegroundColour(CustomColor::White);
    return radio;
}

// Makes each radio a peer of all the others, in both directions. Three radios lead to six
// AddToGroup calls. A radio left out of the list would not belong to the group, so a new option
// must be added to the call that groups its panel.
void GroupTogether(const std::vector<wxCustomRadioButton*>& radios)
{
    for (wxCustomRadioButton* radio : radios)
        for (wxCustomRadioButton* peer : radios)
            if (peer != radio)
                radio->AddToGroup(peer);
}

// The group panel's sizer: left cap, column, spacer, right cap.
void CapGroup(wxPanel* group, wxSizer* column, wxSize leftCap, wxSize rightCap, int spacer)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxRoundedPanel(group, 1, leftCap), 0);
    sizer->Add(column, 0, wxEXPAND);
    // These two arguments are a width and a height, not a proportion: the spacer is fixed and does
    // not stretch. The averaging group is thus its column plus 182 pixels wide, from caps of 10
    // and 10 and a spacer of 162.
    if (spacer > 0)
        sizer->Add(spacer, 1);
    sizer->Add(new wxRoundedPanel(group, 2, rightCap), 0);
    // SetSizer hands the sizer, and the column inside it, over to the panel, which deletes them
    // with itself.
    group->SetSizer(sizer);
}

// Stacks the radios in the order of the list, with 10 pixels above and below and 8 between them.
// Two radios use 28 pixels of spacing, so a cap height of 76 leaves 24 for each; four use 44, and
// a height of 140 again leaves 24 for each.
wxBoxSizer* RadioStack(const std::vector<wxCustomRadioButton*>& radios)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(1, 10);
    for (size_t i = 0; i < radios.size(); ++i) {
        if (i > 0)
            column->Add(1, 8);
        column->Add(radios[i], 0, wxEXPAND);
    }
    column->Add(1, 10);
    return column;
}

wxBoxSizer* CaptionRow(wxWindow* parent, wxStaticText* caption)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The bar is created from the caption, so the caption must exist before this call. The 5
    // pixels lie on the bar's right side, between the two.
    row->Add(wxCustomBar::CreateBar(parent, caption), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// A sync field: the maximum length follows the value's width.
wxCustomTextCtrl* SyncField(wxWindow* parent, int id, double value, unsigned decimals, double wideFrom,
                            unsigned wideLength)
{
    wxCustomFloatingPointValidator<float> validator(decimals);
    // A value of -1 stands for no value and leaves the field empty. Otherwise two decimals turn 40
    // into "40.00", and any other setting of decimals prints one, so 4 becomes "4.0".
    const wxString text = value == -1.0 ? wxString() : wxString::Format(decimals == 2 ? "%.2f" : "%.1f", value);
    auto* field = new wxCustomTextCtrl(parent, id, text, wxDefaultPosition, wxSize(96, 24), TEXT_STYLE_RIGHT, validator,
                                       Fonts::font_labels);
    // Six characters hold 999.99 or 9999.9. From wideFrom on the text is longer, such as "1000.00"
    // with 7 characters, and needs the wider limit or it could not be typed again in full.
    field->SetMaxLength(value >= wideFrom ? wideLength : 6);
    // The field starts disabled, so whatever selects its sync mode has to enable it.
    field->Enable(false);
    return field;
}

wxCustomTextCtrl* ReferenceField(wxWindow* parent, int id)
{
    return new wxCustomTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(90, 25), TEXT_STYLE_READONLY_RIGHT,
                                wxDefaultValidator, Fonts::font_labels);
}

}  // namespace

// These values are static: they belong to no single page object and outlive it, so a page built
// later starts from whatever they hold then. The constructor reads this one and the manual one for
// the first text of the two sync fields.
double ModePage::_curSyncModeInt = 40.0;
double ModePage::_curSyncModeMan = 4.0;
int ModePage::_curEXTVoltSelected = 0;
bool ModePage::_isCurEXTVoltSelInit = false;

// Builds the page in two passes: first the controls, group by group, with their handlers, then the
// sizers that arrange them. The order matters because the sizers need the finished controls.
// Windows belong to their parents and sizers to the panel they are set on, so nothing is deleted
// here.
ModePage::ModePage(FormSetting& frame, wxPanel* panel) : m_frame(frame), m_panel(panel)
{
    // These captions are children of the page and not of the grey group panels, since they stand
    // beside the panels in the page's own grids.
    auto* modeCaption = Caption(panel, "SETTINGS_MODE_LABEL");
    auto* syncCaption = Caption(panel, "SETTINGS_SYNC_LABEL");
    auto* aveCaption = Caption(panel, "SETTINGS_AVE_LABEL");

    // ---- sync ----
    syncPanel = GroupPanel(panel);
    syncIntUnitText = Caption(syncPanel, "SETTINGS_SYNC_INT_HZ_LABEL");
    syncIntUnitText->SetForegroundColour(CustomColor::CustomGray2);
    syncManUnitText = Caption(syncPanel, "SETTINGS_SYNC_MANUAL_MSEC_LABEL");
    syncManUnitText->SetForegroundColour(CustomColor::CustomGray2);
    syncNtscRadio = Radio(syncPanel, 15007, "SETTINGS_SYNC_NTSC_RADIO", "NAME_SETTINGS_MODE_RADIO_NTSC");
    syncPalRadio = Radio(syncPanel, 15008, "SETTINGS_SYNC_PAL_RADIO", "NAME_SETTINGS_MODE_RADIO_PAL");
    syncUnivRadio = Radio(syncPanel, 15009, "SETTINGS_SYNC_UNIV_RADIO", "NAME_SETTINGS_MODE_RADIO_UNIV");
    syncIntRadio = Radio(syncPanel, 15010, "SETTINGS_SYNC_INT_RADIO", "NAME_SETTINGS_MODE_RADIO_INT");
    syncExtRadio = Radio(syncPanel, 15011, "SETTINGS_SYNC_EXT_RADIO", "NAME_SETTINGS_MODE_RADIO_EXT");
    syncManualRadio = Radio(syncPanel, 15012, "SETTINGS_SYNC_MANUAL_RADIO", "NAME_SETTINGS_MODE_RADIO_MANUAL");
    scanButton =
        new wxScanButton(syncPanel, 15065, Tr("SETTINGS_SCAN_BUTTON"), CustomColor::CustomGray, wxSize(56, 32));
    // The scan button starts disabled like the two sync fields, so no scan can be started before a
    // mode allows it.
    scanButton->SetEnabled(false);
    scanButton->Bind(wxEVT_LEFT_UP, &ModePage::OnScan_Click, this);

    syncIntText = SyncField(syncPanel, 15001, ModePage::_curSyncModeInt, 2, 1000.0, 9);
    // The custom field wraps a real text control. Focus events do not travel up to a parent window
    // in wxWidgets, so they have to be bound on the inner control itself.
    wxTextCtrl* intInner = syncIntText->GetTextCtrl();
    syncIntText->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(ModePage::OnKeyDown), nullptr, this);
    intInner->Bind(wxEVT_KILL_FOCUS, &ModePage::OnSyncModeIntKillFocus, this);
    intInner->Bind(wxEVT_SET_FOCUS, &ModePage::OnSyncModeIntSetFocus, this);
    // Bound after the field was created with its text, so the starting value does not reach the
    // handler as if the user had typed it.
    intInner->Bind(wxEVT_TEXT, &ModePage::OnSyncModeIntTextChanged, this);

    const wxString voltages[] = {Tr("SETTINGS_SYNC_EXT_3_3"), Tr("SETTINGS_SYNC_EXT_1_8")};
    // The count of 2 must match the array above. Position 0 is the 3.3 entry and position 1 the
    // 1.8 entry, so changing their order changes what a selection index means.
    extVoltageChoice = new wxChoice(syncPanel, wxID_ANY, wxDefaultPosition, wxSize(96, 24), 2, voltages, 0,
                                    wxDefaultValidator, "choice");
    extVoltageChoice->SetFont(Fonts::font_labels);
    extVoltageChoice->Enable(false);
    // The hidden choice is still added to the grid below and keeps its cell there, so the row
    // stays complete whether the choice is shown or not.
    extVoltageChoice->Hide();
    extVoltageChoice->Bind(wxEVT_CHOICE, &ModePage::cmb_SyncMode_EXT_Voltage_Id_OnChanged, this);

    syncManText = SyncField(syncPanel, 15002, ModePage::_curSyncModeMan, 1, 10000.0, 8);
    wxTextCtrl* manInner = syncManText->GetTextCtrl();
    syncManText->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(ModePage::OnKeyDown), nullptr, this);
    manInner->Bind(wxEVT_KILL_FOCUS, &ModePage::OnSyncModeManKillFocus, this);
    manInner->Bind(wxEVT_SET_FOCUS, &ModePage::OnSyncModeManSetFocus, this);
    manInner->Bind(wxEVT_TEXT, &ModePage::OnSyncModeManTextChanged, this);

    // All six radios form one group although they report to four different handlers; choosing one
    // mode has to release any of the other five.
    GroupTogether({syncNtscRadio, syncPalRadio, syncUnivRadio, syncIntRadio, syncExtRadio, syncManualRadio});
    syncIntRadio->Bind(wxEVT_RADIOBUTTON, &ModePage::radio_SyncMode_INT_CheckedChanged, this);
    syncExtRadio->Bind(wxEVT_RADIOBUTTON, &ModePage::radio_SyncMode_EXT_CheckedChanged, this);
    syncManualRadio->Bind(wxEVT_RADIOBUTTON, &ModePage::radio_SyncMode_MAN_CheckedChanged, this);
    // These three modes have no input of their own beside them, so one handler is enough for all
    // of them.
    for (wxCustomRadioButton* radio : {syncNtscRadio, syncPalRadio, syncUnivRadio})
        radio->Bind(wxEVT_RADIOBUTTON, &ModePage::radio_SyncMode_Others_CheckedChanged, this);
    auto* scanBar = new wxScanBar(syncPanel, 24);

    // Four columns with gaps of 5. The grid fills row by row, so each row must add exactly four
    // items, with spacers for unused cells; one item too few would move everything after it one
    // cell to the left.
    auto* syncGrid = new wxFlexGridSizer(4, 5, 5);
    // The first row is only a margin: its height of 5 and the gap of 5 below it make 10 pixels,
    // the same top margin that RadioStack gives the other groups.
    for (int i = 0; i < 4; ++i)
        syncGrid->Add(1, 5);
    const std::pair<wxCustomRadioButton*, int> plainRows[] = {
        {syncNtscRadio, 3}, {syncPalRadio, 3}, {syncUnivRadio, 2}};
    for (const auto& row : plainRows) {
        syncGrid->Add(row.first, 0, wxBOTTOM, row.second);
        for (int i = 0; i < 3; ++i)
            syncGrid->Add(5, 1);
    }
    auto* scanRow = new wxBoxSizer(wxHORIZONTAL);
    scanRow->Add(scanBar, 0, wxTOP, 10);
    scanRow->Add(5, 1);
    scanRow->Add(scanButton, 0, wxTOP, 6);
    syncGrid->Add(syncIntRadio, 0, wxTOP, 1);
    syncGrid->Add(syncIntText, 0, wxTOP, 1);
    syncGrid->Add(syncIntUnitText, 0, wxTOP, 4);
    // The scan row sits higher than its cell (a negative top border).
    syncGrid->Add(scanRow, 0);
    // The external row has no unit text and no scan controls, so two spacers fill its third and
    // fourth cells.
    syncGrid->Add(syncExtRadio, 0);
    syncGrid->Add(extVoltageChoice, 0);
    syncGrid->Add(5, 1);
    syncGrid->Add(5, 1);
    syncGrid->Add(syncManualRadio, 0, wxTOP, 3);
    syncGrid->Add(syncManText, 0, wxTOP, 3);
    syncGrid->Add(syncManUnitText, 0, wxTOP, 5);
    syncGrid->Add(5, 1);
    // The sync group passes a spacer of 0, which CapGroup leaves out, because the grid's own
    // columns give the panel its width.
    CapGroup(syncPanel, syncGrid, wxSize(12, 204), wxSize(11, 204), 0);

    // ---- averaging ----
    avePanel = GroupPanel(panel);
    aveAutoRadio = Radio(avePanel, 15016, "SETTINGS_AVE_AUTO_RADIO", "NAME_SETTINGS_MODE_RADIO_AUTO");
    aveFastRadio = Radio(avePanel, 15014, "SETTINGS_AVE_FAST_RADIO", "NAME_SETTINGS_MODE_RADIO_FAST");
    aveSlowRadio = Radio(avePanel, 15013, "SETTINGS_AVE_SLOW_RADIO", "NAME_SETTINGS_MODE_RADIO_SLOW");
    aveLtdAutoRadio = Radio(avePanel, 15015, "SETTINGS_AVE_LTD_AUTO_RADIO", "NAME_SETTINGS_MODE_RADIO_LTD_AUTO");
    GroupTogether({aveAutoRadio, aveFastRadio, aveSlowRadio, aveLtdAutoRadio});
    for (wxCustomRadioButton* radio : {aveAutoRadio, aveFastRadio, aveSlowRadio, aveLtdAutoRadio})
        radio->Bind(wxEVT_RADIOBUTTON, &ModePage::OnAveModeClick, this);
    // The order on screen comes from this list and not from the order of creation: slow, fast,
    // limited auto, auto.
    CapGroup(avePanel, RadioStack({aveSlowRadio, aveFastRadio, aveLtdAutoRadio, aveAutoRadio}), wxSize(10, 140),
             wxSize(10, 140), 162);

    auto* aveTimesCaption = Caption(panel, "SETTINGS_AVE_TIME_LABEL");
    aveTimesText =
        new wxCustomTextCtrl(panel, 15003, Tr("1"), wxDefaultPosition, wxSize(45, 24), TEXT_STYLE_RIGHT,
                             wxCustomIntegerValidator<unsigned int>(nullptr, 1u, 4294967295u), Fonts::font_labels);
    // Three characters limit typing to 999, far below the upper bound given to the validator, so
    // this line and not the validator sets the practical maximum.
    aveTimesText->SetMaxLength(3);
    aveTimesText->LimitPasteToNumbers(true);
    aveTimesText->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(ModePage::OnKeyDown), nullptr, this);
    aveTimesText->GetTextCtrl()->Bind(wxEVT_TEXT, &ModePage::OnAveTimesTextChanged, this);

    // ---- memory channel ----
    memInfoPanel = GroupPanel(panel);
    // The caption is a child of the page, not of the memory panel, because it is laid out in the
    // left column above that panel.
    auto* memCaption = Caption(panel, "SETTINGS_MEM_INFO_LABEL");
    memCaption->SetForegroundColour(CustomColor::White);
    auto* channelLabel = Caption(memInfoPanel, "SETTINGS_CHANNEL_COMBO", wxSize(51, 24));
    channelLabel->SetForegroundColour(CustomColor::White);
    auto* xLabel = WhiteLabel(memInfoPanel, "SETTINGS_X_TEXT", Fonts::font_labels);
    auto* yLabel = WhiteLabel(memInfoPanel, "SETTINGS_Y_TEXT", Fonts::font_labels);
    refLvLabel = WhiteLabel(memInfoPanel, "SETTINGS_LV_TEXT", Fonts::font_labels);
    // The choice starts without entries, so its selection is empty until items are appended.
    memChannelChoice = new wxChoice(memInfoPanel, wxID_ANY, wxDefaultPosition, wxSize(230, 24), 0, nullptr, 0,
                                    wxDefaultValidator, "choice");
    memChannelChoice->SetFont(Fonts::font_labels);
    memChannelChoice->Bind(wxEVT_CHOICE, &ModePage::cmb_MemInfo_Id_OnChanged, this);
    refXText = ReferenceField(memInfoPanel, 15004);
    refYText = ReferenceField(memInfoPanel, 15005);
    refLvText = ReferenceField(memInfoPanel, 15006);

    // The checkbox has no text of its own. Its label is a separate static text beside it, which
    // allows the label's colour to be changed alone; a click on that text does not reach the
    // checkbox handler bound here.
    autoChCheck = new wxCustomCheckBox(memInfoPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, "check");
    autoChCheck->SetBackgroundColour(CustomColor::CustomGray);
    autoChCheck->SetFont(Fonts::font_labels2);
    autoChCheck->Bind(wxEVT_CHECKBOX, &ModePage::check_AutoCHSelect_Click, this);
    autoChText = WhiteLabel(memInfoPanel, "SETTINGS_USE_AUTO_CH_MODE_TEXT", Fonts::font_labels2);
    // Without multi-channel support in the firmware the label is greyed. This touches the text
    // colour only; the checkbox keeps its state here.
    if (!Settings::IsVersionFirmwareMultiCHSupported)
        autoChText->SetForegroundColour(CustomColor::CustomGray2);
    autoChText->Refresh();
    chIdText = WhiteLabel(memInfoPanel, "SETTINGS_CH_ID_TEXT", Fonts::font_labels2);
    chCommentText = WhiteLabel(memInfoPanel, "SETTINGS_CH_COMMENT_TEXT", Fonts::font_labels2);
    chIdChoice = new wxChoice(memInfoPanel, wxID_ANY, wxDefaultPosition, wxSize(425, 30), 0, nullptr, 0,
                              wxDefaultValidator, "choice");
    chIdChoice->SetFont(Fonts::font_labels);
    chIdChoice->Bind(wxEVT_CHOICE, &ModePage::cmb_CH_ID_OnChanged, this);
    refColorText = WhiteLabel(memInfoPanel, "SETTINGS_REFERENCE_COLOR_TEXT", Fonts::font_labels2);
    refColorChoice = new wxChoice(memInfoPanel, wxID_ANY, wxDefaultPosition, wxSize(140, 30), 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
    refColorChoice->SetFont(Fonts::font_labels);
    refColorChoice->Bind(wxEVT_CHOICE, &ModePage::cmb_Reference_Color_OnChanged, this);
    interpolateCheck =
        new wxCustomCheckBox(memInfoPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, "check");
    interpolateCheck->SetBackgroundColour(CustomColor::CustomGray);
    interpolateCheck->SetFont(Fonts::font_labels2);
    interpolateCheck->Bind(wxEVT_CHECKBOX, &ModePage::check_InterpolateSelect_Click, this);
    interpolateText = WhiteLabel(memInfoPanel, "SETTINGS_INTERPOLATE_CH_TEXT", Fonts::font_labels2);

    // ---- circuit, flicker standard, shutter, integration ----
    // Each pair is a group of its own with one handler.
    const auto BindPair = [this](wxCustomRadioButton* first, wxCustomRadioButton* second,
                                 void (ModePage::*handler)(wxCommandEvent&)) {
        GroupTogether({first, second});
        first->Bind(wxEVT_RADIOBUTTON, handler, this);
        second->Bind(wxEVT_RADIOBUTTON, handler, this);
    };
    auto* circuitCaption = Caption(panel, "MAIN_CIRCUIT_LABEL", wxSize(147, 24));
    circuitPanel = GroupPanel(panel);
    circuitAdcRadio = Radio(circuitPanel, 15017, "MAIN_CIRCUIT_ADC_LABEL", "NAME_SETTINGS_MODE_RADIO_FLICKER");
    circuitAfeRadio = Radio(circuitPanel, 15018, "MAIN_CIRCUIT_AFE_LABEL", "NAME_SETTINGS_MODE_RADIO_XYZ");
    BindPair(circuitAdcRadio, circuitAfeRadio, &ModePage::OnCircuitClick);
    CapGroup(circuitPanel, RadioStack({circuitAdcRadio, circuitAfeRadio}), wxSize(10, 76), wxSize(10, 76), 229);

    auto* flickerStdCaption = Caption(panel, "SETTINGS_FLICKER_STD_LABEL");
    const wxString standards[] = {Tr("SETTINGS_FLICKER_STD_JEITA"), Tr("SETTINGS_FLICKER_STD_VESA")};
    flickerStdChoice =
        new wxChoice(panel, 15067, wxDefaultPosition, wxSize(130, 24), 2, standards, 0, wxDefaultValidator, "choice");
    flickerStdChoice->SetFont(Fonts::font_labels);
    // Position 0, the JEITA entry, is the starting choice. SetSelection sends no event, so
    // OnFlickerStdSelected does not run for it.
    flickerStdChoice->SetSelection(0);
    flickerStdChoice->Bind(wxEVT_CHOICE, &ModePage::OnFlickerStdSelected, this);

    auto* shutterCaption = Caption(panel, "SETTING_SHUTTER_LABEL");
    auto* shutterNote = Caption(panel, "SETTING_SHUTTER_VALID_MSG_LABEL");
    shutterPanel = GroupPanel(panel);
    shutterOpenRadio = Radio(shutterPanel, 15068, "SETTING_SHUTTER_OPEN_OPTION_LABEL");
    shutterCloseRadio = Radio(shutterPanel, 15069, "SETTING_SHUTTER_CLOSE_OPTION_LABEL");
    BindPair(shutterOpenRadio, shutterCloseRadio, &ModePage::OnShutterClick);
    // The pair is grouped first and then given its starting value, so exactly one option, open, is
    // set from the beginning.
    shutterOpenRadio->SetValue(true);
    CapGroup(shutterPanel, RadioStack({shutterOpenRadio, shutterCloseRadio}), wxSize(10, 76), wxSize(10, 76), 187);

    auto* integrationCaption = Caption(panel, "SETTINGS_INTEGRATION_TIME_LABEL");
    integrationPanel = GroupPanel(panel);
    integrationFullRadio = Radio(integrationPanel, 15062, "SETTINGS_INTEGRATION_TIME_FULL_RADIO");
    integrationHalfRadio = Radio(integrationPanel, 15063, "SETTINGS_INTEGRATION_TIME_HALF_RADIO");
    BindPair(integrationFullRadio, integrationHalfRadio, &ModePage::OnIntegrationTimeClick);
    integrationFullRadio->SetValue(true);
    // Half stands above full on screen, although full is created first and is the starting value.
    CapGroup(integrationPanel, RadioStack({integrationHalfRadio, integrationFullRadio}), wxSize(10, 76), wxSize(11, 76),
             140);
    // Without support both radios are disabled, but full stays set, so the page still shows a
    // definite value.
    if (!Settings::IsIntegrationTimeSupported) {
        integrationFullRadio->Enable(false);
        integrationHalfRadio->Enable(false);
    }

    // ---- sizers ----
    auto* leftGrid = new wxFlexGridSizer(2, 2, 5, 5);
    // Column 1 holds the panels, so spare width goes there and the right-aligned captions in
    // column 0 keep their place.
    leftGrid->AddGrowableCol(1);
    // The top border of 12 lowers the caption to about the first option, which starts 10 pixels
    // below the panel's top edge.
    leftGrid->Add(syncCaption, 0, wxALIGN_RIGHT | wxTOP, 12);
    leftGrid->Add(syncPanel, 0);
    leftGrid->Add(circuitCaption, 0, wxALIGN_RIGHT | wxTOP, 12);
    leftGrid->Add(circuitPanel, 0);

    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    leftColumn->Add(leftGrid, 0, wxLEFT, 5);
    // A fixed gap moves the memory caption to the lower end of the left column, near the memory
    // panel that follows this row.
    leftColumn->Add(1, 115);
    // The 18 here and the 20 in front of the left column make 38 pixels, the left border of the
    // memory panel, so the caption lines up with the panel's edge.
    leftColumn->Add(CaptionRow(panel, memCaption), 0, wxLEFT, 18);

    shutterLabelSizer = new wxBoxSizer(wxVERTICAL);
    shutterLabelSizer->Add(shutterCaption, 0, wxALIGN_RIGHT);
    shutterLabelSizer->Add(1, 2);
    shutterLabelSizer->Add(shutterNote, 0, wxALIGN_RIGHT);

    // Nine rows of two cells with a vertical gap of -4, which pulls the rows together: a spacer
    // row of 18 adds only 10 pixels between its neighbours. A further row needs the row count
    // raised as well.
    modeRightGrid = new wxFlexGridSizer(9, 2, -4, 5);
    modeRightGrid->Add(aveCaption, 0, wxALIGN_RIGHT | wxTOP, 12);
    modeRightGrid->Add(avePanel, 0);
    // Spacers come in pairs, one for each column. A single one would put the next caption into the
    // panel column.
    modeRightGrid->Add(1, 10);
    modeRightGrid->Add(1, 10);
    modeRightGrid->Add(integrationCaption, 0, wxALIGN_RIGHT | wxTOP, 16);
    modeRightGrid->Add(integrationPanel, 0, wxTOP, 5);
    modeRightGrid->Add(1, 18);
    modeRightGrid->Add(1, 18);
    modeRightGrid->Add(aveTimesCaption, 0, wxALIGN_RIGHT | wxTOP, 5);
    modeRightGrid->Add(aveTimesText, 0, wxTOP, 5);
    modeRightGrid->Add(1, 18);
    modeRightGrid->Add(1, 18);
    modeRightGrid->Add(flickerStdCaption, 0, wxALIGN_RIGHT | wxTOP, 5);
    modeRightGrid->Add(flickerStdChoice, 0, wxTOP, 3);
    modeRightGrid->Add(1, 18);
    modeRightGrid->Add(1, 18);
    // The caption and its note share one cell through their own sizer, which keeps the grid at two
    // items a row.
    modeRightGrid->Add(shutterLabelSizer, 0, wxALIGN_RIGHT | wxTOP, 5);
    modeRightGrid->Add(shutterPanel, 0, wxTOP, 5);

    auto* contentRow = new wxBoxSizer(wxHORIZONTAL);
    contentRow->Add(20, 1);
    contentRow->Add(leftColumn, 0);
    contentRow->Add(20, 1);
    contentRow->Add(modeRightGrid, 0);

    // The memory panel: channel column, separator, multi-channel column.
    auto* channelRow = new wxBoxSizer(wxHORIZONTAL);
    channelRow->Add(channelLabel, 0, wxTOP, 5);
    channelRow->Add(7, 1);
    channelRow->Add(memChannelChoice, 0, wxTOP, 3);
    // Three columns filled row by row: the three labels come first and then the three fields, so
    // each label stands above its own field. The order of both loops must stay the same.
    auto* referenceGrid = new wxFlexGridSizer(4, 3, 5, 6);
    for (int column = 0; column < 3; ++column)
        referenceGrid->AddGrowableCol(column);
    for (wxStaticText* label : {xLabel, yLabel, refLvLabel})
        referenceGrid->Add(label, 0, wxTOP, 5);
    for (wxCustomTextCtrl* field : {refXText, refYText, refLvText})
        referenceGrid->Add(field, 0);
    auto* channelColumn = new wxBoxSizer(wxVERTICAL);
    channelColumn->Add(channelRow, 0);
    channelColumn->Add(1, 10);
    channelColumn->Add(referenceGrid, 0);

    auto* autoRow = new wxBoxSizer(wxHORIZONTAL);
    // The checkbox has a proportion of 1 and takes the row's spare width, while the label keeps
    // its own size.
    autoRow->Add(autoChCheck, 1, wxEXPAND | wxALIGN_TOP);
    autoRow->Add(autoChText, 0, wxALIGN_CENTER_VERTICAL);
    // The two labels are stacked, as the single choice to their right serves both the channel id
    // and its comment.
    auto* idLabels = new wxBoxSizer(wxVERTICAL);
    idLabels->Add(chIdText, 0, wxALIGN_RIGHT);
    idLabels->Add(chCommentText, 0, wxALIGN_RIGHT);
    auto* idRow = new wxBoxSizer(wxHORIZONTAL);
    idRow->Add(idLabels, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    idRow->Add(chIdChoice, 0, wxALIGN_CENTER_VERTICAL);
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(refColorText, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT);
    colourRow->Add(3, 1);
    colourRow->Add(refColorChoice, 1, wxEXPAND | wxALL, 5);
    colourRow->Add(20, 1);
    colourRow->Add(interpolateCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colourRow->Add(interpolateText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* multiColumn = new wxBoxSizer(wxVERTICAL);
    // The first and last rows share the spare height of this column, and the id row between them
    // keeps its natural height.
    multiColumn->Add(autoRow, 1, wxEXPAND);
    multiColumn->Add(idRow, 0);
    multiColumn->Add(colourRow, 1, wxEXPAND);

    // A plain panel 2 pixels wide serves as the dividing line. Starting 20 pixels down with a
    // height of 110, it ends at 130, inside the 146 pixels of the caps.
    auto* separator = new wxPanel(memInfoPanel, wxID_ANY, wxDefaultPosition, wxSize(2, 110), kPanelStyle, "panel");
    separator->SetBackgroundColour(CustomColor::BarGray);
    auto* memSizer = new wxBoxSizer(wxHORIZONTAL);
    memSizer->Add(new wxRoundedPanel(memInfoPanel, 1, wxSize(10, 146)), 0);
    memSizer->Add(channelColumn, 0, wxTOP, 20);
    memSizer->Add(10, 1);
    memSizer->Add(separator, 0, wxTOP, 20);
    memSizer->Add(10, 1);
    memSizer->Add(multiColumn, 0, wxTOP, 20);
    memSizer->Add(15, 1);
    memSizer->Add(new wxRoundedPanel(memInfoPanel, 2, wxSize(10, 146)), 0);
    memInfoPanel->SetSizer(memSizer);

    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    // Together with the border of 20 around this row, the 18 put the mode caption at 38 pixels, in
    // line with the memory caption and the memory panel.
    captionRow->Add(18, 1);
    captionRow->Add(CaptionRow(panel, modeCaption), 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(captionRow, 0, wxALL, 20);
    // The memory caption belongs to its panel: the page's spare height goes
    // below the panel, not between them.
    sizer->Add(contentRow, 0, wxEXPAND);
    sizer->Add(1, 17);
    sizer->Add(memInfoPanel, 0, wxLEFT | wxRIGHT, 38);
    // From here on the page panel owns the whole tree of sizers, including shutterLabelSizer and
    // modeRightGrid. The page keeps those two as plain pointers, which are valid only as long as
    // this sizer exists.
    panel->SetSizer(sizer);
}

// Hands out the page's controls as plain pointers. The caller does not own them, and they are
// valid only while the windows exist.
ModePage::ModeControls ModePage::GetModeControls() const
{
    // The values are matched to the members of ModeControls by position. Many neighbours have the
    // same type, so two swapped entries would still compile and lead to the wrong control; a
    // change here must follow the order of the struct.
    return ModeControls{
        syncNtscRadio,    syncPalRadio,     syncUnivRadio,     syncIntRadio,         syncExtRadio,
        syncManualRadio,  syncIntText,      syncManText,       syncIntUnitText,      syncManUnitText,
        extVoltageChoice, scanButton,       avePanel,          aveAutoRadio,         aveFastRadio,
        aveSlowRadio,     aveLtdAutoRadio,  aveTimesText,      memChannelChoice,     refXText,
        refYText,         refLvText,        autoChCheck,       autoChText,           chIdChoice,
        refColorChoice,   interpolateCheck, circuitAdcRadio,   circuitAfeRadio,      flickerStdChoice,
        shutterPanel,     shutterOpenRadio, shutterCloseRadio, integrationFullRadio, integrationHalfRadio};
}

}  // namespace Chroma
