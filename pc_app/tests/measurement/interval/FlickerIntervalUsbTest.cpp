// Interval runs of the JEITA/VESA, waveform and VRR tabs against simulated
// instruments of both families on emulated USB, through the real wrapper
// and SDK: each result is stored with its series and shown; the JEITA
// fixed-frequency mode measures at the instrument's refreshed list.
// (The fixed-frequency mode runs on the MX-9: there the instrument gives
// the fixed-frequency list.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// Drives whole interval runs through the main window: a test opens a simulated instrument, lets
// RunIntervalToEnd carry one tab's run to its end, then compares the session's stores with what
// the tab displays. The parameterised test does this once per instrument family, running up to
// three tabs one after another in the same window. The fixed-frequency test follows the frequency
// list from one measurement to the next. The window is used only inside RunInMainLoop; a failed
// ASSERT there leaves just the lambda, so the checks that depend on it sit in the same lambda.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_flicker_interval_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct Family {
    const char* name;
    bool mx9;
};
// The order counts: the fixed-frequency test takes the MX9 by its index, 1.
const Family kFamilies[] = {{"MX7", false}, {"MX9", true}};

class FlickerIntervalUsb : public MeasurementTest::SimWindowTest {
protected:
    void OpenFamily(const Family& f) { Open(f.mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), f.mx9); }
    // Asks the SDK of the open window, so OpenFamily has to come first. A tab other than waveform
    // and VRR counts as supported.
    bool Supports(MainTab tab) const
    {
        if (tab == Chroma::MainTabWaveform)
            return m_window->sdk->IsWaveformSupported();
        if (tab == Chroma::MainTabVRR)
            return Settings::IsMX9ADevice || m_window->sdk->IsVRRSupported();
        return true;
    }
};

class FlickerIntervalFamilies : public FlickerIntervalUsb, public ::testing::WithParamInterface<Family> {};

// The tabs share one window and session: each block starts its own run and looks only at its own
// list, so the counts 4, 3 and 3 don't add up.
TEST_P(FlickerIntervalFamilies, EachFlickerTabStoresAndShowsEveryResult)
{
    const Family f = GetParam();
    {
        RunnerKit::RunInMainLoop([&] {
            OpenFamily(f);
            ASSERT_TRUE(MeasurementTest::RunIntervalToEnd(m_window, Chroma::MainTabJEITA, 4, std::chrono::seconds(60)))
                << m_sim->Log().Dump();
            MeasurementTest::ExpectIntervalIdle(m_window);
            ASSERT_EQ(m_window->session().JEITAList.Size(), 4u);
            EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 4);
            MeasurementTest::ExpectInMeasuredOrder(m_window->session().JEITAList.Copy());
            for (const MX_SDK::JEITA_MeasureData& r : m_window->session().JEITAList.Copy()) {
                EXPECT_EQ(r.getErrCode(), 0);
                // One spectrum value for each frequency in the window's list.
                EXPECT_EQ(r.getSpectrum().size(), m_window->jeitaSpectrumFrequencies.size());
            }
            m_window->session().jeitaSamples.Update([&](auto& jeita) { EXPECT_FALSE(jeita.series.data[1].empty()); });

            // An instrument without the function skips the block and the test still passes.
            if (Supports(Chroma::MainTabWaveform)) {
                ASSERT_TRUE(
                    MeasurementTest::RunIntervalToEnd(m_window, Chroma::MainTabWaveform, 3, std::chrono::seconds(60)))
                    << m_sim->Log().Dump();
                MeasurementTest::ExpectIntervalIdle(m_window);
                ASSERT_EQ(m_window->session().WAVEFORMList.Size(), 3u);
                MeasurementTest::ExpectInMeasuredOrder(m_window->session().WAVEFORMList.Copy());
                // The size assertion above guarantees that back() has an element.
                const MX_SDK::Waveform_MeasureData newest = m_window->session().WAVEFORMList.Copy().back();
                // The steady simulated light of 100 cd/m2.
                EXPECT_NEAR(newest.average[1], 100.0, 0.5);
                EXPECT_FALSE(newest.svmError);
                EXPECT_TRUE(m_window->session()._waveform_last_result_valid);
                EXPECT_GT(m_window->session()._waveform_last_measure_time, 0.0);
                // The same average is displayed in a grid cell on the MX9A and in a label
                // otherwise. The expected text comes from the formatter, so the check covers the
                // value and its rounding.
                EXPECT_EQ(Settings::IsMX9ADevice ? m_window->waveformTab().waveformWeightedDataGrid->GetCellValue(3, 2)
                                                 : m_window->waveformTab().waveformAveValue->GetLabel(),
                          Chroma::Formatter::getAveExponential(newest, 1));
            }

            if (Supports(Chroma::MainTabVRR)) {
                ASSERT_TRUE(
                    MeasurementTest::RunIntervalToEnd(m_window, Chroma::MainTabVRR, 3, std::chrono::seconds(60)))
                    << m_sim->Log().Dump();
                MeasurementTest::ExpectIntervalIdle(m_window);
                ASSERT_EQ(m_window->session().VRRList.Size(), 3u);
                // Records, trends and graph entries have to grow in step: three results give three
                // of each, since they are matched by index.
                EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), 3u);
                EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 3u);
                // Zero-based, so 2 selects the newest of the three.
                EXPECT_EQ(m_window->session()._currentVRRSelection, 2);
                EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), 3);
                for (const MX_SDK::VRRData& entry : m_window->session().VRRList.CopyCompanion().trends)
                    EXPECT_FALSE(entry.time.empty());
                EXPECT_TRUE(m_window->session().VRRList.Copy().back().valid);
                EXPECT_TRUE(m_window->session().VRR_last_result_valid);
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FlickerIntervalFamilies, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// The run starts from a list of the test's choosing; the instrument then replaces it, and each
// record must tell which list it started from and which it measured at.
TEST_F(FlickerIntervalUsb, JeitaFixedFrequencyMeasuresAtTheRefreshedList)
{
    RunnerKit::RunInMainLoop([&] {
        OpenFamily(kFamilies[1]);
        // Set before the start, because a run works on the conditions it copied when it began.
        m_window->conditions().JEITAModeSelected = 1;
        const std::vector<double> selected{10.0, 20.0, 30.0};
        m_window->jeitaSpectrumFrequencies = selected;
        ClearLog();
        ASSERT_TRUE(MeasurementTest::RunIntervalToEnd(m_window, Chroma::MainTabJEITA, 3, std::chrono::seconds(60)))
            << m_sim->Log().Dump();
        // What the instrument makes of the fixed-frequency list with the
        // run's parameters.
        std::vector<double> refreshed;
        ASSERT_EQ(m_wrapper->getValidJEITASpectrumFrequency(refreshed, 1, true), 0);
        ASSERT_FALSE(refreshed.empty());
        // The order list holds 13 entries, so a longer list would put the slice taken below out of
        // range.
        ASSERT_LE(refreshed.size(), 13u);
        // Were both lists equal, the checks below couldn't tell a refreshed list from the selected
        // one.
        ASSERT_NE(refreshed, selected);
        ASSERT_EQ(m_window->session().JEITAList.Size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const MX_SDK::JEITA_MeasureData r = m_window->session().JEITAList.Copy()[i];
            // The first measurement starts from the selected list, the later
            // ones from the list the one before refreshed.
            const std::vector<double>& start = i == 0 ? selected : refreshed;
            const std::vector<double>& orders = r.getFixedSpectrumFreq();
            // Only the front of the order list is compared, as long as the starting list: three
            // entries for the first record, refreshed.size() for the later ones.
            EXPECT_EQ(std::vector<double>(orders.begin(), orders.begin() + static_cast<long>(start.size())), start);
            // This holds for the first record too, so the refresh comes before the result is
            // stored.
            EXPECT_EQ(r.getSpectrumFreq(), refreshed);
            EXPECT_EQ(r.getSpectrum().size(), refreshed.size());
            EXPECT_EQ(r.getListMode(), 1);
        }
        // The tab shows the list the run measured at.
        EXPECT_EQ(m_window->jeitaSpectrumFrequencies, refreshed);
    });
}

}  // namespace
