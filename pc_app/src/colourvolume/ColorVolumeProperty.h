// The evaluation settings of the colour-volume window: reference standard,
// colour system, white point and normalisation, with the names that the
// colour-volume files write into their headers. Plain copyable values.
#pragma once

#include <wx/string.h>

namespace ColorVolume {

enum ColorSystemType : int { LAB = 0, YXY = 1, YUV = 2 };
enum WhitePointType : int { D50 = 0, D65 = 1 };
enum StandardType : int { BT2020 = 0, BT709 = 1, DCI_P3 = 2, USER = 3 };

class ColorSystem {
public:
    void SetType(ColorSystemType t) { type = t; }
    ColorSystemType GetType() const { return type; }

    ColorSystemType type = LAB;
};

class WhitePoint {
public:
    void SetType(WhitePointType t) { type = t; }
    WhitePointType GetType() const { return type; }

    WhitePointType type = D50;
};

class Standard {
public:
    void SetType(StandardType t) { type = t; }
    StandardType GetType() const { return type; }

    StandardType type = BT2020;
};

class ColorVolumeProperty {
public:
    // The translated names; a key without a catalog entry is the key.
    wxString GetStandardName() const;
    wxString GetColorSystemName() const;
    wxString GetWhitePointName() const;
    // normValue "%.4f" for a user normalisation (normType not 0), else the
    // translated name of the relative normalisation.
    wxString GetNormTextValue() const;

    Standard standard;
    ColorSystem colorSystem;
    WhitePoint whitePoint;
    int normType = 0;
    double normValue = 1.0;
};

}  // namespace ColorVolume
