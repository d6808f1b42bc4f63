/*
 * Turns the last waveform, spectrum, VRR or JEITA result into delimited text and sends it to the
 * clipboard or to a file the user picks. A menu command first checks that there is data, shows a
 * box and stops if there is none, then builds the text or a writer and passes it to ToClipboard or
 * SaveToChosenFile. The two waveform builders share Started, which copies the record and its
 * series out of the session before any line is written, so the rest of the build works on that
 * copy. Data comes from the session's stores, while the values on display and the selected tab
 * come through the host.
 */
#include "tabs/waveform/WaveformExport.h"

#include <cmath>
#include <limits>
#include <vector>

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

#include "core/CLocalePrintf.h"
#include "core/ConfigEnums.h"
#include "core/FileUtils.h"
#include "core/Formatter.h"
#include "core/MainWindowConfig.h"
#include "core/Settings.h"
#include "export/DataManager.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabHost.h"
#include "tabs/ListCommands.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/IconType.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Fills a cell whose value does not apply or could not be computed, so that the columns after it
// keep their place.
const wxString kNoValue = "----";

wxString Tr(const char* key) { return wxGetTranslation(key); }

// The keys of the five series, 0 to 4.
wxString SeriesName(int key)
{
    // The order is the series key itself: X, Y, Z, then the low X and low Y. It must match the
    // keys of WaveformData::data that Series looks up.
    static const char* const names[5] = {"WAVEFORM_CURRENT_DATA_X_LABEL", "WAVEFORM_CURRENT_DATA_Y_LABEL",
                                         "WAVEFORM_CURRENT_DATA_Z_LABEL", "WAVEFORM_CURRENT_DATA_X_LOW_LABEL",
                                         "WAVEFORM_CURRENT_DATA_Y_LOW_LABEL"};
    // No range check: key must be 0 to 4, which the loops over five series guarantee.
    return Tr(names[key]);
}

// Fifteen significant digits keep a double's decimal value without binary noise: 0.1 is written as
// 0.1, where 17 digits would give 0.10000000000000001.
wxString Number(double value) { return CLocalePrintf("%.15g", value); }

// Cells joined by the separator, then a line end.
class Lines {
public:
    Lines(const wxString& separator, bool csv) : m_separator(separator), m_csv(csv) {}
    // An empty list gives a blank line. An empty last cell leaves a trailing separator: the cells
    // a, b and an empty one, with a tab, give a, tab, b, tab and the line end.
    void Line(const std::vector<wxString>& cells)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                m_text += m_separator;
            m_text += cells[i];
        }
        m_text += "\n";
    }
    // A number text in the file's decimal mark.
    wxString Local(const wxString& text) const { return m_csv ? Formatter::getLocalizedString(text) : text; }
    // Takes the finished sample table in one piece, so the decimal marks are converted in one call
    // instead of once per number. No line end is added after it.
    void Table(const wxString& table) { m_text += Local(table); }
    const wxString& Text() const { return m_text; }
    const wxString& Separator() const { return m_separator; }

private:
    wxString m_separator;
    bool m_csv;
    wxString m_text;
};

// Returns a reference, so callers can index samples without copying. The reference is valid only
// as long as data is, except for a missing key, which gives the static empty vector.
const std::vector<double>& Series(const MX_SDK::WaveformData& data, int key)
{
    static const std::vector<double> none;
    const auto found = data.data.find(key);
    return found != data.data.end() ? found->second : none;
}

// Decides between the SVM and the ordinary flicker form of a result. Callers combine it with
// Settings::IsMX9ADevice, so on other instruments these filters are handled as ordinary ones.
bool IsSVMFilter(int filter) { return filter == WaveformFilter_CIE_TN006 || filter == WaveformFilter_CIE249; }

// An entry of a statistics vector; a missing one is no value.
double Entry(const std::vector<double>& values, int key)
{
    // Infinity stands for "no value" because the caller already tests for it: with only two
    // entries in the vector, keys 2, 3 and 4 come back infinite and their columns get dashes.
    return key >= 0 && static_cast<size_t>(key) < values.size() ? values[static_cast<size_t>(key)]
                                                                : std::numeric_limits<double>::infinity();
}

}  // namespace

double WaveformExport::GetMeasurementTimeUpperBoundFromSamplingFrequency(double samplingFrequency)
{
    return MainWindowConfig::VRRMeasurementTimeUpper(samplingFrequency);
}

void WaveformExport::ShowNoData(const char* titleKey)
{
    // The caller picks only the title; the message is the same for each kind of data. The box goes
    // through the host, which shows it with the window disabled.
    wxCustomMessageBox box(m_host.HostWindow(), Tr("MSG_ERR_NO_DATA"), Tr(titleKey), IconType::Caution,
                           Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    m_host.ShowMessageWithDisable(box);
}

bool WaveformExport::HasWaveformResult()
{
    // The samples and the record list are examined in one Read, so the answer concerns a single
    // state of the store. The box comes after Read has returned, not from inside its callback.
    MeasurementSession& session = m_host.session();
    // Samples without their record are no data either.
    const bool any = session.WAVEFORMList.Read([](const auto& list, const WaveformSamples& series) {
        return !Series(series.raw, MX_SDK::kLuminanceSeries).empty() && !list.empty();
    });
    // Stored data is not enough: the session must also mark the last result as valid.
    if (!any || !session._waveform_last_result_valid) {
        ShowNoData("MSG_TITLE_WAVEFORM");
        return false;
    }
    return true;
}

namespace {

// The last record with what the tab shows for it, and the series beside it.
MX_SDK::Waveform_MeasureData ExportedRecord(const MeasurementSession& session, const WaveformTab& tab,
                                            WaveformSamples& series)
{
    // Stays default-constructed if the list is empty. The builders rule that out by calling
    // HasWaveformResult before they create Started.
    MX_SDK::Waveform_MeasureData record;
    session.WAVEFORMList.Read([&](const auto& list, const WaveformSamples& stored) {
        if (!list.empty())
            record = list.back();
        // Copied in the same Read as the record, so that the samples and the record belong to the
        // same measurement.
        series = stored;
    });
    // From here the tab's own values replace those in the copied record, so the export agrees with
    // the screen. The stored record is not changed.
    record.flickerValue = tab._waveform_last_flicker;
    record.detectedFreq = tab._waveform_last_freq;
    record.maximum = tab._waveform_last_max;
    record.minimum = tab._waveform_last_min;
    record.average = tab._waveform_last_ave;
    return record;
}

// Texts ready to write: Head has already put the numbers in the file's decimal mark, so the
// builders must not pass these cells through Local again.
struct HeadCells {
    wxString date, time, samplingNumber, flicker, frequency, waveformDepth, modulationDepth, weighting;
    wxString flickerLabel, frequencyLabel, waveformDepthLabel, modulationDepthLabel, circuitLabel;
    wxString maxLabel, minLabel, aveLabel;
};

// Computes the cells both layouts need, whether or not a layout uses all of them. unweighted is
// consulted only for the unit of the statistics labels.
HeadCells Head(const WaveformTab& tab, const MX_SDK::Waveform_MeasureData& record,
               const MX_SDK::WaveformData& unweighted, const Lines& lines, bool csv)
{
    HeadCells cells;
    // A result without its time stamp gives an empty date cell.
    if (tab._waveform_last_date.IsValid())
        cells.date = tab._waveform_last_date.Format(Settings::DateFormat);
    cells.time = tab._waveform_last_time;
    // The sampling number is written only for sync mode 0; with another mode the cell gets dashes.
    cells.samplingNumber =
        record.getSyncMode() != 0 ? kNoValue : CLocalePrintf("%d", tab._waveform_last_sampling_number);
    cells.flicker = lines.Local(Formatter::getFlicker(record));
    cells.frequency = lines.Local(Formatter::getDetectedFreq(record));
    // One result code covers both depths, so a nonzero code blanks the two together.
    const bool depthFailed = record.depthResult != 0;
    cells.waveformDepth = depthFailed ? kNoValue : lines.Local(Number(record.waveformDepth));
    cells.modulationDepth = depthFailed ? kNoValue : lines.Local(Number(record.modulationDepth));
    cells.weighting = Formatter::getWeightingFactor(record, csv);
    cells.flickerLabel = Tr("WAVEFORM_FLICKER_UPDATED_LABEL") + " [" + Tr("WAVEFORM_FLICKER_UNIT") + "]";
    cells.frequencyLabel = Tr("WAVEFORM_DETECTED_FREQ_UPDATED_LABEL") + " [" + Tr("WAVEFORM_DETECTED_FREQ_UNIT") + "]";
    cells.waveformDepthLabel = Tr("WAVEFORM_WAVEFORM_DEPTH_LABEL") + " [%]";
    cells.modulationDepthLabel = Tr("WAVEFORM_MODULATION_DEPTH_LABEL") + " [%]";
    cells.circuitLabel = Tr(record.circuit == 1 ? "WAVEFORM_DATA_FLICKER_LABEL" : "WAVEFORM_DATA_XYZ_LABEL");
    wxString unit;
    // The unit is added only for circuit 0 with conversionFlag 1. Otherwise unit stays empty and
    // the maximum, minimum and average labels carry no brackets.
    if (unweighted.circuit == 0 && unweighted.conversionFlag == 1)
        unit = " [" + Tr(unweighted.luminanceUnit != 0 ? "WAVEFORM_DATA_UNIT_CDM" : "WAVEFORM_DATA_UNIT_FL") + "]";
    cells.maxLabel = Tr("WAVEFORM_DATA_MAX_LABEL") + unit;
    cells.minLabel = Tr("WAVEFORM_DATA_MIN_LABEL") + unit;
    cells.aveLabel = Tr("WAVEFORM_DATA_AVE_LABEL") + unit;
    return cells;
}

// value j of values with "%.15g"; nothing when the series is shorter.
wxString Sample(const std::vector<double>& values, size_t j)
{
    // The bounds check lets series of unequal length share one table: with three values, j = 3
    // gives an empty cell instead of a read past the end.
    return j < values.size() ? Number(values[j]) : wxString();
}

// The exported record, its head cells, and the text begun with the date
// and time lines both layouts share.
struct Started {
    // The initialisers depend on one another: ExportedRecord fills series, and Head then reads
    // record, series.raw and lines. Members are initialised in declaration order, whatever order
    // is written here, so moving a declaration below can make Head read an object that does not
    // exist yet.
    Started(const MeasurementSession& session, const WaveformTab& tab, const wxString& separator, bool csv)
        : record(ExportedRecord(session, tab, series)),
          lines(separator, csv),
          head(Head(tab, record, series.raw, lines, csv))
    {
        lines.Line({Tr("COLOR_MEASUREMENT_TABLE_DATE_COL"), head.date});
        // The empty third cell makes this line end with a separator; the date line has none.
        lines.Line({Tr("COLOR_MEASUREMENT_TABLE_TIME_COL"), head.time, wxString()});
    }
    // Declared first: the record's copy fills it.
    WaveformSamples series;
    MX_SDK::Waveform_MeasureData record;
    Lines lines;
    // Must stay last, since Head uses the three members above it.
    HeadCells head;
};

}  // namespace

wxString WaveformExport::WaveformPrepareDataNewProbe(wxString separator, bool csv)
{
    // The box has already been shown when this fails, so callers treat an empty text as "stop" and
    // show nothing more.
    if (!HasWaveformResult())
        return wxString();
    MeasurementSession& session = m_host.session();
    Started start(session, m_host.waveformTab(), separator, csv);
    // References into start, which lives until the text is returned.
    const MX_SDK::Waveform_MeasureData& record = start.record;
    Lines& lines = start.lines;
    const HeadCells& head = start.head;
    // Switches the whole header: with svm set, the flicker cells hold the amplitude maximum and
    // its frequency, and an extra SVM line follows.
    const bool svm = Settings::IsMX9ADevice && IsSVMFilter(record.weightingFilter);
    // The same view goes to both amplitude calls, so the amplitude and the frequency one line
    // below it refer to the same choice of spectrum.
    const int view = m_host.waveformTab().waveformSVMSpectrumAmplitude;

    lines.Line({Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), head.samplingNumber,
                svm ? Tr("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL") : head.flickerLabel,
                svm ? lines.Local(Formatter::getAmplitude(record, view)) : head.flicker, head.waveformDepthLabel,
                head.waveformDepth});
    wxString sensitivity = Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL");
    // The star marks a CIE249 result while the user Tm mode is enabled.
    if (Settings::IsSVMUserTmModeEnabled && record.weightingFilter == WaveformFilter_CIE249)
        sensitivity += "*";
    lines.Line({sensitivity, head.weighting, head.frequencyLabel,
                svm ? lines.Local(Formatter::getAmplitudeFrequency(record, view)) : head.frequency,
                head.modulationDepthLabel, head.modulationDepth});
    lines.Line({Tr("WAVEFORM_DATA_FOS_LABEL"), head.circuitLabel});
    if (svm) {
        // Here the star has the opposite sense: it appears when the find-peak mode is off.
        std::vector<wxString> cells = {Tr("WAVEFORM_SVM_LABEL") + (Settings::IsSVMFindPeakModeEnabled ? "" : "*"),
                                       lines.Local(Formatter::getSVMvalue_raw(record))};
        // Both ends count: codes 80 to 87 add the warning as a third cell, while 79 and 88 leave
        // the line at two cells.
        if (record.getErrCode() >= 80 && record.getErrCode() <= 87) {
            wxString warning = Tr("WAVEFORM_SVM_WARNING");
            // A line break in the translated text would split the row in two.
            warning.Replace("\n", " ");
            cells.push_back(warning);
        }
        lines.Line(cells);
    }

    // A series whose maximum is not finite has no statistics and no samples.
    bool infinite[5];
    // Only positive infinity is matched, and Entry returns it for a missing maximum too. The flags
    // are worked out once, because both the statistics and the sample rows need them.
    for (int k = 0; k < 5; ++k)
        infinite[k] = Entry(record.maximum, k) == std::numeric_limits<double>::infinity();
    // The empty first cell stands above the row labels, so each name sits over its own column.
    // With the empty last cell the row has seven cells.
    std::vector<wxString> names = {wxString()};
    for (int k = 0; k < 5; ++k)
        names.push_back(SeriesName(k));
    names.emplace_back();
    lines.Line(names);
    // Each row pairs a label with the Formatter function that writes its numbers, so one loop
    // produces all three lines. The labels are references into head, which outlives the table.
    const struct {
        const wxString& label;
        wxString (*value)(const MX_SDK::Waveform_MeasureData&, int);
    } statistics[] = {
        {head.maxLabel, &Formatter::getMax}, {head.minLabel, &Formatter::getMin}, {head.aveLabel, &Formatter::getAve}};
    for (const auto& row : statistics) {
        std::vector<wxString> cells = {row.label};
        for (int k = 0; k < 5; ++k)
            cells.push_back(infinite[k] ? kNoValue : lines.Local(row.value(record, k)));
        cells.emplace_back();
        lines.Line(cells);
    }
    // An empty cell list: the blank line that separates the statistics from the samples.
    lines.Line({});
    // Twelve cells: the time, an original and a weighted title for each of five series, and an
    // empty one. The data rows have eleven, as they end without a separator.
    std::vector<wxString> titles = {Tr("GRAPH_SEC_AXIS_LABEL")};
    for (int k = 0; k < 5; ++k) {
        titles.push_back(SeriesName(k) + " " + Tr("WAVEFORM_ORIGINAL_DATA_LABEL"));
        titles.push_back(SeriesName(k) + " " + Tr("WAVEFORM_WEIGHTED_DATA_LABEL"));
    }
    titles.emplace_back();
    lines.Line(titles);

    wxString table;
    const std::vector<double>& time = start.series.time;
    // The time axis sets the number of rows. Samples beyond its end are not written.
    for (size_t j = 0; j < time.size(); ++j) {
        if (j > 0)
            table += "\n";
        table += Number(time[j]);
        for (int k = 0; k < 5; ++k) {
            table += separator;
            // Two dashed cells stand for the original and the weighted value, so the columns of
            // the later series do not shift.
            if (infinite[k]) {
                table += kNoValue + separator + kNoValue;
                continue;
            }
            // A series shorter than the time axis leaves its cells empty.
            table += Sample(Series(start.series.raw, k), j) + separator + Sample(Series(start.series.weighted, k), j);
        }
    }
    lines.Table(table);
    return lines.Text();
}

// Writes only the luminance series, with its statistics placed at the right of the condition lines
// instead of in a table of their own.
wxString WaveformExport::WaveformPrepareDataOldProbe(wxString separator, bool csv)
{
    if (!HasWaveformResult())
        return wxString();
    MeasurementSession& session = m_host.session();
    Started start(session, m_host.waveformTab(), separator, csv);
    const MX_SDK::Waveform_MeasureData& record = start.record;
    Lines& lines = start.lines;
    const HeadCells& head = start.head;
    const int luminance = MX_SDK::kLuminanceSeries;

    lines.Line({Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), head.samplingNumber, head.flickerLabel, head.flicker,
                head.waveformDepthLabel, head.waveformDepth});
    lines.Line({Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL"), head.weighting, head.frequencyLabel, head.frequency,
                head.modulationDepthLabel, head.modulationDepth});
    // As with the sampling number, the interval is written only for sync mode 0.
    const wxString interval =
        record.getSyncMode() != 0 ? kNoValue : CLocalePrintf("%d", m_host.waveformTab().waveformInterval);
    lines.Line(
        {Tr("WAVEFORM_INTERVAL_LABEL"), interval, head.maxLabel, lines.Local(Formatter::getMax(record, luminance))});
    lines.Line({Tr("WAVEFORM_DATA_FOS_LABEL"), head.circuitLabel, head.minLabel,
                lines.Local(Formatter::getMin(record, luminance))});
    const wxString average = lines.Local(Formatter::getAve(record, luminance));
    // Circuit 1 has no sensor to name. Two empty cells keep the average in the same column as the
    // maximum and minimum above it.
    if (record.circuit == 1) {
        lines.Line({wxString(), wxString(), head.aveLabel, average});
    } else {
        static const char* const sensors[3] = {"WAVEFORM_SENSOR_X_LABEL", "WAVEFORM_SENSOR_Y_LABEL",
                                               "WAVEFORM_SENSOR_Z_LABEL"};
        const int sensor = m_host.session().conditions()._waveform_last_sensor;
        // The index is checked before use; a value outside 0 to 2 leaves the cell empty but keeps
        // the label.
        lines.Line({Tr("WAVEFORM_DATA_LRS_LABEL"), sensor >= 0 && sensor < 3 ? Tr(sensors[sensor]) : wxString(),
                    head.aveLabel, average});
    }
    lines.Line({});
    lines.Line({Tr("GRAPH_SEC_AXIS_LABEL"), Tr("WAVEFORM_ORIGINAL_DATA_LABEL"), Tr("WAVEFORM_WEIGHTED_DATA_LABEL"),
                wxString()});

    wxString table;
    const std::vector<double>& unweighted = Series(start.series.raw, luminance);
    const std::vector<double>& weighted = Series(start.series.weighted, luminance);
    // The rows follow the unweighted samples here, not the time axis as in the other layout. Where
    // the time or the weighted series is shorter, its cell is empty.
    for (size_t j = 0; j < unweighted.size(); ++j) {
        if (j > 0)
            table += "\n";
        table += Sample(start.series.time, j) + separator + Number(unweighted[j]) + separator + Sample(weighted, j);
    }
    lines.Table(table);
    return lines.Text();
}

// ---- Commands ------------------------------------------------------------------

namespace {

// A button that does not exist counts as not selected, so the commands fall through to the next
// kind of data.
bool IsSelected(wxTopTabButton* button) { return button != nullptr && button->isSelected(); }

// The newest record and the spectrum's frequencies, taken at one moment.
void NewestWithSpectrum(const MeasurementSession& session, MX_SDK::Waveform_MeasureData& record,
                        std::vector<double>& frequencies)
{
    // With an empty list the record keeps what the caller put in it. Callers therefore run
    // HasSpectrum first.
    session.WAVEFORMList.Read([&](const auto& list, const WaveformSamples& series) {
        if (!list.empty())
            record = list.back();
        frequencies = series.spectrumFrequencies;
    });
}

}  // namespace

void WaveformExport::ToClipboard(wxString text)
{
    m_host.AddToClipboardStringBuffer(text, true);
    m_host.SetClipboardTextData();
}

bool WaveformExport::ShownVRRText(const wxString& separator, bool csv, wxString& text)
{
    MeasurementSession& session = m_host.session();
    const int shown = session._currentVRRSelection;
    // The text is built inside the callback, while the entry and its trend are at hand. Both
    // containers are indexed by the same selection, so it must lie within both; otherwise text is
    // left untouched.
    return session.VRRList.Update([&](auto& list, VrrStores& stores) {
        if (shown < 0 || static_cast<size_t>(shown) >= list.size() ||
            static_cast<size_t>(shown) >= stores.trends.size())
            return false;
        text = DataManager::PrepareVRRData(list[static_cast<size_t>(shown)], stores.trends[static_cast<size_t>(shown)],
                                           separator, csv);
        return true;
    });
}

bool WaveformExport::HasSpectrum()
{
    const MeasurementSession& session = m_host.session();
    MX_SDK::Waveform_MeasureData record;
    if (!session.WAVEFORMList.Newest(record))
        return false;
    // SpectrumCSV_Clip chooses its formatter by this same condition. If the two differed, the
    // check could pass on one spectrum and the other be copied.
    if (Settings::IsMX9ADevice && IsSVMFilter(record.weightingFilter))
        return !record.svm.spectrum1.empty();
    return !record.jeita.getSpectrum().empty();
}

// The selected top tab decides what is copied: JEITA first, then VRR, and the waveform result when
// neither is selected.
void WaveformExport::WaveformCSV_Clip()
{
    MeasurementSession& session = m_host.session();
    if (IsSelected(m_host.JeitaTabButton())) {
        const JeitaSamples jeita = session.jeitaSamples.Copy();
        const std::vector<double>& samples = Series(jeita.series, MX_SDK::kLuminanceSeries);
        const int n = static_cast<int>(samples.size());
        if (n == 0) {
            ShowNoData("MSG_TITLE_WAVEFORM");
            return;
        }
        // Filled only for JEITAModeSelected 0, where the times come from the graph's axis labels.
        // A missing label gives an empty time cell.
        std::vector<wxString> labels;
        if (m_host.session().conditions().JEITAModeSelected == 0)
            TrendGraph::GetWaveformXLabels(n, static_cast<float>(m_host.JeitaFrequencyResolution()), labels, false);
        wxString text = Tr("GRAPH_SEC_AXIS_LABEL") + "\t" + Tr("TABLE_DATA_COL") + "\n";
        // In the other modes the time is computed from the sample's position: a measureTime of 2.0
        // with four samples gives 0, 0.5, 1 and 1.5, so the last sample lies one step before the
        // end.
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                text += "\n";
            const wxString time =
                m_host.session().conditions().JEITAModeSelected == 0
                    ? (static_cast<size_t>(i) < labels.size() ? labels[static_cast<size_t>(i)] : wxString())
                    : Number(i * (jeita.measureTime / n));
            text += time + "\t" + Number(samples[static_cast<size_t>(i)]);
        }
        ToClipboard(text);
        return;
    }
    wxString text;
    if (IsSelected(m_host.VrrTabButton())) {
        // No shown result: the box, and the clipboard as it was.
        if (!session.VRR_last_result_valid || !ShownVRRText("\t", false, text)) {
            ShowNoData("MSG_TITLE_VRR_MEASUREMENT");
            return;
        }
    } else {
        text = Settings::IsMX9ADevice ? WaveformPrepareDataNewProbe("\t", false)
                                      : WaveformPrepareDataOldProbe("\t", false);
        // The builder has already told the user; returning here leaves the clipboard as it was.
        if (text.empty())
            return;
    }
    ToClipboard(text);
}

void WaveformExport::SpectrumCSV_Clip()
{
    if (!HasSpectrum()) {
        ShowNoData("MSG_TITLE_SPECTRUM");
        return;
    }
    MX_SDK::Waveform_MeasureData record;
    std::vector<double> frequencies;
    NewestWithSpectrum(m_host.session(), record, frequencies);
    ToClipboard(Settings::IsMX9ADevice && IsSVMFilter(record.weightingFilter)
                    ? DataManager::PrepareSVMSpectrumData(record, frequencies, false, "\t")
                    : DataManager::PrepareSpectrumData(record, frequencies, false, "\t"));
}

bool WaveformExport::SaveToChosenFile(const wxString& defaultName, const std::function<bool(wxFile&)>& write)
{
    // An empty function takes the place of the cancel check, for writers that cannot be cancelled.
    return SaveToChosenFile(defaultName, std::function<bool()>(), write);
}

bool WaveformExport::SaveToChosenFile(const wxString& defaultName, const std::function<bool()>& cancelled,
                                      const std::function<bool(wxFile&)>& write)
{
    wxString path;
    // Without a path nothing has been opened or written, so there is no outcome to report.
    if (!m_host.GetCsvFilePath(path, defaultName))
        return false;
    // Written here on the GUI thread; the writer itself may run a task.
    ListSaveSteps steps;
    // The target is passed by reference, so the host's check receives the very path being saved
    // and not a copy.
    steps.checkTarget = [this](wxString& target) { return m_host.CheckFileCanBeSaved(target); };
    // Runs the writer in place and hands back its result. The save commands' writers capture
    // locals by reference, so they must finish before this call chain returns.
    steps.runWriter = [](const std::function<bool()>& writer) { return writer(); };
    steps.cancelled = cancelled;
    SaveFailure failure;
    // failure is filled during the save and read only by the report that follows, which also
    // settles the return value.
    const ListSaveOutcome outcome = SaveListFile(path, write, steps, &failure);
    return m_host.ReportListSave(outcome, failure);
}

void WaveformExport::WaveformCSV_File()
{
    MeasurementSession& session = m_host.session();
    if (IsSelected(m_host.JeitaTabButton())) {
        const JeitaSamples jeita = session.jeitaSamples.Copy();
        const std::vector<double> samples = Series(jeita.series, MX_SDK::kLuminanceSeries);
        // The fixed-frequency method writes the last result's sync setting.
        MX_SDK::JEITA_MeasureData last;
        // The order matters: Newest is reached only when there are samples and the mode is not 0,
        // and it fills last as it tests. In mode 0 last stays at its defaults and is not used.
        if (samples.empty() ||
            (m_host.session().conditions().JEITAModeSelected != 0 && !session.JEITAList.Newest(last))) {
            ShowNoData("MSG_TITLE_WAVEFORM");
            return;
        }
        const char* name = Settings::FlickerStandards == "VESA" ? "SAVE_CSV_DEFAULT_FILENAME_VESA_WAVEFORM"
                                                                : "SAVE_CSV_DEFAULT_FILENAME_JEITA_WAVEFORM";
        if (m_host.session().conditions().JEITAModeSelected == 0) {
            const float resolution = static_cast<float>(m_host.JeitaFrequencyResolution());
            SaveToChosenFile(Tr(name), [&](wxFile& file) { return DataManager::CsvSave(samples, resolution, &file); });
            return;
        }
        // Indexed by the record's sync mode, 0 to 5. A mode outside that range leaves the label,
        // value and unit empty.
        static const char* const syncLabels[6] = {"SETTINGS_SYNC_NTSC_RADIO", "SETTINGS_SYNC_PAL_RADIO",
                                                  "SETTINGS_SYNC_EXT_RADIO",  "SETTINGS_SYNC_UNIV_RADIO",
                                                  "SETTINGS_SYNC_INT_RADIO",  "SETTINGS_SYNC_MANUAL_RADIO"};
        const int mode = last.getSyncMode();
        const double frequency = last.getFreqFromSync();
        wxString label, value, unit;
        if (mode >= 0 && mode < 6)
            label = Tr(syncLabels[mode]);
        // Modes 2 and 4 write the frequency with two decimals. Modes 0, 1 and 3 have only a label.
        if (mode == 2 || mode == 4) {
            value = CLocalePrintf("%.2F", Formatter::RoundToNthDecPlace(frequency, 2));
            unit = Tr(mode == 2 ? "JEITA_DATA_FREQ_UNIT_LABEL" : "JEITA_DATA_SYNC_INT_FREQ_UNIT");
        } else if (mode == 5) {
            // Mode 5 is written as a period in milliseconds, rounded to one decimal but printed
            // with two: 60 gives 16.666..., then 16.7, then 16.70. The test avoids a division by
            // zero and leaves the value empty, though the unit is still written.
            if (frequency > 0)
                value = CLocalePrintf("%.2F", Formatter::RoundToNthDecPlace(1.0 / frequency * 1000.0, 1));
            unit = Tr("SETTINGS_SYNC_MANUAL_MSEC_LABEL");
        }
        const double measureTime = jeita.measureTime;
        SaveToChosenFile(Tr(name), [&](wxFile& file) {
            return DataManager::CsvSave(samples, measureTime, label, value, unit, &file);
        });
        return;
    }
    // The builder's own check (and box) comes before the chooser: no file
    // for no data.
    const wxString separator = Formatter::getLocalizedCsvSeparator();
    const wxString text = Settings::IsMX9ADevice ? WaveformPrepareDataNewProbe(separator, true)
                                                 : WaveformPrepareDataOldProbe(separator, true);
    if (text.empty())
        return;
    SaveToChosenFile(Tr("SAVE_CSV_DEFAULT_FILENAME_WAVEFORM_TAB"),
                     [&](wxFile& file) { return DataManager::CsvSave(text, &file); });
}

void WaveformExport::VRRCSV_File()
{
    wxString text;
    // The text is complete before the chooser opens, so the file holds the result shown when the
    // command was given.
    if (!ShownVRRText(Formatter::getLocalizedCsvSeparator(), true, text)) {
        ShowNoData("MSG_TITLE_VRR_MEASUREMENT");
        return;
    }
    SaveToChosenFile(Tr("SAVE_CSV_DEFAULT_FILENAME_VRR_TAB"),
                     [&](wxFile& file) { return DataManager::CsvSave(text, &file); });
}

void WaveformExport::SpectrumCSV_File()
{
    if (!HasSpectrum()) {
        ShowNoData("MSG_TITLE_SPECTRUM");
        return;
    }
    MX_SDK::Waveform_MeasureData record;
    std::vector<double> frequencies;
    NewestWithSpectrum(m_host.session(), record, frequencies);
    // Unlike the copy command, this makes no SVM choice of its own: CsvSave gets the whole record
    // together with the frequencies.
    SaveToChosenFile(Tr("SAVE_CSV_DEFAULT_FILENAME_WAVEFORM_SPECTRUM"),
                     [&](wxFile& file) { return DataManager::CsvSave(record, frequencies, &file); });
}

}  // namespace Chroma
