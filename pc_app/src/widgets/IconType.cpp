/*
 * Chooses by number, so 0 and casts of undeclared values both reach the default picture.
 */
#include "widgets/IconType.h"

namespace Chroma {

const char* IconPictureName(IconType icon)
{
    switch (static_cast<int>(icon)) {
        case 1:
            return "warning_icon_64x64";
        case 2:
            return "caution_icon_64x64";
        default:
            return "info_icon_64x64";
    }
}

}  // namespace Chroma
