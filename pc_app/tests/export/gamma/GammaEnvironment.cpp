// The gamma graph makes its label font when it is built, which needs the
// toolkit on a display; the writers themselves draw nothing.
#include "support/GuiEnvironment.h"

namespace {
::testing::Environment* const kGui = TestSupport::InstallGuiEnvironment("export_gamma_test");
}
