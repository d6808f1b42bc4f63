// Stand-in 2-D view until the cross-section panel exists.
#pragma once

#include "colourvolume/MappingPanelStandIns.h"

namespace Chroma {

class MappingPanel2D : public MappingPanelStandIn {
public:
    using MappingPanelStandIn::MappingPanelStandIn;
    void SetParentPanel(wxPanel& panel) { parentPanel = &panel; }
    void Update2DGraph() {}
    void updateColorSystem() {}

private:
    wxPanel* parentPanel = nullptr;
};

}  // namespace Chroma
