/*
 * Carries a picture from the user's choice of a name to bytes on disk. ImageSaveRequest feeds
 * ChooseImagePath, the chosen path's extension gives the format, and WriteImageFile encodes with
 * it. The caller must stop at wxBITMAP_TYPE_INVALID before writing.
 */
#include "export/ImageFile.h"

#include <utility>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "core/CatalogFormat.h"
#include "core/FileUtils.h"

namespace Chroma {

Seams::FileRequest ImageSaveRequest(const wxString& defaultName)
{
    Seams::FileRequest request;
    request.save = true;
    request.message = CatalogFormat::Translate("SAVE_IMG_TITLE");
    request.file = defaultName;
    request.wildcard = CatalogFormat::Translate("SAVE_IMG_FILE_FORMAT");
    // Changes the translated text in place, so it has to follow the assignment.
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;
    return request;
}

bool ChooseImagePath(wxWindow* parent, Seams::FileRequest request, wxString& path)
{
    return Seams::ChooseFileToSave(parent, std::move(request), "png", path);
}

wxBitmapType ImageFileFormat(const wxString& ext)
{
    if (ext == "bmp" || ext == "BMP")
        return wxBITMAP_TYPE_BMP;
    if (ext == "jpg" || ext == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (ext == "png" || ext == "PNG")
        return wxBITMAP_TYPE_PNG;
    return wxBITMAP_TYPE_INVALID;
}

bool WriteImageFile(const wxImage& image, const wxString& path, wxBitmapType format, SaveFailure* failure)
{
    wxLogNull quiet;  // the failure gets this program's own message
    wxMemoryOutputStream encoded;
    // IsOk is tested first, so an image without data is never encoded.
    if (!image.IsOk() || !image.SaveFile(encoded, format)) {
        if (failure != nullptr)
            *failure = SaveFailure{path, 0};
        return false;
    }
    // The stream owns this buffer, so the bytes must be written out before encoded leaves scope.
    // The size comes from the stream's length because the buffer may be larger than its content.
    const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
    return ReplaceFile(path.utf8_string(), static_cast<const char*>(buffer->GetBufferStart()),
                       static_cast<size_t>(encoded.GetLength()), failure);
}

}  // namespace Chroma
