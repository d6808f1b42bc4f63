// The VRR exports: the text of one measurement, its range table, and the
// whole list side by side, written on a thread of its own with a progress
// count and a cancel flag.
#include "DataManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "CsvBytes.h"
#include "CsvOutput.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"

namespace Chroma {

std::atomic<std::uint64_t> DataManager::csvSaveProgress_ProcessedItems{0};
std::atomic<bool> DataManager::sIsThreadCancelled{false};

namespace {

// Cells of one record on each line of the list file.
constexpr int kListCells = 7;
// Ranges that the VRR graph keeps per measurement.
constexpr int kRanges = 5;

const std::vector<double>& Luminance(const MX_SDK::WaveformData& series)
{
    static const std::vector<double> none;
    const auto it = series.data.find(MX_SDK::kLuminanceSeries);
    return it == series.data.end() ? none : it->second;
}

// Entry 1 (the luminance series) of a statistic of the waveform record;
// +inf when there is none.
double LuminanceEntry(const std::vector<double>& statistic)
{
    return statistic.size() > MX_SDK::kLuminanceSeries ? statistic[MX_SDK::kLuminanceSeries] : MX_SDK::kInvalidValue;
}

// A percentage "%.2F %%"; "----" when it is not finite.
wxString Percent(double v) { return std::isfinite(v) ? CLocalePrintf("%.2F %%", v) : Formatter::InvalidText; }

// A trend statistic of the record: "----" also when it has no VRR result.
wxString TrendPercent(const MX_SDK::VRR_MeasureData& record, double v)
{
    return record.valid ? Percent(v) : Formatter::InvalidText;
}

// The flicker index of a series' statistics.
double Vrrf(double max, double min, double mean) { return (max - min) * 100.0 / mean; }

// A time of the time axis, "%f"; "----" when there is none.
wxString TimeAt(const std::vector<double>& time, long i)
{
    if (i < 0 || static_cast<size_t>(i) >= time.size() || !std::isfinite(time[static_cast<size_t>(i)]))
        return Formatter::InvalidText;
    return CLocalePrintf("%f", time[static_cast<size_t>(i)]);
}

// The Formatter's texts of the measure time and the VRRF window, "----" when
// not finite.
wxString MeasureTime(const MX_SDK::VRR_MeasureData& record)
{
    return std::isfinite(record.measureTime) ? Formatter::getMeasureTime(record) : Formatter::InvalidText;
}

wxString VrrfWindow(const MX_SDK::VRR_MeasureData& record)
{
    return std::isfinite(record.trendInterval) ? Formatter::getVRRFWindow(record) : Formatter::InvalidText;
}

// A number of the file (`csv`: the decimal mark, quoted when the mark needs
// it) or of the clipboard (as printed).
wxString Localized(const wxString& text, bool csv, const wxString& separator)
{
    return csv ? CsvText::NumberCell(text, separator) : text;
}

wxString Title(const char* key, const wxString& separator) { return ExportCells::Title(key, separator); }

// Minimum, maximum and mean of values [from, to); +inf each when empty.
struct Statistics {
    double min = MX_SDK::kInvalidValue, max = MX_SDK::kInvalidValue, mean = MX_SDK::kInvalidValue;
};

Statistics StatisticsOf(const std::vector<double>& values, size_t from, size_t to)
{
    Statistics s;
    if (from < to && to <= values.size())
        MX_SDK::MXSDK::getWaveformMetadata(
            std::vector<double>(values.begin() + static_cast<long>(from), values.begin() + static_cast<long>(to)),
            s.min, s.max, s.mean);
    return s;
}

// ---- List file ----

// The sample store of record j; an empty one when the list has none.
const MX_SDK::VRRData& StoreOf(const std::vector<MX_SDK::VRRData>& data, size_t j)
{
    static const MX_SDK::VRRData none;
    return j < data.size() ? data[j] : none;
}

// One record's series as the list's data rows read them.
struct ListSeries {
    const std::vector<double>* time;
    const std::vector<double>* original;
    const std::vector<double>* weighted;
    const std::vector<double>* trend;
    size_t rows;  // the longest of time axis and original series
    long offset;  // sample of trend value 0: samples - trend values
};

ListSeries SeriesOf(const MX_SDK::VRRData& store)
{
    ListSeries s;
    s.time = &store.time;
    s.original = &Luminance(store.raw);
    s.weighted = &Luminance(store.filtered);
    s.trend = &store.trend;
    s.rows = std::max(s.time->size(), s.original->size());
    s.offset = static_cast<long>(s.original->size()) - static_cast<long>(s.trend->size());
    return s;
}

// Appends v as "%.15g" with `mark` for its point, quoted when the mark
// needs it ("----" when not finite); nothing for no value.
void AppendNumber(std::string& row, const std::vector<double>& values, long i, const std::string& mark)
{
    if (i < 0 || static_cast<size_t>(i) >= values.size())
        return;
    const double v = values[static_cast<size_t>(i)];
    if (!std::isfinite(v)) {
        row += "----";
        return;
    }
    const size_t start = row.size();
    CsvBytes::AppendShortest15(row, v, mark);
    CsvBytes::QuoteNumberSince(row, start);
}

// Writes one line or row; false when it did not reach the file or the save
// was cancelled while it was built or written.
bool WriteAndGoOn(CsvOutput& output, const void* bytes, size_t size)
{
    const bool written = output.Write(bytes, size);
    return written && !DataManager::sIsThreadCancelled.load(std::memory_order_relaxed);
}

bool WriteAndGoOn(CsvOutput& output, const wxString& line)
{
    const wxScopedCharBuffer utf8 = line.utf8_str();
    return WriteAndGoOn(output, utf8.data(), utf8.length());
}

std::function<void(std::uint64_t)>& ProgressObserver()
{
    static std::function<void(std::uint64_t)> observer;
    return observer;
}

void AddProgress(std::uint64_t units)
{
    if (units == 0)
        return;
    const std::uint64_t now =
        DataManager::csvSaveProgress_ProcessedItems.fetch_add(units, std::memory_order_relaxed) + units;
    if (ProgressObserver())
        ProgressObserver()(now);
}

}  // namespace

wxString DataManager::PrepareVRRData(MX_SDK::VRR_MeasureData& record, MX_SDK::VRRData& data, wxString separator,
                                     bool csv)
{
    const wxString& sep = separator;
    const MX_SDK::Waveform_MeasureData& waveform = record.waveform;
    wxString text;
    text << Title("COLOR_MEASUREMENT_TABLE_DATE_COL", sep) << sep << ExportCells::Date(waveform, sep) << "\n";
    text << Title("COLOR_MEASUREMENT_TABLE_TIME_COL", sep) << sep << ExportCells::Time(waveform, sep) << "\n";
    text << Title("VRR_SAMPLING_FREQ_LABEL", sep) << sep << Localized(Formatter::getSamplingFreq(record), csv, sep)
         << sep << Title("VRR_MEASURE_TIME_LABEL", sep) << sep << Localized(MeasureTime(record), csv, sep) << "\n";
    text << Title("VRR_WEIGHTING_FACTOR_LABEL", sep) << sep << ExportCells::Weighting(waveform, csv, sep) << sep
         << Title("VRR_WINDOW_VRRF_LABEL", sep) << sep << Localized(VrrfWindow(record), csv, sep) << "\n";
    text << Title("VRR_FLICKER_INDEX_TREND_MAX_LABEL", sep) << sep
         << Localized(TrendPercent(record, record.vrrMax), csv, sep) << sep << Title("VRR_WEIGHTED_DATA_MAX_LABEL", sep)
         << sep << Localized(Formatter::getVRRMax(record), csv, sep) << "\n";
    text << Title("VRR_FLICKER_INDEX_TREND_MIN_LABEL", sep) << sep
         << Localized(TrendPercent(record, record.vrrMin), csv, sep) << sep << Title("VRR_WEIGHTED_DATA_MIN_LABEL", sep)
         << sep << Localized(Formatter::getVRRMin(record), csv, sep) << "\n";
    text << Title("VRR_FLICKER_INDEX_TREND_AVE_LABEL", sep) << sep
         << Localized(TrendPercent(record, record.vrrAve), csv, sep) << sep << Title("VRR_WEIGHTED_DATA_AVE_LABEL", sep)
         << sep << Localized(Formatter::getVRRAve(record), csv, sep) << "\n";
    text << "\n";
    text << Title("GRAPH_SEC_AXIS_LABEL", sep) << sep << Title("WAVEFORM_ORIGINAL_DATA_LABEL", sep) << sep
         << Title("WAVEFORM_WEIGHTED_DATA_LABEL", sep) << sep << Title("VRR_TREND_CHECK", sep) << "\n";

    const std::vector<double>& original = Luminance(data.raw);
    const std::vector<double>& weighted = Luminance(data.filtered);
    const std::vector<double>& trend = data.trend;
    // The trend ends with the series: its last value lies on the last sample.
    const long offset = static_cast<long>(original.size()) - static_cast<long>(trend.size());
    const auto number = [&](double v) { return Localized(CsvText::FiniteRaw(v), csv, sep); };
    for (size_t i = 0; i < original.size(); ++i) {
        if (i > 0)
            text << "\n";
        if (i < data.time.size())
            text << number(data.time[i]);
        text << sep << number(original[i]) << sep;
        if (i < weighted.size())
            text << number(weighted[i]);
        text << sep;
        const long k = static_cast<long>(i) - offset;
        if (k >= 0 && static_cast<size_t>(k) < trend.size())
            text << number(trend[static_cast<size_t>(k)]);
    }
    return text;
}

wxString DataManager::PrepareVRRData(MX_SDK::MXSDK* sdk, MX_SDK::VRR_MeasureData& record, MX_SDK::VRRData& data,
                                     Chroma::RangeDataSelection* ranges, int index, wxString separator)
{
    // The statistics come from the SDK wrapper's static getWaveformMetadata.
    (void)sdk;
    const wxString& sep = separator;
    const MX_SDK::Waveform_MeasureData& waveform = record.waveform;
    wxString text;
    text << Title("VRR_TABLE_NO_LABEL", sep) << sep << CLocalePrintf("%d", index + 1) << "\n";
    text << Title("COLOR_MEASUREMENT_TABLE_DATE_COL", sep) << sep << ExportCells::Date(waveform, sep) << "\n";
    text << Title("COLOR_MEASUREMENT_TABLE_TIME_COL", sep) << sep << ExportCells::Time(waveform, sep) << "\n";
    text << Title("VRR_SAMPLING_FREQ_LABEL", sep) << sep << CsvText::NumberCell(Formatter::getSamplingFreq(record), sep)
         << "\n";
    text << CsvText::Cell(CatalogFormat::Translate("VRR_MEASURE_TIME_LABEL") + "[sec]", sep) << sep
         << CsvText::NumberCell(MeasureTime(record), sep) << "\n";
    text << CsvText::Cell(CatalogFormat::Translate("VRR_WINDOW_VRRF_LABEL") + "[sec]", sep) << sep
         << CsvText::NumberCell(VrrfWindow(record), sep) << "\n";
    text << "\n";
    text << sep << Title("VRR_RANGE_CSV_START_DATA", sep) << sep << Title("VRR_RANGE_CSV_END_DATA", sep) << sep
         << Title("VRR_RANGE_CSV_VRRF", sep) << sep << Title("VRR_RANGE_CSV_TREND_MAX", sep) << sep
         << Title("VRR_RANGE_CSV_TREND_MIN", sep) << sep << Title("VRR_RANGE_CSV_TREND_AVE", sep) << "\n";

    const wxString none = Formatter::InvalidText + sep;
    // The cells of the table in the file's decimal mark; the numbers of its
    // row titles too.
    const auto time = [&](long i) { return CsvText::NumberCell(TimeAt(data.time, i), sep); };
    const auto percent = [&](double v) { return CsvText::NumberCell(Percent(v), sep); };
    const auto rowTitle = [&](const wxString& title) { return CsvText::Cell(CsvText::WithMarkInNumbers(title), sep); };
    const std::vector<double>& original = Luminance(data.raw);
    const std::vector<double>& weighted = Luminance(data.filtered);
    const std::vector<double>& trend = data.trend;
    const long offset = static_cast<long>(original.size()) - static_cast<long>(trend.size());

    text << rowTitle(CatalogFormat::Translate("VRR_RANGE_CSV_ALL_RANGE")) << sep;
    if (record.valid) {
        const double max = LuminanceEntry(waveform.maximum), min = LuminanceEntry(waveform.minimum),
                     mean = LuminanceEntry(waveform.average);
        text << time(0) << sep << time(static_cast<long>(data.time.size()) - 1) << sep << percent(Vrrf(max, min, mean))
             << sep << percent(record.vrrMax) << sep << percent(record.vrrMin) << sep << percent(record.vrrAve) << sep
             << "\n";
    } else {
        for (int c = 0; c < 6; ++c)
            text << none;
        text << "\n";
    }
    for (int r = 0; r < kRanges; ++r) {
        text << "\n" << rowTitle(CatalogFormat::Translate("VRR_RANGE_LABEL") + CLocalePrintf("-%d", r + 1)) << sep;
        const RangeDataSelection range = ranges != nullptr ? ranges[r] : RangeDataSelection();
        // Only a range inside its record's series is shown.
        const bool inside =
            range.IsSet() && range.start < range.end && static_cast<size_t>(range.end) < original.size();
        if (!inside) {
            for (int c = 0; c < 6; ++c)
                text << none;
            text << "\n";
            continue;
        }
        const size_t s = static_cast<size_t>(range.start), e = static_cast<size_t>(range.end);
        const Statistics samples = StatisticsOf(weighted, s, e + 1);
        text << time(range.start) << sep << time(range.end) << sep
             << percent(Vrrf(samples.max, samples.min, samples.mean)) << sep;
        // The trend values after the one on the range's first sample, up to
        // the one on its last.
        const long last = range.end - offset;
        if (last < 0) {
            for (int c = 0; c < 3; ++c)
                text << none;
        } else {
            const size_t a = static_cast<size_t>(std::max(range.start - offset, -1L) + 1);
            const size_t b = std::min(static_cast<size_t>(last + 1), trend.size());
            const Statistics t = StatisticsOf(trend, a, b);
            text << percent(t.max) << sep << percent(t.min) << sep << percent(t.mean) << sep;
        }
        text << "\n";
    }
    return text;
}

bool DataManager::CsvSave(const std::vector<MX_SDK::VRR_MeasureData>& list, const std::vector<MX_SDK::VRRData>& data,
                          wxString separator, wxFileOutputStream& out)
{
    CsvOutput output(out);
    if (!output.IsOk())
        return false;
    const wxString& sep = separator;
    output.Write(BOM, sizeof BOM);

    std::vector<ListSeries> series;
    series.reserve(list.size());
    size_t rows = 0;
    for (size_t j = 0; j < list.size(); ++j) {
        series.push_back(SeriesOf(StoreOf(data, j)));
        rows = std::max(rows, series.back().rows);
    }

    // The lines above the data: `cells` gives the record's first cells; the
    // line fills up to seven with empty ones.
    const auto writeLine = [&](std::uint64_t units, const char* end,
                               const std::function<wxString(const MX_SDK::VRR_MeasureData&, size_t, int&)>& cells) {
        wxString line;
        for (size_t j = 0; j < list.size(); ++j) {
            int count = 0;
            line << cells(list[j], j, count);
            for (; count < kListCells; ++count)
                line << sep;
        }
        line << end;
        AddProgress(units * list.size());
        return WriteAndGoOn(output, line);
    };
    // Cells, each followed by the separator.
    const auto joined = [&](int& count, std::initializer_list<wxString> cells) {
        wxString text;
        for (const wxString& cell : cells)
            text << cell << sep;
        count = static_cast<int>(cells.size());
        return text;
    };
    const wxString num = Title("TABLE_NUM_COL", sep), date = Title("COLOR_MEASUREMENT_TABLE_DATE_COL", sep),
                   time = Title("COLOR_MEASUREMENT_TABLE_TIME_COL", sep),
                   comment = Title("COLOR_MEASUREMENT_TABLE_COMMENT_COL", sep),
                   sampling = Title("VRR_SAMPLING_FREQ_LABEL", sep), measure = Title("VRR_MEASURE_TIME_LABEL", sep),
                   weighting = Title("VRR_WEIGHTING_FACTOR_LABEL", sep), window = Title("VRR_WINDOW_VRRF_LABEL", sep);
    const wxString trendMax = Title("VRR_FLICKER_INDEX_TREND_MAX_LABEL", sep),
                   trendMin = Title("VRR_FLICKER_INDEX_TREND_MIN_LABEL", sep),
                   trendAve = Title("VRR_FLICKER_INDEX_TREND_AVE_LABEL", sep),
                   weightedMax = Title("VRR_WEIGHTED_DATA_MAX_LABEL", sep),
                   weightedMin = Title("VRR_WEIGHTED_DATA_MIN_LABEL", sep),
                   weightedAve = Title("VRR_WEIGHTED_DATA_AVE_LABEL", sep);
    const wxString seconds = Title("GRAPH_SEC_AXIS_LABEL", sep), original = Title("WAVEFORM_ORIGINAL_DATA_LABEL", sep),
                   weighted = Title("WAVEFORM_WEIGHTED_DATA_LABEL", sep), trend = Title("VRR_TREND_CHECK", sep);
    const auto L = [&](const wxString& cell) { return CsvText::NumberCell(cell, sep); };

    using Record = MX_SDK::VRR_MeasureData;
    const bool going =
        writeLine(2, "\n",
                  [&](const Record&, size_t j, int& n) {
                      return joined(n, {num, CLocalePrintf("%zu", j + 1)});
                  }) &&
        writeLine(2, "\n",
                  [&](const Record& r, size_t, int& n) {
                      return joined(n, {date, ExportCells::Date(r.waveform, sep)});
                  }) &&
        writeLine(2, "\n",
                  [&](const Record& r, size_t, int& n) {
                      return joined(n, {time, ExportCells::Time(r.waveform, sep), comment, FormatCommentCSV(r.text)});
                  }) &&
        writeLine(4, "\n",
                  [&](const Record& r, size_t, int& n) {
                      return joined(n, {sampling, L(Formatter::getSamplingFreq(r)), measure, L(MeasureTime(r))});
                  }) &&
        writeLine(
            4, "\n",
            [&](const Record& r, size_t, int& n) {
                return joined(n, {weighting, ExportCells::Weighting(r.waveform, true, sep), window, L(VrrfWindow(r))});
            }) &&
        writeLine(
            4, "\n",
            [&](const Record& r, size_t, int& n) {
                return joined(n, {trendMax, L(TrendPercent(r, r.vrrMax)), weightedMax, L(Formatter::getVRRMax(r))});
            }) &&
        writeLine(
            4, "\n",
            [&](const Record& r, size_t, int& n) {
                return joined(n, {trendMin, L(TrendPercent(r, r.vrrMin)), weightedMin, L(Formatter::getVRRMin(r))});
            }) &&
        writeLine(
            4, "\n\n",
            [&](const Record& r, size_t, int& n) {
                return joined(n, {trendAve, L(TrendPercent(r, r.vrrAve)), weightedAve, L(Formatter::getVRRAve(r))});
            }) &&
        writeLine(4, "\n", [&](const Record&, size_t, int& n) {
            return joined(n, {seconds, original, weighted, trend});
        });
    if (!going)
        return false;

    // The data rows: numbers and separators only, built as UTF-8 bytes.
    const std::string sepBytes(sep.utf8_str());
    const std::string mark(Formatter::getLocalizedString(".").utf8_str());
    std::string empty;
    for (int c = 0; c < kListCells; ++c)
        empty += sepBytes;
    std::string row;
    for (size_t r = 0; r < rows; ++r) {
        row.clear();
        if (r > 0)
            row += '\n';
        std::uint64_t units = 0;
        for (const ListSeries& s : series) {
            if (r >= s.rows) {
                row += empty;
                continue;
            }
            const long i = static_cast<long>(r);
            AppendNumber(row, *s.time, i, mark);
            row += sepBytes;
            AppendNumber(row, *s.original, i, mark);
            row += sepBytes;
            AppendNumber(row, *s.weighted, i, mark);
            row += sepBytes;
            AppendNumber(row, *s.trend, i - s.offset, mark);
            for (int c = 3; c < kListCells; ++c)
                row += sepBytes;
            units += 4;
        }
        AddProgress(units);
        if (!WriteAndGoOn(output, row.data(), row.size()))
            return false;
    }
    // Closes the file only when the stream owns it.
    return out.Close() && output.IsOk();
}

void DataManager::SetCsvSaveProgressObserverForTesting(std::function<void(std::uint64_t)> observer)
{
    ProgressObserver() = std::move(observer);
}

void DataManager::OnCancelSaveClick(wxMouseEvent&) { sIsThreadCancelled.store(true, std::memory_order_relaxed); }

}  // namespace Chroma
