// The left column of the waveform tab in both layouts: the measurement
// conditions above the current values of the last result. Both layouts
// share control ids, so every handler is bound on its control.
#include "tabs/waveform/WaveformTab.h"

#include <algorithm>
#include <limits>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "core/CLocalePrintf.h"
#include "core/ConstData.h"
#include "core/Settings.h"
#include "measurement/TabHost.h"
#include "tabs/ColumnWidth.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRoundedPanel.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// The two layouts build controls under the same numbers, so an id alone doesn't say which layout
// an event came from. Some ids are the start of a run: other numbers are made by adding a loop
// index, so look for those sums before giving a free-looking number to a new control.
constexpr int ID_WAVEFORM_INTERVAL = 14001;
constexpr int ID_WAVEFORM_LOWPASS = 14002;
constexpr int ID_WAVEFORM_SYNC_MODE = 14005;
// Start of a run of three: the radio loop adds 0, 1 and 2, so 14007, 14008 and 14009 are taken, in
// the order X, Y, Z.
constexpr int ID_WAVEFORM_SENSOR_X = 14007;
constexpr int ID_WAVEFORM_FLICKER_VALUE = 14012;
constexpr int ID_WAVEFORM_FLICKER_UNIT = 14017;
constexpr int ID_WAVEFORM_FREQ_UNIT = 14018;
// Also a run of three: the older statistics rows use 14019 for the maximum, 14020 for the minimum
// and 14021 for the average. The next constant, 14022, follows directly, so a fourth row would
// collide with it.
constexpr int ID_WAVEFORM_MAX_UNIT = 14019;
constexpr int ID_WAVEFORM_USER_FILE = 14022;
constexpr int ID_WAVEFORM_WEIGHTED_GRID = 14023;
constexpr int ID_WAVEFORM_SAMPLING_FREQ = 14034;
constexpr int ID_WAVEFORM_SVM_VALUE = 14039;
constexpr int kColumnWidth = 426;
// Width of the empty strips between the panels. It is smaller than kColumnWidth, so a strip never
// decides how wide the column gets.
constexpr int kSpacerWidth = 408;
// What a pasted sampling frequency may be.
constexpr double kPastedFrequencyHighest = 99999999.9;

// The lookup happens at the call, so a control keeps the language that was active when it was
// built; a later change of language needs the text to be set again.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Shared maker of the captions, values and units. With a given size, that size acts as a lower
// bound for each direction separately: a 72 x 18 text in a 50 x 30 label gets a minimum of 72 x
// 30. With wxDefaultSize no minimum is set here and the label goes by its own best size.
wxCustomStaticText* Label(wxWindow* parent, const wxString& text, const wxSize& size, const wxFont& font,
                          int id = wxID_ANY, long style = 0)
{
    auto* label = new wxCustomStaticText(parent, id, text, wxDefaultPosition, size, style, "staticText");
    label->SetFont(font);
    // A text wider than its given size makes the label grow, never cut.
    if (size != wxDefaultSize) {
        // Measured after SetFont, because the extent depends on the font; measuring before it
        // would give the size in the default font and could leave the minimum too small.
        const wxSize measured = label->GetTextExtent(text);
        label->SetMinSize(wxSize(std::max(size.x, measured.x), std::max(size.y, measured.y)));
    }
    return label;
}

// A grey rounded panel of the condition rows.
wxCustomRoundedPanel* ConditionPanel(wxWindow* parent, int minHeight)
{
    auto* panel = new wxCustomRoundedPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    panel->SetBackgroundColour(CustomColor::CustomGray);
    panel->SetForegroundColour(*wxWHITE);
    // Sets a lower bound only, so a panel whose rows need more can be given a larger minimum by
    // its caller, as the newer sampling panel is.
    panel->SetMinSize(wxSize(kColumnWidth, minHeight));
    return panel;
}

// A black field inside a 2-pixel grey frame; holder is what the column
// takes.
struct ValuePanel {
    // Carries the frame colour; the 2 pixels left free around inner are what shows as the frame.
    wxPanel* outer;
    // Parent for the labels. It has no sizer yet: the caller sets one, either through AddValueRow
    // or by itself.
    wxPanel* inner;
    // Already contains outer, so a column adds this sizer and not the panel; a window may sit in
    // only one sizer.
    wxBoxSizer* holder;
};

// innerProportion works along the frame's horizontal sizer: 0 leaves inner as wide as its row
// needs, 1 stretches it over the whole panel. Its height follows the panel in both cases through
// wxEXPAND. A minHeight of 0 leaves the holder to take its size from outer.
ValuePanel MakeValuePanel(wxWindow* parent, int minHeight, int innerProportion)
{
    ValuePanel made;
    made.outer = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    made.outer->SetBackgroundColour(CustomColor::CustomGray3);
    // The height of a one-line panel. A caller with more rows has to replace this minimum on outer
    // as well as pass a minHeight, as the older statistics panel does with 130.
    made.outer->SetMinSize(wxSize(kColumnWidth, 42));
    made.inner = new wxPanel(made.outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    made.inner->SetBackgroundColour(CustomColor::Black);
    made.inner->SetForegroundColour(CustomColor::White);
    auto* frame = new wxBoxSizer(wxHORIZONTAL);
    frame->Add(made.inner, innerProportion, wxEXPAND | wxALL, 2);
    made.outer->SetSizer(frame);
    made.holder = new wxBoxSizer(wxVERTICAL);
    made.holder->Add(made.outer, 1, wxEXPAND);
    // Reserves the height in the holder too; the width given here is below that of outer, so outer
    // still decides the width.
    if (minHeight > 0)
        made.holder->SetMinSize(wxSize(kSpacerWidth, minHeight));
    return made;
}

// Caption, value and unit of the flicker and detected-frequency panels.
void AddValueRow(wxPanel* inner, wxCustomStaticText* caption, wxCustomStaticText* value, wxCustomStaticText* unit,
                 int unitTop)
{
    // The three labels must already be children of inner, since a sizer lays out only the children
    // of the window it is set on. The sizer passes to inner here, so this can be called once per
    // panel.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(5);
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 12);
    row->AddSpacer(20);
    row->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 10);
    row->AddSpacer(20);
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxTOP, unitTop);
    // An empty strip that keeps at least 50 pixels free to the right of the unit.
    row->Add(50, 0);
    inner->SetSizer(row);
}

// Caption, gap and the sampling-number choice.
wxBoxSizer* SamplingNumberRow(wxWindow* caption, wxWindow* choice, int choiceTop)
{
    // The row isn't attached to a window here; the caller adds it to the sizer of the panel that
    // is the parent of both controls.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(10);
    row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    row->AddSpacer(140);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxTOP, choiceTop);
    return row;
}

// Waveform depth and modulation depth, then the over-range warning (red
// until the caller says otherwise). Borders are per row: depth, modulation.
struct DepthLayout {
    // Width of the "%" labels, which is the least they get: Label widens them if the font needs
    // more.
    int percentWidth;
    // Space above each of the two rows and also above the warning.
    int rowTop;
    // Top borders of a row's caption and value, which share one so that their texts line up.
    int textTop[2];
    int percentTop[2];
};

// Plain pointers handed back to the caller, which copies the labels into members of its layout.
// The windows belong to their wx parent, so this struct can go out of scope after the copy.
struct DepthPanel {
    wxPanel* panel;
    wxCustomStaticText* depth;
    wxCustomStaticText* modulation;
    wxCustomStaticText* warning;
};

// Both layouts use this and differ only in the numbers of DepthLayout. The returned panel has its
// sizer set but is in no column yet, and the warning is visible, so each caller has to choose how
// it is to start.
DepthPanel MakeDepthPanel(wxWindow* parent, const DepthLayout& layout)
{
    DepthPanel made;
    made.panel = new wxPanel(parent, wxID_ANY);
    made.panel->SetBackgroundColour(CustomColor::Black);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    const char* const keys[] = {"WAVEFORM_WAVEFORM_DEPTH_LABEL", "WAVEFORM_MODULATION_DEPTH_LABEL"};
    // Addresses of the struct's pointers, in the same order as keys, so the loop can fill depth in
    // its first pass and modulation in its second. The same index also picks the borders from
    // layout; the arrays must be kept in step.
    wxCustomStaticText** values[] = {&made.depth, &made.modulation};
    for (int i = 0; i < 2; ++i) {
        wxCustomStaticText* caption = Label(made.panel, Tr(keys[i]), wxSize(220, 30), Fonts::font_labels);
        *values[i] = Label(made.panel, "----", wxSize(100, 30), Fonts::font_labels, wxID_ANY, wxALIGN_RIGHT);
        (*values[i])->Enable(true);
        wxCustomStaticText* percent = Label(made.panel, "%", wxSize(layout.percentWidth, 30), Fonts::font_labels);
        // The value is right-aligned in a field at least 100 pixels wide, so the last digit stays
        // beside the percent sign whether one digit or four are shown.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(5);
        row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxTOP, layout.textTop[i]);
        row->AddSpacer(5);
        row->Add(*values[i], 0, wxALIGN_CENTER_VERTICAL | wxTOP, layout.textTop[i]);
        row->AddSpacer(20);
        row->Add(percent, 0, wxALIGN_CENTER_VERTICAL | wxTOP, layout.percentTop[i]);
        rows->Add(row, 0, wxTOP, layout.rowTop);
    }
    made.warning = Label(made.panel, "Calculated value is over 999.5%", wxSize(220, 30), Fonts::font_labels);
    made.warning->SetForegroundColour(*wxRED);
    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    warning->Add(made.warning, 2);
    rows->Add(warning, 0, wxTOP, layout.rowTop);
    made.panel->SetSizer(rows);
    return made;
}

// Shared by both layouts, which bind the mouse wheel themselves on the inner text control. The
// field starts disabled and filled with 200, so it holds a number before a user has entered one.
wxCustomTextCtrl* LowPassField(wxWindow* parent)
{
    auto* field = new wxCustomTextCtrl(
        parent, ID_WAVEFORM_LOWPASS, CLocalePrintf("%d", 200), wxPoint(0, 3), wxSize(53, 27), TEXT_STYLE_RIGHT,
        wxCustomIntegerValidator<unsigned int>(nullptr, 0, 4294967295u), Fonts::font_default);
    // The validator admits the whole 32-bit unsigned range, so this length is the tighter bound:
    // four digits end at 9999.
    field->SetMaxLength(4);
    field->Enable(false);
    field->LimitPasteToNumbers(true);
    return field;
}

// Starts empty and disabled, with a read-only path style: the text is meant to be set by code and
// not typed.
wxCustomTextCtrl* UserFileField(wxWindow* parent)
{
    auto* field = new wxCustomTextCtrl(parent, ID_WAVEFORM_USER_FILE, wxEmptyString, wxPoint(0, 3), wxSize(400, 27),
                                       TEXT_STYLE_PATH_READONLY, wxDefaultValidator, Fonts::font_default);
    field->Enable(false);
    return field;
}

// The caller passes the colour of the panel behind the box, because the two layouts don't use the
// same one, and binds the click handler afterwards on its own copy.
wxCustomCheckBox* SyncModeCheck(wxWindow* parent, const wxColour& background)
{
    auto* check = new wxCustomCheckBox(parent, ID_WAVEFORM_SYNC_MODE, Tr("WAVEFORM_SYNC_MODE_CHECK"), wxDefaultPosition,
                                       wxDefaultSize, Tr("NAME_WAVEFORM_CHECK_SYNC_MODE"));
    check->SetValue(false);
    check->SetBackgroundColour(background);
    check->SetFont(Fonts::font_labels2);
    return check;
}

// The scrolled column inside the host; the host gets its sizer.
void FinishColumn(wxPanel* host, wxScrolledWindow* scrolled, wxBoxSizer* column)
{
    // Comes last in both layouts, once the column holds its panels. A scrolled window needs a
    // non-zero rate to scroll at all; with the sizer set, its scrollable area follows the column's
    // minimum size, and bars appear when the host is smaller than that.
    scrolled->SetScrollRate(5, 5);
    scrolled->SetSizer(column);
    scrolled->Layout();
    // Gives the window the host's present size at once; from then on the host's sizer keeps the
    // two equal as the host is resized.
    scrolled->SetSize(host->GetSize());
    auto* hostSizer = new wxBoxSizer(wxVERTICAL);
    hostSizer->Add(scrolled, 1, wxEXPAND, 0);
    host->SetSizer(hostSizer);
    host->Layout();
}

// Every name the weighting choice can hold: both standards' names, with
// the SVM ones on the newer series; the choice is refilled when the
// standard changes.
std::vector<wxString> WeightingEntries(TabHost& host, bool withCieFilters)
{
    // A copy, so appending leaves the host's own list as it was. The result serves only to measure
    // the widest entry and never fills the choice, so a name that occurs under both standards does
    // no harm.
    std::vector<wxString> entries = host.WaveformFilterNamesJeita();
    const std::vector<wxString>& vesa = host.WaveformFilterNamesVesa();
    entries.insert(entries.end(), vesa.begin(), vesa.end());
    // The two iterators come from separate calls, so the accessor has to return a reference to one
    // and the same vector; returning a copy would make this range invalid.
    if (withCieFilters)
        entries.insert(entries.end(), host.WaveformCieFilterNames().begin(), host.WaveformCieFilterNames().end());
    return entries;
}

// The flicker caption's texts: the flicker value's and an SVM weighting's.
std::vector<wxString> FlickerCaptions()
{
    // Used only to reserve width. A caption set later that isn't listed here may need more room
    // than was held and shift the value beside it.
    return {Tr("WAVEFORM_FLICKER_UPDATED_LABEL"), Tr("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL")};
}

// The statistics' caption: the original data's without a weighting, the
// weighted data's with one.
std::vector<wxString> WeightedDataCaptions()
{
    // The older layout starts with the first of these and the newer one with the last; both hold
    // room for all three, so changing the caption doesn't move its neighbours.
    return {Tr("WAVEFORM_WEIGHTED_DATA_CHECK"), Tr("WAVEFORM_ORIGINAL_DATA_LABEL"), Tr("WAVEFORM_WEIGHTED_DATA_LABEL")};
}

// Keeps order and duplicates, so entry i of a choice filled from this is numbers[i], and a
// selection index can be used directly on the source list.
std::vector<wxString> NumberItems(const std::vector<int>& numbers)
{
    std::vector<wxString> items;
    for (int number : numbers)
        items.push_back(CLocalePrintf("%d", number));
    return items;
}

// Every sampling number the older layout's choice is refilled with, by
// circuit and firmware.
std::vector<wxString> OlderSamplingNumbers()
{
    // The four lists are joined for measuring only. An index into this result doesn't match an
    // index in the choice, which holds one of the lists at a time.
    std::vector<wxString> items;
    // Goes over addresses, so the constant vectors aren't copied just to be read.
    for (const std::vector<int>* numbers :
         {&ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1, &ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_2,
          &ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1, &ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_2}) {
        const std::vector<wxString> texts = NumberItems(*numbers);
        items.insert(items.end(), texts.begin(), texts.end());
    }
    return items;
}

}  // namespace

// Only keeps the reference, so the host must outlive the tab. No control exists yet: one of the
// Initialize methods has to run before a control member is used.
WaveformTab::WaveformTab(TabHost& host) : m_host(host) {}

// Builds a filled choice for either layout and connects it to the given method of this object and
// to the host's wheel handler, so both objects must outlive the control. The first entry is
// preselected. SetSelection sends no wxEVT_CHOICE, so the handler doesn't run during construction
// even though it is already bound.
wxChoice* WaveformTab::MakeChoice(wxWindow* parent, const wxSize& size, const std::vector<wxString>& items,
                                  void (WaveformTab::*handler)(wxCommandEvent&))
{
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, size, 0, nullptr, 0, wxDefaultValidator, "choice");
    for (const wxString& item : items)
        choice->Append(item);
    choice->Bind(wxEVT_CHOICE, handler, this);
    choice->SetFont(Fonts::font_labels);
    // An empty list leaves nothing selected; index 0 wouldn't be valid there.
    if (!choice->IsEmpty())
        choice->SetSelection(0);
    choice->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    return choice;
}

// Builds the older layout from top to bottom: each block makes one panel as a child of the
// scrolled window, sets its sizer and stores the controls in the OldProbe members. Only at the end
// are the panels put into the column, and the shared pointers are then aimed at these controls. It
// returns true on every path.
bool WaveformTab::InitializeWaveformCurrentDataOldProbe(wxPanel* host)
{
    host->SetForegroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* scrolled =
        new wxScrolledWindow(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");

    // Sampling: number, interval, sync mode.
    wxCustomRoundedPanel* sampling = ConditionPanel(scrolled, 152);
    wxCustomStaticText* numberCaption =
        Label(sampling, Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), wxDefaultSize, Fonts::font_labels);
    waveformSamplingNumberChoiceOldProbe =
        MakeChoice(sampling, wxSize(100, 24), NumberItems(ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1),
                   &WaveformTab::OnSamplingNumberSelected);
    // The choice is filled from one list but sized for all four, so a refill with longer numbers
    // still fits.
    FieldFit::FitChoiceTo(waveformSamplingNumberChoiceOldProbe, OlderSamplingNumbers());
    wxCustomStaticText* intervalCaption =
        Label(sampling, Tr("WAVEFORM_INTERVAL_LABEL"), wxDefaultSize, Fonts::font_labels);
    // The validator starts at 1, so 0 isn't a valid interval. Its upper end is far beyond what
    // fits: three characters end at 999.
    waveformIntervalText = new wxCustomTextCtrl(
        sampling, ID_WAVEFORM_INTERVAL, CLocalePrintf("%d", 1), wxDefaultPosition, wxSize(100, 28), TEXT_STYLE_RIGHT,
        wxCustomIntegerValidator<unsigned int>(nullptr, 1, 4294967295u), Fonts::font_text_default);
    waveformIntervalText->SetMaxLength(3);
    waveformIntervalText->LimitPasteToNumbers(true);
    // Bound on the text control inside the custom one, since that is the window under the mouse
    // pointer when the wheel turns.
    waveformIntervalText->GetTextCtrl()->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    waveformSyncModeCheckOldProbe = SyncModeCheck(sampling, CustomColor::CustomGray);
    waveformSyncModeCheckOldProbe->Bind(wxEVT_CHECKBOX, &WaveformTab::checkWaveformSyncModeClick, this);
    {
        auto* rows = new wxBoxSizer(wxVERTICAL);
        rows->Add(SamplingNumberRow(numberCaption, waveformSamplingNumberChoiceOldProbe, 4), 0, wxTOP, 10);
        rows->AddSpacer(5);
        auto* interval = new wxBoxSizer(wxHORIZONTAL);
        interval->AddSpacer(10);
        interval->Add(intervalCaption, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
        interval->AddSpacer(131);
        interval->Add(waveformIntervalText, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
        rows->Add(interval, 0, wxTOP, 10);
        rows->AddSpacer(5);
        // One border value serves both flags: 10 pixels above and 10 to the left, which brings the
        // box in line with the 10-pixel spacers that open the rows above.
        rows->Add(waveformSyncModeCheckOldProbe, 0, wxTOP | wxLEFT, 10);
        sampling->SetSizer(rows);
    }

    // Weighting factor with its low-pass cut-off and user file.
    wxCustomRoundedPanel* weighting = ConditionPanel(scrolled, 109);
    wxCustomStaticText* weightingCaption =
        Label(weighting, Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL"), wxDefaultSize, Fonts::font_labels);
    // Any setting other than exactly "VESA" gives the JEITA names. The standard is read once,
    // while building, so a later change needs the choice to be refilled.
    waveformWeightingChoiceOldProbe = MakeChoice(
        weighting, wxSize(150, 24),
        Settings::FlickerStandards == "VESA" ? m_host.WaveformFilterNamesVesa() : m_host.WaveformFilterNamesJeita(),
        &WaveformTab::OnWeightingFactorSelected);
    // False leaves out the SVM weightings, which this layout doesn't offer; the width still covers
    // the names of both standards.
    FieldFit::FitChoiceTo(waveformWeightingChoiceOldProbe, WeightingEntries(m_host, false));
    waveformLowPassTextOldProbe = LowPassField(weighting);
    waveformLowPassTextOldProbe->GetTextCtrl()->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    waveformLowPassUnitOldProbe = Label(weighting, Tr("WAVEFORM_FREQ_UNIT"), wxSize(50, 28), Fonts::font_text_default);
    waveformUserFileCaptionOldProbe =
        Label(weighting, Tr("WAVEFORM_DATA_USER_FILE"), wxDefaultSize, Fonts::font_labels);
    waveformUserFileTextOldProbe = UserFileField(weighting);
    {
        auto* rows = new wxBoxSizer(wxVERTICAL);
        auto* filter = new wxBoxSizer(wxHORIZONTAL);
        filter->AddSpacer(10);
        // The items have no vertical centring here, so the differing top borders (10, 5, 2 and 7)
        // are what lines up controls of different heights.
        filter->Add(weightingCaption, 0, wxTOP, 10);
        filter->AddSpacer(35);
        filter->Add(waveformWeightingChoiceOldProbe, 0, wxTOP, 5);
        filter->AddSpacer(5);
        filter->Add(waveformLowPassTextOldProbe, 0, wxTOP, 2);
        filter->AddSpacer(4);
        filter->Add(waveformLowPassUnitOldProbe, 0, wxTOP, 7);
        // Hidden they give up their space, but the row keeps the width it
        // has with them, the widest of its weightings.
        filter->SetMinSize(wxSize(filter->CalcMin().x, -1));
        rows->Add(filter, 0, wxTOP, 10);
        rows->AddSpacer(10);
        auto* file = new wxBoxSizer(wxHORIZONTAL);
        file->AddSpacer(10);
        file->Add(waveformUserFileCaptionOldProbe, 2);
        file->AddSpacer(72);
        file->Add(waveformUserFileTextOldProbe, 2);
        rows->Add(file, 0, wxTOP, 10);
        // Hiding has to come after the row's minimum was taken: CalcMin leaves out hidden items
        // that don't reserve their space, so hiding the low-pass field and its unit first would
        // hold a width without them.
        weighting->SetSizer(rows);
        // Hidden, these give up their space.
        for (wxWindow* hidden :
             std::initializer_list<wxWindow*>{waveformLowPassTextOldProbe, waveformLowPassUnitOldProbe,
                                              waveformUserFileCaptionOldProbe, waveformUserFileTextOldProbe})
            hidden->Hide();
    }

    // Sensor: X, Y, Z, none selected until the settings are read.
    wxCustomRoundedPanel* sensor = ConditionPanel(scrolled, 53);
    wxCustomStaticText* sensorCaption = Label(sensor, Tr("WAVEFORM_SENSOR_LABEL"), wxDefaultSize, Fonts::font_labels);
    // Labels, names, radios and ids all follow the order X, Y, Z; the loop index is the only link
    // between them.
    const char* const sensorLabels[] = {"WAVEFORM_SENSOR_X_LABEL", "WAVEFORM_SENSOR_Y_LABEL",
                                        "WAVEFORM_SENSOR_Z_LABEL"};
    const char* const sensorNames[] = {"NAME_WAVEFORM_RADIO_SENSOR_X", "NAME_WAVEFORM_RADIO_SENSOR_Y",
                                       "NAME_WAVEFORM_RADIO_SENSOR_Z"};
    wxCustomRadioButton* radios[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Index 0 gives id 14007, index 1 gives 14008 and index 2 gives 14009.
        radios[i] = new wxCustomRadioButton(sensor, ID_WAVEFORM_SENSOR_X + i, Tr(sensorLabels[i]), wxDefaultPosition,
                                            wxDefaultSize, Tr(sensorNames[i]));
        radios[i]->SetValue(false);
        radios[i]->SetBackgroundColour(CustomColor::CustomGray);
        radios[i]->SetForegroundColour(*wxWHITE);
        radios[i]->Bind(wxEVT_RADIOBUTTON, &WaveformTab::radio_Waveform_SensorCheckedChanged, this);
    }
    waveformSensorXRadio = radios[0];
    waveformSensorYRadio = radios[1];
    waveformSensorZRadio = radios[2];
    // Makes the grouping mutual: each button is told of the other two and never of itself, six
    // calls in all. The pass is separate because all three must exist before they can be linked. A
    // fourth button needs the bounds of both loops raised.
    for (int i = 0; i < 3; ++i) {
        for (int peer = 0; peer < 3; ++peer) {
            if (peer != i)
                radios[i]->AddToGroup(radios[peer]);
        }
    }
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(10);
        row->Add(sensorCaption, 0, wxTOP, 15);
        row->AddSpacer(100);
        // One row with six columns, 10 pixels between rows and 24 between columns. Three cells are
        // filled, which leaves the remaining columns empty.
        auto* grid = new wxFlexGridSizer(1, 6, 10, 24);
        for (wxCustomRadioButton* radio : radios)
            grid->Add(radio, 1, wxEXPAND);
        row->Add(grid, 0, wxTOP, 15);
        sensor->SetSizer(row);
    }

    // Flicker value.
    ValuePanel flicker = MakeValuePanel(scrolled, 0, 0);
    waveformFlickerCaptionOldProbe =
        Label(flicker.inner, Tr("WAVEFORM_FLICKER_UPDATED_LABEL"), wxSize(154, 30), Fonts::font_labels);
    // Holds room for the longer of the two captions, so switching between the flicker and SVM
    // texts doesn't push the value sideways.
    ColumnWidth::HoldWidest(waveformFlickerCaptionOldProbe, FlickerCaptions());
    // The dashes stand for "no result yet". Right alignment in a fixed minimum width keeps the
    // unit in place as the number of digits changes.
    waveformFlickerValueOldProbe = Label(flicker.inner, "----", wxSize(150, 30), Fonts::font_wm_data_value,
                                         ID_WAVEFORM_FLICKER_VALUE, wxALIGN_RIGHT);
    AddValueRow(flicker.inner, waveformFlickerCaptionOldProbe, waveformFlickerValueOldProbe,
                Label(flicker.inner, Tr("WAVEFORM_FLICKER_UNIT"), wxSize(50, 30), Fonts::font_wm_data_unit,
                      ID_WAVEFORM_FLICKER_UNIT),
                13);

    // Detected frequency.
    ValuePanel frequency = MakeValuePanel(scrolled, 0, 0);
    wxCustomStaticText* frequencyCaption =
        Label(frequency.inner, Tr("WAVEFORM_DETECTED_FREQ_UPDATED_LABEL"), wxSize(154, 30), Fonts::font_labels);
    waveformDetectedFreqValueOldProbe =
        Label(frequency.inner, "----", wxSize(150, 30), Fonts::font_wm_data_value, wxID_ANY, wxALIGN_RIGHT);
    // The unit label is passed on without being kept in a member, so later code can reach it only
    // through its id or its parent.
    AddValueRow(frequency.inner, frequencyCaption, waveformDetectedFreqValueOldProbe,
                Label(frequency.inner, Tr("WAVEFORM_DETECTED_FREQ_UNIT"), wxSize(50, 30), Fonts::font_wm_data_unit,
                      ID_WAVEFORM_FREQ_UNIT),
                13);

    // Weighted-data statistics: three rows for the one series measured.
    ValuePanel statistics = MakeValuePanel(scrolled, 130, 1);
    // Replaces the one-line height of 42 with the same 130 the holder was given, so the three rows
    // have room. The proportion of 1 passed above lets the black area fill the whole width.
    statistics.outer->SetMinSize(wxSize(kColumnWidth, 130));
    // Without wxST_NO_AUTORESIZE a static text resizes itself to each new label, and the columns
    // would shift with every result.
    const long fixed = wxBORDER_NONE | wxST_NO_AUTORESIZE;
    waveformWeightedDataCaptionOldProbe = Label(statistics.inner, Tr("WAVEFORM_WEIGHTED_DATA_CHECK"), wxSize(120, 25),
                                                Fonts::font_labels, wxID_ANY, fixed);
    ColumnWidth::HoldWidest(waveformWeightedDataCaptionOldProbe, WeightedDataCaptions());
    const char* const statKeys[] = {"WAVEFORM_DATA_MAX_LABEL", "WAVEFORM_DATA_MIN_LABEL", "WAVEFORM_DATA_AVE_LABEL"};
    // One line per statistic: caption, value and unit, as addresses of the members so the loop can
    // fill them. The lines must stay in the order of statKeys, because r picks the text, the
    // members and the unit's id together.
    wxCustomStaticText** statMembers[3][3] = {{&waveformMaxCaption, &waveformMaxValue, &waveformMaxUnit},
                                              {&waveformMinCaption, &waveformMinValue, &waveformMinUnit},
                                              {&waveformAveCaption, &waveformAveValue, &waveformAveUnit}};
    {
        auto* rows = new wxBoxSizer(wxVERTICAL);
        for (int r = 0; r < 3; ++r) {
            *statMembers[r][0] = Label(statistics.inner, Tr(statKeys[r]), wxSize(50, 25), Fonts::font_labels);
            *statMembers[r][1] = Label(statistics.inner, "----", wxSize(150, 30), Fonts::font_wm_data_value, wxID_ANY,
                                       fixed | wxALIGN_RIGHT);
            *statMembers[r][2] = Label(statistics.inner, wxEmptyString, wxSize(50, 30), Fonts::font_wm_data_unit,
                                       ID_WAVEFORM_MAX_UNIT + r);
            // The luminance unit a result shows.
            ColumnWidth::HoldWidest(*statMembers[r][2], {Tr("WAVEFORM_DATA_UNIT_CDM"), Tr("WAVEFORM_DATA_UNIT_FL")});
            // Every row has the same sequence of widths, which is what makes three independent
            // sizers look like one table. A change to a gap has to be made for all rows, as it is
            // in this loop.
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->AddSpacer(5);
            // The caption stands only beside the maximum; the other rows put a blank of the same
            // nominal 120 x 25 in its place.
            if (r == 0)
                row->Add(waveformWeightedDataCaptionOldProbe, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
            else
                row->Add(120, 25);  // lines the rows up under the caption
            row->AddSpacer(1);
            row->Add(*statMembers[r][0], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
            row->AddSpacer(1);
            row->Add(*statMembers[r][1], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 4);
            row->AddSpacer(20);
            row->Add(*statMembers[r][2], 0, wxALIGN_CENTER_VERTICAL | wxTOP, 8);
            rows->AddSpacer(5);
            rows->Add(row);
        }
        statistics.inner->SetSizer(rows);
    }

    // Waveform and modulation depth with the over-range warning, shown from
    // the start but black on black until a result judges it.
    const DepthPanel depth = MakeDepthPanel(scrolled, DepthLayout{50, 4, {12, 12}, {12, 12}});
    // Only the label pointers are kept. The panel itself is needed once more, when it is added to
    // the column below.
    waveformDepthValueOldProbe = depth.depth;
    waveformModulationDepthValueOldProbe = depth.modulation;
    waveformDepthWarningOldProbe = depth.warning;
    // Overrides the red set by MakeDepthPanel. Because the label stays shown, its space is already
    // taken, and making it visible later is only a change of colour that needs no new layout.
    waveformDepthWarningOldProbe->SetForegroundColour(CustomColor::Black);

    // The order of these calls is the order on screen, not the order in which the panels were
    // made. The two-number calls add blank strips of that width and height.
    column->Add(sampling);
    column->Add(kSpacerWidth, 6);
    column->Add(weighting);
    column->Add(kSpacerWidth, 6);
    column->Add(sensor);
    column->Add(kSpacerWidth, 21);
    column->Add(flicker.holder);
    column->Add(kSpacerWidth, 8);
    column->Add(frequency.holder);
    column->Add(kSpacerWidth, 8);
    column->Add(statistics.holder);
    column->Add(kSpacerWidth, 8);
    column->Add(depth.panel);
    FinishColumn(host, scrolled, column);

    // Aims the shared pointers at this layout, so they are usable without a call to
    // SelectWaveformLayout. The list must match the one there: a control added to one and not the
    // other would leave its pointer on the wrong layout after a switch.
    waveformFlickerCaption = waveformFlickerCaptionOldProbe;
    waveformSyncCheckBox = waveformSyncModeCheckOldProbe;
    waveformLowPassText = waveformLowPassTextOldProbe;
    waveformSamplingNumberCmb = waveformSamplingNumberChoiceOldProbe;
    waveformWeightingFactorCmb = waveformWeightingChoiceOldProbe;
    return true;
}

// Builds the newer layout in the same way as the older one, storing its controls in the NewProbe
// members. It has no sensor buttons and adds a sampling frequency, a table of statistics and the
// SVM value. It doesn't touch the shared pointers, so SelectWaveformLayout(true) must follow
// before they refer to these controls.
bool WaveformTab::InitializeWaveformCurrentDataNewProbe(wxPanel* host)
{
    host->SetForegroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* scrolled =
        new wxScrolledWindow(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
    // Read once here. It decides the starting caption and frequency only: circuit 1 gives the
    // flicker caption and 20000.0, any other value the XYZ caption and 3000.0. A later change of
    // circuit has to update both controls.
    const bool flickerCircuit = m_host.session().conditions()._circuit == 1;

    // Sampling: number, frequency, sync mode and the SVM warning.
    wxCustomRoundedPanel* sampling = ConditionPanel(scrolled, 180);
    wxCustomStaticText* numberCaption =
        Label(sampling, Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), wxDefaultSize, Fonts::font_labels);
    waveformSamplingNumberChoiceNewProbe =
        MakeChoice(sampling, wxSize(100, 24), NumberItems(ConstData::WAVEFORM_SAMPLING_NUMBER_9A),
                   &WaveformTab::OnSamplingNumberSelected);
    // This choice is filled and measured from the same list, unlike the older one, which is sized
    // for four.
    FieldFit::FitChoiceTo(waveformSamplingNumberChoiceNewProbe, NumberItems(ConstData::WAVEFORM_SAMPLING_NUMBER_9A));
    waveformFrequencyLabel = Label(
        sampling, Tr(flickerCircuit ? "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL" : "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL"),
        wxSize(250, 28), Fonts::font_labels);
    // Relabelled with the circuit.
    ColumnWidth::HoldWidest(waveformFrequencyLabel,
                            {Tr("WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL"), Tr("WAVEFORM_DATA_FREQUENCY_XYZ_LABEL")});
    // The argument asks for one decimal, matching the "%.1f" of the starting text; the two should
    // be changed together.
    wxCustomFloatingPointValidator<double> frequencyRule(1);
    frequencyRule.SetLimits(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    // Uses the same bounds, 0 and kPastedFrequencyHighest, that are given to the paste check
    // below, so typing and pasting are held to one range.
    frequencyRule.SetRange(0, kPastedFrequencyHighest);
    waveformSamplingFreqText = new wxCustomTextCtrl(
        sampling, ID_WAVEFORM_SAMPLING_FREQ, CLocalePrintf("%.1f", flickerCircuit ? 20000.0 : 3000.0),
        wxDefaultPosition, wxSize(100, 28), TEXT_STYLE_RIGHT, frequencyRule, Fonts::font_text_default);
    // A paste must be a number within the field's range; the range of the
    // circuit is checked when the field is left.
    waveformSamplingFreqText->LimitPasteToNumbers(false);
    // Focus events don't travel up to parent windows, so this has to be bound on the inner text
    // control; on the custom control around it the loss of focus would go unseen.
    waveformSamplingFreqText->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &WaveformTab::OnWaveformSamplingFreqChanged, this);
    // The length alone doesn't keep a number in range: nine digits such as 999999999 fit the field
    // but exceed 99999999.9, so the numeric bounds are needed as well.
    waveformSamplingFreqText->SetMaxLength(9);
    // Both bounds are in place before the range-checked paste is switched on below.
    waveformSamplingFreqText->SetMinNumValue(0);
    waveformSamplingFreqText->SetMaxNumValue(kPastedFrequencyHighest);
    waveformSamplingFreqText->LimitPasteToNumbersMinMaxChecked(true);
    wxCustomStaticText* frequencyUnit =
        Label(sampling, Tr("WAVEFORM_FREQ_UNIT"), wxSize(50, 28), Fonts::font_text_default);
    waveformSyncModeCheckNewProbe = SyncModeCheck(sampling, wxColour(50, 50, 50));
    waveformSyncModeCheckNewProbe->Bind(wxEVT_CHECKBOX, &WaveformTab::checkWaveformSyncModeClick, this);
    // Created visible so that the sizer below counts its width; it is hidden once the panel's
    // minimum is fixed.
    waveformSvmWarningLabel = Label(sampling, Tr("WAVEFORM_SVM_WARNING"), wxDefaultSize, Fonts::font_labels);
    waveformSvmWarningLabel->SetForegroundColour(*wxRED);
    {
        auto* rows = new wxBoxSizer(wxVERTICAL);
        rows->Add(SamplingNumberRow(numberCaption, waveformSamplingNumberChoiceNewProbe, 5), 0, wxTOP, 10);
        rows->AddSpacer(5);
        auto* freq = new wxBoxSizer(wxHORIZONTAL);
        freq->AddSpacer(10);
        freq->Add(waveformFrequencyLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
        freq->AddSpacer(0);
        // The border is below the field while the texts beside it have theirs above; with vertical
        // centring this moves the field up and the texts down.
        freq->Add(waveformSamplingFreqText, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 5);
        freq->AddSpacer(5);
        freq->Add(frequencyUnit, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
        rows->Add(freq, 0, wxTOP, 10);
        rows->AddSpacer(5);
        rows->Add(waveformSyncModeCheckNewProbe, 0, wxTOP | wxLEFT, 10);
        rows->AddSpacer(5);
        auto* warning = new wxBoxSizer(wxHORIZONTAL);
        warning->AddSpacer(0);
        warning->Add(waveformSvmWarningLabel, 2);
        rows->Add(warning, 0, wxTOP | wxLEFT, 10);
        rows->AddSpacer(5);
        sampling->SetSizer(rows);
        // wxGTK's wider caption pushes the field and its unit past the
        // panel's given width: the panel grows to its row instead.
        sampling->SetMinSize(wxSize(std::max(kColumnWidth, rows->GetMinSize().x), sampling->GetMinSize().y));
        // Comes after the measurement, which therefore included the warning: a widest row of 460
        // makes the panel 460 wide, one of 400 leaves it at 426. Hidden earlier, the label would
        // not have been counted and could be too wide when shown.
        waveformSvmWarningLabel->Hide();
    }

    // Weighting factor: the six of the older layout and the two SVM ones.
    wxCustomRoundedPanel* weighting = ConditionPanel(scrolled, 100);
    wxCustomStaticText* weightingCaption =
        Label(weighting, Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL"), wxDefaultSize, Fonts::font_labels);
    waveformWeightingAsteriskNewProbe = Label(weighting, "*", wxDefaultSize, Fonts::font_wm_data_value);
    // A copy of the host's list, so the SVM names appended next don't end up in the host's own
    // data.
    std::vector<wxString> filters =
        Settings::FlickerStandards == "VESA" ? m_host.WaveformFilterNamesVesa() : m_host.WaveformFilterNamesJeita();
    // The SVM names go after those of the standard, so the positions of the standard's filters are
    // the same as in the older layout. As in WeightingEntries, both iterators must refer to one
    // vector.
    filters.insert(filters.end(), m_host.WaveformCieFilterNames().begin(), m_host.WaveformCieFilterNames().end());
    waveformWeightingChoiceNewProbe =
        MakeChoice(weighting, wxSize(150, 24), filters, &WaveformTab::OnWeightingFactorSelected);
    // The choice starts with one standard's names but is sized for both plus the SVM ones, so a
    // change of standard doesn't cut a longer name.
    FieldFit::FitChoiceTo(waveformWeightingChoiceNewProbe, WeightingEntries(m_host, true));
    waveformLowPassTextNewProbe = LowPassField(weighting);
    waveformLowPassTextNewProbe->GetTextCtrl()->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    waveformLowPassUnitNewProbe = Label(weighting, "[Hz]", wxSize(50, 28), Fonts::font_text_default);
    waveformUserFileCaptionNewProbe =
        Label(weighting, Tr("WAVEFORM_DATA_USER_FILE"), wxDefaultSize, Fonts::font_labels);
    waveformUserFileTextNewProbe = UserFileField(weighting);
    {
        auto* rows = new wxBoxSizer(wxVERTICAL);
        auto* filter = new wxBoxSizer(wxHORIZONTAL);
        filter->AddSpacer(10);
        filter->Add(weightingCaption, 0, wxTOP, 10);
        filter->AddSpacer(5);
        // Keeps the asterisk's place while it is hidden, so the choice doesn't move when it
        // appears. The low-pass field and unit use the same flag, which is why this row needs no
        // held minimum width like the older one.
        filter->Add(waveformWeightingAsteriskNewProbe, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
        filter->AddSpacer(15);
        filter->Add(waveformWeightingChoiceNewProbe, 0, wxTOP, 5);
        filter->AddSpacer(5);
        filter->Add(waveformLowPassTextNewProbe, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        filter->AddSpacer(5);
        filter->Add(waveformLowPassUnitNewProbe, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 7);
        rows->Add(filter, 0, wxTOP, 10);
        auto* file = new wxBoxSizer(wxHORIZONTAL);
        file->AddSpacer(10);
        // Has no reserve flag, so the caption and path take up no space until they are shown; the
        // window needs a new layout at that point.
        file->Add(waveformUserFileCaptionNewProbe, 2);
        file->AddSpacer(67);
        file->Add(waveformUserFileTextNewProbe, 2);
        rows->Add(file, 0, wxTOP, 10);
        // The sizer is set before the controls are hidden; those with the reserve flag still count
        // towards its size, the caption and path of the user file don't.
        weighting->SetSizer(rows);
        for (wxWindow* hidden : std::initializer_list<wxWindow*>{
                 waveformWeightingAsteriskNewProbe, waveformLowPassTextNewProbe, waveformLowPassUnitNewProbe,
                 waveformUserFileCaptionNewProbe, waveformUserFileTextNewProbe})
            hidden->Hide();
    }

    // Flicker value.
    ValuePanel flicker = MakeValuePanel(scrolled, 0, 0);
    waveformFlickerCaptionNewProbe =
        Label(flicker.inner, Tr("WAVEFORM_FLICKER_UPDATED_LABEL"), wxSize(154, 30), Fonts::font_labels);
    ColumnWidth::HoldWidest(waveformFlickerCaptionNewProbe, FlickerCaptions());
    waveformFlickerValueNewProbe = Label(flicker.inner, "----", wxSize(150, 30), Fonts::font_wm_data_value,
                                         ID_WAVEFORM_FLICKER_VALUE, wxALIGN_RIGHT);
    // Kept in a member, unlike the older layout's unit, so it can be reached directly when the
    // displayed quantity changes.
    waveformFlickerUnitNewProbe = Label(flicker.inner, Tr("WAVEFORM_FLICKER_UNIT"), wxSize(30, 30),
                                        Fonts::font_wm_data_unit, ID_WAVEFORM_FLICKER_UNIT);
    AddValueRow(flicker.inner, waveformFlickerCaptionNewProbe, waveformFlickerValueNewProbe,
                waveformFlickerUnitNewProbe, 14);

    // Detected frequency.
    ValuePanel frequency = MakeValuePanel(scrolled, 0, 0);
    wxCustomStaticText* frequencyCaption =
        Label(frequency.inner, Tr("WAVEFORM_DETECTED_FREQ_UPDATED_LABEL"), wxSize(154, 30), Fonts::font_labels);
    waveformDetectedFreqValueNewProbe =
        Label(frequency.inner, "----", wxSize(150, 30), Fonts::font_wm_data_value, wxID_ANY, wxALIGN_RIGHT);
    AddValueRow(frequency.inner, frequencyCaption, waveformDetectedFreqValueNewProbe,
                Label(frequency.inner, Tr("WAVEFORM_DETECTED_FREQ_UNIT"), wxSize(30, 30), Fonts::font_wm_data_unit,
                      ID_WAVEFORM_FREQ_UNIT),
                14);

    // Weighted-data statistics: a 4 x 6 table over the five series.
    auto* statistics = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxSize(kColumnWidth, 170));
    statistics->SetBackgroundColour(wxColour(50, 50, 50));
    // A child panel drawn over the outer one; the part of the outer panel left uncovered forms the
    // frame.
    auto* statisticsInner = new wxPanel(statistics, wxID_ANY);
    statisticsInner->SetBackgroundColour(CustomColor::Black);
    {
        auto* frame = new wxBoxSizer(wxVERTICAL);
        frame->Add(statisticsInner, 1, wxEXPAND | wxALL, 2);
        statistics->SetSizer(frame);
        // The later of two colour calls on this panel is the one that counts, so the frame is
        // drawn in this grey.
        statistics->SetBackgroundColour(CustomColor::CustomGray3);
    }
    waveformWeightedDataCaptionNewProbe =
        Label(statisticsInner, Tr("WAVEFORM_WEIGHTED_DATA_LABEL"), wxDefaultSize, Fonts::font_labels);
    // The caption was made with wxDefaultSize and so has no minimum from Label; this call provides
    // the reserved width.
    ColumnWidth::HoldWidest(waveformWeightedDataCaptionNewProbe, WeightedDataCaptions());
    auto* gridHost = new wxPanel(statisticsInner, wxID_ANY, wxDefaultPosition, wxSize(kColumnWidth, 170));
    gridHost->SetBackgroundColour(CustomColor::Black);
    // The height of 112 is four rows of 28 pixels, so the table fits exactly with no scrolling.
    // Changing the number of rows or their height means changing this number too.
    waveformWeightedDataGrid =
        new wxCustomGrid(gridHost, ID_WAVEFORM_WEIGHTED_GRID, wxDefaultPosition, wxSize(kColumnWidth, 112),
                         wxBORDER_NONE, "grid", wxEmptyString, Fonts::font_default, false, false);
    {
        wxCustomGrid* grid = waveformWeightedDataGrid;
        // The cells must exist before values or sizes are set on them. Row 0 holds the names of
        // the series and column 0 those of the statistics, which leaves 3 x 5 cells for the
        // results.
        grid->CreateGrid(4, 6, wxGrid::wxGridSelectNone);
        // The grid's own headers are reduced to nothing because the first row and column of
        // ordinary cells serve as headers.
        grid->SetRowLabelSize(0);
        grid->SetColLabelSize(0);
        grid->SetDefaultRowSize(28, false);
        // The scrollbars are switched off because the grid is sized to show all its cells; the
        // surrounding column does the scrolling.
        grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
        grid->setCellDragEnabled(false);
        grid->SetScrollbars(0, 0, 0, 0, 0, 0);
        // Both mouse buttons go to one handler, which keeps the clicks from reaching the grid's
        // own processing.
        grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &WaveformTab::OnWeightedDataGridClick, this);
        grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &WaveformTab::OnWeightedDataGridClick, this);
        grid->SetGridLineColour(CustomColor::CustomGray3);
        // Starts at 1 to skip the corner cell, so column c takes label c - 1: column 1 gets label
        // 0 and column 5 gets label 4. If the host has fewer labels, the size check leaves the
        // remaining headers empty instead of reading past the end.
        for (int c = 1; c <= 5; ++c) {
            if (static_cast<size_t>(c - 1) < m_host.WaveformCurrentDataLabels().size())
                grid->SetCellValue(0, c, m_host.WaveformCurrentDataLabels()[static_cast<size_t>(c - 1)]);
            // Five columns of at least 69 pixels take 345 of the 426, which leaves 81 for the
            // column of captions.
            grid->SetColMinimalWidth(c, 69);
            grid->AutoSizeColLabelSize(c);
        }
        // Same shift as for the columns: rows 1 to 3 take labels 0 to 2, and a missing label
        // leaves its cell blank.
        for (int r = 1; r <= 3; ++r) {
            if (static_cast<size_t>(r - 1) < m_host.WaveformStatLabels().size())
                grid->SetCellValue(r, 0, m_host.WaveformStatLabels()[static_cast<size_t>(r - 1)]);
            grid->SetRowMinimalHeight(r, 27);
        }
        // Blanks the 15 result cells only; row 0 and column 0 are outside both loops, so the
        // headers written above stay.
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 3; ++r)
                grid->GetTable()->SetValue(r, c, wxEmptyString);
        }
    }
    {
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(waveformWeightedDataCaptionNewProbe, 0, wxTOP | wxLEFT, 5);
        inner->Add(0, 5);
        inner->Add(gridHost);
        statisticsInner->SetSizer(inner);
        // The grid gets its own host and sizer, which put a 12-pixel gap above it inside the black
        // area.
        auto* hostSizer = new wxBoxSizer(wxVERTICAL);
        hostSizer->AddSpacer(12);
        hostSizer->Add(waveformWeightedDataGrid);
        gridHost->SetSizer(hostSizer);
        waveformWeightedDataGrid->SetDefaultGridLinePen(wxPen(CustomColor::CustomGray3, 2, wxPENSTYLE_SOLID));
    }

    // Waveform and modulation depth with the over-range warning; the
    // modulation row has no borders.
    const DepthPanel depth = MakeDepthPanel(scrolled, DepthLayout{30, 2, {3, 0}, {5, 0}});
    // The struct can be dropped after these copies, as in the older layout; the column below takes
    // the panel.
    waveformDepthValueNewProbe = depth.depth;
    waveformModulationDepthValueNewProbe = depth.modulation;
    waveformDepthWarningNewProbe = depth.warning;
    // Hidden outright here, so making it visible needs Show and a new layout and not just a
    // colour; the label keeps the red from MakeDepthPanel.
    waveformDepthWarningNewProbe->Hide();

    // SVM value, hidden until an SVM weighting is chosen.
    auto* svm = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxSize(kSpacerWidth, 40));
    svm->SetBackgroundColour(CustomColor::Black);
    waveformSvmCaption = Label(svm, Tr("WAVEFORM_SVM_LABEL"), wxDefaultSize, Fonts::font_labels);
    waveformSvmAsterisk = Label(svm, "*", wxDefaultSize, Fonts::font_labels);
    waveformSvmValue = Label(svm, "----", wxSize(150, 30), Fonts::font_labels, ID_WAVEFORM_SVM_VALUE, wxALIGN_RIGHT);
    waveformSvmValue->Enable(true);
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(5);
        // The reserve flag on the caption, asterisk and value keeps the row's height and positions
        // while they are hidden, so showing them moves nothing else in the column.
        row->Add(waveformSvmCaption, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        row->AddSpacer(5);
        row->Add(waveformSvmAsterisk, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        row->Add(129, 0);
        row->Add(waveformSvmValue, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        svm->SetSizer(row);
        // Hides the three labels but not their panel, which stays as a black strip; code that
        // shows the SVM value has to show each label.
        for (wxWindow* hidden :
             std::initializer_list<wxWindow*>{waveformSvmCaption, waveformSvmAsterisk, waveformSvmValue})
            hidden->Hide();
    }

    column->Add(sampling);
    column->Add(kSpacerWidth, 6);
    column->Add(weighting);
    column->Add(kSpacerWidth, 6);
    column->Add(flicker.holder);
    column->Add(kSpacerWidth, 6);
    column->Add(frequency.holder);
    column->Add(kSpacerWidth, 6);
    column->Add(statistics);
    column->Add(kSpacerWidth, 6);
    column->Add(depth.panel);
    // Takes up the height left over when the host is taller than the content, which pushes the SVM
    // strip to the bottom. When the content is taller, this shrinks to nothing and the strip
    // follows the depth panel.
    column->AddStretchSpacer(1);
    column->Add(svm, 0, wxEXPAND | wxBOTTOM, 8);
    FinishColumn(host, scrolled, column);
    return true;
}

// Passes the host straight on and returns true without looking at the result of the inner call; if
// that ever gains a failing path, it has to be forwarded here.
bool WaveformTab::InitializeCenterLeftWaveformTabOldProbe(wxPanel* host)
{
    InitializeWaveformCurrentDataOldProbe(host);
    return true;
}

// The counterpart for the newer layout. The shared pointers are left as they were, so a call to
// SelectWaveformLayout has to follow when this layout is to be used.
bool WaveformTab::InitializeCenterLeftWaveformTabNewProbe(wxPanel* host)
{
    InitializeWaveformCurrentDataNewProbe(host);
    return true;
}

// Re-aims the five shared pointers, so code using them works on one layout without asking which.
// Nothing is shown, hidden or copied: values entered in the other layout stay there. The chosen
// layout must have been built first, since its members are handed over unchecked. Pointers fetched
// from the shared members before a switch still refer to the old layout.
void WaveformTab::SelectWaveformLayout(bool mx9Series)
{
    waveformSamplingNumberCmb = mx9Series ? waveformSamplingNumberChoiceNewProbe : waveformSamplingNumberChoiceOldProbe;
    waveformSyncCheckBox = mx9Series ? waveformSyncModeCheckNewProbe : waveformSyncModeCheckOldProbe;
    waveformWeightingFactorCmb = mx9Series ? waveformWeightingChoiceNewProbe : waveformWeightingChoiceOldProbe;
    waveformLowPassText = mx9Series ? waveformLowPassTextNewProbe : waveformLowPassTextOldProbe;
    waveformFlickerCaption = mx9Series ? waveformFlickerCaptionNewProbe : waveformFlickerCaptionOldProbe;
}

// Bound to left and right clicks. While the waveform tab's button is selected the handler returns
// without Skip, which ends the event here, so the grid neither moves its cursor nor passes the
// click on. If the button is missing or another tab is selected, Skip lets the normal handling go
// ahead. The null test must stay first, as isSelected is called on the same pointer.
void WaveformTab::OnWeightedDataGridClick(wxGridEvent& event)
{
    // The table only shows values: no selection and no menu here.
    if (m_host.WaveformTabButton() != nullptr && m_host.WaveformTabButton()->isSelected())
        return;
    event.Skip();
}

}  // namespace Chroma
