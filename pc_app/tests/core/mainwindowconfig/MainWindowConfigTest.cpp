// The value rules between the settings file's sections and the main
// window: what applying the stored sections gives, what saving the window's
// texts and choices stores, and that the two meet again.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../support/TestCatalog.h"
#include "core/MainWindowConfig.h"

namespace {

using Chroma::MainWindowConfig;

// Registering at namespace scope runs during static initialisation, before RUN_ALL_TESTS calls the
// environment's SetUp. GoogleTest takes ownership of the pointer, so nothing here deletes it. The
// label texts compared in VRROfTheOtherSeriesIsFixed come from these entries.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testcatalog::CatalogEnvironment({
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"VRR_7_DEVICE_SAMPLING_FREQUENCY", "3000 Hz fixed"},
        {"VRR_7_DEVICE_OBSERVATION_TIME_RANGE", "Observation time"},
    }));

// The buffer that utf8_str() returns is a temporary, so its bytes are copied into the std::string
// before the return statement ends. Comparing plain strings also makes GoogleTest print readable
// text on a failure.
std::string U8(const wxString& text) { return std::string(text.utf8_str()); }

// The weighting comes before the trend interval here, while VRRSectionToSave takes it last.
// Frequency, time and trend are all doubles, so two of them swapped would still compile.
VRRTabConfig VRRSection(double frequency, double time, WaveformFilter weighting, double trend)
{
    VRRTabConfig section;
    section.SetSamplingFrequency(frequency);
    section.SetMeasureTime(time);
    section.SetWeightingFactor(weighting);
    section.SetVRRFTrendCalInterval(trend);
    return section;
}

// A stored value outside the circuit's range is replaced by that circuit's default, not moved to
// the nearest bound: with circuit 1, 2747.5 becomes 4000.0 and not 2747.6.
TEST(MainWindowConfigApply, VRRSamplingFrequencyKeepsItsRangeWithBoundsIncluded)
{
    struct Case {
        int circuit;
        double stored;
        double applied;
        const char* text;
    };
    // Circuit 1 takes 2747.6 to 200000.0 and falls back to 4000.0; circuit 0 takes 2000.0 to
    // 3000.0 and falls back to 3000.0. For circuit 0 the default equals the upper bound, so it is
    // the row with 1999.9 that tells a fallback from a clamp.
    const Case cases[] = {
        {1, 2747.6, 2747.6, "2747.6"},   {1, 200000.0, 200000.0, "200000.0"}, {1, 2747.5, 4000.0, "4000.0"},
        {1, 200000.1, 4000.0, "4000.0"}, {1, 10000.0, 10000.0, "10000.0"},    {0, 2000.0, 2000.0, "2000.0"},
        {0, 3000.0, 3000.0, "3000.0"},   {0, 1999.9, 3000.0, "3000.0"},       {0, 4000.0, 3000.0, "3000.0"},
    };
    for (const Case& c : cases) {
        const auto applied =
            MainWindowConfig::ApplyVRR(VRRSection(c.stored, 1.0, WaveformFilter_ICDM, 0.15), true, c.circuit);
        // The cases share the same assertion lines, so the trace is what tells which circuit and
        // stored value failed.
        SCOPED_TRACE(testing::Message() << "circuit " << c.circuit << " stored " << c.stored);
        EXPECT_TRUE(applied.frequencyFieldShown);
        EXPECT_EQ(applied.samplingFrequency, c.applied);
        EXPECT_EQ(U8(applied.samplingFrequencyText), c.text);
        // The time limit must follow the applied frequency, not the stored one: a stored 200000.1
        // is applied as 4000.0, so the limit is 75.0 and not about 1.5.
        EXPECT_DOUBLE_EQ(applied.measureTimeUpper, MainWindowConfig::VRRMeasurementTimeUpper(c.applied));
    }
    EXPECT_EQ(U8(MainWindowConfig::VRRRangeLabel(1)), "(2747.6 ~ 200000.0)");
    EXPECT_EQ(U8(MainWindowConfig::VRRRangeLabel(0)), "(2000.0 ~ 3000.0)");
    // The label depends on the circuit alone, so a default section gives the same text as
    // VRRRangeLabel(1).
    EXPECT_EQ(U8(MainWindowConfig::ApplyVRR(VRRTabConfig(), true, 1).rangeLabel), "(2747.6 ~ 200000.0)");
}

// The expected limits fit 300000 divided by the frequency, kept to three decimals: 300000 / 4000 =
// 75 and 300000 / 200000 = 1.5. A higher frequency therefore leaves a shorter measuring time.
TEST(MainWindowConfigApply, VRRMeasurementTimeUpperIsCutToMilliseconds)
{
    EXPECT_DOUBLE_EQ(MainWindowConfig::VRRMeasurementTimeUpper(4000.0), 75.0);
    EXPECT_DOUBLE_EQ(MainWindowConfig::VRRMeasurementTimeUpper(2747.6), 109.186);  // 109.18620...
    EXPECT_DOUBLE_EQ(MainWindowConfig::VRRMeasurementTimeUpper(200000.0), 1.5);
    EXPECT_DOUBLE_EQ(MainWindowConfig::VRRMeasurementTimeUpper(7000.0), 42.857);  // 42.857142...
}

TEST(MainWindowConfigApply, VRROfTheOtherSeriesIsFixed)
{
    // The stored 5000.0 would be valid for circuit 1, yet with the series flag false the frequency
    // is 3000.0 whatever is stored. Time, trend interval and weighting still come from the
    // section, shown with three decimals: 2.5 becomes "2.500".
    const auto applied = MainWindowConfig::ApplyVRR(VRRSection(5000.0, 2.5, WaveformFilter_User, 0.2), false, 1);
    EXPECT_FALSE(applied.frequencyFieldShown);
    EXPECT_EQ(applied.samplingFrequency, 3000.0);
    EXPECT_EQ(U8(applied.rangeLabel), "3000 Hz fixed");
    EXPECT_EQ(U8(applied.observationTimeLabel), "Observation time");
    EXPECT_EQ(U8(applied.measureTimeText), "2.500");
    EXPECT_EQ(U8(applied.trendIntervalText), "0.200");
    EXPECT_EQ(applied.weightingIndex, 1);
    EXPECT_TRUE(applied.userFileEnabled);
}

TEST(MainWindowConfigApply, VRRWeightingChoice)
{
    // Only the user filter selects entry 1. The None filter and a number outside the listed
    // filters, such as 42, both land on entry 0, so applying never yields an invalid selection for
    // these inputs.
    const std::pair<WaveformFilter, int> cases[] = {{WaveformFilter_User, 1},
                                                    {WaveformFilter_ICDM, 0},
                                                    {WaveformFilter_None, 0},
                                                    {static_cast<WaveformFilter>(42), 0}};
    for (const auto& c : cases) {
        const auto applied = MainWindowConfig::ApplyVRR(VRRSection(4000.0, 1.0, c.first, 0.15), true, 1);
        EXPECT_EQ(applied.weightingIndex, c.second) << c.first;
        // The user file field is enabled exactly when entry 1 is selected, so the two results may
        // not drift apart.
        EXPECT_EQ(applied.userFileEnabled, c.second == 1) << c.first;
    }
    EXPECT_EQ(MainWindowConfig::VRRWeightingFactorForIndex(1), WaveformFilter_User);
    EXPECT_EQ(MainWindowConfig::VRRWeightingFactorForIndex(0), WaveformFilter_ICDM);
    // An index of -1, which wxWidgets controls use for no selection, is saved as ICDM. Together
    // with the table above this means a stored None comes back as ICDM after one apply and save.
    EXPECT_EQ(MainWindowConfig::VRRWeightingFactorForIndex(-1), WaveformFilter_ICDM);
}

TEST(MainWindowConfigApply, ColourSpaceModeSelectsItsButton)
{
    // The ids don't follow the order of the modes (1 gives 11004, 5 gives 11003, 7 gives 11002),
    // so they can't be worked out as an offset. Modes without a button of their own, such as 2, -1
    // and 15, fall back to 11001, the button of mode 0.
    const std::pair<int, int> cases[] = {{0, 11001}, {1, 11004}, {3, 11001},  {5, 11003}, {7, 11002},
                                         {9, 11005}, {2, 11001}, {-1, 11001}, {15, 11001}};
    for (const auto& c : cases)
        EXPECT_EQ(MainWindowConfig::ColorModeButtonId(c.first), c.second) << "mode " << c.first;
}

TEST(MainWindowConfigApply, DateIndexOutsideTheThreeLeavesTheFormat)
{
    struct Case {
        int index;
        const char* current;
        const char* applied;
    };
    // Index 3 appears with two different current formats to show that the result follows the
    // current one and isn't some fixed default. In the rows for 0 to 2 the current format differs
    // from the expected one, so a call that changed nothing would fail.
    const Case cases[] = {{0, "%d/%m/%Y", "%Y/%m/%d"}, {1, "%Y/%m/%d", "%d/%m/%Y"}, {2, "%Y/%m/%d", "%m/%d/%Y"},
                          {3, "%Y/%m/%d", "%Y/%m/%d"}, {3, "%d/%m/%Y", "%d/%m/%Y"}, {-1, "%m/%d/%Y", "%m/%d/%Y"}};
    for (const Case& c : cases)
        EXPECT_EQ(U8(MainWindowConfig::DateFormatForIndex(c.index, c.current)), c.applied) << "index " << c.index;
}

TEST(MainWindowConfigApply, ABodyWithoutProbesStoresDefaultWeighting)
{
    // The same section feeds both calls below, so the differences in their results come from the
    // flag alone.
    SettingsWindowConfig section;
    section.SetWeightingFactorSetting("USER");
    section.SetWeightingFactorFilepath("/home/user/weights.csv");

    // With the flag false the section comes back unchanged and nothing has to be stored. The
    // startup work is requested but not yet marked as done.
    const auto withProbe = MainWindowConfig::ApplyWeightingFactor(section, false);
    EXPECT_EQ(U8(withProbe.path), "/home/user/weights.csv");
    EXPECT_TRUE(withProbe.startup);
    EXPECT_FALSE(withProbe.startupDone);
    EXPECT_FALSE(withProbe.storeBack);
    EXPECT_EQ(U8(withProbe.section.GetWeightingFactorSetting()), "USER");

    // With the flag true the result still reports the path that was stored, while the returned
    // section is already reset to DEFAULT with an empty path. storeBack is set because the
    // returned section now differs from the one passed in.
    const auto bodyOnly = MainWindowConfig::ApplyWeightingFactor(section, true);
    EXPECT_EQ(U8(bodyOnly.path), "/home/user/weights.csv");
    EXPECT_TRUE(bodyOnly.startup);
    EXPECT_TRUE(bodyOnly.startupDone);
    EXPECT_TRUE(bodyOnly.storeBack);
    EXPECT_EQ(U8(bodyOnly.section.GetWeightingFactorSetting()), "DEFAULT");
    EXPECT_TRUE(bodyOnly.section.GetWeightingFactorFilepath().empty());

    // A default section requests no startup work, so the request above depends on what was stored.
    EXPECT_FALSE(MainWindowConfig::ApplyWeightingFactor(SettingsWindowConfig(), false).startup);
}

TEST(MainWindowConfigApply, AnyFlickerStandardButJEITABecomesVESA)
{
    struct Case {
        const char* stored;
        const char* current;
        const char* applied;
    };
    // The comparison is exact: neither "jeita" in lower case nor "JEITA " with a trailing space
    // counts as JEITA. The current value is JEITA in each row, so a VESA result can't be the old
    // value left in place.
    const Case cases[] = {{"JEITA", "JEITA", "JEITA"}, {"VESA", "JEITA", "VESA"},   {"", "JEITA", "VESA"},
                          {"jeita", "JEITA", "VESA"},  {"JEITA ", "JEITA", "VESA"}, {"ICDM", "JEITA", "VESA"}};
    for (const Case& c : cases) {
        // The expectation is derived from the applied column, which holds both functions to the
        // same rule: IsVESAStored must be true for "ICDM" as well, since that text is applied as
        // VESA.
        EXPECT_EQ(MainWindowConfig::IsVESAStored(c.stored), std::strcmp(c.applied, "VESA") == 0) << c.stored;
        EXPECT_EQ(U8(MainWindowConfig::FlickerStandardAfterApply(c.stored, c.current)), c.applied) << c.stored;
    }
}

TEST(MainWindowConfigApply, CircuitFromTheStoredSensorAndTheInstrument)
{
    struct Case {
        int current;
        tagMeasurementCircuit stored;
        bool normal, box, colorOnly;
        int circuit;
        // The circuit states to set, in order. A state can be listed even when the circuit ends
        // where it began, as in the last row.
        std::vector<int> updates;
        // Compares the final circuit with the starting one, not the steps between: normal and box
        // together with a stored XYZ go from 1 to 0 and back to 1, which counts as unchanged.
        bool changed;
    };
    // The normal flag lets a stored XYZ select circuit 0. The box flag then forces circuit 1, or
    // circuit 0 when colour only is set as well, whatever is stored. With neither flag the current
    // circuit stays and no update is listed.
    const Case cases[] = {
        {1, MeasurementCircuit_XYZ, true, false, false, 0, {0}, true},
        {1, MeasurementCircuit_Flicker, true, false, false, 1, {}, false},
        {1, MeasurementCircuit_XYZ, false, false, false, 1, {}, false},
        {0, MeasurementCircuit_Flicker, false, true, false, 1, {1}, true},
        {1, MeasurementCircuit_XYZ, true, true, false, 1, {0, 1}, false},
        {1, MeasurementCircuit_Flicker, false, true, true, 0, {0}, true},
        {0, MeasurementCircuit_XYZ, true, false, false, 0, {0}, false},
    };
    for (const Case& c : cases) {
        const auto result = MainWindowConfig::ApplyCircuit(c.current, c.stored, c.normal, c.box, c.colorOnly);
        SCOPED_TRACE(testing::Message() << "current " << c.current << " stored " << c.stored << " normal " << c.normal
                                        << " box " << c.box << " colour only " << c.colorOnly);
        EXPECT_EQ(result.circuit, c.circuit);
        EXPECT_EQ(result.circuitStateUpdates, c.updates);
        EXPECT_EQ(result.changed, c.changed);
    }
}

TEST(MainWindowConfigApply, WaveformFrequencyLabelAndSensor)
{
    // The keys are C strings, so they need EXPECT_STREQ; EXPECT_EQ would compare addresses.
    const auto flicker = MainWindowConfig::WaveformFrequencyLabel(1);
    EXPECT_STREQ(flicker.key, "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL");
    EXPECT_EQ(U8(flicker.value), "20000.0");
    const auto xyz = MainWindowConfig::WaveformFrequencyLabel(0);
    EXPECT_STREQ(xyz.key, "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL");
    EXPECT_EQ(U8(xyz.value), "3000.0");
    // Only circuit 0 gets the XYZ label; another number such as 2 is treated like the flicker
    // circuit.
    EXPECT_STREQ(MainWindowConfig::WaveformFrequencyLabel(2).key, "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL");

    // Sensors 0 to 2 map to the radio of the same number, and values outside that range give -1
    // instead of an index.
    const std::pair<int, int> sensors[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& s : sensors)
        EXPECT_EQ(MainWindowConfig::WaveformSensorRadio(s.first), s.second) << s.first;
}

TEST(MainWindowConfigSave, SettingsSection)
{
    // Saving starts from the present section and overwrites parts of it, so it is filled with
    // values that can be recognised when they are kept.
    SettingsWindowConfig present;
    present.SetSWDateFormat(CSVDateFormat_MMDDYYYY);
    present.SetWeightingFactorSetting("USER");
    present.SetWeightingFactorFilepath("/data/wf.csv");

    struct Case {
        const char* dateFormat;
        tagCSVDateFormat index;
    };
    const Case dates[] = {{"%Y/%m/%d", CSVDateFormat_YYYYMMDD},
                          {"%d/%m/%Y", CSVDateFormat_DDMMYYYY},
                          {"%m/%d/%Y", CSVDateFormat_MMDDYYYY},
                          {"%Y-%m-%d", CSVDateFormat_MMDDYYYY}};  // another format keeps the stored index
    for (const Case& d : dates)
        EXPECT_EQ(MainWindowConfig::SettingsSectionToSave(present, d.dateFormat, false, 1, "JEITA").GetSWDateFormat(),
                  d.index)
            << d.dateFormat;

    // The third argument is the body-only flag and the fourth the circuit. With the flag false the
    // present weighting stays, and circuit 0 is stored as XYZ.
    const SettingsWindowConfig withProbe =
        MainWindowConfig::SettingsSectionToSave(present, "%Y/%m/%d", false, 0, "VESA");
    EXPECT_EQ(U8(withProbe.GetWeightingFactorSetting()), "USER");
    EXPECT_EQ(U8(withProbe.GetWeightingFactorFilepath()), "/data/wf.csv");
    EXPECT_EQ(withProbe.GetFlickerOutputSensor(), MeasurementCircuit_XYZ);
    EXPECT_EQ(U8(withProbe.GetFlickerStandard()), "VESA");

    // The same present section with the flag true loses its user weighting and path, which matches
    // what ApplyWeightingFactor returns for a body alone. Circuit 1 is stored as the flicker
    // sensor.
    const SettingsWindowConfig bodyOnly =
        MainWindowConfig::SettingsSectionToSave(present, "%Y/%m/%d", true, 1, "JEITA");
    EXPECT_EQ(U8(bodyOnly.GetWeightingFactorSetting()), "DEFAULT");
    EXPECT_TRUE(bodyOnly.GetWeightingFactorFilepath().empty());
    EXPECT_EQ(bodyOnly.GetFlickerOutputSensor(), MeasurementCircuit_Flicker);
    EXPECT_EQ(U8(bodyOnly.GetFlickerStandard()), "JEITA");
}

TEST(MainWindowConfigSave, WaveformSection)
{
    // The cutoff 345 and sensor Z differ from the texts, the fallback and the sensor passed below,
    // so a kept value can't be mistaken for a new one.
    WaveformTabConfig present;
    present.SetLowPass(345);
    present.SetSensor(WaveformSensor_Z);

    struct Case {
        const char* lowPass;
        int stored;
    };
    // There are three outcomes. Numbers from 0 to 9999 are stored, numbers outside that range
    // become 200, and text that is not a whole number keeps the present 345. "1,5" belongs to the
    // last group and isn't read as 1.
    const Case lowPasses[] = {{"150", 150}, {"0", 0},     {"9999", 9999}, {"10000", 200},
                              {"-1", 200},  {"abc", 345}, {"1,5", 345},   {"", 345}};
    for (const Case& c : lowPasses)
        EXPECT_EQ(MainWindowConfig::WaveformSectionToSave(present, false, c.lowPass, WaveformSensor_X, false, 0, 64)
                      .GetLowPassValue(),
                  c.stored)
            << "\"" << c.lowPass << "\"";

    // The second argument becomes the sync mode condition and the fifth marks the MX-9 series.
    // Filter entry 4 is stored as the low-pass filter, and entry 7 in the next call as CIE249.
    const WaveformTabConfig older =
        MainWindowConfig::WaveformSectionToSave(present, true, "100", WaveformSensor_X, false, 4, 1024);
    EXPECT_TRUE(older.GetSyncModeCondition());
    EXPECT_EQ(older.GetSensor(), WaveformSensor_X);
    EXPECT_EQ(older.GetWeightingFactor(), WaveformFilter_LowPass);
    EXPECT_EQ(older.GetSamplingNumberValue(), 1024);

    // The MX-9 series' section has no sensor: the present one stays.
    const WaveformTabConfig mx9 =
        MainWindowConfig::WaveformSectionToSave(present, false, "100", WaveformSensor_X, true, 7, 8192);
    EXPECT_FALSE(mx9.GetSyncModeCondition());
    EXPECT_EQ(mx9.GetSensor(), WaveformSensor_Z);
    EXPECT_EQ(mx9.GetWeightingFactor(), WaveformFilter_CIE249);
    EXPECT_EQ(mx9.GetSamplingNumberValue(), 8192);
}

TEST(MainWindowConfigSave, VRRSectionIsFreshFromTheTexts)
{
    // This function takes no present section, unlike the other two save functions. Text that can't
    // be read therefore gives a default and not the value stored before.
    const VRRTabConfig user = MainWindowConfig::VRRSectionToSave("2747.6", "1.500", "0.150", 1);
    EXPECT_EQ(user.GetSamplingFrequency(), 2747.6);
    EXPECT_EQ(user.GetMeasureTime(), 1.5);
    EXPECT_EQ(user.GetVRRFTrendCalInterval(), 0.15);
    EXPECT_EQ(user.GetWeightingFactor(), WaveformFilter_User);
    EXPECT_EQ(MainWindowConfig::VRRSectionToSave("4000.0", "1.000", "0.150", 0).GetWeightingFactor(),
              WaveformFilter_ICDM);
    // Texts that are no numbers leave a fresh section's defaults.
    const VRRTabConfig fresh = MainWindowConfig::VRRSectionToSave("x", "1,5", "", -1);
    // Comparing with a newly made section instead of fixed numbers keeps the test valid if the
    // defaults change.
    EXPECT_EQ(fresh.GetSamplingFrequency(), VRRTabConfig().GetSamplingFrequency());
    EXPECT_EQ(fresh.GetMeasureTime(), VRRTabConfig().GetMeasureTime());
    EXPECT_EQ(fresh.GetVRRFTrendCalInterval(), VRRTabConfig().GetVRRFTrendCalInterval());
    EXPECT_EQ(fresh.GetWeightingFactor(), WaveformFilter_ICDM);
}

TEST(MainWindowConfigRoundTrip, AppliedVRRTextsSaveTheSameSection)
{
    struct Case {
        double frequency, time, trend;
        WaveformFilter weighting;
        int circuit;
    };
    // Each value must fit its text form, one decimal for the frequency and three for time and
    // trend, or the round trip would lose digits. The frequency must also lie in its circuit's
    // range: 2500.0 is valid for circuit 0 but would become 4000.0 with circuit 1.
    const Case cases[] = {{2747.6, 1.5, 0.15, WaveformFilter_User, 1},
                          {200000.0, 0.1, 0.5, WaveformFilter_ICDM, 1},
                          {2500.0, 12.345, 0.125, WaveformFilter_ICDM, 0}};
    for (const Case& c : cases) {
        const VRRTabConfig stored = VRRSection(c.frequency, c.time, c.weighting, c.trend);
        const auto applied = MainWindowConfig::ApplyVRR(stored, true, c.circuit);
        const VRRTabConfig saved = MainWindowConfig::VRRSectionToSave(
            applied.samplingFrequencyText, applied.measureTimeText, applied.trendIntervalText, applied.weightingIndex);
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency);
        // Exact equality is meant: a text such as "2747.6" has to be read back as the very double
        // that was stored.
        EXPECT_EQ(saved.GetSamplingFrequency(), stored.GetSamplingFrequency());
        EXPECT_EQ(saved.GetMeasureTime(), stored.GetMeasureTime());
        EXPECT_EQ(saved.GetVRRFTrendCalInterval(), stored.GetVRRFTrendCalInterval());
        EXPECT_EQ(saved.GetWeightingFactor(), stored.GetWeightingFactor());
    }
}

TEST(MainWindowConfigRoundTrip, DateFormatAndStandardSaveWhatWasApplied)
{
    for (int index = 0; index < 3; ++index) {
        SettingsWindowConfig stored;
        stored.SetSWDateFormat(static_cast<tagCSVDateFormat>(index));
        stored.SetFlickerStandard("VESA");
        stored.SetFlickerOutputSensor(MeasurementCircuit_XYZ);
        const wxString format = MainWindowConfig::DateFormatForIndex(index, "%Y/%m/%d");
        // JEITA is passed as the current standard so that the VESA expected below can only come
        // from the stored section.
        const wxString standard = MainWindowConfig::FlickerStandardAfterApply(stored.GetFlickerStandard(), "JEITA");
        // Saving into a fresh section means that the standard and the date index have to travel
        // through the applied texts, not through the section read earlier.
        const SettingsWindowConfig saved =
            MainWindowConfig::SettingsSectionToSave(SettingsWindowConfig(), format, false, 0, standard);
        EXPECT_EQ(saved.GetSWDateFormat(), stored.GetSWDateFormat());
        EXPECT_EQ(U8(saved.GetFlickerStandard()), "VESA");
        EXPECT_EQ(saved.GetFlickerOutputSensor(), stored.GetFlickerOutputSensor());
    }
}

}  // namespace
