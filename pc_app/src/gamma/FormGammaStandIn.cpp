/*
 * Keeps a modal window that measures nothing: it records calibration and enable requests, and
 * mirrors the start and end of a run into the main window's gammaThreadRunning flag. A cancel
 * passes through the ordinary end first, so the flag is already down when the main window checks
 * for a disconnect.
 */
#include "gamma/FormGammaStandIn.h"

#include "mainwindow/FormMain.h"

namespace Chroma {

FormGamma::FormGamma(FormMain* mainWindow, wxString title, MX_SDK::MXSDK* sdk,
                     std::vector<std::vector<MX_SDK::ColorMeasureData>>& gammaLists)
    : wxModalWindow(mainWindow, wxID_ANY, title, wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxCLOSE_BOX,
                    "FormGamma"),
      m_mainWindow(mainWindow),
      m_sdk(sdk),
      m_gammaLists(gammaLists)
{
}

bool FormGamma::PerformZeroCal(bool relabel)
{
    m_zeroCalCalls.push_back(relabel);
    return true;
}

void FormGamma::SetEnabled(bool enable) { m_enabledCalls.push_back(enable); }

void FormGamma::StartGammaRun()
{
    m_measuring = true;
    if (m_mainWindow != nullptr)
        m_mainWindow->gammaThreadRunning = true;
}

void FormGamma::EndGammaRun()
{
    m_measuring = false;
    if (m_mainWindow != nullptr)
        m_mainWindow->gammaThreadRunning = false;
}

void FormGamma::CancelGammaRun()
{
    EndGammaRun();
    if (m_mainWindow != nullptr)
        m_mainWindow->CheckForDisconnect(false);
}

}  // namespace Chroma
