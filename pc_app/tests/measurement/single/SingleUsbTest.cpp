// Single measurements of the main window against simulated instruments on
// emulated USB, through the real wrapper and SDK: the result of each tab
// as the simulated light gives it, in the row, the current value and the
// status strip; the MX-9's shutter around the measurement; a measurement
// the instrument flags with code 20.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/stattext.h>

#include "SingleKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// Measures once on a tab with MeasureOnce, then compares the stored record with what the grid, the
// labels and the status strip show. Expected texts mostly come from the same Formatter call on the
// stored record, so the numbers themselves are checked separately against the simulated light. The
// shutter tests read the simulator's command log instead, and the code 20 test replaces the box
// answer to see the moment a message appears. Each test opens its own instrument and counts
// records from an empty list, so an additional measurement in a test changes the sizes expected
// after it.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_single_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;
using MeasurementTest::MeasureOnce;
using MeasurementTest::SelectTab;

// The D65 light of the simulated probes: Y 100 cd/m2.
constexpr double kLv = 100.0;
// Chromaticity is each component's share of the sum X + Y + Z, here 303.93: x = 95.047 / 303.93,
// about 0.3127, and y = 100 / 303.93, about 0.3290.
constexpr double kX = 95.047 / (95.047 + 100.0 + 108.883);
constexpr double kY = 100.0 / (95.047 + 100.0 + 108.883);

class SingleUsb : public MeasurementTest::SimWindowTest {
protected:
    void ExpectIdle() { MeasurementTest::ExpectIdle(m_window); }
    // The status strip shows the record's measurement time in seconds.
    void ExpectTimeShown(const MX_SDK::MeasureData& record)
    {
        // The strip's first value must equal the record's own start-to-end time divided by 1000,
        // so a difference of 12 is shown as 0.012. The check for more than zero needs a
        // measurement that lasts at least one clock tick, which the look hook in MeasureEachTab
        // provides.
        const Chroma::StatusStripState& state = m_window->statusPanel->GetState();
        EXPECT_EQ(state.statusKind, 1);
        EXPECT_DOUBLE_EQ(
            state.first,
            FormMain::GetMeasurementSpeed(record.getStartMeasureTime(), record.getEndMeasureTime()) / 1000.0);
        EXPECT_GT(state.first, 0.0);
    }
    void MeasureEachTab(bool mx9);
};

// Goes through the tabs in one window, one measurement each, so every list is expected to hold
// exactly one record. A failed ASSERT returns from this helper at once and leaves out the
// remaining tabs. The mx9 flag only decides whether the VRR part is compulsory.
void SingleUsb::MeasureEachTab(bool mx9)
{
    // Each measurement takes the instrument a few milliseconds, as a real
    // one's does: a reply within the clock's millisecond would show 0 s.
    struct Unhook {
        mxsim::Simulator& sim;
        // The destructor takes the hook off on every way out, including the early return of a
        // failed ASSERT.
        ~Unhook() { sim.SetLookHook(nullptr); }
    } unhook{*m_sim};
    m_sim->SetLookHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
    // Colour: the simulated light in the list, the row, the current values.
    SelectTab(m_window, Chroma::MainTabColor);
    ASSERT_TRUE(MeasureOnce(m_window)) << m_sim->Log().Dump();
    ExpectIdle();
    ASSERT_EQ(m_window->session().MeasList.Size(), 1u);
    const MX_SDK::ColorMeasureData colour = m_window->session().MeasList.Copy().back();
    EXPECT_NEAR(colour.getLv(), kLv, 1e-3);
    EXPECT_NEAR(colour.getsX(), kX, 1e-4);
    EXPECT_NEAR(colour.getsY(), kY, 1e-4);
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
    // Column 5 of the row and the first value label must both carry the Lv text of the same
    // record.
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(0, 5), Chroma::Formatter::getLv(colour));
    EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(), Chroma::Formatter::getLv(colour));
    EXPECT_EQ(m_window->colourTab().colorValueLabels[1]->GetLabel(), Chroma::Formatter::getsX(colour));
    EXPECT_EQ(m_window->colourTab().colorValueLabels[2]->GetLabel(), Chroma::Formatter::getsY(colour));
    ExpectTimeShown(colour);

    // FMA: a steady light has no flicker.
    SelectTab(m_window, Chroma::MainTabFMA);
    ASSERT_TRUE(MeasureOnce(m_window)) << m_sim->Log().Dump();
    ExpectIdle();
    ASSERT_EQ(m_window->session().FMAList.Size(), 1u);
    EXPECT_NEAR(m_window->session().FMAList.Copy().back().getFMA(), 0.0, 1e-6);
    EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), 1);
    EXPECT_EQ(m_window->fmaTab().fmaValueLabel->GetLabel(),
              Chroma::Formatter::getFMA(m_window->session().FMAList.Copy().back()));
    ExpectTimeShown(m_window->session().FMAList.Copy().back());
    EXPECT_TRUE(m_window->session()._isMeasureThreadFinished);

    // JEITA/VESA: a result row with the spectrum at the tab's frequencies.
    SelectTab(m_window, Chroma::MainTabJEITA);
    ASSERT_TRUE(MeasureOnce(m_window)) << m_sim->Log().Dump();
    ExpectIdle();
    ASSERT_EQ(m_window->session().JEITAList.Size(), 1u);
    EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 1);
    EXPECT_EQ(m_window->session().JEITAList.Copy().back().getErrCode(), 0);
    // Compares the whole frequency list, so a missing, additional or reordered frequency fails
    // too.
    EXPECT_EQ(m_window->session().JEITAList.Copy().back().getSpectrumFreq(), m_window->jeitaSpectrumFrequencies);
    m_window->session().jeitaSamples.Update([&](auto& jeita) {
        // The key is checked first because at() throws when it is absent. The ASSERT returns from
        // the lambda only, so the time check after the Update still runs.
        ASSERT_EQ(jeita.series.data.count(1), 1u);
        EXPECT_FALSE(jeita.series.data.at(1).empty());
    });
    ExpectTimeShown(m_window->session().JEITAList.Copy().back());

    // Waveform: the luminance series of the steady light.
    if (m_window->sdk->IsWaveformSupported()) {
        SelectTab(m_window, Chroma::MainTabWaveform);
        ASSERT_TRUE(MeasureOnce(m_window)) << m_sim->Log().Dump();
        ExpectIdle();
        ASSERT_EQ(m_window->session().WAVEFORMList.Size(), 1u);
        const MX_SDK::Waveform_MeasureData waveform = m_window->session().WAVEFORMList.Copy().back();
        // A steady light has equal average, minimum and maximum, so all three must lie between
        // 99.5 and 100.5. The tolerance is wider than the 0.001 of the colour result.
        EXPECT_NEAR(waveform.average[1], kLv, 0.5);
        EXPECT_NEAR(waveform.minimum[1], kLv, 0.5);
        EXPECT_NEAR(waveform.maximum[1], kLv, 0.5);
        EXPECT_TRUE(m_window->session()._waveform_last_result_valid);
        // The average is shown in a different widget by device: a grid cell when IsMX9ADevice is
        // set, a label otherwise. The expected text is the same for both.
        EXPECT_EQ(Settings::IsMX9ADevice ? m_window->waveformTab().waveformWeightedDataGrid->GetCellValue(3, 2)
                                         : m_window->waveformTab().waveformAveValue->GetLabel(),
                  Chroma::Formatter::getAveExponential(waveform, 1));
        EXPECT_EQ(m_window->waveformTab().waveformFlickerCaption->GetLabel(),
                  wxGetTranslation("WAVEFORM_FLICKER_UPDATED_LABEL"));
        ExpectTimeShown(waveform);
    }

    // VRR: one record, one trend entry, one graph entry, one row.
    if (mx9 || m_window->sdk->IsVRRSupported()) {
        SelectTab(m_window, Chroma::MainTabVRR);
        ASSERT_TRUE(MeasureOnce(m_window)) << m_sim->Log().Dump();
        ExpectIdle();
        ASSERT_EQ(m_window->session().VRRList.Size(), 1u);
        EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), 1u);
        EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 1u);
        // The selection is a zero-based index, so 0 is the only record.
        EXPECT_EQ(m_window->session()._currentVRRSelection, 0);
        EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), 1);
        EXPECT_FALSE(m_window->session().VRRList.CopyCompanion().trends.back().time.empty());
        ExpectTimeShown(m_window->session().VRRList.Copy().back().waveform);
    }
}

TEST_F(SingleUsb, EachTabOfAnMX7Body)
{
    Open(MeasurementTest::Mx7Body(), false);
    MeasureEachTab(false);
}

TEST_F(SingleUsb, EachTabOfAnMX9)
{
    Open(MeasurementTest::Mx9(), true);
    // Checked before the measurements because MeasureEachTab chooses the widget for the waveform
    // average by this setting.
    ASSERT_TRUE(Settings::IsMX9ADevice);
    MeasureEachTab(true);
}

// The shutter commands of the transcript and where they lie among the
// colour measurement's commands.
TEST_F(SingleUsb, TheMX9ShutterOpensBeforeAndClosesAfterOnlyWithTheSetting)
{
    Open(MeasurementTest::Mx9(), true);
    SelectTab(m_window, Chroma::MainTabColor);
    ClearLog();
    // The setting is static and outlives a test, so both halves set it explicitly instead of
    // relying on its current value.
    Settings::IsShutterClose = false;
    ASSERT_TRUE(MeasureOnce(m_window));
    EXPECT_TRUE(CommandsStarting("DMT").empty()) << m_sim->Log().Dump();
    const std::vector<std::string> plain = Commands();

    // Drops the first run's commands, so that the positions below refer to the second measurement
    // alone. The measurement list is not emptied, hence the two records at the end.
    ClearLog();
    Settings::IsShutterClose = true;
    ASSERT_TRUE(MeasureOnce(m_window));
    const std::vector<std::string> commands = Commands();
    // Opened (1) before the measurement's command, closed (0) after it.
    const auto position = [&](const std::string& command) {
        // Gives the index of the first match, or the size of the list when the command was not
        // sent.
        return std::find(commands.begin(), commands.end(), command) - commands.begin();
    };
    const long measure = position("XYZ,1");
    // Without this check a missing measurement command would get the list's size as its position,
    // and an open command anywhere would count as coming before it.
    ASSERT_LT(measure, static_cast<long>(commands.size())) << m_sim->Log().Dump();
    EXPECT_LT(position("DMT,1,1"), measure) << m_sim->Log().Dump();
    EXPECT_GT(position("DMT,1,0"), measure) << m_sim->Log().Dump();
    // A missing close command would pass the comparison above: with six commands and the
    // measurement at 3, its position would be 6, which is greater than 3. Only this bound catches
    // it.
    EXPECT_LT(position("DMT,1,0"), static_cast<long>(commands.size()));
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "XYZ,1"), 1);
    // Exactly one open and one close: a repeated shutter command would not show in the positions,
    // which find first matches only.
    EXPECT_EQ(CommandsStarting("DMT").size(), 2u);
    EXPECT_EQ(m_window->session().MeasList.Size(), 2u);
}

TEST_F(SingleUsb, AnMX7BodySendsNoShutterCommandWithTheSetting)
{
    Open(MeasurementTest::Mx7Body(), false);
    SelectTab(m_window, Chroma::MainTabColor);
    ClearLog();
    // Same setting as in the MX-9 test, so the absence of shutter commands comes from the body and
    // not from the setting.
    Settings::IsShutterClose = true;
    ASSERT_TRUE(MeasureOnce(m_window));
    EXPECT_TRUE(CommandsStarting("DMT").empty()) << m_sim->Log().Dump();
    EXPECT_EQ(m_window->session().MeasList.Size(), 1u);
}

TEST_F(SingleUsb, Code20AddsTheRowThenShowsTheRangeText)
{
    Open(MeasurementTest::Mx7Body(), false);
    SelectTab(m_window, Chroma::MainTabColor);
    m_sim->Update([](mxsim::Instrument& in) { in.FindProbe(1)->settings["measure.error"] = "20"; });
    // The row count is taken inside the box answer, while the message is being shown. Counting
    // after the run could not tell whether the row or the box came first.
    std::size_t rowsWhenShown = 0;
    std::vector<Chroma::Seams::ShownBox> shown;
    Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
        rowsWhenShown = static_cast<std::size_t>(m_window->colourTab().colorDataGrid->GetNumberRows());
        shown.push_back(box);
        return 4;
    });
    // The outcome is kept and asserted only after the previous answer is back. An ASSERT here
    // could return with the lambda still installed, and it refers to local variables of this test.
    const bool ended = MeasureOnce(m_window);
    Chroma::Seams::SetBoxAnswer(previous);
    ASSERT_TRUE(ended);
    ExpectIdle();
    ASSERT_EQ(m_window->session().MeasList.Size(), 1u);
    EXPECT_EQ(m_window->session().MeasList.Copy().back().getErrCode(), 20);
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
    // Guards the access to shown[0] below, and also fails if the message appears twice.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(rowsWhenShown, 1u) << "the row comes first";
    EXPECT_EQ(shown[0].message, m_window->GetER20MessageString(0.5, 240.0, false));
    EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
}

}  // namespace
