// The JEITA/VESA tab's clearing in its least form; the menus do nothing.
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "tabs/StandInParts.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

void JeitaTab::MakeContextMenuGraph() {}

void JeitaTab::Clear_JEITAData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        m_form.session().JEITAList.clear();
    }
    EmptyGrid(jeitaDataGrid);
    jeitaTrendCopy.clear();
    if (jeitaValueLabel != nullptr)
        jeitaValueLabel->SetLabel(kBlank);
    if (jeitaDetectedFreqLabel != nullptr)
        jeitaDetectedFreqLabel->SetLabel(kBlank);
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

}  // namespace Chroma
