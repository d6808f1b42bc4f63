/*
 * Empties data lists, asks before clearing them and runs one list save from lock to final rename.
 * SaveListFile leaves testing the target and running the writer to the functions in ListSaveSteps,
 * so the same order serves a save with or without windows. The lock comes first, then the target
 * test, then the new file, and an early return at one step means the later ones never start.
 */
#include "tabs/ListCommands.h"

#include <exception>
#include <system_error>

#include <wx/intl.h>

#include "core/FileUtils.h"
#include "measurement/TabHost.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

constexpr int kFirstButton = 4;

}  // namespace

void EmptyDataGrid(wxCustomGrid* grid)
{
    if (grid == nullptr)
        return;
    grid->ClearGrid();
    // wxGrid's DeleteRows is called only when there are rows to take away.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->ForceRefresh();
    grid->Update();
}

bool ConfirmListClear(TabHost& host, wxCustomButton* button, wxCustomGrid* grid, const wxString& title)
{
    if (!button->IsPressedDown())
        return false;
    // The press is used up before the question, so after a refusal the button must be pressed
    // anew.
    button->SetPressed(false);
    if (grid->GetNumberRows() == 0)
        return false;
    wxCustomMessageBox box(host.HostWindow(), wxGetTranslation("MSG_CONF_DELETE"), title, IconType::Warning,
                           wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    return host.ShowMessageWithDisable(box) == kFirstButton;
}

ListSaveSteps PlainListSaveSteps()
{
    ListSaveSteps steps;
    steps.checkTarget = [](wxString& path) { return FileUtils::CanSaveToFile(path, true); };
    steps.runWriter = [](const std::function<bool()>& writer) { return writer(); };
    return steps;
}

ListSaveOutcome SaveListFile(wxString path, const std::function<bool(wxFile& file)>& writer, const ListSaveSteps& steps,
                             SaveFailure* failure)
{
    auto failed = [&](ListSaveOutcome outcome, const SaveFailure& why) {
        if (failure != nullptr)
            *failure = why;
        return outcome;
    };
    // Declared before the file, so it is destroyed after it: the lock covers the commit too.
    ExportLock lock(path);
    if (!lock.IsHeld()) {
        // Error 0 without the lock means a refusal, which leaves failure untouched.
        if (lock.Error() == 0)
            return ListSaveOutcome::LockRefused;
        return failed(ListSaveOutcome::OpenFailed, SaveFailure{path, lock.Error()});
    }
    if (!steps.checkTarget(path))
        return ListSaveOutcome::TargetRefused;
    // The check above may race with another program: making the file counts.
    ReplacingFile file(path);
    if (!file.IsOpened())
        return failed(ListSaveOutcome::OpenFailed, file.Failure());
    bool written = false;
    SaveFailure why{path, 0};
    try {
        written = steps.runWriter([&] { return writer(*file.File()); });
    } catch (const std::system_error& error) {
        // Only codes of these two categories are system error numbers; for others why.error stays
        // 0 and the file's own failure is reported below.
        if (error.code().category() == std::generic_category() || error.code().category() == std::system_category())
            why.error = error.code().value();
    } catch (const std::exception&) {
    }
    // Asked only after the writer returned true; a writer that returns false counts as WriteFailed
    // even if the user cancelled.
    if (written && steps.cancelled && steps.cancelled()) {
        file.CommitIfAbsent();
        return ListSaveOutcome::Cancelled;
    }
    if (!written) {
        file.NoteWriteFailure();
        if (why.error == 0)
            why = file.Failure();
        return failed(ListSaveOutcome::WriteFailed, why);
    }
    if (!file.Commit())
        return failed(ListSaveOutcome::WriteFailed, file.Failure());
    return ListSaveOutcome::Saved;
}

}  // namespace Chroma
