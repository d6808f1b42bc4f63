// The toolkit of the decimal-comma program.
#include "support/GuiEnvironment.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_comma_test");
