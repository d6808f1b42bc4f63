// Interval runs of the JEITA/VESA, waveform and VRR tabs against simulated
// instruments of both families on emulated USB, through the real wrapper
// and SDK: each result is stored with its series and shown; the JEITA
// fixed-frequency mode measures at the instrument's refreshed list; runs of
// 1000 results with instant replies keep every result, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_flicker_interval_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;

struct Family {
    const char* name;
    bool mx9;
};
const Family kFamilies[] = {{"MX7", false}, {"MX9", true}};

class FlickerIntervalUsb : public MeasurementTest::SimWindowTest {
protected:
    void OpenFamily(const Family& f) { Open(f.mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), f.mx9); }
    bool Supports(MainTab tab) const
    {
        if (tab == Chroma::MainTabWaveform)
            return m_window->sdk->IsWaveformSupported();
        if (tab == Chroma::MainTabVRR)
            return Settings::IsMX9ADevice || m_window->sdk->IsVRRSupported();
        return true;
    }
    // A run of count on the tab at 0 s, awaited to its end.
    ::testing::AssertionResult RunInterval(MainTab tab, long count, std::chrono::seconds deadline)
    {
        MeasurementTest::SelectTab(m_window, tab);
        MeasurementTest::StartInterval(m_window, count, 0, true);
        const ::testing::AssertionResult ended = MeasurementTest::WaitForIntervalEnd(deadline);
        TestSupport::ProcessPendingEvents();
        return ended;
    }
    // Every stored record in the order it was measured.
    template <class Record>
    static void ExpectInMeasuredOrder(const std::vector<Record>& list)
    {
        for (size_t i = 1; i < list.size(); ++i)
            ASSERT_LE(list[i - 1].getEndMeasureTime(), list[i].getStartMeasureTime()) << i;
    }
};

class FlickerIntervalFamilies : public FlickerIntervalUsb, public ::testing::WithParamInterface<Family> {};

TEST_P(FlickerIntervalFamilies, EachFlickerTabStoresAndShowsEveryResult)
{
    const Family f = GetParam();
    {
        RunnerKit::RunInMainLoop([&] {
            OpenFamily(f);
            ASSERT_TRUE(RunInterval(Chroma::MainTabJEITA, 4, std::chrono::seconds(60))) << m_sim->Log().Dump();
            MeasurementTest::ExpectIntervalIdle(m_window);
            ASSERT_EQ(FormMain::_JEITAList.size(), 4u);
            EXPECT_EQ(m_window->jeitaDataGrid->GetNumberRows(), 4);
            ExpectInMeasuredOrder(FormMain::_JEITAList);
            for (const MX_SDK::JEITA_MeasureData& r : FormMain::_JEITAList) {
                EXPECT_EQ(r.getErrCode(), 0);
                EXPECT_EQ(r.getSpectrum().size(), m_window->jeitaSpectrumFrequencies.size());
            }
            {
                wxMutexLocker lock(FormMain::_mutexWaveform);
                EXPECT_FALSE(FormMain::_waveformData.data[1].empty());
            }

            if (Supports(Chroma::MainTabWaveform)) {
                ASSERT_TRUE(RunInterval(Chroma::MainTabWaveform, 3, std::chrono::seconds(60))) << m_sim->Log().Dump();
                MeasurementTest::ExpectIntervalIdle(m_window);
                ASSERT_EQ(FormMain::_WAVEFORMList.size(), 3u);
                ExpectInMeasuredOrder(FormMain::_WAVEFORMList);
                const MX_SDK::Waveform_MeasureData& newest = FormMain::_WAVEFORMList.back();
                // The steady simulated light of 100 cd/m2.
                EXPECT_NEAR(newest.average[1], 100.0, 0.5);
                EXPECT_FALSE(newest.svmError);
                EXPECT_TRUE(FormMain::_waveform_last_result_valid);
                EXPECT_GT(FormMain::_waveform_last_measure_time, 0.0);
                EXPECT_EQ(m_window->waveformShownRecord.average[1], newest.average[1]);
            }

            if (Supports(Chroma::MainTabVRR)) {
                ASSERT_TRUE(RunInterval(Chroma::MainTabVRR, 3, std::chrono::seconds(60))) << m_sim->Log().Dump();
                MeasurementTest::ExpectIntervalIdle(m_window);
                ASSERT_EQ(FormMain::_VRRList.size(), 3u);
                EXPECT_EQ(FormMain::_VRRCount.size(), 3u);
                EXPECT_EQ(FormMain::_VRRGraphHistory.size(), 3u);
                EXPECT_EQ(FormMain::_currentVRRSelection, 2);
                EXPECT_EQ(m_window->vrrDataGrid->GetNumberRows(), 3);
                for (const MX_SDK::VRRData& entry : FormMain::_VRRCount)
                    EXPECT_FALSE(entry.time.empty());
                EXPECT_TRUE(FormMain::_VRRList.back().valid);
                EXPECT_TRUE(std::isfinite(FormMain::_VRRList.back().vrrAve));
                EXPECT_TRUE(FormMain::_VRR_last_result_valid);
            }
        });
    }
}

TEST_P(FlickerIntervalFamilies, JeitaFixedFrequencyMeasuresAtTheRefreshedList)
{
    const Family f = GetParam();
    {
        RunnerKit::RunInMainLoop([&] {
            OpenFamily(f);
            FormMain::_JEITAModeSelected = 1;
            const std::vector<double> selected{10.0, 20.0, 30.0};
            m_window->jeitaSpectrumFrequencies = selected;
            // What the instrument makes of the fixed-frequency list.
            std::vector<double> refreshed;
            ASSERT_EQ(m_wrapper->getValidJEITASpectrumFrequency(refreshed, 1, true), 0);
            ASSERT_FALSE(refreshed.empty());
            ClearLog();
            ASSERT_TRUE(RunInterval(Chroma::MainTabJEITA, 3, std::chrono::seconds(60))) << m_sim->Log().Dump();
            ASSERT_EQ(FormMain::_JEITAList.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const MX_SDK::JEITA_MeasureData& r = FormMain::_JEITAList[i];
                // The first measurement starts from the selected list, the
                // later ones from the list the previous one refreshed.
                const std::vector<double>& start = i == 0 ? selected : refreshed;
                const std::vector<double>& orders = r.getFixedSpectrumFreq();
                if (start.size() <= orders.size())
                    EXPECT_EQ(std::vector<double>(orders.begin(), orders.begin() + static_cast<long>(start.size())),
                              start);
                EXPECT_EQ(r.getSpectrumFreq(), refreshed);
                EXPECT_EQ(r.getSpectrum().size(), refreshed.size());
                EXPECT_EQ(r.getListMode(), 1);
            }
            // The tab shows the list the run measured at.
            EXPECT_EQ(m_window->jeitaSpectrumFrequencies, refreshed);
            FormMain::_JEITAModeSelected = 0;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FlickerIntervalFamilies, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

TEST_F(FlickerIntervalUsb, AThousandInstantResultsOnEachFlickerTabKeepEveryResultInOrder)
{
    RunnerKit::RunInMainLoop([&] {
        OpenFamily(kFamilies[1]);
        // The simulated instrument answers at once.
        ASSERT_TRUE(RunInterval(Chroma::MainTabJEITA, 1000, std::chrono::seconds(600))) << m_sim->Log().Dump();
        ASSERT_EQ(FormMain::_JEITAList.size(), 1000u);
        EXPECT_EQ(m_window->jeitaDataGrid->GetNumberRows(), 1000);
        ExpectInMeasuredOrder(FormMain::_JEITAList);
        EXPECT_EQ(FormMain::_intervalCurrentCount, 1000);

        ASSERT_TRUE(RunInterval(Chroma::MainTabWaveform, 1000, std::chrono::seconds(600))) << m_sim->Log().Dump();
        ASSERT_EQ(FormMain::_WAVEFORMList.size(), 1000u);
        ExpectInMeasuredOrder(FormMain::_WAVEFORMList);
        EXPECT_EQ(m_window->shownCurrentCount, 1000);

        ASSERT_TRUE(RunInterval(Chroma::MainTabVRR, 1000, std::chrono::seconds(600))) << m_sim->Log().Dump();
        // The newest 100, each beside its own series set and graph entry.
        ASSERT_EQ(FormMain::_VRRList.size(), 100u);
        EXPECT_EQ(FormMain::_VRRCount.size(), 100u);
        EXPECT_EQ(FormMain::_VRRGraphHistory.size(), 100u);
        EXPECT_EQ(FormMain::_currentVRRSelection, 99);
        EXPECT_EQ(FormMain::_intervalCurrentCount, 1000);
        std::vector<MX_SDK::Waveform_MeasureData> embedded;
        for (const MX_SDK::VRR_MeasureData& r : FormMain::_VRRList)
            embedded.push_back(r.waveform);
        ExpectInMeasuredOrder(embedded);
        MeasurementTest::ExpectIntervalIdle(m_window);
    });
}

}  // namespace
