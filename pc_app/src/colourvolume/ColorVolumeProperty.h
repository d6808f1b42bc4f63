// The evaluation settings of the colour-volume window: reference standard,
// colour system, white point, measurement pattern, normalisation and delay,
// with the names that the colour-volume files write into their headers.
// Plain copyable values.
#pragma once

#include <wx/string.h>

#include "colourvolume/ColorPatternData.h"

namespace ColorVolume {

enum ColorSystemType : int { LAB = 0, YXY = 1, YUV = 2 };
enum WhitePointType : int { D50 = 0, D65 = 1 };
// Every value other than BT2020, BT709 and DCI_P3 is a user standard.
enum StandardType : int { BT2020 = 0, BT709 = 1, DCI_P3 = 2, USER = 3 };

// Chromaticities of a standard's white and its three primaries.
struct StandardData {
    double wx = 0, wy = 0;
    double rx = 0, ry = 0;
    double gx = 0, gy = 0;
    double bx = 0, by = 0;
};

namespace ColorVolumeConstants {

struct Chromaticity {
    double x, y;
};

// Plot ranges of the three axes of a colour system.
struct AxisRanges {
    double minX, maxX, minY, maxY, minZ, maxZ;
};

// One line of the user standard file: its tag and its fields, tag included.
struct UserFormatLine {
    const char* tag;
    int tokenCount;
};

inline constexpr Chromaticity LS_DATA_D50 = {0.345703, 0.358539};
inline constexpr Chromaticity LS_DATA_D65 = {0.3127, 0.329};

inline constexpr AxisRanges CS_AXIS_LAB = {0, 100, -100, 100, -100, 100};
inline constexpr AxisRanges CS_AXIS_YXY = {0, 100, 0, 0.9, 0, 0.9};
inline constexpr AxisRanges CS_AXIS_YUV = {0, 100, 0, 0.7, 0, 0.7};

inline constexpr StandardData STD_DATA_BT2020 = {0.3127, 0.329, 0.708, 0.292, 0.170, 0.797, 0.131, 0.046};
inline constexpr StandardData STD_DATA_BT709 = {0.3127, 0.329, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
inline constexpr StandardData STD_DATA_DCI_P3 = {0.314, 0.351, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060};
inline constexpr StandardData STD_DATA_USER = {0, 0, 0, 0, 0, 0, 0, 0};

inline constexpr double STD_GAMMA = 2.2;

// Lines in this order: gamma, then white, red, green and blue x and y.
inline constexpr UserFormatLine stdUserDefinedFormat[5] = {
    {"<Gamma>", 2}, {"<W_xy>", 3}, {"<R_xy>", 3}, {"<G_xy>", 3}, {"<B_xy>", 3},
};

}  // namespace ColorVolumeConstants

class ColorSystem {
public:
    // LAB, YXY and YUV bring their ranges; any other value keeps the ranges.
    void SetType(ColorSystemType t);
    ColorSystemType GetType() const { return type; }
    double GetMinXAxis() const { return minXAxis; }
    double GetMaxXAxis() const { return maxXAxis; }
    double GetMinYAxis() const { return minYAxis; }
    double GetMaxYAxis() const { return maxYAxis; }
    double GetMinZAxis() const { return minZAxis; }
    double GetMaxZAxis() const { return maxZAxis; }

    ColorSystemType type = LAB;
    // X carries L* or Y, Y carries a*, x or u', Z carries b*, y or v'.
    double minXAxis = ColorVolumeConstants::CS_AXIS_LAB.minX;
    double maxXAxis = ColorVolumeConstants::CS_AXIS_LAB.maxX;
    double minYAxis = ColorVolumeConstants::CS_AXIS_LAB.minY;
    double maxYAxis = ColorVolumeConstants::CS_AXIS_LAB.maxY;
    double minZAxis = ColorVolumeConstants::CS_AXIS_LAB.minZ;
    double maxZAxis = ColorVolumeConstants::CS_AXIS_LAB.maxZ;
};

class WhitePoint {
public:
    // D50 and D65 bring their chromaticity; any other value keeps it.
    void SetType(WhitePointType t);
    WhitePointType GetType() const { return type; }
    double get_sx() const { return sx; }
    double get_sy() const { return sy; }

    WhitePointType type = D50;
    double sx = ColorVolumeConstants::LS_DATA_D50.x;
    double sy = ColorVolumeConstants::LS_DATA_D50.y;
};

class Standard {
public:
    // A built-in standard brings its chromaticities and gamma 2.2; any other
    // value clears the chromaticities and keeps gamma until a user file is
    // loaded.
    void SetType(StandardType t);
    StandardType GetType() const { return type; }
    void GetData(StandardData& out) const { out = data; }
    // Replaces the chromaticities; type and gamma stay.
    void SetData(StandardData d) { data = d; }

    // 0 < x, y < 1 and 0 < x + y <= 1.
    static bool IsValidXY(double x, double y);

    // Reads a user standard file: the five TAB-separated lines of
    // stdUserDefinedFormat. True when every line, gamma (0 < gamma < 10) and
    // each pair are valid and the primaries run counter-clockwise (a usable
    // reference); then gamma and the chromaticities are replaced. False
    // leaves everything as it was; the type never changes. Numbers take "."
    // and the locale's decimal mark.
    bool LoadUserDefinedFile(const wxString& path);

    StandardType type = BT2020;
    StandardData data = ColorVolumeConstants::STD_DATA_BT2020;
    double gamma = ColorVolumeConstants::STD_GAMMA;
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
    ColorPatternData colorPattern = ColorPatternData(PATTERN_8, 0, 255);
    // 0 relative to the measured white, 1 to the user luminance normValue.
    int normType = 0;
    double normValue = 1.0;
    // Wait before each measurement, in 10 ms.
    int delay = 1;
};

}  // namespace ColorVolume
