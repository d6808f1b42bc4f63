// The colour-by-tone file and the gamma table (file and clipboard forms).
#include <cmath>

#include <wx/datetime.h>

#include "CsvOutput.h"
#include "DataManager.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "graphs/GammaGraph.h"

namespace Chroma {

namespace {

// The order red, green, blue, white is shared by these keys, the colour lists and Curve();
// changing it in one place alone would put records under another colour's title.
const char* const kColourKeys[4] = {"GRAPH_RED_LABEL", "GRAPH_GREEN_LABEL", "GRAPH_BLUE_LABEL", "GRAPH_WHITE_LABEL"};

// Writes four blocks whatever the input holds: a colour whose list is missing or empty still gets
// its title, header and closing blank line.
bool WriteColourBlocks(CsvOutput& out, const std::vector<std::vector<MX_SDK::ColorMeasureData>>& colourLists)
{
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    // The rows end with the comment: its column has its title.
    const wxString header = ExportCells::ColourTitles("GRAPH_TONE_LABEL", true, sep);
    for (size_t c = 0; c < 4; ++c) {
        out.Write(ExportCells::Title(kColourKeys[c], sep) + "\n");
        out.Write(header);
        if (c < colourLists.size()) {
            for (const MX_SDK::ColorMeasureData& record : colourLists[c]) {
                // The leading cell is the record's tone, not a running number, to match the tone
                // title of the header.
                if (!out.Write(DataManager::MakeDataString(record.mTone, record)))
                    return false;
            }
        }
        out.Write("\n");
    }
    return out.IsOk();
}

// Returns a reference into the graph, so the graph must outlive its use. An index outside 0 to 2
// gives the white curve, so callers keep to 0 to 3.
const std::vector<double>& Curve(const GammaGraph& graph, int c)
{
    switch (c) {
        case 0:
            return graph.redValues;
        case 1:
            return graph.greenValues;
        case 2:
            return graph.blueValues;
        default:
            return graph.whiteValues;
    }
}

// A gamma value with two decimals; "----" when it is not finite.
wxString GammaCell(double v) { return std::isfinite(v) ? CLocalePrintf("%.2F", v) : Formatter::InvalidText; }

}  // namespace

bool DataManager::CsvSave(const std::vector<std::vector<MX_SDK::ColorMeasureData>>& colourLists, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    return WriteColourBlocks(out, colourLists);
}

bool DataManager::CsvSave(GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                          const std::vector<double>& gammaValues, double targetGamma, wxFile* file)
{
    // The null list makes the file end after the gamma table.
    return CsvSave(graph, differences, nullptr, gammaValues, targetGamma, file);
}

bool DataManager::CsvSave(GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                          const std::vector<std::vector<MX_SDK::ColorMeasureData>>* colourLists,
                          const std::vector<double>& gammaValues, double targetGamma, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    // The tab has no effect here, because the file form takes the localized separator instead.
    out.Write(PrepareGammaData(graph, differences, gammaValues, targetGamma, true, "\t"));
    if (colourLists == nullptr)
        return out.IsOk();
    // The table's last row has no line end: the first break closes it, the second leaves a blank
    // line before the colour blocks.
    out.Write("\n\n");
    return WriteColourBlocks(out, *colourLists);
}

// Builds 23 columns: tone, 4 curves, 12 differences, target curve, 4 gamma values and target
// gamma. The last five are filled on the first data row only, so without curve points no gamma
// value appears.
wxString DataManager::PrepareGammaData(GammaGraph& graph, const std::vector<MX_SDK::DifferenceData>& differences,
                                       const std::vector<double>& gammaValues, double targetGamma, bool fileForm,
                                       wxString separator)
{
    const wxString S = fileForm ? Formatter::getLocalizedCsvSeparator() : separator;
    wxString text;
    if (fileForm)
        text << ExportCells::Title("GRAPH_DATE_LABEL", S) << S
             << CsvText::Cell(wxDateTime::Now().Format(Settings::DateFormat), S) << "\n";

    text << ExportCells::Titles(
        {"GRAPH_TONE_LABEL", "GRAPH_RED_LABEL", "GRAPH_GREEN_LABEL", "GRAPH_BLUE_LABEL", "GRAPH_WHITE_LABEL"}, S);
    for (const char* colour : {"GRAPH_R_LABEL", "GRAPH_G_LABEL", "GRAPH_B_LABEL", "GRAPH_W_LABEL"}) {
        for (const char* diff : {"GRAPH_DX_LABEL", "GRAPH_DY_LABEL", "GRAPH_DZ_LABEL"})
            text << CsvText::Cell(CatalogFormat::Translate(colour) + "_" + CatalogFormat::Translate(diff), S) << S;
    }
    text << ExportCells::Titles({"GRAPH_TARGET_LABEL", "GRAPH_RED_GAMMA_VAL_LABEL", "GRAPH_GREEN_GAMMA_VAL_LABEL",
                                 "GRAPH_BLUE_GAMMA_VAL_LABEL", "GRAPH_WHITE_GAMMA_VAL_LABEL"},
                                S)
         << ExportCells::Title("GRAPH_TARGET_GAMMA_VAL_LABEL", S) << "\n";

    // The longest curve sets the row count; tone steps and differences never add rows. Curves of
    // 256, 256, 0 and 256 points give 256 rows with empty blue cells.
    size_t rows = 0;
    for (int c = 0; c < 4; ++c)
        rows = std::max(rows, Curve(graph, c).size());

    // In the file, every number in the decimal mark, quoted when it needs it.
    const auto number = [&](const wxString& cell) { return fileForm ? CsvText::NumberCell(cell, S) : cell; };
    wxString data;
    for (size_t i = 0; i < rows; ++i) {
        wxString row;
        // A tone step missing from the graph leaves the tone and target
        // cells empty rather than reading past the list.
        const bool hasTone = i < graph.toneSteps.size();
        const int tone = hasTone ? graph.toneSteps[i] : 0;
        if (hasTone)
            row << CLocalePrintf("%d", tone);
        row << S;
        for (int c = 0; c < 4; ++c) {
            const std::vector<double>& curve = Curve(graph, c);
            if (i < curve.size())
                row << number(CsvText::FiniteRaw(curve[i]));
            // The separator follows even an empty cell, so later columns stay under their titles.
            row << S;
        }
        for (size_t c = 0; c < 4; ++c) {
            // The three difference cells appear together or not at all: one short list, or a curve
            // without a point at this row, empties all three.
            const bool has = i < Curve(graph, static_cast<int>(c)).size() && c < differences.size() &&
                             i < differences[c].diffX.size() && i < differences[c].diffY.size() &&
                             i < differences[c].diffZ.size();
            if (has)
                row << number(CsvText::FiniteRaw(differences[c].diffX[i])) << S
                    << number(CsvText::FiniteRaw(differences[c].diffY[i])) << S
                    << number(CsvText::FiniteRaw(differences[c].diffZ[i])) << S;
            else
                row << S << S << S;
        }
        // The target curve is indexed by tone value, not by row: with tone steps 0, 8, 16, row 2
        // reads entry 16. A tone outside the curve leaves the cell empty.
        if (hasTone && tone >= 0 && static_cast<size_t>(tone) < graph.targetCurve.size())
            row << number(CsvText::FiniteRaw(graph.targetCurve[static_cast<size_t>(tone)]));
        row << S;
        if (i == 0) {
            for (size_t c = 0; c < gammaValues.size(); ++c) {
                // A colour without a curve leaves its cell empty, while a non-finite gamma of a
                // measured colour shows "----". One separator is written per entry, so the titles
                // fit a list of four.
                if (c < 4 && !Curve(graph, static_cast<int>(c)).empty())
                    row << number(GammaCell(gammaValues[c]));
                row << S;
            }
            row << number(CsvText::FiniteRaw(targetGamma));
        }
        // The break goes before each later row, so the text ends without one.
        if (i > 0)
            data << "\n";
        data << row;
    }
    text << data;
    return text;
}

}  // namespace Chroma
