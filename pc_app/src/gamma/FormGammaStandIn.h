// Stand-in of the gamma window: an empty modal window with the operations
// the main window uses, standing in for the real window.
// SetEnabled and PerformZeroCal are recorded; a test starts and ends a
// gamma run, which sets the main window's gammaThreadRunning while it runs.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

#include "core/MeasureData.h"
#include "widgets/wxModalWindow.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormMain;

class FormGamma : public wxModalWindow {
public:
    // Fills the main window's four gamma lists (red, green, blue, white).
    FormGamma(FormMain* mainWindow, wxString title, MX_SDK::MXSDK* sdk,
              std::vector<std::vector<MX_SDK::ColorMeasureData>>& gammaLists);

    bool isGammaMeasuring() const { return m_measuring; }
    // Zero calibration from this window; the stand-in only records it.
    bool PerformZeroCal(bool relabel);
    void SetEnabled(bool enable);

    // A gamma run: gammaThreadRunning of the main window is set from the
    // start to the end.
    void StartGammaRun();
    void EndGammaRun();
    // A cancelled run (by the user or by a lost instrument) ends, then the
    // main window checks for a pending loss, as the window's handler does.
    void CancelGammaRun();

    const std::vector<bool>& EnabledCalls() const { return m_enabledCalls; }
    const std::vector<bool>& ZeroCalCalls() const { return m_zeroCalCalls; }

private:
    FormMain* m_mainWindow;
    MX_SDK::MXSDK* m_sdk;
    std::vector<std::vector<MX_SDK::ColorMeasureData>>& m_gammaLists;
    bool m_measuring = false;
    std::vector<bool> m_enabledCalls;
    std::vector<bool> m_zeroCalCalls;
};

}  // namespace Chroma
