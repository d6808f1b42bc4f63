// Helpers of the spectrum, JEITA waveform and VRR writer tests: the test
// catalog with the titles of these files, the golden-file fixture of both
// catalog set-ups, and the records the tests build by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/translation.h>

#include "../support/ExportTestSupport.h"
#include "core/FlickerMeasureData.h"
#include "core/Settings.h"
#include "core/WaveformData.h"
#include "tabs/RangeDataSelection.h"

namespace wvtest {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The list tests' catalog and the titles of these files: non-ASCII texts,
// titles with "." (in the number part of a spectrum and a range table, which
// takes the decimal mark, and outside it, which does not), an error text
// with a comma and a point, and a warning over two lines.
inline const std::map<std::string, std::string>& CatalogEntries()
{
    static const std::map<std::string, std::string> entries = [] {
        std::map<std::string, std::string> e = exporttest::TestCatalogEntries();
        const std::map<std::string, std::string> more = {
            {"WAVEFORM_FLICKER_LABEL", "\xE3\x83\x95\xE3\x83\xAA\xE3\x83\x83\xE3\x82\xAB val."},
            {"GRAPH_HERTZ_AXIS_LABEL", "Freq. (Hz)"},
            {"GRAPH_SEC_AXIS_LABEL", "\xE6\x99\x82\xE9\x96\x93 (s)"},
            {"TABLE_DATA_COL", "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF"},
            {"WAVEFORM_SVM_NORMALIZED_FFT_LABEL", "Norm. FFT"},
            {"WAVEFORM_SVM_WEIGHTED_LABEL", "Weighted"},
            {"WAVEFORM_SVM_WEIGHTED_LABEL_POW", "3.7"},
            {"WAVEFORM_SVM_AMPLITUDE_MAX_LABEL", "Max. amplitude"},
            {"WAVEFORM_SVM_LABEL", "SVM"},
            {"WAVEFORM_SVM_WARNING", "SVM value may be\ninaccurate."},
            {"WAVEFORM_DATA_CIE_TN_006_2016_LABEL", "CIE TN 006:2016"},
            {"WAVEFORM_DATA_CIE_249_2022_LABEL", "CIE 249:2022"},
            {"WAVEFORM_DATA_NONE_LABEL", "\xE3\x81\xAA\xE3\x81\x97"},
            {"COLOR_MEAS_TABLE_ERR_CODE_80", "Low amp., SVM"},
            {"COLOR_MEAS_TABLE_ERR_CODE_87", "SVM range"},
            {"JEITA_DATA_FREQ_RESOLUTION", "Freq. res. (Hz)"},
            {"JEITA_DATA_FIXED_FREQ", "\xE5\x9B\xBA\xE5\xAE\x9A"},
            {"SETTINGS_SYNC_NTSC_RADIO", "NTSC"},
            {"SETTINGS_SYNC_PAL_RADIO", "PAL"},
            {"SETTINGS_SYNC_EXT_RADIO", "EXT"},
            {"SETTINGS_SYNC_UNIV_RADIO", "UNIV"},
            {"SETTINGS_SYNC_INT_RADIO", "INT"},
            {"SETTINGS_SYNC_MANUAL_RADIO", "MANUAL"},
            {"JEITA_DATA_FREQ_UNIT_LABEL", "Hz"},
            {"JEITA_DATA_SYNC_INT_FREQ_UNIT", "Hz (int.)"},
            {"SETTINGS_SYNC_MANUAL_MSEC_LABEL", "ms"},
            {"VRR_SAMPLING_FREQ_LABEL", "Sampling freq. (Hz)"},
            {"VRR_MEASURE_TIME_LABEL", "\xE6\xB8\xAC\xE5\xAE\x9A\xE6\x99\x82\xE9\x96\x93"},
            {"VRR_WEIGHTING_FACTOR_LABEL", "Weighting"},
            {"VRR_WINDOW_VRRF_LABEL", "VRRF window"},
            {"VRR_FLICKER_INDEX_TREND_MAX_LABEL", "Trend max."},
            {"VRR_FLICKER_INDEX_TREND_MIN_LABEL", "Trend min."},
            {"VRR_FLICKER_INDEX_TREND_AVE_LABEL", "Trend ave."},
            {"VRR_WEIGHTED_DATA_MAX_LABEL", "Weighted max."},
            {"VRR_WEIGHTED_DATA_MIN_LABEL", "Weighted min."},
            {"VRR_WEIGHTED_DATA_AVE_LABEL", "Weighted ave."},
            {"WAVEFORM_ORIGINAL_DATA_LABEL", "Original"},
            {"WAVEFORM_WEIGHTED_DATA_LABEL", "Weighted"},
            {"VRR_TREND_CHECK", "VRR trend"},
            {"VRR_TABLE_NO_LABEL", "No."},
            {"VRR_RANGE_CSV_START_DATA", "Start"},
            {"VRR_RANGE_CSV_END_DATA", "End"},
            {"VRR_RANGE_CSV_VRRF", "VRRF"},
            {"VRR_RANGE_CSV_TREND_MAX", "Trend max."},
            {"VRR_RANGE_CSV_TREND_MIN", "Trend min."},
            {"VRR_RANGE_CSV_TREND_AVE", "Trend ave."},
            {"VRR_RANGE_CSV_ALL_RANGE", "\xE5\x85\xA8\xE4\xBD\x93"},
            {"VRR_RANGE_LABEL", "\xE7\xAF\x84\xE5\x9B\xB2"},
        };
        for (const auto& entry : more)
            e[entry.first] = entry.second;
        return e;
    }();
    return entries;
}

// Installs that catalog for the life of the object (none: titles are the
// keys).
class CatalogInUse {
public:
    explicit CatalogInUse(bool withCatalog)
    {
        if (!withCatalog) {
            wxTranslations::Set(nullptr);
            return;
        }
        m_mo = testcatalog::BuildMo(CatalogEntries());
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        m_ok = translations->AddCatalog("Vistrel");
        wxTranslations::Set(translations);
    }
    ~CatalogInUse() { wxTranslations::Set(nullptr); }
    CatalogInUse(const CatalogInUse&) = delete;
    CatalogInUse& operator=(const CatalogInUse&) = delete;
    bool IsOk() const { return m_ok; }

private:
    std::string m_mo;
    bool m_ok = true;
};

// Pinned settings as for the list tests, plus the SVM switches (plug-in
// curve off, peak search on) and an instrument that is not the MX-9A.
class WriterTest : public exporttest::ExportSettingsTest {
protected:
    void SetUp() override
    {
        ExportSettingsTest::SetUp();
        m_mx9a = Settings::IsMX9ADevice;
        m_userTm = Settings::IsSVMUserTmModeEnabled;
        m_peak = Settings::IsSVMFindPeakModeEnabled;
        Settings::IsMX9ADevice = false;
        Settings::IsSVMUserTmModeEnabled = false;
        Settings::IsSVMFindPeakModeEnabled = true;
    }
    void TearDown() override
    {
        Settings::IsMX9ADevice = m_mx9a;
        Settings::IsSVMUserTmModeEnabled = m_userTm;
        Settings::IsSVMFindPeakModeEnabled = m_peak;
        ExportSettingsTest::TearDown();
    }

    static const char* MarkName(const char* mark) { return *mark == '.' ? "dot" : "comma"; }

private:
    bool m_mx9a = false, m_userTm = false, m_peak = true;
};

// The same under both catalog set-ups, with golden files in golden/keys and
// golden/catalog.
class GoldenTest : public WriterTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        m_catalog = std::make_unique<CatalogInUse>(GetParam());
        ASSERT_TRUE(m_catalog->IsOk());
    }
    void TearDown() override
    {
        m_catalog.reset();
        WriterTest::TearDown();
    }
    void ExpectGolden(const std::string& name, const std::string& bytes)
    {
        exporttest::ExpectGolden(std::string(EXPORT_GOLDEN_DIR) + (GetParam() ? "/catalog" : "/keys"), name, bytes);
    }
    std::unique_ptr<CatalogInUse> m_catalog;
};

inline std::string CatalogName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "WithTestCatalog" : "WithoutCatalog";
}

// The measurement moment of the records: 2026-03-04 23:30:00 UTC, the next
// day in local time (nine hours ahead).
inline wxDateTime Moment() { return exporttest::Utc(2026, 3, 4, 23, 30, 0); }

// A waveform measurement with a flicker spectrum of `spectrum`.
inline MX_SDK::Waveform_MeasureData Waveform(double flicker, const std::vector<double>& spectrum)
{
    MX_SDK::Waveform_MeasureData d;
    d.flickerValue = flicker;
    d.jeita.setSpectrum(spectrum);
    d.weightingFilter = 2;  // the flicker standard
    d.flickerStandard = "JEITA";
    d.setDate(Moment());
    return d;
}

// A waveform measurement through an SVM filter, `n` points of both series.
inline MX_SDK::Waveform_MeasureData Svm(int filter, int code, size_t n)
{
    MX_SDK::Waveform_MeasureData d = Waveform(-31.5, {-40.25, -41.5});
    d.weightingFilter = filter;
    d.setErrCode(code);
    d.svmAmplitudeMax1 = 0.0123456789;
    d.svmAmplitudeMax2 = 1.5;
    for (size_t i = 0; i < n; ++i) {
        d.svm.spectrum1.push_back(0.001 * static_cast<double>(i + 1) + 0.0000005);
        d.svm.spectrum2.push_back(0.25 * static_cast<double>(i) + 0.125);
    }
    d.svm.SVMvalue = 0.875;
    return d;
}

// The sample store of a VRR measurement: n samples at 1 ms, the weighted
// series a tenth of the original, `trend` trend values.
inline MX_SDK::VRRData Store(size_t n, size_t trend, double base = 100.0)
{
    MX_SDK::VRRData s;
    std::vector<double>& original = s.raw.data[MX_SDK::kLuminanceSeries];
    std::vector<double>& weighted = s.filtered.data[MX_SDK::kLuminanceSeries];
    for (size_t i = 0; i < n; ++i) {
        s.time.push_back(0.001 * static_cast<double>(i));
        original.push_back(base + 0.5 * static_cast<double>(i % 4));
        weighted.push_back(base / 10 + 0.125 * static_cast<double>(i % 3));
    }
    for (size_t k = 0; k < trend; ++k)
        s.trend.push_back(1.25 + 0.5 * static_cast<double>(k));
    return s;
}

// A VRR result with a valid result and statistics of the weighted series.
inline MX_SDK::VRR_MeasureData Vrr(const wxString& comment = "first")
{
    MX_SDK::VRR_MeasureData r;
    r.vrrMax = 12.3456;
    r.vrrMin = 0.5;
    r.vrrAve = 3.14159;
    r.samplingFreq = 3000;
    r.measureTime = 1.23456;
    r.trendInterval = 0.15;
    r.valid = true;
    r.waveform.circuit = 0;
    r.waveform.weightingFilter = 2;
    r.waveform.flickerStandard = "JEITA";
    r.waveform.maximum[MX_SDK::kLuminanceSeries] = 10.25;
    r.waveform.minimum[MX_SDK::kLuminanceSeries] = 10.0;
    r.waveform.average[MX_SDK::kLuminanceSeries] = 10.125;
    r.waveform.setDate(Moment());
    r.text = comment;
    return r;
}

// Five ranges, all cleared.
inline std::vector<Chroma::RangeDataSelection> NoRanges() { return std::vector<Chroma::RangeDataSelection>(5); }

inline Chroma::RangeDataSelection Range(int start, int end)
{
    Chroma::RangeDataSelection r;
    r.start = start;
    r.end = end;
    return r;
}

// The lines of a text, split at "\n" (a text ending "\n" gives an empty
// last piece).
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

}  // namespace wvtest
