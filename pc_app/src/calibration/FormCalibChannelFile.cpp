// Copying the selected channel to a file and back. The SDK writes and reads
// the file and checks its contents; the window keeps the file-name rules,
// the dialogs and the messages.
#include "calibration/FormCalib.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "core/MXSDK.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Channels run from 0 to 99, which also fits the two digits of the suggested file name.
constexpr int kChannels = 100;
// Not in a file name the instrument's files may carry.
const wxString kRefusedNameCharacters = ":<>/\"?|*\\";

wxString ChannelFileWildcard()
{
    wxString wildcard = Tr("SAVE_DAT_FILE_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    return wildcard;
}

}  // namespace

// Brackets the dialog with SetChildWindowOpen so that the mark is cleared after a choice and after
// a cancel alike. On false the callers turn their buttons on again and stop.
bool FormCalib::ChooseFileOver(const Seams::FileRequest& request, wxString& path)
{
    SetChildWindowOpen(true);
    const bool chosen = Seams::ChooseFile(this, request, path);
    SetChildWindowOpen(false);
    return chosen;
}

// True means refused: the message has been shown and the buttons are on again, so the caller only
// has to return. Channel 99 passes, 100 is refused.
bool FormCalib::RefuseChannelOutOfRange()
{
    if (selectedChannel < kChannels)
        return false;
    ShowErrorMessage(Tr("MSG_ERR_APP_INVALID_CHANNEL"), Tr("MSG_TITLE_APP"));
    ButtonStatus(true);
    return true;
}

void FormCalib::OnCHSetFocus(wxFocusEvent& event)
{
    // The focus is moved on through CallAfter, once this event has been handled, rather than from
    // inside the focus change itself.
    event.Skip();
    // The field only shows the channel.
    if (innerPanel != nullptr)
        innerPanel->CallAfter([panel = innerPanel] { panel->SetFocus(); });
}

void FormCalib::CalibSave_Btn_Click(wxMouseEvent&)
{
    if (!saveChannelButton->IsPressedDown())
        return;
    saveChannelButton->SetPressed(false);
    ButtonStatus(false);
    if (!sdk->isDeviceConnected()) {
        ButtonStatus(true);
        return;
    }
    if (RefuseChannelOutOfRange())
        return;
    Seams::FileRequest request;
    request.save = true;
    request.message = Tr("SAVE_DAT_TITLE");
    request.file = wxString::Format("CH%02d.dat", selectedChannel);
    request.wildcard = ChannelFileWildcard();
    request.style = wxFD_OVERWRITE_PROMPT;
    wxString path;
    // Asks until the name is acceptable or the user cancels. A refused name reopens the dialog in
    // the folder just visited, with the suggested name again.
    for (;;) {
        if (!ChooseFileOver(request, path)) {
            ButtonStatus(true);
            return;
        }
        const wxFileName chosenName(path);
        request.folder = chosenName.GetPath();
        // Only the name is searched, not the whole path, since a path may hold a drive colon and
        // separators that are on the refused list.
        if (chosenName.GetFullName().find_first_of(kRefusedNameCharacters) == wxString::npos)
            break;
        ShowErrorMessage(Tr("MSG_ERR_SAVE_FILENAME_INVALID"), Tr("MSG_TITLE_APP"));
    }
    // Whatever extension was typed is replaced: "CH05" and "CH05.bak" both become "CH05.dat".
    // CalibLoad_Btn_Click accepts no other extension.
    wxFileName saved(path);
    saved.SetExt("dat");
    path = saved.GetFullPath();
    // Out of remote mode the disconnection handling takes the window over.
    if (sdk->CheckRemoteMode() == 0)
        return;
    // Remote mode was checked after the dialog and not before it, because the dialog may have
    // stood open for any length of time.
    const int code = sdk->WriteMemData(selectedChannel, probeNumber, path);
    if (code != 0) {
        // Which file, and the SDK's reason, after the window's message.
        wxString reason;
        MX_SDK::MXSDK::GetSDKErrorMsg(code, reason);
        ShowErrorMessage(Tr("MSG_ERR_USERCAL_SAVE_MEMORY_DATA_FAILED") + "\n" +
                             CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, reason),
                         Tr("MSG_TITLE_APP"));
    }
    ButtonStatus(true);
}

void FormCalib::CalibLoad_Btn_Click(wxMouseEvent&)
{
    if (!loadChannelButton->IsPressedDown())
        return;
    loadChannelButton->SetPressed(false);
    ButtonStatus(false);
    if (!sdk->isDeviceConnected())
        return;
    if (RefuseChannelOutOfRange())
        return;
    Seams::FileRequest request;
    request.message = Tr("LOAD_DAT_TITLE");
    request.wildcard = ChannelFileWildcard();
    request.style = wxFD_FILE_MUST_EXIST;
    wxString path;
    if (!ChooseFileOver(request, path)) {
        ButtonStatus(true);
        return;
    }
    // The comparison ignores case, so "CH05.DAT" passes. The check comes before the instrument is
    // asked for anything.
    if (wxFileName(path).GetExt().Lower() != "dat") {
        ShowErrorMessage(Tr("MSG_ERR_CALIBRATION_FILE"), Tr("USERCAL_TITLE"));
        ButtonStatus(true);
        return;
    }
    if (sdk->CheckRemoteMode() == 0)
        return;
    // The data goes to the selected channel; a number in the file name has no say in it.
    const int code = sdk->ReadMemData(selectedChannel, probeNumber, path);
    if (code == 0) {
        // The ID and comment fields are filled from the grid row, so they are reloaded only when
        // that row could be read back. Otherwise they would show the channel's former texts.
        if (RefreshChannelRow(selectedChannel)) {
            SetChID(selectedChannel, wxString(), true);
            SetChComment(selectedChannel, wxString(), true);
            isMultiModeSelect = false;
        }
    } else {
        // What the SDK found wrong with the file, after the window's message.
        wxString message = Tr("MSG_ERR_USERCAL_LOAD_MEMORY_DATA_FAILED");
        wxString reason;
        MX_SDK::MXSDK::GetSDKErrorMsg(code, reason);
        if (!reason.empty())
            message << "\n" << reason;
        ShowErrorMessage(message, Tr("MSG_TITLE_APP"));
    }
    ButtonStatus(true);
}

}  // namespace Chroma
