// The waveform tab's results on the real main window against a simulated
// MX-7 body and MX-9A on emulated USB: a measurement of a light modulated
// at 100 Hz by 10 % in both layouts, hand-made records for the weighted-data
// grid, the depth status and the SVM codes, the clear button's question, and
// the screenshot build/screens/waveform_results_mx9a.png.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <wx/translation.h>

#include "SingleKit.h"
#include "TabsKit.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// Compares what the waveform tab shows with the record it was given. Records come either from a
// measurement on the simulated instrument or from Record(), whose numbers are chosen by hand;
// Measure() and Show() bring them into the session's list and onto the tab. The expected texts are
// made by the program's own Formatter, so the tests check that the right statistic reaches the
// right label or cell and not how numbers are written. The series flag selects the layout that the
// shared helpers work on.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_results_test");

using Chroma::Formatter;
using Chroma::FormMain;
using Chroma::WaveformTab;

template <class Base>
class Results : public Base {
protected:
    // Puts the modulated light on each probe of the base fixture's instrument. An amplitude of 0.1
    // swings the light between 0.9 and 1.1 of its mean, so (1.1 - 0.9) / (1.1 + 0.9) gives the
    // modulation depth of 10 % that a test expects.
    mxsim::Instrument MakeInstrument() override
    {
        mxsim::Instrument instrument = Base::MakeInstrument();
        for (mxsim::Probe& probe : instrument.probes)
            probe.light.modulation = mxsim::Modulation::SumOfSines({{100.0, 0.1, 0.0}});
        return instrument;
    }
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        // The answer functions capture local variables of the test by reference, and these are
        // gone by now. The hook is removed first so that a box opened during the tear-down cannot
        // call one of them.
        Chroma::Seams::SetBoxAnswer(nullptr);
        Base::TearDown();
        // The flag outlives the window, so it is reset for the tests that follow in the same
        // process.
        Settings::IsMX9ADevice = false;
        wxTranslations::Set(nullptr);
    }
    WaveformTab& Tab() { return this->m_window->waveformTab(); }

    // Takes the sampling number itself, such as 2048, not an index into the choice. It expects the
    // list to hold one record afterwards, so call it with no earlier result in the session.
    MX_SDK::Waveform_MeasureData Measure(int samplingNumber)
    {
        Tab().SetWaveformSamplingNumberCmb(samplingNumber);
        MeasurementTest::SelectTab(this->m_window, Chroma::MainTabWaveform);
        // The conditions go to the instrument as the measure button sends them.
        EXPECT_TRUE(this->m_window->ValidateMeasParams());
        EXPECT_TRUE(MeasurementTest::MeasureOnce(this->m_window));
        EXPECT_EQ(this->m_window->session().WAVEFORMList.Size(), 1u);
        // The pending events are worked off before returning, so the labels a test reads next
        // belong to this result.
        TestSupport::ProcessPendingEvents();
        return this->m_window->session().WAVEFORMList.Copy().back();
    }

    // Shows a hand-made record as a result of the layout in use.
    void Show(MX_SDK::Waveform_MeasureData record)
    {
        // The list is replaced by this single record before the display function is called
        // directly, so no instrument takes part. Anything that reads the session sees the same
        // record as the labels.
        this->m_window->session().WAVEFORMList.Update([&](auto& waveforms, auto&) { waveforms.assign(1, record); });
        if (Settings::IsMX9ADevice)
            Tab().DataDisplay_WVFM_NewProbe(record);
        else
            Tab().DataDisplay_WVFM_OldProbe(record);
    }

    std::vector<wxString> Column(int column)
    {
        // Rows 1 to 3 hold maximum, minimum and average, as row 0 is the caption. Values() returns
        // its texts in this same order, so the two can be compared as they are.
        std::vector<wxString> cells;
        for (int row = 1; row <= 3; ++row)
            cells.push_back(Tab().waveformWeightedDataGrid->GetCellValue(row, column));
        return cells;
    }

    void ClickClear()
    {
        wxCustomButton* button =
            Settings::IsMX9ADevice ? Tab().waveformClearButtonNewProbe : Tab().waveformClearButtonOldProbe;
        // No mouse-down is sent, so the button is marked as pressed by hand before the release
        // that makes it a click.
        button->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }
};

class Mx7Results : public Results<TabsKit::Mx7Window> {};
class Mx9Results : public Results<TabsKit::Mx9Window> {};

// A record with five distinct series statistics.
MX_SDK::Waveform_MeasureData Record(int filter, int circuit)
{
    MX_SDK::Waveform_MeasureData record;
    record.weightingFilter = filter;
    record.circuit = circuit;
    // The series differ by 1 in each statistic, so a value in the wrong column is noticed. Series
    // 1, for example, has maximum 11.5, minimum 2.25 and average 6.125.
    for (int series = 0; series < 5; ++series) {
        record.maximum[series] = 10.5 + series;
        record.minimum[series] = 1.25 + series;
        record.average[series] = 5.125 + series;
    }
    record.detectedFreq = 100.0;
    record.flickerValue = -12.5;
    record.modulationDepth = 9.87;
    record.waveformDepth = 19.5;
    return record;
}

// The series is counted from 0 here, while the grid's column for it is one higher.
std::vector<wxString> Values(const MX_SDK::Waveform_MeasureData& r, int series)
{
    return {Formatter::getMaxExponential(r, series), Formatter::getMinExponential(r, series),
            Formatter::getAveExponential(r, series)};
}

const std::vector<wxString> kDashes(3, "----");

TEST_F(Mx9Results, AMeasurementShowsTheRecordsFormattedValues)
{
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    ClickTab(m_window->waveformTabButton);
    const MX_SDK::Waveform_MeasureData r = Measure(8192);
    WaveformTab& t = Tab();
    EXPECT_EQ(t.waveformFlickerValueNewProbe->GetLabel(), Formatter::getFlicker(r));
    EXPECT_EQ(t.waveformDetectedFreqValueNewProbe->GetLabel(), Formatter::getDetectedFreq(r));
    EXPECT_NE(t.waveformDetectedFreqValueNewProbe->GetLabel(), "----");
    // Without weighting the ticked original Y column shows the luminance.
    EXPECT_EQ(Column(2), Values(r, 1));
    // X is not ticked on a fresh window, so its column gets no statistics.
    EXPECT_EQ(Column(1), std::vector<wxString>(3, wxEmptyString));
    // The depth labels carry numbers for a result of 0. Another code replaces them with dashes, so
    // the comparisons below would make no sense.
    ASSERT_EQ(r.depthResult, 0);
    EXPECT_EQ(t.waveformModulationDepthValueNewProbe->GetLabel(), wxString::Format("%.2f", r.modulationDepth));
    EXPECT_EQ(t.waveformDepthValueNewProbe->GetLabel(), wxString::Format("%.2f", r.waveformDepth));
    EXPECT_NEAR(r.modulationDepth, 10.0, 0.5);
    EXPECT_FALSE(t.waveformDepthWarningNewProbe->IsShown());
    // The tab also keeps the latest statistics in fields of its own, which the clear button resets
    // later.
    EXPECT_EQ(m_window->waveformTab()._waveform_last_ave, r.average);
    EXPECT_EQ(m_window->waveformTab()._waveform_last_freq, r.detectedFreq);
    m_window->Refresh();
    m_window->Update();
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "waveform_results_mx9a"));
}

TEST_F(Mx7Results, TheOlderLayoutShowsTheLuminanceStatistics)
{
    const MX_SDK::Waveform_MeasureData r = Measure(2048);
    WaveformTab& t = Tab();
    EXPECT_EQ(t.waveformFlickerValueOldProbe->GetLabel(), Formatter::getFlicker(r));
    EXPECT_EQ(t.waveformDetectedFreqValueOldProbe->GetLabel(), Formatter::getDetectedFreq(r));
    // This layout has three labels for the statistics in place of grid columns, and they show
    // series 1 alone.
    EXPECT_EQ((std::vector<wxString>{t.waveformMaxValue->GetLabel(), t.waveformMinValue->GetLabel(),
                                     t.waveformAveValue->GetLabel()}),
              Values(r, 1));
    EXPECT_EQ(t.waveformFlickerCaption->GetLabel(), wxGetTranslation("WAVEFORM_FLICKER_UPDATED_LABEL"));
}

TEST_F(Mx9Results, TheWeightedGridFollowsTheFilterAndTheCircuit)
{
    WaveformTab& t = Tab();
    // X and Y ticked on both rows.
    for (size_t series : {0u, 1u}) {
        // Both rows are ticked for both series, so differences between the cases come from the
        // filter and the circuit. Z stays unticked and keeps its dashes throughout.
        t.ChannelOriginalCheck(series)->SetValue(true);
        t.ChannelWeightedCheck(series)->SetValue(true);
    }
    // With filter 2, circuit 1 fills the Y column alone, while circuit 0 fills X and Y. For Y the
    // maximum is 11.5 in both cases. With filter 0 the display call writes no value into these
    // columns.
    const struct {
        const char* name;
        int filter, circuit;
        std::vector<wxString> column1, column2, column3;
    } cases[] = {
        {"no weighting", 0, 1, kDashes, kDashes, kDashes},
        {"flicker circuit", 2, 1, kDashes, Values(Record(2, 1), 1), kDashes},
        {"XYZ circuit", 2, 0, Values(Record(2, 0), 0), Values(Record(2, 0), 1), kDashes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The circuit is set in the conditions as well as in the record, so the two agree when the
        // curves are drawn.
        m_window->conditions()._circuit = c.circuit;
        MX_SDK::Waveform_MeasureData record = Record(c.filter, c.circuit);
        m_window->session().WAVEFORMList.Update([&](auto& waveforms, auto&) { waveforms.assign(1, record); });
        // The curves of the result's circuit.
        wxCommandEvent skip;
        skip.SetString("skip");
        t.check_DrawWaveformSelect_Click(skip);
        // Drawing the curves can fill cells too, so they are overwritten with dashes afterwards. A
        // number found later was therefore written by the display call below.
        for (int column = 1; column <= 5; ++column)
            for (int row = 1; row <= 3; ++row)
                t.waveformWeightedDataGrid->SetCellValue(row, column, "----");
        t.DataDisplay_WVFM_NewProbe(record);
        EXPECT_EQ(Column(1), c.column1);
        EXPECT_EQ(Column(2), c.column2);
        EXPECT_EQ(Column(3), c.column3);
    }
}

TEST_F(Mx9Results, AMissingDepthAndTheSvmErrorCodesShowTheirWarnings)
{
    WaveformTab& t = Tab();
    MX_SDK::Waveform_MeasureData depth = Record(0, 1);
    // A code other than 0 must turn both depth values into dashes and bring up the warning,
    // although the record still holds numbers for them.
    depth.depthResult = 550;
    Show(depth);
    EXPECT_EQ(t.waveformDepthValueNewProbe->GetLabel(), "----");
    EXPECT_EQ(t.waveformModulationDepthValueNewProbe->GetLabel(), "----");
    EXPECT_TRUE(t.waveformDepthWarningNewProbe->IsShown());

    // The warning belongs to codes 80 to 87 inclusive; 79 and 88 are the neighbours just outside.
    // The SVM value stays visible with or without the warning.
    const struct {
        int code;
        bool warning;
    } codes[] = {{79, false}, {80, true}, {87, true}, {88, false}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        MX_SDK::Waveform_MeasureData svm = Record(7, 1);
        svm.setErrCode(c.code);
        Show(svm);
        EXPECT_EQ(t.waveformSvmWarningLabel->IsShown(), c.warning);
        EXPECT_EQ(t.waveformFlickerCaption->GetLabel(), wxGetTranslation("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL"));
        EXPECT_TRUE(t.waveformSvmValue->IsShown());
        // The depth warning was left on by the first record, so this also shows that a later
        // result takes it away.
        EXPECT_FALSE(t.waveformDepthWarningNewProbe->IsShown());
    }
    // A plain result puts the flicker caption back and hides the SVM texts.
    Show(Record(0, 1));
    EXPECT_EQ(t.waveformFlickerCaption->GetLabel(), wxGetTranslation("WAVEFORM_FLICKER_UPDATED_LABEL"));
    EXPECT_FALSE(t.waveformSvmValue->IsShown());
    EXPECT_FALSE(t.waveformSvmWarningLabel->IsShown());
}

TEST_F(Mx9Results, TheClearButtonAsksAndOnlyItsFirstAnswerClears)
{
    WaveformTab& t = Tab();
    int asked = 0;
    // No result: no question.
    Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox&) {
        ++asked;
        return 16;
    });
    ClickClear();
    EXPECT_EQ(asked, 0);

    const MX_SDK::Waveform_MeasureData r = Measure(2048);
    // The answer 4 has to come last, since it empties the list; the two before it must leave the
    // result alone, so one measurement serves all three rounds.
    for (int answer : {16, 5101, 4}) {
        SCOPED_TRACE(answer);
        wxString title;
        Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
            title = box.title;
            return answer;
        });
        ClickClear();
        // The title is empty at the start of each round and is filled by the hook, so a match
        // proves that the question was asked again.
        EXPECT_EQ(title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
        const bool cleared = answer == 4;
        EXPECT_EQ(m_window->session().WAVEFORMList.Empty(), cleared);
        EXPECT_EQ(t.waveformFlickerValueNewProbe->GetLabel() == "----", cleared);
        if (!cleared)
            EXPECT_EQ(m_window->waveformTab()._waveform_last_ave, r.average);
    }
    // Infinity marks the absence of a result in these fields. The vectors keep their five entries,
    // one per series, and are not emptied.
    for (const std::vector<double>* field :
         {&m_window->waveformTab()._waveform_last_max, &m_window->waveformTab()._waveform_last_min,
          &m_window->waveformTab()._waveform_last_ave}) {
        ASSERT_EQ(field->size(), 5u);
        for (double value : *field)
            EXPECT_EQ(value, std::numeric_limits<double>::infinity());
    }
    EXPECT_EQ(m_window->waveformTab()._waveform_last_freq, std::numeric_limits<double>::infinity());
    EXPECT_EQ(m_window->waveformTab()._waveform_last_flicker, std::numeric_limits<double>::infinity());
    // The grid is cleared along with the fields: the Y column, filled by the measurement before,
    // is back to dashes.
    EXPECT_EQ(Column(2), kDashes);
}

}  // namespace
