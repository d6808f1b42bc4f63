// The VRR graph's context menu in its least form: none.
#include "tabs/vrr/VrrTab.h"

namespace Chroma {

void VrrTab::MakeContextMenuVRRGraph() {}

}  // namespace Chroma
