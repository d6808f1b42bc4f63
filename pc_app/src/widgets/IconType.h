// The icon of a message box. Any other value shows the information icon.
#pragma once

namespace Chroma {

enum class IconType { Information = 0, Warning = 1, Caution = 2 };

// The picture of an icon type: "info_icon_64x64", "warning_icon_64x64" or
// "caution_icon_64x64".
const char* IconPictureName(IconType icon);

}  // namespace Chroma
