// The calibration window's mode area, built once with the window: the radio
// rows, the calibration, ND-only and set-ID panels with their colour rows,
// and the bottom row. Which controls exist follows the instrument: the ND
// parts on the MX-9A only, the auto-calibration block with multi-channel
// firmware only.
#include "calibration/FormCalib.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/Settings.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMeasureButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// CaptionRow also uses this width for the blank cell above a measure button, so a change here
// moves the column captions along with the buttons.
const wxSize kButtonSize(112, 42);

// The raw new here and below does not leak: a wxWidgets parent window deletes its child windows,
// and a window deletes the sizer it was given.
wxPanel* BlackPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, wxID_ANY);
    panel->SetBackgroundColour(*wxBLACK);
    panel->SetForegroundColour(*wxWHITE);
    return panel;
}

// With the default size the label is as large as its text. A fixed width, such as the (60, -1) of
// the row captions, lets texts of different length fill equal columns, and -1 leaves the height to
// the control.
wxStaticText* Caption(wxWindow* parent, const wxString& text, const wxSize& size = wxDefaultSize)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size);
    caption->SetForegroundColour(*wxWHITE);
    caption->SetBackgroundColour(*wxBLACK);
    caption->SetFont(Fonts::font_default);
    return caption;
}

wxPanel* Swatch(wxWindow* parent, const wxColour& colour, const wxSize& size)
{
    auto* swatch = new wxPanel(parent, wxID_ANY, wxDefaultPosition, size);
    swatch->SetBackgroundColour(colour);
    // An empty panel has no content to give it a size, so the minimum size is what holds the bar
    // or swatch open in the sizer.
    swatch->SetMinSize(size);
    return swatch;
}

// A caption after its 3 x 17 bar.
wxBoxSizer* BlockCaption(wxWindow* parent, const char* key, const wxSize& size = wxDefaultSize)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Swatch(parent, CustomColor::CustomGray, wxSize(3, 17)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(Caption(parent, Tr(key), size), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// Colour rows use the SDK's colour order for the field ids.
const wxColour& SwatchColour(int colour)
{
    // White has no case of its own: it comes out of the default branch, as does any value that is
    // not red, green or blue.
    switch (colour) {
        case MX_SDK::ICIr_Red:
            return *wxRED;
        case MX_SDK::ICIr_Green:
            return *wxGREEN;
        case MX_SDK::ICIr_Blue:
            return *wxBLUE;
        default:
            return *wxWHITE;
    }
}

// ColourRow and NdRow give their captions this width and CaptionRow leaves the same width blank,
// which keeps the fields under their column captions.
constexpr int kRowCaptionWidth = 60;

}  // namespace

// Creates the panel, lets the member function build fill it, then adds it with proportion 0, so it
// keeps its own height in a vertical sizer. build receives the new panel as its parent and has to
// set that panel's sizer itself, as AddPanel does not. Callers keep the returned pointer to show
// or hide the panel.
wxPanel* FormCalib::AddPanel(wxWindow* parent, wxSizer* sizer, void (FormCalib::*build)(wxWindow*), int flags,
                             int border)
{
    wxPanel* panel = BlackPanel(parent);
    (this->*build)(panel);
    sizer->Add(panel, 0, flags, border);
    return panel;
}

// Builds the alternatives of all modes at once into one vertical sizer. A sizer gives a hidden
// window no space, so whichever panel is visible moves up into the place of the others. At the end
// the calibration radio row and the calibration panel are the ones showing. After a later Show or
// Hide the area has to be laid out again before positions change.
void FormCalib::InitializeCalibModePanels(wxWindow* area)
{
    area->SetMinSize(modeAreaSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    calibRadioRowPanel =
        AddPanel(area, sizer, &FormCalib::InitializeCalibModeRadioButtonsCalibTab, wxEXPAND | wxTOP | wxBOTTOM, 5);
    ndRadioRowPanel =
        AddPanel(area, sizer, &FormCalib::InitializeCalibModeRadioButtonsNDOnlyTab, wxEXPAND | wxTOP | wxBOTTOM, 5);
    ndRadioRowPanel->Hide();

    modeSeparator = new wxPanel(area, wxID_ANY, wxDefaultPosition, separatorSize);
    modeSeparator->SetBackgroundColour(CustomColor::CustomGray);
    modeSeparator->SetMinSize(separatorSize);
    sizer->Add(modeSeparator, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    // A hidden separator keeps its space.
    sizer->SetItemMinSize(modeSeparator, separatorSize);

    calibrationPanel = AddPanel(area, sizer, &FormCalib::InitializeCalibrationTab, wxEXPAND);
    ndOnlyPanel = AddPanel(area, sizer, &FormCalib::InitializeNDOnlyTab, wxEXPAND);
    ndOnlyPanel->Hide();
    setIdPanel = AddPanel(area, sizer, &FormCalib::InitializeSetIdTab, wxEXPAND);
    setIdPanel->Hide();

    // Takes up the spare height, so the bottom row stays at the lower edge whichever panel above
    // it is showing.
    sizer->AddStretchSpacer();
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddSpacer(30);
    autoCalibPanel = BlackPanel(area);
    auto* block = new wxBoxSizer(wxHORIZONTAL);
    autoCalibCheckBox = new wxCustomCheckBox(autoCalibPanel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                             "autoCalibCheckBox");
    autoCalibCheckBox->SetBackgroundColour(CustomColor::Black);
    autoCalibCheckBox->SetForegroundColour(*wxWHITE);
    // The saved setting is put in before OnCheckBoxClicked is bound, so filling in the box is not
    // handled as a user's click.
    autoCalibCheckBox->SetValue(AppConfig::GetSettingsWindowConfig().GetCalibMode());
    autoCalibCheckBox->Bind(wxEVT_CHECKBOX, &FormCalib::OnCheckBoxClicked, this);
    block->Add(autoCalibCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* captions = new wxBoxSizer(wxVERTICAL);
    autoCalibCaption = Caption(autoCalibPanel, Tr("USERCAL_AUTO_CALIB_CHECKBOX"));
    autoCalibDetailCaption = Caption(autoCalibPanel, Tr("USERCAL_AUTO_CALIB_CHECKBOX_DETAIL"));
    captions->Add(autoCalibCaption);
    captions->Add(autoCalibDetailCaption);
    block->Add(captions, 0, wxALIGN_CENTER_VERTICAL);
    autoCalibPanel->SetSizer(block);
    bottom->Add(autoCalibPanel, 0, wxALIGN_CENTER_VERTICAL);
    // The block is built even without multi-channel firmware and is then just hidden, so
    // autoCalibCheckBox and the caption pointers are set either way. The stretch spacer that
    // follows keeps the two buttons at the right edge in both cases.
    autoCalibPanel->Show(Settings::IsVersionFirmwareMultiCHSupported);
    bottom->AddStretchSpacer();
    loadTargetsButton =
        new wxCustom2Button(area, kLoadTargetsButtonId, Tr("USERCAL_LOAD_BUTTON"), *wxBLACK, kButtonSize);
    // Bound on the button itself, because mouse events, unlike command events, do not travel up to
    // the parent window.
    loadTargetsButton->Bind(wxEVT_LEFT_UP, &FormCalib::CalibLoadSaved_Btn_Click, this);
    bottom->Add(loadTargetsButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    applyButton = new wxCustom2Button(area, kApplyButtonId, Tr("USERCAL_APPLY_BUTTON"), *wxBLACK, kButtonSize);
    applyButton->Bind(wxEVT_LEFT_UP, &FormCalib::Apply_Btn_Click, this);
    bottom->Add(applyButton, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(bottom, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    area->SetSizer(sizer);
}

// Builds one pair of method radios and hands the pointers back through matrix and single. It runs
// once for each radio row, with that row's ids, so the two pairs are separate groups: the grouping
// alone does not carry a choice from one row to the other.
void FormCalib::AddMethodRadios(wxWindow* parent, wxBoxSizer* row, int matrixId, int singleId,
                                wxCustomRadioButton*& matrix, wxCustomRadioButton*& single)
{
    matrix = new wxCustomRadioButton(parent, matrixId, Tr("USERCAL_CALIBRATION_RADIO_RGBW_MATRIX"), wxDefaultPosition,
                                     wxDefaultSize, "rgbwMatrixRadio");
    single = new wxCustomRadioButton(parent, singleId, Tr("USERCAL_CALIBRATION_RADIO_SINGLE_POINT"), wxDefaultPosition,
                                     wxDefaultSize, "singlePointRadio");
    // Each radio is entered in the other's group, so the link is made in both directions. The
    // default choice is set before the loop below binds OnRadioBtnClick, so the handler does not
    // see it.
    matrix->AddToGroup(single);
    single->AddToGroup(matrix);
    matrix->SetValue(true);
    for (wxCustomRadioButton* radio : {matrix, single}) {
        radio->SetBackgroundColour(CustomColor::Black);
        radio->SetForegroundColour(*wxWHITE);
        radio->Bind(wxEVT_RADIOBUTTON, &FormCalib::OnRadioBtnClick, this);
    }
    row->Add(matrix, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    row->Add(single, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
}

// Ends a radio row: the stretch pushes the button to the right edge, and the row becomes the
// parent's sizer. Call it after the row's other controls are added, as a control added later would
// stand to the right of the button. The buttons of both rows carry the same id and handler, so the
// id does not tell them apart.
wxCustom2Button* FormCalib::AddZeroCalButton(wxWindow* parent, wxBoxSizer* row)
{
    row->AddStretchSpacer();
    auto* button = new wxCustom2Button(parent, kZeroCalButtonId, Tr("USERCAL_ZEROCAL_BUTTON"), *wxBLACK, kButtonSize);
    button->Bind(wxEVT_LEFT_UP, &FormCalib::ZeroCal_Btn_Click, this);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    parent->SetSizer(row);
    return button;
}

void FormCalib::InitializeCalibModeRadioButtonsCalibTab(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddMethodRadios(parent, row, kRgbwMatrixRadioId, kSinglePointRadioId, rgbwMatrixRadio, singlePointRadio);

    withNDBar = Swatch(parent, wxColour(50, 50, 50), wxSize(3, 25));
    row->Add(withNDBar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    withNDCheckBox = new wxCustomCheckBox(parent, kWithNdCheckBoxId, Tr("USERCAL_CALIBRATION_WITH_ND"),
                                          wxDefaultPosition, wxDefaultSize, "withNDCheckBox");
    withNDCheckBox->SetBackgroundColour(CustomColor::Black);
    withNDCheckBox->SetForegroundColour(*wxWHITE);
    withNDCheckBox->Bind(wxEVT_CHECKBOX, &FormCalib::check_NDFilter_Click, this);
    row->Add(withNDCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    // The box is the MX-9A's; it starts unticked.
    withNDCheckBox->SetValue(false);
    // Bar and box are created on every instrument and hidden together when it is not an MX-9A, so
    // withNDCheckBox can be used without a null test once the row is built.
    withNDBar->Show(Settings::IsMX9ADevice);
    withNDCheckBox->Show(Settings::IsMX9ADevice);
    // Set directly to match the unticked box, so the flag does not depend on SetValue reaching
    // check_NDFilter_Click.
    withNDFilter = false;

    zeroCalButton = AddZeroCalButton(parent, row);
}

void FormCalib::InitializeCalibModeRadioButtonsNDOnlyTab(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // These radios share OnRadioBtnClick with the calibration row; their own ids are what tells
    // the two rows apart there.
    AddMethodRadios(parent, row, kNdRgbwMatrixRadioId, kNdSinglePointRadioId, ndRgbwMatrixRadio, ndSinglePointRadio);
    ndZeroCalButton = AddZeroCalButton(parent, row);
}

void FormCalib::InitializeCalibrationTab(wxWindow* parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* captions = new wxBoxSizer(wxHORIZONTAL);
    captions->Add(BlockCaption(parent, "USERCAL_DATA_LABEL1"), 0, wxLEFT, 10);
    // Two equal stretches, one after each caption, share the spare width, so the second caption
    // begins near the middle and not at the right edge.
    captions->AddStretchSpacer();
    captions->Add(BlockCaption(parent, "USERCAL_DATA_LABEL2"), 0, wxRIGHT, 10);
    captions->AddStretchSpacer();
    sizer->Add(captions, 0, wxEXPAND | wxBOTTOM, 5);

    // White and the three primaries sit on separate panels, so the primaries can be hidden while
    // the white row stays.
    whiteRowsPanel = AddPanel(parent, sizer, &FormCalib::InitializeCalibrationWhiteCal, wxEXPAND);
    rgbRowsPanel = AddPanel(parent, sizer, &FormCalib::InitializeCalibrationUserCal, wxEXPAND);
    parent->SetSizer(sizer);
}

// Both kinds of field share the key handler; the rest depends on target. A measured field has
// pasting disabled and leaves at the return, without the length limit or the paste and focus
// handlers. A target field takes at most 9 characters. The events are bound on the inner
// wxTextCtrl, since key and focus events do not propagate from there to the wrapping control.
void FormCalib::BindLvxyField(wxCustomTextCtrl* field, bool target)
{
    wxTextCtrl* text = field->GetTextCtrl();
    text->Bind(wxEVT_KEY_DOWN, &FormCalib::OnKeyDownLvxy, this);
    if (!target) {
        field->DisablePasteFunction();
        return;
    }
    field->SetMaxLength(9);
    text->Bind(wxEVT_TEXT_PASTE, &FormCalib::OnPasteLvxy, this);
    text->Bind(wxEVT_KILL_FOCUS, &FormCalib::OnLostFocusLvxy, this);
}

// Builds one colour's row: caption, swatch, the x, y and Lv fields and, if measured, the measure
// button. It also stores the new controls in measuredFields or targetFields and in measureButtons,
// so build each colour and side once: a second call would overwrite the stored pointers while the
// first controls stay on screen.
wxBoxSizer* FormCalib::ColourRow(wxWindow* parent, const char* captionKey, const wxColour& swatch, int colour,
                                 bool measured)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, Tr(captionKey), wxSize(kRowCaptionWidth, -1)), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(Swatch(parent, swatch, colorSwatchSize), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    auto& fields = measured ? measuredFields : targetFields;
    const int firstId = measured ? kMeasuredFieldFirstId : kTargetFieldFirstId;
    for (FieldPart part : {PART_X, PART_Y, PART_LV}) {
        // Three slots per colour, with the colours in the order red, green, blue, white: blue is
        // colour 2, so its slots start at 2 * 3 = 6, and those of white at 3 * 3 = 9. The window
        // id is the first id plus the same index, so subtracting the first id from an id gives
        // back the slot.
        const size_t index = static_cast<size_t>(colour * 3 + part);
        // Target fields get the validator of their quantity, measured fields the default one,
        // which filters nothing. The casts give the branches one reference type, so rule refers to
        // the chosen validator itself and not to a copy.
        const wxValidator& rule = measured          ? static_cast<const wxValidator&>(wxDefaultValidator)
                                  : part == PART_LV ? static_cast<const wxValidator&>(lvValidator)
                                                    : static_cast<const wxValidator&>(xyValidator);
        auto* field = new wxCustomTextCtrl(parent, firstId + static_cast<int>(index), emptyText, wxDefaultPosition,
                                           lvxyFieldSize, TEXT_STYLE_RIGHT_TAB, rule, Fonts::font_text);
        fields[index] = field;
        BindLvxyField(field, !measured);
        row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    }
    if (measured) {
        // Fields count from red but buttons count from white, and this table converts. Blue,
        // colour 2, gives index 3; white, colour 3, gives index 0. The index selects the id, the
        // slot and the handler alike, so kHandlers below must stay in the order white, red, green,
        // blue.
        static const int kButtonIndex[] = {1, 2, 3, 0};  // by colour: red, green, blue, white
        const int index = kButtonIndex[colour];
        auto* button =
            new wxMeasureButton(parent, kMeasureButtonFirstId + index, Tr("USERCAL_BUTTON"), *wxBLACK, kButtonSize);
        measureButtons[static_cast<size_t>(index)] = button;
        static void (FormCalib::*const kHandlers[])(wxMouseEvent&) = {
            &FormCalib::Measure_White_Btn_Click, &FormCalib::Measure_Red_Btn_Click, &FormCalib::Measure_Green_Btn_Click,
            &FormCalib::Measure_Blue_Btn_Click};
        button->Bind(wxEVT_LEFT_UP, kHandlers[index], this);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    }
    return row;
}

wxBoxSizer* FormCalib::CaptionRow(wxWindow* parent, const wxString& lv, const wxString& x, const wxString& y,
                                  bool measured)
{
    // Blank cells of the row caption's, swatch's and button's size keep
    // each caption over its field.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kRowCaptionWidth);
    row->AddSpacer(10 + colorSwatchSize.x);
    // The same x, y, Lv order as the fields in ColourRow. InitializeCalibrationWhiteCal asks for
    // the measured row first, so columnCaptions receives the measured x, y, Lv and then the target
    // x, y, Lv.
    for (const wxString* text : {&x, &y, &lv}) {
        // Sized once the window is built: a caption wider than its field
        // grows rather than being cut.
        auto* caption = Caption(parent, *text);
        columnCaptions.push_back(caption);
        row->Add(caption, 0, wxALIGN_BOTTOM | wxLEFT, 10);
    }
    // Target rows have no button, so they need no cell for it. On the measured side the cell is 10
    // + 112 = 122 pixels, the button's left border plus its width.
    if (measured)
        row->AddSpacer(10 + kButtonSize.x);
    return row;
}

void FormCalib::InitializeCalibrationWhiteCal(wxWindow* parent)
{
    // The x and y captions need their text before InitializeLabels, which pads them in place. The
    // Lv caption is written by that call itself.
    measuredXCaption = Tr("USERCAL_X_TEXT1");
    measuredYCaption = Tr("USERCAL_Y_TEXT1");
    InitializeLabels(measuredLvCaption, measuredXCaption, measuredYCaption);
    targetXCaption = Tr("USERCAL_X_TEXT2");
    targetYCaption = Tr("USERCAL_Y_TEXT2");
    InitializeLabels(targetLvCaption, targetXCaption, targetYCaption);

    // Measured on the left and target on the right, 5 pixels between rows and 80 between columns.
    // InitializeCalibrationUserCal repeats the 80 and the left border of 10, so the fields of both
    // panels line up; change them together.
    auto* grid = new wxFlexGridSizer(2, 2, 5, 80);
    grid->Add(CaptionRow(parent, measuredLvCaption, measuredXCaption, measuredYCaption, true));
    grid->Add(CaptionRow(parent, targetLvCaption, targetXCaption, targetYCaption, false));
    grid->Add(ColourRow(parent, "USERCAL_WHITE_LABEL", *wxWHITE, MX_SDK::ICIr_White, true));
    grid->Add(ColourRow(parent, "USERCAL_WHITE_LABEL", *wxWHITE, MX_SDK::ICIr_White, false));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxLEFT | wxBOTTOM, 10);
    parent->SetSizer(sizer);
}

void FormCalib::InitializeCalibrationUserCal(wxWindow* parent)
{
    auto* grid = new wxFlexGridSizer(3, 2, 10, 80);
    const struct {
        const char* key;
        int colour;
    } rows[] = {{"USERCAL_RED_LABEL", MX_SDK::ICIr_Red},
                {"USERCAL_GREEN_LABEL", MX_SDK::ICIr_Green},
                {"USERCAL_BLUE_LABEL", MX_SDK::ICIr_Blue}};
    // The grid fills row by row, so each colour's measured row has to be added directly before its
    // target row to land in the left column.
    for (const auto& r : rows) {
        grid->Add(ColourRow(parent, r.key, SwatchColour(r.colour), r.colour, true));
        grid->Add(ColourRow(parent, r.key, SwatchColour(r.colour), r.colour, false));
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxLEFT, 10);
    parent->SetSizer(sizer);
}

// index is 0 to 4 for white, red, green, blue and all. It selects the status text slot, the button
// slot, the window id and the handler, so the callers' numbers and the order of kHandlers must
// agree. Green passes 2 and gets kNdMeasureButtonFirstId + 2 and ND_Green_Btn_Click.
wxBoxSizer* FormCalib::NdRow(wxWindow* parent, const char* captionKey, const std::vector<wxColour>& swatches, int index)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, Tr(captionKey), wxSize(kRowCaptionWidth, -1)), 0, wxALIGN_CENTER_VERTICAL);
    for (const wxColour& colour : swatches)
        row->Add(Swatch(parent, colour, colorSwatchSize), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    // wxST_NO_AUTORESIZE keeps the 80 x 20 cell when another text replaces the dashes, so the
    // button beside it does not move.
    auto* status = new wxStaticText(parent, wxID_ANY, "----", wxDefaultPosition, wxSize(80, 20),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    status->SetForegroundColour(*wxWHITE);
    status->SetFont(Fonts::font_default);
    ndStatusTexts[static_cast<size_t>(index)] = status;
    row->Add(status, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    auto* button =
        new wxMeasureButton(parent, kNdMeasureButtonFirstId + index, Tr("USERCAL_BUTTON"), *wxBLACK, kButtonSize);
    ndMeasureButtons[static_cast<size_t>(index)] = button;
    static void (FormCalib::*const kHandlers[])(wxMouseEvent&) = {
        &FormCalib::ND_White_Btn_Click, &FormCalib::ND_Red_Btn_Click, &FormCalib::ND_Green_Btn_Click,
        &FormCalib::ND_Blue_Btn_Click, &FormCalib::ND_All_Btn_Click};
    button->Bind(wxEVT_LEFT_UP, kHandlers[index], this);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    return row;
}

// Puts the white row and the row for all colours side by side, with red, green and blue beneath.
// The caption line and each group have their own panel, kept in a member, so they can be shown or
// hidden separately.
void FormCalib::InitializeNDOnlyTab(wxWindow* parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    ndCaptionPanel = BlackPanel(parent);
    auto* captions = new wxBoxSizer(wxHORIZONTAL);
    captions->Add(BlockCaption(ndCaptionPanel, "USERCAL_DATA_INDIVIDUAL", wxSize(150, 20)));
    captions->AddSpacer(200);
    captions->Add(BlockCaption(ndCaptionPanel, "USERCAL_DATA_ALL"));
    ndCaptionPanel->SetSizer(captions);
    sizer->Add(ndCaptionPanel, 0, wxEXPAND | wxLEFT | wxBOTTOM, 10);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    ndWhitePanel = BlackPanel(parent);
    InitializeNDCalibrationOnlyWhite(ndWhitePanel);
    line->Add(ndWhitePanel);
    line->AddSpacer(120);
    ndAllPanel = BlackPanel(parent);
    InitializeNDCalibrationOnlyAll(ndAllPanel);
    line->Add(ndAllPanel);
    sizer->Add(line, 0, wxLEFT, 10);
    ndRgbPanel = BlackPanel(parent);
    InitializeNDCalibrationOnlyRGB(ndRgbPanel);
    sizer->Add(ndRgbPanel, 0, wxLEFT | wxTOP, 10);
    parent->SetSizer(sizer);
}

void FormCalib::InitializeNDCalibrationOnlyWhite(wxWindow* parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(NdRow(parent, "USERCAL_WHITE_LABEL", {*wxWHITE}, 0));
    parent->SetSizer(sizer);
}

void FormCalib::InitializeNDCalibrationOnlyRGB(wxWindow* parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(NdRow(parent, "USERCAL_RED_LABEL", {*wxRED}, 1), 0, wxBOTTOM, 10);
    sizer->Add(NdRow(parent, "USERCAL_GREEN_LABEL", {*wxGREEN}, 2), 0, wxBOTTOM, 10);
    sizer->Add(NdRow(parent, "USERCAL_BLUE_LABEL", {*wxBLUE}, 3));
    parent->SetSizer(sizer);
}

void FormCalib::InitializeNDCalibrationOnlyAll(wxWindow* parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // One status and one button serve the four colours together, which is why this row carries
    // four swatches and the last index.
    sizer->Add(NdRow(parent, "USERCAL_ALL_LABEL", {*wxWHITE, *wxRED, *wxGREEN, *wxBLUE}, 4));
    parent->SetSizer(sizer);
}

// Lays out the ID and comment fields in one row, both limited to ASCII, with at most 10 characters
// for the ID and 50 for the comment. They share the key handler, while paste and loss of focus go
// to a separate handler for each field.
void FormCalib::InitializeSetIdTab(wxWindow* parent)
{
    wxTextValidator ascii(wxFILTER_ASCII);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, Tr("USERCAL_ID_TEXT")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    idField = new wxCustomTextCtrl(parent, kIdFieldId, wxString(), wxDefaultPosition, idFieldSize, TEXT_STYLE_LEFT,
                                   ascii, Fonts::font_text);
    idField->SetMaxLength(10);
    row->Add(idField, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(50);
    row->Add(Caption(parent, Tr("USERCAL_COMMENT_TEXT")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    commentField = new wxCustomTextCtrl(parent, kCommentFieldId, wxString(), wxDefaultPosition, commentFieldSize,
                                        TEXT_STYLE_MULTILINE, ascii, Fonts::font_text);
    commentField->SetMaxLength(50);
    // Proportion 1 gives the comment field the width that the captions and the ID field leave
    // over.
    row->Add(commentField, 1, wxALIGN_CENTER_VERTICAL);

    wxTextCtrl* id = idField->GetTextCtrl();
    id->Bind(wxEVT_KEY_DOWN, &FormCalib::OnKeyDownIDComment, this);
    id->Bind(wxEVT_TEXT_PASTE, &FormCalib::OnPasteID, this);
    id->Bind(wxEVT_KILL_FOCUS, &FormCalib::OnLostFocusID, this);
    wxTextCtrl* comment = commentField->GetTextCtrl();
    comment->Bind(wxEVT_KEY_DOWN, &FormCalib::OnKeyDownIDComment, this);
    comment->Bind(wxEVT_TEXT_PASTE, &FormCalib::OnPasteComment, this);
    comment->Bind(wxEVT_KILL_FOCUS, &FormCalib::OnLostFocusComment, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 20);
    parent->SetSizer(sizer);
}

// Writes lv from the current unit, while x and y come in with their text. All three are then
// padded with blanks to about the width of a field; a caption that is already wide enough stays as
// it is. The text is measured on this window, which must therefore exist.
void FormCalib::InitializeLabels(wxString& lv, wxString& x, wxString& y)
{
    // The unit is read at the time of the call, so captions made earlier do not follow a later
    // change of brightnessUnit.
    lv = Tr(brightnessUnit != 0 ? "USERCAL_LV_BRIGHTNESS_UNIT_CDM_LABEL1" : "USERCAL_LV_BRIGHTNESS_UNIT_FL_LABEL1");
    // Measured in the font the captions are drawn in.
    wxClientDC dc(this);
    dc.SetFont(Fonts::font_default);
    auto width = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    // A pass that does not make the caption wider ends the padding, so a
    // font whose blank has no width cannot loop.
    if (lv.Contains("Lv")) {
        // Each pass puts one more blank directly after Lv, which moves the unit to the right. With
        // a field of 80 pixels, a caption of 50 and a blank of 4, the goal is 78 and seven passes
        // reach it. The last blank may overshoot the goal by less than its own width.
        int current = width(lv);
        while (current < lvxyFieldSize.x - 2) {
            wxString padded = lv;
            padded.Replace("Lv", "Lv ");
            const int next = width(padded);
            if (next <= current)
                break;
            lv = padded;
            current = next;
        }
    }
    for (wxString* caption : {&x, &y}) {
        // An empty translation stays empty and does not become a run of blanks.
        if (caption->empty())
            continue;
        int current = width(*caption);
        // Here the blanks go at the end and the goal is the full field width: a caption of 20
        // pixels with a blank of 4 needs 15 of them to reach 80.
        while (current < lvxyFieldSize.x) {
            const int next = width(*caption + " ");
            if (next <= current)
                break;
            *caption += " ";
            current = next;
        }
    }
}

}  // namespace Chroma
