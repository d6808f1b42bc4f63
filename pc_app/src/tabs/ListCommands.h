// What the clear and save commands of the data lists share: emptying a
// grid, the clear question, and the order of one list save (lock, target
// test, writer into a new file beside the target, rename over it, unlock),
// which runs without windows as well.
#pragma once

#include <functional>

#include <wx/file.h>
#include <wx/string.h>

class wxCustomButton;
class wxCustomGrid;

namespace Chroma {

class TabHost;
struct SaveFailure;

// Clears every cell, deletes every row and repaints at once.
void EmptyDataGrid(wxCustomGrid* grid);

// A release on a clear button: true when the press began on it, the grid
// has rows and the user answered the "MSG_CONF_DELETE" question with its
// first button.
bool ConfirmListClear(TabHost& host, wxCustomButton* button, wxCustomGrid* grid, const wxString& title);

enum class ListSaveOutcome {
    Saved,
    // Another save holds the lock, or the lock file cannot be made; the lock
    // file stays.
    LockRefused,
    // The target failed its test; the lock file is gone.
    TargetRefused,
    // The lock file or the new file beside the target could not be made;
    // the lock file is gone.
    OpenFailed,
    // The writer failed, threw, or its thread could not start, or the new
    // file could not be put in place; the lock file is gone.
    WriteFailed,
    // The user cancelled the writer: the whole rows written are kept only
    // where nothing was at the path; an existing file stays as it was. The
    // lock file is gone.
    Cancelled,
};

struct ListSaveSteps {
    // Tests the target; the window's form shows its own message.
    std::function<bool(wxString& path)> checkTarget;
    // Runs the writer to its end and returns its result (the window's form
    // shows the box and waits on another thread); may throw.
    std::function<bool(const std::function<bool()>& writer)> runWriter;
    // Asked after a writer that returned true: whether the user cancelled
    // it. None: a save that cannot be cancelled.
    std::function<bool()> cancelled;
};

// The steps that test and run directly on the calling thread.
ListSaveSteps PlainListSaveSteps();

// Saves to path what writer writes into the file it is given: a new file
// beside the target, renamed over it once written whole, so that a failed
// save leaves the old file as it was and a link at the path is replaced,
// not written through. For OpenFailed and WriteFailed, failure (when given)
// names the file and why.
ListSaveOutcome SaveListFile(wxString path, const std::function<bool(wxFile& file)>& writer, const ListSaveSteps& steps,
                             SaveFailure* failure = nullptr);

}  // namespace Chroma
