// The colour-volume files: the CSV form with the evaluation settings and the
// CGATS.17 text form, both written by path.
#include "CsvOutput.h"
#include "DataManager.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/FileUtils.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

// Pads a CGATS line to seven tab-separated fields.
wxString CgatsLine(std::initializer_list<wxString> fields)
{
    // n counts the fields written. For FORMAT_VERSION and 2 the first loop writes one tab and
    // leaves n at 2, and the second adds five: six tabs, seven fields. The caller passes one to
    // seven fields; a longer list would not be cut.
    wxString line;
    size_t n = 0;
    for (const wxString& f : fields) {
        // The tab goes before each field but the first, so the padding below can start directly
        // after the last one.
        if (n++ > 0)
            line << "\t";
        line << f;
    }
    for (; n < 7; ++n)
        line << "\t";
    return line << "\n";
}

// Written beside the target and renamed over it once complete: a full disk
// leaves the old file whole; a FIFO or device at the path is refused.
bool WriteByPath(const wxString& text, const wxString& path, bool bom, SaveFailure* failure)
{
    // An empty text means an empty list. It returns before the ReplacingFile is made, so a file
    // already at the path is not touched.
    if (text.empty()) {
        if (failure != nullptr)
            *failure = SaveFailure{path, 0};
        return false;
    }
    ReplacingFile file(path);
    bool ok = file.IsOpened();
    if (ok) {
        // Lives only inside this block, so it is gone before Commit() works on the file it writes
        // to.
        CsvOutput out(file.File());
        if (bom)
            out.Write(DataManager::BOM, sizeof DataManager::BOM);
        out.Write(text);
        ok = out.IsOk();
        // The failed write was seen by out, so the ReplacingFile is told of it here; its Failure()
        // is what the caller gets below.
        if (!ok)
            file.NoteWriteFailure();
    }
    // The order matters: Commit() runs only when the whole text was written. Otherwise the new
    // file is not put in the place of the old one.
    ok = ok && file.Commit();
    // On success the caller's SaveFailure is left as it was, so it means something only after
    // false.
    if (!ok && failure != nullptr)
        *failure = file.Failure();
    return ok;
}

}  // namespace

bool DataManager::CsvSave(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                          ColorVolume::ColorVolumeProperty& property, wxString& path, SaveFailure* failure)
{
    // An empty list gives an empty text, which WriteByPath turns into false. The two true
    // arguments belong together: the CSV form and its BOM.
    return WriteByPath(PrepareColorVolumeData(points, property, true), path, true, failure);
}

bool DataManager::TxtSave(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                          ColorVolume::ColorVolumeProperty& property, wxString& path, SaveFailure* failure)
{
    // Without a BOM, so the file begins with the CGATS.17 keyword itself.
    return WriteByPath(PrepareColorVolumeData(points, property, false), path, false, failure);
}

wxString DataManager::PrepareColorVolumeData(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                                             ColorVolume::ColorVolumeProperty& property, bool csv)
{
    // The header comes from the first record: nothing to write without one.
    if (points.empty())
        return wxString();
    const MX_SDK::ColorVolumeMeasureData& first = points.front();
    // Chosen once for the whole text, because the titles of the last three columns and the cells
    // under them must follow the same system.
    const ColorVolume::ColorSystemType system = property.colorSystem.GetType();
    wxString text;
    if (csv) {
        const wxString S = Formatter::getLocalizedCsvSeparator();
        // Writes a settings line of two cells. The cell goes in as it stands, so the caller must
        // already have quoted it for S.
        auto line = [&](const char* key, const wxString& cell) {
            text << ExportCells::Title(key, S) << S << cell << "\n";
        };
        line("COLORVOLUME_DATA_DATE", ExportCells::Date(first, S));
        line("COLORVOLUME_DATA_TIME", ExportCells::Time(first, S));
        // The one settings line with four cells, hence not made by line(). The percent cell is
        // "----" in each file.
        text << ExportCells::Title("COLORVOLUME_REFERENCE_LABEL", S) << S
             << CsvText::Cell(property.GetStandardName(), S) << S << ExportCells::Title("COLORVOLUME_PERCENT_LABEL", S)
             << S << Formatter::InvalidText << "\n";
        line("COLORVOLUME_COLOR_SYSTEM_LABEL", CsvText::Cell(property.GetColorSystemName(), S));
        line("COLORVOLUME_WHITE_POINT_LABEL", CsvText::Cell(property.GetWhitePointName(), S));
        line("COLORVOLUME_NORMALIZATION_LABEL",
             CsvText::Cell(Formatter::getLocalizedString(property.GetNormTextValue()), S));
        line("COLORVOLUME_DATA_SYNC_MODE", ExportCells::Text(Formatter::getSyncMode(first), S));
        line("COLORVOLUME_DATA_MEAS_SPEED", ExportCells::Text(Formatter::getAveragingMode(first), S));
        line("COLORVOLUME_DATA_AVE_TIMES", ExportCells::Text(Formatter::getAveragingTimes(first), S));
        // The empty line parts the settings from the table of points.
        text << "\n";

        // These seven columns are the same for each system. Titles() ends with a separator, so the
        // last column of the table is added through Title() and the title line ends without one.
        text << ExportCells::Titles(
            {"COLORVOLUME_DATA_NO", "COLORVOLUME_DATA_RED", "COLORVOLUME_DATA_GREEN", "COLORVOLUME_DATA_BLUE",
             "COLORVOLUME_DATA_X", "COLORVOLUME_DATA_Y", "COLORVOLUME_DATA_Z"},
            S);
        // The branches here must match those at the end of MakeDataString: L, a, b for LAB; Lv, x,
        // y for YXY; Lv, ud, vd for any other system.
        if (system == ColorVolume::LAB) {
            text << ExportCells::Titles({"COLORVOLUME_DATA_L", "COLORVOLUME_DATA_A"}, S)
                 << ExportCells::Title("COLORVOLUME_DATA_B", S);
        } else {
            // The unit is the static setting at the time of writing, not a value kept in the
            // records.
            const char* unit = MX_SDK::ColorMeasureData::mBrightnessUnit == 1
                                   ? "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD"
                                   : "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL";
            // Name and unit are joined before quoting, so that they form one cell even when a
            // translation holds the separator.
            text << CsvText::Cell(
                        CatalogFormat::Translate("COLOR_MEASUREMENT_TABLE_LV_COL") + CatalogFormat::Translate(unit), S)
                 << S;
            if (system == ColorVolume::YXY)
                text << ExportCells::Titles({"COLOR_MEASUREMENT_TABLE_LVX_COL"}, S)
                     << ExportCells::Title("COLOR_MEASUREMENT_TABLE_LVY_COL", S);
            else
                text << ExportCells::Titles({"COLOR_MEASUREMENT_TABLE_U_COL"}, S)
                     << ExportCells::Title("COLOR_MEASUREMENT_TABLE_V_COL", S);
        }
        text << "\n";
        int number = 1;
        for (const MX_SDK::ColorVolumeMeasureData& point : points)
            text << MakeDataString(number++, point, true, system);
        return text;
    }

    // The seven of NUMBER_OF_FIELDS, the seven column names and the seven cells of a text row in
    // MakeDataString belong together: a column added to one must be added to all three.
    // NUMBER_OF_SETS is the size of the list, since the loop below writes one row for each point.
    text << CgatsLine({"CGATS.17"}) << CgatsLine({"FORMAT_VERSION", "2"}) << CgatsLine({"ORIGINATOR", "ZAVRIK, INC."})
         << CgatsLine(
                {"CREATED", Formatter::FormatDate(first.getDate()) + " " + Formatter::FormatTime(first.getDate())})
         << CgatsLine({"INSTRUMENTATION", "ZAVRIK, INC. MX-7"})
         << CgatsLine({"FILE_DISCRIPTOR", "Vistrel"})
         // The serial comes from the instrument: a tab in it would break the line.
         << CgatsLine({"SERIAL", CsvText::WithoutControlChars(first.getSerialNo())})
         << CgatsLine({"NUMBER_OF_FIELDS", "7"}) << CgatsLine({"BEGIN_DATA_FORMAT"})
         << "SampleID\tRGB_R\tRGB_G\tRGB_B\tXYZ_X\tXYZ_Y\tXYZ_Z\n"
         << CgatsLine({"END_DATA_FORMAT"})
         << CgatsLine({"NUMBER_OF_SETS", CLocalePrintf("%d", static_cast<int>(points.size()))})
         << CgatsLine({"BEGIN_DATA"});
    int number = 1;
    for (const MX_SDK::ColorVolumeMeasureData& point : points)
        text << MakeDataString(number++, point, false, system);
    text << CgatsLine({"END_DATA"});
    return text;
}

wxString DataManager::MakeDataString(int number, const MX_SDK::ColorVolumeMeasureData& point, bool csv,
                                     ColorVolume::ColorSystemType system)
{
    // The text form is split by tabs whatever the user's separator is, and takes no account of
    // system.
    const wxString S = csv ? Formatter::getLocalizedCsvSeparator() : wxString("\t");
    wxString row;
    row << CLocalePrintf("%d", number) << S << Formatter::getRed(point) << S << Formatter::getGreen(point) << S
        << Formatter::getBlue(point) << S;
    // The text form ends here with XYZ as its last cells, taken from the plain getters and not the
    // _raw ones, and with no tab before the line break.
    if (!csv) {
        row << Formatter::getX(point) << S << Formatter::getY(point) << S << Formatter::getZ(point) << "\n";
        return row;
    }
    // Each number in the decimal mark, quoted when the mark needs it.
    const auto cell = [&](const wxString& raw) { return CsvText::NumberCell(raw, S) + S; };
    // With a decimal comma and ";" as the separator, 12.5 becomes 12,5 in double quotes, followed
    // by ";". Each cell brings its own separator, the last one of the row too.
    row << cell(Formatter::getX_raw(point)) << cell(Formatter::getY_raw(point)) << cell(Formatter::getZ_raw(point));
    // The same choice as for the titles in PrepareColorVolumeData; a new system needs its branch
    // in both places, or its numbers stand under the wrong titles.
    if (system == ColorVolume::YXY)
        row << cell(Formatter::getLv_raw(point)) << cell(Formatter::getsX_raw(point))
            << cell(Formatter::getsY_raw(point));
    else if (system == ColorVolume::LAB)
        row << cell(Formatter::getL_raw(point)) << cell(Formatter::geta_raw(point)) << cell(Formatter::getb_raw(point));
    else
        row << cell(Formatter::getLv_raw(point)) << cell(Formatter::getud_raw(point))
            << cell(Formatter::getvd_raw(point));
    return row << "\n";
}

}  // namespace Chroma
