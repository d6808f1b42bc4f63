// The colour tab's current values and display-mode buttons in their least
// form, and the list's clearing; the menus do nothing.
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
    InitializeChromaChartPanel(panel, column);
    panel->SetSizer(column);
}

void ColourTab::MakeContextMenuDataGrid() {}
void ColourTab::MakeContextMenuChromaGraph() {}
void ColourTab::MakeContextMenuColorGraph() {}

void ColourTab::ClearColorGammaData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexColorList);
        m_form.session().MeasList.clear();
    }
    for (auto& list : m_form.gammaColorLists)
        list.clear();
    EmptyGrid(colorDataGrid);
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

void ColourTab::CloseColorEnlargedDataWindow() { ++m_form.tabServiceCalls["CloseColorEnlargedDataWindow"]; }

}  // namespace Chroma
