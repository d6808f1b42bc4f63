// The colour tab's list clearing in its least form; the menus do nothing.
#include "core/MeasureData.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/colour/ColourTab.h"

namespace Chroma {

using namespace StandIn;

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

bool ColourTab::IsGammaListEmpty() const
{
    for (const auto& list : m_form.gammaColorLists)
        if (!list.empty())
            return false;
    return true;
}

void ColourTab::Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend)
{
    {
        wxMutexLocker lock(m_form.session()._mutexColorList);
        m_form.session().MeasList.push_back(data);
    }
    Add_DataGrid_Color(data, true);
    DataDisplay_Color(data);
    if (redrawTrend)
        ReDraw_ColorTrend();
}

}  // namespace Chroma
