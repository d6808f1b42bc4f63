#include "tabs/ListCommands.h"

#include <exception>

#include <wx/intl.h>

#include "core/FileUtils.h"
#include "mainwindow/FormMain.h"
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
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->ForceRefresh();
    grid->Update();
}

bool ConfirmListClear(FormMain& form, wxCustomButton* button, wxCustomGrid* grid, const wxString& title)
{
    if (!button->IsPressedDown())
        return false;
    button->SetPressed(false);
    if (grid->GetNumberRows() == 0)
        return false;
    wxCustomMessageBox box(&form, wxGetTranslation("MSG_CONF_DELETE"), title, IconType::Warning,
                           wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    return form.ShowMessageWithDisable(box) == kFirstButton;
}

ListSaveSteps PlainListSaveSteps()
{
    ListSaveSteps steps;
    steps.checkTarget = [](wxString& path) { return FileUtils::CanSaveToFile(path, true); };
    steps.runWriter = [](const std::function<bool()>& writer) { return writer(); };
    return steps;
}

ListSaveOutcome SaveListFile(wxString path, const std::function<bool(wxFile& file)>& writer, const ListSaveSteps& steps)
{
    ExportLock lock(path);
    if (!lock.IsHeld())
        return ListSaveOutcome::LockRefused;
    if (!steps.checkTarget(path)) {
        lock.Release();
        return ListSaveOutcome::TargetRefused;
    }
    bool written = false;
    {
        wxFile file;
        // The test above may race with another program: the opening counts.
        if (!file.Open(path, wxFile::write)) {
            lock.Release();
            return ListSaveOutcome::OpenFailed;
        }
        try {
            written = steps.runWriter([&] { return writer(file); });
        } catch (const std::exception&) {
            written = false;
        }
        // A close that fails loses what the writer buffered.
        written = file.Close() && written;
    }
    lock.Release();
    return written ? ListSaveOutcome::Saved : ListSaveOutcome::WriteFailed;
}

}  // namespace Chroma
