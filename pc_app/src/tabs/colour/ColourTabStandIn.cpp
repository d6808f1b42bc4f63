// The colour tab's contents in their least form: the current values, the
// colour list, the chart's point list, the trend copy and the display-mode
// buttons; the views, menus and graph images do nothing.
#include <algorithm>
#include <array>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

namespace {

// Display modes of the buttons 11001 .. 11005.
constexpr std::array<int, 5> kColorModes = {DisplayMode_LvXY, DisplayMode_XYZ, DisplayMode_UV, DisplayMode_TcpDuv,
                                            DisplayMode_DominantWavelength};

}  // namespace

void ColourTab::InitializeCenterLeftColorTab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    const std::array<const char*, 5> labels = {"Lvxy", "XYZ", "Lvu'v'", "TcpDuv", "Pe"};
    for (size_t i = 0; i < labels.size(); ++i) {
        auto* button = new wxDataTabButton(panel, FormMain::ID_DATA_SEL_FIRST + static_cast<int>(i), labels[i],
                                           CustomColor::Black, wxSize(80, 30));
        button->Bind(wxEVT_LEFT_DOWN, &ColourTab::OnDataSel_Click, this);
        colorModeButtons.push_back(button);
        modeRow->Add(button, 0, wxALL, 1);
    }
    colorModeButtons.front()->selected(true);
    column->Add(modeRow);
    colorValueTexts.clear();
    for (int i = 0; i < 3; ++i)
        colorValueTexts.push_back(ValueText(panel, column));
    panel->SetSizer(column);
}

void ColourTab::InitializeColorListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    colorDataGrid = MakeGrid(panel, m_form.colorTableColumnTitles);
    column->Add(colorDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void ColourTab::MakeContextMenuDataGrid() {}
void ColourTab::MakeContextMenuChromaGraph() {}
void ColourTab::MakeContextMenuColorGraph() {}
void ColourTab::CIE1931xyChart() {}

void ColourTab::Add_DataGrid_Color(const MX_SDK::ColorMeasureData& data, bool refresh)
{
    const wxDateTime start = data.getStartMeasureTime();
    AppendRow(colorDataGrid, {Formatter::getX(data),
                              Formatter::getY(data),
                              Formatter::getZ(data),
                              Formatter::getsX(data),
                              Formatter::getsY(data),
                              Formatter::getLv(data),
                              Formatter::getud(data),
                              Formatter::getvd(data),
                              Formatter::getT(data),
                              Formatter::getduv(data),
                              Formatter::getld(data),
                              Formatter::getPe(data),
                              Formatter::getdT(data),
                              Formatter::getErrCode(data),
                              Formatter::getSyncMode(data),
                              wxString(),
                              Formatter::getAveragingTimes(data),
                              Formatter::getIntegrationTime(data),
                              start.IsValid() ? start.FormatISODate() : wxString(),
                              start.IsValid() ? start.FormatISOTime() : wxString(),
                              data.getComment()});
    if (refresh)
        colorDataGrid->MakeCellVisible(colorDataGrid->GetNumberRows() - 1, 0);
}

void ColourTab::ClearColorGammaData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexColorList);
        m_form.session().MeasList.clear();
    }
    for (auto& list : m_form.gammaColorLists)
        list.clear();
    EmptyGrid(colorDataGrid);
    chromaPoints.clear();
    colorTrendCopy.clear();
    DataDisplay_Color();
}

void ColourTab::DataDisplay_Color()
{
    Blank(colorValueTexts);
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void ColourTab::DataDisplay_Color(MX_SDK::ColorMeasureData& data)
{
    std::array<wxString, 3> values;
    switch (m_form.colorMode) {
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
    for (size_t i = 0; i < values.size() && i < colorValueTexts.size(); ++i)
        colorValueTexts[i]->SetLabel(values[i]);
}

void ColourTab::DataOnChromaGraph(double x, double y, bool) { chromaPoints.emplace_back(x, y); }

void ColourTab::OnDataSel_Click(wxMouseEvent& event)
{
    const int index = event.GetId() - FormMain::ID_DATA_SEL_FIRST;
    event.Skip();
    if (index < 0 || index >= static_cast<int>(kColorModes.size()))
        return;
    m_form.colorMode = kColorModes[static_cast<size_t>(index)];
    for (size_t i = 0; i < colorModeButtons.size(); ++i)
        colorModeButtons[i]->selected(static_cast<int>(i) == index);
    // Not while a measurement runs: the worker holds the instrument back to
    // back, the click would wait for it, and its own measure command does
    // not depend on which colour view is shown.
    if (!m_form.session().SingleFlg && !m_form.session().ContinueFlg && !m_form.session().IntervalFlg &&
        !m_form.session().PackageFlg)
        m_form.sdk->setDisplayMode(static_cast<tagDisplayModes>(m_form.colorMode));
    Update_ColorModeLabels();
}

void ColourTab::Update_ColorModeLabels()
{
    MX_SDK::ColorMeasureData newest;
    bool any = false;
    {
        wxMutexLocker lock(m_form.session()._mutexColorList);
        if (!m_form.session().MeasList.empty()) {
            newest = m_form.session().MeasList.back();
            any = true;
        }
    }
    if (any)
        DataDisplay_Color(newest);
    else
        Blank(colorValueTexts);
}

void ColourTab::OnSelectRGB(wxCommandEvent&) {}

void ColourTab::TrendGraphCopyThenSet_Color(long n)
{
    CopyFirst(m_form.session()._mutexColorList, m_form.session().MeasList, n, colorTrendCopy);
    ++colorTrendDrawCount;
}

void ColourTab::DataGridView_Color_UpdateSettings()
{
    ++m_form.tabServiceCalls["DataGridView_Color_UpdateSettings"];
    if (colorDataGrid == nullptr)
        return;
    wxMutexLocker lock(m_form.session()._mutexColorList);
    const int rows = std::min(colorDataGrid->GetNumberRows(), static_cast<int>(m_form.session().MeasList.size()));
    for (int row = 0; row < rows; ++row)
        colorDataGrid->SetCellValue(row, 5, Formatter::getLv(m_form.session().MeasList[static_cast<size_t>(row)]));
}

void ColourTab::Format_ColorDataList(bool lastRowOnly)
{
    if (colorDataGrid == nullptr)
        return;
    for (int col : {14, 15, 17}) {
        if (!lastRowOnly)
            colorDataGrid->SetColumnFormat(col, wxCustomGrid::CellLeft);
        else if (colorDataGrid->GetNumberRows() > 0)
            colorDataGrid->SetCellFormat(colorDataGrid->GetNumberRows() - 1, col, wxCustomGrid::CellLeft);
    }
}

void ColourTab::ReDraw_Chroma()
{
    chromaPoints.clear();
    if (colorDataGrid == nullptr)
        return;
    const long shown = m_form.session()._continueColorCurrentCount;
    for (int row = 0; row < colorDataGrid->GetNumberRows(); ++row) {
        const bool draw = shown < 1 || row + 1 == shown || (row >= shown && !m_form.session().ContinueFlg);
        double x = 0, y = 0;
        if (draw && colorDataGrid->GetCellValue(row, 3).ToCDouble(&x) &&
            colorDataGrid->GetCellValue(row, 4).ToCDouble(&y))
            DataOnChromaGraph(x, y, false);
    }
}

// The graphs draw nothing yet.
void ColourTab::ReDraw_ColorTrend() {}

void ColourTab::RedrawColorGraphs(bool withChart)
{
    ReDraw_ColorTrend();
    if (withChart)
        ReDraw_Chroma();
}

// The empty chart forgets the plotted points.
void ColourTab::CIE1931xyChart(SetupCromaChart&) { chromaPoints.clear(); }

void ColourTab::toColorTrendGraphView() {}

void ColourTab::CloseColorEnlargedDataWindow() { ++m_form.tabServiceCalls["CloseColorEnlargedDataWindow"]; }

void ColourTab::toColorListView() { ++m_form.tabServiceCalls["toColorListView"]; }

}  // namespace Chroma
