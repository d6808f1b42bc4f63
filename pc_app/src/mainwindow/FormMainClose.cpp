// Closing the main window: refused while a measurement runs or a child
// window is open with the instrument connected, confirmed when results
// would be lost, then the close sequence. A forced close asks nothing; it
// still waits for every thread that borrows the wrapper or this window.
#include <wx/clipbrd.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/IconType.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

bool LuminanceSeriesEmpty(const MX_SDK::WaveformData& store)
{
    const auto series = store.data.find(MX_SDK::kLuminanceSeries);
    return series == store.data.end() || series->second.empty();
}

bool IsUp(wxWindow* window) { return window != nullptr && window->IsShown() && !window->IsBeingDeleted(); }

}  // namespace

void FormMain::OnWindow_Close(wxCloseEvent& event)
{
    // The sequence below yields while it waits; nothing closes twice.
    if (m_closeSequenceRunning) {
        if (event.CanVeto())
            event.Veto(true);
        return;
    }
    if (m_allEventsYieldDepth > 0) {
        if (event.CanVeto())
            event.Veto(true);
        else
            m_closeAfterYield = true;
        return;
    }
    // A further request while the measurement-in-progress box runs: that
    // box's loop must end before the window may go.
    if (closeWarningBox != nullptr) {
        if (event.CanVeto()) {
            event.Veto(true);
            return;
        }
        if (!isCloseWarningBoxClosed)
            closeWarningBox->CustomClose(4);
        QueueEvent(ID_MSG_CLOSE_MAIN_WINDOW, wxString(), -1, -1);
        return;
    }

    if (IsUp(settingsWindow)) {
        settingsWindow->EndModal(16);
        QueueEvent(ID_MSG_CLOSE_MAIN_WINDOW, wxString(), -1, -1);
        return;
    }

    if (m_runStartDepth > 0) {
        // The run's flag is not up yet: the close is judged once the start
        // has ended.
        if (event.CanVeto())
            event.Veto(true);
        else
            m_forcedCloseAfterStart = true;
        m_closeAfterStart = true;
        return;
    }

    if (IsChildWindowOpen() || MessageBoxesRunning() > 0) {
        wxModalWindowManager::CloseAll(true);
        if (IsUp(topModalWindow))
            topModalWindow->Close(false);
    }
    // A box still in its loop lives on its caller's stack: the window may
    // go only after the box has returned there.
    if (MessageBoxesRunning() > 0) {
        if (event.CanVeto())
            event.Veto(true);
        else
            QueueEvent(ID_MSG_CLOSE_MAIN_WINDOW, wxString(), -1, -1);
        return;
    }
    if (m_settingsHandlerDepth > 0) {
        // The settings handler's tail would show its boxes over a deleted
        // window: the close waits for its end, and is refused while the
        // settings window is up, as with every child window.
        if (event.CanVeto()) {
            event.Veto(true);
            if (IsChildWindowOpen() && sdk->isDeviceConnected())
                return;
        } else {
            m_forcedCloseAfterSettings = true;
        }
        m_closeAfterSettings = true;
        return;
    }

    if (event.CanVeto()) {
        const bool measuring =
            session().SingleFlg || session().ContinueFlg || session().IntervalFlg || session().PackageFlg;
        if ((measuring || IsChildWindowOpen()) && sdk->isDeviceConnected()) {
            if (IsChildWindowOpen()) {
                event.Veto(true);
                return;
            }
            ShowCloseWarningBox();
            event.Veto(true);
            return;
        }

        const bool nothingToLose = GridRows(colourTab().colorDataGrid) == 0 &&
                                   GridRows(jeitaTab().jeitaDataGrid) == 0 && GridRows(fmaTab().fmaDataGrid) == 0 &&
                                   GridRows(vrrTab().vrrDataGrid) == 0 && [this] {
                                       return session().WAVEFORMList.Read([](auto&, const WaveformSamples& series) {
                                           return LuminanceSeriesEmpty(series.raw);
                                       });
                                   }();
        if (!nothingToLose) {
            int answer = 16;
            {
                wxCustomMessageBox box(this, Tr("MSG_CONF_APP_CLOSING"), Tr("MSG_TITLE_APP"), IconType::Warning,
                                       Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO"), wxSize(400, 190),
                                       wxCAPTION | wxSTAY_ON_TOP);
                answer = ShowMessageWithDisable(box);
            }
            if (answer != 4) {
                event.Veto(true);
                return;
            }
        }
    }

    RunCloseSequence();
}

void FormMain::ShowCloseWarningBox()
{
    const bool stoppedRun = session().IntervalFlg || session().ContinueFlg;
    const char* key = session().IntervalFlg   ? "MSG_ERR_APP_INT_IN_PROGRESS"
                      : session().ContinueFlg ? "MSG_ERR_APP_CONT_IN_PROGRESS"
                      : session().PackageFlg  ? "MSG_ERR_APP_PACKAGE_IN_PROGRESS"
                                              : "MSG_ERR_APP_SINGLE_IN_PROGRESS";
    closeWarningBox = new wxCustomMessageBox(this, Tr(key), Tr("MSG_TITLE_APP"), IconType::Warning, Tr("MSG_CONF_OK"),
                                             wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    isCloseWarningBoxClosed = false;
    closeWarningBox->SetClosedPtr(&isCloseWarningBoxClosed);
    isClosing = true;

    if (stoppedRun) {
        if (measureButton != nullptr)
            measureButton->SetEnabled(false);
        EnableColorDataTab(false);
    }
    if (colorWindowControl != nullptr)
        colorWindowControl->EnableControls(false);
    if (largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->EnableCloseButton(false);

    const int result = ShowMessage(*closeWarningBox);

    if (stoppedRun) {
        if (measureButton != nullptr)
            measureButton->SetEnabled(true);
        EnableColorDataTab(true);
    }
    YieldEvents(YieldForm::AllButThread);
    if (result != 4)
        BtnStatus(true, kBtnMessageBox, false);

    isClosing = false;
    closeWarningBox->SetClosedPtr(nullptr);
    closeWarningBox->Destroy();
    closeWarningBox = nullptr;
    if (colorWindowControl != nullptr)
        colorWindowControl->EnableControls(true);
    if (largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->EnableCloseButton(true);
}

void FormMain::CloseCloseWarningBox()
{
    if (!isCloseWarningBoxClosed && closeWarningBox != nullptr && closeWarningBox->IsShown())
        closeWarningBox->CustomClose(4);
}

void FormMain::RunCloseSequence()
{
    m_closeSequenceRunning = true;
    isClosing = true;
    // No thread may use the wrapper or post to this window once it is
    // closed: the runs are told to end, and every worker and the
    // remote-mode query is waited for. They end within their polling
    // period, the SDK's calls by their time-outs.
    ReleaseEventTarget();
    session().StopRuns();
    // What they queued meanwhile is dropped by the dispatch from here on.
    WaitForRunningThreads();

    SaveAppConfig();
    topModalWindow = nullptr;
    if (closeWarningBox != nullptr) {
        closeWarningBox->SetClosedPtr(nullptr);
        closeWarningBox->Destroy();
        closeWarningBox = nullptr;
    }
    if (sdk->getIsOpen())
        sdk->Close(false, false, false);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    Destroy();
}

}  // namespace Chroma
