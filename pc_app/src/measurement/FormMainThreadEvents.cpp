// The main window's one handler of thread events: what workers, the SDK
// wrapper, the hot-plug hooks and other windows hand to the GUI thread.
// Events of the measuring workers carry their run's serial; one of an
// ended run must neither end nor start a run.
#include <wx/intl.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

void FormMain::OnMessage(wxThreadEvent& event)
{
    // The window is on its way out: what the workers posted before they
    // ended belongs to no run any more.
    if (m_closeSequenceRunning)
        return;
    const long serial = event.GetExtraLong();
    switch (event.GetId()) {
        case ID_MSG_SDK_ERROR:
            // While the gamma window measures, the newest text waits for the
            // end of its run (a loss would otherwise never be told).
            if (gammaWindow != nullptr && gammaWindow->isGammaMeasuring()) {
                hasKeptSdkError = true;
                keptSdkErrorText = event.GetString();
                keptSdkErrorValue = serial;
                return;
            }
            hasKeptSdkError = false;
            DisplaySdkErrorMessage(event.GetString(), serial);
            return;
        case ID_MSG_SELECT_DEVICE_ON_ARRIVAL:
            SelectDeviceOnArrival();
            return;
        case ID_MSG_DEVICE_DISCONNECTED:
            DeviceDisconnected(static_cast<int>(serial));
            return;
        case ID_MSG_DEVICE_CONNECTED:
            DeviceConnected();
            return;
        case ID_MSG_UPDATE_DEVICE_LIST:
            UpdateMxDeviceList();
            return;
        case ID_MSG_UPDATE_DEVICE_LIST_ON_REMOVE:
            UpdateDeviceListOnRemove();
            return;
        case ID_MSG_SINGLE_STOP:
            if (session().IsRunInProgress(serial) && session().SingleFlg)
                StopSingleMeasurement();
            return;
        case ID_MSG_INTERVAL_STOP:
            // A completion handled after its run was finished by a stop or
            // an error belongs to an ended run and starts nothing.
            if (session().IsRunInProgress(serial) && session().IntervalFlg)
                StopIntervalMeasurement();
            return;
        case ID_MSG_MEASURE_ERROR:
            NoticeLostPort(event.GetInt());
            if (session().IsRunInProgress(serial))
                DisplayMeasureError(event.GetInt());
            else
                DisplaySdkError(event.GetInt());
            return;
        case ID_MSG_MEASURE_ERROR_CODE:
            if (session().IsRunInProgress(serial))
                UpdateMeasureErrorCodeMessage(event.GetInt());
            return;
        case ID_MSG_MEASURE_INFO:
            if (!session().IsRunInProgress(serial))
                return;
            if (session().IntervalFlg)
                ShowIntervalInfoMessage(true);
            else if (session().ContinueFlg)
                ShowContinuousInfoMessage(true);
            return;
        case ID_MSG_ZERO_CAL_CHECK:
            if (sdk->isProbeZeroCalibrated() || Settings::IsBoxTypeDeviceWithoutProbeConnected)
                return;
            BtnStatus(false, kBtnZeroCalibration, false);
            PerformZeroCal(true);
            return;
        case ID_MSG_DISMISS_LARGE_DATA_DISPLAY: {
            wxCloseEvent close(wxEVT_CLOSE_WINDOW, 0);
            close.SetLoggingOff(true);
            close.Veto(false);
            close.SetCanVeto(false);
            OnLargeDsp_Close(close);
            return;
        }
        case ID_MSG_CLOSE_MAIN_WINDOW:
            Close(true);
            return;
        case ID_MSG_PACKAGE_STOP:
            // A package's end handled after its run was finished by an
            // error belongs to an ended run and starts nothing.
            if (session().IsRunInProgress(serial) && session().PackageFlg)
                StopPackageMeasurement();
            return;
        case ID_MSG_RECONNECT:
            Reconnect(serial, event.GetInt());
            return;
        default:
            DefaultEventThreadHandler(event);
            return;
    }
}

void FormMain::DefaultEventThreadHandler(wxThreadEvent& event)
{
    wxModalWindowManager::CloseAll(sdk->isDeviceConnected());
    const wxString text = event.GetString();
    // Outside text is an argument of the format, never the format.
    const wxString message = text.empty() ? wxGetTranslation("MSG_ERR_APP_UNKNOWN")
                                          : CatalogFormat::FormatText("MSG_ERR_EXCEPTION_MEASURE", text);
    wxCustomMessageBox box(this, message, wxGetTranslation("OVERALL_TITLE"), IconType::Caution,
                           wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

namespace {

// The SDK's result for a port that is closed or closing.
constexpr int kPortClosed = 212;

}  // namespace

bool FormMain::NoticeLostPort(int code)
{
    // Only the SDK closes a port during a run, when its instrument was
    // pulled out; the program's own watch may tell it later or not at all.
    if (code != kPortClosed || isDeviceRemoved || !sdk->getIsOpen())
        return false;
    ForceDisconnectDevice();
    return true;
}

void FormMain::EndRunAfterLoss()
{
    if (session().IntervalFlg)
        StopIntervalMeasurement();
    else if (session().ContinueFlg)
        FinishContinuous(session().run().tab);
}

}  // namespace Chroma
