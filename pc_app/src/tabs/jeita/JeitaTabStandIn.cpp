// The JEITA/VESA tab's contents in their least form: the list's host, the
// trend copy, the clearing of the tab, and graph images of a fixed size
// that keep what was drawn last; the views do nothing.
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

void JeitaTab::RedrawJeitaGraphs() {}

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

void JeitaTab::TrendGraphCopyThenSet_JEITA(long n)
{
    CopyFirst(m_form.session()._mutexJEITAList, m_form.session().JEITAList, n, jeitaTrendCopy);
}

void JeitaTab::toSpectrumGraphView() {}

void JeitaTab::toJeitaNormalView() {}

wxSize JeitaTab::JeitaSpectrumImageSize() const { return kGraphImageSize; }

void JeitaTab::SetJeitaSpectrumImage(const wxBitmap& image) { jeitaSpectrumImage = image; }

wxSize JeitaTab::JeitaWaveformImageSize() const { return kGraphImageSize; }

void JeitaTab::SetJeitaWaveformImage(const wxBitmap& image) { jeitaWaveformImage = image; }

}  // namespace Chroma
