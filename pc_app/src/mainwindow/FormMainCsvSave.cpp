// The save protocol of the CSV exports: the file name, the target test, the
// information box during the writing and one list save from click to close;
// and the questions the other windows ask about the stored results.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "core/BtnStatusCodes.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "tabs/ListCommands.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/Seams.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

// Takes a list from the click on its save button to a written file and keeps the window's controls
// in step meanwhile. SaveListToCsv leads: it asks for a path, hands SaveListFile the steps for
// testing the target and running the writer, and passes the outcome to ReportListSave. Controls
// are disabled before the file dialog and given back after the target test, then disabled again
// while the writer runs. The order of the BtnStatus calls matters, since a lost instrument must
// leave its own controls disabled at the end.
wxString Tr(const char* key) { return wxGetTranslation(key); }

}  // namespace

void FormMain::EnableTitleBarButtonsAfterSave()
{
    EnableCloseButton(true);
    EnableMinimizeButton(true);
    EnableMaximizeButton(true);
}

// Enables everything first and then takes back what needs an instrument; in the reverse order the
// first call would undo the second.
void FormMain::GiveControlsBackAfterSave()
{
    EnableTitleBarButtonsAfterSave();
    BtnStatus(true, kBtnMessageBox, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
}

// On success the controls are still disabled, and CheckFileCanBeSaved gives them back. A cancelled
// dialog gives them back here, as no test follows.
bool FormMain::GetCsvFilePath(wxString& path, wxString defaultName)
{
    BtnStatus(false, kBtnMessageBox, false);
    Seams::FileRequest request;
    request.save = true;
    request.message = Tr("SAVE_CSV_TITLE");
    request.file = defaultName;
    request.wildcard = Tr("SAVE_MEASUREMENT_FILE_FORMAT");
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;
    if (!Seams::ChooseFileToSave(this, request, "csv", path)) {
        GiveControlsBackAfterSave();
        return false;
    }
    return true;
}

bool FormMain::CheckFileCanBeSaved(wxString& path)
{
    SaveFailure failure;
    const bool canSave = FileUtils::CanSaveToFile(path, true, &failure);
    if (!canSave)
        ShowErrorMessage(failure.Message(), Tr("SAVE_CSV_TITLE"));
    GiveControlsBackAfterSave();
    return canSave;
}

// Returns true for Saved alone. A cancelled save and a refused target end without a box here; the
// other failures show one and then give the controls back.
bool FormMain::ReportListSave(ListSaveOutcome outcome, const SaveFailure& failure)
{
    switch (outcome) {
        case ListSaveOutcome::Saved:
            return true;
        case ListSaveOutcome::Cancelled:
        case ListSaveOutcome::TargetRefused:  // its box came with the test
            return false;
        case ListSaveOutcome::LockRefused:
            ShowErrorMessage(Tr("MSG_ERR_PARALLEL_SAVING_ERROR"), Tr("SAVE_CSV_TITLE"));
            break;
        case ListSaveOutcome::OpenFailed:
        case ListSaveOutcome::WriteFailed:
            ShowErrorMessage(failure.Message(), Tr("SAVE_CSV_TITLE"));
            break;
    }
    GiveControlsBackAfterSave();
    return false;
}

void FormMain::ShowSaveToCsvInfoMessage(bool show)
{
    ShowInfoMessage(show, Tr("MSG_SAVE_TO_CSV_IN_PROGRESS"), wxString(), wxSize(350, 75));
    if (show) {
        BtnStatus(false, isDeviceRemoved ? kBtnInstrumentLost : kBtnMessageBox, false);
        return;
    }
    // Waiting events are handled before isDeviceRemoved is read, so a removal noticed during the
    // writing keeps the controls disabled.
    YieldEvents(YieldForm::Safe);
    if (!isDeviceRemoved)
        BtnStatus(true, kBtnMessageBox, false);
}

void FormMain::SaveListToCsv(wxCustomButton* button, bool hasData, const wxString& noDataTitle,
                             const wxString& defaultName, const std::function<bool(wxFile&)>& writer)
{
    // The pressed state guards against a second run: it is cleared at once, so a further call
    // returns here until the button is pressed again.
    if (!button->IsPressedDown())
        return;
    button->SetPressed(false);
    if (!hasData) {
        wxCustomMessageBox box(this, Tr("MSG_ERR_NO_DATA"), noDataTitle, IconType::Caution, Tr("MSG_CONF_OK"),
                               wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        ShowMessageWithDisable(box);
        return;
    }
    wxString path;
    if (!GetCsvFilePath(path, defaultName))
        return;

    ListSaveSteps steps;
    steps.checkTarget = [this](wxString& target) { return CheckFileCanBeSaved(target); };
    steps.runWriter = [this](const std::function<bool()>& write) {
        ShowSaveToCsvInfoMessage(true);
        session().listSaveRunning = true;
        bool written = false;
        // The flag and the information box must be undone on a throw as well, or the window would
        // stay in its saving state. The exception is then passed on.
        try {
            written = RunAsyncAndYieldWhileWaiting(write);
        } catch (...) {
            session().listSaveRunning = false;
            ShowSaveToCsvInfoMessage(false);
            throw;
        }
        session().listSaveRunning = false;
        ShowSaveToCsvInfoMessage(false);
        return written;
    };
    SaveFailure failure;
    const ListSaveOutcome outcome = SaveListFile(path, writer, steps, &failure);
    ReportListSave(outcome, failure);
}

bool FormMain::IsGammaListEmpty() const { return session().IsGammaListEmpty(); }

bool FormMain::IsFlickerTabEmpty() { return session().JEITAList.Empty(); }

}  // namespace Chroma
