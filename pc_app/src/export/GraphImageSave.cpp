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

}  // namespace

wxBitmapType DataManager::ImageFormatOf(const wxString& ext)
{
    if (ext == "bmp" || ext == "BMP")
        return wxBITMAP_TYPE_BMP;
    if (ext == "jpg" || ext == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (ext == "png" || ext == "PNG")
        return wxBITMAP_TYPE_PNG;
    return wxBITMAP_TYPE_INVALID;
}

Seams::FileRequest DataManager::ImageSaveRequest(const wxString& defaultName)
{
    Seams::FileRequest request;
    request.save = true;
    request.message = CatalogFormat::Translate("SAVE_IMG_TITLE");
    request.file = defaultName;
    request.wildcard = CatalogFormat::Translate("SAVE_IMG_FILE_FORMAT");
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;
    return request;
}

bool DataManager::ChooseImagePath(wxWindow* parent, Seams::FileRequest request, wxString& path)
{
    for (;;) {
        wxString chosen;
        if (!Seams::ChooseFile(parent, request, chosen))
            return false;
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
        return true;
    }
}

bool DataManager::WriteImageFile(const wxImage& image, const wxString& path, wxBitmapType format)
{
    wxLogNull quiet;  // the failure gets the caller's own message
    // Encoded whole first, then written beside the file and renamed over
    // it: a failed write leaves an old picture whole, and a FIFO or device
    // at the path is refused.
    wxMemoryOutputStream encoded;
    if (!image.IsOk() || !image.SaveFile(encoded, format))
        return false;
    const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
    return ReplaceFile(path.utf8_string(), static_cast<const char*>(buffer->GetBufferStart()),
                       static_cast<size_t>(encoded.GetLength()));
}

void DataManager::ImageSave(wxImage image, wxString defaultName, wxWindow* parent)
{
    wxString path;
    if (!ChooseImagePath(parent, ImageSaveRequest(defaultName), path))
        return;
    const wxBitmapType format = ImageFormatOf(wxFileName(path).GetExt());
    if (format == wxBITMAP_TYPE_INVALID) {
        ShowCaution(parent, "MSG_ERR_IMG_FORMAT");
        return;
    }
    if (!WriteImageFile(image, path, format))
        ShowCaution(parent, "MSG_ERR_SAVE_FILE_IN_USE");
}

}  // namespace Chroma
