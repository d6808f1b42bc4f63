/*
 * Turns the name list compiled in from PictureNames.inc into paths and tests each on disk.
 */
#include "widgets/PictureList.h"

#include <wx/filename.h>

#include "widgets/PictureStore.h"

namespace Chroma {

const std::vector<wxString>& PictureList::All()
{
    static const std::vector<wxString> names = {
#include "PictureNames.inc"
    };
    return names;
}

std::vector<wxString> PictureList::MissingFiles()
{
    std::vector<wxString> missing;
    for (const wxString& name : All()) {
        const wxString path = PictureStore::PathOf(name);
        // A file that exists but denies reading is reported too, by its path, not its name.
        if (!wxFileName::FileExists(path) || !wxFileName::IsFileReadable(path))
            missing.push_back(path);
    }
    return missing;
}

}  // namespace Chroma
