// Saving a graph's image under a name that the user chooses.
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "DataManager.h"
#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

// A caution box with one OK button over parent. A test answers it through
// the seam before any window is made.
void ShowCaution(wxWindow* parent, const char* messageKey)
{
    const wxString message = CatalogFormat::Translate(messageKey);
    const wxString title = CatalogFormat::Translate("MSG_SAVE_GRAPH_TITLE");
    const wxString ok = CatalogFormat::Translate("MSG_CONF_OK");
    Seams::ShownBox shown;
    shown.kind = "wxCustomMessageBox";
    shown.title = title;
    shown.message = message;
    shown.icon = static_cast<int>(IconType::Caution);
    shown.buttons.push_back(ok);
    int code = 0;
    if (Seams::AnswerBox(shown, code))
        return;
    wxCustomMessageBox box(parent, message, title, IconType::Caution, ok, wxEmptyString, wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    box.ShowModal();
}

// The format of the extension; wxBITMAP_TYPE_INVALID for one that is not
// taken (upper-case JPG and JPEG included).
wxBitmapType FormatOf(const wxString& ext)
{
    if (ext == "bmp" || ext == "BMP")
        return wxBITMAP_TYPE_BMP;
    if (ext == "jpg" || ext == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (ext == "png" || ext == "PNG")
        return wxBITMAP_TYPE_PNG;
    return wxBITMAP_TYPE_INVALID;
}

}  // namespace

void DataManager::ImageSave(wxImage image, wxString defaultName, wxWindow* parent)
{
    Seams::FileRequest request;
    request.save = true;
    request.message = CatalogFormat::Translate("SAVE_IMG_TITLE");
    request.file = defaultName;
    request.wildcard = CatalogFormat::Translate("SAVE_IMG_FILE_FORMAT");
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;

    wxString path;
    for (;;) {
        wxString chosen;
        if (!Seams::ChooseFile(parent, request, chosen))
            return;
        path = chosen;
        FileUtils::FormatExt(path, "png");
        // The dialog asked about the name as typed: when the appended
        // extension names an existing file, ask again with that name so that
        // its overwrite question is asked.
        if (path != chosen && wxFileExists(path)) {
            const wxFileName name(path);
            request.folder = name.GetPath();
            request.file = name.GetFullName();
            continue;
        }
        break;
    }

    const wxBitmapType format = FormatOf(wxFileName(path).GetExt());
    if (format == wxBITMAP_TYPE_INVALID) {
        ShowCaution(parent, "MSG_ERR_IMG_FORMAT");
        return;
    }
    bool saved;
    {
        wxLogNull quiet;  // the failure gets this program's own message
        // Encoded whole first, then written beside the file and renamed over
        // it: a failed write leaves an old picture whole, and a FIFO or device
        // at the path is refused.
        wxMemoryOutputStream encoded;
        saved = image.IsOk() && image.SaveFile(encoded, format);
        if (saved) {
            const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
            saved = ReplaceFile(path.utf8_string(), static_cast<const char*>(buffer->GetBufferStart()),
                                static_cast<size_t>(encoded.GetLength()));
        }
    }
    if (!saved)
        ShowCaution(parent, "MSG_ERR_SAVE_FILE_IN_USE");
}

}  // namespace Chroma
