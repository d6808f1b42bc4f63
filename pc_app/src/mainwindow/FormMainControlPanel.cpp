// The control panel: the six buttons of the sub-windows and the zero
// calibration, the measurement-mode choice and the two parameter fields of
// interval and package runs.
#include <algorithm>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "mainwindow/FormMain.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxRoundedPanel.h"

namespace Chroma {

namespace {

// Builds the row of controls along the main window in one pass: creates the buttons, the mode
// choice and the two number fields, binds their handlers, and then arranges them with nested
// sizers. The controls come first and the sizers after, because the sizers only place what already
// exists. The mode choice and the fields sit in panels of their own, each with its own sizer, and
// the outer row treats each panel as one item. The pointers are kept in members so that other
// methods of the window can reach the controls.
constexpr long kStyleTB = wxTAB_TRAVERSAL | wxNO_BORDER;
// This is the largest 32-bit unsigned value, so the length limits of the fields are what really
// bounds an entry: five digits reach 99999, four reach 9999.
constexpr unsigned kFieldMaximum = 4294967295u;

}  // namespace

// Expects measModeNames to be filled, since the mode choice takes its entries from there and
// selects the first. The parent owns the controls and the sizer made here, so the members must not
// be deleted by hand. The return value is true on every path.
bool FormMain::InitializeControlPanel(wxPanel* parent)
{
    controlPanelSizer = new wxBoxSizer(wxHORIZONTAL);
    parent->SetSizer(controlPanelSizer);

    // Both the label and the control's name are translation keys. BindWheel is applied here, so a
    // button made another way would need its own call.
    auto button = [&](int id, const char* label, const char* name) {
        auto* made =
            new wxControlButton(parent, id, wxGetTranslation(label), wxGetTranslation(name), *wxBLACK, wxSize(95, 52));
        BindWheel(made);
        return made;
    };
    zeroCalButton = button(ID_ZERO_CAL_BUTTON, "OVERALL_ZEROCAL_BUTTON", "NAME_MAIN_BTN_ZERO_CAL");
    // The buttons act on the release of the left mouse button, not on a wxEVT_BUTTON command.
    zeroCalButton->Bind(wxEVT_LEFT_UP, &FormMain::OnClickZeroCal, this);
    settingsButton = button(ID_SETTINGS_BUTTON, "OVERALL_SETTINGS_BUTTON", "NAME_MAIN_BTN_SETTINGS");
    userCalButton = button(ID_USER_CAL_BUTTON, "OVERALL_USERCAL_BUTTON", "NAME_MAIN_BTN_USER_CAL");
    readDataButton = button(ID_READ_DATA_BUTTON, "OVERALL_READ_DATA_BUTTON", "NAME_MAIN_BTN_READ_DATA");
    gammaButton = button(ID_GAMMA_BUTTON, "OVERALL_GAMMA_BUTTON", "NAME_MAIN_BTN_GAMMA");
    // Shown and hidden with the gamma button (the tab switch).
    colorVolumeButton = button(ID_COLOR_VOLUME_BUTTON, "OVERALL_COLOR_VOLUME_BUTTON", "NAME_MAIN_BTN_COLOR_VOLUME");
    settingsButton->Bind(wxEVT_LEFT_UP, &FormMain::OnOpenSettings, this);
    userCalButton->Bind(wxEVT_LEFT_UP, &FormMain::OnOpenCalib, this);
    readDataButton->Bind(wxEVT_LEFT_UP, &FormMain::OnOpenReadData, this);
    gammaButton->Bind(wxEVT_LEFT_UP, &FormMain::OnOpenGamma, this);
    colorVolumeButton->Bind(wxEVT_LEFT_UP, &FormMain::OnOpenColorVolume, this);

    measModePanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    measModePanel->SetBackgroundColour(CustomColor::CustomGray);
    measModeChoice = new wxChoice(measModePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
    measModeChoice->SetFont(Fonts::font_large_cmb);
    for (const wxString& name : measModeNames)
        measModeChoice->Append(name);
    // Setting the selection from code sends no wxEVT_CHOICE, so OnMeasModeChoice does not run for
    // this initial entry.
    measModeChoice->SetSelection(0);
    // Font and entries are set before the fit, as the width needed depends on both.
    FieldFit::FitChoice(measModeChoice);
    measModeChoice->Bind(wxEVT_CHOICE, &FormMain::OnMeasModeChoice, this);
    BindWheel(measModeChoice);

    measParamPanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kStyleTB);
    measParamPanel->SetBackgroundColour(CustomColor::CustomGray);
    // The first field accepts 1 and up, the second also 0.
    const wxCustomIntegerValidator<unsigned int> countRule(nullptr, 1u, kFieldMaximum, 0);
    const wxCustomIntegerValidator<unsigned int> secondsRule(nullptr, 0u, kFieldMaximum, 0);
    measParamText1 = new wxCustomTextCtrl(measParamPanel, ID_MEAS_PARAM_TEXT1, "10", wxDefaultPosition, wxSize(63, 30),
                                          TEXT_STYLE_RIGHT, countRule, Fonts::font_text_default);
    measParamText1->SetMaxLength(5);
    measParamText1->LimitPasteToNumbers(true);
    measParamText2 = new wxCustomTextCtrl(measParamPanel, ID_MEAS_PARAM_TEXT2, "0", wxDefaultPosition, wxSize(53, 30),
                                          TEXT_STYLE_RIGHT, secondsRule, Fonts::font_text_default);
    measParamText2->SetMaxLength(4);
    measParamText2->LimitPasteToNumbers(true);
    // The wheel handler goes on the inner text control, which is the window that lies under the
    // mouse.
    BindWheel(measParamText1->GetTextCtrl());
    BindWheel(measParamText2->GetTextCtrl());
    auto label = [&](const char* key) {
        auto* made = new wxCustomStaticText(measParamPanel, wxID_ANY, wxGetTranslation(key), wxDefaultPosition,
                                            wxDefaultSize, 0, "staticText");
        made->SetForegroundColour(*wxWHITE);
        made->SetFont(Fonts::font_default);
        return made;
    };
    measParamLabel1 = label("OVERALL_MEASUREMENT_LABEL1");
    measParamLabel2 = label("OVERALL_MEASUREMENT_LABEL2");
    measParamRoundPanel = new wxRoundedPanel(measParamPanel, 2, wxSize(15, 52));

    // The border of 5 applies above and below only; the gaps between the buttons come from the
    // spacers.
    const int buttonFlags = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM;
    controlPanelSizer->Add(zeroCalButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 13);
    controlPanelSizer->Add(5, 1);
    controlPanelSizer->Add(settingsButton, 0, buttonFlags, 5);
    controlPanelSizer->Add(3, 1);
    controlPanelSizer->Add(readDataButton, 0, buttonFlags, 5);
    controlPanelSizer->Add(3, 1);
    // These three keep their place while hidden, so the row does not shift
    // when the tab switch shows them.
    controlPanelSizer->Add(userCalButton, 0, buttonFlags | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    controlPanelSizer->Add(3, 1);
    controlPanelSizer->Add(gammaButton, 0, buttonFlags | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    controlPanelSizer->Add(3, 1);
    controlPanelSizer->Add(colorVolumeButton, 0, buttonFlags | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    // This is the one item of the row with a proportion, so it takes up all spare width and pushes
    // the mode choice and the fields to the right edge.
    controlPanelSizer->Add(3, 1, 1, wxEXPAND, 0);
    controlPanelSizer->Add(measModePanel, 0, wxALIGN_CENTER_VERTICAL);
    controlPanelSizer->Add(1, 1, 0, wxEXPAND, 0);
    controlPanelSizer->Add(measParamPanel, 0, wxALIGN_CENTER_VERTICAL);
    controlPanelSizer->Add(10, 0, 0, wxEXPAND, 0);

    // Rounded on the left of the mode choice and on the right of the fields:
    // the two panels read as one box.
    measModeSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* leftCap = new wxRoundedPanel(measModePanel, 1, wxSize(10, 52));
    measModeSizer->Add(leftCap, 0, wxALIGN_CENTER_VERTICAL);
    measModeSizer->Add(measModeChoice, 0, wxALIGN_CENTER_VERTICAL);
    // Repeats the width of the cap on the other side, so the choice sits in the middle of its
    // panel.
    measModeSizer->Add(leftCap->GetSize().GetWidth(), 0);
    measModePanel->SetSizer(measModeSizer);

    measParamSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    // Moves the fields down 12 pixels: at a height of 30 they end at 42 of the 52 pixels of the
    // rounded panel.
    column->Add(2, 12);
    column->Add(fieldRow);
    fieldRow->Add(2, 0, 1, wxEXPAND, 0);
    fieldRow->Add(measParamText1, 0, wxALIGN_CENTER_VERTICAL);
    fieldRow->Add(3, 0);
    fieldRow->Add(measParamLabel1, 0, wxALIGN_CENTER_VERTICAL);
    fieldRow->Add(10, 0, 1, wxEXPAND, 0);
    fieldRow->Add(measParamText2, 0, wxALIGN_CENTER_VERTICAL);
    fieldRow->Add(3, 0);
    fieldRow->Add(measParamLabel2, 0, wxALIGN_CENTER_VERTICAL);
    measParamSizer->Add(column);
    measParamSizer->Add(measParamRoundPanel);
    measParamPanel->SetSizer(measParamSizer);

    settingApplyFlag = false;
    // Runs last, because the two panels get their minimum sizes from the sizers set just above.
    controlPanelSizer->Layout();
    return true;
}

}  // namespace Chroma
