// Stand-in 3-D view until the mapping panel exists.
#pragma once

#include "colourvolume/MappingPanelStandIns.h"

namespace Chroma {

class MappingPanel3D : public MappingPanelStandIn {
public:
    using MappingPanelStandIn::MappingPanelStandIn;
    void Update3DGraph() {}
};

}  // namespace Chroma
