// The measurement conditions of the main window against the simulated
// instrument, in the program's English texts: the synchronisation bounds of
// the colour and FMA tabs, the target frequency, the waveform and VRR
// conditions read from their tabs (each case: the box shown, and the wire
// text sent or that nothing was sent), and a refused fixed JEITA frequency.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/translation.h>

#include "TabsKit.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Initialised at namespace scope, so the environment is installed before any test of this file
// runs.
auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_measparams_test");

using Chroma::FormMain;
using Strings = std::vector<std::string>;

// The modes as getSyncMode gives them. The value beside them is a frequency in Hz for kInt and a
// period in ms for kManual; the tests give 0 for the modes that bring their own frequency, such as
// 59.94 Hz for kNtsc.
constexpr int kNtsc = 0, kPal = 1, kExt = 2, kUniv = 3, kInt = 4, kManual = 5;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// The real wrapper, with the synchronisation it reports set by the test:
// the SDK answers that read from its own copy and refuses to set values
// outside its ranges, which the window must refuse as well.
class SyncSeam : public MX_SDK::MXSDK {
public:
    int getSyncMode(int& mode, double& value) override
    {
        mode = syncMode;
        value = syncValue;
        return 0;
    }
    int GetExternalFreq(double& frequency) override
    {
        // On failure the frequency is not written. Otherwise it is the same field that getSyncMode
        // reports, so one SetSync call serves both reads in the external mode.
        if (externalFails)
            return 510;
        frequency = syncValue;
        return 0;
    }
    int syncMode = 0;
    double syncValue = 0;
    bool externalFails = false;
};

// Adds the sync wrapper and the shared helpers to a window fixture of either series. The base's
// members are reached through this-> because a name from a base that depends on the template
// parameter is not found without it.
template <class Base>
class Conditions : public Base {
protected:
    // A failed assertion returns before the base is set up, and it ends this function only. A
    // derived SetUp therefore has to check HasFatalFailure before it touches the window.
    void SetUp() override
    {
        // The English texts, so that the bounds appear in them.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, while the translations are still in place; resetting them
        // afterwards keeps the English texts out of the next test.
        Base::TearDown();
        wxTranslations::Set(nullptr);
    }
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<SyncSeam>(); }
    // The cast is unchecked and holds as long as MakeWrapper gives a SyncSeam or a class derived
    // from it, which is why FilterSeam derives from SyncSeam.
    SyncSeam& Seam() { return static_cast<SyncSeam&>(*this->m_wrapper); }

    // The synchronisation the instrument reports.
    void SetSync(int mode, const std::string& value)
    {
        // The value comes as text so that a trace shows it as written, and it is parsed with a
        // decimal point in any locale.
        Seam().syncMode = mode;
        ASSERT_TRUE(wxString(value).ToCDouble(&Seam().syncValue)) << value;
    }
    // Shows the tab without the switch's instrument traffic.
    void Select(wxTopTabButton* button)
    {
        // Every button is set, not just the new one, so that exactly one is left selected.
        for (wxTopTabButton* b :
             {this->m_window->colorTabButton, this->m_window->jeitaTabButton, this->m_window->fmaTabButton,
              this->m_window->waveformTabButton, this->m_window->vrrTabButton})
            b->selected(b == button);
        // The VRR tab is mapped by its own id. The others take their distance from ID_COLOR_TAB,
        // so the colour tab becomes 0; this needs their ids and the MainTab values to run in the
        // same order.
        this->m_window->selectedTab = static_cast<Chroma::MainTab>(
            button->GetId() == FormMain::ID_VRR_TAB ? Chroma::MainTabVRR : button->GetId() - FormMain::ID_COLOR_TAB);
    }
    // Runs the validation with every box answered; the boxes shown.
    bool Validate(std::vector<Chroma::Seams::ShownBox>& shown)
    {
        // Two answers are given although no case expects more than one box, so that an unexpected
        // second box reaches the count.
        TestSupport::AnsweredBoxes boxes({4, 4});
        const bool ok = this->m_window->ValidateMeasParams();
        // Replaces the caller's list, so one vector can serve several validations in a row.
        shown = boxes.shown;
        return ok;
    }
    // The commands of the waveform and VRR conditions since the last ClearLog.
    Strings ConditionCommands() const
    {
        Strings found;
        for (const std::string& c : this->Commands())
            if (c.rfind("WCS", 0) == 0 || c.rfind("VCS", 0) == 0)
                found.push_back(c);
        return found;
    }
};

using Mx7Conditions = Conditions<TabsKit::Mx7Window>;
using Mx9Conditions = Conditions<TabsKit::Mx9Window>;

// One case of a sync table: the sync the instrument reports, the circuit,
// and the box expected (no text: the measurement may start).
struct SyncCase {
    int mode;
    const char* value;
    int circuit;
    const char* expectText;  // a part of the message
    const char* expectTitle;
};

TEST_F(Mx7Conditions, FmaSyncBounds)
{
    Select(m_window->fmaTabButton);
    const SyncCase cases[] = {
        {kInt, "130.00", 1, nullptr, nullptr},
        {kInt, "130.004", 1, nullptr, nullptr},
        {kInt, "130.01", 1, "from 0.5 to 130 Hz", "FMA Measurement"},
        {kInt, "240.00", 0, nullptr, nullptr},
        {kInt, "240.01", 0, "from 0.5 to 240 Hz", "FMA Measurement"},
        {kManual, "5.0", 0, nullptr, nullptr},
        {kManual, "5.0", 1, "from 7.7 to 4000 ms", "FMA Measurement"},
        {kManual, "3.9", 0, "from 4 to 4000 ms", "FMA Measurement"},
        {kExt, "300.00", 0, nullptr, nullptr},
        {kExt, "300.00", 1, "130.0", "Vistrel"},
        {kExt, "400.01", 0, "400.0", "Vistrel"},
        {kNtsc, "0", 1, nullptr, nullptr},
        {kPal, "0", 1, nullptr, nullptr},
        {kUniv, "0", 0, nullptr, nullptr},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value << " circuit " << c.circuit);
        SetSync(c.mode, c.value);
        m_window->conditions()._circuit = c.circuit;
        // The log starts empty for each case, so the last check sees this validation's commands
        // and not an earlier one's.
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        const bool ok = Validate(shown);
        // A case without expected text is one that must be accepted, so the pointer doubles as the
        // verdict.
        EXPECT_EQ(ok, c.expectText == nullptr);
        if (c.expectText == nullptr) {
            EXPECT_TRUE(shown.empty());
        } else {
            // An assertion and not an expectation, because the next lines read the first box.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].message.Find(c.expectText), wxNOT_FOUND) << Utf8(shown[0].message);
            EXPECT_EQ(shown[0].title, c.expectTitle);
            EXPECT_EQ(shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
        }
        // Holds for accepted and refused cases alike: the FMA tab checks the synchronisation but
        // sends no waveform or VRR condition.
        EXPECT_TRUE(ConditionCommands().empty());
    }
}

// Here the limits are 0.5 and 240 Hz on either circuit, for the internal and the external signal.
// A manual period of 1.0 ms, that is 1000 Hz, passes, although the FMA tab refuses even 3.9 ms.
TEST_F(Mx7Conditions, ColourSyncBoundsAndTheJeitaTabPassing)
{
    Select(m_window->colorTabButton);
    const SyncCase cases[] = {
        {kInt, "0.50", 1, nullptr, nullptr},
        {kInt, "240.00", 0, nullptr, nullptr},
        {kInt, "240.01", 1, "from 0.5 to 240 Hz", "Color Measurement"},
        {kInt, "0.49", 0, "from 0.5 to 240 Hz", "Color Measurement"},
        {kExt, "240.00", 1, nullptr, nullptr},
        {kExt, "241.00", 0, "240.0", "Vistrel"},
        {kManual, "1.0", 1, nullptr, nullptr},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value);
        SetSync(c.mode, c.value);
        m_window->conditions()._circuit = c.circuit;
        std::vector<Chroma::Seams::ShownBox> shown;
        EXPECT_EQ(Validate(shown), c.expectText == nullptr);
        if (c.expectText != nullptr) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].message.Find(c.expectText), wxNOT_FOUND) << Utf8(shown[0].message);
            EXPECT_EQ(shown[0].title, c.expectTitle);
        }
    }
    // The JEITA/VESA tab checks nothing here.
    Select(m_window->jeitaTabButton);
    // 500 Hz lies beyond the limits of both tabs above, so passing here cannot be due to the
    // value.
    SetSync(kInt, "500.00");
    std::vector<Chroma::Seams::ShownBox> shown;
    EXPECT_TRUE(Validate(shown));
    EXPECT_TRUE(shown.empty());
}

// The manual period is turned into Hz: 1000 / 3.0 is 333.3333333, and the expected 333.333334 is
// that value rounded up at the sixth decimal. This case is also refused, which shows that the
// frequency is delivered together with a false result.
TEST_F(Mx7Conditions, TargetFrequencyByMode)
{
    struct Case {
        int mode;
        const char* value;
        double frequency;
        bool ok;
    };
    const Case cases[] = {
        {kManual, "3.0", 333.333334, false},
        {kManual, "1000.0", 1.0, true},
        {kNtsc, "0", 59.94, true},
        {kPal, "0", 50.0, true},
        {kUniv, "0", 10.0, true},
        {kInt, "75.50", 75.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value);
        SetSync(c.mode, c.value);
        // Neither output can become -1 by a real answer, so a value left unwritten fails the
        // checks below.
        int mode = -1;
        double frequency = -1;
        EXPECT_EQ(m_window->GetTargetFrequency(mode, frequency), c.ok);
        EXPECT_EQ(mode, c.mode);
        // The tolerance is tight enough to tell 333.333334 from 333.333333, so the rounding itself
        // is tested.
        EXPECT_NEAR(frequency, c.frequency, 1e-9);
    }
    // EXT with a frequency the instrument cannot give.
    SetSync(kExt, "60.00");
    // Only the frequency read fails; the mode is still reported, so the caller learns which mode
    // was refused. The frequency is left unchecked in this case.
    Seam().externalFails = true;
    int mode = -1;
    double frequency = -1;
    EXPECT_FALSE(m_window->GetTargetFrequency(mode, frequency));
    EXPECT_EQ(mode, kExt);
}

TEST_F(Mx7Conditions, OnTheColourAndFmaTabsNothingIsSentAgain)
{
    for (wxTopTabButton* tab : {m_window->colorTabButton, m_window->fmaTabButton}) {
        Select(tab);
        ClearLog();
        // Starting from true tells a flag left alone from one that was set to false.
        bool errorShown = true;
        m_window->UpdateMeasurementParams(&errorShown);
        EXPECT_TRUE(errorShown) << "left as the caller set it";
        EXPECT_TRUE(InstrumentSettings().empty()) << m_sim->Log().Dump();
    }
}

// ---- Waveform conditions ------------------------------------------------------------

class Mx9Waveform : public Mx9Conditions {
protected:
    void SetUp() override
    {
        Mx9Conditions::SetUp();
        // A fatal failure in the base returns from the base's SetUp only; going on would use a
        // window that may not exist.
        if (HasFatalFailure())
            return;
        Select(m_window->waveformTabButton);
        m_window->conditions()._circuit = 1;
        // With this mode a synchronised waveform is accepted, so a test meets a refusal only when
        // it changes the mode, the filter or the fields.
        SetSync(kNtsc, "0");
    }
    // These two helpers only fill in the controls; the values count once Validate reads them.
    void Frequency(const char* text) { m_window->waveformTab().waveformSamplingFreqText->ChangeValue(text); }
    void Sync(bool on) { m_window->waveformTab().waveformSyncCheckBox->SetValue(on); }
};

TEST_F(Mx9Waveform, SamplingFrequencyWithAndWithoutSync)
{
    // 1000.0 is refused without sync and stays in the field for the next step, where the same text
    // has to be ignored.
    Frequency("1000.0");
    Sync(false);
    std::vector<Chroma::Seams::ShownBox> shown;
    EXPECT_FALSE(Validate(shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"));
    EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
    EXPECT_TRUE(ConditionCommands().empty());

    // Synchronised, the frequency field does not count: 3000 Hz is used.
    Sync(true);
    // The refused attempt has sent nothing, but the log is still cleared so that the two commands
    // belong to this validation alone.
    ClearLog();
    EXPECT_TRUE(Validate(shown)) << Utf8(shown.empty() ? wxString() : shown[0].message);
    EXPECT_EQ(m_window->conditions().WaveformSamplingFreq, 3000.0);
    EXPECT_EQ(m_window->conditions().WaveformSyncMode, 1);
    // One validation sends the condition twice. The fourth number is the sync switch: 1 here and 0
    // in the unsynchronised commands below, where the field's 20000.0 takes the place of 3000.0.
    EXPECT_EQ(ConditionCommands(), (Strings{"WCS,1,1,1,1,3000.0,0,6", "WCS,1,1,1,1,3000.0,0,6"}))
        << m_sim->Log().Dump();

    // A valid frequency without sync goes out as it is.
    Sync(false);
    Frequency("20000.0");
    ClearLog();
    EXPECT_TRUE(Validate(shown));
    EXPECT_EQ(ConditionCommands(), (Strings{"WCS,1,1,1,0,20000.0,0,6", "WCS,1,1,1,0,20000.0,0,6"}))
        << m_sim->Log().Dump();
}

TEST_F(Mx9Waveform, SvmAndManualSynchronisationRefuseASynchronisedWaveform)
{
    Frequency("20000.0");
    Sync(true);
    struct Case {
        int filter;
        int syncMode;
        const char* key;
    };
    // The second case matches both rules, a filter of 6 and the manual mode, and shows the
    // filter's message: the filter is checked before the mode.
    const Case cases[] = {{7, kInt, "MSG_ERR_WAVEFORM_SVM_SYNC_MODE"},
                          {6, kManual, "MSG_ERR_WAVEFORM_SVM_SYNC_MODE"},
                          {0, kManual, "MSG_ERR_WAVEFORM_MANUAL_SYNC_MODE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_window->conditions().WaveformFilterSelected = c.filter;
        // 60.00 is an ordinary value both as Hz and as ms, so the refusal comes from the
        // combination of mode and filter and not from a bound.
        SetSync(c.syncMode, "60.00");
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        EXPECT_FALSE(Validate(shown));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, wxGetTranslation(c.key));
        EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
        EXPECT_TRUE(ConditionCommands().empty());
    }
}

// The interval has to be a whole number from 1 to 100. The low pass has to be one from 1 to 1500,
// but only with filter 4, so "abc" passes with filter 0. Text that is no whole number gets a
// message of its own, apart from the one for the range.
TEST_F(Mx7Conditions, WaveformIntervalAndLowPassValues)
{
    Select(m_window->waveformTabButton);
    m_window->conditions()._circuit = 1;
    SetSync(kNtsc, "0");
    m_window->waveformTab().waveformSyncCheckBox->SetValue(false);
    wxChoice* filters = m_window->waveformTab().waveformWeightingFactorCmb;
    struct Case {
        const char* interval;
        int filter;
        const char* lowPass;
        const char* expectText;  // nothing: accepted
    };
    const Case cases[] = {
        {"0", 0, "1", "from 1 to 100"},     {"101", 0, "1", "from 1 to 100"},
        {"1a", 0, "1", "whole number"},     {"100", 0, "abc", nullptr},  // the low pass is read only for its filter
        {"5", 4, "1500", nullptr},          {"5", 4, "1501", "from 1 to 1500 Hz"},
        {"5", 4, "0", "from 1 to 1500 Hz"}, {"5", 4, "15x", "whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " / " << c.filter << " / " << c.lowPass);
        m_window->waveformTab().waveformIntervalText->ChangeValue(c.interval);
        filters->SetSelection(c.filter);
        m_window->waveformTab().waveformLowPassText->ChangeValue(c.lowPass);
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        EXPECT_EQ(Validate(shown), c.expectText == nullptr);
        if (c.expectText != nullptr) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].message.Find(c.expectText), wxNOT_FOUND) << Utf8(shown[0].message);
            EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
            EXPECT_TRUE(ConditionCommands().empty()) << m_sim->Log().Dump();
        } else {
            EXPECT_TRUE(shown.empty());
            long interval = 0;
            // The box is expected to hold a number here; converting it gives the value to compare
            // with the one the tab has stored.
            ASSERT_TRUE(wxString(c.interval).ToLong(&interval));
            EXPECT_EQ(m_window->waveformTab().waveformInterval, interval);
            // The interval is the fourth number: "100" gives WCS,1,0,6,100,1, sent twice. The low
            // pass does not appear, so the command is alike for filters 0 and 4 at the same
            // interval.
            EXPECT_EQ(ConditionCommands(), (Strings{"WCS,1,0,6," + std::string(c.interval) + ",1",
                                                    "WCS,1,0,6," + std::string(c.interval) + ",1"}))
                << m_sim->Log().Dump();
        }
    }
    // 1500 was stored by the last accepted case; the three refused ones after it (1501, 0 and 15x)
    // left it in place.
    EXPECT_EQ(m_window->conditions().WaveformLowPassFilter, 1500);
}

TEST_F(Mx7Conditions, SamplingNumbersAboveTheFlickerCircuitsLargestGoOutAs8192)
{
    Select(m_window->waveformTabButton);
    m_window->conditions()._circuit = 1;
    SetSync(kNtsc, "0");
    m_window->waveformTab().waveformSyncCheckBox->SetValue(false);
    m_window->waveformTab().waveformIntervalText->ChangeValue("1");
    wxChoice* numbers = m_window->waveformTab().waveformSamplingNumberCmb;
    // Append gives the index of the new entry, so the number beyond the list is selected at once.
    numbers->SetSelection(numbers->Append("16384"));
    ClearLog();
    std::vector<Chroma::Seams::ShownBox> shown;
    EXPECT_TRUE(Validate(shown));
    // An entry beyond the circuit's list reads as the list's last number.
    EXPECT_EQ(m_window->conditions().WaveformSamplingNumber, 8192);
    EXPECT_EQ(m_window->conditions()._curWaveformSamplingNumber, 8192);
    // The sampling number goes out as a power of two: 13 stands for 8192, which is 2 to the 13th.
    EXPECT_EQ(ConditionCommands(), (Strings{"WCS,1,0,13,1,1", "WCS,1,0,13,1,1"})) << m_sim->Log().Dump();
    // The parameters kept for the current waveform have to follow the reduced number as well, or
    // they would disagree with what was sent.
    EXPECT_EQ(m_window->conditions()._currentWaveformParams.samplingNumber, 8192);
    EXPECT_EQ(m_window->conditions()._currentWaveformParams.GetCircuit(), 1);
}

// ---- VRR conditions ----------------------------------------------------------------

class Mx9Vrr : public Mx9Conditions {
protected:
    void SetUp() override
    {
        Mx9Conditions::SetUp();
        if (HasFatalFailure())
            return;
        Select(m_window->vrrTabButton);
        m_window->conditions()._circuit = 1;
        // Entry 1 is the user factor, which is refused without a profile; entry 0 keeps that check
        // out of the tests that do not ask for it.
        m_window->vrrTab().vrrWeightingFactorCmb->SetSelection(0);
    }
    // The frequency is in Hz, the measuring time and the trend window in seconds.
    void Fields(const char* frequency, const char* time, const char* window)
    {
        m_window->vrrTab().vrrSamplingFreqText->ChangeValue(frequency);
        m_window->vrrTab().vrrMeasureTimeText->ChangeValue(time);
        m_window->vrrTab().vrrTrendWindowText->ChangeValue(window);
    }
};

// The limit is 300000 samples. At 20000 Hz that is 15.000 s. At 2747.6 Hz it is 109.1862 s, cut to
// 109.186; that time gives 299999.45 samples, sent as 299999, while 109.187 s would give 300002
// and is refused.
TEST_F(Mx9Vrr, TheLongestTimeFollowsTheSamplingFrequency)
{
    struct Case {
        const char* frequency;
        const char* time;
        const char* rangeLabel;
        const char* wire;  // nothing: refused
    };
    const Case cases[] = {
        {"20000.0", "15.000", "(0.100 ~ 15.000)", "VCS,1,1,20000.0,300000"},
        {"20000.0", "15.001", "(0.100 ~ 15.000)", nullptr},
        {"2747.6", "109.186", "(0.100 ~ 109.186)", "VCS,1,1,2747.6,299999"},
        {"2747.6", "109.187", "(0.100 ~ 109.186)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.time << " s");
        Fields(c.frequency, c.time, "0.150");
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        EXPECT_EQ(Validate(shown), c.wire != nullptr);
        // The range label follows the frequency in refused cases too, so the user sees the limit
        // that was broken.
        EXPECT_EQ(m_window->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), c.rangeLabel);
        if (c.wire != nullptr) {
            // Unlike the waveform condition, this one goes out once.
            EXPECT_EQ(ConditionCommands(), Strings{c.wire}) << m_sim->Log().Dump();
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_MEASURE_TIME"));
            EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
            EXPECT_TRUE(ConditionCommands().empty());
        }
    }
}

TEST_F(Mx9Vrr, TheTrendWindowAndTheUserFactor)
{
    struct Case {
        const char* time;
        const char* window;
        int filterIndex;
        const char* key;
    };
    // The first window, 0.500 s, is longer than the whole measurement of 0.400 s, and this has its
    // own message. The next two windows fit into their 1.000 s but lie outside the allowed range
    // on either side.
    const Case cases[] = {
        {"0.400", "0.500", 0, "MSG_ERR_VRR_MEASURE_TIME_SMALLER_THAN_INTERVAL"},
        {"1.000", "0.050", 0, "MSG_ERR_VRR_INVALID_INTERVAL"},
        {"1.000", "0.510", 0, "MSG_ERR_VRR_INVALID_INTERVAL"},
        {"2.000", "0.250", 1, "WAVEFORM_FILTER_USER_NOT_SET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Fields("4000.0", c.time, c.window);
        m_window->vrrTab().vrrWeightingFactorCmb->SetSelection(c.filterIndex);
        // Reset before each case, so that the 2.0 found at the end can come from the last case
        // only.
        m_window->conditions().VRRMeasureTime = 1.0;
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        EXPECT_FALSE(Validate(shown));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, wxGetTranslation(c.key));
        EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
        EXPECT_TRUE(ConditionCommands().empty()) << m_sim->Log().Dump();
    }
    // The user factor is refused after the time, frequency and window were
    // stored.
    EXPECT_EQ(m_window->conditions().VRRMeasureTime, 2.0);
    EXPECT_EQ(m_window->conditions().VRRSamplingFrequency, 4000.0);
    EXPECT_EQ(m_window->conditions().VRRTrendInterval, 0.25);
    // The list's entry 1 is stored as filter 5: the position in this list is not the filter's
    // number.
    EXPECT_EQ(m_window->conditions().VRRFilterSelected, 5);
}

// The limit is 99000 samples: 33.000 s at 3000 Hz gives exactly that, and 33.001 s would give
// 99003.
TEST_F(Mx7Conditions, VrrOutsideTheMx9SeriesSamplesAt3000HzFor33sAtMost)
{
    Select(m_window->vrrTabButton);
    m_window->conditions()._circuit = 1;
    m_window->vrrTab().vrrWeightingFactorCmb->SetSelection(0);
    // The field is not read.
    m_window->vrrTab().vrrSamplingFreqText->ChangeValue("50000.0");
    m_window->vrrTab().vrrTrendWindowText->ChangeValue("0.150");
    struct Case {
        const char* time;
        bool ok;
    };
    for (const Case& c : {Case{"33.000", true}, Case{"33.001", false}}) {
        SCOPED_TRACE(c.time);
        m_window->vrrTab().vrrMeasureTimeText->ChangeValue(c.time);
        ClearLog();
        std::vector<Chroma::Seams::ShownBox> shown;
        // Kept in a variable because the two branches judge it differently, and the accepting one
        // prints the box's message if it fails.
        const bool ok = Validate(shown);
        if (c.ok) {
            EXPECT_TRUE(ok) << Utf8(shown.empty() ? wxString() : shown[0].message);
            // The MX-7 samples VRR at a fixed rate: the SDK keeps the
            // conditions, for circuit 0 at 3000 Hz, and sends nothing.
            EXPECT_TRUE(ConditionCommands().empty()) << m_sim->Log().Dump();
            EXPECT_EQ(m_window->conditions().VRRSamplingNumber, 99000);
            double frequency = 0;
            int count = 0;
            ASSERT_EQ(m_wrapper->GetVRRFlickerParams(0, &frequency, &count), 0);
            EXPECT_EQ(frequency, 3000.0);
            EXPECT_EQ(count, 99000);
        } else {
            // Here the refusal comes from the window itself, since the wrapper would have kept the
            // conditions without sending a command.
            EXPECT_FALSE(ok);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_MEASURE_TIME"));
            EXPECT_TRUE(ConditionCommands().empty());
        }
    }
}

// The SDK refuses the user filter with 443 where the instrument holds no
// user profile although the window was told otherwise.
class FilterSeam : public SyncSeam {
public:
    int SetWaveformFilter(int filter, int cutoff) override
    {
        // Filter 5 alone is refused; the others go on to the real wrapper, so the rest of the
        // validation runs as usual.
        return filter == 5 ? 443 : SyncSeam::SetWaveformFilter(filter, cutoff);
    }
};

class Mx9FilterRefused : public Mx9Vrr {
protected:
    // Replaces the wrapper for the whole fixture; the VRR tab and its fields are prepared by the
    // inherited SetUp.
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<FilterSeam>(); }
};

// The same box appears when the window finds no profile, but then nothing is sent. The command in
// the log is what shows that this refusal came from the wrapper.
TEST_F(Mx9FilterRefused, A443FromTheFilterShowsTheUserFactorBox)
{
    // A user profile is in use, so the window's own check passes.
    ASSERT_EQ(m_wrapper->SetCustomFSF(wxString::FromUTF8(TabsKit::WriteWeightingFile("w.txt", false).c_str())), 0);
    // 4000.0 Hz for 1.000 s gives the 4000 samples at the end of the command expected below.
    Fields("4000.0", "1.000", "0.150");
    m_window->vrrTab().vrrWeightingFactorCmb->SetSelection(1);
    ClearLog();
    std::vector<Chroma::Seams::ShownBox> shown;
    EXPECT_FALSE(Validate(shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, wxGetTranslation("WAVEFORM_FILTER_USER_NOT_SET"));
    EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
    // The conditions went out before the filter was refused.
    EXPECT_EQ(ConditionCommands(), Strings{"VCS,1,1,4000.0,4000"});

    // The second half repeats the refusal on the waveform tab, where the text is the same and the
    // title names the other measurement.
    Select(m_window->waveformTabButton);
    m_window->waveformTab().waveformSyncCheckBox->SetValue(false);
    m_window->waveformTab().waveformSamplingFreqText->ChangeValue("20000.0");
    // In this list the position is the filter's number, so entry 5 is the user filter that entry 1
    // is on the VRR tab.
    m_window->waveformTab().waveformWeightingFactorCmb->SetSelection(5);
    EXPECT_FALSE(Validate(shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, wxGetTranslation("WAVEFORM_FILTER_USER_NOT_SET"));
    EXPECT_EQ(shown[0].title, wxGetTranslation("MSG_TITLE_WAVEFORM_MEASUREMENT"));
}

// ---- The fixed JEITA frequency ------------------------------------------------------

TEST_F(Mx9Conditions, ARefusedFixedFrequencyShowsItsBoxAndSetsTheFlag)
{
    Select(m_window->jeitaTabButton);
    m_window->conditions().JEITAModeSelected = 1;
    // 60 Hz is within the range, so the window lets it through and the refusal is the
    // instrument's.
    SetSync(kInt, "60.00");
    // The pattern leaves the frequency open. The fault stays until ClearFaults, since the three
    // requests below all have to meet it.
    m_sim->InjectFor("JCS,2,1,1,*", mxsim::Fault::Er(10), -1);
    ClearLog();
    {
        // The braces end this object's life before the next one is created, so the boxes of the
        // two parts are counted apart.
        TestSupport::AnsweredBoxes boxes({4});
        bool errorShown = false;
        m_window->UpdateMeasurementParams(&errorShown);
        EXPECT_TRUE(errorShown);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].message.Find("from 0.5 to 240 Hz"), wxNOT_FOUND) << Utf8(boxes.shown[0].message);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_MEASUREMENT_JEITA"));
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
    }
    // The frequency goes out with six decimals, and one entry shows that the refused command was
    // not repeated.
    EXPECT_EQ(CommandsStartingWith("JCS"), Strings{"JCS,2,1,1,60.000000"}) << m_sim->Log().Dump();
    // The refusal does not switch the JEITA mode back; the choice stays as the test set it.
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);

    // The same refusal through the fixed-frequency service: a box on the
    // JEITA tab, none when silent.
    {
        TestSupport::AnsweredBoxes boxes({4});
        EXPECT_FALSE(m_window->jeitaTab().FixedFreqSelected(false));
        EXPECT_EQ(boxes.shown.size(), 1u);
        // The list keeps growing over both calls, so a count that is still 1 means the silent call
        // added no box.
        EXPECT_FALSE(m_window->jeitaTab().FixedFreqSelected(true));
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    m_sim->ClearFaults();
    TestSupport::AnsweredBoxes none;
    // The same call succeeds once the fault is gone, so the earlier results came from the fault
    // and not from the tab's state.
    EXPECT_TRUE(m_window->jeitaTab().FixedFreqSelected(false));
    EXPECT_TRUE(none.shown.empty());
}

TEST_F(Mx9Conditions, AnAcceptedFixedFrequencyReadsTheModeBack)
{
    Select(m_window->jeitaTabButton);
    m_window->conditions().JEITAModeSelected = 1;
    // The reported value is 0, yet 50.000000 is sent: the frequency comes from the mode and not
    // from the value.
    SetSync(kPal, "0");
    ClearLog();
    TestSupport::AnsweredBoxes none;
    bool errorShown = false;
    m_window->UpdateMeasurementParams(&errorShown);
    // The flag starts as false and has to stay so, the counterpart to the refused case, where it
    // turns true.
    EXPECT_FALSE(errorShown);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(CommandsStartingWith("JCS"), Strings{"JCS,2,1,1,50.000000"}) << m_sim->Log().Dump();
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
}

}  // namespace
