// Stand-in of the colour-volume window: an empty modal window with the
// operations the main window uses, standing in for the real window.
// SetEnabled and PerformZeroCal are recorded.
//
// GUI thread only.
#pragma once

#include <vector>

#include "widgets/wxModalWindow.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormMain;

class FormColorVolume : public wxModalWindow {
public:
    FormColorVolume(FormMain* mainWindow, MX_SDK::MXSDK* sdk);

    // Zero calibration from this window; the stand-in only records it.
    bool PerformZeroCal(bool relabel);
    void SetEnabled(bool enable);

    const std::vector<bool>& EnabledCalls() const { return m_enabledCalls; }
    const std::vector<bool>& ZeroCalCalls() const { return m_zeroCalCalls; }

private:
    FormMain* m_mainWindow;
    MX_SDK::MXSDK* m_sdk;
    std::vector<bool> m_enabledCalls;
    std::vector<bool> m_zeroCalCalls;
};

}  // namespace Chroma
