// The waveform tab's measurement conditions on the real main window against
// a simulated MX-7 (with and without expanded sampling numbers) and MX-9A on
// emulated USB: the sampling lists, the sampling-frequency check and its box,
// the weighting choice's controls, the enable rules, the tab's enabling, and
// a measurement that sends what was chosen; the screenshots
// build/screens/waveform_svm_user_tm.png and
// build/screens/waveform_frequency_refused.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include "SingleKit.h"
#include "TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Checks how the waveform tab's controls, the stored conditions and the commands sent to a
// simulated probe agree. The Conditions template adds English texts and helpers that change a
// control and then send the event a user would cause, since setting a value in code does not stand
// in for the user's action. Most tests set the circuit in the conditions first and then call the
// tab's update method, because the lists, limits and radios depend on it. Message boxes are
// answered through a hook, which TearDown removes along with the global settings. The last test
// follows the chosen values through to the command log and the stored record.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_conditions_test");

using Chroma::FormMain;
using Chroma::WaveformTab;

// Shared by the older and newer probe windows. As Base is a template parameter, its members have
// to be reached through this-> in here, while the derived, non-template fixtures may name them
// directly.
template <class Base>
class Conditions : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        // The answers set by the tests capture their locals by reference, and those are gone by
        // now. The hook is removed before the base's teardown, so a box raised there cannot call
        // into them.
        Chroma::Seams::SetBoxAnswer(nullptr);
        Base::TearDown();
        // These settings are static and outlive the window, so they are put back to false for the
        // next test in this process.
        Settings::IsSVMUserTmModeEnabled = false;
        Settings::IsMX9ADevice = false;
        wxTranslations::Set(nullptr);
    }
    WaveformTab& Tab() { return this->m_window->waveformTab(); }

    std::vector<wxString> SamplingEntries()
    {
        // Reads the list from the control and not from the conditions, so the tests see what a
        // user is offered, in its order.
        std::vector<wxString> entries;
        for (unsigned i = 0; i < Tab().waveformSamplingNumberCmb->GetCount(); ++i)
            entries.push_back(Tab().waveformSamplingNumberCmb->GetString(i));
        return entries;
    }

    // A choice of the weighting entry as the user makes it.
    void ChooseWeighting(int index)
    {
        wxChoice* choice = Tab().waveformWeightingFactorCmb;
        // Selecting in code sends no event. The command event below carries the index as well, so
        // a handler may read it from either the event or the control.
        choice->SetSelection(index);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(chosen);
    }

    // The field loses the focus with that text in it.
    void LeaveFrequencyField(const wxString& text)
    {
        Tab().waveformSamplingFreqText->SetValue(text);
        // The focus event must come from the inner text control, as it does when a user leaves the
        // field; the wrapper is not the window that holds the focus.
        wxWindow* field = Tab().waveformSamplingFreqText->GetTextCtrl();
        wxFocusEvent left(wxEVT_KILL_FOCUS, field->GetId());
        left.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(left);
    }

    // Leaves exactly one record in the list, whatever it held before, and shows it. Tests use it
    // to bring the tab into the state of having a result without running a measurement.
    void ShowRecord(int filter)
    {
        MX_SDK::Waveform_MeasureData record;
        record.weightingFilter = filter;
        record.circuit = 1;
        record.detectedFreq = 100.0;
        this->m_window->session().WAVEFORMList.Update([&](auto& waveforms, auto&) { waveforms.assign(1, record); });
        Tab().DataDisplay_WVFM_NewProbe(record);
    }
};

class Mx7Conditions : public Conditions<TabsKit::Mx7Window> {};
class Mx9Conditions : public Conditions<TabsKit::Mx9Window> {};
// A probe whose firmware lies below the expanded sampling numbers' gate.
class Mx7OldFirmware : public Conditions<TabsKit::Mx7Window> {
protected:
    mxsim::Instrument MakeInstrument() override
    {
        // Starts from the normal MX-7 and changes only the version, so any difference in the lists
        // comes from the firmware alone.
        mxsim::Instrument instrument = TabsKit::Mx7Window::MakeInstrument();
        instrument.version = "Ver.1.31.0000";
        return instrument;
    }
};

// The expected list of one circuit. The counts fit a list that starts at 64 and doubles: eight
// entries end at 64 x 2^7 = 8192, ten at 64 x 2^9 = 32768.
struct ListCase {
    int circuit;
    size_t entries;
    const char* last;
};

void ExpectLists(Conditions<TabsKit::Mx7Window>& test, const std::vector<ListCase>& cases,
                 const std::vector<wxString>& entries, int circuit)
{
    // Only the cases of the given circuit are compared; a circuit without a case would pass
    // without a check, so each caller's table has to name both.
    for (const ListCase& c : cases) {
        if (c.circuit != circuit)
            continue;
        // Asserted first, because front and back must not be read from an empty list.
        ASSERT_EQ(entries.size(), c.entries) << "circuit " << c.circuit;
        EXPECT_EQ(entries.front(), "64");
        EXPECT_EQ(entries.back(), c.last) << "circuit " << c.circuit;
    }
    (void)test;
}

TEST_F(Mx7Conditions, ExpandedFirmwareOffersTheLongListsOfEachCircuit)
{
    const std::vector<ListCase> cases = {{1, 8, "8192"}, {0, 10, "32768"}};
    for (int circuit : {1, 0}) {
        // The circuit is written straight to the conditions, which does not refill the list; the
        // call below does that.
        m_window->conditions()._circuit = circuit;
        Tab().UpdateWaveformSamplingNumberCmb();
        ExpectLists(*this, cases, SamplingEntries(), circuit);
    }
}

TEST_F(Mx7OldFirmware, OlderFirmwareOffersTheShortListsAndKeepsTheIndexInside)
{
    const std::vector<ListCase> cases = {{1, 6, "2048"}, {0, 8, "8192"}};
    for (int circuit : {1, 0}) {
        m_window->conditions()._circuit = circuit;
        Tab().UpdateWaveformSamplingNumberCmb();
        ExpectLists(*this, cases, SamplingEntries(), circuit);
    }

    // Index 7 of the XYZ list refilled into the flicker list's six.
    m_window->conditions()._circuit = 0;
    Tab().UpdateWaveformSamplingNumberCmb();
    // Index 7 is the last of the eight XYZ entries, 8192, and has no counterpart in the flicker
    // list of six.
    Tab().waveformSamplingNumberCmb->SetSelection(7);
    m_window->conditions()._circuit = 1;
    Tab().UpdateWaveformSamplingNumberCmb();
    // The index is pulled back to the last entry, 5, and the stored number follows it to 64 x 2^5
    // = 2048. Were only the index corrected, the conditions would still ask for a number this list
    // does not offer.
    EXPECT_EQ(Tab().waveformSamplingNumberCmb->GetSelection(), 5);
    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 2048);

    // No selection reads the last number this choice offers, not 8192.
    Tab().waveformSamplingNumberCmb->SetSelection(wxNOT_FOUND);
    int number = 0;
    // The number comes back through the argument and the call still reports success with nothing
    // selected, so a caller cannot tell this case from a real choice.
    ASSERT_TRUE(Tab().GetWaveformSamplingNumberCmb(number));
    EXPECT_EQ(number, 2048);
}

TEST_F(Mx7Conditions, TheOlderLayoutChecksNoFrequencyAndTheSensorFollowsItsRadios)
{
    // Counts the boxes, so that the check below can show that none appeared.
    int boxes = 0;
    Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox&) {
        ++boxes;
        return 4;
    });
    m_window->conditions()._circuit = 1;
    // Text that is no number at all is the strongest trial here: the same entry is refused with a
    // box on the MX-9A.
    LeaveFrequencyField("abc");
    EXPECT_EQ(boxes, 0);

    // XYZ circuit: the radios choose the sensor of the next result and of
    // the empty graph.
    m_window->conditions()._circuit = 0;
    Tab().updateWaveformControlState(false);
    // Asserted before the click is imitated, since an event sent by hand would reach the handler
    // even of a disabled radio.
    ASSERT_TRUE(Tab().waveformSensorZRadio->IsEnabled());
    Tab().waveformSensorZRadio->SetValue(true);
    wxCommandEvent ticked(wxEVT_RADIOBUTTON, Tab().waveformSensorZRadio->GetId());
    ticked.SetEventObject(Tab().waveformSensorZRadio);
    Tab().waveformSensorZRadio->GetEventHandler()->ProcessEvent(ticked);
    // Sensor 2 is Z. The choice must reach three places: the sensor in use, the remembered
    // setting, and the companion data of the list.
    EXPECT_EQ(Tab().waveformSensor, 2);
    EXPECT_EQ(Tab().waveformSensorSetting, 2);
    EXPECT_EQ(this->m_window->session().WAVEFORMList.CopyCompanion().raw.conversionFlag, 2);

    // The flicker circuit measures Y: the radios go unticked and grey.
    m_window->conditions()._circuit = 1;
    // The settings are updated before the control state, as the first call picks the sensor for
    // the circuit and the second settles which radios can be used.
    Tab().UpdateWAVEFORMSettings(false);
    Tab().updateWaveformControlState(false);
    // The sensor moves from the 2 chosen above to 1, which is Y, without any radio being clicked.
    EXPECT_EQ(Tab().waveformSensor, 1);
    for (wxCustomRadioButton* radio : Tab().WaveformSensorRadios()) {
        EXPECT_FALSE(radio->GetValue());
        EXPECT_FALSE(radio->IsEnabled());
    }
}

TEST_F(Mx9Conditions, TheNinetyOffersItsOwnListUpToTheLargestNumber)
{
    // Unlike on the MX-7, the circuit makes no difference: both get thirteen entries, ending at 64
    // x 2^12 = 262144.
    for (int circuit : {1, 0}) {
        m_window->conditions()._circuit = circuit;
        Tab().UpdateWaveformSamplingNumberCmb();
        const std::vector<wxString> entries = SamplingEntries();
        ASSERT_EQ(entries.size(), 13u);
        EXPECT_EQ(entries.back(), "262144");
    }
    // Selects by number, not by index, and must write the number to the conditions as well as move
    // the choice.
    Tab().SetWaveformSamplingNumberCmb(65536);
    EXPECT_EQ(Tab().waveformSamplingNumberCmb->GetStringSelection(), "65536");
    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 65536);
}

TEST_F(Mx9Conditions, ARefusedFrequencyGetsOneBoxAndTheFieldKeepsItsText)
{
    struct Case {
        int circuit;
        const char* text;
        bool refused;
    };
    // The limits themselves are accepted: 2747.6 and 200000 on circuit 1, 2000 and 3000 on circuit
    // 0. The values 1999.9 and 3000.1 lie one tenth outside. 2000 appears twice because it is
    // refused on circuit 1 and accepted on circuit 0.
    const Case cases[] = {{1, "2747.6", false}, {1, "200000", false}, {1, "2000", true},   {1, "abc", true},
                          {0, "2000", false},   {0, "3000", false},   {0, "3000.1", true}, {0, "1999.9", true}};
    std::vector<Chroma::Seams::ShownBox> shown;
    bool reentered = false;
    Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
        // Recorded before the nested call below, so a second box raised from inside the first
        // would make the count two and fail the size check.
        shown.push_back(box);
        // The box takes the focus; the field's losing it again asks nothing.
        if (!reentered) {
            // Set before the nested call, which would otherwise recurse without end if it did
            // raise a box. The flag is not reset between cases, so the nested loss of focus is
            // tried in the first refused case, 2000 on circuit 1.
            reentered = true;
            LeaveFrequencyField(Tab().waveformSamplingFreqText->GetValue());
        }
        return 4;
    });
    for (const Case& c : cases) {
        shown.clear();
        m_window->conditions()._circuit = c.circuit;
        LeaveFrequencyField(c.text);
        // Asserted, as the checks below read shown[0].
        ASSERT_EQ(shown.size(), c.refused ? 1u : 0u) << c.text << " on circuit " << c.circuit;
        // The field holds numbers only: "abc" leaves it empty, which reads 0.
        const wxString held = c.text == std::string("abc") ? wxString() : wxString(c.text);
        EXPECT_EQ(Tab().waveformSamplingFreqText->GetValue(), held) << c.text;
        if (c.refused) {
            EXPECT_EQ(shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"));
            // The message is the one the VRR tab uses too, so the title is what ties the box to
            // the waveform measurement.
            EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
            EXPECT_EQ(shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
            ASSERT_EQ(shown[0].buttons.size(), 1u);
        }
    }
}

TEST_F(Mx9Conditions, TheRefusedFrequencyBoxScreenshot)
{
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
    // Stays false if no box is asked for or none is found, so the check at the end also fails when
    // the refusal itself does not happen.
    bool written = false;
    Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox&) {
        // The hook is given only a description of the box, so the real window is looked up among
        // the top-level windows while the hook runs.
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxCustomMessageBox*>(window);
            if (box == nullptr)
                continue;
            // With the hook answering, the box is shown here just for the capture and hidden again
            // before the answer is returned.
            box->Show();
            if (TestSupport::WaitUntil([&] { return box->IsShownOnScreen(); }, "the box on the screen"))
                written = static_cast<bool>(
                    TestSupport::WriteScreenshot(TestSupport::CaptureWindow(box), "waveform_frequency_refused"));
            box->Hide();
        }
        return 4;
    });
    m_window->conditions()._circuit = 1;
    LeaveFrequencyField("2000");
    EXPECT_TRUE(written);
}

TEST_F(Mx9Conditions, EachWeightingEntryShowsItsControls)
{
    struct Case {
        int index;
        bool lowPass, userFile, svm;
        const char* flickerCaption;
    };
    // Entry 4 brings the cut-off field, 5 the user file, 6 and 7 the SVM value, and 1 none of
    // them. The order makes each step hide what the one before had shown, and 7 comes after 1 so
    // that the SVM controls have to appear afresh.
    const Case cases[] = {
        {4, true, false, false, "WAVEFORM_FLICKER_UPDATED_LABEL"},
        {5, false, true, false, "WAVEFORM_FLICKER_UPDATED_LABEL"},
        {6, false, false, true, "WAVEFORM_SVM_AMPLITUDE_MAX_LABEL"},
        {1, false, false, false, "WAVEFORM_FLICKER_UPDATED_LABEL"},
        {7, false, false, true, "WAVEFORM_SVM_AMPLITUDE_MAX_LABEL"},
    };
    for (const Case& c : cases) {
        ChooseWeighting(c.index);
        EXPECT_EQ(m_window->conditions().WaveformFilterSelected, c.index);
        EXPECT_EQ(Tab().waveformLowPassTextNewProbe->IsShown(), c.lowPass) << c.index;
        EXPECT_EQ(Tab().waveformLowPassUnitNewProbe->IsShown(), c.lowPass) << c.index;
        EXPECT_EQ(Tab().waveformUserFileCaptionNewProbe->IsShown(), c.userFile) << c.index;
        EXPECT_EQ(Tab().waveformUserFileTextNewProbe->IsShown(), c.userFile) << c.index;
        EXPECT_EQ(Tab().waveformSvmCaption->IsShown(), c.svm) << c.index;
        EXPECT_EQ(Tab().waveformSvmValue->IsShown(), c.svm) << c.index;
        EXPECT_EQ(Tab().waveformFlickerCaption->GetLabel(), wxGetTranslation(c.flickerCaption)) << c.index;
        if (c.svm)
            EXPECT_EQ(Tab().waveformSvmValue->GetLabel(), "----");
    }

    // An emptied cut-off comes back with the last accepted one.
    ChooseWeighting(4);
    // The field is emptied without leaving it; it is the move to another weighting entry that has
    // to restore the text from the stored cut-off.
    Tab().waveformLowPassText->SetValue("");
    ChooseWeighting(0);
    EXPECT_EQ(Tab().waveformLowPassText->GetValue(),
              wxString::Format("%d", m_window->conditions().WaveformLowPassFilter));

    // With a result on display the captions wait for the next result.
    ShowRecord(0);
    // The caption is read after the record is shown and compared with itself after the choice.
    // Entry 6 would change it if no result were on display, as the table above shows.
    const wxString caption = Tab().waveformFlickerCaption->GetLabel();
    ChooseWeighting(6);
    EXPECT_EQ(Tab().waveformFlickerCaption->GetLabel(), caption);
    EXPECT_FALSE(Tab().waveformSvmCaption->IsShown());
}

TEST_F(Mx9Conditions, TheUserTmModeMarksTheCie249EntryScreenshot)
{
    // Set before the entry is chosen, as the marks depend on it at that moment; TearDown switches
    // it off again.
    Settings::IsSVMUserTmModeEnabled = true;
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
    this->ClickTab(this->m_window->waveformTabButton);
    ASSERT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabWaveform);
    ChooseWeighting(7);
    EXPECT_TRUE(Tab().waveformWeightingAsteriskNewProbe->IsShown());
    EXPECT_TRUE(Tab().waveformSvmCaption->IsShown());
    // The mark at the SVM value also depends on the find-peak setting, so the expectation is taken
    // from that setting instead of a fixed value.
    EXPECT_EQ(Tab().waveformSvmAsterisk->IsShown(), !Settings::IsSVMFindPeakModeEnabled);
    EXPECT_TRUE(Tab().svmNormalizedFftRadio->IsShown());
    EXPECT_TRUE(Tab().svmWeightedRadio->IsShown());
    ChooseWeighting(6);
    // Entry 6 shows an SVM value too but takes no mark: the user Tm mode concerns entry 7 alone.
    // Entry 7 is then chosen again for the picture.
    EXPECT_FALSE(Tab().waveformWeightingAsteriskNewProbe->IsShown());
    ChooseWeighting(7);
    wxPanel* panel = this->m_window->waveformCurrentDataNewProbePanel;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->IsShownOnScreen(); }, "the MX-9A panel on the screen"));
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(this->m_window), "waveform_svm_user_tm"));
}

TEST_F(Mx9Conditions, TheEnableRulesFollowMeasuringAndSync)
{
    struct Case {
        bool measuring, sync;
        bool sampling, weighting, syncBox;
    };
    // Measuring locks everything. Synchronising while idle locks only the sampling number and
    // frequency, and leaves the weighting and the sync box free so that it can be switched off
    // again.
    const Case cases[] = {
        {true, false, false, false, false}, {false, true, false, true, true}, {false, false, true, true, true}};
    ChooseWeighting(4);
    for (const Case& c : cases) {
        // Setting the box in code does not update the other controls, so the state is applied by
        // the call below.
        Tab().waveformSyncCheckBox->SetValue(c.sync);
        Tab().updateWaveformControlState(c.measuring);
        const std::string at = std::string(c.measuring ? "measuring" : "idle") + (c.sync ? ", sync" : "");
        EXPECT_EQ(Tab().waveformSamplingNumberCmb->IsEnabled(), c.sampling) << at;
        EXPECT_EQ(Tab().waveformSamplingFreqText->IsEnabled(), c.sampling) << at;
        EXPECT_EQ(Tab().waveformWeightingFactorCmb->IsEnabled(), c.weighting) << at;
        EXPECT_EQ(Tab().waveformSyncModeCheckNewProbe->IsEnabled(), c.syncBox) << at;
        // These three follow measuring alone; in the second case they stay enabled although sync
        // is on.
        EXPECT_EQ(Tab().waveformLowPassText->IsEnabled(), !c.measuring) << at;
        EXPECT_EQ(Tab().waveformTrendGraphNewProbe->IsEnabled(), !c.measuring) << at;
        EXPECT_EQ(Tab().ChannelOriginalCheck(1)->IsEnabled(), !c.measuring) << at;
    }
    Tab().waveformSyncCheckBox->SetValue(false);
    Tab().updateWaveformControlState(false);
}

TEST_F(Mx9Conditions, DisablingTheShownTabGoesToTheColourTabUnlessSettingsApply)
{
    this->ClickTab(this->m_window->waveformTabButton);
    ASSERT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabWaveform);

    // While settings are being applied, the request to disable must have no effect, and the tab
    // button stays enabled.
    this->m_window->setSettingApplyFlag(true);
    this->m_window->EnableWaveformTab(false);
    EXPECT_TRUE(this->m_window->waveformTabButton->IsEnabled());
    this->m_window->setSettingApplyFlag(false);

    // The tab is opened again, so that the disabling below hits the tab on display and has to move
    // the selection elsewhere.
    this->ClickTab(this->m_window->waveformTabButton);
    this->m_window->EnableWaveformTab(false);
    EXPECT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabColor);
    this->m_window->EnableWaveformTab(true);
}

TEST_F(Mx9Conditions, TheLayoutSwitchClearsTheResultsAndShowsTheModelsPanels)
{
    this->ClickTab(this->m_window->waveformTabButton);
    // Gives the list a record first; without it the check for an empty list would pass even if the
    // switch cleared nothing.
    ShowRecord(0);
    Tab().SwitchWaveformTab();
    EXPECT_TRUE(this->m_window->session().WAVEFORMList.Empty());
    EXPECT_TRUE(this->m_window->waveformCurrentDataNewProbePanel->IsShown());
    EXPECT_FALSE(this->m_window->waveformCurrentDataOldProbePanel->IsShown());
    EXPECT_TRUE(this->m_window->waveformListTrendNewProbePanel->IsShown());
    EXPECT_FALSE(this->m_window->waveformListTrendOldProbePanel->IsShown());
    // After the switch only index 1 of the five unweighted curves is on.
    EXPECT_EQ(Tab().waveformShowUnweighted, std::vector<bool>({false, true, false, false, false}));
}

TEST_F(Mx9Conditions, AMeasurementSendsTheChosenConditions)
{
    m_window->conditions()._circuit = 1;
    Tab().UpdateWaveformSamplingNumberCmb();
    wxChoice* numbers = Tab().waveformSamplingNumberCmb;
    // The position is looked up by text, so the test does not depend on where 4096 stands in the
    // list.
    numbers->SetSelection(numbers->FindString("4096"));
    wxCommandEvent chosen(wxEVT_CHOICE, numbers->GetId());
    chosen.SetEventObject(numbers);
    numbers->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 4096);
    ChooseWeighting(4);
    // Only typed, with no event sent; the check near the end shows that the number has reached the
    // conditions by the time the measurement is done.
    Tab().waveformLowPassText->SetValue("120");
    MeasurementTest::SelectTab(this->m_window, Chroma::MainTabWaveform);

    auto tickSync = [&](bool on) {
        // The value is set before the event, because the handler may read the box itself.
        wxCustomCheckBox* box = Tab().waveformSyncCheckBox;
        box->SetValue(on);
        wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
        clicked.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(clicked);
    };
    auto conditionCommands = [&] {
        // Joined with " | " after each command, so a search for ",0,12 |" matches only where a
        // command ends, and a failure prints everything that was sent.
        std::vector<std::string> sent = this->CommandsStartingWith("WCS");
        std::string all;
        for (const std::string& c : sent)
            all += c + " | ";
        return all;
    };

    // Synchronised: the sync frequency and the chosen number (2^12).
    tickSync(true);
    EXPECT_EQ(m_window->conditions().WaveformSyncMode, 1);
    EXPECT_FALSE(Tab().waveformSamplingNumberCmb->IsEnabled());
    // The log is cleared after the tick and before the check of the parameters, so the commands
    // found below come from that check alone.
    this->ClearLog();
    ASSERT_TRUE(this->m_window->ValidateMeasParams());
    // The fourth number is 1 with sync on and 0 in the command expected further down. The last one
    // is the exponent of the sampling number: 4096 = 2^12 gives 12.
    EXPECT_NE(conditionCommands().find("WCS,1,1,1,1,"), std::string::npos) << conditionCommands();
    EXPECT_NE(conditionCommands().find(",0,12 |"), std::string::npos) << conditionCommands();

    tickSync(false);
    EXPECT_EQ(m_window->conditions().WaveformSyncMode, 0);
    this->ClearLog();
    ASSERT_TRUE(this->m_window->ValidateMeasParams());
    ASSERT_TRUE(MeasurementTest::MeasureOnce(this->m_window));
    TestSupport::ProcessPendingEvents();
    // Without sync the command carries the sampling frequency, 20000.0, in the place after the
    // sync flag.
    EXPECT_NE(conditionCommands().find("WCS,1,1,1,0,20000.0,0,12"), std::string::npos) << conditionCommands();
    EXPECT_EQ(m_window->conditions().WaveformLowPassFilter, 120);
    ASSERT_EQ(this->m_window->session().WAVEFORMList.Size(), 1u);
    // The record keeps the weighting it was measured with, so the choice of entry 4 is followed
    // from the control to the stored result.
    EXPECT_EQ(this->m_window->session().WAVEFORMList.Copy().back().weightingFilter, 4);
}

}  // namespace
