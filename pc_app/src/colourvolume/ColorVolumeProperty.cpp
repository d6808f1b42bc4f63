/*
 * Fills the evaluation settings from built-in tables or a user file and supplies their display
 * names. Each SetType stores the chosen type and copies the values that belong to it, so later
 * readers use the copied numbers and need not look at the type. A user standard takes two steps:
 * SetType clears the chromaticities, then LoadUserDefinedFile supplies them together with gamma.
 * In the other order SetType would wipe the loaded chromaticities.
 */
#include "colourvolume/ColorVolumeProperty.h"

#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include "colourvolume/PrimaryMatrix.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"

namespace ColorVolume {

namespace CVC = ColorVolumeConstants;

// The type is stored even when it matches no case; the null pointer then leaves the old ranges in
// place.
void ColorSystem::SetType(ColorSystemType t)
{
    type = t;
    const CVC::AxisRanges* ranges = nullptr;
    switch (t) {
        case LAB:
            ranges = &CVC::CS_AXIS_LAB;
            break;
        case YXY:
            ranges = &CVC::CS_AXIS_YXY;
            break;
        case YUV:
            ranges = &CVC::CS_AXIS_YUV;
            break;
    }
    if (!ranges)
        return;
    minXAxis = ranges->minX;
    maxXAxis = ranges->maxX;
    minYAxis = ranges->minY;
    maxYAxis = ranges->maxY;
    minZAxis = ranges->minZ;
    maxZAxis = ranges->maxZ;
}

void WhitePoint::SetType(WhitePointType t)
{
    type = t;
    if (t == D50) {
        sx = CVC::LS_DATA_D50.x;
        sy = CVC::LS_DATA_D50.y;
    } else if (t == D65) {
        sx = CVC::LS_DATA_D65.x;
        sy = CVC::LS_DATA_D65.y;
    }
}

void Standard::SetType(StandardType t)
{
    type = t;
    switch (t) {
        case BT2020:
            data = CVC::STD_DATA_BT2020;
            break;
        case BT709:
            data = CVC::STD_DATA_BT709;
            break;
        case DCI_P3:
            data = CVC::STD_DATA_DCI_P3;
            break;
        // Returns before the gamma assignment below, so a gamma from an earlier file survives.
        default:
            data = CVC::STD_DATA_USER;
            return;
    }
    gamma = CVC::STD_GAMMA;
}

// A sum of at most 1 keeps z = 1 - x - y from going negative, and y above 0 allows the later
// divisions by y. Not-a-number input fails the comparisons and is refused.
bool Standard::IsValidXY(double x, double y) { return x + y > 0 && x + y <= 1 && x > 0 && x < 1 && y > 0 && y < 1; }

namespace {

// The whole token as a number; the file may come from a machine with
// another decimal mark, so "." is always taken, the locale's mark as well.
bool TokenToDouble(const wxString& token, double& value) { return token.ToCDouble(&value) || token.ToDouble(&value); }

}  // namespace

// Parses into local variables and assigns the members only after the last check, which is how a
// failure at any point leaves the standard unchanged.
bool Standard::LoadUserDefinedFile(const wxString& path)
{
    if (path.empty())
        return false;

    // An unreadable file is only a false result: the window says so.
    wxLogNull quiet;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxTextInputStream text(file, wxT("\t"), wxConvAuto());

    double values[9] = {};
    int count = 0;
    int line = 0;
    // The limit on line keeps the index inside the five-entry format table; text after the fifth
    // line is not read.
    while (file.IsOk() && !file.Eof() && line <= 4) {
        const wxString content = text.ReadLine();
        // In this mode a run of TABs counts as one separator and empty fields vanish, so doubled
        // or trailing TABs do no harm.
        wxStringTokenizer tokens(content, wxT("\t"), wxTOKEN_STRTOK);
        const CVC::UserFormatLine& format = CVC::stdUserDefinedFormat[line];
        // This check also bounds the writes to values: the tag takes one token of each line,
        // leaving 1 + 4 * 2 = 9 numbers in all.
        if (static_cast<int>(tokens.CountTokens()) != format.tokenCount)
            return false;
        if (tokens.GetNextToken() != wxString::FromUTF8(format.tag))
            return false;
        while (tokens.HasMoreTokens()) {
            const bool ok = TokenToDouble(tokens.GetNextToken(), values[count]);
            ++count;
            if (!ok)
                return false;
        }
        ++line;
    }
    // Catches a file that ends early although each line it has is well formed.
    if (count != 9)
        return false;

    // The positions follow stdUserDefinedFormat; reordering that table means changing these
    // indices too.
    const double newGamma = values[0];
    StandardData d;
    d.wx = values[1];
    d.wy = values[2];
    d.rx = values[3];
    d.ry = values[4];
    d.gx = values[5];
    d.gy = values[6];
    d.bx = values[7];
    d.by = values[8];
    // Written as a negated range so that a gamma that is not a number is refused as well.
    if (!(newGamma > 0 && newGamma < 10))
        return false;
    if (!IsValidXY(d.wx, d.wy) || !IsValidXY(d.rx, d.ry) || !IsValidXY(d.gx, d.gy) || !IsValidXY(d.bx, d.by))
        return false;
    // Clockwise or collinear primaries have no inverse to build a reference
    // from: refused here rather than an empty reference volume later.
    if (!(Determinant3x3(PrimaryMatrix(d)) > 0))
        return false;

    gamma = newGamma;
    data = d;
    return true;
}

wxString ColorVolumeProperty::GetStandardName() const
{
    switch (standard.GetType()) {
        case BT2020:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_BT2020");
        case BT709:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_BT709");
        case DCI_P3:
            return Chroma::CatalogFormat::Translate("COLORVOLUME_REFERENCE_DCIP3");
        // Matches SetType, where any value outside the three built-in standards is a user
        // standard.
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
    // Any type other than D65 is named D50.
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
