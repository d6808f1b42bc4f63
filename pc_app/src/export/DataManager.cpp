// The colour list file, the prepared-text file and the helpers that every
// list writer shares.
#include "DataManager.h"

#include <cmath>

#include "CsvOutput.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

const char DataManager::BOM[3] = {'\xEF', '\xBB', '\xBF'};

bool DataManager::CsvSave(std::vector<MX_SDK::ColorMeasureData>& list, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    out.Write(ExportCells::ColourTitles("TABLE_NUM_COL", true, Formatter::getLocalizedCsvSeparator()));
    int number = 1;
    for (MX_SDK::ColorMeasureData& record : list) {
        if (!out.Write(MakeDataString(number++, record)))
            break;
    }
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, MX_SDK::ColorMeasureData& record)
{
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    wxString numbers;
    numbers << CLocalePrintf("%d", number) << sep << Formatter::getX_raw(record) << sep << Formatter::getY_raw(record)
            << sep << Formatter::getZ_raw(record) << sep << Formatter::getsX_raw(record) << sep
            << Formatter::getsY_raw(record) << sep << Formatter::getLv_raw(record) << sep
            << Formatter::getud_raw(record) << sep << Formatter::getvd_raw(record) << sep << Formatter::getT_raw(record)
            << sep << Formatter::getduv_raw(record) << sep << Formatter::getld_raw(record) << sep
            << Formatter::getPe_raw(record) << sep << ExportCells::DeltaT(record) << sep;
    wxString row = Formatter::getLocalizedString(numbers);
    row << ExportCells::Text(Formatter::getErrCode(record), sep) << sep
        << ExportCells::Text(Formatter::getLocalizedString(Formatter::getSyncMode(record)), sep) << sep
        << ExportCells::Text(Formatter::getAveragingMode(record), sep) << sep
        << ExportCells::Text(Formatter::getAveragingTimes(record), sep) << sep
        << ExportCells::Text(Formatter::getIntegrationTime(record), sep) << sep << ExportCells::Date(record, sep) << sep
        << ExportCells::Time(record, sep) << sep << FormatCommentCSV(record.getComment()) << "\n";
    return row;
}

bool DataManager::CsvSave(wxString text, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    out.Write(text);
    return out.IsOk();
}

wxString DataManager::FormatCommentCSV(const wxString& comment) { return CsvText::Quoted(comment); }

void DataManager::split_str(const wxString& text, char delimiter, std::vector<wxString>& pieces)
{
    size_t start = 0;
    while (start < text.length()) {
        const size_t end = text.find(delimiter, start);
        if (end == wxString::npos) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

wxString DataManager::GetDisplayString(int index, double value)
{
    const auto& errors = ConstData::ErrorValues_Color;
    if (index < 0 || static_cast<size_t>(index) >= errors.size() || value == errors[static_cast<size_t>(index)] ||
        !std::isfinite(value))
        return Formatter::InvalidText;
    if (index == 8)
        return CLocalePrintf("%0.0f", Formatter::RoundToNthDecPlace(value, 0));
    if (index == 10 || index == 11)
        return CLocalePrintf("%0.1f", Formatter::RoundToNthDecPlace(value, 1));
    return CLocalePrintf("%0.4F", Formatter::RoundToNthDecPlace(value, 4));
}

}  // namespace Chroma
