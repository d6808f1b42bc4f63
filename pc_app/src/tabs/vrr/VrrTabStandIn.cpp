// The VRR tab's graph in its least form: the graph history's entries per
// stored result; the range buttons do nothing.
#include "mainwindow/FormMain.h"
#include "tabs/vrr/VrrTab.h"

namespace Chroma {

// One graph-history entry per stored result, as the VRR graph keeps them.
void VrrTab::RedrawVRRGraphs(bool, bool)
{
    size_t results = 0;
    {
        wxMutexLocker lock(m_form.session()._mutexVRRList);
        results = m_form.session().VRRCount.size();
    }
    while (FormMain::VRRGraphHistory.size() < results)
        FormMain::VRRGraphHistory.emplace_back();
}

void VrrTab::UpdateVRRRangeButton() {}

}  // namespace Chroma
