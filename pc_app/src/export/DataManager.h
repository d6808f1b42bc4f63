// The program's writer of export files and of the raw cell texts that the
// clipboard copies: static members only, never instantiated, no state kept
// between calls.
//
// A list writer takes a result list and the caller's open file, writes the
// list as delimited UTF-8 text ("\n" line ends) and leaves the file open for
// the caller to close. Each call reads the settings that shape the file
// (decimal mark and separator, date format, luminance unit, JEITA frequency
// format, flicker standard) when it runs. Numbers are printed in the C locale
// and then take the user's decimal mark in the cells that each writer names;
// a value that is invalid for its quantity, or not finite, is "----".
//
// Every writer returns true only when the whole text reached the file; a
// null file (or one that is not open) writes nothing and returns false. The
// bytes written before a failure stay in the file.
#pragma once

#include <vector>

#include <wx/file.h>
#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"

namespace Chroma {

class DataManager {
public:
    DataManager() = delete;

    // The UTF-8 byte-order mark, first in every CSV file of the program.
    static const char BOM[3];

    // ---- Colour list ----
    // BOM, the 22 column titles, one row per record (MakeDataString).
    static bool CsvSave(std::vector<MX_SDK::ColorMeasureData>& list, wxFile* file);
    // One row of the colour list file, "\n" included; `number` is its first
    // cell.
    static wxString MakeDataString(int number, MX_SDK::ColorMeasureData& record);

    // ---- Prepared text ----
    // BOM and then the text as it stands.
    static bool CsvSave(wxString text, wxFile* file);

    // ---- FMA list ----
    // BOM, the 8 column titles, one row per record.
    static bool CsvSave(std::vector<MX_SDK::FMA_MeasureData>& list, wxFile* file);
    static wxString MakeDataString(int number, MX_SDK::FMA_MeasureData& record);

    // ---- JEITA/VESA list ----
    // BOM, then the header of the first record's layout (of `mode`, the
    // JEITA method, and `circuit` for an empty list) and one row per record;
    // before a row whose layout differs from the previous row's the header
    // of its layout comes again. `freqs` titles the spectrum columns of the
    // frequency-resolution layout.
    static bool CsvSave(std::vector<MX_SDK::JEITA_MeasureData>& list, std::vector<double>& freqs, int mode, int circuit,
                        wxFile* file);
    // One row in the layout of the record's own method and circuit.
    static wxString MakeDataString(int number, MX_SDK::JEITA_MeasureData& record);

    // The comment cell of every list file: the comment in its quoted form
    // (CsvText::Quoted).
    static wxString FormatCommentCSV(const wxString& comment);

    // Appends each piece of the text between delimiters; an empty text
    // gives none, and a delimiter at the end adds no empty piece.
    static void split_str(const wxString& text, char delimiter, std::vector<wxString>& pieces);

    // A colour value of index 0 to 12 with four decimals (index 8 with none,
    // 10 and 11 with one), rounded; "----" for the index's error value, a
    // value that is not finite and an index outside the table.
    static wxString GetDisplayString(int index, double value);

    // ---- Raw cell texts for the clipboard ----
    // The text of one cell at full precision: row = index in the list,
    // columns as the list's grid (the row number excluded). "----" for a
    // row or column outside the list. Numbers keep "."; comments and file
    // names come as stored, control characters as spaces.
    static wxString GetRawDataValue(std::vector<MX_SDK::ColorMeasureData>& list, int row, int col);
    static wxString GetRawDataValue(std::vector<MX_SDK::VRR_MeasureData>& list, int row, int col);
    static wxString GetRawDataValue(std::vector<MX_SDK::FMA_MeasureData>& list, int row, int col);
    static wxString GetRawDataValue(std::vector<MX_SDK::JEITA_MeasureData>& list, int row, int col);
};

}  // namespace Chroma
