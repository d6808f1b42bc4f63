// Saving a graph's image under a name that the user chooses.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "DataManager.h"
#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "export/ImageFile.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

// A caution box with one OK button over parent. A test answers it through
// the seam before any window is made.
void ShowCaution(wxWindow* parent, const wxString& message)
{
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

void DataManager::ImageSave(wxImage image, wxString defaultName, wxWindow* parent)
{
    wxString path;
    if (!ChooseImagePath(parent, ImageSaveRequest(defaultName), path))
        return;
    const wxBitmapType format = ImageFileFormat(wxFileName(path).GetExt());
    if (format == wxBITMAP_TYPE_INVALID) {
        ShowCaution(parent, CatalogFormat::Translate("MSG_ERR_IMG_FORMAT"));
        return;
    }
    SaveFailure failure;
    if (!WriteImageFile(image, path, format, &failure))
        ShowCaution(parent, failure.Message());
}

}  // namespace Chroma
