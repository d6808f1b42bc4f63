// The control panel's sub-windows (user calibration, memory readout, gamma,
// colour volume), the user manual and the About window. Each sub-window
// lives only inside its button's handler and runs modally; the main
// window's own events are still dispatched by that loop.
#include <exception>

#include <wx/filename.h>

#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ManualLocation.h"
#include "memory/FormReadData.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormAbout.h"
#include "widgets/IconType.h"
#include "widgets/Seams.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxModalWindow.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// A release on a control-panel button that shows pressed: lifts it.
bool TakeRelease(wxControlButton* button)
{
    // A release without a press before it is ignored: the openers leave on false before they
    // change any status, button or window state. A null button counts the same way.
    if (button == nullptr || !button->IsPressedDown())
        return false;
    button->SetPressed(false);
    return true;
}

}  // namespace

// ---- Sub-windows -------------------------------------------------------------------

bool FormMain::RemoteModeHeldFor(int code)
{
    // Nonzero means that remote mode still holds. On a loss the order of the two calls matters:
    // the first undoes the disabling the opener did for its own code, the second then puts the
    // controls into the state for a lost instrument. In the other order the first call could
    // switch controls back on.
    if (sdk->CheckRemoteMode() != 0)
        return true;
    // The wrapper has queued the loss; the controls show it.
    BtnStatus(true, code, false);
    BtnStatus(false, kBtnInstrumentLost, false);
    return false;
}

// The last step of every opener.
static void ShowReadyOrDisconnected(FormMain& window)
{
    // The flag is read at this point and not remembered from the start of the opener, because the
    // modal loop may have dispatched a disconnection while the sub-window was up. Without the
    // second branch, the BtnStatus(true, ...) made just before would leave the controls enabled
    // with no instrument.
    if (Settings::IsUIStatusConnected)
        window.SetStatus(Tr("STATUS_LABEL_READY"));
    else
        window.BtnStatus(false, kBtnInstrumentLost, false);
}

void FormMain::OnOpenCalib(wxMouseEvent&)
{
    // TakeRelease stands first so that the button is lifted even when no device is connected. With
    // the operands swapped, a missing device would leave it looking pressed.
    if (!TakeRelease(userCalButton) || !sdk->isDeviceConnected())
        return;
    colourTab().CloseColorEnlargedDataWindow();
    SetStatus(Tr("STATUS_LABEL_USER_CALIBRATION"));
    BtnStatus(false, kBtnUserCalibrationWindow, false);
    // The instrument is asked only while the UI counts as connected; otherwise the window is
    // opened without the check. On a loss RemoteModeHeldFor has already set the buttons, so a
    // plain return is enough.
    if (Settings::IsUIStatusConnected && !RemoteModeHeldFor(5))
        return;
    calibWindow = new FormCalib(sdk, this);
    calibWindow->Centre(wxBOTH);
    // These marks and topModalWindow are set before ShowModal, since the main window's handlers
    // run inside that loop and may read them. Everything set here has to be undone below on the
    // failed load too, which is why both paths run through the same clean-up.
    SetChildWindowOpen(true);
    isSubWindowOpen = true;
    UnsetToolTips();
    sdk->saveSessionMemoryChannelNo();
    bool shown = false;
    // Three outcomes: a good load runs the window and sets shown; a failed load with the UI
    // connected shows an error; a failed load after a disconnection stays silent, because the lost
    // state is shown at the end anyway.
    if (calibWindow->FormCalib_Load()) {
        topModalWindow = calibWindow;
        calibWindow->ShowModal();
        shown = true;
    } else if (Settings::IsUIStatusConnected) {
        ShowErrorMessage(Tr("MSG_CALIBRATION_READING_FAILED"), Tr("MSG_TITLE_APP"));
    }
    isSubWindowOpen = false;
    // The settings are read back only if the window really ran and the device is still open. A
    // failed load leaves shown false and skips the reading.
    if (shown && sdk->getIsOpen())
        GetDeviceSetting();
    calibWindow->Destroy();
    calibWindow = nullptr;
    topModalWindow = nullptr;
    SetChildWindowOpen(false);
    UpdateDisplayMode();
    BtnStatus(true, kBtnUserCalibrationWindow, false);
    ShowReadyOrDisconnected(*this);
}

void FormMain::OnOpenReadData(wxMouseEvent&)
{
    if (!TakeRelease(readDataButton) || !sdk->isDeviceConnected())
        return;
    colourTab().CloseColorEnlargedDataWindow();
    SetStatus(Tr("STATUS_LABEL_READ_DATA"));
    BtnStatus(false, kBtnMemoryWindow, false);
    if (Settings::IsUIStatusConnected && !RemoteModeHeldFor(6))
        return;
    readDataWindow = new FormReadData(sdk, this);
    readDataWindow->Centre(wxBOTH);
    SetChildWindowOpen(true);
    isSubWindowOpen = true;
    UnsetToolTips();
    sdk->saveSessionMemoryChannelNo();
    // Load failure is reported only while the UI is connected, as for calibration. Both results go
    // on to the same clean-up, so the window is destroyed and the marks are cleared even if it
    // never appeared.
    if (readDataWindow->Load()) {
        topModalWindow = readDataWindow;
        readDataWindow->ShowModal();
    } else if (Settings::IsUIStatusConnected) {
        ShowErrorMessage(Tr("MSG_READDATA_READING_FAILED"), Tr("MSG_TITLE_APP"));
    }
    isSubWindowOpen = false;
    readDataWindow->Destroy();
    readDataWindow = nullptr;
    topModalWindow = nullptr;
    SetChildWindowOpen(false);
    BtnStatus(true, Settings::IsBoxTypeDeviceWithoutProbeConnected ? kBtnTabsAndListsOnly : kBtnMemoryWindow, false);
    // Unlike the calibration opener, this reads the settings back whenever the device is open,
    // including after a failed load.
    if (sdk->getIsOpen())
        GetDeviceSetting();
    ShowReadyOrDisconnected(*this);
}

bool FormMain::ConfirmColorListClearing(const char* textKey, int code)
{
    // With an empty list there is nothing to lose: no question is asked, and the function returns
    // true without the second instrument check. It clears nothing itself; the caller does that
    // after a true result.
    if (GridRows(colourTab().colorDataGrid) > 0) {
        int answer = 16;
        {
            wxCustomMessageBox box(this, Tr(textKey), Tr("MSG_TITLE_COLOR_MEASUREMENT"), IconType::Warning,
                                   Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO"), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
            answer = ShowMessage(box);
        }
        // Only answer 4 goes on; the starting value 16 counts as a refusal. The connection is
        // tested again because it can be lost while the box waits. Thus answer 4 with a lost
        // connection still returns false, after the buttons are restored and then set to the lost
        // state.
        if (answer != 4 || !Settings::IsUIStatusConnected) {
            BtnStatus(true, code, false);
            if (!Settings::IsUIStatusConnected)
                BtnStatus(false, kBtnInstrumentLost, false);
            return false;
        }
        // Gamma asks the instrument once more after the answer.
        if (code == 7 && !RemoteModeHeldFor(code))
            return false;
    }
    return true;
}

void FormMain::OnOpenGamma(wxMouseEvent&)
{
    if (!TakeRelease(gammaButton) || !sdk->isDeviceConnected())
        return;
    BtnStatus(false, kBtnGammaWindow, false);
    // The check is made whatever the UI status says, unlike in the calibration and memory openers.
    // It comes before the question, so the user is not asked to give up the list for a window that
    // cannot open.
    if (!RemoteModeHeldFor(7))
        return;
    if (!ConfirmColorListClearing("MSG_MEASUREMENT_ENTER_GAMMA_MODE", 7))
        return;
    colourTab().CloseColorEnlargedDataWindow();
    // The data go first and the list and chart are redrawn after it, so that neither shows
    // measurements that are gone. Nothing is cleared until the confirmation has returned true.
    colourTab().ClearColorGammaData();
    colourTab().DataDisplay_Color();
    colourTab().CIE1931xyChart(chromaChartSetup);
    SetStatus(Tr("STATUS_LABEL_GAMMA"));
    colourTab().toColorListView();

    gammaWindow = new FormGamma(this, Tr("GAMMA_TITLE"), sdk, session().gammaLists);
    SetChildWindowOpen(true);
    isGammaWindowOpen = true;
    isSubWindowOpen = true;
    UnsetToolTips();
    if (colorWindowControl != nullptr)
        colorWindowControl->EnableControls(false);
    topModalWindow = gammaWindow;
    gammaWindow->ShowModal();
    // The marks fall as soon as the loop ends, before the window is destroyed, and the pointers
    // are nulled right after it, so later handlers find no window that is on its way out.
    isGammaWindowOpen = false;
    isSubWindowOpen = false;
    gammaWindow->Destroy();
    gammaWindow = nullptr;
    topModalWindow = nullptr;
    SetChildWindowOpen(false);
    BtnStatus(true, kBtnGammaWindow, false);
    ShowReadyOrDisconnected(*this);
}

void FormMain::OnOpenColorVolume(wxMouseEvent&)
{
    if (!TakeRelease(colorVolumeButton) || !sdk->isDeviceConnected())
        return;
    SetStatus(Tr("STATUS_LABEL_COLOR_VOLUME"));
    BtnStatus(false, kBtnColorVolumeWindow, false);
    if (!RemoteModeHeldFor(8))
        return;
    if (!ConfirmColorListClearing("MSG_MEASUREMENT_ENTER_COLORVOLUME_MODE", 8))
        return;
    colourTab().CloseColorEnlargedDataWindow();
    colourTab().ClearColorGammaData();
    colourTab().RedrawColorGraphs(true);
    colourTab().DataDisplay_Color();
    // ConfirmColorListClearing repeats the instrument check only for code 7, so the repeat for
    // code 8 is made here. By now the list has been cleared, and a return at this point does not
    // bring it back.
    if (Settings::IsUIStatusConnected && !RemoteModeHeldFor(8))
        return;

    colorVolumeWindow = new FormColorVolume(this, sdk, session().colourVolumePoints);
    colorVolumeWindow->Centre(wxBOTH);
    SetChildWindowOpen(true);
    isColorVolumeWindowOpen = true;
    topModalWindow = colorVolumeWindow;
    colorVolumeWindow->ShowModal();
    isColorVolumeWindowOpen = false;
    sdk->saveSessionMemoryChannelNo();
    colorVolumeWindow->Destroy();
    colorVolumeWindow = nullptr;
    topModalWindow = nullptr;
    SetChildWindowOpen(false);
    BtnStatus(true, Settings::IsBoxTypeDeviceWithoutProbeConnected ? kBtnTabsAndListsOnly : kBtnColorVolumeWindow,
              false);
    if (sdk->getIsOpen())
        GetDeviceSetting();
    ShowReadyOrDisconnected(*this);
}

// ---- Manual ------------------------------------------------------------------------

void FormMain::OnManual_Click(wxMouseEvent&)
{
    if (manualButton == nullptr || !manualButton->LooksEnabled())
        return;
    manualButton->SetPressed(true);
    wxString error;
    try {
        // A language without a manual of its own gets the English one.
        const wxString path = ManualLocation::FindManual(Settings::GetPathToFile(Settings::MANUAL));
        // A path without an extension is treated as not found, which also covers a bare folder.
        // For example, "docs/manual" gives the missing-file text, while "docs/manual.pdf" goes on
        // to the viewer.
        if (path.empty() || wxFileName(path).GetExt().empty())
            error = Tr("MANUAL_CANNOT_FIND_PATH_TO_FILE_ERROR");
        else if (!Seams::OpenWithDefaultViewer(path))
            error = Tr("MANUAL_CANNOT_OPEN_NO_PDF_APP_ERROR");
    } catch (const std::exception& e) {
        // The exception's text is an argument, never the format.
        error = CatalogFormat::FormatText("MANUAL_CANNOT_OPEN_GENERIC_ERROR", wxString::FromUTF8(e.what()));
    }
    // The three failures only fill error, so one box serves them all, and it is shown outside the
    // try block. An empty text means that the viewer was started.
    if (!error.empty()) {
        wxCustomMessageBox box(this, error, Tr("MANUAL_TITLE"), IconType::Caution, Tr("MSG_CONF_OK"), wxString(),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        ShowMessageWithDisable(box);
    }
    manualButton->SetPressed(false);
}

// ---- About -------------------------------------------------------------------------

void FormMain::OnAbout_Click(wxMouseEvent&)
{
    if (aboutButton == nullptr || !aboutButton->LooksEnabled())
        return;
    ShowAboutWindow();
}

void FormMain::OnAboutMenu(wxCommandEvent&) { ShowAboutWindow(); }

void FormMain::ShowAboutWindow()
{
    // One About window at a time: the menu item can arrive while it runs.
    if (aboutWindow != nullptr)
        return;
    BtnStatus(false, kBtnMessageBox, false);
    if (aboutButton != nullptr)
        aboutButton->SetPressed(true);
    // The pointer is stored before ShowModal, which is what makes the guard at the top work for a
    // menu event dispatched by the loop. It is nulled after Destroy, or the window could never be
    // opened again.
    aboutWindow = new FormAbout(this, versionText);
    SetChildWindowOpen(true);
    topModalWindow = aboutWindow;
    aboutWindow->ShowModal();
    aboutWindow->Destroy();
    aboutWindow = nullptr;
    SetChildWindowOpen(false);
    topModalWindow = nullptr;
    if (aboutButton != nullptr)
        aboutButton->SetPressed(false);
    // The buttons are enabled first and the lost state is laid over them, since the instrument may
    // have gone while the window was up. No device is needed to open this window.
    BtnStatus(true, kBtnMessageBox, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
}

void FormMain::ClearColorGammaData() { colourTab().ClearColorGammaData(); }

void FormMain::RedrawColorGraphs(bool chart) { colourTab().RedrawColorGraphs(chart); }

void FormMain::Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend)
{
    colourTab().Add_GammaData(data, redrawTrend);
}

void FormMain::AutoSize_ColorDataList() { colourTab().AutoSize_ColorDataList(); }

void FormMain::Format_ColorDataList(bool all) { colourTab().Format_ColorDataList(all); }

}  // namespace Chroma

namespace Chroma {

void FormMain::EnableFrameButtons(bool enable)
{
    // wxWidgets reports through the return value whether the platform could change a button. The
    // results are dropped, so the change is made where it is supported and passed over elsewhere.
    EnableCloseButton(enable);
    EnableMinimizeButton(enable);
    EnableMaximizeButton(enable);
}

}  // namespace Chroma
