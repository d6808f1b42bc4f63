/*
 * Answers FormCalib_Load from a static flag shared by all instances, while each window appends the
 * arguments of SetEnabled and DismissUserCalColorWindow to its own lists, in call order.
 */
#include "calibration/FormCalibStandIn.h"

#include <wx/intl.h>

namespace Chroma {

bool FormCalib::s_loadResult = true;

FormCalib::FormCalib(MX_SDK::MXSDK* sdk, wxWindow* parent)
    : wxModalWindow(parent, wxID_ANY, wxGetTranslation("OVERALL_USERCAL_BUTTON"), wxDefaultPosition, wxSize(400, 300),
                    wxCAPTION | wxCLOSE_BOX, "FormCalib"),
      m_sdk(sdk)
{
}

bool FormCalib::FormCalib_Load() { return s_loadResult; }

void FormCalib::DismissUserCalColorWindow(bool keep) { m_dismissCalls.push_back(keep); }

void FormCalib::SetEnabled(bool enable) { m_enabledCalls.push_back(enable); }

}  // namespace Chroma
