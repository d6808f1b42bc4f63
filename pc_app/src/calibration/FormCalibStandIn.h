// Stand-in of the user-calibration window: an empty modal window with the
// operations the main window uses, standing in for the real window.
// FormCalib_Load gives what a test chose (true unless set);
// SetEnabled and DismissUserCalColorWindow are recorded.
//
// GUI thread only.
#pragma once

#include <vector>

#include "widgets/wxModalWindow.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormCalib : public wxModalWindow {
public:
    FormCalib(MX_SDK::MXSDK* sdk, wxWindow* parent);

    // False when the calibration data cannot be read.
    bool FormCalib_Load();
    // Hides the calibration colour window and, unless keep, destroys it.
    void DismissUserCalColorWindow(bool keep);
    void SetEnabled(bool enable);

    static void SetLoadResult(bool result) { s_loadResult = result; }
    const std::vector<bool>& EnabledCalls() const { return m_enabledCalls; }
    // The keep argument of each DismissUserCalColorWindow.
    const std::vector<bool>& DismissCalls() const { return m_dismissCalls; }

private:
    static bool s_loadResult;
    MX_SDK::MXSDK* m_sdk;
    std::vector<bool> m_enabledCalls;
    std::vector<bool> m_dismissCalls;
};

}  // namespace Chroma
