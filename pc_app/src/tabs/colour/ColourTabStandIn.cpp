// The colour tab's list clearing in its least form.
#include "core/MeasureData.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/colour/ColourTab.h"

namespace Chroma {

using namespace StandIn;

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

}  // namespace Chroma
