/*
 * Keeps the load result in one static shared by the windows, so a value set once holds for later
 * windows until it is changed, while the recorded calls belong to each window.
 */
#include "memory/FormReadDataStandIn.h"

#include <wx/intl.h>

namespace Chroma {

bool FormReadData::s_loadResult = true;

FormReadData::FormReadData(MX_SDK::MXSDK* sdk, FormMain* mainWindow)
    : wxModalWindow(nullptr, wxID_ANY, wxGetTranslation("OVERALL_READ_DATA_BUTTON"), wxDefaultPosition,
                    wxSize(400, 300), wxCAPTION | wxCLOSE_BOX, "FormReadData"),
      m_sdk(sdk),
      m_mainWindow(mainWindow)
{
}

bool FormReadData::Load() { return s_loadResult; }

void FormReadData::CloseChildWindows() { ++m_closeChildCalls; }

void FormReadData::SetEnabled(bool enable) { m_enabledCalls.push_back(enable); }

}  // namespace Chroma
