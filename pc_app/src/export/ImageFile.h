// Picture files of the graphs: the chooser's path, the format an extension
// names, and a write that reaches the path whole or not at all.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include "widgets/Seams.h"

class wxWindow;

namespace Chroma {

struct SaveFailure;

// The chooser's question of a graph picture: "SAVE_IMG_TITLE", the picture
// formats, defaultName proposed, overwrite asked.
Seams::FileRequest ImageSaveRequest(const wxString& defaultName);

// Asks through the file seam. A name without extension gets ".png"; when
// that names an existing file, the chooser comes back with that name so that
// its overwrite question is asked. False on a cancel.
bool ChooseImagePath(wxWindow* parent, Seams::FileRequest request, wxString& path);

// The format of the extension, compared case-sensitively: "bmp" or "BMP",
// "jpg" or "jpeg", "png" or "PNG"; wxBITMAP_TYPE_INVALID for any other.
wxBitmapType ImageFileFormat(const wxString& ext);

// Encodes the picture whole first, then puts it at path in one rename, so
// that a failed write leaves an old file as it was and a FIFO or device at
// the path is refused. False when nothing was written; failure (when given)
// then says why.
bool WriteImageFile(const wxImage& image, const wxString& path, wxBitmapType format, SaveFailure* failure = nullptr);

}  // namespace Chroma
