/*
 * Builds a modal window in which the user sets the range of each axis of a graph, automatic or by
 * hand, and writes the result back to the caller's AxisScale only on OK. All edits go to a working
 * copy, m_edited, first. One pair of max and min fields serves all the axes: the chosen axis radio
 * sets m_currentAxis, and the mode and text handlers read it to find the flag or number they
 * change. An axis click therefore runs through the mode click, which refills and enables the
 * fields. OK checks each manual axis in turn and copies to the target only when all of them pass.
 */
#include "graphs/FormChangeScale.h"

#include <cmath>
#include <limits>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

using Chroma::CatalogFormat;

namespace {

// The widest range accepted for an axis without a tighter limit of its own; GetLimits and the Y2
// check use it on both sides of zero.
constexpr double kWide = 999999999999.0;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
// Centred, ellipsized, not resized by its text.
constexpr long kCaptionStyle = wxALIGN_CENTRE_HORIZONTAL | wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE;
constexpr long kUnitStyle = 0x113;
// The frequency limit of the spectra: MX-9A, other instruments.
constexpr double kFrequencyLimit[2] = {100000.0, 30000.0};

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

}  // namespace

// The caller's scale must outlive the window, since OK writes through the stored pointer. With a
// null scale the constructor stops early and creates no control at all.
FormChangeScale::FormChangeScale(wxWindow* parent, Chroma::AxisScale* scale, Chroma::WaveformGraphType kind,
                                 tagMeasurementCircuit circuit)
    : wxModalWindow(parent, wxID_ANY, Tr("CHANGE_SCALE_TITLE"), wxDefaultPosition, wxSize(380, 350),
                    wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT, "modalwindow")
{
    if (scale == nullptr)
        return;
    m_target = scale;
    m_edited = *scale;
    const int k = static_cast<int>(kind);
    // A kind outside 0 to 11 is treated as WaveformTrendFlicker, so 12 or -1 still gives a window
    // with an X and a Y1 axis.
    m_graphKind = (k < 0 || k > 11) ? Chroma::WaveformTrendFlicker : k;
    m_measurementCircuit = circuit;
    // The order matters: InitData writes into fields that InitMainPanel creates, and InitAxisMode
    // then runs the click handlers on the filled working copy.
    InitMainPanel();
    InitData();
    InitAxisMode();
}

FormChangeScale::~FormChangeScale() = default;

// ---- layout ----

void FormChangeScale::InitMainPanel()
{
    // The colours come first because the section panels copy them and MakeRadio reads its panel's
    // background.
    m_panelBackground = Chroma::CustomColor::Black;
    m_panelForeground = Chroma::CustomColor::White;

    // Each window is owned by its parent and each sizer by the panel or sizer it is given to, so
    // nothing created here is deleted by hand.
    m_outerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    m_outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    m_outerSizer = new wxBoxSizer(wxVERTICAL);

    m_innerPanel = new wxPanel(m_outerPanel, wxID_ANY, wxDefaultPosition, wxSize(380, 350), kPanelStyle, "panel");
    m_innerPanel->SetBackgroundColour(m_panelBackground);
    m_innerPanel->SetForegroundColour(m_panelForeground);
    m_innerSizer = new wxBoxSizer(wxVERTICAL);

    auto section = [&]() {
        auto* p = new wxPanel(m_innerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
        p->SetBackgroundColour(m_panelBackground);
        p->SetForegroundColour(m_panelForeground);
        return p;
    };
    // Sections are created from top to bottom, which is also the order in which the Tab key visits
    // them. The axis radios must exist before a field is filled, because the Y1 radio decides
    // which input is in use.
    m_axisPanel = section();
    InitAxisPanel(m_axisPanel);
    m_modePanel = section();
    InitModePanel(m_modePanel);
    m_maxPanel = section();
    InitMaxPanel(m_maxPanel);
    m_minPanel = section();
    InitMinPanel(m_minPanel);
    m_buttonsPanel = section();
    InitButtonsPanel(m_buttonsPanel);

    m_innerSizer->AddSpacer(5);
    m_innerSizer->Add(m_axisPanel);
    m_innerSizer->AddSpacer(15);
    m_innerSizer->Add(m_modePanel);
    m_innerSizer->AddSpacer(25);
    m_innerSizer->Add(m_maxPanel);
    m_innerSizer->AddSpacer(15);
    m_innerSizer->Add(m_minPanel);
    // The buttons panel alone has a stretch factor, so it takes the height left over, and its
    // buttons sit at the bottom of it.
    m_innerSizer->Add(m_buttonsPanel, 1, wxEXPAND, 0);
    m_innerSizer->AddSpacer(10);
    m_innerPanel->SetSizer(m_innerSizer);

    // One grey pixel around the black face.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(m_outerSizer);

    Centre(wxBOTH);
    m_cancelButton->SetFocus();
}

namespace {

wxCustomRadioButton* MakeRadio(wxPanel* panel, int id, const wxString& text, wxSize size, const wxColour& foreground)
{
    auto* radio = new wxCustomRadioButton(panel, id, text, wxDefaultPosition, size, "radioButton");
    radio->SetBackgroundColour(panel->GetBackgroundColour());
    radio->SetForegroundColour(foreground);
    radio->SetValue(false);
    return radio;
}

// Links each radio with each of the others in both directions, since AddToGroup is called on one
// radio for one peer. Three radios give six links; null entries, for axes the graph lacks, are
// passed over, so a pair gives two.
void MakePeers(std::initializer_list<wxCustomRadioButton*> radios)
{
    for (wxCustomRadioButton* a : radios)
        for (wxCustomRadioButton* b : radios)
            if (a != nullptr && b != nullptr && a != b)
                a->AddToGroup(b);
}

}  // namespace

void FormChangeScale::InitAxisPanel(wxPanel* panel)
{
    // Creates the radios for the axes this kind has. The X radio is always made; m_y1Radio and
    // m_y2Radio stay null where the axis is missing, and the code that uses them later tests for
    // that.
    m_axisLabel =
        new wxCustomLabel(panel, kAxisLabelId, Tr("CHANGE_SCALE_AXIS_LABEL"), Chroma::Fonts::font_labels_small);
    m_xRadio = MakeRadio(panel, kXRadioId, GetXRadioButtonString(), wxDefaultSize, m_panelForeground);
    m_xRadio->Bind(wxEVT_RADIOBUTTON, &FormChangeScale::OnAxisClick, this);
    const int kind = m_graphKind;
    const bool circuit0 = m_measurementCircuit == MeasurementCircuit_XYZ;
    if (HasY1Axis()) {
        const wxSize size = (kind == Chroma::VRRTrend && circuit0) ? wxSize(75, 25) : wxSize(120, 25);
        m_y1Radio = MakeRadio(panel, kY1RadioId, GetY1RadioButtonString(), size, m_panelForeground);
        m_y1Radio->Bind(wxEVT_RADIOBUTTON, &FormChangeScale::OnAxisClick, this);
    }
    if (HasY2Axis()) {
        m_y2Radio = MakeRadio(panel, kY2RadioId, GetY2RadioButtonString(), wxDefaultSize, m_panelForeground);
        m_y2Radio->Bind(wxEVT_RADIOBUTTON, &FormChangeScale::OnAxisClick, this);
    }
    MakePeers({m_xRadio, m_y1Radio, m_y2Radio});
    if (kind == Chroma::ColorTrendXYZ)
        m_xRadio->SetCheckBoxState(false);

    m_axisRadioSizer = new wxBoxSizer(wxHORIZONTAL);
    // Lays out the radios with a leading space and the gaps between them. The second gap is used
    // only with a Y2 radio, so kinds without one pass 0. The gaps differ by kind along with the
    // captions.
    auto row = [&](int lead, int gap1, int gap2) {
        m_axisRadioSizer->AddSpacer(lead);
        m_axisRadioSizer->Add(m_xRadio);
        m_axisRadioSizer->AddSpacer(gap1);
        if (m_y1Radio != nullptr)
            m_axisRadioSizer->Add(m_y1Radio);
        if (m_y2Radio != nullptr) {
            m_axisRadioSizer->AddSpacer(gap2);
            m_axisRadioSizer->Add(m_y2Radio);
        }
    };
    switch (kind) {
        case Chroma::WaveformTrendXYZ:
            row(20, 10, 10);
            break;
        case Chroma::VRRTrend:
            if (circuit0)
                row(20, 25, 25);
            else
                row(20, 10, 10);
            break;
        case Chroma::FlickerSpectrum:
        case Chroma::SVMSpectrum:
        case Chroma::ColorTrendXYZ:
            row(50, 62, 0);
            break;
        case Chroma::ColorTrendXyLv:
        case Chroma::ColorTrendUv:
            row(50, 71, 0);
            break;
        case Chroma::ColorTrendDuvT:
            row(50, 63, 0);
            break;
        case Chroma::ColorTrendLdPe:
            row(50, 49, 0);
            break;
        default:
            row(50, 89, 0);
            break;
    }
    m_axisSizer = new wxBoxSizer(wxVERTICAL);
    m_axisSizer->Add(m_axisLabel, 0, wxLEFT, 5);
    m_axisSizer->AddSpacer(10);
    m_axisSizer->Add(m_axisRadioSizer);
    panel->SetSizer(m_axisSizer);
}

void FormChangeScale::InitModePanel(wxPanel* panel)
{
    m_scaleLabel =
        new wxCustomLabel(panel, kScaleLabelId, Tr("CHANGE_SCALE_SCALE_LABEL"), Chroma::Fonts::font_labels_small);
    m_autoRadio = MakeRadio(panel, kAutoRadioId, Tr("CHANGE_SCALE_AUTO"), wxDefaultSize, m_panelForeground);
    m_manualRadio = MakeRadio(panel, kManualRadioId, Tr("CHANGE_SCALE_MANUAL"), wxDefaultSize, m_panelForeground);
    m_autoRadio->Bind(wxEVT_RADIOBUTTON, &FormChangeScale::OnModeClick, this);
    m_manualRadio->Bind(wxEVT_RADIOBUTTON, &FormChangeScale::OnModeClick, this);
    MakePeers({m_autoRadio, m_manualRadio});
    m_modeRadioSizer = new wxBoxSizer(wxHORIZONTAL);
    m_modeRadioSizer->AddSpacer(50);
    m_modeRadioSizer->Add(m_autoRadio);
    m_modeRadioSizer->AddSpacer(110);
    m_modeRadioSizer->Add(m_manualRadio);
    m_modeSizer = new wxBoxSizer(wxVERTICAL);
    m_modeSizer->Add(m_scaleLabel, 0, wxLEFT, 5);
    m_modeSizer->AddSpacer(10);
    m_modeSizer->Add(m_modeRadioSizer);
    panel->SetSizer(m_modeSizer);
}

// Creates one input field; isMax selects the text handler it reports to. The validators get no
// variable to fill, so typed values reach m_edited only through the text events.
wxCustomTextCtrl* FormChangeScale::MakeInput(wxPanel* panel, int id, bool integer, bool isMax)
{
    wxCustomTextCtrl* input = nullptr;
    if (integer) {
        wxCustomIntegerValidator<int> validator(nullptr, 0);
        input = new wxCustomTextCtrl(panel, id, wxString(), wxDefaultPosition, wxSize(196, 30),
                                     static_cast<Chroma::wxCustomTextCtrlStyle>(2), validator,
                                     Chroma::Fonts::font_text_default);
    } else {
        // The spectra accept six decimals and the other graphs four, in step with the digits
        // SetInputToValue writes.
        const bool spectrum = m_graphKind == Chroma::FlickerSpectrum || m_graphKind == Chroma::SVMSpectrum;
        wxCustomFloatingPointValidator<float> validator(spectrum ? 6 : 4, nullptr, wxNUM_VAL_NO_TRAILING_ZEROES);
        // This range is only a coarse bound on typing, slightly wider than kWide. The limits of
        // the axis are checked on OK.
        validator.SetRange(-1e12f, 1e12f);
        input = new wxCustomTextCtrl(panel, id, wxString(), wxDefaultPosition, wxSize(196, 30),
                                     static_cast<Chroma::wxCustomTextCtrlStyle>(2), validator,
                                     Chroma::Fonts::font_text_default);
    }
    // The longest value SetInputToValue writes with four decimals just fits: -999999999999.0000
    // has 18 characters.
    input->SetMaxLength(18);
    input->Connect(wxEVT_TEXT_PASTE, wxClipboardTextEventHandler(FormChangeScale::OnPaste), nullptr, this);
    // The handler is bound to the inner text control, so the event's object is the wxTextCtrl that
    // StoreText casts to.
    input->GetTextCtrl()->Bind(wxEVT_TEXT,
                               isMax ? &FormChangeScale::OnMaxTextChanged : &FormChangeScale::OnMinTextChanged, this);
    return input;
}

namespace {

// One row: caption, input (or the pair of inputs of the power spectrum),
// unit.
wxBoxSizer* BuildRow(wxStaticText* caption, wxWindow* input, wxWindow* integerInput, wxStaticText* unit)
{
    // integerInput is null except for the power spectrum. With the pair, the floating-point input
    // starts hidden, and the first axis click from InitAxisMode swaps the two for the X axis.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddSpacer(50);
    sizer->Add(caption, 0, wxTOP, 7);
    sizer->AddSpacer(10);
    if (integerInput != nullptr) {
        // One column; the hidden input's row takes no room. (A 1 x 1 grid
        // cannot hold the two.)
        auto* both = new wxFlexGridSizer(0, 1, 0, 0);
        both->Add(input, 0, wxEXPAND, 0);
        both->Add(integerInput, 0, wxEXPAND, 0);
        sizer->Add(both);
        input->Hide();
    } else {
        sizer->Add(input);
    }
    sizer->AddSpacer(5);
    sizer->Add(unit, 0, wxTOP, 7);
    sizer->AddSpacer(50);
    return sizer;
}

wxString UnitText(int kind)
{
    // The spectra are tested first, so the comparison below concerns only the other kinds. It
    // relies on the colour kinds being numbered from ColorTrendXYZ upwards; a kind added after
    // them would get no unit either.
    if (kind == Chroma::FlickerSpectrum || kind == Chroma::SVMSpectrum)
        return "Hz";
    if (kind >= Chroma::ColorTrendXYZ)
        return wxString();
    return Tr("CHANGE_SCALE_X_UNIT");
}

}  // namespace

void FormChangeScale::InitMaxPanel(wxPanel* panel)
{
    m_maxLabel = new wxStaticText(panel, kMaxLabelId, Tr("CHANGE_SCALE_MAX"), wxDefaultPosition, wxSize(51, 30),
                                  kCaptionStyle, "staticText");
    m_maxLabel->SetFont(Chroma::Fonts::font_default);
    m_maxInput = MakeInput(panel, kMaxInputId, false, true);
    // Both inputs carry the same id. Code that writes by id goes through ShownMaxInput to reach
    // the one in use.
    if (m_graphKind == Chroma::FlickerSpectrum)
        m_maxIntegerInput = MakeInput(panel, kMaxInputId, true, true);
    m_maxUnitLabel = new wxStaticText(panel, kMaxUnitId, UnitText(m_graphKind), wxDefaultPosition, wxDefaultSize,
                                      kUnitStyle, "staticText");
    m_maxUnitLabel->SetFont(Chroma::Fonts::font_default);
    m_maxSizer = BuildRow(m_maxLabel, m_maxInput, m_maxIntegerInput, m_maxUnitLabel);
    panel->SetSizer(m_maxSizer);
}

void FormChangeScale::InitMinPanel(wxPanel* panel)
{
    m_minLabel = new wxStaticText(panel, kMinLabelId, Tr("CHANGE_SCALE_MIN"), wxDefaultPosition, wxSize(51, 30),
                                  kCaptionStyle, "staticText");
    m_minLabel->SetFont(Chroma::Fonts::font_default);
    m_minInput = MakeInput(panel, kMinInputId, false, false);
    if (m_graphKind == Chroma::FlickerSpectrum)
        m_minIntegerInput = MakeInput(panel, kMinInputId, true, false);
    m_minUnitLabel = new wxStaticText(panel, kMinUnitId, UnitText(m_graphKind), wxDefaultPosition, wxDefaultSize,
                                      kUnitStyle, "staticText");
    m_minUnitLabel->SetFont(Chroma::Fonts::font_default);
    m_minSizer = BuildRow(m_minLabel, m_minInput, m_minIntegerInput, m_minUnitLabel);
    panel->SetSizer(m_minSizer);
}

void FormChangeScale::InitButtonsPanel(wxPanel* panel)
{
    m_okButton = new wxCustom2Button(panel, kOkButtonId, Tr("CHANGE_SCALE_OK"), wxDefaultPosition, wxSize(112, 42));
    m_cancelButton =
        new wxCustom2Button(panel, kCancelButtonId, Tr("CHANGE_SCALE_CANCEL"), wxDefaultPosition, wxSize(112, 42));
    // The buttons act on release of the mouse; OnBtnClick then checks that the press also began on
    // the button.
    m_okButton->Bind(wxEVT_LEFT_UP, &FormChangeScale::OnBtnClick, this);
    m_cancelButton->Bind(wxEVT_LEFT_UP, &FormChangeScale::OnBtnClick, this);
    m_buttonsSizer = new wxBoxSizer(wxHORIZONTAL);
    m_buttonsSizer->AddStretchSpacer(1);
    m_buttonsSizer->Add(m_okButton, 1, wxALIGN_BOTTOM, 0);
    m_buttonsSizer->AddSpacer(6);
    m_buttonsSizer->Add(m_cancelButton, 1, wxALIGN_BOTTOM, 0);
    m_buttonsSizer->AddStretchSpacer(1);
    panel->SetSizer(m_buttonsSizer);
}

// ---- start state ----

void FormChangeScale::InitData()
{
    // The fields open on the range the graph displayed last.
    m_edited.customMaxX = m_edited.autoMaxX;
    // Only the working copy changes here. The caller's own custom range survives Cancel, and also
    // OK for an axis that is left on automatic.
    m_edited.customMinX = m_edited.autoMinX;
    m_edited.customMaxY1 = m_edited.autoMaxY1;
    m_edited.customMinY1 = m_edited.autoMinY1;
    m_edited.customMaxY2 = m_edited.autoMaxY2;
    m_edited.customMinY2 = m_edited.autoMinY2;
    // No radio is selected yet, so the floating-point inputs receive these values even for the
    // power spectrum.
    SetInputToValue(kMaxInputId, m_edited.customMaxX);
    SetInputToValue(kMinInputId, m_edited.customMinX);
}

// Selects the X axis and calls the click handler directly with a made-up event, so opening the
// window takes the same path as a user's click.
void FormChangeScale::InitAxisMode()
{
    m_currentAxis = kXRadioId;
    // The radio must be on before the call, because OnAxisClick ignores a radio whose value is
    // false.
    m_xRadio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, kXRadioId);
    event.SetEventObject(m_xRadio);
    OnAxisClick(event);
}

// ---- kind tables ----

wxString FormChangeScale::GetXRadioButtonString() const
{
    // The caption also names the axis in error messages. For the colour trends with two axes, the
    // X settings hold the axis captioned Y1, and the Y1 settings hold the one captioned Y2.
    switch (m_graphKind) {
        case Chroma::FlickerSpectrum:
        case Chroma::SVMSpectrum:
            return Tr("CHANGE_SCALE_X_FREQUENCY");
        case Chroma::ColorTrendXYZ:
            return Tr("CHANGE_SCALE_XYZ_AXIS");
        case Chroma::ColorTrendXyLv:
            return Tr("CHANGE_SCALE_Y1_xyLv_AXIS");
        case Chroma::ColorTrendUv:
            return Tr("CHANGE_SCALE_Y1_uv_AXIS");
        case Chroma::ColorTrendDuvT:
            return Tr("CHANGE_SCALE_Y1_duvT_AXIS");
        case Chroma::ColorTrendLdPe:
            return Tr("CHANGE_SCALE_Y1_ldPe_AXIS");
        default:
            return Tr("CHANGE_SCALE_X");
    }
}

wxString FormChangeScale::GetY1RadioButtonString() const
{
    // Several captions depend on the measurement circuit as well as the kind: a waveform trend
    // reads CHANGE_SCALE_Y_LV with the XYZ circuit and CHANGE_SCALE_Y with the others.
    const bool circuit0 = m_measurementCircuit == MeasurementCircuit_XYZ;
    switch (m_graphKind) {
        case Chroma::WaveformTrend:
        case Chroma::WaveformSeries:
            return Tr(circuit0 ? "CHANGE_SCALE_Y_LV" : "CHANGE_SCALE_Y");
        case Chroma::WaveformTrendXYZ:
            return Tr("CHANGE_SCALE_Y1_WM");
        case Chroma::VRRTrend:
            return Tr(circuit0 ? "CHANGE_SCALE_Y1_LV" : "CHANGE_SCALE_Y1_LUMINANCE");
        case Chroma::FlickerSpectrum:
            return Tr("CHANGE_SCALE_Y_FLICKER");
        case Chroma::SVMSpectrum:
            return Tr("CHANGE_SCALE_Y_AMPLITUDE");
        case Chroma::ColorTrendXYZ:
            // This kind has a single axis, so no Y1 radio is made and the empty caption is never
            // shown.
            return wxString();
        case Chroma::ColorTrendXyLv:
            return Tr("CHANGE_SCALE_Y2_xyLv_AXIS");
        case Chroma::ColorTrendUv:
            return Tr("CHANGE_SCALE_Y2_uv_AXIS");
        case Chroma::ColorTrendDuvT:
            return Tr("CHANGE_SCALE_Y2_duvT_AXIS");
        case Chroma::ColorTrendLdPe:
            return Tr("CHANGE_SCALE_Y2_ldPe_AXIS");
        default:
            return Tr("CHANGE_SCALE_Y");
    }
}

wxString FormChangeScale::GetY2RadioButtonString() const
{
    return Tr(m_graphKind == Chroma::WaveformTrendXYZ ? "CHANGE_SCALE_Y2_WM" : "CHANGE_SCALE_Y2");
}

bool FormChangeScale::HasY1Axis() const { return m_graphKind != Chroma::ColorTrendXYZ; }

bool FormChangeScale::HasY2Axis() const
{
    return m_graphKind == Chroma::WaveformTrendXYZ || m_graphKind == Chroma::VRRTrend;
}

// Gives the lowest and highest values accepted for X and Y1. A power spectrum on an MX-9A allows 0
// to 100000 for X and -70 to 0 for Y1; on other instruments X ends at 30000. Y2 has no entry, and
// OnBtnClick checks it against the full width.
FormChangeScale::Limits FormChangeScale::GetLimits() const
{
    const double frequency = kFrequencyLimit[Settings::IsMX9ADevice ? 0 : 1];
    switch (m_graphKind) {
        case Chroma::FlickerSpectrum:
            return {0.0, frequency, -70.0, 0.0};
        case Chroma::SVMSpectrum:
            return {0.0, frequency, 0.0, kWide};
        case Chroma::ColorTrendXYZ:
        case Chroma::ColorTrendXyLv:
        case Chroma::ColorTrendUv:
        case Chroma::ColorTrendDuvT:
        case Chroma::ColorTrendLdPe:
            return {-kWide, kWide, -kWide, kWide};
        default:
            return {0.0, 1200000.0, -kWide, kWide};
    }
}

// ---- fields ----

bool FormChangeScale::UsesIntegerInputs() const
{
    // Only the Y1 axis of the power spectrum is entered in whole numbers. The answer follows the
    // radio's present state, so it changes as soon as another axis is selected.
    return m_graphKind == Chroma::FlickerSpectrum && m_y1Radio != nullptr && m_y1Radio->GetValue();
}

wxCustomTextCtrl* FormChangeScale::ShownMaxInput() const
{
    return UsesIntegerInputs() ? m_maxIntegerInput : m_maxInput;
}

wxCustomTextCtrl* FormChangeScale::ShownMinInput() const
{
    return UsesIntegerInputs() ? m_minIntegerInput : m_minInput;
}

// Writes a value into the input in use for that id. The spectra show six significant digits
// without trailing zeroes, so 1234.5678 becomes 1234.57 and 50 stays 50; the other graphs show
// four decimals, so 12.5 becomes 12.5000. The C locale keeps the decimal point that StoreText
// expects when it reads the text back.
void FormChangeScale::SetInputToValue(int id, double value)
{
    std::string text;
    if (m_graphKind == Chroma::FlickerSpectrum || m_graphKind == Chroma::SVMSpectrum)
        text = Chroma::CLocaleFormatStd("%.6g", Chroma::Formatter::RoundToNthDecPlace(value, 6));
    else
        text = Chroma::CLocaleFormatStd("%.4f", value);
    if (id == kMaxInputId)
        ShownMaxInput()->SetValue(wxString::FromUTF8(text));
    else if (id == kMinInputId)
        ShownMinInput()->SetValue(wxString::FromUTF8(text));
}

// Fills both fields from the working copy for m_currentAxis, which must already be the new axis:
// text events are stored to whichever axis is current.
void FormChangeScale::UpdateInputs()
{
    switch (m_currentAxis) {
        case kXRadioId:
            SetInputToValue(kMaxInputId, m_edited.customMaxX);
            SetInputToValue(kMinInputId, m_edited.customMinX);
            break;
        case kY1RadioId:
            SetInputToValue(kMaxInputId, m_edited.customMaxY1);
            SetInputToValue(kMinInputId, m_edited.customMinY1);
            break;
        case kY2RadioId:
            SetInputToValue(kMaxInputId, m_edited.customMaxY2);
            SetInputToValue(kMinInputId, m_edited.customMinY2);
            break;
        default:
            break;
    }
}

void FormChangeScale::UpdateXInputMinMax()
{
    // Only the power spectrum has integer inputs; for other kinds those pointers are null and must
    // not be touched.
    if (m_graphKind != Chroma::FlickerSpectrum)
        return;
    const bool integer = UsesIntegerInputs();
    m_minInput->Show(!integer);
    m_maxInput->Show(!integer);
    m_minIntegerInput->Show(integer);
    m_maxIntegerInput->Show(integer);
    // Showing and hiding alone moves nothing, so each row is laid out again to give the visible
    // input its place.
    m_minSizer->Layout();
    m_maxSizer->Layout();
}

// Acts only on the inputs in use, so the swap in UpdateXInputMinMax has to come before it.
// Captions and units turn grey along with the fields.
void FormChangeScale::EnableInputs(bool enable)
{
    const wxColour colour = enable ? Chroma::CustomColor::White : Chroma::CustomColor::CustomGray2;
    ShownMaxInput()->Enable(enable);
    m_maxLabel->SetOwnForegroundColour(colour);
    m_maxUnitLabel->SetOwnForegroundColour(colour);
    m_maxPanel->Refresh();
    ShownMinInput()->Enable(enable);
    m_minLabel->SetOwnForegroundColour(colour);
    m_minUnitLabel->SetOwnForegroundColour(colour);
    m_minPanel->Refresh();
}

// Locks or unlocks the whole window around an error message.
void FormChangeScale::ButtonStatus(bool enable)
{
    m_okButton->SetEnabled(enable);
    m_cancelButton->SetEnabled(enable);
    m_xRadio->Enable(enable);
    if (m_y1Radio != nullptr)
        m_y1Radio->Enable(enable);
    if (m_y2Radio != nullptr)
        m_y2Radio->Enable(enable);
    m_autoRadio->Enable(enable);
    m_manualRadio->Enable(enable);
    // On automatic the fields are already disabled and must stay so when the window is unlocked
    // again.
    if (!m_autoRadio->GetValue())
        EnableInputs(enable);
    // Update paints at once, so the locked look is on screen before the message box opens.
    Refresh();
    Update();
}

void FormChangeScale::RepairSignedZero(double& value)
{
    // Negative zero compares equal to zero, so this assignment replaces it with positive zero.
    // Without it a typed -0 would come back in the field as -0.0000.
    if (value == 0.0)
        value = 0.0;
}

// ---- events ----

void FormChangeScale::OnAxisClick(wxCommandEvent& event)
{
    auto* radio = dynamic_cast<wxCustomRadioButton*>(event.GetEventObject());
    // A radio that has just been switched off is ignored; only the newly selected one changes the
    // axis.
    if (radio == nullptr || !radio->GetValue())
        return;
    bool unitShown = false;
    bool isAuto = true;
    switch (radio->GetId()) {
        case kY2RadioId:
            m_currentAxis = kY2RadioId;
            isAuto = m_edited.isAutoY2;
            break;
        case kY1RadioId:
            m_currentAxis = kY1RadioId;
            isAuto = m_edited.isAutoY1;
            // The swap of inputs comes before the mode click below, which fills and enables the
            // inputs then in use. The Y2 case needs no swap, because kinds with a Y2 axis have no
            // integer inputs.
            UpdateXInputMinMax();
            break;
        case kXRadioId:
            m_currentAxis = kXRadioId;
            isAuto = m_edited.isAutoX;
            UpdateXInputMinMax();
            // The unit belongs to the X axis alone. For the colour trends it is an empty text, so
            // showing it has no visible effect.
            unitShown = true;
            break;
        default:
            return;
    }
    wxCustomRadioButton* mode = isAuto ? m_autoRadio : m_manualRadio;
    mode->SetValue(true);
    m_maxUnitLabel->Show(unitShown);
    m_minUnitLabel->Show(unitShown);
    // The mode handler is called directly with the mode stored for this axis. It sets the flag to
    // the value it already has, then refills and enables the fields.
    wxCommandEvent modeEvent(wxEVT_RADIOBUTTON, mode->GetId());
    modeEvent.SetEventObject(mode);
    OnModeClick(modeEvent);
}

void FormChangeScale::OnModeClick(wxCommandEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    // Any axis other than X and Y1 is taken as Y2, so m_currentAxis must be set before this
    // handler runs.
    bool* flag = m_currentAxis == kXRadioId    ? &m_edited.isAutoX
                 : m_currentAxis == kY1RadioId ? &m_edited.isAutoY1
                                               : &m_edited.isAutoY2;
    bool enable = false;
    if (window->GetId() == kManualRadioId) {
        *flag = false;
        enable = true;
    } else if (window->GetId() == kAutoRadioId) {
        *flag = true;
    } else {
        return;
    }
    // The numbers stay in the working copy while an axis is on automatic, so switching back to
    // manual brings them back.
    UpdateInputs();
    EnableInputs(enable);
}

// Stores the text of a field as the number of the current axis on every edit. The number is kept
// only in m_edited, which lets the user switch between axes without losing what was typed.
void FormChangeScale::StoreText(wxCommandEvent& event, bool isMax)
{
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (text == nullptr)
        return;
    // The flag is set before the number is read, so each edit renews it. A lone minus sign is not
    // yet a number, and OK rejects it by this flag.
    const wxString value = text->GetValue();
    (isMax ? m_maxIsMinusSign : m_minIsMinusSign) = value == "-";
    double* slot = nullptr;
    switch (m_currentAxis) {
        case kXRadioId:
            slot = isMax ? &m_edited.customMaxX : &m_edited.customMinX;
            break;
        case kY1RadioId:
            slot = isMax ? &m_edited.customMaxY1 : &m_edited.customMinY1;
            break;
        default:
            slot = isMax ? &m_edited.customMaxY2 : &m_edited.customMinY2;
            break;
    }
    // A text that begins with a number gives that number; the fields always
    // use "." as the decimal point.
    double number = std::numeric_limits<double>::quiet_NaN();
    // An empty text or a lone minus sign leaves the NaN in place, and the last stored number is
    // kept. IsInputValid must therefore look at the field itself as well as at the number.
    value.ToCDouble(&number);
    if (std::isnan(number))
        return;
    RepairSignedZero(number);
    *slot = number;
}

void FormChangeScale::OnMaxTextChanged(wxCommandEvent& event)
{
    StoreText(event, true);
    event.Skip();
}

void FormChangeScale::OnMinTextChanged(wxCommandEvent& event)
{
    StoreText(event, false);
    event.Skip();
}

void FormChangeScale::OnPaste(wxClipboardTextEvent& event)
{
    // Without Skip the control's own paste does not run, so a clipboard text that fails the check
    // leaves the field as it was.
    if (wxCustomTextCtrl::CanPasteNumber(event))
        event.Skip();
}

// Ends the window with 4 when the changes are accepted and 16 otherwise. A failed check returns
// without ending it, so the user can correct the value.
void FormChangeScale::OnBtnClick(wxMouseEvent& event)
{
    const Limits limits = GetLimits();
    switch (event.GetId()) {
        case kCancelButtonId:
            if (!m_cancelButton->IsPressedDown()) {
                event.Skip();
                return;
            }
            m_cancelButton->SetPressed(false);
            EndModal(16);
            return;
        case kOkButtonId:
            break;
        default:
            EndModal(16);
            return;
    }
    // A release without a press on the button is passed on and does nothing here, for example when
    // the mouse went down elsewhere.
    if (!m_okButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    m_okButton->SetPressed(false);
    // Axes on automatic are not checked. The first failing axis shows its message and ends the
    // checks, so at most one message appears per click.
    if (!m_edited.isAutoX && !IsInputValid(GetXRadioButtonString(), m_edited.customMinX, m_edited.customMaxX,
                                           limits.lowX, limits.highX, m_currentAxis == kXRadioId))
        return;
    // A graph with one axis has no second axis to check, whatever its flag.
    if (HasY1Axis() && !m_edited.isAutoY1 &&
        !IsInputValid(GetY1RadioButtonString(), m_edited.customMinY1, m_edited.customMaxY1, limits.lowY1, limits.highY1,
                      m_currentAxis == kY1RadioId))
        return;
    if (HasY2Axis() && !m_edited.isAutoY2 &&
        !IsInputValid(GetY2RadioButtonString(), m_edited.customMinY2, m_edited.customMaxY2, -kWide, kWide,
                      m_currentAxis == kY2RadioId))
        return;

    // Every check has passed by now, so the target never holds a partly applied change. The custom
    // range of an automatic axis is not copied, and the target keeps the one it had.
    m_target->isAutoX = m_edited.isAutoX;
    m_target->isAutoY1 = m_edited.isAutoY1;
    m_target->isAutoY2 = m_edited.isAutoY2;
    if (!m_edited.isAutoX) {
        m_target->customMaxX = m_edited.customMaxX;
        m_target->customMinX = m_edited.customMinX;
    }
    if (!m_edited.isAutoY1) {
        m_target->customMaxY1 = m_edited.customMaxY1;
        m_target->customMinY1 = m_edited.customMinY1;
    }
    if (!m_edited.isAutoY2) {
        m_target->customMaxY2 = m_edited.customMaxY2;
        m_target->customMinY2 = m_edited.customMinY2;
    }
    EndModal(4);
}

// ---- checks and messages ----

bool FormChangeScale::IsInputValid(wxString name, double min, double max, double low, double high, bool isCurrent)
{
    // The fields show only the current axis, so only that one can be tested for an empty text. For
    // the others the stored numbers are all there is to check.
    if (isCurrent) {
        // The Y1 axis of the power spectrum is recognised by its translated caption, so callers
        // must pass the text from the caption methods unchanged.
        const bool integer = m_graphKind == Chroma::FlickerSpectrum &&
                             (name == Tr("CHANGE_SCALE_Y") || name == Tr("CHANGE_SCALE_Y_FLICKER"));
        const wxCustomTextCtrl* maxField = integer ? m_maxIntegerInput : m_maxInput;
        const wxCustomTextCtrl* minField = integer ? m_minIntegerInput : m_minInput;
        if (maxField->IsEmpty() || m_maxIsMinusSign) {
            ShowError(name, Tr("CHANGE_SCALE_ERR_INVALID_EMPTY_MAX"));
            return false;
        }
        if (minField->IsEmpty() || m_minIsMinusSign) {
            ShowError(name, Tr("CHANGE_SCALE_ERR_INVALID_EMPTY_MIN"));
            return false;
        }
    }
    // The limits themselves are allowed. With -70 to 0, a maximum of 0 passes and 5 is refused.
    // Each end is checked against the limits before the two are compared, so a value out of range
    // gets the message that states the range.
    if (max < low || max > high) {
        ShowErrorMax(name, low, high);
        return false;
    }
    if (min < low || min > high) {
        ShowErrorMin(name, low, high);
        return false;
    }
    if (min == max) {
        ShowError(name, Tr("CHANGE_SCALE_ERR_INVALID_SAME"));
        return false;
    }
    if (min > max) {
        ShowError(name, Tr("CHANGE_SCALE_ERR_INVALID_GREATER_MIN"));
        return false;
    }
    return true;
}

// Puts the accepted range into the message with one decimal, for example -70.0 and 0.0.
// ShowErrorMin does the same for the other field with its own text.
void FormChangeScale::ShowErrorMax(wxString name, double low, double high)
{
    ShowError(name, CatalogFormat::FormatTwoTexts("CHANGE_SCALE_ERR_INVALID_MAX", Chroma::CLocalePrintf("%.1f", low),
                                                  Chroma::CLocalePrintf("%.1f", high)));
}

void FormChangeScale::ShowErrorMin(wxString name, double low, double high)
{
    ShowError(name, CatalogFormat::FormatTwoTexts("CHANGE_SCALE_ERR_INVALID_MIN", Chroma::CLocalePrintf("%.1f", low),
                                                  Chroma::CLocalePrintf("%.1f", high)));
}

void FormChangeScale::ShowError(wxString name, wxString message) { ShowError(name + "\n" + message); }

void FormChangeScale::ShowError(wxString text)
{
    // The window is locked while the message is up.
    ButtonStatus(false);
    {
        // The inner block destroys the box before the controls are enabled again.
        wxCustomMessageBox box(this, text, Tr("CHANGE_SCALE_TITLE"), Chroma::IconType::Caution, Tr("MSG_CONF_OK"),
                               wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        ShowMessage(box);
    }
    ButtonStatus(true);
}
