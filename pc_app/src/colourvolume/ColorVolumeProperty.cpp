#include "colourvolume/ColorVolumeProperty.h"

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"

namespace ColorVolume {

wxString ColorVolumeProperty::GetStandardName() const
{
    switch (standard.GetType()) {
        case BT2020:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_BT2020");
        case BT709:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_BT709");
        case DCI_P3:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_DCIP3");
        default:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_USER_DEFINED");
    }
}

wxString ColorVolumeProperty::GetColorSystemName() const
{
    switch (colorSystem.GetType()) {
        case YUV:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_COLOR_SYSTEM_YUV");
        case YXY:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_COLOR_SYSTEM_YXY");
        default:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_COLOR_SYSTEM_LAB");
    }
}

wxString ColorVolumeProperty::GetWhitePointName() const
{
    return Chroma::CatalogFormat::Translate(whitePoint.GetType() == D65 ? "COLORVOLUME_WHITE_POINT_D65"
                                                                        : "COLORVOLUME_WHITE_POINT_D50");
}

wxString ColorVolumeProperty::GetNormTextValue() const
{
    if (normType != 0)
        return Chroma::CLocalePrintf("%.4f", normValue);
    return Chroma::CatalogFormat::Translate("COLORVOLUME_NORMALIZATION_RELATIVE");
}

}  // namespace ColorVolume
