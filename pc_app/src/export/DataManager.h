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
// a value that is invalid for its quantity, or not finite, is "----". A
// file's cell that holds ",", ";", a tab, a double quote or a line break is
// quoted, a number with a decimal comma too, so that a spreadsheet's import
// with all of them for separators reads the cells of the file's separator.
//
// Every writer returns true only when the whole text reached the file; a
// null file (or one that is not open) writes nothing and returns false. The
// bytes written before a failure stay in the file: a caller that writes to a
// path opens it as a ReplacingFile (core/FileUtils.h) and commits only after
// a writer's success, so the user's old file is never left half replaced.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "core/CalibrationData.h"
#include "core/FlickerMeasureData.h"
#include "core/MeasureData.h"
#include "core/WaveformData.h"
#include "tabs/RangeDataSelection.h"
#include "widgets/Seams.h"

class wxImage;
class wxWindow;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class GammaGraph;
struct SaveFailure;

class DataManager {
public:
    DataManager() = delete;

    // The UTF-8 byte-order mark, first in every CSV file of the program.
    static const char BOM[3];

    // ---- Colour list ----
    // BOM, the 22 column titles, one row per record (MakeDataString).
    static bool CsvSave(const std::vector<MX_SDK::ColorMeasureData>& list, wxFile* file);
    // One row of the colour list file, "\n" included; `number` is its first
    // cell.
    static wxString MakeDataString(int number, const MX_SDK::ColorMeasureData& record);

    // ---- Prepared text ----
    // BOM and then the text as it stands.
    static bool CsvSave(wxString text, wxFile* file);

    // ---- FMA list ----
    // BOM, the 8 column titles, one row per record.
    static bool CsvSave(const std::vector<MX_SDK::FMA_MeasureData>& list, wxFile* file);
    static wxString MakeDataString(int number, const MX_SDK::FMA_MeasureData& record);

    // ---- JEITA/VESA list ----
    // BOM, then the header of the first record's layout (of `mode`, the
    // JEITA method, and `circuit` for an empty list) and one row per record;
    // before a row whose layout differs from the previous row's the header
    // of its layout comes again. `freqs` titles the spectrum columns of the
    // frequency-resolution layout.
    static bool CsvSave(const std::vector<MX_SDK::JEITA_MeasureData>& list, const std::vector<double>& freqs, int mode,
                        int circuit, wxFile* file);
    // One row in the layout of the record's own method and circuit.
    static wxString MakeDataString(int number, const MX_SDK::JEITA_MeasureData& record);

    // ---- Waveform spectrum ----
    // The texts below serve the file (`csv` true: the CSV separator in place
    // of `separator`, the decimal mark in the number cells, a user weighting
    // file's name quoted) and the clipboard (`csv` false: `separator` as
    // given, "." always, the name bare). Invalid and non-finite values are
    // "----"; a frequency without a value of its own gives a row that ends
    // with the separator.
    //
    // The flicker value and one row per frequency of `freqs`, then the
    // error, weighting, date and time lines, each ending "\n".
    static wxString PrepareSpectrumData(const MX_SDK::Waveform_MeasureData& record, const std::vector<double>& freqs,
                                        bool csv, wxString separator);
    // The SVM amplitude spectrum (normalized FFT and weighted series) with
    // their maxima, then the error, weighting, date, time and SVM lines. The
    // text begins with the separator and ends after the SVM value, or, for
    // the warning codes 80 to 87, after the warning and its "\n".
    static wxString PrepareSVMSpectrumData(const MX_SDK::Waveform_MeasureData& record, const std::vector<double>& freqs,
                                           bool csv, wxString separator);
    // BOM and the spectrum text of the file: the SVM spectrum for an SVM
    // filter (6 or 7) on an MX-9A, the flicker spectrum otherwise.
    static bool CsvSave(const MX_SDK::Waveform_MeasureData& record, const std::vector<double>& freqs, wxFile* file);

    // ---- JEITA luminance waveform ----
    // BOM, the moment of the export, the frequency resolution and one row of
    // time and sample per sample (the time of the waveform graph's axis).
    // An empty series writes nothing and is reported as not saved.
    static bool CsvSave(const std::vector<double>& samples, float frequencyResolution, wxFile* file);
    // The same for a fixed-frequency measurement of measureTime seconds: the
    // sync texts in the place of the resolution (syncValue takes the
    // decimal mark), sample i at i x measureTime / N.
    static bool CsvSave(const std::vector<double>& samples, double measureTime, wxString syncName, wxString syncValue,
                        wxString syncUnit, wxFile* file);

    // ---- VRR ----
    // The text of one VRR measurement: its conditions and statistics, then
    // one row per sample (time, original, weighted, trend), rows joined by
    // "\n" and no "\n" after the last. With `csv` the number cells take
    // the decimal mark and a user weighting file's name is quoted.
    static wxString PrepareVRRData(MX_SDK::VRR_MeasureData& record, MX_SDK::VRRData& data, wxString separator,
                                   bool csv);
    // The range table of the record at 0-based `index` of the VRR list: the
    // whole record and the five `ranges`, in the file's decimal mark. A
    // range that is not set or does not lie inside the record gives "----";
    // `sdk` serves only for the static getWaveformMetadata.
    static wxString PrepareVRRData(MX_SDK::MXSDK* sdk, MX_SDK::VRR_MeasureData& record, MX_SDK::VRRData& data,
                                   Chroma::RangeDataSelection* ranges, int index, wxString separator);
    // The VRR list file: BOM, then the records side by side, seven cells
    // each, every cell followed by the separator, no "\n" after the last
    // row. Runs on a thread of its own: adds to csvSaveProgress_ProcessedItems
    // as it goes (30 units a record and 4 a sample) and stops after the line
    // or row during which sIsThreadCancelled was set, the lines written so
    // far left whole. True only when the whole file was written and `out`
    // closed; false for a cancel and for a failed write.
    static bool CsvSave(const std::vector<MX_SDK::VRR_MeasureData>& list, const std::vector<MX_SDK::VRRData>& data,
                        wxString separator, wxFileOutputStream& out);
    // The cancel button of the VRR list save's progress window.
    static void OnCancelSaveClick(wxMouseEvent& event);

    // Units written by the VRR list writer (only it adds; the save command
    // resets it). Read by the GUI thread while the writer's thread writes.
    static std::atomic<std::uint64_t> csvSaveProgress_ProcessedItems;
    // Set by the cancel button, cleared by the save command before a save,
    // read by the writer's thread.
    static std::atomic<bool> sIsThreadCancelled;
    // Tests hold the list writer where they want it: called on the
    // writer's thread with the units counted so far, before the row they
    // count is written. Set only while no list save runs; empty to end.
    static void SetCsvSaveProgressObserverForTesting(std::function<void(std::uint64_t)> observer);

    // ---- Colour by tone and gamma ----
    // BOM and the four colour blocks of the gamma data store (red, green,
    // blue, white).
    static bool CsvSave(const std::vector<std::vector<MX_SDK::ColorMeasureData>>& colourLists, wxFile* file);
    // BOM and the gamma table in its file form (no line end after the last
    // row); with colourLists, an empty line and the four colour blocks.
    static bool CsvSave(Chroma::GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                        const std::vector<double>& gammaValues, double targetGamma, wxFile* file);
    static bool CsvSave(Chroma::GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                        const std::vector<std::vector<MX_SDK::ColorMeasureData>>* colourLists,
                        const std::vector<double>& gammaValues, double targetGamma, wxFile* file);
    // The gamma table: one row per tone step of the longest curve, the gamma
    // values in the first row. fileForm: the date line first, the CSV
    // separator (the argument is ignored) and the decimal mark in the rows;
    // otherwise the separator as given and "." always.
    static wxString PrepareGammaData(Chroma::GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                                     const std::vector<double>& gammaValues, double targetGamma, bool fileForm,
                                     wxString separator);

    // ---- Colour volume ----
    // Written by path (an existing file is replaced): the CSV form with BOM,
    // the CGATS.17 text form without. An empty list writes nothing; false
    // when nothing or not everything was written. The file is written beside
    // the path and renamed over it when complete (FileUtils.h ReplacingFile),
    // so a failed write leaves an old file whole; a FIFO or device at the
    // path is refused. failure (when given) says why a save failed.
    static bool CsvSave(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                        ColorVolume::ColorVolumeProperty& property, wxString& path, SaveFailure* failure = nullptr);
    static bool TxtSave(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                        ColorVolume::ColorVolumeProperty& property, wxString& path, SaveFailure* failure = nullptr);
    // The whole text of either form; empty for an empty list.
    static wxString PrepareColorVolumeData(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                                           ColorVolume::ColorVolumeProperty& property, bool csv);
    // One row, "\n" included; system chooses the CSV form's last three cells.
    static wxString MakeDataString(int number, const MX_SDK::ColorVolumeMeasureData& point, bool csv,
                                   ColorVolume::ColorSystemType system);

    // ---- Graph images ----
    // Asks for a file name and saves the image in the format of its
    // extension (BMP, JPEG, PNG; none: ".png" appended); any other extension
    // or a failed save gives a message over parent. The picture reaches the
    // path as the colour-volume files do: whole or not at all, never into a
    // FIFO or device.
    static void ImageSave(wxImage image, wxString defaultName, wxWindow* parent);
    // Its steps, for windows that report in their own boxes, are in
    // export/ImageFile.h.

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
