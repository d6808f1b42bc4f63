/*
 * Backs a wxGrid with rows that each pack their texts into one allocation and refer to a shared
 * look by index. Reading a cell takes two offsets from the row's block, while writing one builds a
 * new block for the whole row. Attributes take another path: the grid asks Provider, which lays
 * the toolkit's own attribute over the one LookAttr builds from the row's look. Looks are added
 * but never changed or removed, so the indices held by rows and the attributes cached per look
 * stay valid. Edits also lower m_lowestChanged, which TakeLowestChangedRow hands out and resets.
 */
#include "widgets/CompactGridTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <tuple>

#include "widgets/wxCustomGrid.h"

namespace {

constexpr std::size_t kEndSize = sizeof(std::uint32_t);

// Copies the bytes out because the block is a plain char array, which must not be read through a
// std::uint32_t pointer.
std::uint32_t EndAt(const char* block, int col)
{
    std::uint32_t end = 0;
    std::memcpy(&end, block + static_cast<std::size_t>(col) * kEndSize, kEndSize);
    return end;
}

}  // namespace

// The toolkit's own attributes (cells, rows, columns) as it keeps them,
// over the row's look.
class CompactGridTable::Provider : public wxGridCellAttrProvider {
public:
    explicit Provider(CompactGridTable& table) : m_table(table) {}

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override
    {
        wxGridCellAttr* own = wxGridCellAttrProvider::GetAttr(row, col, kind);
        // The grid asks for a cell's own attribute to change it (its font,
        // say): the row counts as changed.
        if (kind == wxGridCellAttr::Cell && own != nullptr)
            m_table.m_lowestChanged = std::min(m_table.m_lowestChanged, row);
        // A request for one specific kind gets only the toolkit's attribute. Handing out the look
        // here would let a caller's change reach every row that shares it.
        if (kind != wxGridCellAttr::Any)
            return own;
        wxGridCellAttr* look = m_table.LookAttr(row, col);
        if (look == nullptr)
            return own;
        if (own == nullptr)
            return look;
        // MergeWith keeps what is set already: the cell's own wins.
        auto* merged = new wxGridCellAttr;
        merged->SetKind(wxGridCellAttr::Merged);
        merged->MergeWith(own);
        merged->MergeWith(look);
        // Both references belong to this method by now and merged has taken over their settings,
        // so they are released. The caller receives the one reference of the new attribute.
        own->DecRef();
        look->DecRef();
        return merged;
    }

private:
    CompactGridTable& m_table;
};

// Orders looks for m_lookIndex, so two looks that compare equal here share one index. Validity
// comes before the colour value, which keeps an unset colour apart from a set one whose RGBA is 0,
// and GetRGBA is called on valid colours only.
bool CompactGridTable::Look::operator<(const Look& other) const
{
    const auto key = [](const Look& l) {
        return std::make_tuple(l.text.IsOk(), l.text.IsOk() ? l.text.GetRGBA() : 0u, l.readOnly);
    };
    if (key(*this) != key(other))
        return key(*this) < key(other);
    return hAlign < other.hAlign;
}

CompactGridTable::CompactGridTable(int rows, int cols)
    : m_cols(std::max(cols, 0)), m_lowestChanged(std::numeric_limits<int>::max())
{
    m_rows.resize(static_cast<std::size_t>(std::max(rows, 0)));
    // The plain look must be interned first: it gets index 0, which is what a new Row holds by
    // default.
    Look plain;
    plain.hAlign.assign(static_cast<std::size_t>(m_cols), 0);
    Intern(plain);
    SetAttrProvider(new Provider(*this));
}

CompactGridTable::~CompactGridTable() = default;

int CompactGridTable::GetNumberRows() { return static_cast<int>(m_rows.size()); }

int CompactGridTable::GetNumberCols() { return m_cols; }

bool CompactGridTable::ValidCell(int row, int col) const
{
    return row >= 0 && col >= 0 && col < m_cols && static_cast<std::size_t>(row) < m_rows.size();
}

// Each stored end is also the next cell's begin. The texts "ab", "" and "cde" give the ends 2, 2
// and 5, so column 1 spans 2 to 2 (empty) and column 2 spans 2 to 5. The row must have a block.
void CompactGridTable::Span(const Row& row, int col, std::uint32_t& begin, std::uint32_t& end)
{
    begin = col == 0 ? 0 : EndAt(row.block.get(), col - 1);
    end = EndAt(row.block.get(), col);
}

wxString CompactGridTable::GetValue(int row, int col)
{
    if (!ValidCell(row, col))
        return wxString();
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (!r.block)
        return wxString();
    std::uint32_t begin = 0, end = 0;
    Span(r, col, begin, end);
    if (begin == end)
        return wxString();
    const char* texts = r.block.get() + static_cast<std::size_t>(m_cols) * kEndSize;
    // The bytes were made by the toolkit's own conversion to UTF-8.
    return wxString::FromUTF8Unchecked(texts + begin, end - begin);
}

bool CompactGridTable::IsEmptyCell(int row, int col)
{
    if (!ValidCell(row, col))
        return true;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (!r.block)
        return true;
    std::uint32_t begin = 0, end = 0;
    Span(r, col, begin, end);
    return begin == end;
}

void CompactGridTable::SetValue(int row, int col, const wxString& value)
{
    if (!ValidCell(row, col))
        return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    // The row counts as changed even when the new text equals the old one.
    m_lowestChanged = std::min(m_lowestChanged, row);
    const wxScopedCharBuffer utf8 = value.utf8_str();
    const std::size_t length = utf8.length();
    const std::size_t header = static_cast<std::size_t>(m_cols) * kEndSize;
    std::uint32_t begin = 0, end = 0, total = 0;
    if (r.block) {
        Span(r, col, begin, end);
        total = EndAt(r.block.get(), m_cols - 1);
    } else if (length == 0) {
        return;
    }
    // The new block is the bytes before the cell, the new text, then the bytes after it. With the
    // ends 2, 2 and 5, writing "xy" to column 1 gives a total of 5 - 0 + 2 = 7 and the ends 2, 4
    // and 7.
    const std::size_t newTotal = total - (end - begin) + length;
    // With a NUL after the last text, which conversions may look for.
    std::unique_ptr<char[]> block(new char[header + newTotal + 1]);
    block[header + newTotal] = '\0';
    const char* oldTexts = r.block ? r.block.get() + header : nullptr;
    char* texts = block.get() + header;
    if (begin > 0)
        std::memcpy(texts, oldTexts, begin);
    if (length > 0)
        std::memcpy(texts + begin, utf8.data(), length);
    if (total > end)
        std::memcpy(texts + begin + length, oldTexts + end, total - end);
    for (int c = 0; c < m_cols; ++c) {
        std::uint32_t e = r.block ? EndAt(r.block.get(), c) : 0;
        // Ends from this column on are at least the old end, so taking off the old length cannot
        // go below zero. Earlier columns keep their ends.
        if (c >= col)
            e = static_cast<std::uint32_t>(e - (end - begin) + length);
        std::memcpy(block.get() + static_cast<std::size_t>(c) * kEndSize, &e, kEndSize);
    }
    // The old block is freed only here, since the copies above still read from it. A row whose
    // last text went returns to null, the form the readers treat as all empty.
    r.block = newTotal == 0 ? nullptr : std::move(block);
}

void CompactGridTable::Clear()
{
    for (Row& r : m_rows)
        r.block.reset();
    m_lowestChanged = 0;
}

int CompactGridTable::TakeLowestChangedRow()
{
    const int lowest = m_lowestChanged;
    m_lowestChanged = std::numeric_limits<int>::max();
    return lowest;
}

bool CompactGridTable::InsertRows(size_t pos, size_t numRows)
{
    // A position equal to the row count is allowed and inserts at the end.
    if (pos > m_rows.size())
        return false;
    m_lowestChanged = std::min(m_lowestChanged, static_cast<int>(pos));
    // A row cannot be copied: the new ones are moved in.
    std::vector<Row> fresh(numRows);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(pos), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    // The grid keeps its own row count, so it is told after m_rows has its new size.
    if (wxGrid* grid = GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos),
                               static_cast<int>(numRows));
        grid->ProcessTableMessage(msg);
    }
    return true;
}

bool CompactGridTable::AppendRows(size_t numRows)
{
    m_rows.resize(m_rows.size() + numRows);
    if (wxGrid* grid = GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows));
        grid->ProcessTableMessage(msg);
    }
    return true;
}

bool CompactGridTable::DeleteRows(size_t pos, size_t numRows)
{
    if (pos >= m_rows.size())
        return false;
    // Cuts the count to the rows that exist: with 10 rows, deleting 5 from position 8 removes 2.
    // The message to the grid must carry this reduced count too.
    numRows = std::min(numRows, m_rows.size() - pos);
    m_lowestChanged = std::min(m_lowestChanged, static_cast<int>(pos));
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(pos),
                 m_rows.begin() + static_cast<std::ptrdiff_t>(pos + numRows));
    if (wxGrid* grid = GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
        grid->ProcessTableMessage(msg);
    }
    return true;
}

wxString CompactGridTable::GetRowLabelValue(int row)
{
    const auto set = m_rowLabels.find(row);
    return set != m_rowLabels.end() ? set->second : wxGridTableBase::GetRowLabelValue(row);
}

void CompactGridTable::SetRowLabelValue(int row, const wxString& label)
{
    if (row < 0)
        return;
    // Only a label other than the row's number takes room.
    if (label == wxGridTableBase::GetRowLabelValue(row))
        m_rowLabels.erase(row);
    else
        m_rowLabels[row] = label;
}

wxString CompactGridTable::GetColLabelValue(int col)
{
    if (col >= 0 && static_cast<std::size_t>(col) < m_colLabels.size())
        return m_colLabels[static_cast<std::size_t>(col)];
    return wxGridTableBase::GetColLabelValue(col);
}

void CompactGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col < 0)
        return;
    // Fills the columns before this one with their default labels, so the vector has no gaps.
    // Setting column 2 first stores "A", "B" and "C", then replaces "C".
    while (m_colLabels.size() <= static_cast<std::size_t>(col))
        m_colLabels.push_back(wxGridTableBase::GetColLabelValue(static_cast<int>(m_colLabels.size())));
    m_colLabels[static_cast<std::size_t>(col)] = label;
}

void CompactGridTable::SetAttr(wxGridCellAttr* attr, int row, int col)
{
    wxGridTableBase::SetAttr(attr, row, col);
    // An attribute of its own may give the cell another font.
    if (row >= 0)
        m_lowestChanged = std::min(m_lowestChanged, row);
    ForgetLookups();
}

// The grid caches attributes it has looked up, so a changed look might not show until that cache
// is cleared. With no view, or a view of another class, the cast gives null and nothing happens.
void CompactGridTable::ForgetLookups()
{
    if (auto* grid = dynamic_cast<wxCustomGrid*>(GetView()))
        grid->ClearAttrCache();
}

std::uint32_t CompactGridTable::Intern(const Look& look)
{
    const auto known = m_lookIndex.find(look);
    if (known != m_lookIndex.end())
        return known->second;
    // m_looks and m_lookAttrs grow together, so one index serves both. The new attribute slots
    // start empty and are filled by LookAttr.
    const auto index = static_cast<std::uint32_t>(m_looks.size());
    m_looks.push_back(look);
    m_lookAttrs.emplace_back(static_cast<std::size_t>(m_cols));
    m_lookIndex.emplace(look, index);
    return index;
}

// Works on a copy because other rows may share the look. If rows 3 and 7 both use look 0 and row 3
// is coloured, row 3 moves to another index and row 7 keeps 0. Editing in place would recolour
// both and leave m_lookIndex with a stale key.
template <class Change>
void CompactGridTable::Relook(int row, Change change)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    Look look = m_looks[r.look];
    change(look);
    r.look = Intern(look);
    ForgetLookups();
}

void CompactGridTable::SetRowTextColour(int row, const wxColour& colour)
{
    Relook(row, [&colour](Look& look) { look.text = colour; });
}

namespace {

// The alignments a look keeps, by their code; 0 is the grid's.
constexpr int kAlignments[] = {wxALIGN_INVALID, wxALIGN_LEFT, wxALIGN_RIGHT, wxALIGN_CENTRE};

// The search starts at 1, so wxALIGN_INVALID and any value not in the table give 0.
std::uint8_t AlignmentCode(int hAlign)
{
    for (std::uint8_t code = 1; code < 4; ++code)
        if (kAlignments[code] == hAlign)
            return code;
    return 0;
}

}  // namespace

void CompactGridTable::SetCellAlignment(int row, int col, int hAlign)
{
    if (!ValidCell(row, col))
        return;
    const std::uint8_t code = AlignmentCode(hAlign);
    Relook(row, [col, code](Look& look) { look.hAlign[static_cast<std::size_t>(col)] = code; });
}

void CompactGridTable::SetColumnAlignment(int col, int hAlign)
{
    if (col < 0 || col >= m_cols)
        return;
    const std::uint8_t code = AlignmentCode(hAlign);
    // Rows of one look all take the same new one.
    std::map<std::uint32_t, std::uint32_t> moved;
    // Each row is mapped once, from its old index to its new one, and Intern runs once per
    // distinct look: 40000 rows sharing three looks need three calls.
    for (Row& r : m_rows) {
        auto known = moved.find(r.look);
        if (known == moved.end()) {
            Look look = m_looks[r.look];
            look.hAlign[static_cast<std::size_t>(col)] = code;
            known = moved.emplace(r.look, Intern(look)).first;
        }
        r.look = known->second;
    }
    ForgetLookups();
}

void CompactGridTable::SetRowReadOnly(int row)
{
    Relook(row, [](Look& look) { look.readOnly = true; });
}

wxGridCellAttr* CompactGridTable::LookAttr(int row, int col)
{
    if (!ValidCell(row, col))
        return nullptr;
    const std::uint32_t index = m_rows[static_cast<std::size_t>(row)].look;
    const Look& look = m_looks[index];
    const std::uint8_t code = look.hAlign[static_cast<std::size_t>(col)];
    // A cell with nothing set needs no attribute, so Provider can return the toolkit's own without
    // merging.
    if (!look.text.IsOk() && !look.readOnly && code == 0)
        return nullptr;
    wxGridCellAttrPtr& attr = m_lookAttrs[index][static_cast<std::size_t>(col)];
    if (!attr) {
        attr = wxGridCellAttrPtr(new wxGridCellAttr);
        attr->SetKind(wxGridCellAttr::Merged);
        if (look.text.IsOk())
            attr->SetTextColour(look.text);
        if (look.readOnly)
            attr->SetReadOnly(true);
        if (code != 0)
            attr->SetAlignment(kAlignments[code], wxALIGN_CENTRE);
    }
    // The cache keeps its own reference, and this extra one is for the caller to release. Without
    // it, the DecRef in Provider would destroy an attribute the cache still points to.
    attr->IncRef();
    return attr.get();
}
