// The colour tab's left half: the current-data panel with its five display
// modes, the names, values and units of the newest result, the expand
// button and the large-value display that repeats the panel's nine texts.
#include <algorithm>
#include <array>
#include <limits>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SetupCromaChart.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabHost.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/GuiStyle.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxExpandButton.h"

namespace Chroma {

namespace {

// The display modes of the buttons 11001 .. 11005.
constexpr std::array<int, 5> kColorModes = {DisplayMode_LvXY, DisplayMode_XYZ, DisplayMode_UV, DisplayMode_TcpDuv,
                                            DisplayMode_DominantWavelength};

// The texts of one display mode: its button, the three names (the second
// of mode 9 has two forms), the units in cd/m2 and fL of the first row, and
// the other two units.
struct ModeTexts {
    int mode;
    const char* button;
    // These are translation keys, not finished texts. For DisplayMode_DominantWavelength the
    // second entry holds just the D form, and UpdateCurrentDataLabels swaps in the C form when the
    // record calls for it.
    std::array<const char*, 3> names;
    // A null unit key stands for a row without a unit, and TextOf turns it into a blank.
    const char* unitCdm;
    const char* unitFl;
    const char* unit2;
    const char* unit3;
};

// Each mode in kColorModes needs a row here, or TextsOf would give its button and labels the texts
// of the first row. XYZ has null for both first-row units, so its first unit stays blank whichever
// luminance unit is set.
const ModeTexts kModeTexts[] = {
    {DisplayMode_LvXY,
     "COLOR_DATA_LV_XY_TAB",
     {"COLOR_DATA_LV_XY_TAB_LV_LABEL", "COLOR_DATA_LV_XY_TAB_X_LABEL", "COLOR_DATA_LV_XY_TAB_Y_LABEL"},
     "COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
     "COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_FL_LABEL",
     nullptr,
     nullptr},
    {DisplayMode_XYZ,
     "COLOR_DATA_XYZ_TAB",
     {"COLOR_DATA_XYZ_TAB_X_LABEL", "COLOR_DATA_XYZ_TAB_Y_LABEL", "COLOR_DATA_XYZ_TAB_Z_LABEL"},
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {DisplayMode_UV,
     "COLOR_DATA_LV_UV_TAB",
     {"COLOR_DATA_LV_UV_TAB_LV_LABEL", "COLOR_DATA_LV_UV_TAB_U_LABEL", "COLOR_DATA_LV_UV_TAB_V_LABEL"},
     "COLOR_DATA_LV_UV_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
     "COLOR_DATA_LV_UV_TAB_BRIGHTNESS_UNIT_FL_LABEL",
     nullptr,
     nullptr},
    {DisplayMode_TcpDuv,
     "COLOR_DATA_LV_DUV_TCP_TAB",
     {"COLOR_DATA_LV_DUV_TCP_TAB_LV_LABEL", "COLOR_DATA_LV_DUV_TCP_TAB_TCP_LABEL",
      "COLOR_DATA_LV_DUV_TCP_TAB_DUV_LABEL"},
     "COLOR_DATA_LV_DUV_TCP_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
     "COLOR_DATA_LV_DUV_TCP_TAB_BRIGHTNESS_UNIT_FL_LABEL",
     "COLOR_DATA_LV_DUV_TCP_TAB_DIST_LABEL",
     nullptr},
    {DisplayMode_DominantWavelength,
     "COLOR_DATA_LV_DPE_TAB",
     {"COLOR_DATA_LV_DPE_LV_LABEL", "COLOR_DATA_LV_DPE_D_LABEL", "COLOR_DATA_LV_DPE_PE_LABEL"},
     "COLOR_DATA_LV_DPE_BRIGHTNESS_UNIT_CDM_LABEL",
     "COLOR_DATA_LV_DPE_BRIGHTNESS_UNIT_FL_LABEL",
     "COLOR_DATA_LV_DPE_DIST_LABEL",
     "COLOR_DATA_LV_DPE_PERCENT_LABEL"},
};

// Finds the row by its mode value, not by position, so the order of the table matters just for the
// fallback.
const ModeTexts& TextsOf(int mode)
{
    for (const ModeTexts& texts : kModeTexts)
        if (texts.mode == mode)
            return texts;
    // An unknown mode gets the LvXY texts. The default case of DataDisplay_Color formats Lv, x and
    // y, so names and values still agree for such a mode.
    return kModeTexts[0];
}

// A null key gives a single space, so setting it on a label wipes the unit that the previous mode
// left there.
wxString TextOf(const char* key) { return key == nullptr ? wxString(" ") : wxGetTranslation(key); }

// A new record with every value invalid.
MX_SDK::ColorMeasureData EmptyRecord() { return MX_SDK::ColorMeasureData(); }

// Button order on the screen: 11002, 11001, 11003, 11004, 11005.
constexpr std::array<int, 5> kButtonOrder = {1, 0, 2, 3, 4};

}  // namespace

// Stacks the current-data panel and the chart panel in one column. The current-data panel goes in
// first with proportion 0, so it keeps its own height, and InitializeChromaChartPanel then appends
// to the same sizer below it.
void ColourTab::InitializeCenterLeftColorTab(wxPanel* parent)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* current = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    current->SetForegroundColour(*wxWHITE);
    InitializeColorCurrentData(current);
    column->Add(current, 0, wxEXPAND);
    InitializeChromaChartPanel(parent, column);
    parent->SetSizer(column);
}

// Builds the panel from top to bottom: caption, mode buttons, then three rows of name and value
// with the units beside them. Handlers are bound and the first names set once all the controls
// exist, because UpdateCurrentDataLabels writes to the name labels without a null check.
bool ColourTab::InitializeColorCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    colorCaptionLabel = new wxCustomStaticText(panel, ID_CAPTION_LABEL, wxGetTranslation("COLOR_DATA_LABEL"),
                                               wxDefaultPosition, wxDefaultSize, 0, "colorCaptionLabel");
    colorCaptionLabel->SetFont(Fonts::font_labels);
    captionRow->Add(m_host.CreateBar(panel, colorCaptionLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    captionRow->Add(colorCaptionLabel, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(captionRow, 0, wxALL, 3);

    // Index i of this vector, kColorModes[i] and the id ID_DATA_SEL_FIRST + i belong together.
    // OnDataSel_Click and Update_ColorModeLabels both rely on that match.
    colorModeButtons.assign(kColorModes.size(), nullptr);
    for (size_t i = 0; i < kColorModes.size(); ++i)
        colorModeButtons[i] =
            new wxDataTabButton(panel, TabHost::ID_DATA_SEL_FIRST + static_cast<int>(i),
                                wxGetTranslation(TextsOf(kColorModes[i]).button), CustomColor::Black, wxSize(84, 36));
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // Just the placing on the screen follows kButtonOrder. The XYZ button is added first but keeps
    // index 1 and its id, so the lookup by id is not affected.
    for (int index : kButtonOrder)
        buttonRow->Add(colorModeButtons[static_cast<size_t>(index)], 0);
    column->Add(buttonRow, 0, wxLEFT | wxRIGHT, 3);

    auto* content = new wxBoxSizer(wxHORIZONTAL);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* units = new wxBoxSizer(wxVERTICAL);
    // Start text for the first unit, taken from the LvXY keys. Update_ColorModeLabels later
    // replaces it with the unit of the selected mode.
    const wxString firstUnit = m_host.GetLuminanceUnit() == 1
                                   ? wxGetTranslation("COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL")
                                   : wxGetTranslation("COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_FL_LABEL");
    for (int i = 0; i < 3; ++i) {
        auto* name = new wxCustomStaticText(panel, ID_NAME_LABEL_FIRST + i, " ", wxDefaultPosition, wxSize(60, 30),
                                            wxALIGN_RIGHT | wxST_NO_AUTORESIZE, "colorNameLabel");
        name->SetFont(Fonts::font_color_cd_label);
        auto* value = new wxCustomStaticText(panel, ID_VALUE_LABEL_FIRST + i, "----", wxDefaultPosition,
                                             wxSize(265, 43), wxALIGN_RIGHT | wxST_NO_AUTORESIZE, "colorValueLabel");
        value->SetFont(Fonts::font_color_cd_value);
        // wxGTK's value font is taller than the given height: the label
        // grows to it rather than cut the digits.
        const wxSize given(265, std::max(43, value->GetTextExtent("0123456789.-").y));
        // Equal minimum and maximum sizes pin the label, so the row does not move when "----"
        // gives way to digits. A text height of 50 gives 265 x 50, while a height of 40 stays at
        // 43.
        value->SetMinSize(given);
        value->SetMaxSize(given);
        auto* unit = new wxCustomStaticText(panel, ID_UNIT_LABEL_FIRST + i, i == 0 ? firstUnit : wxString(" "),
                                            wxDefaultPosition, wxDefaultSize, 0, "colorUnitLabel");
        unit->SetFont(Fonts::font_default);
        // Row i fills slot i of all three arrays. NineTexts and the relabelling depend on these
        // slots lining up.
        colorNameLabels[static_cast<size_t>(i)] = name;
        colorValueLabels[static_cast<size_t>(i)] = value;
        colorUnitLabels[static_cast<size_t>(i)] = unit;
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(name, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        rows->Add(row, 0, wxTOP | wxBOTTOM, 2);
        // Proportion 1 for each unit, together with wxEXPAND on the units column below, divides
        // the height of the rows equally, which keeps each unit beside its own value.
        units->Add(unit, 1, wxALIGN_LEFT | wxTOP, 14);
    }
    expandButton = new wxExpandButton(panel, ID_EXPAND_BUTTON, wxString(), CustomColor::Black, wxSize(26, 26));
    content->Add(rows, 0);
    content->Add(units, 0, wxLEFT | wxEXPAND, 5);
    // Takes up the spare width, so the expand button sits at the right edge of the panel.
    content->AddStretchSpacer(1);
    content->Add(expandButton, 0, wxALIGN_TOP | wxALL, 3);
    column->Add(content, 0, wxEXPAND | wxALL, 3);

    for (wxDataTabButton* button : colorModeButtons) {
        button->Bind(wxEVT_LEFT_DOWN, &ColourTab::OnDataSel_Click, this);
        button->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    }
    expandButton->Bind(wxEVT_LEFT_DOWN, &ColourTab::OnExpand_Click, this);
    expandButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    // The LvXY button is marked as the start state, independent of the host's mode.
    // Update_ColorModeLabels sets the marks from the mode itself.
    colorModeButtons.front()->selected(true);
    // With no result yet, the empty record selects the D form of the second name in
    // dominant-wavelength mode.
    UpdateCurrentDataLabels(static_cast<tagDisplayModes>(m_host.ColorMode()), EmptyRecord(), true);
    panel->SetSizer(column);
    return true;
}

// Turns the button's id into a display mode, stores it in the host and relabels the panel. A press
// on the button of the current mode changes nothing, since both the relabel and the chart redraw
// depend on a change of mode.
void ColourTab::OnDataSel_Click(wxMouseEvent& event)
{
    // During a run the check asks nothing: the worker holds the instrument.
    if (!m_host.CheckRemoteModeWithDisable())
        return;
    // A click that the relabel's yield delivers.
    if (m_host.ColorModeLabelProcessing())
        return;
    // Must be set before Update_ColorModeLabels, whose yield can deliver another click while this
    // one is still being handled. Every path from here on runs to the reset at the end.
    m_host.ColorModeLabelProcessing() = true;
    const int index = event.GetId() - TabHost::ID_DATA_SEL_FIRST;
    // The id is checked because it indexes kColorModes. Id 11002 gives index 1 and so XYZ; an id
    // outside the five leaves the mode alone.
    if (index >= 0 && index < static_cast<int>(kColorModes.size())) {
        const int oldMode = m_host.ColorMode();
        // The host's mode is changed first, because the relabel and DataDisplay_Color read it from
        // there rather than taking it as an argument.
        m_host.ColorMode() = kColorModes[static_cast<size_t>(index)];
        if (m_host.ColorMode() != oldMode) {
            // Its result is not examined: the panel switches anyway.
            if (!AnyRun())
                m_host.UpdateDisplayMode();
            Update_ColorModeLabels();
        }
        // The chart is redrawn when the switch enters or leaves UV. XYZ to UV compares false with
        // true and redraws; XYZ to LvXY compares false with false and leaves the chart as it is.
        if ((oldMode == DisplayMode_UV) != (m_host.ColorMode() == DisplayMode_UV))
            ReDraw_Chroma(m_host.ChromaChartSetup(), true);
    }
    m_host.ColorModeLabelProcessing() = false;
}

// Brings the panel, the large-value display and the right-hand view in line with the host's mode
// and luminance unit. The newest record is shown again in the new mode's quantities first, then
// buttons, units and names follow, and the view is selected last, after the yield.
void ColourTab::Update_ColorModeLabels()
{
    MeasurementSession& session = m_host.session();
    MX_SDK::ColorMeasureData shown = EmptyRecord();
    bool hasShown = false;
    // A stored record counts as current when the grid has rows or a continuous run is going on.
    // Otherwise the values stay as they are and the empty record decides the second name.
    if ((colorDataGrid != nullptr && colorDataGrid->GetNumberRows() > 0) || session.ContinueFlg) {
        session.MeasList.Read([&](auto& colours) {
            if (!colours.empty()) {
                // Copied out, because the record is still needed after the Read callback has
                // returned.
                shown = colours.back();
                hasShown = true;
            }
        });
    }
    if (hasShown)
        DataDisplay_Color(shown);

    const int mode = m_host.ColorMode();
    const ModeTexts& texts = TextsOf(mode);
    // Each button and label repaints itself when it changes, and all of
    // them are painted together with the placeholder below: forcing each
    // one's paint first painted the whole window over for every control.
    for (size_t i = 0; i < colorModeButtons.size(); ++i)
        colorModeButtons[i]->selected(kColorModes[i] == mode);
    // In LvXY, a luminance unit of 1 picks the cd/m2 key and any other value the fL key.
    colorUnitLabels[0]->SetLabel(TextOf(m_host.GetLuminanceUnit() == 1 ? texts.unitCdm : texts.unitFl));
    colorUnitLabels[1]->SetLabel(TextOf(texts.unit2));
    colorUnitLabels[2]->SetLabel(TextOf(texts.unit3));
    UpdateCurrentDataLabels(static_cast<tagDisplayModes>(mode), shown, true);
    // DataDisplay_Color may already have sent nine texts, but with the old mode's units. This
    // second call, after all labels are set, sends the matching set.
    if (m_host.LargeDisplay() != nullptr)
        m_host.LargeDisplay()->SetValue(NineTexts());

    if (img_ColorTrend != nullptr) {
        wxBitmap current = img_ColorTrend->GetBitmap();
        img_ColorTrend->SetBitmap(TrendGraph::Placeholder(current, wxGetTranslation("COLOR_UPDATING_LABEL")));
        img_ColorTrend->Refresh();
        // Refresh merely marks the bitmap for repainting; Update paints it now, so the notice is
        // visible before the slower work that follows.
        img_ColorTrend->Update();
    }
    // Thread events wait: no worker's result is handled inside the relabel.
    YieldEvents(YieldForm::AllButThread);
    ColDsp_Select();
}

// Sets the name labels. Without allLabels it touches just the second name, and that in
// dominant-wavelength mode alone, so a new result can switch the form without rewriting the rest.
// A wavelength of -520 gives the C form; 520 or an invalid one gives the D form.
void ColourTab::UpdateCurrentDataLabels(tagDisplayModes mode, const MX_SDK::ColorMeasureData& record, bool allLabels)
{
    // An invalid wavelength (+inf) is not below 0.
    const char* second = record.getld() < 0 ? "COLOR_DATA_LV_DPE_C_LABEL" : "COLOR_DATA_LV_DPE_D_LABEL";
    if (allLabels) {
        const ModeTexts& texts = TextsOf(mode);
        for (size_t i = 0; i < 3; ++i)
            colorNameLabels[i]->SetLabel(wxGetTranslation(texts.names[i]));
    }
    // Runs after the loop above, which has put the D form from the table into this label.
    if (mode == DisplayMode_DominantWavelength)
        colorNameLabels[1]->SetLabel(wxGetTranslation(second));
}

// Reads the texts back from the labels, so the large-value display repeats exactly what the panel
// holds. Indexes 0 to 2 are the values, 3 to 5 the names and 6 to 8 the units; callers must update
// the labels before calling this.
std::vector<wxString> ColourTab::NineTexts() const
{
    std::vector<wxString> texts;
    for (const std::array<wxCustomStaticText*, 3>* labels : {&colorValueLabels, &colorNameLabels, &colorUnitLabels})
        for (wxCustomStaticText* label : *labels)
            texts.push_back(label->GetLabel());
    return texts;
}

// Formats the three quantities of the host's current mode and writes them into the panel. Units
// and the first and third names are left alone, as they depend on the mode and not on the record.
void ColourTab::DataDisplay_Color(MX_SDK::ColorMeasureData& data)
{
    std::array<wxString, 3> values = {"----", "----", "----"};
    const tagDisplayModes mode = static_cast<tagDisplayModes>(m_host.ColorMode());
    switch (mode) {
        case DisplayMode_XYZ:
            values = {Formatter::getX(data), Formatter::getY(data), Formatter::getZ(data)};
            break;
        case DisplayMode_UV:
            values = {Formatter::getLv(data), Formatter::getud(data), Formatter::getvd(data)};
            break;
        case DisplayMode_TcpDuv:
            values = {Formatter::getLv(data), Formatter::getT(data), Formatter::getduv(data)};
            break;
        case DisplayMode_DominantWavelength:
            values = {Formatter::getLv(data), Formatter::getld(data), Formatter::getPe(data)};
            break;
        default:
            values = {Formatter::getLv(data), Formatter::getsX(data), Formatter::getsY(data)};
            break;
    }
    // Comes before NineTexts is read, so the large-value display gets the name that fits this
    // record's sign.
    UpdateCurrentDataLabels(mode, data, false);
    for (size_t i = 0; i < values.size(); ++i)
        colorValueLabels[i]->SetLabel(values[i]);
    if (m_host.LargeDisplay() != nullptr)
        m_host.LargeDisplay()->SetValue(NineTexts());
}

void ColourTab::DataDisplay_Color()
{
    for (wxCustomStaticText* value : colorValueLabels)
        value->SetLabel("----");
    if (!m_host.IsGammaWindowOpen() && !m_host.IsColorVolumeWindowOpen())
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
    // Returns the second name to its D form in dominant-wavelength mode, in case the last result
    // had left the C form there.
    UpdateCurrentDataLabels(static_cast<tagDisplayModes>(m_host.ColorMode()), EmptyRecord(), false);
    if (m_host.LargeDisplay() != nullptr)
        m_host.LargeDisplay()->SetValue(NineTexts());
}

// Rebuilds a record from the texts of the last grid row and shows it, so the panel follows the
// grid rather than the session's list.
void ColourTab::UpdateCurrentData_Color()
{
    if (colorDataGrid == nullptr || colorDataGrid->GetNumberRows() == 0) {
        DataDisplay_Color();
        return;
    }
    const int row = colorDataGrid->GetNumberRows() - 1;
    // The cells hold C-locale texts whatever the process' locale; one that
    // does not parse is the invalid value.
    auto cell = [&](int col) {
        double value = 0;
        // A cell must parse as a whole: "12.5" gives 12.5, while "----" or an empty cell gives
        // infinity.
        return colorDataGrid->GetCellValue(row, col).ToCDouble(&value) ? value
                                                                       : std::numeric_limits<double>::infinity();
    };
    MX_SDK::ColorMeasureData record;
    // The column numbers must follow the grid's order of its first twelve columns. A shift there
    // would put values under the wrong names without any error.
    record.setX(cell(0));
    record.setY(cell(1));
    record.setZ(cell(2));
    record.setsX(cell(3));
    record.setsY(cell(4));
    record.setLv(cell(5));
    record.setud(cell(6));
    record.setvd(cell(7));
    record.setT(cell(8));
    record.setduv(cell(9));
    record.setld(cell(10));
    record.setPe(cell(11));
    DataDisplay_Color(record);
}

void ColourTab::OnExpand_Click(wxMouseEvent&)
{
    // The host's pointer doubles as the sign that a large-value display exists, so a second press
    // does not open another one.
    if (!expandButton->IsEnabled() || m_host.LargeDisplay() != nullptr)
        return;
    // The screen still shows an instrument that the wrapper has lost.
    if (Settings::IsUIStatusConnected && !m_host.Sdk()->isDeviceConnected())
        return;
    expandButton->SetPressed(true);
    auto* display = new FormLargeDisplay(m_host.HostWindow(), wxGetTranslation("COLOR_DATA_TITLE"), wxDefaultPosition,
                                         wxSize(950, 635));
    m_host.LargeDisplay() = display;
    display->Bind(wxEVT_CLOSE_WINDOW, &TabHost::OnLargeDsp_Close, &m_host);
    // Filled before Display, so the window opens with the panel's present texts. Later changes
    // reach it through the SetValue calls of the display methods.
    display->SetValue(NineTexts());
    display->Display();
    m_host.IsLargeDisplayShown() = true;
}

void ColourTab::CloseColorEnlargedDataWindow()
{
    if (m_host.ColorWindowControl() != nullptr)
        m_host.ColorWindowControl()->CloseColorWindow();
    // An ordinary close request: refused while a child window is open.
    if (m_host.LargeDisplay() != nullptr && m_host.LargeDisplay()->IsShown())
        m_host.LargeDisplay()->Close();
    // Handles events already waiting after the close requests before the caller goes on, while
    // worker results stay queued.
    YieldEvents(YieldForm::AllButThread);
}

}  // namespace Chroma
