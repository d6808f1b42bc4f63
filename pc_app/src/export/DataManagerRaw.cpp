// Raw cell texts of the colour, FMA, JEITA/VESA and VRR lists: what the
// clipboard copies of one grid cell, at full precision and with "." as
// decimal point.
#include "DataManager.h"

#include "ColourColumns.h"
#include "ExportCells.h"
#include "FmaColumns.h"
#include "JeitaColumns.h"
#include "VrrColumns.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

// The record of a row, or null for a row outside the list.
template <typename Record>
const Record* RecordAt(const std::vector<Record>& list, int row)
{
    if (row < 0 || static_cast<size_t>(row) >= list.size())
        return nullptr;
    return &list[static_cast<size_t>(row)];
}

constexpr int kOrderColumns = JeitaColumns::kOrderColumns;

// The clipboard's text of a column of the table; "----" for no record or a
// column outside the table.
template <class Table, class Record>
wxString RawCell(const Table& columns, const Record* record, int col)
{
    if (record == nullptr || col < 0 || static_cast<size_t>(col) >= columns.size())
        return Formatter::InvalidText;
    return columns[static_cast<size_t>(col)].raw(*record);
}

}  // namespace

wxString DataManager::GetRawDataValue(std::vector<MX_SDK::ColorMeasureData>& list, int row, int col)
{
    return RawCell(ColourColumns::All(), RecordAt(list, row), col);
}

wxString DataManager::GetRawDataValue(std::vector<MX_SDK::VRR_MeasureData>& list, int row, int col)
{
    return RawCell(VrrColumns::All(), RecordAt(list, row), col);
}

wxString DataManager::GetRawDataValue(std::vector<MX_SDK::FMA_MeasureData>& list, int row, int col)
{
    return RawCell(FmaColumns::All(), RecordAt(list, row), col);
}

wxString DataManager::GetRawDataValue(std::vector<MX_SDK::JEITA_MeasureData>& list, int row, int col)
{
    const MX_SDK::JEITA_MeasureData* record = RecordAt(list, row);
    if (record == nullptr || col < 0)
        return Formatter::InvalidText;
    const MX_SDK::JEITA_MeasureData& d = *record;
    if (d.getListMode() == 0) {
        // JEITA value, one column per spectrum value, then the tail.
        const int n = static_cast<int>(d.getSpectrum().size());
        if (col == 0)
            return Formatter::getJEITA_raw(d);
        if (col <= n)
            return ExportCells::JeitaSpectrum(d, static_cast<unsigned>(col - 1));
        return RawCell(JeitaColumns::Tail(), &d, col - (n + 1));
    }
    // Fixed frequency: the colour columns of the circuit, the sync
    // frequency and 13 order columns, then the tail.
    const int colour = d.getCircuit() != 0 ? 1 : 3;
    if (col < colour) {
        if (colour == 1)
            return Formatter::getY_raw(d);
        return col == 0 ? Formatter::getX_raw(d) : col == 1 ? Formatter::getY_raw(d) : Formatter::getLv_raw(d);
    }
    if (col == colour)
        return ExportCells::JeitaSyncFrequency(d);
    if (col <= colour + kOrderColumns)
        return ExportCells::JeitaSpectrum(d, static_cast<unsigned>(col - colour - 1));
    return RawCell(JeitaColumns::Tail(), &d, col - (colour + 1 + kOrderColumns));
}

}  // namespace Chroma
