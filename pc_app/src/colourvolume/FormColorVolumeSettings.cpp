// The colour-volume window's settings column: building and layout, the
// evaluation choices and what each recalculates, the normalisation check
// and the window's enabling.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel2D.h"
#include "colourvolume/MappingPanel3D.h"
#include "core/ColorVolumePattern.h"
#include "core/MXSDK.h"
#include "widgets/FieldFit.h"
#include "widgets/FormColorWnd.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

// Builds the settings column and turns its choices into cvProps. Each group creates its controls
// and a sizer, and the layout step then stacks those sizers in the panel. A change of choice
// updates cvProps first, then recalculates the lists that depend on it, then redraws the views.
// The normalisation check is queued and runs after its event, because it moves the focus and may
// open a message box. The enabling code combines the requested state with the connection of the
// instrument.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Both ends of each range are allowed. The messages in GetColorVolumeProperty state the same
// limits as plain numbers, so a change here must be made there too.
constexpr double kNormLowest = 0;
constexpr double kNormHighest = 60000;
constexpr int kDelayLowest = 0;
constexpr int kDelayHighest = 100;

// Entries keep their order, because the handlers work with row numbers and not with texts. The
// list must not be empty, since row 0 is selected. Selecting it from code sends no wxEVT_CHOICE,
// so no handler runs during building.
wxChoice* MakeChoice(wxWindow* parent, int id, wxSize size, const std::vector<wxString>& entries)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, size, 0, nullptr, 0, wxDefaultValidator, "choice");
    for (const wxString& entry : entries)
        choice->Append(entry);
    choice->SetFont(Fonts::font_labels);
    choice->SetSelection(0);
    FieldFit::FitChoice(choice);
    return choice;
}

wxCustomLabel* MakeLabel(wxWindow* parent, int id, const char* key)
{
    return new wxCustomLabel(parent, id, Tr(key), Fonts::font_labels_small);
}

wxCustomStaticText* MakeText(wxWindow* parent, int id, const wxString& text)
{
    return new wxCustomStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

}  // namespace

// LayoutSettings comes last because it adds the sizers that the other calls create. The order of
// those calls also sets the order in which Tab visits the controls.
void FormColorVolume::InitializeSettings(wxWindow* panel)
{
    InitializeStandards(panel);
    InitializeColorSystem(panel);
    InitializeWhitePoint(panel);
    InitializeNormalization(panel);
    InitializeColorWindow(panel);
    InitializeMeasColorPattern(panel);
    InitializeMeasurementDelay(panel);
    InitializeMeasureButton(panel);
    InitializePercent(panel);
    LayoutSettings(panel);
}

// standardNames and labelGap must have their values before this runs, as the names are copied into
// the control here.
void FormColorVolume::InitializeStandards(wxWindow* panel)
{
    standardLabel = MakeLabel(panel, ID_STANDARD_LABEL, "COLORVOLUME_REFERENCE_LABEL");
    standardChoice = MakeChoice(panel, ID_STANDARD_CHOICE, wxSize(125, 25), standardNames);
    standardChoice->Bind(wxEVT_CHOICE, &FormColorVolume::OnStandardsSelected, this);
    standardSizer = new wxBoxSizer(wxHORIZONTAL);
    standardSizer->Add(standardLabel, 0, wxTOP, 4);
    standardSizer->AddSpacer(labelGap);
    standardSizer->Add(standardChoice, 0, wxLEFT, 10);
    standardSizer->AddSpacer(40);
}

void FormColorVolume::InitializeColorSystem(wxWindow* panel)
{
    colorSystemLabel = MakeLabel(panel, ID_COLOR_SYSTEM_LABEL, "COLORVOLUME_COLOR_SYSTEM_LABEL");
    // The row number is later cast to ColorSystemType, so colorSystemNames has to follow the order
    // of that enum.
    colorSystemChoice = MakeChoice(panel, ID_COLOR_SYSTEM_CHOICE, wxSize(75, 25), colorSystemNames);
    colorSystemChoice->Bind(wxEVT_CHOICE, &FormColorVolume::OnColorSystemSelected, this);
    colorSystemSizer = new wxBoxSizer(wxVERTICAL);
    colorSystemSizer->Add(colorSystemLabel);
    colorSystemSizer->AddSpacer(labelGap);
    colorSystemSizer->Add(colorSystemChoice, 0, wxLEFT, 12);
}

void FormColorVolume::InitializeWhitePoint(wxWindow* panel)
{
    whitePointLabel = MakeLabel(panel, ID_WHITE_POINT_LABEL, "COLORVOLUME_WHITE_POINT_LABEL");
    // As with the colour system, the row is cast to an enum, here WhitePointType, which fixes the
    // order of whitePointNames.
    whitePointChoice = MakeChoice(panel, ID_WHITE_POINT_CHOICE, wxSize(60, 25), whitePointNames);
    whitePointChoice->Bind(wxEVT_CHOICE, &FormColorVolume::OnWhitePointSelected, this);
    whitePointSizer = new wxBoxSizer(wxVERTICAL);
    whitePointSizer->Add(whitePointLabel);
    whitePointSizer->AddSpacer(labelGap);
    whitePointSizer->Add(whitePointChoice, 0, wxLEFT, 10);
}

void FormColorVolume::InitializeNormalization(wxWindow* panel)
{
    normalizationLabel = MakeLabel(panel, ID_NORMALIZATION_LABEL, "COLORVOLUME_NORMALIZATION_LABEL");
    normalizationChoice = MakeChoice(panel, ID_NORMALIZATION_CHOICE, wxSize(120, 25), normalizationNames);
    normValueText = new wxCustomTextCtrl(panel, ID_NORM_VALUE_TEXT, wxString::Format("%.2F", 1.0), wxDefaultPosition,
                                         wxSize(90, 25), TEXT_STYLE_RIGHT, wxCustomFloatingPointValidator<float>(2),
                                         Fonts::font_text);
    // Eight characters are just enough for the upper limit written with two decimals, 60000.00.
    normValueText->SetMaxLength(8);
    normValueText->LimitPasteToNumbers(false);
    // Row 0 is selected at first and the value belongs to row 1, so the field and its unit start
    // disabled until that row is chosen.
    normValueText->Enable(false);
    // The unit is picked once, while building: 0 gives fL and any other value cd/m2. A later
    // change of luminanceUnit would not alter this label.
    normUnitLabel = MakeText(panel, ID_NORM_UNIT_LABEL,
                             Tr(luminanceUnit == 0 ? "COLORVOLUME_NORMALIZATION_UNIT_FL_LABEL"
                                                   : "COLORVOLUME_NORMALIZATION_UNIT_CDM_LABEL"));
    normUnitLabel->Enable(false);
    normRowSizer = new wxBoxSizer(wxHORIZONTAL);
    normRowSizer->Add(normalizationChoice, 0, wxLEFT, 2);
    normRowSizer->AddSpacer(15);
    normRowSizer->Add(normValueText);
    normRowSizer->AddSpacer(5);
    normRowSizer->Add(normUnitLabel, 0, wxTOP, 10);
    normSizer = new wxBoxSizer(wxVERTICAL);
    normSizer->Add(normalizationLabel);
    normSizer->AddSpacer(labelGap);
    normSizer->Add(normRowSizer, 0, wxLEFT, 10);
    normalizationChoice->Bind(wxEVT_CHOICE, &FormColorVolume::OnNormalizationSelected, this);
    // Enter shares the handler of the choice, which marks the check as silent; leaving the field
    // has its own handler, which allows the message. Both are bound to the inner text control,
    // where these events arise.
    normValueText->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &FormColorVolume::OnNormalizationSelected, this);
    normValueText->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &FormColorVolume::OnNormValueLostFocus, this);
    normSelectionTriggered = false;
}

void FormColorVolume::InitializeColorWindow(wxWindow* panel)
{
    colorWindowLabel = MakeLabel(panel, ID_COLOR_WINDOW_LABEL, "COLORVOLUME_COLOR_WINDOW_LABEL");
    colorWindowButton = new wxCustom2Button(panel, ID_COLOR_WINDOW_BUTTON, Tr("COLORVOLUME_COLOR_WINDOW_SHOW_BUTTON"),
                                            *wxBLACK, wxSize(112, 42));
    colorWindowButton->Bind(wxEVT_LEFT_UP, &FormColorVolume::OnColorWindowOpenButtonClick, this);
    colorWindowSizer = new wxBoxSizer(wxVERTICAL);
    colorWindowSizer->Add(colorWindowLabel);
    colorWindowSizer->AddSpacer(labelGap);
    colorWindowSizer->Add(colorWindowButton, 0, wxLEFT, 12);
}

void FormColorVolume::InitializeMeasColorPattern(wxWindow* panel)
{
    patternLabel = MakeLabel(panel, ID_PATTERN_LABEL, "COLORVOLUME_MEAS_COLOR_PATTERN_LABEL");
    std::vector<wxString> entries;
    // One entry per table row, in table order, because GetColorVolumeProperty casts the selected
    // row to ColorPattern.
    for (const auto& row : ColorVolume::aMeasColorPattern)
        entries.push_back(wxString::Format("%d", row.first));
    patternChoice = MakeChoice(panel, ID_PATTERN_CHOICE, wxSize(120, 25), entries);
    // Replaces the row 0 set by MakeChoice; the table needs at least 16 rows for this to be valid.
    patternChoice->SetSelection(15);
    patternSizer = new wxBoxSizer(wxVERTICAL);
    patternSizer->Add(patternLabel);
    patternSizer->AddSpacer(labelGap);
    patternSizer->Add(patternChoice, 0, wxLEFT, 12);
}

void FormColorVolume::InitializeMeasurementDelay(wxWindow* panel)
{
    delayLabel = MakeLabel(panel, ID_DELAY_LABEL, "COLORVOLUME_MEAS_DELAY_LABEL");
    delayText = new wxCustomTextCtrl(panel, ID_DELAY_TEXT, wxString::Format("%d", 1), wxDefaultPosition, wxSize(53, 25),
                                     TEXT_STYLE_RIGHT, wxCustomIntegerValidator<unsigned int>(nullptr, 1u, 4294967295u),
                                     Fonts::font_text);
    // Three digits cover the highest delay, 100. Numbers up to 999 can still be typed and are
    // refused by the range check when a run starts.
    delayText->SetMaxLength(3);
    delayText->LimitPasteToNumbers(true);
    delayUnitLabel = MakeText(panel, ID_DELAY_UNIT_LABEL, Tr("COLORVOLUME_MEAS_DELAY_UNIT_LABEL"));
    delayRowSizer = new wxBoxSizer(wxHORIZONTAL);
    delayRowSizer->Add(delayText);
    delayRowSizer->AddSpacer(5);
    delayRowSizer->Add(delayUnitLabel, 0, wxTOP, 10);
    delaySizer = new wxBoxSizer(wxVERTICAL);
    delaySizer->Add(delayLabel);
    delaySizer->AddSpacer(labelGap);
    delaySizer->Add(delayRowSizer, 0, wxLEFT, 12);
}

void FormColorVolume::InitializeMeasureButton(wxWindow* panel)
{
    measureButton =
        new wxCustom2Button(panel, ID_MEASURE_BUTTON, Tr("COLORVOLUME_START_BUTTON"), *wxBLACK, wxSize(112, 42));
    measureButton->SetLabelAlignment(static_cast<wxAlignment>(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL));
    measureButton->SetLabelLeftMargin(10);
    measureButton->AddIcon(PictureStore::Load("mes_icon"), PictureStore::Load("mes_icon_s"),
                           PictureStore::Load("mes_icon_g"));
    measureButton->Bind(wxEVT_LEFT_UP, &FormColorVolume::OnMeasureButtonClick, this);
    measureButtonSizer = new wxBoxSizer(wxHORIZONTAL);
    // The equal stretch spacers centre the button, which works only because LayoutSettings adds
    // this row with wxEXPAND.
    measureButtonSizer->AddStretchSpacer();
    measureButtonSizer->Add(measureButton);
    measureButtonSizer->AddStretchSpacer();
}

void FormColorVolume::InitializePercent(wxWindow* panel)
{
    const long style = wxTAB_TRAVERSAL | wxNO_BORDER;
    // The border is made of two nested panels: the outer grey one shows as a 2 pixel edge around
    // the black one, through the wxALL margin below.
    percentFramePanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    percentFramePanel->SetBackgroundColour(CustomColor::CustomGray3);
    percentPanel = new wxPanel(percentFramePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    percentPanel->SetBackgroundColour(CustomColor::Black);
    percentPanel->SetForegroundColour(CustomColor::White);
    percentLabel = new wxCustomStaticText(percentPanel, ID_PERCENT_LABEL, Tr("COLORVOLUME_PERCENT_LABEL"),
                                          wxDefaultPosition, wxSize(30, 27), 0, "staticText");
    // A fixed width with wxST_NO_AUTORESIZE keeps the value right-aligned in its 100 pixels when a
    // longer or shorter text replaces the dashes.
    percentValue = new wxCustomStaticText(percentPanel, ID_PERCENT_VALUE, "----", wxDefaultPosition, wxSize(100, 27),
                                          wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxBORDER_NONE, "staticText");
    percentLabel->SetFont(Fonts::font_labels_small);
    percentValue->SetFont(Fonts::font_labels_small);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(5);
    row->Add(percentLabel, 1, wxEXPAND | wxTOP, 7);
    row->AddSpacer(5);
    row->Add(percentValue, 1, wxEXPAND | wxTOP, 7);
    row->AddSpacer(5);
    percentPanel->SetSizer(row);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(percentPanel, 1, wxEXPAND | wxALL, 2);
    percentFramePanel->SetSizer(frame);
    percentSizer = new wxBoxSizer(wxVERTICAL);
    percentSizer->Add(percentFramePanel, 1, wxEXPAND);
}

// Needs every group's sizer to exist. SetSizer gives the whole tree to the panel, which deletes
// it, so the sizer members are plain references and must not be deleted by the window.
void FormColorVolume::LayoutSettings(wxWindow* panel)
{
    systemRowSizer = new wxBoxSizer(wxHORIZONTAL);
    systemRowSizer->Add(colorSystemSizer);
    systemRowSizer->AddSpacer(35);
    systemRowSizer->Add(whitePointSizer);
    settingsSizer = new wxBoxSizer(wxVERTICAL);
    settingsSizer->Add(standardSizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(systemRowSizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(normSizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(colorWindowSizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(patternSizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(delaySizer);
    settingsSizer->AddSpacer(20);
    settingsSizer->Add(measureButtonSizer, 0, wxEXPAND);
    settingsSizer->AddSpacer(60);
    settingsSizer->Add(percentSizer, 0, wxLEFT, 20);
    panel->SetSizer(settingsSizer);
}

void FormColorVolume::OnStandardsSelected(wxCommandEvent& event)
{
    // A standard affects only the reference points, so the measured list is left alone. When
    // GetStandard returns false, nothing is recalculated or redrawn.
    if (GetStandard()) {
        RecalculateStandardData();
        UpdateGraph();
    }
    event.Skip();
}

void FormColorVolume::OnColorSystemSelected(wxCommandEvent& event)
{
    const int selection = colorSystemChoice->GetSelection();
    // The white point can be chosen only with LAB; for the other colour systems its list is greyed
    // out.
    whitePointChoice->Enable(selection == ColorVolume::LAB);
    // Must be set before the recalculations, which take their settings from cvProps. During a run
    // they return early, and the new type is picked up when the run finishes.
    cvProps.colorSystem.SetType(static_cast<ColorVolume::ColorSystemType>(selection));
    RecalculateMeasData();
    RecalculateStandardData();
    UpdateGraph();
    mapping2D->updateColorSystem();
    event.Skip();
}

void FormColorVolume::OnWhitePointSelected(wxCommandEvent& event)
{
    // Both lists are recalculated because both Lab steps receive the property that holds the white
    // point.
    GetWhitePoint();
    RecalculateMeasData();
    RecalculateStandardData();
    UpdateGraph();
    event.Skip();
}

void FormColorVolume::OnNormalizationSelected(wxCommandEvent& event)
{
    // The flag tells the queued check that it came from the choice or from Enter, so it reports no
    // error.
    normSelectionTriggered = true;
    CallAfter(&FormColorVolume::DoValidateNormalization);
    event.Skip();
}

void FormColorVolume::OnNormValueLostFocus(wxFocusEvent& event)
{
    normSelectionTriggered = false;
    // Queued so that the focus change is complete before the check moves the focus itself or opens
    // a message box.
    CallAfter(&FormColorVolume::DoValidateNormalization);
    event.Skip();
}

// Any row but 1 gives normType 0 and always succeeds, leaving normValue unchanged. In row 1 the
// text decides: 250.5 is stored and returns true; 70000 returns false with numberOk true; abc
// returns false with numberOk false. A failure stores 1.0 and keeps normType 1. The caller uses
// numberOk to choose between the range message and the number message.
bool FormColorVolume::GetNormalization(bool& numberOk)
{
    numberOk = true;
    if (normalizationChoice->GetSelection() != 1) {
        cvProps.normType = 0;
        return true;
    }
    cvProps.normType = 1;
    double value = 0;
    numberOk = normValueText->GetValue().ToDouble(&value);
    if (numberOk && ValidateNormValueSetting(value)) {
        cvProps.normValue = value;
        return true;
    }
    cvProps.normValue = 1.0;
    return false;
}

// Brings the field's enabling into line with the chosen row, then stores and applies the value. A
// valid setting recalculates both lists and redraws the views; an invalid one leaves the lists as
// they are.
void FormColorVolume::DoValidateNormalization()
{
    if (normValidationBusy)
        return;
    const bool user = normalizationChoice->GetSelection() == 1;
    normValueText->Enable(user);
    normUnitLabel->Enable(user);
    bool numberOk = true;
    if (GetNormalization(numberOk)) {
        RecalculateMeasData();
        RecalculateStandardData();
        UpdateGraph();
    } else if (!normSelectionTriggered) {
        // Enter stays silent: the focus move below leaves the field, and
        // that check shows the message, once.
        const wxString message =
            numberOk ? wxString::Format(Tr("MSG_ERR_COLORVOLUME_NORM_INVALID_RANGE"), kNormLowest, kNormHighest)
                     : Tr("MSG_ERR_COLORVOLUME_NORM_INVALID_NUMBER");
        // The message box takes the focus, which can queue another check that runs inside the
        // box's own event loop. The flag makes that inner call return at once, so no second box
        // opens over the first.
        normValidationBusy = true;
        DisplayErrorMessage(message, Tr("COLORVOLUME_DIALOG_TITLE"));
        normValidationBusy = false;
    }
    // If the field had the focus, this move queues one more check. By then the focus is on the
    // label, so the field cannot lose it again and the chain ends there.
    normalizationLabel->SetFocus();
}

void FormColorVolume::EnableNormControls(bool enable)
{
    // The value and its unit are usable only in row 1, so enabling the window does not open them
    // for the other normalisation.
    const bool on = enable && normalizationChoice->GetSelection() == 1;
    normValueText->Enable(on);
    normUnitLabel->Enable(on);
}

// The evaluation choices follow enable alone, so existing data can still be evaluated without an
// instrument. Everything a run needs also requires a connected one; a null sdk counts as not
// connected.
void FormColorVolume::SetEnabled(bool enable)
{
    for (wxChoice* choice : {standardChoice, whitePointChoice, colorSystemChoice, patternChoice, normalizationChoice})
        choice->Enable(enable);
    EnableNormControls(enable);
    if (sdk != nullptr && sdk->isDeviceConnected()) {
        patternChoice->Enable(enable);
        delayText->Enable(enable);
        measureButton->SetEnabled(enable);
        // While the colour window is open its button is left in its present state, whatever enable
        // says.
        if (!ColorWindowOpen())
            colorWindowButton->SetEnabled(enable);
    } else {
        patternChoice->Enable(false);
        delayText->Enable(false);
        colorWindowButton->SetEnabled(false);
        measureButton->SetEnabled(false);
        UpdateMeasureButtonLabel(Tr("COLORVOLUME_START_BUTTON"));
        // Clears the flag without ending the thread. DoStartMeasure therefore looks for a live
        // thread even when no run is marked, and joins it before starting another.
        isMeasuring = false;
    }
    if (ColorWindowOpen())
        colorWindow->EnableCloseButton(enable);
    mapping3D->SetEnabled(enable);
    mapping2D->SetEnabled(enable);
    EnableCloseButton(enable);
}

void FormColorVolume::UpdateMeasureButtonLabel(wxString text)
{
    measureButton->SetLabel(text);
    measureButton->Refresh(true);
    // Update paints the label at once. Callers may go on to work that holds up the event loop, and
    // the old text would stay visible until it ended.
    measureButton->Update();
}

void FormColorVolume::GetWhitePoint()
{
    // Relies on a selected row, which MakeChoice provides, and on the rows following the enum's
    // order.
    cvProps.whitePoint.SetType(static_cast<ColorVolume::WhitePointType>(whitePointChoice->GetSelection()));
}

void FormColorVolume::GetColorSystem()
{
    cvProps.colorSystem.SetType(static_cast<ColorVolume::ColorSystemType>(colorSystemChoice->GetSelection()));
}

// Both limits pass: 0 and 60000 are accepted, 60000.01 is not. A NaN fails both comparisons and is
// refused as well.
bool FormColorVolume::ValidateNormValueSetting(double value) { return value >= kNormLowest && value <= kNormHighest; }

// Accepts 0 to 100 inclusive. The caller clamps to -1 and 101, the nearest values outside this
// range, so widening the limits means widening that clamp too.
bool FormColorVolume::ValidateDelaySetting(int delay) { return delay >= kDelayLowest && delay <= kDelayHighest; }

}  // namespace Chroma
