// Seams for people: every message box, file chooser, pop-up menu and
// document viewer that the program shows goes through here, so that a
// window test can answer it instead of a person. The product sets no
// answer, and the real box, chooser, menu or viewer is used.
//
// A test sets an answer, which records what would have been shown and
// returns the person's choice; setting an empty function brings the real
// windows back. GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxMenu;
class wxWindow;

namespace Chroma {
namespace Seams {

// What a message box shows.
struct ShownBox {
    wxString kind;  // "wxCustomMessageBox", "wxCustomDetailMessageBox", ...
    wxString title;
    wxString message;               // as given, before wrapping
    wxString detail;                // the detail box's second text, else empty
    int icon = 0;                   // IconType as given
    std::vector<wxString> buttons;  // labels of the shown buttons, first one first
    // The tone box's value as shown, valid during the answer, which may set
    // the value the box ends with. Null for the other boxes.
    int* value = nullptr;
};

// Returns the code the box would have ended with (4 first button, 16
// second).
using BoxAnswer = std::function<int(const ShownBox&)>;
// Puts answer in place and returns the one it replaces.
BoxAnswer SetBoxAnswer(BoxAnswer answer);
// For the boxes: true, with the code in code, when a test answers the box.
bool AnswerBox(const ShownBox& box, int& code);

// A file chooser's question.
struct FileRequest {
    bool save = false;          // a save chooser, else an open one
    bool chooseFolder = false;  // a folder chooser (save and file unused)
    wxString message;
    wxString folder;
    wxString file;
    wxString wildcard;
    long style = 0;  // wxFD_* flags added to open or save
};

// Returns the chosen path, or nothing for a cancel.
using FileAnswer = std::function<std::optional<wxString>(const FileRequest&)>;
FileAnswer SetFileAnswer(FileAnswer answer);
// Asks for a file over parent: true with the path, false when cancelled.
bool ChooseFile(wxWindow* parent, const FileRequest& request, wxString& path);
// The same for a file to save: a name without extension gets ext; when that
// names an existing file, the chooser comes back with that name so that its
// overwrite question is asked.
bool ChooseFileToSave(wxWindow* parent, FileRequest request, const wxString& ext, wxString& path);

// Returns the id of the item chosen from the menu, or wxID_NONE.
using MenuAnswer = std::function<int(const wxMenu&)>;
MenuAnswer SetMenuAnswer(MenuAnswer answer);
// Pops the menu up over window at a point of its client area (the pointer
// by default); the chosen item's menu event goes to the menu and then to
// the window, as from the real menu. False when nothing was chosen by a
// test.
bool PopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& at = wxDefaultPosition);

// Opens a document with the desktop's default viewer; false when no viewer
// took it. A test answers instead: it sees the path, and may fail or throw.
using ViewerAnswer = std::function<bool(const wxString& path)>;
ViewerAnswer SetViewerAnswer(ViewerAnswer answer);
bool OpenWithDefaultViewer(const wxString& path);

}  // namespace Seams
}  // namespace Chroma
