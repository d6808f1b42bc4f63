// The JEITA/VESA tab's menus in their least form: they do nothing.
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

}  // namespace Chroma
