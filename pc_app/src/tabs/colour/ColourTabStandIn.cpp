// The colour tab's menus in their least form: they do nothing.
#include "core/MeasureData.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/colour/ColourTab.h"

namespace Chroma {

using namespace StandIn;

void ColourTab::MakeContextMenuDataGrid() {}
void ColourTab::MakeContextMenuChromaGraph() {}
void ColourTab::MakeContextMenuColorGraph() {}

}  // namespace Chroma
