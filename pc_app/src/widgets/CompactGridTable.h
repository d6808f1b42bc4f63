// The table of a long result list: each row's texts in one block of UTF-8
// with the ends of its cells in front, and what its cells look like (text
// colour, horizontal alignment per column, read-only) as one of a few looks
// the rows share. The grid gets a look as one shared attribute per look and
// column, so a list of 40000 rows holds no attribute per cell; what is set on
// a single cell through the toolkit's own calls is kept as the toolkit keeps
// it and wins over the row's look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/grid.h>
#include <wx/string.h>

class CompactGridTable : public wxGridTableBase {
public:
    CompactGridTable(int rows, int cols);
    ~CompactGridTable() override;

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    // Every cell's text empty; the rows and their looks stay.
    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;

    // A row's label is its number from 1 unless set to another text.
    wxString GetRowLabelValue(int row) override;
    void SetRowLabelValue(int row, const wxString& label) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;

    // A cell given its own attribute: the grid forgets what it looked up.
    void SetAttr(wxGridCellAttr* attr, int row, int col) override;

    // The row's cells in this text colour; an invalid colour gives them
    // the grid's again.
    void SetRowTextColour(int row, const wxColour& colour);
    // The cell's text aligned across so (wxALIGN_LEFT, wxALIGN_RIGHT or
    // wxALIGN_CENTRE) and centred down; wxALIGN_INVALID gives it the grid's
    // alignment again.
    void SetCellAlignment(int row, int col, int hAlign);
    // The same for every row there is.
    void SetColumnAlignment(int col, int hAlign);
    void SetRowReadOnly(int row);

    // The lowest row whose texts (or cells' own attributes, or what may have
    // changed them) changed, or
    // that rows were inserted at or deleted from, since the last call;
    // INT_MAX for none. Rows appended and then filled count as unchanged
    // below them.
    int TakeLowestChangedRow();

    // The look's attribute for the cell, shared, with a reference for the
    // caller; null where the row has the grid's look.
    wxGridCellAttr* LookAttr(int row, int col);

private:
    class Provider;

    // What a row's cells look like; the rows hold an index into m_looks.
    struct Look {
        wxColour text;
        // Per column: 0 for the grid's alignment, else 1 left, 2 right,
        // 3 centre.
        std::vector<std::uint8_t> hAlign;
        bool readOnly = false;

        bool operator<(const Look& other) const;
    };
    struct Row {
        // The cells' ends (std::uint32_t each, from the first text byte)
        // followed by their texts and a NUL; null while every cell is
        // empty.
        std::unique_ptr<char[]> block;
        std::uint32_t look = 0;
    };

    bool ValidCell(int row, int col) const;
    // Where the cell's text lies in the row's block.
    static void Span(const Row& row, int col, std::uint32_t& begin, std::uint32_t& end);
    // The index of that look, added when it is new.
    std::uint32_t Intern(const Look& look);
    // Changes the row's look by change; the grid's attribute cache goes.
    template <class Change>
    void Relook(int row, Change change);
    void ForgetLookups();

    int m_cols;
    std::vector<Row> m_rows;
    std::vector<Look> m_looks;
    std::map<Look, std::uint32_t> m_lookIndex;
    // Per look, per column, made when first asked for.
    std::vector<std::vector<wxGridCellAttrPtr>> m_lookAttrs;
    int m_lowestChanged;
    std::map<int, wxString> m_rowLabels;
    std::vector<wxString> m_colLabels;
};
