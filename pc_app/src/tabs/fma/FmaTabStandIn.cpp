// The FMA tab's clearing in its least form: the list, the grid, the trend
// copy and the current value.
#include <wx/intl.h>

#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "tabs/StandInParts.h"
#include "tabs/fma/FmaTab.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

void FmaTab::Clear_FMAData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexFMAList);
        m_form.session().FMAList.clear();
    }
    EmptyGrid(fmaDataGrid);
    fmaTrendCopy.clear();
    fmaValueLabel->SetLabel(kBlank);
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

}  // namespace Chroma
