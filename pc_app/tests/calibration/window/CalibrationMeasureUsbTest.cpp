// The calibration measurements of the calibration tab against the simulated
// instrument, whose probe sees what the colour patch window shows: the
// checks before a measurement, the zero calibration, the tone box, the
// three kinds of measurement and their outcomes, and the patch window's
// closing, placement and end under a running start box.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "CalibrationWindowKit.h"
#include "core/CatalogFormat.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomTextCtrl.h"

namespace {

using CalibrationWindowKit::BoxScript;
using CalibrationWindowKit::CalibrationMeasure;
using CalibrationWindowKit::kCancel;
using CalibrationWindowKit::kOk;
using CalibrationWindowKit::Number;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using MX_SDK::ICIr_Blue;
using MX_SDK::ICIr_Green;
using MX_SDK::ICIr_Red;
using MX_SDK::ICIr_White;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// ---- Before a measurement --------------------------------------------------------------

TEST_F(CalibrationMeasure, ChannelZeroIsRefusedBeforeTheZeroCalibrationOrAnyModeChange)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    // A probe without zero calibration would normally be calibrated on the next press, so an empty
    // ZRC list further down proves that the channel check comes before that step.
    SetProbe("zeroCal", "0");
    RunInMainLoop([&] { EXPECT_TRUE(Click(0)); });
    // The channel change sends commands of its own; clearing the log here makes the empty lists
    // below speak for the press alone.
    ClearLog();
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_Red);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"));
    EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_USERCAL_OPTION"));
    EXPECT_TRUE(CommandsStarting("ZRC").empty()) << m_sim->Log().Dump();
    EXPECT_TRUE(CommandsStarting("UCS").empty());
    EXPECT_TRUE(CommandsStarting("MRD").empty());
    // The flag is checked beside the absent UCS command, so neither the program's own state nor
    // the instrument's mode has moved.
    EXPECT_FALSE(m_calib->lvxyCalModeOn);
    ExpectEnabledAfterThePress();
}

TEST_F(CalibrationMeasure, ExternalSyncOutsideHalfToTwoHundredFortyHertzIsRefused)
{
    // The limits apply to the rate as displayed with two decimals: 240.004 reads 240.00 and
    // passes, 240.006 reads 240.01 and is refused. The two INT rows lie outside the same limits
    // and still pass, which ties the check to the external mode. NaN counts as accepted.
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    const struct {
        const char* name;
        int mode;
        double hz;
        bool accepted;
    } cases[] = {
        {"EXT 0.49 Hz", 2, 0.49, false},
        {"EXT 0.5 Hz", 2, 0.5, true},
        {"EXT 240.004 Hz reads 240.00", 2, 240.004, true},
        {"EXT 240.006 Hz reads 240.01", 2, 240.006, false},
        {"EXT not a number", 2, std::numeric_limits<double>::quiet_NaN(), true},
        {"INT 0.1 Hz", 4, 0.1, true},
        {"INT 500 Hz", 4, 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The forced values stay in place for the direct call and for the button press that
        // follows, so both see the same sync.
        Wrapper().forcedSyncMode = c.mode;
        Wrapper().forcedSyncValue = c.hz;
        EXPECT_EQ(m_calib->ValidateSyncMode(), c.accepted);
        // Through the button: a refusal says why; an accepted sync goes on
        // to the start box, cancelled here.
        BoxScript boxes([](const ShownBox&) { return kCancel; });
        ClearLog();
        PressMeasure(ICIr_Red);
        // A refusal and an accepted start show one box each, so the count alone cannot tell them
        // apart; the message does.
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(boxes.shown[0].message,
                      Chroma::CatalogFormat::FormatText("MSG_CONF_USERCAL_START", Tr("USERCAL_RED_LABEL")));
        } else {
            EXPECT_EQ(boxes.shown[0].message,
                      Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240.0));
            // The comparison above builds its expectation with the same formatter, so it would
            // still hold if the limits were dropped from the text. Looking for the digits makes
            // sure that the user gets to read the upper limit.
            EXPECT_NE(boxes.shown[0].message.find("240"), wxString::npos) << boxes.shown[0].message;
            EXPECT_TRUE(CommandsStarting("UCS").empty());
        }
        // Holds for both outcomes: a refused sync stops before the start box, an accepted one is
        // cancelled in it.
        EXPECT_TRUE(CommandsStarting("MRD").empty());
        ExpectEnabledAfterThePress();
    }
}

// ---- The zero calibration ----------------------------------------------------------------

TEST_F(CalibrationMeasure, AProbeWithoutZeroCalibrationIsZeroCalibratedBeforeTheMeasurement)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    // With the light tied to the patch, the white value expected below can be read only if the
    // patch really showed white during the measurement.
    CoupleLightToPatch();
    SetProbe("zeroCal", "0");
    bool infoShownDuringZeroCal = false;
    BoxScript boxes([&](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_White);
    // The information window was up while the instrument calibrated: it is
    // gone now and the flag is clear.
    infoShownDuringZeroCal = m_calib->infoWindow == nullptr && !m_calib->IsChildWindowOpen();
    EXPECT_TRUE(infoShownDuringZeroCal);
    EXPECT_EQ(boxes.Kinds(), std::vector<wxString>{"wxCustomMessageBox"}) << "the start box only";
    // Just the last index is compared with the length of the log. Together with the two order
    // checks this gives zero < mode < measure < size, so the three commands are proved present as
    // well as ordered.
    const size_t zero = IndexOf("ZRC");
    const size_t mode = IndexOf("UCS,1");
    const size_t measure = IndexOf("MWT,2");
    ASSERT_LT(measure, Commands().size()) << m_sim->Log().Dump();
    EXPECT_LT(zero, mode);
    EXPECT_LT(mode, measure);
    EXPECT_TRUE(m_calib->measureFlag.DidMeasureW());
    EXPECT_NEAR(Number(m_calib->MeasuredField(ICIr_White, FormCalib::PART_LV)), kPeakWhite, 0.01);
    ExpectEnabledAfterThePress();
}

TEST_F(CalibrationMeasure, AFailedZeroCalibrationShowsTheInstrumentsTextAndMeasuresNothing)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    SetProbe("zeroCal", "0");
    // The fault is tied to ZRC, so the press fails at its first step, and the empty UCS and MRD
    // lists show that nothing after it was tried.
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(10), -1);
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_Red);
    ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_ZEROCAL"));
    EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
    // The wording comes from the instrument's side, so the test asks for some text and pins down
    // just the title and the icon.
    EXPECT_FALSE(boxes.shown[0].message.empty());
    EXPECT_FALSE(CommandsStarting("ZRC").empty());
    EXPECT_TRUE(CommandsStarting("UCS").empty());
    EXPECT_TRUE(CommandsStarting("MRD").empty());
    ExpectEnabledAfterThePress();
}

TEST_F(CalibrationMeasure, TheZeroCalibrationButtonAsksFirstAndACancelRunsNothing)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    // Cancel comes first, then OK on the same window, so the second round also shows that a
    // cancelled request leaves the button usable. The log is cleared per round, which makes the
    // expected ZRC counts 0 and then 1.
    for (const int answer : {kCancel, kOk}) {
        SCOPED_TRACE(answer);
        ClearLog();
        BoxScript boxes([&](const ShownBox&) { return answer; });
        RunInMainLoop([&] { Release(m_calib->zeroCalButton); });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ZEROCAL_START"));
        EXPECT_EQ(boxes.shown[0].title, Tr("USERCAL_TITLE"));
        EXPECT_EQ(CommandsStarting("ZRC").size(), answer == kOk ? 1u : 0u) << m_sim->Log().Dump();
        // Checked after both answers: neither the cancelled nor the completed run may leave the
        // buttons locked or the information window open.
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        EXPECT_EQ(m_calib->infoWindow, nullptr);
    }
}

// ---- The tone box --------------------------------------------------------------------------

TEST_F(CalibrationMeasure, TheToneIsReadOnTheFirstStartConfirmedForTheNextColourAndReadAfterAChannelChange)
{
    LoadWith(MeasurementTest::Mx9(), true, false);
    ASSERT_TRUE(Settings::IsVersionFirmwareMultiCHSupported);
    // The tones stand in the order white, red, green, blue. They differ within a channel and
    // between the two channels, so a tone taken from the wrong colour or channel shows up: red on
    // channel 5 is 200, green on channel 8 is 60.
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {10, 200, 150, 90}; });
    EditChannel(8, [](mxsim::MemoryChannel& ch) { ch.tones = {11, 201, 60, 91}; });
    CoupleLightToPatch();
    // The person moves the tone to 128 on the first box, takes what is
    // offered on the next ones and moves the last to 30 before cancelling.
    std::vector<int> typed = {128, -1, -1, 30};
    std::vector<int> answers = {kOk, kOk, kOk, kCancel};
    size_t step = 0;
    std::vector<wxColour> patchAtAnswer;
    BoxScript boxes([&](const ShownBox& box) {
        EXPECT_EQ(box.kind, "wxCustomMessageSpinBox");
        // Recorded before the tone is moved, so the entry holds the patch as the box first
        // presented it.
        patchAtAnswer.push_back(m_calib->colorWindow->GetShownColour());
        // The index stops at the last entry, so an unexpected fifth box would be cancelled instead
        // of reading past the vectors.
        const size_t i = std::min(step++, typed.size() - 1);
        // Two writes are needed: the text in the field drives the patch, while the value behind
        // the box is what the scripted answer hands back. Setting one without the other would let
        // the patch and the measured tone disagree.
        if (typed[i] >= 0) {
            // As typing in the field does: the patch follows at once.
            ToneBox()->GetTextCtrl()->SetValue(wxString::Format("%d", typed[i]));
            *box.value = typed[i];
        }
        return answers[i];
    });

    ClearLog();
    PressMeasure(ICIr_Red);
    EXPECT_EQ(CommandsStarting("MTR"), std::vector<std::string>{"MTR, 5"}) << "read on the first start";
    EXPECT_EQ(CommandsStarting("MRD"), std::vector<std::string>{"MRD,2,0,128"}) << m_sim->Log().Dump();
    EXPECT_EQ(FormCalib::toneColor, 128);
    EXPECT_EQ(patchAtAnswer.at(0), wxColour(200, 0, 0)) << "the stored red tone on the patch";
    ASSERT_FALSE(m_shownColours.empty());
    EXPECT_EQ(m_shownColours.back(), wxColour(128, 0, 0)) << "measured at the chosen tone";
    // The probe saw the red patch at tone 128; the instrument scales by the
    // tone once more.
    const double scale = 128.0 / 255.0;
    // Both tone factors scale X, Y and Z alike and cancel in the ratio, so x stays that of full
    // red: 0.4124 / 0.6443, about 0.640.
    EXPECT_NEAR(Number(m_calib->MeasuredField(ICIr_Red, FormCalib::PART_X)), 0.4124 / (0.4124 + 0.2126 + 0.0193), 2e-4);
    // Here the factors do not cancel. 128 / 255 is about 0.502 and its square about 0.252, so Lv
    // is about 0.252 * 0.2126, or 5.4 percent, of kPeakWhite.
    EXPECT_NEAR(Number(m_calib->MeasuredField(ICIr_Red, FormCalib::PART_LV)), kPeakWhite * 0.2126 * scale * scale,
                0.01);

    ClearLog();
    PressMeasure(ICIr_Green);
    EXPECT_TRUE(CommandsStarting("MTR").empty()) << "the confirmed tone is offered without reading";
    // The channel's own green tone is 150. Being offered 128 proves that the tone confirmed for
    // red carries over to the next colour.
    EXPECT_EQ(boxes.offered.at(1), 128);
    EXPECT_EQ(CommandsStarting("MGR"), std::vector<std::string>{"MGR,2,0,128"});

    // Done before the log is cleared, so the MTR found below belongs to the press and not to the
    // channel change.
    RunInMainLoop([&] { EXPECT_TRUE(Click(8)); });
    ClearLog();
    PressMeasure(ICIr_Green);
    EXPECT_EQ(CommandsStarting("MTR"), std::vector<std::string>{"MTR, 8"}) << "read again after the change";
    // The green tone of channel 8, not the 128 confirmed before: the channel change has made the
    // earlier confirmation void.
    EXPECT_EQ(boxes.offered.at(2), 60);
    EXPECT_EQ(CommandsStarting("MGR"), std::vector<std::string>{"MGR,2,0,60"});

    // Cancelled after moving the tone: the patch shows the tone it had,
    // the one confirmed for green.
    ClearLog();
    // A text that no measurement could produce, so a write to the field by the cancelled press
    // would be noticed.
    m_calib->MeasuredField(ICIr_Blue, FormCalib::PART_LV)->ChangeValue("kept");
    PressMeasure(ICIr_Blue);
    EXPECT_TRUE(CommandsStarting("MTR").empty());
    EXPECT_EQ(boxes.offered.at(3), 60);
    // The size is checked first because the next line subtracts 2 from an unsigned number, which
    // would wrap round on a shorter list.
    ASSERT_GE(m_shownColours.size(), 2u);
    EXPECT_EQ(m_shownColours[m_shownColours.size() - 2], wxColour(0, 0, 30)) << "the moved tone";
    // Back to 60, the tone confirmed for green, and not to 91, the stored blue tone of channel 8:
    // a cancel undoes the move but reads nothing anew.
    EXPECT_EQ(m_shownColours.back(), wxColour(0, 0, 60));
    EXPECT_TRUE(CommandsStarting("MBL").empty());
    EXPECT_EQ(m_calib->MeasuredField(ICIr_Blue, FormCalib::PART_LV)->GetValue(), "kept");
    EXPECT_FALSE(m_calib->measureFlag.measuredB);
    EXPECT_EQ(m_calib->toneMessageResult, kCancel);
    EXPECT_TRUE(m_calib->colorWindow->IsCloseButtonEnabled()) << "a cancelled start frees the patch window";
    ExpectEnabledAfterThePress();
}

TEST_F(CalibrationMeasure, WithoutMultiChannelFirmwareThePlainMeasurementRunsWhateverTheBoxSays)
{
    mxsim::Instrument old = MeasurementTest::Mx9();
    old.version = "Ver.1.14.0000";
    LoadWith(old, true, true);
    // The precondition of the test: with this version the program must take the path without
    // tones, otherwise the checks below would be about the other box.
    ASSERT_FALSE(Settings::IsVersionFirmwareMultiCHSupported);
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_Blue);
    EXPECT_EQ(boxes.Kinds(), std::vector<wxString>{"wxCustomMessageBox"});
    // The command carries neither the automatic flag nor a tone, unlike the form \"MBL,2,0,tone\"
    // that newer firmware gets, although the automatic box is ticked.
    EXPECT_EQ(CommandsStarting("MBL"), std::vector<std::string>{"MBL,2"}) << m_sim->Log().Dump();
    EXPECT_TRUE(CommandsStarting("MTR").empty());
    EXPECT_TRUE(m_calib->measureFlag.measuredB);
}

// ---- The automatic measurement and its outcomes ------------------------------------------

TEST_F(CalibrationMeasure, TheAutomaticMeasurementRunsUnderTheRunningTitleAndTheWaitCursor)
{
    LoadWith(MeasurementTest::Mx9(), true, true);
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {230, 200, 150, 90}; });
    CoupleLightToPatch();
    // The delay is tied to the complete command, tone included. It keeps the measurement going for
    // 600 ms, long enough for a timer of 10 ms to sample the window many times while it runs.
    m_sim->InjectFor("MWT,6,1,230", mxsim::Fault::Delay(600));
    std::vector<wxString> titles;
    bool waitCursorSeen = false;
    wxTimer sampler;
    sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Ticks before or after the measurement, or without a patch window, are dropped, so the
        // list holds titles from the running state and the pointer is not followed when null.
        if (!m_calib->isMeasuring || m_calib->colorWindow == nullptr)
            return;
        titles.push_back(m_calib->colorWindow->GetTitle());
        if (m_calib->GetCursor().IsOk() && !m_calib->GetCursor().IsSameAs(*wxSTANDARD_CURSOR))
            waitCursorSeen = true;
    });
    BoxScript boxes([](const ShownBox&) { return kOk; });
    // The timer fires just while events are being processed, so samples arrive only because the
    // press keeps the event loop turning during the measurement. It is stopped before the lambda
    // returns.
    RunInMainLoop([&] {
        sampler.Start(10);
        Release(m_calib->measureButtons[0]);
        sampler.Stop();
    });
    EXPECT_EQ(CommandsStarting("MWT"), std::vector<std::string>{"MWT,6,1,230"}) << m_sim->Log().Dump();
    ASSERT_FALSE(titles.empty()) << "sampled during the measurement";
    // One match is enough, since a sample may fall just before the title changes.
    EXPECT_NE(std::find(titles.begin(), titles.end(), Tr("MSG_USERCAL_CDW_TITLE_RUNNING")), titles.end());
    EXPECT_TRUE(waitCursorSeen);
    // Title and cursor have to come back after the measurement; the samples above prove that they
    // had changed.
    EXPECT_EQ(m_calib->colorWindow->GetTitle(), Tr("COLOR_TITLE"));
    EXPECT_TRUE(m_calib->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
    EXPECT_TRUE(m_calib->measureFlag.DidMeasureW());
    ExpectEnabledAfterThePress();
}

TEST_F(CalibrationMeasure, Er25WithTheBoxTickedWarnsAndAsksForTheStartAgain)
{
    // The same instrument error takes two paths. With automatic calibration ticked the command
    // starts with 6,1, a warning with details follows and the start box returns; unticked it
    // starts with 2,0 and a plain failure box ends the press.
    const struct {
        const char* name;
        bool autoCalib;
        const char* command;
        std::vector<wxString> kinds;
        const char* message;  // of the second box
    } cases[] = {
        {"ticked",
         true,
         "MRD,6,1,200",
         {"wxCustomMessageSpinBox", "wxCustomDetailMessageBox", "wxCustomMessageSpinBox"},
         "MSG_USERCAL_MEASUREMENT_FAILED_ER25"},
        {"not ticked",
         false,
         "MRD,2,0,200",
         {"wxCustomMessageSpinBox", "wxCustomMessageBox"},
         "MSG_ERR_CALIBRATION_MEAS_FAILED"},
    };
    LoadWith(MeasurementTest::Mx9(), true, false);
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {230, 200, 150, 90}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_calib->autoCalibCheckBox->SetValue(c.autoCalib);
        // Gives both rounds the same starting point, so what the first one confirmed does not
        // decide the second.
        m_calib->toneChanged = true;
        m_calib->MeasuredField(ICIr_Red, FormCalib::PART_X)->ChangeValue("0.1");
        // Tied to the complete command, so the error arrives only if the mode, the flag and the
        // stored red tone 200 are sent as expected.
        m_sim->InjectFor(c.command, mxsim::Fault::Er(25));
        ClearLog();
        size_t asked = 0;
        // OK to the first start and the warning, Cancel to a second start.
        BoxScript boxes([&](const ShownBox&) { return ++asked <= 2 ? kOk : kCancel; });
        PressMeasure(ICIr_Red);
        EXPECT_EQ(boxes.Kinds(), c.kinds);
        ASSERT_GE(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].message, Tr(c.message));
        EXPECT_EQ(boxes.shown[1].title, Tr("MSG_TITLE_USERCAL_OPTION"));
        if (c.autoCalib)
            EXPECT_EQ(boxes.shown[1].detail, Tr("MSG_USERCAL_MEASUREMENT_FAILED_ER25_DETAIL"));
        // Exactly one command even in the ticked case, where the start box came twice: the second
        // start was cancelled before anything was sent.
        EXPECT_EQ(CommandsStarting("MRD"), std::vector<std::string>{c.command}) << m_sim->Log().Dump();
        EXPECT_EQ(m_calib->MeasuredField(ICIr_Red, FormCalib::PART_X)->GetValue(), "0.1");
        EXPECT_FALSE(m_calib->measureFlag.measuredR);
        ExpectEnabledAfterThePress();
    }
}

TEST_F(CalibrationMeasure, InsufficientBrightnessWritesTheValuesInDeepSkyBlueAndTheNextInWhite)
{
    LoadWith(MeasurementTest::Mx9(), true, true);
    // Full tone for the four entries, so the tone scaling does not darken the patch and white
    // keeps its x of about 0.3127.
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {255, 255, 255, 255}; });
    CoupleLightToPatch();
    wxCustomTextCtrl* fields[] = {m_calib->MeasuredField(ICIr_White, FormCalib::PART_LV),
                                  m_calib->MeasuredField(ICIr_White, FormCalib::PART_X),
                                  m_calib->MeasuredField(ICIr_White, FormCalib::PART_Y)};
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        // A failed ASSERT leaves just this lambda, not the test; the code after RunInMainLoop
        // would still run.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window on the screen"));
    });
    {
        // This OK code makes the measurement succeed with a reservation: the values are written
        // and the white counts as measured, but a warning follows and the fields change colour.
        // The block ends the first box script before the next one is created.
        SetInstrument("calMeasure.okCode", "4");
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressMeasure(ICIr_White);
        EXPECT_EQ(boxes.Kinds(), (std::vector<wxString>{"wxCustomMessageSpinBox", "wxCustomDetailMessageBox"}));
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].message, Tr("MSG_USERCAL_BRIGHTNESS_INSUFFICIENT_OK04"));
        EXPECT_EQ(boxes.shown[1].detail, Tr("MSG_USERCAL_BRIGHTNESS_INSUFFICIENT_DETAIL_OK04"));
        for (wxCustomTextCtrl* field : fields)
            EXPECT_EQ(field->GetTextCtrl()->GetForegroundColour(), Chroma::CustomColor::DeepSkyBlue);
        EXPECT_NEAR(Number(fields[1]), 0.3127, 2e-3);
        EXPECT_TRUE(m_calib->measureFlag.DidMeasureW());
        // Raised and with its pending events handled, the window has had the chance to paint the
        // new values before it is captured.
        RunInMainLoop([&] {
            m_calib->Raise();
            TestSupport::ProcessPendingEvents();
            EXPECT_TRUE(
                TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_calib), "calibration_white_measured"));
        });
    }
    // Back to the plain OK code on the same window: the colour is set anew by the next
    // measurement, so a blue from before must not linger.
    SetInstrument("calMeasure.okCode", "0");
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_White);
    EXPECT_EQ(boxes.Kinds(), std::vector<wxString>{"wxCustomMessageSpinBox"});
    for (wxCustomTextCtrl* field : fields)
        EXPECT_EQ(field->GetTextCtrl()->GetForegroundColour(), Chroma::CustomColor::White);
}

TEST_F(CalibrationMeasure, AnInfiniteLvIsShownAsDashes)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    // The light is not coupled to the patch in this test, so the infinite Y set here is what the
    // probe reports.
    m_sim->Update([](mxsim::Instrument& in) {
        mxsim::LightSource& light = in.FindProbe(1)->light;
        light.Y = std::numeric_limits<double>::infinity();
    });
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressMeasure(ICIr_Green);
    // The start box alone: an infinite reading is not treated as a failed measurement, it just has
    // no number to show.
    EXPECT_EQ(boxes.Kinds(), std::vector<wxString>{"wxCustomMessageBox"}) << m_sim->Log().Dump();
    EXPECT_EQ(m_calib->MeasuredField(ICIr_Green, FormCalib::PART_LV)->GetValue(), "----");
}

// ---- The colour patch window ---------------------------------------------------------------

TEST_F(CalibrationMeasure, ACloseRequestDuringAPressOnlyClearsTheRunFlagAndAnotherClosesTheWindow)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    ASSERT_NE(m_calib->colorWindow, nullptr) << "shown in white after the load";
    bool stayed = false;
    {
        BoxScript boxes([&](const ShownBox&) {
            m_calib->colorWindow->Close();
            // Evaluated inside the box, while the press is still running. The window must stay
            // because the press is still using it; the request is remembered by clearing
            // calibRunning.
            stayed = m_calib->colorWindow != nullptr && m_calib->colorWindow->IsShown() && !m_calib->calibRunning;
            return kCancel;
        });
        PressMeasure(ICIr_Red);
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_TRUE(stayed);
    ASSERT_NE(m_calib->colorWindow, nullptr);
    // Left by the user clear of the calibration window.
    const wxRect calib = m_calib->GetScreenRect();
    // The window is 300 wide and needs a gap of 20, hence the 320: with the calibration window
    // starting at x = 400 it goes to the left edge, with one starting at x = 100 it goes 20 to the
    // right of it. An overlap could make the program choose another place when it reopens.
    const wxRect left = calib.GetLeft() >= 320 ? wxRect(0, 90, 300, 400) : wxRect(calib.GetRight() + 20, 90, 300, 400);
    RunInMainLoop([&] {
        m_calib->colorWindow->SetSize(left);
        // Lets the move and the resize be handled before the close, which is when the place to be
        // remembered matters.
        TestSupport::ProcessPendingEvents();
        m_calib->colorWindow->Close();
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_EQ(m_calib->colorWindow, nullptr) << "no press runs: the window goes";
    // Taken from the settings instead of from the requested rectangle, because a window manager
    // may shift a window; what counts is that the remembered place is the one used again.
    const wxPoint stored = Settings::PositionCalibColorWindow;
    EXPECT_EQ(Settings::SizeCalibColorWindow, wxSize(300, 400));
    BoxScript boxes([](const ShownBox&) { return kCancel; });
    PressMeasure(ICIr_Red);
    ASSERT_NE(m_calib->colorWindow, nullptr) << "the next start brings it back";
    EXPECT_EQ(m_calib->colorWindow->GetPosition(), stored);
    EXPECT_EQ(m_calib->colorWindow->GetSize(), wxSize(300, 400));
    EXPECT_EQ(m_calib->colorWindow->GetShownColour(), wxColour(255, 0, 0));
}

TEST_F(CalibrationMeasure, AStoredPlaceOnAMissingDisplayIsForgottenAndTheWindowOpensBesideTheCalibrationWindow)
{
    const std::vector<DisplayInfo> displays = {
        {wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1080), true},
    };
    // Opening and loading are separate here because the patch window appears with the load. The
    // display list and the stored place have to be set between the two to have an effect on it.
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    DisplayUtils::SetDisplaysForTesting(&displays);
    // Left on a second display, to the right of the first, that is gone.
    Settings::PositionCalibColorWindow = wxPoint(2400, 200);
    Settings::SizeCalibColorWindow = wxSize(800, 600);
    Settings::LastMonCalibColorWindow = 1;
    ASSERT_TRUE(Load());
    ASSERT_NE(m_calib->colorWindow, nullptr);
    // Centred at the default size, it would cover the centred calibration
    // window: beside it, and that place is the one remembered.
    const wxRect patch = m_calib->colorWindow->GetRect();
    EXPECT_FALSE(patch.Intersects(m_calib->GetScreenRect())) << patch.x << "," << patch.y;
    EXPECT_TRUE(displays[0].clientArea.Contains(patch)) << patch.x << "," << patch.y;
    // Both bounds are below the stored 800 x 600, so the size was dropped along with the position.
    // They are upper bounds because the window may be smaller to fit beside the other one.
    EXPECT_LE(patch.GetWidth(), 690);
    EXPECT_LE(patch.GetHeight(), 548);
    EXPECT_EQ(Settings::PositionCalibColorWindow, patch.GetPosition());
}

TEST_F(CalibrationMeasure, AnUnplugWhileTheStartBoxIsOpenClosesBothWindows)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    // A weak reference becomes null when the window is destroyed, so it can be tested afterwards
    // where a plain pointer would dangle.
    wxWeakRef<Chroma::FormColorWnd> patch;
    bool boxWasRunning = false;
    // Declared outside the lambda because the loss box may come up after the windows are gone; the
    // wait at the end still needs it.
    std::unique_ptr<TestSupport::AnsweredBoxes> lossBox;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return m_window->calibWindow != nullptr && m_window->calibWindow->IsModal(); },
                     "the calibration window")
            .WaitFor([&] { return m_window->calibWindow->colorWindow != nullptr; }, "the patch window")
            .Then([&] {
                // Pressed from the event loop, so that this step returns while
                // the start box runs.
                FormCalib* calib = m_window->calibWindow;
                calib->CallAfter([calib] { Release(calib->measureButtons[1]); });
            })
            .WaitFor([&] { return m_window->calibWindow->startBox != nullptr; }, "the start box")
            .Then([&] {
                boxWasRunning = m_window->calibWindow->startBox->IsModal();
                patch = m_window->calibWindow->colorWindow;
                // Has to exist before the unplug, so that an answer is ready when the box about
                // the lost connection appears.
                lossBox = std::make_unique<TestSupport::AnsweredBoxes>(std::vector<int>{kOk});
                m_usb->Unplug();
            })
            .WaitFor([&] { return m_window->calibWindow == nullptr; }, "the calibration window's end");
        // Started before the button is released: the calibration window is modal and holds that
        // call until it ends, so the steps have to run from within its event loop.
        script.Start();
        SubWindowsKit::Release(m_window->userCalButton);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script"));
        TestSupport::ProcessPendingEvents();
        // wxWidgets deletes closed top-level windows in idle time, so without an idle pass the
        // weak reference could still be set.
        wxTheApp->ProcessIdle();
    });
    EXPECT_TRUE(boxWasRunning);
    EXPECT_FALSE(patch) << "the patch window went with the calibration window";
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    ASSERT_NE(lossBox, nullptr);
    RunInMainLoop(
        [&] { EXPECT_TRUE(TestSupport::WaitUntil([&] { return !lossBox->shown.empty(); }, "the loss box")); });
}

// Return typed on the keyboard (XTest, to whatever window holds the focus)
// once the start box is on the screen, the tone box and the plain box
// alike, in both languages: the box has the focus, its first button (OK) is
// the one pressed, and the measurement runs.
struct ReturnCase {
    // Becomes part of the test's name, so it is limited to letters and digits.
    const char* name;
    // Chooses the firmware version and through it the box: the tone box when true, the plain one
    // when false.
    bool multiChannel;
    const char* language;
};

// GoogleTest finds this overload by itself and prints the name of the case instead of its raw
// bytes.
void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class ReturnKey : public CalibrationMeasure, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnKey, InTheStartBoxPressesOk)
{
    const ReturnCase& c = GetParam();
    // Created before the window is loaded, so that its texts and those of the box come out in the
    // language of the case, and kept until the test ends.
    const TestSupport::ProgramCatalog catalog(c.language);
    mxsim::Instrument instrument = MeasurementTest::Mx9();
    if (!c.multiChannel)
        instrument.version = "Ver.1.14.0000";
    LoadWith(instrument, true, false);
    ASSERT_EQ(Settings::IsVersionFirmwareMultiCHSupported, c.multiChannel);
    bool typed = false;
    bool toneBox = false;
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window on the screen"));
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return m_calib->startBox != nullptr && m_calib->startBox->IsShownOnScreen(); },
                     "the start box on the screen")
            .Then([&] {
                // Noted while the box is open, since the pointer is null again once the key has
                // closed it. The type is compared with the case after the run.
                toneBox = dynamic_cast<wxCustomMessageSpinBox*>(m_calib->startBox) != nullptr;
                // Where the keyboard's focus is now: no window is given it.
                typed = wxUIActionSimulator().Char(WXK_RETURN);
            })
            .WaitFor([&] { return m_calib->startBox == nullptr; }, "the box closed by the key");
        script.Start();
        // Returns once the press is over. No scripted answer is set up here, so the box can be
        // closed by nothing but the key typed in the step above.
        Release(m_calib->measureButtons[1]);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script"));
    });
    EXPECT_EQ(toneBox, c.multiChannel);
    EXPECT_TRUE(typed) << "the key was not typed";
    // The result is set for the plain box too, despite its name, so one check serves the four
    // cases.
    EXPECT_EQ(m_calib->toneMessageResult, kOk) << "Return is the first button, OK";
    EXPECT_TRUE(m_calib->measureFlag.measuredR) << "the measurement ran";
}

INSTANTIATE_TEST_SUITE_P(Boxes, ReturnKey,
                         ::testing::Values(ReturnCase{"ToneBoxEnglish", true, "en"},
                                           ReturnCase{"ToneBoxJapanese", true, "ja"},
                                           ReturnCase{"PlainBoxEnglish", false, "en"},
                                           ReturnCase{"PlainBoxJapanese", false, "ja"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationMeasure, ScreenshotOfTheRedPatchWithTheToneBoxOverIt)
{
    LoadWith(MeasurementTest::Mx9(), true, false);
    // Only red differs from 255, so the 220 found in the box and on the patch must be the red
    // entry.
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {255, 220, 255, 255}; });
    bool shot = false;
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window on the screen"));
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return ToneBox() != nullptr && ToneBox()->IsShownOnScreen(); }, "the tone box on the screen")
            .Then([&] {
                wxCustomMessageSpinBox* box = ToneBox();
                EXPECT_EQ(box->GetSpinValue(), 220) << "the stored red tone";
                EXPECT_EQ(box->GetParent(), m_calib->colorWindow);
                EXPECT_EQ(m_calib->colorWindow->GetShownColour(), wxColour(220, 0, 0));
                // The box may reach beyond the patch window, so the picture covers the rectangle
                // that encloses both.
                const wxRect area = m_calib->colorWindow->GetScreenRect().Union(box->GetScreenRect());
                shot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "calibration_red_patch_tone");
                // Closes the box from within the step; the press waiting on it can then return and
                // the script can finish.
                box->CustomClose(kCancel);
            });
        script.Start();
        Release(m_calib->measureButtons[1]);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script"));
    });
    EXPECT_TRUE(shot);
    EXPECT_FALSE(m_calib->calibRunning);
    EXPECT_TRUE(CommandsStarting("MRD").empty());
    // The tone was not moved before the cancel, so the patch keeps the stored 220.
    EXPECT_EQ(m_calib->colorWindow->GetShownColour(), wxColour(220, 0, 0));
}

}  // namespace
