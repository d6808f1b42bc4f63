/*
 * Builds the VRR tab in two halves and looks after its conditions. One half holds the condition
 * fields above the range tables; the other holds the graph with its bars above the results list,
 * which is made of a corner, a header and a data grid kept at matching column widths. A field that
 * loses the focus is read, checked or rewritten; a valid sampling frequency goes into the
 * session's conditions and sets the longest measurement time shown. The graph is painted from two
 * pictures, the curves and the range overlay. During a measurement the controls are locked through
 * updateVRRControlState.
 */
#include "tabs/vrr/VrrTab.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "core/AppConfig.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/MainWindowConfig.h"
#include "core/WaveformData.h"
#include "export/VrrColumns.h"
#include "measurement/TabHost.h"
#include "tabs/ColumnWidth.h"
#include "tabs/DataGrids.h"
#include "tabs/GraphMenus.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomRoundedPanel.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

// Every label made by Label carries this one id, so a search by id cannot tell them apart; use the
// stored pointers.
constexpr int kLabelId = 6013;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
// What a range table cell shows before it has a value.
const wxString kNoValue = "----";
// Only for the pictures made before the graph has a size of its own. The graph's minimum size is
// set to 1 by 1, so these numbers do not hold the window open.
constexpr int kFirstImageWidth = 1350, kFirstImageHeight = 344;
// The JEITA speed the graphs are first drawn with, its value at start.
constexpr float kFirstImageSpeed = 1.0f;

wxString Tr(const char* key) { return wxGetTranslation(key); }

// The number a field begins with, read in the C locale; 0 when it begins
// with none (an empty field included).
double LeadingNumber(const wxString& text)
{
    // The pointers below lead into this copy, so it must live until the number has been read.
    const std::string s(text.utf8_str());
    const char* first = s.c_str();
    // std::from_chars does not skip blanks itself and would read no number from a padded text.
    while (*first == ' ' || *first == '\t')
        ++first;
    double value = 0;
    // Reading stops at the first character that does not fit: "60.5 Hz" gives 60.5, and "12,5"
    // gives 12, as the point is the only decimal sign whatever the system's language.
    const std::from_chars_result read = std::from_chars(first, s.c_str() + s.size(), value);
    // A number too large for a double reports an error as well and so also counts as 0.
    return read.ec == std::errc() ? value : 0;
}

// A label of its text's size; given a size, of at least that size, grown
// to its text where this toolkit's font is wider than that size allows.
wxCustomStaticText* Label(wxWindow* parent, const wxString& text, const wxFont& font,
                          const wxSize& size = wxDefaultSize)
{
    auto* label = new wxCustomStaticText(parent, kLabelId, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // The font has to be set before anything is measured, otherwise the sizes below would belong
    // to the default font.
    label->SetFont(font);
    if (size != wxDefaultSize) {
        // The best size of a text that begins with blanks can fall short of
        // what the label draws; its extent does not.
        const wxSize best = label->GetBestSize();
        const wxSize extent = label->GetTextExtent(text);
        // Width and height are each the largest of three: asked for 120 by 28, a text of 140 by 20
        // gets 140 by 28.
        label->SetMinSize(wxSize(std::max({size.x, best.x, extent.x}), std::max({size.y, best.y, extent.y})));
    }
    return label;
}

// The common form of the number fields. The limits beyond the rule and the handler for losing the
// focus are left to the caller.
wxCustomTextCtrl* Entry(wxWindow* parent, int id, const wxString& value, const wxValidator& rule, unsigned maxLength)
{
    auto* entry = new wxCustomTextCtrl(parent, id, value, wxDefaultPosition, wxSize(120, 28), TEXT_STYLE_RIGHT, rule,
                                       Fonts::font_text_default);
    entry->SetMaxLength(maxLength);
    entry->LimitPasteToNumbers(false);
    return entry;
}

// The grey box with white text that each visible condition sits in; LayOutBox later gives it its
// content and smallest size.
wxCustomRoundedPanel* ConditionBox(wxWindow* parent)
{
    auto* box = new wxCustomRoundedPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    box->SetBackgroundColour(CustomColor::CustomGray);
    box->SetForegroundColour(*wxWHITE);
    return box;
}

// A condition box's row: its captions, a gap, the entry (or entries in
// the same place, each with its top border) and the unit; in a box of at
// least 426 x 70. The place of the entries is as wide as the widest of
// them, so the unit stays where it is whichever one shows.
void LayOutBox(wxWindow* box, wxSizer* captions, int gap, const std::vector<std::pair<wxWindow*, int>>& entries,
               wxWindow* unit)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(5);
    row->Add(captions, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    row->AddSpacer(gap);
    auto* place = new wxBoxSizer(wxHORIZONTAL);
    int widest = 0;
    for (const auto& [entry, top] : entries) {
        place->Add(entry, 0, wxALIGN_CENTER_VERTICAL | wxTOP, top);
        // Measured for hidden entries too, so that swapping one entry for the other does not move
        // the unit.
        widest = std::max(widest, entry->GetEffectiveMinSize().x);
    }
    place->SetMinSize(wxSize(widest, -1));
    row->Add(place, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(5);
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    // Two empty spacers set the smallest size: one of no width holds the row 70 high, and one of
    // no height holds the column 426 wide. The box can still grow past both.
    auto* tall = new wxBoxSizer(wxHORIZONTAL);
    tall->Add(0, 70);
    tall->Add(row, 1, wxEXPAND);
    auto* wide = new wxBoxSizer(wxVERTICAL);
    wide->Add(426, 0);
    wide->Add(tall, 1, wxEXPAND);
    box->SetSizer(wide);
}

// One range table: six rows (the whole record, ranges 1 to 5) of three
// columns, every cell "----", nothing selectable.
wxCustomGrid* RangeGrid(wxWindow* parent, int id, const std::vector<const char*>& columnKeys)
{
    auto* grid = new wxCustomGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxString(),
                                  Tr("VRR_RANGE_TABLE_RANGE_NO"), Fonts::font_range_label, false, false);
    // The cells must exist before sizes, labels and values can be set, so this comes first.
    grid->CreateGrid(6, 3, wxGrid::wxGridSelectCells);
    grid->SetSelectionMode(wxGrid::wxGridSelectNone);
    grid->SetLabelFont(Fonts::font_range_label);
    grid->SetDefaultCellTextColor(CustomColor::White);
    grid->SetColLabelSize(40);
    grid->SetCornerLabelSize(96);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (int col = 0; col < 3; ++col) {
        grid->SetColSize(col, 110);
        // Three columns are filled whatever the list holds, so columnKeys must have at least three
        // entries.
        grid->SetColLabelValue(col, Tr(columnKeys[static_cast<size_t>(col)]));
    }
    for (int row = 0; row < 6; ++row) {
        grid->SetRowSize(row, 24);
        // Row 0 is the whole record and row n is range n, labelled "01" to "05", so a range's
        // number is also its row.
        grid->SetRowLabelValue(row, row == 0 ? wxString("\tALL") : CLocalePrintf("\t%02d", row));
        for (int col = 0; col < 3; ++col)
            grid->SetCellValue(row, col, kNoValue);
    }
    return grid;
}

// The corner, the header and the data grid all get the same id, so handlers must tell them apart
// by pointer.
wxCustomGrid* ListGrid(wxWindow* parent, bool ownSelection, bool editing)
{
    return new wxCustomGrid(parent, 25020, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxString(), wxString(),
                            Fonts::font_labels, ownSelection, editing);
}

// A small square in a curve's colour, placed beside that curve's check box as a legend.
wxPanel* ColourKey(wxWindow* parent, const wxColour& colour)
{
    auto* key = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), kPanelStyle, "panel");
    key->SetBackgroundColour(colour);
    return key;
}

}  // namespace

// Makes no controls. The two Initialize methods do that, each in the panel it is given, and the
// handlers below rely on their having run.
VrrTab::VrrTab(TabHost& host) : m_host(host) {}

// ---- Conditions and range tables ---------------------------------------------------

bool VrrTab::InitializeVRRCurrentData(wxPanel* panel)
{
    panel->SetForegroundColour(*wxWHITE);
    // All conditions and tables sit in a scrolled window, so they can still be reached when the
    // panel is smaller than they are.
    auto* scrolled =
        new wxScrolledWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
    auto* outerColumn = new wxBoxSizer(wxVERTICAL);
    auto* conditionsColumn = new wxBoxSizer(wxVERTICAL);
    auto* tableColumn = new wxBoxSizer(wxVERTICAL);

    wxCustomFloatingPointValidator<double> frequencyRule(1);
    // A wide limit for typing only. The circuit's own range is tested when the field loses the
    // focus, since a number half typed may be outside it.
    frequencyRule.SetAllLimits(0, 99999999.9);
    wxCustomFloatingPointValidator<float> secondsRule(3);

    // The range and the starting value of the frequency both depend on the circuit that is set
    // while the tab is built.
    const int circuit = m_host.session().conditions()._circuit;
    const MainWindowConfig::Range range = MainWindowConfig::VRRSamplingFrequencyRange(circuit);

    // Sampling frequency.
    wxCustomRoundedPanel* frequencyBox = ConditionBox(scrolled);
    wxCustomStaticText* frequencyCaption =
        Label(frequencyBox, Tr("VRR_WINDOW_SAMPLING_FREQUENCY_LABEL"), Fonts::font_labels);
    // The range labels take the width of the range they show.
    vrrSamplingFreqRangeLabel =
        Label(frequencyBox, CLocalePrintf("(%0.1f ~ %0.1f)", range.lower, range.upper), Fonts::font_labels);
    wxCustomStaticText* frequencyUnit = Label(frequencyBox, "[Hz]", Fonts::font_labels);
    vrrSamplingFreqText =
        Entry(frequencyBox, 25001, CLocalePrintf("%.1F", MainWindowConfig::VRRDefaultSamplingFrequency(circuit)),
              frequencyRule, 9);
    // The same limits as the validator's, given to the entry itself for its check of pasted
    // numbers.
    vrrSamplingFreqText->SetMinNumValue(0);
    vrrSamplingFreqText->SetMaxNumValue(99999999.9);
    vrrSamplingFreqText->LimitPasteToNumbersMinMaxChecked(true);
    // Bound to the inner text control, because that is the window that holds the focus while the
    // user types.
    vrrSamplingFreqText->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &VrrTab::OnVRRSamplingFreqChanged, this);
    // The older series samples at 3000 Hz; the blanks set the text where the
    // field's number would stand.
    vrrFixedFrequencyLabel = Label(frequencyBox, wxString("  ") + wxString(' ', 12) + CLocalePrintf("%.1F", 3000.0),
                                   Fonts::font_text_default, wxSize(120, 28));
    // The label shares the entry's place in the box, so one of the two is hidden at a time; the
    // entry is the one shown at first.
    vrrFixedFrequencyLabel->Hide();
    // Either series' range: the older one's fixed frequency, the other's two
    // circuits.
    ColumnWidth::HoldWidest(vrrSamplingFreqRangeLabel,
                            {CatalogFormat::Translate("VRR_7_DEVICE_SAMPLING_FREQUENCY"),
                             MainWindowConfig::VRRRangeLabel(0), MainWindowConfig::VRRRangeLabel(1)});
    {
        auto* captions = new wxBoxSizer(wxVERTICAL);
        captions->AddSpacer(10);
        captions->Add(frequencyCaption);
        captions->Add(vrrSamplingFreqRangeLabel);
        LayOutBox(frequencyBox, captions, 123, {{vrrSamplingFreqText, 5}, {vrrFixedFrequencyLabel, 15}}, frequencyUnit);
    }

    // Measurement time: its range follows the frequency just written.
    const double longest = MainWindowConfig::VRRMeasurementTimeUpper(LeadingNumber(vrrSamplingFreqText->GetValue()));
    wxCustomRoundedPanel* timeBox = ConditionBox(scrolled);
    wxCustomStaticText* timeCaption = Label(timeBox, Tr("VRR_MEASURE_TIME_LABEL"), Fonts::font_labels);
    vrrMeasureTimeRangeLabel = Label(timeBox, CLocalePrintf("(%0.3f ~ %0.3f)", 0.1, longest), Fonts::font_labels);
    // Starts empty. Its width is held below for the text it can show later, so that the box need
    // not change when it does.
    vrrObservationTimeLabel = Label(timeBox, wxString(), Fonts::font_labels);
    wxCustomStaticText* timeUnit = Label(timeBox, Tr("VRR_WINDOW_MEASUREMENT_TIME_UNIT"), Fonts::font_labels);
    vrrMeasureTimeText = Entry(timeBox, 25003, CLocalePrintf("%.3F", 1.0), secondsRule, 11);
    // The measurement time and the VRRF window share this handler, which rewrites both fields
    // whichever one was left.
    vrrMeasureTimeText->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &VrrTab::OnVRRTimeChanged, this);
    // The longest time follows the frequency: the ends of each circuit's
    // range give every width it can take.
    std::vector<wxString> timeRanges;
    // Two circuits with two ends each give four texts to measure.
    for (int c : {0, 1}) {
        const MainWindowConfig::Range frequencies = MainWindowConfig::VRRSamplingFrequencyRange(c);
        for (double frequency : {frequencies.lower, frequencies.upper})
            timeRanges.push_back(
                CLocalePrintf("(%0.3f ~ %0.3f)", 0.1, MainWindowConfig::VRRMeasurementTimeUpper(frequency)));
    }
    ColumnWidth::HoldWidest(vrrMeasureTimeRangeLabel, timeRanges);
    ColumnWidth::HoldWidest(vrrObservationTimeLabel, {CatalogFormat::Translate("VRR_7_DEVICE_OBSERVATION_TIME_RANGE")});
    {
        auto* captions = new wxBoxSizer(wxVERTICAL);
        captions->AddSpacer(9);
        captions->Add(timeCaption);
        captions->Add(vrrMeasureTimeRangeLabel);
        captions->Add(vrrObservationTimeLabel);
        LayOutBox(timeBox, captions, 123, {{vrrMeasureTimeText, 5}}, timeUnit);
    }

    // VRRF window.
    wxCustomRoundedPanel* windowBox = ConditionBox(scrolled);
    wxCustomStaticText* windowCaption = Label(windowBox, Tr("VRR_WINDOW_VRRF_LABEL"), Fonts::font_labels);
    wxCustomStaticText* windowUnit = Label(windowBox, Tr("VRR_WINDOW_WINDOW_FOR_VRRF_UNIT"), Fonts::font_labels);
    wxCustomStaticText* windowRange = Label(windowBox, CLocalePrintf("(%0.3f ~ %0.3f)", 0.1, 0.5), Fonts::font_labels);
    // Starts at 0.15, inside the 0.1 to 0.5 that the caption states. The caption is plain text;
    // the handler only brings the number to three decimals.
    vrrTrendWindowText = Entry(windowBox, 25005, CLocalePrintf("%.3F", 0.15), secondsRule, 11);
    vrrTrendWindowText->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &VrrTab::OnVRRTimeChanged, this);
    {
        auto* captions = new wxBoxSizer(wxVERTICAL);
        captions->Add(windowCaption);
        captions->Add(windowRange);
        captions->AddSpacer(5);
        LayOutBox(windowBox, captions, 106, {{vrrTrendWindowText, 5}}, windowUnit);
    }

    // The weighting box carries the setting but is never shown.
    vrrWeightingPanel = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    auto* weightingInner =
        new wxPanel(vrrWeightingPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    // Both the outer and the inner panel get the same colours and smallest size, so the two look
    // like one box.
    for (wxPanel* p : {vrrWeightingPanel, weightingInner}) {
        p->SetBackgroundColour(CustomColor::CustomGray);
        p->SetForegroundColour(*wxWHITE);
        p->SetMinSize(wxSize(426, 108));
    }
    // wxChoice takes its entries as an array of wxString, so the constants are copied into a
    // vector whose data can be passed on.
    const std::vector<wxString> weightings(ConstData::VRR_WEIGHTING_FACTOR.begin(),
                                           ConstData::VRR_WEIGHTING_FACTOR.end());
    wxCustomStaticText* weightingCaption = Label(weightingInner, Tr("VRR_WEIGHTING_FACTOR_LABEL"), Fonts::font_labels);
    vrrWeightingFactorCmb =
        new wxChoice(weightingInner, wxID_ANY, wxDefaultPosition, wxSize(120, 28), static_cast<int>(weightings.size()),
                     weightings.data(), 0, wxDefaultValidator, "choice");
    vrrWeightingFactorCmb->SetFont(Fonts::font_labels);
    vrrWeightingFactorCmb->Bind(wxEVT_CHOICE, &VrrTab::OnVRRWeightingFactorSelected, this);
    // Sends the wheel to the host's handler, as the tab's buttons do, so that turning it over the
    // list goes there first instead of changing the selection.
    vrrWeightingFactorCmb->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    wxCustomStaticText* pathCaption =
        Label(weightingInner, Tr("VRR_WEIGHTING_FACTOR_FILEPATH_LABEL"), Fonts::font_labels);
    // Read-only: the path comes from the settings and is filled in by updateVRRControlState.
    vrrUserFilePathText = new wxCustomTextCtrl(weightingInner, 25022, wxString(), wxPoint(0, 3), wxSize(400, 27),
                                               TEXT_STYLE_PATH_READONLY, wxDefaultValidator, Fonts::font_default);
    {
        auto* first = new wxBoxSizer(wxHORIZONTAL);
        first->AddSpacer(5);
        first->Add(weightingCaption);
        first->AddSpacer(68);
        first->Add(vrrWeightingFactorCmb);
        auto* second = new wxBoxSizer(wxHORIZONTAL);
        second->AddSpacer(5);
        second->Add(pathCaption);
        second->AddSpacer(20);
        second->Add(vrrUserFilePathText);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(first, 0, wxTOP, 20);
        inner->AddSpacer(10);
        inner->Add(second, 0, wxTOP, 10);
        weightingInner->SetSizer(inner);
        auto* outer = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(weightingInner, 0, wxEXPAND | wxRIGHT, 10);
        vrrWeightingPanel->SetSizer(outer);
    }
    // A hidden window takes no room in the column, but its choice still works as a value:
    // updateVRRControlState reads the selection from it.
    vrrWeightingPanel->Hide();

    // The range tables and their save button.
    auto* tablePanel = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    // Both tables have the same rows, so one range reads across them: its start, end and flicker
    // index above, and the largest, smallest and average trend below.
    vrrRangeTableGrid = RangeGrid(
        tablePanel, 25034, {"VRR_RANGE_TABLE_START_DATA", "VRR_RANGE_TABLE_END_DATA", "VRR_RANGE_TABLE_FLICKER_INDEX"});
    vrrRangeTrendGrid = RangeGrid(
        tablePanel, 25035, {"VRR_RANGE_TABLE_TREND_MAX", "VRR_RANGE_TABLE_TREND_MIN", "VRR_RANGE_TABLE_TREND_AVE"});
    vrrSaveRangeDataButton = new wxCustomSaveRangeButton(tablePanel, 25036, Tr("VRR_SAVE_RANGE_DATA_LABEL"), "panel",
                                                         *wxBLACK, wxSize(170, 40));
    vrrSaveRangeDataButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    vrrSaveRangeDataButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRSaveRangeDataClick, this);
    {
        auto* tables = new wxBoxSizer(wxVERTICAL);
        tables->Add(vrrRangeTableGrid);
        tables->AddSpacer(5);
        tables->Add(vrrRangeTrendGrid);
        tables->AddSpacer(5);
        tables->Add(vrrSaveRangeDataButton, 0, wxALIGN_RIGHT, 0);
        tablePanel->SetSizer(tables);
    }

    for (wxWindow* box : std::vector<wxWindow*>{frequencyBox, timeBox, windowBox}) {
        conditionsColumn->Add(box, 0);
        // In a vertical sizer only the height of 6 separates the boxes; the 20 is merely a
        // smallest width.
        conditionsColumn->Add(20, 6);
    }
    conditionsColumn->Add(vrrWeightingPanel, 0);
    conditionsColumn->Layout();
    tableColumn->Add(tablePanel);
    tableColumn->Add(1, 10);
    tableColumn->Layout();
    outerColumn->Add(conditionsColumn, 0);
    // Separates the conditions from the tables by 15 and keeps the column at least 420 wide.
    outerColumn->Add(420, 15);
    outerColumn->Add(tableColumn, 1, wxEXPAND);
    outerColumn->Layout();

    // A scrolled window does not scroll until it has a rate; these are 5 pixels a step in both
    // directions.
    scrolled->SetScrollRate(5, 5);
    scrolled->SetSizer(outerColumn);
    scrolled->Layout();
    // Gives the content the panel's present size at once; from then on the panel's sizer keeps the
    // two together.
    scrolled->SetSize(panel->GetSize());
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(scrolled, 1, wxEXPAND | wxALL, 0);
    panel->SetSizer(panelSizer);
    panel->Layout();
    return true;
}

// ---- Graph and list -----------------------------------------------------------------

bool VrrTab::InitializeVRRListTrend(wxPanel* panel)
{
    // The panel is split into two halves. The upper one, basePanel, stacks the top bar, the tool
    // bar and the graph; the lower one holds the results list. Controls are made first and put
    // into sizers afterwards, so the order of the calls is not the order on the screen.
    panel->SetForegroundColour(*wxWHITE);
    // Starts from a default scale, which the first pictures below are then drawn with.
    vrrAxisScale = AxisScale();
    vrrGraphSizer = new wxBoxSizer(wxVERTICAL);

    auto* basePanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    basePanel->SetBackgroundColour(wxColour(50, 50, 50, wxALPHA_OPAQUE));
    auto* barPanel = new wxPanel(basePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    barPanel->SetBackgroundColour(CustomColor::Black);

    // The range-button bar.
    vrrGraphToolPanel = new wxPanel(basePanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60), kPanelStyle, "panel");
    vrrGraphToolPanel->SetBackgroundColour(CustomColor::Black);
    // The ids run on from 25024 and the clear button already has 25029, so there is room for five
    // range buttons before the ids collide.
    for (size_t i = 0; i < vrrRangeButtons.size(); ++i) {
        vrrRangeButtons[i] =
            new wxCustomRangeButton(vrrGraphToolPanel, 25024 + static_cast<int>(i),
                                    Tr("VRR_RANGE_LABEL") + CLocalePrintf(" %d", static_cast<int>(i) + 1), wxString(),
                                    CustomColor::Black, wxSize(68, 30));
    }
    vrrClearRangeButton =
        new wxCustomButton(vrrGraphToolPanel, 25029, Tr("VRR_WINDOW_CLEAR_BUTTON"), "panel", *wxBLACK, wxSize(100, 44));
    vrrClearAllRangesButton =
        new wxCustomButton(vrrGraphToolPanel, 25030, Tr("VRR_ALL_CLEAR_LABEL"), "panel", *wxBLACK, wxSize(100, 44));
    // The choices come from the host, so a selection here is an index into the host's list of zoom
    // options.
    vrrZoomChoice = new wxChoice(vrrGraphToolPanel, 25031, wxDefaultPosition, wxSize(160, 30),
                                 static_cast<int>(m_host.VrrZoomOptions().size()), m_host.VrrZoomOptions().data(), 0,
                                 wxDefaultValidator, "choice");
    vrrZoomChoice->SetSelection(0);

    // Range 1 is the one chosen when the range sub-tab first shows.
    for (size_t i = 0; i < vrrRangeButtons.size(); ++i)
        vrrRangeButtons[i]->SetSelected(i == 0);
    for (SelectionBox& box : vrrRangeBoxes)
        box.isSelected = false;
    // The box follows vrrActiveRange while the buttons above always mark the first range. The two
    // agree as long as vrrActiveRange is 0 when the tab is built.
    vrrRangeBoxes[static_cast<size_t>(vrrActiveRange)].isSelected = true;
    vrrSelectionBox.kindX = 0;
    vrrSelectionBox.kindY = 2;

    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(13);
        row->Add(vrrZoomChoice, 0, wxALIGN_CENTER_VERTICAL, 0);
        row->AddSpacer(6);
        for (size_t i = 0; i < vrrRangeButtons.size(); ++i) {
            if (i > 0)
                row->AddSpacer(5);
            row->Add(vrrRangeButtons[i], 0, wxALIGN_CENTER_VERTICAL, 0);
        }
        row->AddSpacer(36);
        row->Add(vrrClearRangeButton, 0, wxALIGN_CENTER_VERTICAL, 0);
        row->AddSpacer(13);
        row->Add(vrrClearAllRangesButton, 0, wxALIGN_CENTER_VERTICAL, 0);
        vrrGraphToolPanel->SetSizer(row);
    }
    // The tab opens on the zoom sub-tab, so the range buttons and both clear buttons are hidden
    // and only the zoom choice is left in the bar. This has to match the sub-tab button selected
    // below.
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->Hide();
    vrrClearRangeButton->Hide();
    vrrClearAllRangesButton->Hide();

    // The top bar: sub-tabs, curve check boxes with their colour keys, and
    // the list's save and clear buttons.
    vrrZoomTabButton = new wxListDataButton(barPanel, 25032, Tr("VRR_ZOOM_LABEL"), 1, *wxBLACK, wxSize(124, 46));
    vrrZoomTabButton->selected(true);
    vrrRangeTabButton = new wxListDataButton(barPanel, 25033, Tr("VRR_RANGE_LABEL"), 1, *wxBLACK, wxSize(124, 46));
    vrrRangeTabButton->selected(false);
    // The check boxes are made without text, since a colour key stands between each box and its
    // caption; the name given last is the window's name. All of them start checked.
    auto check = [&](int id, const char* nameKey) {
        auto* box = new wxCustomCheckBox(barPanel, id, wxString(), wxDefaultPosition, wxDefaultSize, Tr(nameKey));
        box->SetBackgroundColour(CustomColor::Black);
        box->SetFont(Fonts::font_labels2);
        box->SetValue(true);
        return box;
    };
    vrrOriginalCheck = check(25008, "NAME_VRR_CHECK_ORIGINAL_DATA");
    vrrWeightedCheck = check(25009, "NAME_VRR_CHECK_WEIGHTED_DATA");
    vrrTrendCheck = check(25009, "NAME_VRR_TREND");
    auto caption = [&](const char* key) {
        auto* label =
            new wxCustomStaticText(barPanel, wxID_ANY, Tr(key), wxDefaultPosition, wxDefaultSize, 0, "staticText");
        label->SetFont(Fonts::font_labels);
        return label;
    };
    vrrOriginalLabel = caption("VRR_ORIGINAL_DATA_CHECK");
    vrrWeightedLabel = caption("VRR_WEIGHTED_DATA_CHECK");
    vrrTrendLabel = caption("VRR_TREND_CHECK");
    // One key for each check box, in the same order: original, weighted, trend.
    wxPanel* originalKey = ColourKey(barPanel, CustomGraphColor::White);
    wxPanel* weightedKey = ColourKey(barPanel, CustomGraphColor::DazzleRose);
    wxPanel* trendKey = ColourKey(barPanel, CustomGraphColor::Malachite);
    vrrListClearButton = new wxCustomButton(barPanel, 25006, Tr("VRR_WINDOW_CLEAR_BUTTON"),
                                            Tr("NAME_WAVEFORM_BTN_CLEAR"), *wxBLACK, wxSize(100, 44));
    vrrListClearButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRClear, this);
    vrrListClearButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    vrrSaveButton =
        new wxCustomButton(barPanel, 25021, Tr("VRR_WINDOW_SAVE_BUTTON"), "panel", *wxBLACK, wxSize(100, 44));
    vrrSaveButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    vrrSaveButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRSaveClick, this);

    // The graph with its overlay; the first images are empty frames.
    vrrGraphPanel = new wxPanel(basePanel, 6014, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    vrrGraphPanel->SetBackgroundColour(CustomColor::Black);
    vrrGraphRowSizer = new wxBoxSizer(wxHORIZONTAL);
    {
        // An empty record: no samples, its series' defaults 1 and 1.
        MX_SDK::VRRData empty;
        // Read once, so that the graph and its overlay are drawn with the same unit.
        const int unit = m_host.GetLuminanceUnit();
        // The pictures are made before the controls because the controls' constructors take them.
        // Indexing the series by name adds an empty one to this local record only, so no stored
        // data change.
        vrrGraphBitmap = vrrRenderer.DrawVRRTrend(
            kFirstImageSpeed, kFirstImageWidth, kFirstImageHeight, empty.raw.data[MX_SDK::kLuminanceSeries],
            empty.filtered.data[MX_SDK::kLuminanceSeries], empty.trend, BackColor::Waveform, vrrAxisScale, true, true,
            true, empty.time, empty.raw.circuit, empty.filtered.circuit, unit, false, 1.0);
        // Drawn at the same size and on the same scale as the graph, because OnVRRGraphPaint lays
        // one over the other from the same corner.
        vrrOverlayBitmap = vrrRenderer.DrawVRRTrendRangeSelection(
            kFirstImageSpeed, kFirstImageWidth, kFirstImageHeight, empty.raw.data[MX_SDK::kLuminanceSeries],
            empty.filtered.data[MX_SDK::kLuminanceSeries], empty.trend, BackColor::Waveform, vrrAxisScale, empty.time,
            empty.raw.circuit, empty.filtered.circuit, unit, vrrSelectionBox, vrrRangeBoxes.data(),
            static_cast<int>(vrrRangeBoxes.size()), -1, 1.0);
    }
    const wxString graphName = Tr("NAME_WAVEFORM_GRAPH_WAVEFORM");
    vrrGraph = new wxCustomGenericStaticBitmap(vrrGraphPanel, 25007, vrrGraphBitmap, wxDefaultPosition, wxDefaultSize,
                                               wxBORDER_NONE, graphName);
    vrrGraph->SetAutoLayout(true);
    // The painting is taken over here, since the control itself knows just one picture and two
    // have to be combined.
    vrrGraph->Bind(wxEVT_PAINT, &VrrTab::OnVRRGraphPaint, this);
    m_host.graphMenus().BindGraph(vrrGraph);
    vrrGraphOverlay = new wxCustomGenericStaticBitmap(vrrGraphPanel, 25007, vrrOverlayBitmap, wxDefaultPosition,
                                                      wxDefaultSize, wxBORDER_NONE, graphName);
    vrrGraphOverlay->SetAutoLayout(true);
    // The overlay's window is never needed for the drawing: its picture is painted onto the graph
    // from vrrOverlayBitmap.
    vrrGraphOverlay->Hide();
    // The graph fills its panel and its pictures are drawn at its size, so
    // the picture shown never sets the panel's size.
    vrrGraph->SetMinSize(wxSize(1, 1));
    vrrGraphRowSizer->AddStretchSpacer(1);
    // With 8192 parts against 1 on either side the graph gets practically the whole width: of 1000
    // pixels each spacer's share is less than one.
    vrrGraphRowSizer->Add(vrrGraph, 8192, wxEXPAND);
    vrrGraphRowSizer->AddStretchSpacer(1);
    vrrGraph->Bind(wxEVT_SIZE, &VrrTab::OnVRRGraphSize, this);
    // The overlay's drags reach the graph, which shows it.
    for (wxCustomGenericStaticBitmap* view : {vrrGraph, vrrGraphOverlay})
        view->Bind(EVT_CUSTOM_MOUSE, &VrrTab::OnVRRSelectionEvent, this);
    // One handler serves all three boxes.
    for (wxCustomCheckBox* box : {vrrOriginalCheck, vrrWeightedCheck, vrrTrendCheck})
        box->Bind(wxEVT_CHECKBOX, &VrrTab::check_DrawVRRSelect_Click, this);
    vrrZoomChoice->Bind(wxEVT_CHOICE, &VrrTab::OnVRRZoomSelectionSelected, this);
    vrrZoomTabButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRZoomTabClicked, this);
    vrrRangeTabButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRRangeTabClicked, this);
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRRangeSelectButtonClicked, this);
    vrrClearRangeButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRClearSelection, this);
    vrrClearAllRangesButton->Bind(wxEVT_LEFT_UP, &VrrTab::OnVRRClearALLSelection, this);

    // The results list: corner and header over the data grid, and the
    // scroll bar beside them.
    vrrListPanel = new wxPanel(panel, 25019, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    const bool compatibilityDrawing = wxCustomControlUtils::NeedsCompatibilityFix();
    // Only the data grid allows editing, and only the header grid is made with a selection of its
    // own.
    vrrDataGrid = ListGrid(vrrListPanel, false, true);
    vrrHeaderGrid = ListGrid(vrrListPanel, true, false);
    vrrCornerGrid = ListGrid(vrrListPanel, false, false);
    vrrListScrollBar = new wxScrollBar(vrrListPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                       wxDefaultValidator, "scrollBar");
    {
        auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
        headerRow->Add(vrrCornerGrid, 0);
        headerRow->Add(vrrHeaderGrid, 0);
        vrrListColumnSizer = new wxBoxSizer(wxVERTICAL);
        // The header row gets one part of the height against the data grid's twenty, so almost all
        // extra height goes to the results.
        vrrListColumnSizer->Add(headerRow, 1, wxEXPAND | wxALL, 1);
        vrrListColumnSizer->Add(vrrDataGrid, 20, wxEXPAND | wxALL, 1);
        auto* listRow = new wxBoxSizer(wxHORIZONTAL);
        listRow->Add(vrrListColumnSizer, 1, wxEXPAND);
        listRow->Add(vrrListScrollBar, 0, wxEXPAND);
        vrrListPanel->SetSizer(listRow);
    }

    // The data grid keeps its own horizontal bar, and its moves are caught here because the header
    // is a separate grid that does not scroll along by itself.
    vrrDataGrid->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &VrrTab::OnList_VRR_Scroll_Horizontal, this);
    vrrDataGrid->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &VrrTab::OnList_VRR_Scroll_Horizontal, this);
    vrrDataGrid->Bind(wxEVT_SCROLLWIN_LINEUP, &VrrTab::OnList_VRR_Scroll_Horizontal, this);
    vrrDataGrid->Bind(wxEVT_SCROLLWIN_LINEDOWN, &VrrTab::OnList_VRR_Scroll_Horizontal, this);
    // The wheel and the keys arrive at the window inside the grid that holds the cells, so binding
    // them to the grid itself would miss them.
    vrrDataGrid->GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, &VrrTab::OnMouseWheelVRRGridData, this);
    vrrDataGrid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, &VrrTab::VRRkeyDown, this);
    vrrDataGrid->GetGridWindow()->Bind(wxEVT_KEY_UP, &VrrTab::VRRkeyUp, this);
    for (wxCustomGrid* grid : {vrrHeaderGrid, vrrCornerGrid}) {
        grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &VrrTab::OnList_VRR_Header_ClickOnCell, this);
        grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &VrrTab::OnList_VRR_Header_ClickOnCell, this);
    }
    vrrHeaderGrid->Bind(wxEVT_GRID_RANGE_SELECTED, &VrrTab::OnList_VRR_Header_RangeSelected, this);
    // The vertical scroll bar is a control beside the grid, so nothing moves unless its events are
    // handled; dragging, lines and pages are each bound by themselves.
    vrrListScrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &VrrTab::OnScrollVRRDataList, this);
    vrrListScrollBar->Bind(wxEVT_SCROLL_LINEUP, &VrrTab::OnScrollVRRDataList, this);
    vrrListScrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &VrrTab::OnScrollVRRDataList, this);
    vrrListScrollBar->Bind(wxEVT_SCROLL_PAGEUP, &VrrTab::OnScrollVRRDataList, this);
    vrrListScrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &VrrTab::OnScrollVRRDataList, this);
    // Creates the columns of all three grids. It must come before the calls below that refer to
    // columns, such as the one for editable columns.
    DataGridView_VRR_Setting();
    vrrDataGrid->SetDefaultCellTextColor(CustomColor::White);
    // The comment is the one column the user can type into.
    vrrDataGrid->SetEditableColumns(kCommentColumn);
    m_host.dataGrids().BindDataGrid(vrrDataGrid);
    m_host.dataGrids().BindHeaderGrid(vrrHeaderGrid);
    // The horizontal bar is always there and the vertical one never, since vrrListScrollBar takes
    // that part.
    vrrDataGrid->ShowScrollbars(wxSHOW_SB_ALWAYS, wxSHOW_SB_NEVER);
    vrrDataGrid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    if (compatibilityDrawing)
        vrrDataGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
    // A grid takes over the renderer it is given, so each one gets its own object and none is
    // deleted here.
    vrrHeaderGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(true));
    vrrHeaderGrid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    vrrHeaderGrid->setTempRowCol(1, -1);
    vrrCornerGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(true));
    vrrGraphPanel->SetSizer(vrrGraphRowSizer);

    // An elastic gap between the check boxes' groups: it takes spare width from 10 up to 50
    // pixels, so the bar can shrink before anything is cut off.
    auto gap = [&] {
        auto* made = new wxPanel(barPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle);
        made->SetMinSize(wxSize(10, -1));
        made->SetMaxSize(wxSize(50, -1));
        return made;
    };
    wxPanel* gap1 = gap();
    wxPanel* gap2 = gap();
    {
        auto* tabs = new wxBoxSizer(wxHORIZONTAL);
        tabs->Add(vrrZoomTabButton);
        tabs->Add(vrrRangeTabButton);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(vrrSaveButton);
        buttons->Add(10, 1);
        buttons->Add(vrrListClearButton);
        auto* bar = new wxBoxSizer(wxHORIZONTAL);
        // The differing top borders bring items of unequal height to one line: 17 for the check
        // boxes, 19 for the keys and 24 for the captions.
        bar->Add(tabs, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 10);
        bar->Add(5, 0);
        bar->Add(vrrOriginalCheck, 0, wxTOP, 17);
        bar->Add(0, 0);
        bar->Add(originalKey, 0, wxTOP, 19);
        bar->Add(5, 0);
        bar->Add(vrrOriginalLabel, 0, wxTOP, 24);
        bar->Add(gap1, 1, wxEXPAND);
        bar->Add(vrrWeightedCheck, 0, wxTOP, 17);
        bar->Add(weightedKey, 0, wxTOP, 19);
        bar->Add(5, 0);
        bar->Add(vrrWeightedLabel, 0, wxTOP, 24);
        bar->Add(gap2, 1, wxEXPAND);
        bar->Add(vrrTrendCheck, 0, wxTOP, 17);
        bar->Add(trendKey, 0, wxTOP, 19);
        bar->Add(5, 0);
        bar->Add(vrrTrendLabel, 0, wxTOP, 24);
        // Takes the rest of the width and so pushes the save and clear buttons to the right.
        bar->AddStretchSpacer(1);
        bar->Add(buttons, 0, 0, 0);
        barPanel->SetSizer(bar);
    }
    {
        auto* base = new wxBoxSizer(wxVERTICAL);
        base->Add(barPanel, 0, wxEXPAND, 0);
        // Both bars keep their own height, and the graph below is the only part that stretches.
        base->Add(vrrGraphToolPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 1);
        base->Add(vrrGraphPanel, 1, wxEXPAND | wxALL, 1);
        basePanel->SetSizer(base);
    }
    // The graph and the list share the height; the list's rows never take
    // the graph's half. The list scrolls sideways, so its columns never
    // widen the window: it takes the width the graph's bar leaves it.
    vrrListPanel->SetMinSize(wxSize(1, 120));
    // Equal proportions give the graph and the list the same height, with a gap of 10 between
    // them.
    vrrGraphSizer->Add(basePanel, 1, wxEXPAND);
    vrrGraphSizer->Add(1, 10);
    vrrGraphSizer->Add(vrrListPanel, 1, wxEXPAND);
    vrrGraphSizer->Layout();
    panel->SetSizer(vrrGraphSizer);
    panel->Layout();
    return true;
}

void VrrTab::OnVRRGraphPaint(wxPaintEvent&)
{
    // Must be created even if neither picture is valid: a paint event left without a paint DC does
    // not mark the area as painted, and the event can come again and again.
    wxPaintDC dc(vrrGraph);
    if (vrrGraphBitmap.IsOk())
        dc.DrawBitmap(vrrGraphBitmap, 0, 0, false);
    // Painted second and with its mask, so the curves show through wherever the overlay is
    // transparent. In the other order the graph would cover it.
    if (vrrOverlayBitmap.IsOk())
        dc.DrawBitmap(vrrOverlayBitmap, 0, 0, true);
}

// Free beside a title in its header cell, on each side.
constexpr int kHeaderTitleMargin = 6;

// Creates the columns of the corner, header and data grids from the shared column table. The
// widths are worked out once, starting from the table's own and widened for long titles, and are
// then set in both the header and the data grid, because the two only look like one table while
// every column matches. wxGrid accepts CreateGrid once per grid, so this belongs to the building
// of the tab.
void VrrTab::DataGridView_VRR_Setting()
{
    const auto& columns = VrrColumns::All();
    std::array<int, VrrColumns::kCount> widths = VrrColumns::kStartWidths;

    vrrCornerGrid->ClearGrid();
    vrrCornerGrid->CreateGrid(1, 1);
    vrrCornerGrid->SetColLabelSize(0);
    vrrCornerGrid->SetRowLabelSize(0);
    // As wide as the data grid's row labels below it, so that the header begins exactly where the
    // data columns do.
    vrrCornerGrid->SetColSize(0, 55);
    vrrCornerGrid->SetRowSize(0, 43);
    vrrCornerGrid->SetCellValue(0, 0, Tr("VRR_TABLE_NO_LABEL"));
    vrrCornerGrid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    vrrCornerGrid->SetCellBackgroundColour(0, 0, CustomColor::CustomGray);
    vrrCornerGrid->EnableDragColSize(false);

    vrrDataGrid->ClearGrid();
    // Starts without rows, as each result adds its own. The built-in column labels get no height
    // because the header grid replaces them.
    vrrDataGrid->CreateGrid(0, static_cast<int>(VrrColumns::kCount));
    vrrDataGrid->SetColLabelSize(0);
    vrrDataGrid->SetRowLabelSize(55);

    vrrHeaderGrid->SetDefaultRowSize(22);
    vrrHeaderGrid->SetRowMinimalAcceptableHeight(22);
    vrrHeaderGrid->ClearGrid();
    // Two rows: the upper one for the titles of groups, the lower one for the titles of the
    // columns within them.
    vrrHeaderGrid->CreateGrid(2, static_cast<int>(VrrColumns::kCount));
    vrrHeaderGrid->SetRowSize(0, 22);
    vrrHeaderGrid->SetRowSize(1, 22);
    vrrHeaderGrid->SetColLabelSize(0);
    vrrHeaderGrid->SetRowLabelSize(0);
    vrrHeaderGrid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    for (int col = 0; col < static_cast<int>(VrrColumns::kCount); ++col)
        for (int row = 0; row < 2; ++row)
            vrrHeaderGrid->SetCellBackgroundColour(row, col, CustomColor::CustomGray);
    // Columns whose one title spans both rows, then the groups: their title
    // over their columns' titles.
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        const wxString title = ListColumnTitle(columns[static_cast<size_t>(col)].titleKey);
        // A column in a group writes its title into the lower row and leaves the upper cell to the
        // group. Without this the title would be hidden under the group's span.
        if (VrrColumns::GroupOf(col) != nullptr) {
            vrrHeaderGrid->SetCellValue(1, col, title);
            continue;
        }
        // A column of its own joins both rows into one cell, and its title goes into the upper
        // one, which is the cell that shows.
        vrrHeaderGrid->SetCellSize(0, col, 2, 1);
        vrrHeaderGrid->SetCellValue(0, col, title);
    }
    for (const VrrColumns::Group& group : VrrColumns::kGroups) {
        // The group's title cell covers all its columns; a group starting at column 4 with a count
        // of 3 spans columns 4 to 6.
        vrrHeaderGrid->SetCellSize(0, group.first, 1, group.count);
        // The title is a catalogue key for some groups and the final text for others, and the flag
        // tells which.
        vrrHeaderGrid->SetCellValue(0, group.first, group.translated ? Tr(group.title) : wxString(group.title));
    }
    vrrHeaderGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    vrrHeaderGrid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);

    // A title wider than its columns widens them (the header's and the
    // data's alike), the extra shared out among the columns it spans.
    {
        wxClientDC dc(vrrHeaderGrid);
        // A new DC has its own font, so the header's must be set or the titles would be measured
        // wrongly.
        dc.SetFont(vrrHeaderGrid->GetDefaultCellFont());
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < static_cast<int>(VrrColumns::kCount); ++col) {
                int rows = 1, cols = 1;
                // Skips the cells hidden under a span, which have no title of their own to
                // measure. Ordinary cells of 1 by 1 are not the main cell of a span either, hence
                // the second test.
                if (vrrHeaderGrid->GetCellSize(row, col, &rows, &cols) != wxGrid::CellSpan_Main &&
                    (rows != 1 || cols != 1))
                    continue;
                const wxString title = vrrHeaderGrid->GetCellValue(row, col);
                if (title.empty())
                    continue;
                // The text's width and 6 pixels on each side: a title of 88 needs 100.
                const int needed = dc.GetTextExtent(title).GetWidth() + 2 * kHeaderTitleMargin;
                int have = 0;
                // The widths as they stand now, including what an earlier title added. Widths only
                // ever grow here, so a title that already fits keeps fitting.
                for (int c = col; c < col + cols; ++c)
                    have += widths[c];
                for (int c = col; have < needed && c < col + cols; ++c) {
                    // What is still missing is divided by the columns left and rounded up. A title
                    // needing 100 over three columns that make 90 adds 4, then 3, then 3, and ends
                    // at exactly 100.
                    const int share = (needed - have + (col + cols - c) - 1) / (col + cols - c);
                    widths[c] += share;
                    have += share;
                }
            }
    }
    for (int col = 0; col < static_cast<int>(VrrColumns::kCount); ++col) {
        vrrHeaderGrid->SetColSize(col, widths[col]);
        vrrDataGrid->SetColSize(col, widths[col]);
    }

    // Both grids need the same step, since a scroll position counts steps and not pixels: position
    // 3 is 48 pixels in each.
    vrrHeaderGrid->SetScrollRate(16, 16);
    vrrDataGrid->SetScrollRate(16, 16);
}

// ---- Conditions ---------------------------------------------------------------------

bool VrrTab::VRRSamplingFreqRangeCheck(int circuit, double frequency) const
{
    // Both ends belong to the range, so the limits printed in the caption are themselves accepted.
    const MainWindowConfig::Range range = MainWindowConfig::VRRSamplingFrequencyRange(circuit);
    return frequency >= range.lower && frequency <= range.upper;
}

// Checks the frequency when its field loses the focus. A value equal to the stored one is only
// rewritten, one out of range brings up a message, and a valid new one is stored and moves the
// time range with it.
void VrrTab::OnVRRSamplingFreqChanged(wxFocusEvent& event)
{
    // A close in progress asks nothing; the box's own focus changes ask
    // nothing either.
    if (m_host.IsClosing() || m_frequencyCheckRunning)
        return;
    const double value = LeadingNumber(vrrSamplingFreqText->GetValue());
    if (value == m_host.session().conditions().VRRSamplingFrequency) {
        // Brings the text to one decimal again, so an entry of "60" reads "60.0".
        vrrSamplingFreqText->SetValue(CLocalePrintf("%.1F", m_host.session().conditions().VRRSamplingFrequency));
    } else if (!VRRSamplingFreqRangeCheck(m_host.session().conditions()._circuit, value)) {
        // The longest time depends on the frequency, so no range is shown for a frequency that is
        // not allowed. The session keeps its last valid value, while the field goes on showing
        // what was entered.
        HideVRRMeasurementTimeRangeLabel();
        vrrSamplingFreqText->SetValue(CLocalePrintf("%.1F", value));
        // Asked before the box opens, because the box takes the focus and the answer would be
        // lost.
        const bool graphFocused = vrrGraph != nullptr && wxWindow::FindFocus() == vrrGraph;
        // Opening and closing the box moves the focus and can call this handler again; without the
        // flag the same wrong value would bring up a second box. It is cleared only after the box
        // has closed.
        m_frequencyCheckRunning = true;
        {
            wxCustomMessageBox box(m_host.HostWindow(), Tr("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"),
                                   Tr("MSG_TITLE_VRR_MEASUREMENT"), IconType::Caution, Tr("MSG_CONF_OK"), wxString(),
                                   wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
            m_host.ShowMessageWithDisable(box);
        }
        m_frequencyCheckRunning = false;
        // The click on the graph that took the focus was lost to the box.
        if (graphFocused) {
            // A local copy of the pointer lets the delayed call work without the tab object.
            // QueueEvent takes over the new event and deletes it after handling, so it must be
            // created with new and not be freed here.
            wxCustomGenericStaticBitmap* graph = vrrGraph;
            m_host.HostWindow()->CallAfter([graph] {
                auto* up = new wxMouseEvent(wxEVT_LEFT_UP);
                up->SetEventObject(graph);
                up->SetId(graph->GetId());
                graph->GetEventHandler()->QueueEvent(up);
            });
        }
    } else {
        // Stored before the label is updated, so the session and the time range shown belong to
        // the same frequency.
        m_host.session().conditions().VRRSamplingFrequency = value;
        vrrSamplingFreqText->SetValue(CLocalePrintf("%.1F", value));
        DisplayVRRMeasurementTimeRangelabelFromSamplingFreq(value);
    }
    // The native text control has work of its own to do when it loses the focus, and Skip lets it
    // do so.
    event.Skip();
}

void VrrTab::OnVRRTimeChanged(wxFocusEvent& event)
{
    if (m_host.IsClosing())
        return;
    // Both fields are rewritten whichever was left: "0.15" becomes "0.150", and an empty field
    // becomes "0.000".
    for (wxCustomTextCtrl* field : {vrrMeasureTimeText, vrrTrendWindowText})
        field->SetValue(CLocalePrintf("%.3F", LeadingNumber(field->GetValue())));
    event.Skip();
}

void VrrTab::OnVRRWeightingFactorSelected(wxCommandEvent&)
{
    const int selection = vrrWeightingFactorCmb->GetSelection();
    // Entry 1 is the user's own weighting file, the only choice for which the path matters.
    vrrUserFilePathText->Enable(selection == 1);
    // The codes the measurement start and the settings file use.
    const int code = selection == 1 ? WaveformFilter_User : WaveformFilter_ICDM;
    // Every selection other than 1 counts as the ICDM filter. The setting is written only when it
    // differs.
    if (code != m_host.session().conditions().VRRFilterSelected)
        m_host.session().conditions().VRRFilterSelected = code;
}

// The one place that writes the range while the tab is in use, in the same form as the text the
// label is built with.
void VrrTab::DisplayVRRMeasurementTimeRangeLabel(double min, double max)
{
    vrrMeasureTimeRangeLabel->SetLabel(CLocalePrintf("(%0.3f ~ %0.3f)", min, max));
}

// The shortest time is 0.1 at every frequency; only the upper end is worked out from it.
void VrrTab::DisplayVRRMeasurementTimeRangelabelFromSamplingFreq(double frequency)
{
    DisplayVRRMeasurementTimeRangeLabel(0.1, MainWindowConfig::VRRMeasurementTimeUpper(frequency));
}

// An empty text stands for no range at all, until a valid frequency writes a new one.
void VrrTab::HideVRRMeasurementTimeRangeLabel() { vrrMeasureTimeRangeLabel->SetLabel(wxString()); }

// Locks the conditions, the graph and its tools while a measurement runs and frees them again
// afterwards, depending only on the flag. It can therefore be called repeatedly with the same
// value.
void VrrTab::updateVRRControlState(bool measuring)
{
    const bool enabled = !measuring;
    // ChangeValue sends no text event, unlike SetValue, so filling in the path is not taken for
    // typing. It is read anew on each call, so a path changed in the settings shows up here.
    vrrUserFilePathText->ChangeValue(AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath());
    for (wxWindow* window :
         std::vector<wxWindow*>{vrrSamplingFreqText, vrrMeasureTimeText, vrrWeightingFactorCmb, vrrTrendWindowText,
                                vrrTrendCheck, vrrOriginalCheck, vrrWeightedCheck, vrrOriginalLabel, vrrWeightedLabel,
                                vrrTrendLabel, vrrGraph, vrrGraphOverlay})
        window->Enable(enabled);
    // The header and corner select nothing of their own: their clicks pick
    // the data grid's columns, Ctrl included.
    vrrDataGrid->SingleSelectionMode(enabled);
    // These buttons are switched through their own SetEnabled, not through the Enable of the
    // windows in the list above.
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->SetEnabled(enabled);
    vrrClearRangeButton->SetEnabled(enabled);
    vrrClearAllRangesButton->SetEnabled(enabled);
    vrrZoomTabButton->SetEnabled(enabled);
    vrrRangeTabButton->SetEnabled(enabled);
    vrrZoomChoice->Enable(enabled);
    // Comes after the list above because it asks whether the weighting choice is now enabled. The
    // path is usable only with no measurement running and the user's file selected.
    vrrUserFilePathText->Enable(enabled && vrrWeightingFactorCmb->GetSelection() == 1 &&
                                vrrWeightingFactorCmb->IsEnabled());
    m_host.HostWindow()->Refresh();
    // Refresh only marks the window for painting; Update paints it now, so the locked state can be
    // seen before the caller goes on.
    m_host.HostWindow()->Update();
}

}  // namespace Chroma
