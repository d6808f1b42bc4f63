// Cells that several export writers share: titles, date and time, and the
// JEITA cells that the list file and the clipboard both give. Texts follow
// the CSV text rules of CsvText.
#pragma once

#include <initializer_list>

#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"

namespace Chroma {

class ExportCells {
public:
    ExportCells() = delete;

    // The translated title of a key as a cell of a file with this separator.
    static wxString Title(const wxString& key, const wxString& separator);
    // The titles, each followed by the separator.
    static wxString Titles(std::initializer_list<const char*> keys, const wxString& separator);

    // The titles of a colour row: firstKey's title, X to time, then the
    // comment title (withComment) or nothing; "\n" at the end. The Lv
    // title names the luminance unit in use.
    static wxString ColourTitles(const char* firstKey, bool withComment, const wxString& separator);

    // A Formatter text (error code, sync mode, averaging, integration time,
    // flicker standard) as a bare cell.
    static wxString Text(const wxString& text, const wxString& separator);

    // The record's date (Settings::DateFormat) and time ("%H:%M:%S"), local
    // time, as bare cells.
    static wxString Date(const MX_SDK::MeasureData& record, const wxString& separator);
    static wxString Time(const MX_SDK::MeasureData& record, const wxString& separator);

    // dT with its sign and two decimals; "----" when it is not finite.
    static wxString DeltaT(const MX_SDK::ColorMeasureData& record);

    // Spectrum value i of a JEITA record ("----" when absent or invalid); a
    // record of the fixed-frequency method (1) also gives "----" for an
    // order whose frequency lies above 200 Hz.
    static wxString JeitaSpectrum(const MX_SDK::JEITA_MeasureData& record, unsigned i);
    // Spectrum value i of the record is given as a number (not "----").
    static bool HasJeitaSpectrum(const MX_SDK::JEITA_MeasureData& record, unsigned i);
    // The weighting filter's name of a waveform record in a file (`csv`:
    // a user weighting file's name quoted) or on the clipboard (the name
    // bare, control characters as spaces).
    static wxString Weighting(const MX_SDK::Waveform_MeasureData& record, bool csv, const wxString& separator);

    // The frequency from the sync signal, "%.15g"; "----" when there is none
    // (not finite).
    static wxString JeitaSyncFrequency(const MX_SDK::JEITA_MeasureData& record);
};

}  // namespace Chroma
