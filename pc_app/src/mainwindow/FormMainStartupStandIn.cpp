// Load and closing in their least form: the load and closing issues
// replace them.
#include <wx/intl.h>
#include <wx/log.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxDeviceInfoPanel.h"

namespace Chroma {

// Returns false before any label is touched when either read gives a nonzero result. The || also
// means that the serial number is not asked for once the type read has failed.
bool FormMain::OnLoadMain()
{
    MX_SDK::MXSDK::_pFrame = this;
    wxString type, serial;
    if (sdk->getMxType(type) != 0 || sdk->getMxSerialNo(serial) != 0)
        return false;
    m_deviceTypeText = CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type);
    m_deviceSerialText = CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial);
    deviceInfoPanel->SetDeviceTypeLabel(m_deviceTypeText);
    deviceInfoPanel->SetDeviceSerialNoLabel(m_deviceSerialText);
    wxLog::EnableLogging(false);
    return true;
}

void FormMain::OnAboutMenu(wxCommandEvent&)
{
    // The program's version.
    wxCustomMessageBox box(this, wxGetTranslation("ABOUT_VERSION") + versionText, wxGetTranslation("ABOUT_TITLE"),
                           IconType::Information, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

// The event is not consulted, so the close goes ahead even where a veto would be possible. Destroy
// stands last: wxWidgets deletes a frame only later, from idle time, so the handler can still
// finish on a live object.
void FormMain::OnWindow_Close(wxCloseEvent&)
{
    ReleaseEventTarget();
    sdk->Close(false, false, false);
    Destroy();
}

}  // namespace Chroma
