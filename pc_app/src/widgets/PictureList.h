// Every picture the program ships, as the build found them in the picture
// sources, and the start-up check that each of them is in the image folder.
#pragma once

#include <vector>

#include <wx/string.h>

namespace Chroma {

class PictureList {
public:
    PictureList() = delete;

    // The names of all pictures ("bottan_112x42_t", ...), sorted.
    static const std::vector<wxString>& All();

    // The files of the pictures that the image folder in use
    // (PictureStore::Folder) lacks or cannot be read; empty when all are
    // there.
    static std::vector<wxString> MissingFiles();
};

}  // namespace Chroma
