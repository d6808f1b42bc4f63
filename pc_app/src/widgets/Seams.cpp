/*
 * Four function-local slots each hold a std::function, and the public calls look at their slot
 * before touching the toolkit. A filled slot decides the outcome; an empty one leads to the real
 * window, which for message boxes the caller of AnswerBox must show itself. The setters go through
 * Exchange, so a caller can keep the former function and put it back later. ChooseFileToSave is
 * built on ChooseFile and so follows the same slot. The slots have no lock.
 */
#include "widgets/Seams.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "core/FileUtils.h"
#include "core/Settings.h"

namespace Chroma {
namespace Seams {

namespace {

// Built on first use, so a setter that runs during static initialisation still finds a constructed
// slot.
BoxAnswer& BoxAnswerInPlace()
{
    static BoxAnswer answer;
    return answer;
}

FileAnswer& FileAnswerInPlace()
{
    static FileAnswer answer;
    return answer;
}

MenuAnswer& MenuAnswerInPlace()
{
    static MenuAnswer answer;
    return answer;
}

ViewerAnswer& ViewerAnswerInPlace()
{
    static ViewerAnswer answer;
    return answer;
}

template <class Answer>
Answer Exchange(Answer& inPlace, Answer answer)
{
    // Taken out first: the assignment below would otherwise destroy the function that the caller
    // is to get back.
    Answer previous = std::move(inPlace);
    inPlace = std::move(answer);
    return previous;
}

}  // namespace

BoxAnswer SetBoxAnswer(BoxAnswer answer) { return Exchange(BoxAnswerInPlace(), std::move(answer)); }

bool AnswerBox(const ShownBox& box, int& code)
{
    const BoxAnswer& answer = BoxAnswerInPlace();
    // Without an answer, code keeps its value, so callers read it only after true.
    if (!answer)
        return false;
    code = answer(box);
    return true;
}

FileAnswer SetFileAnswer(FileAnswer answer) { return Exchange(FileAnswerInPlace(), std::move(answer)); }

bool ChooseFile(wxWindow* parent, const FileRequest& request, wxString& path)
{
    // The condition tests whether a function is set, not what it returns. A cancel leaves path as
    // it was.
    if (const FileAnswer& answer = FileAnswerInPlace()) {
        const std::optional<wxString> chosen = answer(request);
        if (!chosen)
            return false;
        path = *chosen;
        return true;
    }
    if (request.chooseFolder) {
        wxDirDialog chooser(parent, request.message, request.folder, wxDD_DEFAULT_STYLE | request.style);
        if (chooser.ShowModal() != wxID_OK)
            return false;
        path = chooser.GetPath();
        return true;
    }
    const long style = request.style | (request.save ? wxFD_SAVE : wxFD_OPEN);
    wxFileDialog chooser(parent, request.message, request.folder, request.file, request.wildcard, style,
                         wxDefaultPosition, wxDefaultSize, "filedlg");
    // The chooser lives on this stack frame, so the pointer is set just for the modal loop and
    // cleared before the result is looked at, on OK and cancel alike.
    Settings::curFDialog = &chooser;
    const int result = chooser.ShowModal();
    Settings::curFDialog = nullptr;
    if (result != wxID_OK)
        return false;
    path = chooser.GetPath();
    return true;
}

// Takes the request by value because each round may rewrite it. If "run" becomes "run.csv" and
// that file exists, the chooser reopens on "run.csv"; accepted unchanged by FormatExt, it equals
// chosen and the loop ends. A cancel in a later round leaves the earlier name in path, so use path
// only after true.
bool ChooseFileToSave(wxWindow* parent, FileRequest request, const wxString& ext, wxString& path)
{
    for (;;) {
        wxString chosen;
        if (!ChooseFile(parent, request, chosen))
            return false;
        path = chosen;
        FileUtils::FormatExt(path, ext);
        // The chooser asked about the name as typed.
        if (path != chosen && wxFileExists(path)) {
            // The folder is carried over too, since the user may have browsed away from the one
            // first requested.
            const wxFileName name(path);
            request.folder = name.GetPath();
            request.file = name.GetFullName();
            continue;
        }
        return true;
    }
}

MenuAnswer SetMenuAnswer(MenuAnswer answer) { return Exchange(MenuAnswerInPlace(), std::move(answer)); }

bool PopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& at)
{
    const MenuAnswer& answer = MenuAnswerInPlace();
    if (!answer)
        return window->PopupMenu(&menu, at);
    const int id = answer(menu);
    // An unknown id or a disabled item counts as no choice, as a person could not pick either.
    wxMenuItem* item = id == wxID_NONE ? nullptr : menu.FindItem(id);
    if (item == nullptr || !item->IsEnabled())
        return false;
    // What choosing the item does: a check item changes its state, then its
    // event goes to the menu's handlers and on to the window.
    if (item->IsCheckable())
        item->Check(!item->IsChecked());
    // Built after the check state has changed, so the event and the item agree on the new state.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&menu);
    if (item->IsCheckable())
        event.SetInt(item->IsChecked());
    // As while the real menu is open, the handler finds the window it was
    // opened over.
    menu.SetInvokingWindow(window);
    if (!menu.ProcessEvent(event))
        window->HandleWindowEvent(event);
    menu.SetInvokingWindow(nullptr);
    return true;
}

ViewerAnswer SetViewerAnswer(ViewerAnswer answer) { return Exchange(ViewerAnswerInPlace(), std::move(answer)); }

bool OpenWithDefaultViewer(const wxString& path)
{
    if (const ViewerAnswer& answer = ViewerAnswerInPlace())
        return answer(path);
    // xdg-open on the desktop; the path is one argument, never a command.
    return wxLaunchDefaultApplication(path, 0);
}

}  // namespace Seams
}  // namespace Chroma
