// The stored sections applied to the real window after the instrument was
// examined, the window's state saved back, and the written settings file:
// save then apply gives the same window, and the file matches the golden
// one (also with the process in a decimal-comma locale).
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "InstrumentWindowKit.h"
#include "core/AppConfig.h"
#include "core/Settings.h"
#include "widgets/wxCustomStaticText.h"

namespace DeviceStateTest {
namespace {

class Config : public InstrumentWindow {
protected:
    // Connects, examines, and applies the sections as the window's load does.
    void ConnectAndApply(const mxsim::Instrument& instrument, int probe)
    {
        Connect(instrument, probe, probe);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        m_window->ApplyAppConfig();
    }
    int SelectedColorButton() const
    {
        int selected = -1;
        for (size_t i = 0; i < m_window->colourTab().colorModeButtons.size(); ++i) {
            if (m_window->colourTab().colorModeButtons[i]->isSelected())
                selected = Chroma::FormMain::ID_DATA_SEL_FIRST + static_cast<int>(i);
        }
        return selected;
    }
};

// The stored VRR sampling frequency on the MX-9 with the flicker circuit:
// inside 2747.6 to 200000 Hz (bounds included) it stays, else 4000 Hz.
TEST_F(Config, VRRSamplingFrequencyOnTheMx9)
{
    struct Row {
        double stored;
        const char* field;
        double frequency;
        const char* timeRange;
    };
    const Row rows[] = {
        {2747.6, "2747.6", 2747.6, "(0.100 ~ 109.186)"},
        {200000.0, "200000.0", 200000.0, "(0.100 ~ 1.500)"},
        {2747.5, "4000.0", 4000.0, "(0.100 ~ 75.000)"},
        {200000.1, "4000.0", 4000.0, "(0.100 ~ 75.000)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        VRRTabConfig section;
        section.SetSamplingFrequency(row.stored);
        AppConfig::SetVRRTabConfig(section);
        ConnectAndApply(Mx9(), -1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(m_window->conditions()._circuit, 1);
        EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqText->GetValue(), row.field);
        EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, row.frequency);
        EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqRangeLabel->GetLabel(), "(2747.6 ~ 200000.0)");
        EXPECT_EQ(m_window->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), row.timeRange);
        EXPECT_TRUE(m_window->vrrTab().vrrSamplingFreqText->IsShown());
        EXPECT_FALSE(m_window->vrrTab().vrrFixedFrequencyLabel->IsShown());
        DestroyWindow();
    }
}

// Outside the MX-9 series the VRR tab samples at its fixed 3000 Hz.
TEST_F(Config, VRRFixedFrequencyOutsideTheMx9Series)
{
    VRRTabConfig section;
    section.SetSamplingFrequency(5000.0);
    section.SetMeasureTime(2.5);
    section.SetWeightingFactor(WaveformFilter_User);
    AppConfig::SetVRRTabConfig7(section);
    ConnectAndApply(mxsim::Instrument::ProbeType(810, "40000004"), -1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, 3000.0);
    EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqRangeLabel->GetLabel(), "Sampling frequency: 3000.0 Hz");
    EXPECT_EQ(m_window->vrrTab().vrrObservationTimeLabel->GetLabel(), "Observation time [s]");
    EXPECT_FALSE(m_window->vrrTab().vrrSamplingFreqText->IsShown());
    EXPECT_EQ(m_window->vrrTab().vrrMeasureTimeText->GetValue(), "2.500");
    EXPECT_EQ(m_window->vrrTab().vrrWeightingFactorCmb->GetSelection(), 1);
    EXPECT_TRUE(m_window->vrrTab().vrrUserFilePathText->IsEnabled());
}

TEST_F(Config, ColourSpaceModeSelectsItsButton)
{
    const std::pair<tagDisplayModes, int> rows[] = {
        {DisplayMode_LvXY, 11001},
        {DisplayMode_TcpDuv, 11004},
        {DisplayMode_UV, 11003},
        {DisplayMode_XYZ, 11002},
        {DisplayMode_DominantWavelength, 11005},
        {static_cast<tagDisplayModes>(3), 11001},
    };
    for (const auto& [mode, button] : rows) {
        SCOPED_TRACE(static_cast<int>(mode));
        ColorTabConfig section;
        section.SetColorSpace(mode);
        AppConfig::SetColorTabConfig(section);
        ConnectAndApply(Mx7BodyWithProbes(), 1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(SelectedColorButton(), button);
        EXPECT_EQ(m_window->colorMode, mode == 3 ? 0 : static_cast<int>(mode));
        DestroyWindow();
    }
}

TEST_F(Config, DateFormatByIndex)
{
    const std::pair<tagCSVDateFormat, const char*> rows[] = {{static_cast<tagCSVDateFormat>(0), "%Y/%m/%d"},
                                                             {static_cast<tagCSVDateFormat>(1), "%d/%m/%Y"},
                                                             {static_cast<tagCSVDateFormat>(2), "%m/%d/%Y"},
                                                             {static_cast<tagCSVDateFormat>(3), "%Y/%m/%d"}};
    for (const auto& [index, format] : rows) {
        SCOPED_TRACE(static_cast<int>(index));
        Settings::DateFormat = "%Y/%m/%d";
        SettingsWindowConfig section;
        section.SetSWDateFormat(index);
        AppConfig::SetSettingsWindowConfig(section);
        ConnectAndApply(Mx7BodyWithProbes(), 1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Settings::DateFormat, format);
        DestroyWindow();
    }
}

TEST_F(Config, FlickerStandardOtherThanJEITABecomesVESA)
{
    struct Row {
        const char* stored;
        const char* before;
        const char* after;
    };
    const Row rows[] = {{"VESA", "JEITA", "VESA"}, {"JEITA", "JEITA", "JEITA"}, {"JEITA", "VESA", "VESA"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.stored) + " over " + row.before);
        Settings::FlickerStandards = row.before;
        SettingsWindowConfig section;
        section.SetFlickerStandard(row.stored);
        AppConfig::SetSettingsWindowConfig(section);
        ConnectAndApply(Mx7BodyWithProbes(), 1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Settings::FlickerStandards, row.after);
        // The waveform weighting choice names the standard's filters.
        const std::vector<wxString>& names = Settings::FlickerStandards == "VESA" ? m_window->waveformFilterNamesVesa
                                                                                  : m_window->waveformFilterNamesJeita;
        ASSERT_EQ(m_window->waveformTab().waveformWeightingFactorCmb->GetCount(), names.size());
        EXPECT_EQ(m_window->waveformTab().waveformWeightingFactorCmb->GetString(2), names[2]);
        DestroyWindow();
    }
}

// A body without probes never loads the user weighting file and keeps
// "DEFAULT", when applying and when saving.
TEST_F(Config, BodyWithoutProbesStoresDefault)
{
    SettingsWindowConfig section;
    section.SetWeightingFactorFilepath("/tmp/weights.csv");
    section.SetWeightingFactorSetting("USER");
    AppConfig::SetSettingsWindowConfig(section);
    ConnectAndApply(BodyWithoutProbe(), -1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath(), "");
    EXPECT_TRUE(Settings::IsWeightingFactorStartup);
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_EQ(Settings::IsWeightingFactorPath, "/tmp/weights.csv");

    section.SetWeightingFactorFilepath("/tmp/weights.csv");
    section.SetWeightingFactorSetting("USER");
    AppConfig::SetSettingsWindowConfig(section);
    m_window->SaveAppConfig();
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
}

TEST_F(Config, ProbeBodyKeepsTheUserWeightingFile)
{
    SettingsWindowConfig section;
    section.SetWeightingFactorFilepath("/tmp/weights.csv");
    section.SetWeightingFactorSetting("USER");
    AppConfig::SetSettingsWindowConfig(section);
    ConnectAndApply(Mx7BodyWithProbes(), 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "USER");
    EXPECT_TRUE(Settings::IsWeightingFactorStartup);
    EXPECT_FALSE(Settings::IsWeightingFactorStartupDone);
}

#ifndef DEVICESTATE_COMMA_LOCALE
// What the user left on the window is saved, written, read back by the
// next start and applied again: the same window state, and the file as the
// golden one has it. (In the decimal-comma process the program's locale
// set-up comes first, see ProgramLocaleSetUpGivesPointsInTheSettingsFile.)
TEST_F(Config, SaveThenApplyRoundTripAndTheWrittenFile)
{
    ConnectAndApply(Mx9(), -1);
    ASSERT_FALSE(HasFatalFailure());
    Chroma::FormMain& w = *m_window;
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetId(11003);
    w.colourTab().OnDataSel_Click(click);
    w.waveformTab().waveformSyncCheckBox->SetValue(true);
    w.waveformTab().waveformLowPassText->SetValue("321");
    w.waveformTab().waveformWeightingFactorCmb->SetSelection(3);
    w.waveformTab().waveformSamplingNumberCmb->SetStringSelection("4096");
    w.vrrTab().vrrSamplingFreqText->SetValue("12345.6");
    w.vrrTab().vrrMeasureTimeText->SetValue("2.125");
    w.vrrTab().vrrTrendWindowText->SetValue("0.375");
    w.vrrTab().vrrWeightingFactorCmb->SetSelection(1);
    Settings::DateFormat = "%m/%d/%Y";
    Settings::FlickerStandards = "VESA";

    w.SaveAppConfig();
    ASSERT_TRUE(AppConfig::Save());
    const std::string written = ReadText(SettingsFile(m_home));
    EXPECT_EQ(written, ReadText(std::string(GOLDEN_DIR) + "/vistrel_mx9_saved.xml")) << written;

    // The next start.
    DestroyWindow();
    Settings::SetDefaults();
    AppConfig::ResetForTesting(wxString::FromUTF8(SettingsFile(m_home).c_str()));
    ASSERT_TRUE(AppConfig::Load());
    ConnectAndApply(Mx9(), -1);
    ASSERT_FALSE(HasFatalFailure());
    Chroma::FormMain& again = *m_window;
    EXPECT_EQ(SelectedColorButton(), 11003);
    EXPECT_EQ(again.colorMode, DisplayMode_UV);
    EXPECT_TRUE(again.waveformTab().waveformSyncCheckBox->GetValue());
    EXPECT_EQ(again.waveformTab().waveformLowPassText->GetValue(), "321");
    EXPECT_EQ(again.waveformTab().waveformWeightingFactorCmb->GetSelection(), 3);
    EXPECT_EQ(again.waveformTab().waveformSamplingNumberCmb->GetStringSelection(), "4096");
    EXPECT_EQ(again.vrrTab().vrrSamplingFreqText->GetValue(), "12345.6");
    EXPECT_EQ(again.vrrTab().vrrMeasureTimeText->GetValue(), "2.125");
    EXPECT_EQ(again.vrrTab().vrrTrendWindowText->GetValue(), "0.375");
    EXPECT_EQ(again.vrrTab().vrrWeightingFactorCmb->GetSelection(), 1);
    EXPECT_EQ(Settings::DateFormat, "%m/%d/%Y");
    EXPECT_EQ(Settings::FlickerStandards, "VESA");
    EXPECT_EQ(m_window->conditions()._circuit, 1);

    // Saving the applied window again writes the same file.
    again.SaveAppConfig();
    ASSERT_TRUE(AppConfig::Save());
    EXPECT_EQ(ReadText(SettingsFile(m_home)), written);
}
#endif

// The XYZ circuit stored for a probe instrument is applied and its display
// modes set.
TEST_F(Config, StoredXYZCircuitOnAProbeInstrument)
{
    SettingsWindowConfig section;
    section.SetFlickerOutputSensor(MeasurementCircuit_XYZ);
    AppConfig::SetSettingsWindowConfig(section);
    Connect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    ClearLog();
    m_window->ApplyAppConfig();
    EXPECT_EQ(m_window->conditions()._circuit, 0);
    const std::vector<int> modes(m_wrapper->displayModesSet.begin(), m_wrapper->displayModesSet.begin() + 5);
    EXPECT_EQ(modes, (std::vector<int>{15, 13, 12, 11, 0}));
    EXPECT_EQ(m_window->waveformTab().waveformFrequencyLabel->GetLabel(), "Sampling frequency (XYZ sensor) [Hz]");
    EXPECT_EQ(m_window->waveformTab().waveformSamplingFreqText->GetValue(), "3000.0");
    EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqRangeLabel->GetLabel(), "(2000.0 ~ 3000.0)");
    EXPECT_EQ(m_window->conditions()._vrr_last_circuit, 0);
    EXPECT_EQ(m_window->conditions()._waveform_last_circuit, 0);
}

#ifdef DEVICESTATE_COMMA_LOCALE
// The process starts in the German locale, whose decimal mark is ",". The
// program's own locale set-up then puts the C library into the locale of
// its interface language (English or Japanese), or the C locale where that
// one is not installed: the settings file gets points and reads back what
// was saved. (The record texts follow LC_NUMERIC: in a comma locale kept
// after the set-up they would carry commas.)
TEST_F(Config, ProgramLocaleSetUpGivesPointsInTheSettingsFile)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // The system's own locale folders, as the program sees them.
    const std::string localePath = std::getenv("LOCPATH") != nullptr ? std::getenv("LOCPATH") : "";
    unsetenv("LOCPATH");
    wxLocale* created = nullptr;
    Settings::SetDefaultSystemLocale("Vistrel", &created);
    std::unique_ptr<wxLocale> locale(created);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".") << std::setlocale(LC_NUMERIC, nullptr);

    VRRTabConfig section;
    section.SetSamplingFrequency(12345.6);
    section.SetMeasureTime(2.125);
    section.SetVRRFTrendCalInterval(0.375);
    AppConfig::SetVRRTabConfig(section);
    GammaWindowConfig gamma;
    gamma.SetTarget(2.45);
    AppConfig::SetGammaWindowConfig(gamma);
    ASSERT_TRUE(AppConfig::Save());
    const std::string written = ReadText(SettingsFile(m_home));
    for (const char* element : {"<samplingFrequency>12345.6</samplingFrequency>", "<measureTime>2.125</measureTime>",
                                "<VRRFTrendCalInterval>0.375</VRRFTrendCalInterval>", "<target>2.45</target>"})
        EXPECT_NE(written.find(element), std::string::npos) << element << "\n" << written;
    AppConfig::ResetForTesting(wxString::FromUTF8(SettingsFile(m_home).c_str()));
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_DOUBLE_EQ(AppConfig::GetVRRTabConfig().GetSamplingFrequency(), 12345.6);
    EXPECT_DOUBLE_EQ(AppConfig::GetGammaWindowConfig().GetTarget(), 2.45);

    locale.reset();
    setenv("LOCPATH", localePath.c_str(), 1);
    std::setlocale(LC_ALL, before.c_str());
}
#endif

}  // namespace
}  // namespace DeviceStateTest
