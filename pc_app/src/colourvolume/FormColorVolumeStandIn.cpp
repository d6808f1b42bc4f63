/*
 * Opens as an empty fixed-size dialog and appends each call's argument to a list, so the order and
 * number of calls can be read back afterwards.
 */
#include "colourvolume/FormColorVolumeStandIn.h"

#include <wx/intl.h>

#include "mainwindow/FormMain.h"

namespace Chroma {

FormColorVolume::FormColorVolume(FormMain* mainWindow, MX_SDK::MXSDK* sdk)
    : wxModalWindow(mainWindow, wxID_ANY, wxGetTranslation("OVERALL_COLOR_VOLUME_BUTTON"), wxDefaultPosition,
                    wxSize(400, 300), wxCAPTION | wxCLOSE_BOX, "FormColorVolume"),
      m_mainWindow(mainWindow),
      m_sdk(sdk)
{
}

bool FormColorVolume::PerformZeroCal(bool relabel)
{
    // Success is reported for either argument.
    m_zeroCalCalls.push_back(relabel);
    return true;
}

void FormColorVolume::SetEnabled(bool enable) { m_enabledCalls.push_back(enable); }

}  // namespace Chroma
