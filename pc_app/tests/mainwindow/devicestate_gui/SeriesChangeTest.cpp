// A change of instrument series (an MX-9 after another instrument, or the
// other way round) on the same window: the JEITA/VESA and waveform data of
// the other series are cleared after a warning box, answered here through
// the seam; without rows no box shows. The waveform and VRR settings move
// between the two series' sections: the old series' controls are saved
// first, then the new series' section is loaded.
#include <gtest/gtest.h>

#include <wx/choice.h>

#include "InstrumentWindowKit.h"
#include "core/AppConfig.h"
#include "core/Settings.h"
#include "support/SeamAnswers.h"

namespace DeviceStateTest {
namespace {

class SeriesChange : public InstrumentWindow {
protected:
    // One JEITA row on the grid and in the list, one waveform result.
    void AddRows()
    {
        MX_SDK::JEITA_MeasureData jeita;
        m_window->session().JEITAList.Append(jeita);
        m_window->jeitaTab().Add_DataGrid_JEITA(jeita, false);
        m_window->session().WAVEFORMList.Append(MX_SDK::Waveform_MeasureData());
    }
    int JEITARows() const { return m_window->jeitaTab().jeitaDataGrid->GetNumberRows(); }
};

TEST_F(SeriesChange, FromMx9ToMx7BodyClearsTheJEITAData)
{
    Connect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    ASSERT_TRUE(Settings::IsMX9ADevice);
    m_window->jeitaTabVisited = true;
    AddRows();

    TestSupport::AnsweredBoxes boxes({4});
    Reconnect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());

    EXPECT_FALSE(Settings::IsMX9ADevice);
    EXPECT_TRUE(m_window->isSeriesChanged);
    ASSERT_EQ(boxes.shown.size(), 1u) << "the MX-7 body measures no waveform: only the JEITA box";
    const Chroma::Seams::ShownBox& box = boxes.shown[0];
    EXPECT_EQ(box.kind, "wxCustomMessageBox");
    EXPECT_EQ(box.message, "The instrument series has changed. The JEITA data will be cleared.");
    EXPECT_EQ(box.title, "JEITA Flicker Measurement");
    EXPECT_EQ(box.icon, 1) << "warning icon";
    EXPECT_EQ(box.buttons, std::vector<wxString>{"OK"});
    EXPECT_EQ(JEITARows(), 0);
    EXPECT_TRUE(m_window->session().JEITAList.Empty());
    EXPECT_EQ(m_window->session().WAVEFORMList.Size(), 1u);
}

TEST_F(SeriesChange, FromMx7BodyToMx9ClearsJEITAAndWaveformData)
{
    Settings::FlickerStandards = "VESA";
    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    m_window->jeitaTabVisited = true;
    AddRows();

    TestSupport::AnsweredBoxes boxes({4, 4});
    Reconnect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());

    EXPECT_TRUE(Settings::IsMX9ADevice);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].message, "The instrument series has changed. The VESA data will be cleared.");
    EXPECT_EQ(boxes.shown[0].title, "VESA Flicker Measurement");
    EXPECT_EQ(boxes.shown[1].message, "The instrument series has changed. The waveform data will be cleared.");
    EXPECT_EQ(boxes.shown[1].title, "Waveform Measurement");
    EXPECT_EQ(boxes.shown[1].icon, 1);
    EXPECT_EQ(JEITARows(), 0);
    EXPECT_TRUE(m_window->session().JEITAList.Empty());
    EXPECT_TRUE(m_window->session().WAVEFORMList.Empty());
}

TEST_F(SeriesChange, WithoutRowsNoBoxShows)
{
    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    m_window->jeitaTabVisited = true;

    TestSupport::AnsweredBoxes boxes;  // any box fails the test
    Reconnect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    EXPECT_TRUE(m_window->isSeriesChanged);
    EXPECT_TRUE(boxes.shown.empty());

    // The same series again: rows stay and nothing is asked.
    AddRows();
    Reconnect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    EXPECT_FALSE(m_window->isSeriesChanged);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(JEITARows(), 1);
    EXPECT_EQ(m_window->session().WAVEFORMList.Size(), 1u);
}

// The left column's widths were fixed for the rows of both series when the
// window was built: another series leaves the column and the centre as
// they were.
TEST_F(SeriesChange, TheLeftColumnKeepsItsWidthBothWays)
{
    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    const int column = m_window->currentDataLeftPanel->GetMinSize().x;
    const int centre = m_window->centerPanelSizer->GetMinSize().x;

    TestSupport::AnsweredBoxes boxes;  // no rows: no box
    for (bool mx9 : {true, false, true}) {
        SCOPED_TRACE(mx9 ? "to the MX-9" : "to the MX-7 body");
        if (mx9)
            Reconnect(Mx9(), -1, -1);
        else
            Reconnect(Mx7BodyWithProbes(), 1, 1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        ASSERT_EQ(Settings::IsMX9ADevice, mx9);
        EXPECT_EQ(m_window->currentDataLeftPanel->GetMinSize().x, column);
        EXPECT_EQ(m_window->centerPanelSizer->GetMinSize().x, centre);
    }
}

// The waveform and VRR settings of each series stay in that series'
// sections: the older series' controls go into its sections, then the
// MX-9's sections fill the controls, and back.
TEST_F(SeriesChange, SectionsMoveOldSavedThenNewLoaded)
{
    WaveformTabConfig mx9Section;
    mx9Section.SetSyncModeCondition(true);
    mx9Section.SetLowPass(456);
    mx9Section.SetWeightingFactor(WaveformFilter_ICDM);
    mx9Section.SetSamplingNumber(1024);
    AppConfig::SetWaveformTabConfig9A(mx9Section);
    VRRTabConfig mx9Vrr;
    mx9Vrr.SetSamplingFrequency(5000.0);
    mx9Vrr.SetMeasureTime(2.5);
    mx9Vrr.SetVRRFTrendCalInterval(0.25);
    mx9Vrr.SetWeightingFactor(WaveformFilter_User);
    AppConfig::SetVRRTabConfig(mx9Vrr);

    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine(false));
    ASSERT_FALSE(Settings::IsMX9ADevice);
    // What the user set on the older series' controls.
    Chroma::FormMain& w = *m_window;
    w.waveformTab().waveformSyncCheckBox->SetValue(false);
    w.waveformTab().waveformLowPassText->SetValue("321");
    w.waveformTab().waveformWeightingFactorCmb->SetSelection(2);
    w.waveformTab().waveformSamplingNumberCmb->SetStringSelection("256");
    w.vrrTab().vrrSamplingFreqText->SetValue("3000.0");
    w.vrrTab().vrrMeasureTimeText->SetValue("1.750");
    w.vrrTab().vrrTrendWindowText->SetValue("0.125");
    w.vrrTab().vrrWeightingFactorCmb->SetSelection(0);

    Reconnect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine(false));
    ASSERT_TRUE(Settings::IsMX9ADevice);

    const WaveformTabConfig older = AppConfig::GetWaveformTabConfig();
    EXPECT_FALSE(older.GetSyncModeCondition());
    EXPECT_EQ(older.GetLowPassValue(), 321);
    EXPECT_EQ(older.GetWeightingFactor(), 2);
    EXPECT_EQ(older.GetSamplingNumberValue(), 256);
    const VRRTabConfig olderVrr = AppConfig::GetVRRTabConfig7();
    EXPECT_DOUBLE_EQ(olderVrr.GetSamplingFrequency(), 3000.0);
    EXPECT_DOUBLE_EQ(olderVrr.GetMeasureTime(), 1.75);
    EXPECT_DOUBLE_EQ(olderVrr.GetVRRFTrendCalInterval(), 0.125);
    EXPECT_EQ(olderVrr.GetWeightingFactor(), WaveformFilter_ICDM);

    // The MX-9's layout now shows its own section.
    EXPECT_EQ(w.waveformTab().waveformSyncCheckBox, w.waveformTab().waveformSyncModeCheckNewProbe);
    EXPECT_TRUE(w.waveformTab().waveformSyncCheckBox->GetValue());
    EXPECT_EQ(w.conditions().WaveformSyncMode, 1);
    EXPECT_EQ(w.waveformTab().waveformLowPassText->GetValue(), "456");
    EXPECT_EQ(w.waveformTab().waveformWeightingFactorCmb->GetSelection(), WaveformFilter_ICDM);
    EXPECT_EQ(w.waveformTab().waveformSamplingNumberCmb->GetStringSelection(), "1024");
    EXPECT_EQ(w.vrrTab().vrrSamplingFreqText->GetValue(), "5000.0");
    EXPECT_DOUBLE_EQ(w.conditions().VRRSamplingFrequency, 5000.0);
    EXPECT_EQ(w.vrrTab().vrrMeasureTimeText->GetValue(), "2.500");
    EXPECT_EQ(w.vrrTab().vrrTrendWindowText->GetValue(), "0.250");
    EXPECT_EQ(w.vrrTab().vrrWeightingFactorCmb->GetSelection(), 1);

    // Back to the older series: the MX-9's controls are saved into its
    // section first, then the older section returns.
    w.waveformTab().waveformLowPassText->SetValue("654");
    Reconnect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine(false));
    EXPECT_EQ(AppConfig::GetWaveformTabConfig9A().GetLowPassValue(), 654);
    EXPECT_TRUE(AppConfig::GetWaveformTabConfig9A().GetSyncModeCondition());
    EXPECT_EQ(w.waveformTab().waveformLowPassText, w.waveformTab().waveformLowPassTextOldProbe);
    EXPECT_EQ(w.waveformTab().waveformLowPassText->GetValue(), "321");
    EXPECT_EQ(w.waveformTab().waveformWeightingFactorCmb->GetSelection(), 2);
    EXPECT_EQ(w.waveformTab().waveformSamplingNumberCmb->GetStringSelection(), "256");
}

// A start that examines the instrument without saving (the window's load)
// leaves the sections as they were.
TEST_F(SeriesChange, SkippedSaveLeavesTheOldSection)
{
    Connect(Mx7BodyWithProbes(), 1, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine(true));
    m_window->waveformTab().waveformLowPassText->SetValue("321");
    Reconnect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine(true));
    EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetLowPassValue(), 200) << "the default stays";
}

}  // namespace
}  // namespace DeviceStateTest
