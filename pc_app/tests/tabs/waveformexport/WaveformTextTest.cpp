// The waveform tab's last result as text, on the window of a simulated
// MX-9A (NewProbe layout) and MX-7 body (OldProbe layout) with hand-made
// records and series and the date pinned: the texts byte for byte, the SVM
// variant, series without a finite maximum, short series, the sync check,
// the file form's decimal mark, and no data.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "tabs/waveform/WaveformExport.h"
#include "tabs/waveform/WaveformTab.h"

namespace {

// Checks the text that WaveformExport builds from a window's last waveform result. The TextOf
// fixture wraps a window fixture from the kit, pins the settings and the tab's last values in
// SetUp, and undoes this in TearDown. A test calls Store to put one record and its samples into
// the session, may alter them, and then asks Export for the text. Expected texts are joined from
// translated labels and compared whole, or the result is split and single lines are checked by
// index. Store has to come before Record and ChangeRecord, which take the last record of the list.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_text_test");

using Chroma::FormMain;
using Chroma::WaveformExport;

const double kInf = std::numeric_limits<double>::infinity();

// Looks the key up at the moment of the call, so it gives English only after SetUp has loaded the
// catalog. Labels must not be computed in static data.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// The cells joined by sep.
wxString Join(const std::vector<wxString>& cells, const wxString& sep)
{
    wxString line;
    // The separator goes before each cell but the first, so empty cells keep their place: {"a",
    // "", ""} with a tab gives "a", tab, tab.
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? sep : wxString()) + cells[i];
    return line;
}

// Undoes a Join with "\n". Blank lines are kept, so indexes match the line positions in the text,
// and an empty text gives one empty line.
std::vector<wxString> Split(const wxString& text)
{
    std::vector<wxString> lines;
    wxString rest = text;
    for (;;) {
        const int at = rest.Find('\n');
        // Tested before the cast below, because wxNOT_FOUND is -1 and would become a huge size_t.
        if (at == wxNOT_FOUND) {
            lines.push_back(rest);
            return lines;
        }
        lines.push_back(rest.Left(static_cast<size_t>(at)));
        rest = rest.Mid(static_cast<size_t>(at) + 1);
    }
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Base is a window fixture that supplies m_window. Its members are reached through this-> because
// a template does not look up plain names in a base that depends on its parameter.
template <class Base>
class TextOf : public Base {
protected:
    void SetUp() override
    {
        // The catalog is loaded before the base set-up, so translations looked up while that runs
        // are already English.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
        // A failed ASSERT in Base::SetUp only returns from that function. Without this check the
        // lines below would go on to use a window that may not exist.
        if (this->HasFatalFailure())
            return;
        // The settings are static and outlive the fixture, so the old values are kept for
        // TearDown.
        m_dateFormat = Settings::DateFormat;
        m_mark = Settings::LocalizedDecimalMark;
        Settings::DateFormat = "%Y/%m/%d";
        Settings::LocalizedDecimalMark = ".";
        // This wxDateTime constructor takes the day first, then month and year. The time of day
        // agrees with the text set on the next line.
        this->m_window->waveformTab()._waveform_last_date = wxDateTime(7, wxDateTime::Mar, 2026, 9, 5, 1);
        this->m_window->waveformTab()._waveform_last_time = "09:05:01";
        this->m_window->waveformTab()._waveform_last_sampling_number = 4;
        // One decimal more than the text shows, so rounding is checked too: 12.3456 must come out
        // as 12.346.
        this->m_window->waveformTab()._waveform_last_flicker = 12.3456;
        this->m_window->waveformTab()._waveform_last_freq = 60.0;
        this->m_window->conditions()._waveform_last_sensor = 1;
        // Infinity stands for a series without a value and is expected as "----". Only index 1 is
        // finite, the same series that Store fills with samples.
        this->m_window->waveformTab()._waveform_last_max = {kInf, 10.0, kInf, kInf, kInf};
        this->m_window->waveformTab()._waveform_last_min = {kInf, 1.0, kInf, kInf, kInf};
        this->m_window->waveformTab()._waveform_last_ave = {kInf, 5.5, kInf, kInf, kInf};
    }
    void TearDown() override
    {
        Chroma::MeasurementSession& session = this->m_window->session();
        session.WAVEFORMList.Clear();
        // Empties the samples as well as the records, and does so before Base::TearDown, while
        // m_window is still usable.
        session.WAVEFORMList.Update([](auto&, Chroma::WaveformSamples& wave) {
            wave.raw = MX_SDK::WaveformData();
            wave.weighted = MX_SDK::WaveformData();
            wave.time.clear();
        });
        session._waveform_last_result_valid = false;
        Settings::DateFormat = m_dateFormat;
        Settings::LocalizedDecimalMark = m_mark;
        Base::TearDown();
        // Dropped last, after the base has finished with the window. From here on wxGetTranslation
        // returns the key itself.
        wxTranslations::Set(nullptr);
    }

    // A flicker-circuit result of four samples 1/30 ms apart on series 1.
    void Store(int filter = WaveformFilter_IEC, int syncMode = 0)
    {
        Chroma::MeasurementSession& session = this->m_window->session();
        MX_SDK::Waveform_MeasureData record;
        record.weightingFilter = filter;
        record.setSyncMode(syncMode);
        record.circuit = 1;
        // The two depths differ, so swapped cells in the head lines would show.
        record.waveformDepth = 12.5;
        record.modulationDepth = 6.25;
        // Records and samples are replaced in one update. The list is assigned, not appended to,
        // so a test that calls Store in a loop still has exactly one record.
        session.WAVEFORMList.Update([&](auto& list, Chroma::WaveformSamples& wave) {
            list = {record};
            wave.raw = MX_SDK::WaveformData();
            // Raw and weighted values differ by 0.25, which makes swapped columns visible, and
            // they are exact in binary, so they print without rounding noise.
            wave.raw.data[1] = {1.5, 2.5, 3.5, 4.5};
            wave.weighted = MX_SDK::WaveformData();
            wave.weighted.data[1] = {1.25, 2.25, 3.25, 4.25};
            wave.time = {0.0, 0.5, 1.0, 1.5};
        });
        // Without this flag the export shows its no-data box and returns an empty text.
        session._waveform_last_result_valid = true;
    }
    // Returns a copy, so edits to it do not reach the session; use ChangeRecord for that. The list
    // must not be empty.
    MX_SDK::Waveform_MeasureData Record() { return this->m_window->session().WAVEFORMList.Copy().back(); }
    template <class Change>
    void ChangeRecord(Change change)
    {
        // Edits the stored record in place, inside the update. The list must not be empty here
        // either.
        this->m_window->session().WAVEFORMList.Update([&](auto& list, auto&) { change(list.back()); });
    }
    WaveformExport Export() { return WaveformExport(*this->m_window); }

    // The first lines both layouts share, tab-separated.
    std::vector<wxString> Head(const wxString& flickerLabel, const wxString& flicker, const wxString& sensitivity)
    {
        return {Join({Tr("COLOR_MEASUREMENT_TABLE_DATE_COL"), "2026/03/07"}, "\t"),
                Join({Tr("COLOR_MEASUREMENT_TABLE_TIME_COL"), "09:05:01", ""}, "\t"),
                Join({Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), "4", flickerLabel, flicker,
                      Tr("WAVEFORM_WAVEFORM_DEPTH_LABEL") + " [%]", "12.5"},
                     "\t"),
                Join({sensitivity, Tr("WAVEFORM_DATA_IEC_LABEL"),
                      Tr("WAVEFORM_DETECTED_FREQ_UPDATED_LABEL") + " [" + Tr("WAVEFORM_DETECTED_FREQ_UNIT") + "]",
                      "60.000", Tr("WAVEFORM_MODULATION_DEPTH_LABEL") + " [%]", "6.25"},
                     "\t")};
    }
    wxString FlickerLabel() { return Tr("WAVEFORM_FLICKER_UPDATED_LABEL") + " [" + Tr("WAVEFORM_FLICKER_UNIT") + "]"; }

    wxString m_dateFormat, m_mark;
};

using NewProbeText = TextOf<TabsKit::Mx9Window>;
using OldProbeText = TextOf<TabsKit::Mx7Window>;

// Gives the label of series k in column order. k must be 0 to 4, as nothing checks it.
wxString Name(int k)
{
    static const char* const keys[5] = {"WAVEFORM_CURRENT_DATA_X_LABEL", "WAVEFORM_CURRENT_DATA_Y_LABEL",
                                        "WAVEFORM_CURRENT_DATA_Z_LABEL", "WAVEFORM_CURRENT_DATA_X_LOW_LABEL",
                                        "WAVEFORM_CURRENT_DATA_Y_LOW_LABEL"};
    return Tr(keys[k]);
}

TEST_F(NewProbeText, TheWholeTextOfAFlickerResult)
{
    // Makes sure that the fixture really simulates the device whose layout is compared below.
    ASSERT_TRUE(Settings::IsMX9ADevice);
    Store();
    std::vector<wxString> expected = Head(FlickerLabel(), "12.346", Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL"));
    expected.push_back(Join({Tr("WAVEFORM_DATA_FOS_LABEL"), Tr("WAVEFORM_DATA_FLICKER_LABEL")}, "\t"));
    expected.push_back(Join({"", Name(0), Name(1), Name(2), Name(3), Name(4), ""}, "\t"));
    const MX_SDK::Waveform_MeasureData shown = Record();
    // Statistics carry six significant digits, hence 10.0000 here but 1.00000 and 5.50000 below.
    // The empty last cell gives the line a trailing tab.
    expected.push_back(Join({Tr("WAVEFORM_DATA_MAX_LABEL"), "----", "10.0000", "----", "----", "----", ""}, "\t"));
    expected.push_back(Join({Tr("WAVEFORM_DATA_MIN_LABEL"), "----", "1.00000", "----", "----", "----", ""}, "\t"));
    expected.push_back(Join({Tr("WAVEFORM_DATA_AVE_LABEL"), "----", "5.50000", "----", "----", "----", ""}, "\t"));
    expected.push_back("");
    std::vector<wxString> titles = {Tr("GRAPH_SEC_AXIS_LABEL")};
    // Series k fills cells 1 + 2k and 2 + 2k after the time, so series 1 has cells 3 and 4. The
    // titles end in an empty cell, which the data rows do not have.
    for (int k = 0; k < 5; ++k) {
        titles.push_back(Name(k) + " " + Tr("WAVEFORM_ORIGINAL_DATA_LABEL"));
        titles.push_back(Name(k) + " " + Tr("WAVEFORM_WEIGHTED_DATA_LABEL"));
    }
    titles.emplace_back();
    expected.push_back(Join(titles, "\t"));
    // Series 0, 2, 3 and 4 have no finite maximum: "----" twice a row.
    const char* const rows[4] = {"0\t----\t----\t1.5\t1.25\t----\t----\t----\t----\t----\t----",
                                 "0.5\t----\t----\t2.5\t2.25\t----\t----\t----\t----\t----\t----",
                                 "1\t----\t----\t3.5\t3.25\t----\t----\t----\t----\t----\t----",
                                 "1.5\t----\t----\t4.5\t4.25\t----\t----\t----\t----\t----\t----"};
    for (const char* row : rows)
        expected.push_back(row);

    const wxString text = Export().WaveformPrepareDataNewProbe("\t", false);
    // The statistics are the record's own display texts.
    MX_SDK::Waveform_MeasureData withShown = shown;
    // Store leaves the record's statistics unset, so the tab's maxima are put in before asking the
    // formatter. If this check fails, the number format changed and not the layout.
    withShown.maximum = m_window->waveformTab()._waveform_last_max;
    EXPECT_EQ(Utf8(Chroma::Formatter::getMax(withShown, 1)), "10.0000") << "the getter's format changed";
    EXPECT_EQ(Utf8(text), Utf8(Join(expected, "\n")));
    EXPECT_FALSE(text.EndsWith("\n"));
}

TEST_F(NewProbeText, TheSvmVariantAndItsWarning)
{
    // With find-peak mode off and the user Tm mode on, the sensitivity and SVM labels are expected
    // to carry an asterisk.
    Settings::IsSVMFindPeakModeEnabled = false;
    Settings::IsSVMUserTmModeEnabled = true;
    Store(WaveformFilter_CIE249);
    // Error code 85 makes the export add the warning as a third cell of the SVM line.
    ChangeRecord([](MX_SDK::Waveform_MeasureData& r) { r.setErrCode(85); });
    const std::vector<wxString> lines = Split(Export().WaveformPrepareDataNewProbe("\t", false));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_TRUE(lines[2].StartsWith(
        Join({Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), "4", Tr("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL")}, "\t")))
        << lines[2];
    EXPECT_TRUE(lines[3].StartsWith(Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL") + "*\t")) << lines[3];
    wxString warning = Tr("WAVEFORM_SVM_WARNING");
    // The warning has to stay on one line of the text, so line breaks in the catalog entry are
    // expected as spaces.
    warning.Replace("\n", " ");
    EXPECT_EQ(
        Utf8(lines[5]),
        Utf8(Join({Tr("WAVEFORM_SVM_LABEL") + "*", Chroma::Formatter::getSVMvalue_raw(Record()), warning}, "\t")));
    // Without the warning code: two cells.
    ChangeRecord([](MX_SDK::Waveform_MeasureData& r) { r.setErrCode(0); });
    // The user Tm mode is still on, yet the SVM label is now expected without its asterisk.
    Settings::IsSVMFindPeakModeEnabled = true;
    const std::vector<wxString> plain = Split(Export().WaveformPrepareDataNewProbe("\t", false));
    EXPECT_EQ(Utf8(plain[5]),
              Utf8(Join({Tr("WAVEFORM_SVM_LABEL"), Chroma::Formatter::getSVMvalue_raw(Record())}, "\t")));
    // TearDown restores only the date format and the decimal mark, so this mode is switched off
    // here.
    Settings::IsSVMUserTmModeEnabled = false;
}

TEST_F(NewProbeText, ShortSeriesLeaveTheirCellsEmpty)
{
    Store();
    Chroma::MeasurementSession& session = m_window->session();
    // The time axis keeps four values while raw has three and weighted two. Row 2 then lacks its
    // weighted cell and row 3 lacks both.
    session.WAVEFORMList.Update([](auto&, Chroma::WaveformSamples& wave) {
        wave.weighted.data[1] = {1.25, 2.25};
        wave.raw.data[1] = {1.5, 2.5, 3.5};
    });
    const std::vector<wxString> lines = Split(Export().WaveformPrepareDataNewProbe("\t", false));
    // Four head lines, two label lines, three statistics lines, a blank line, the titles and four
    // rows make 15, so the rows start at index 11.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(Utf8(lines[13]), "1\t----\t----\t3.5\t\t----\t----\t----\t----\t----\t----");
    EXPECT_EQ(Utf8(lines[14]), "1.5\t----\t----\t\t\t----\t----\t----\t----\t----\t----");
}

TEST_F(NewProbeText, TheFileFormTakesTheDecimalMarkAndTheSyncCheckHidesTheSamplingNumber)
{
    Store(WaveformFilter_IEC, 1);
    Settings::LocalizedDecimalMark = ",";
    // Asked for after the mark is set, since the separator depends on it: with a decimal comma the
    // cells have to be parted by semicolons.
    const wxString sep = Chroma::Formatter::getLocalizedCsvSeparator();
    ASSERT_EQ(sep, ";");
    const std::vector<wxString> lines = Split(Export().WaveformPrepareDataNewProbe(sep, true));
    EXPECT_EQ(Utf8(lines[2]), Utf8(Join({Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL"), "----", FlickerLabel(), "12,346",
                                         Tr("WAVEFORM_WAVEFORM_DEPTH_LABEL") + " [%]", "12,5"},
                                        ";")));
    EXPECT_EQ(Utf8(lines.back()), "1,5;----;----;4,5;4,25;----;----;----;----;----;----");
    // The clipboard form keeps the point.
    const std::vector<wxString> clip = Split(Export().WaveformPrepareDataNewProbe("\t", false));
    // The setting is still a comma, so the point shows that passing false ignores it. The tabs on
    // both sides make this a match of the whole cell.
    EXPECT_NE(clip[2].Find("\t12.346\t"), wxNOT_FOUND) << clip[2];
}

TEST_F(NewProbeText, UnitLabelsOnlyForTheXyzCircuitWithConversion)
{
    // A unit is expected only for circuit 0 with conversion 1; unit 1 then selects the CDM label
    // and 0 the FL label. A null suffix means no unit at all.
    const struct {
        int circuit, conversion, unit;
        const char* suffix;
    } cases[] = {{0, 1, 1, "WAVEFORM_DATA_UNIT_CDM"},
                 {0, 1, 0, "WAVEFORM_DATA_UNIT_FL"},
                 {0, 0, 1, nullptr},
                 {1, 1, 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.circuit * 100 + c.conversion * 10 + c.unit);
        Store();
        Chroma::MeasurementSession& session = m_window->session();
        // The unit is driven by the fields of the raw samples; the record keeps the circuit 1 that
        // Store gave it.
        session.WAVEFORMList.Update([&](auto&, Chroma::WaveformSamples& wave) {
            wave.raw.circuit = c.circuit;
            wave.raw.conversionFlag = c.conversion;
            wave.raw.luminanceUnit = c.unit;
        });
        const std::vector<wxString> lines = Split(Export().WaveformPrepareDataNewProbe("\t", false));
        const wxString unit = c.suffix != nullptr ? " [" + Tr(c.suffix) + "]" : wxString();
        // The tab right after the label matters: in the cases without a unit it proves that
        // nothing was added.
        EXPECT_TRUE(lines[6].StartsWith(Tr("WAVEFORM_DATA_MAX_LABEL") + unit + "\t")) << lines[6];
        EXPECT_TRUE(lines[8].StartsWith(Tr("WAVEFORM_DATA_AVE_LABEL") + unit + "\t")) << lines[8];
    }
}

TEST_F(NewProbeText, NoValidResultShowsTheBoxAndGivesNoText)
{
    Store();
    m_window->session()._waveform_last_result_valid = false;
    // Two answers, one for each box the test brings up. The object must exist before the export
    // runs, so that it can answer and record them.
    TestSupport::AnsweredBoxes boxes({4, 4});
    EXPECT_TRUE(Export().WaveformPrepareDataNewProbe("\t", false).empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_NO_DATA"));
    // Samples without their record are no data either.
    m_window->session()._waveform_last_result_valid = true;
    // The flag is valid again and the samples are still there, so the missing record alone must
    // stop the export. The old layout is called this time, to cover its check too.
    m_window->session().WAVEFORMList.Clear();
    EXPECT_TRUE(Export().WaveformPrepareDataOldProbe("\t", false).empty());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(OldProbeText, TheWholeTextOfAFlickerResult)
{
    ASSERT_FALSE(Settings::IsMX9ADevice);
    Store();
    m_window->waveformTab().waveformInterval = 3;
    std::vector<wxString> expected = Head(FlickerLabel(), "12.346", Tr("WAVEFORM_SENSITIVITY_FUNCTION_LABEL"));
    // This layout puts the statistics in cells 2 and 3, beside the labels, and shows a single
    // series.
    expected.push_back(Join({Tr("WAVEFORM_INTERVAL_LABEL"), "3", Tr("WAVEFORM_DATA_MAX_LABEL"), "10.0000"}, "\t"));
    expected.push_back(Join(
        {Tr("WAVEFORM_DATA_FOS_LABEL"), Tr("WAVEFORM_DATA_FLICKER_LABEL"), Tr("WAVEFORM_DATA_MIN_LABEL"), "1.00000"},
        "\t"));
    // The first two cells are empty because the flicker circuit names no sensor.
    expected.push_back(Join({"", "", Tr("WAVEFORM_DATA_AVE_LABEL"), "5.50000"}, "\t"));
    expected.push_back("");
    expected.push_back(
        Join({Tr("GRAPH_SEC_AXIS_LABEL"), Tr("WAVEFORM_ORIGINAL_DATA_LABEL"), Tr("WAVEFORM_WEIGHTED_DATA_LABEL"), ""},
             "\t"));
    // Only series 1 is written, so a row is time, raw and weighted, without a trailing tab.
    for (const char* row : {"0\t1.5\t1.25", "0.5\t2.5\t2.25", "1\t3.5\t3.25", "1.5\t4.5\t4.25"})
        expected.push_back(row);
    EXPECT_EQ(Utf8(Export().WaveformPrepareDataOldProbe("\t", false)), Utf8(Join(expected, "\n")));
}

TEST_F(OldProbeText, TheXyzCircuitNamesItsSensorAndTheSyncCheckHidesTheInterval)
{
    // Sensor 5 has no label and must give an empty cell, not shift the average to the left.
    const struct {
        int sensor;
        wxString text;
    } cases[] = {{0, Tr("WAVEFORM_SENSOR_X_LABEL")},
                 {1, Tr("WAVEFORM_SENSOR_Y_LABEL")},
                 {2, Tr("WAVEFORM_SENSOR_Z_LABEL")},
                 {5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensor);
        Store(WaveformFilter_IEC, 1);
        ChangeRecord([](MX_SDK::Waveform_MeasureData& r) { r.circuit = 0; });
        m_window->conditions()._waveform_last_sensor = c.sensor;
        const std::vector<wxString> lines = Split(Export().WaveformPrepareDataOldProbe("\t", false));
        ASSERT_GT(lines.size(), 7u);
        EXPECT_TRUE(lines[2].StartsWith(Tr("WAVEFORM_DATA_SAMPLING_NUMBER_LABEL") + "\t----\t")) << lines[2];
        EXPECT_TRUE(lines[4].StartsWith(Tr("WAVEFORM_INTERVAL_LABEL") + "\t----\t")) << lines[4];
        EXPECT_TRUE(lines[5].StartsWith(Tr("WAVEFORM_DATA_FOS_LABEL") + "\t" + Tr("WAVEFORM_DATA_XYZ_LABEL")))
            << lines[5];
        // The average stays 5.50000 for each sensor number, so the sensor changes only the label
        // and not which statistics are shown.
        EXPECT_EQ(Utf8(lines[6]),
                  Utf8(Join({Tr("WAVEFORM_DATA_LRS_LABEL"), c.text, Tr("WAVEFORM_DATA_AVE_LABEL"), "5.50000"}, "\t")));
    }
}

TEST_F(OldProbeText, AShortTimeAxisOrWeightedSeriesLeavesCellsEmpty)
{
    Store();
    m_window->session().WAVEFORMList.Update([](auto&, Chroma::WaveformSamples& wave) {
        // Time has three values, weighted two and raw still four. Four rows are expected, and the
        // last one keeps its raw value between two empty cells.
        wave.time = {0.0, 0.5, 1.0};
        wave.weighted.data[1] = {1.25, 2.25};
    });
    const std::vector<wxString> lines = Split(Export().WaveformPrepareDataOldProbe("\t", false));
    // Seven lines of head and statistics, a blank line, the titles and four rows make 13, so the
    // rows start at index 9.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(Utf8(lines[11]), "1\t3.5\t");
    EXPECT_EQ(Utf8(lines[12]), "\t4.5\t");
}

TEST(VrrTimeBound, TheLongestMeasurementTimeAtAFrequency)
{
    // The expected bounds fit 300000 divided by the frequency, with three decimals: 300000 / 3000
    // = 100, 300000 / 200000 = 1.5, and 300000 / 7000 = 42.85714..., given as 42.857.
    EXPECT_DOUBLE_EQ(WaveformExport::GetMeasurementTimeUpperBoundFromSamplingFrequency(3000.0), 100.0);
    EXPECT_DOUBLE_EQ(WaveformExport::GetMeasurementTimeUpperBoundFromSamplingFrequency(200000.0), 1.5);
    EXPECT_DOUBLE_EQ(WaveformExport::GetMeasurementTimeUpperBoundFromSamplingFrequency(7000.0), 42.857);
}

}  // namespace
