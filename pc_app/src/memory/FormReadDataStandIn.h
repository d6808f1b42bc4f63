// Stand-in of the memory-readout window: an empty modal window with the
// operations the main window uses, standing in for the real window.
// Load gives what a test chose (true unless set); SetEnabled and
// CloseChildWindows are recorded.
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

class FormReadData : public wxModalWindow {
public:
    FormReadData(MX_SDK::MXSDK* sdk, FormMain* mainWindow);

    // False when the stored data cannot be read.
    bool Load();
    // Cancels a running log save and closes its progress window.
    void CloseChildWindows();
    void SetEnabled(bool enable);

    // What the next windows' Load gives.
    static void SetLoadResult(bool result) { s_loadResult = result; }
    const std::vector<bool>& EnabledCalls() const { return m_enabledCalls; }
    int CloseChildWindowsCalls() const { return m_closeChildCalls; }

private:
    static bool s_loadResult;
    MX_SDK::MXSDK* m_sdk;
    FormMain* m_mainWindow;
    std::vector<bool> m_enabledCalls;
    int m_closeChildCalls = 0;
};

}  // namespace Chroma
