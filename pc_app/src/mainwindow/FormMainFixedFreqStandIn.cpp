// The fixed JEITA target frequency in its least form, until the JEITA tab
// brings its own.
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

bool FormMain::FixedFreqSelected(bool silent)
{
    if (!Settings::IsMX9ADevice)
        return true;
    int mode = 0;
    double target = 0;
    // A target that cannot be read leaves the instrument as it is.
    if (!GetTargetFrequency(mode, target))
        return true;
    if (sdk->SetJEITAFlickerParamMX9A(1, target) == 0)
        return true;
    if (!silent && selectedTab == MainTabJEITA) {
        wxCustomMessageBox box(this, CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240),
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", GetSelectedTabString()),
                               IconType::Caution, CatalogFormat::Translate("MSG_CONF_OK"), wxString(),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        ShowMessageWithDisable(box);
    }
    return false;
}

}  // namespace Chroma
