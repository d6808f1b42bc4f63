// The ND-filter calibration of the MX-9A against the simulated instrument,
// the patch window coupled to a display of known brightness: the single
// and all-colours runs with their results, the tone search, the type-B
// retry, the check before the entry and the ND-only apply.
#include <string>
#include <vector>

#include <wx/stattext.h>

#include "CalibrationWindowKit.h"
#include "core/CatalogFormat.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxListDataButton.h"

namespace {

using CalibrationWindowKit::BoxScript;
using CalibrationWindowKit::CalibrationMeasure;
using CalibrationWindowKit::kCancel;
using CalibrationWindowKit::kOk;
using Chroma::CatalogFormat;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using MX_SDK::ICIr;
using MX_SDK::ICIr_Blue;
using MX_SDK::ICIr_Green;
using MX_SDK::ICIr_Red;
using MX_SDK::ICIr_White;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Status texts and ND buttons stand white, red, green, blue, all.
constexpr size_t kWhite = 0, kRed = 1, kAll = 4;

// Fixture for the ND-filter runs. A test describes the display with an NdDisplay, presses an ND
// button, and then checks the status texts, the commands the simulator logged, the patch colours
// shown and the boxes answered by a BoxScript. ndStatusTexts and ndMeasureButtons take the size_t
// indices above, while ndColorFlags and dutTypes take ICIr values, so the two kinds of index must
// not be mixed.
class CalibrationND : public CalibrationMeasure {
protected:
    // Loaded on an MX-9A, the ND-only tab chosen.
    void LoadOnNdTab(const NdDisplay& display)
    {
        LoadWith(MeasurementTest::Mx9(), true, false);
        CoupleNdDisplay(display);
        // A failed ASSERT leaves this helper but not the test that called it, so after such a
        // failure the test's own checks still run and report follow-on errors.
        ASSERT_TRUE(m_calib->ndOnlyTabButton->IsShown());
        ClickTab(m_calib->ndOnlyTabButton);
        ASSERT_EQ(m_calib->selectedTabId, FormCalib::kNdOnlyTabId);
        ASSERT_TRUE(m_calib->withNDFilter);
        // Loading and choosing the tab may talk to the instrument. Emptying the log here lets a
        // test compare the commands of its own button press exactly.
        ClearLog();
    }
    void PressNd(size_t index)
    {
        // The release is carried out inside the main loop, as the handler opens boxes and updates
        // the patch window. The tests read statuses and the log straight after this call.
        RunInMainLoop([&] { Release(m_calib->ndMeasureButtons[index]); });
    }
    wxString Status(size_t index) const { return m_calib->ndStatusTexts[index]->GetLabel(); }
    // The tones of the patch after the first three colours shown (full,
    // black, full again).
    std::vector<int> SearchedTones() const
    {
        std::vector<int> tones;
        // Starts at index 3 to skip full, black, full. One channel is enough because the searched
        // patch is a grey such as (127, 127, 127). With three colours or fewer the result is
        // empty, which means no search took place.
        for (size_t i = 3; i < m_shownColours.size(); ++i)
            tones.push_back(m_shownColours[i].Red());
        return tones;
    }
    std::vector<wxString> Messages(const BoxScript& boxes) const
    {
        std::vector<wxString> messages;
        // Keeps the order in which the boxes appeared, so comparing the whole list checks their
        // number, texts and sequence at once.
        for (const ShownBox& box : boxes.shown)
            messages.push_back(box.message);
        return messages;
    }
    void ExpectControlsBack()
    {
        // Called after successful, refused and failed runs alike, since each of these endings must
        // leave the window ready for the next press.
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        EXPECT_TRUE(m_calib->ndMeasureButtons[kAll]->IsEnabled());
        EXPECT_FALSE(m_calib->isMeasuring);
    }
};

// ---- Single runs -------------------------------------------------------------------------

TEST_F(CalibrationND, ASingleWhiteRunInRangeIsMeasuredAndClearsTheAllStatus)
{
    LoadOnNdTab({});
    // The all status starts as COMP so that its change to ---- can be seen. Had it started at
    // ----, the check below would pass even if the press left it alone.
    m_calib->ndStatusTexts[kAll]->SetLabel("COMP");
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressNd(kWhite);
    EXPECT_EQ(Status(kWhite), "COMP");
    EXPECT_EQ(Status(kAll), "----") << "a single press makes the all status stale";
    // Two pre-measurements of the check, then the factor itself.
    EXPECT_EQ(CommandsStarting("MWT"), (std::vector<std::string>{"MWT,3", "MWT,3", "MWT,4,6"}));
    // Guards the index below. The check shows full, black and full again, so the second colour
    // must be black.
    ASSERT_GE(m_shownColours.size(), 3u);
    EXPECT_EQ(m_shownColours[1], *wxBLACK);
    EXPECT_EQ(m_calib->dutTypes[ICIr_White], FormCalib::DUT_TYPE_A);
    // A cleared flag means the colour counts as measured. ApplyND refuses the entry while the flag
    // of a colour it needs is set.
    EXPECT_FALSE(m_calib->ndColorFlags[ICIr_White]);
    EXPECT_EQ(boxes.shown.size(), 1u) << "only the start box";
    ExpectControlsBack();
}

// Covers the two ways a press ends before any measurement: a refusal for channel 0 and a cancelled
// start box. The status is set to COMP first, so a run that wrongly cleared it would show, and the
// absence of MRD commands proves that nothing was measured.
TEST_F(CalibrationND, ARunThatDoesNotBeginLeavesTheStatusAsItWas)
{
    const struct {
        const char* name;
        int channel;
        int answer;
        std::vector<wxString> messages;
    } cases[] = {
        {"channel 0", 0, kOk, {Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00")}},
        {"start cancelled", 5, kCancel, {CatalogFormat::FormatText("MSG_CONF_USERCAL_START", Tr("USERCAL_RED_LABEL"))}},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, because channel 0 of the first case would otherwise refuse the second
        // before its start box.
        m_calib->selectedChannel = c.channel;
        m_calib->ndStatusTexts[kRed]->SetLabel("COMP");
        ClearLog();
        BoxScript boxes([&](const ShownBox&) { return c.answer; });
        PressNd(kRed);
        EXPECT_EQ(Messages(boxes), c.messages);
        EXPECT_EQ(Status(kRed), "COMP");
        EXPECT_TRUE(CommandsStarting("MRD").empty());
        ExpectControlsBack();
    }
}

// Here the start is confirmed and the check itself fails, unlike a run that never begins. The
// colour therefore loses its old result: its status becomes NOT COMP and its flag is set.
TEST_F(CalibrationND, FailuresAfterTheCheckMarkTheColourNotMeasured)
{
    NdDisplay dark;
    dark.peak = 60;  // white below what the filter needs at the full tone
    NdDisplay capped;
    capped.capOn = true;
    const struct {
        const char* name;
        NdDisplay display;
        const char* message;
    } cases[] = {
        {"too dark at the full tone", dark, "MSG_ERR_ND_MEAS_LOW_LUMINANCE_A"},
        {"the probe's cap on", capped, "MSG_ERR_ND_MEAS_CAP_COVER"},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing m_ndDisplay is enough to change what the next run sees, so the window is
        // loaded once for all cases.
        m_ndDisplay = c.display;
        ClearLog();
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressNd(kWhite);
        // The start box comes first and the error second. The ASSERT protects the index 1 below.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].message, Tr(c.message));
        EXPECT_EQ(Status(kWhite), "NOT COMP");
        // Counted as not measured, so the apply cannot enter it.
        EXPECT_TRUE(m_calib->ndColorFlags[ICIr_White]);
        EXPECT_EQ(LastStarting("MWT,4"), "");
        ExpectControlsBack();
    }
}

// ---- The tone search --------------------------------------------------------------------

TEST_F(CalibrationND, TooBrightAtTheFullToneBisectsTheTone)
{
    // The searched tones are midpoints of a range that starts as 0 to 255, rounded down. 127 too
    // bright makes it the upper end, giving (0 + 127) / 2 = 63; 127 too dark makes it the lower
    // end, giving (127 + 255) / 2 = 191.
    NdDisplay down;  // 127 still too bright, 63 in range
    down.peak = 1000;
    NdDisplay up;  // 127 too dark, 191 in range
    up.peak = 150;
    up.limit = 140;
    NdDisplay never;  // nothing both bright enough and within the filter
    never.peak = 1000;
    never.limit = 50;
    const struct {
        const char* name;
        NdDisplay display;
        // In the last case 15, 19 and 20 are too dark and 21, 23 and 31 too bright. The range
        // closes to 20 and 21, whose midpoint rounds down to 20 again, so 20 appears twice before
        // the search gives up after nine tones.
        std::vector<int> tones;
        bool found;
    } cases[] = {
        {"down", down, {127, 63}, true},
        {"up", up, {127, 191}, true},
        {"nine without a tone in range", never, {127, 63, 31, 15, 23, 19, 21, 20, 20}, false},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_ndDisplay = c.display;
        // The colours add up over the presses, and SearchedTones skips just the first three, so
        // each case has to start with an empty list.
        m_shownColours.clear();
        ClearLog();
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressNd(kWhite);
        EXPECT_EQ(SearchedTones(), c.tones);
        // Two pre-measurements belong to the check and one to each searched tone: four for the
        // case that goes down to 63, eleven for the one that finds nothing.
        EXPECT_EQ(CommandsStarting("MWT,3").size(), 2 + c.tones.size());
        EXPECT_EQ(Status(kWhite), c.found ? "COMP" : "NOT COMP");
        EXPECT_EQ(LastStarting("MWT,4"), c.found ? "MWT,4,6" : "");
        if (!c.found) {
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown[1].message, Tr("MSG_ERR_ND_MEAS_CANNOT_FIND_LUMINANCE"));
        }
    }
}

// On this display 127 is too dark, so a working reading would send the search up to 191, which is
// in range. The failure makes 127 the upper end instead: 63, 95, 111 and so on climb towards it
// and end at 126 twice, without a result.
TEST_F(CalibrationND, AFailedPreMeasurementInTheSearchCountsAsTooBright)
{
    NdDisplay up;  // 127 too dark: only its failure can send the tone down
    up.peak = 150;
    up.limit = 140;
    // The fault is placed when the patch turns to tone 127 and is used up by one MWT,3. The two
    // pre-measurements of the check run at full and black and so stay unharmed.
    up.onShown = [this](const wxColour& colour) {
        if (colour == wxColour(127, 127, 127))
            m_sim->InjectFor("MWT,3", mxsim::Fault::Er(10), 1);
    };
    LoadOnNdTab(up);
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressNd(kWhite);
    EXPECT_EQ(SearchedTones(), (std::vector<int>{127, 63, 95, 111, 119, 123, 125, 126, 126}));
    EXPECT_EQ(Status(kWhite), "NOT COMP");
    EXPECT_EQ(LastStarting("MWT,4"), "");
}

// ---- Type B -------------------------------------------------------------------------------

TEST_F(CalibrationND, ATypeBColourAsksToRetryWithLuminanceReferenceAndPercentage)
{
    // The full white reads peak plus black, 500 + 600 = 1100. The black's 600 is more than half of
    // that, 550, which makes the colour type B, and 1100 / 800 gives the 137.5 percent in the
    // question.
    NdDisplay bright;  // black more than half the full white, above the filter
    bright.peak = 500;
    bright.black = 600;
    bright.limit = 800;
    LoadOnNdTab(bright);
    std::vector<ShownBox> questions;
    // The start box is recognised by its text up to the first placeholder, since the colour's name
    // is filled in after it. Other boxes are kept as questions; the first is accepted and later
    // ones declined, so a question that kept coming back could not repeat forever.
    BoxScript boxes([&](const ShownBox& box) {
        if (box.message.StartsWith(Tr("MSG_CONF_USERCAL_START").BeforeFirst('%')))
            return kOk;
        questions.push_back(box);
        if (questions.size() == 1) {
            // The user turns the display down before the retry.
            m_ndDisplay.limit = 1200;
            // With the limit at 1200 the white of 1100 is within the filter, and 1100 / 1200 is
            // 91.667 percent, so the simulator's ratio fits the changed display.
            SetInstrument("nd.ratio", "91.667");
            return kOk;
        }
        return kCancel;
    });
    PressNd(kWhite);
    EXPECT_EQ(m_calib->dutTypes[ICIr_White], FormCalib::DUT_TYPE_B);
    // One question means the retry was accepted without asking again.
    ASSERT_EQ(questions.size(), 1u);
    // Full white 1100 against the black's reference, the filter's 800.
    EXPECT_EQ(questions[0].message,
              CatalogFormat::FormatThreeDoubles("MSG_CONF_USERCAL_RETRY_PREMEAS", 1100.0, 800.0, 137.5));
    EXPECT_EQ(Status(kWhite), "COMP");
    EXPECT_EQ(LastStarting("MWT,4"), "MWT,4,6");
}

// Runs with the real message boxes instead of a BoxScript, so a ModalScript has to close them. The
// limit of 900 is below the full white of 1100, which brings up the question, and declining it
// must leave the colour not measured.
TEST_F(CalibrationND, ScreenshotOfTheTypeBQuestionOverThePatch)
{
    NdDisplay bright;
    bright.peak = 500;
    bright.black = 600;
    bright.limit = 900;
    LoadOnNdTab(bright);
    // The real boxes: the start box over the patch, then the question.
    const auto shownBox = [](wxWindow* parent) -> wxCustomMessageBox* {
        // The parent tells the two boxes apart: the start box belongs to the patch window, the
        // retry question to the calibration window.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* box = dynamic_cast<wxCustomMessageBox*>(window))
                if (box->GetParent() == parent && box->IsShownOnScreen())
                    return box;
        return nullptr;
    };
    bool shot = false;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return m_calib->colorWindow != nullptr && shownBox(m_calib->colorWindow) != nullptr; },
                     "the start box")
            .Then([&] { shownBox(m_calib->colorWindow)->CustomClose(kOk); })
            .WaitFor([&] { return shownBox(m_calib) != nullptr; }, "the retry question")
            .Then([&] {
                wxCustomMessageBox* box = shownBox(m_calib);
                // The picture covers the patch and the box together. It must be taken before the
                // box is closed in the last line of this step.
                const wxRect area = m_calib->colorWindow->GetScreenRect().Union(box->GetScreenRect());
                shot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area),
                                                    "calibration_nd_type_b_question");
                box->CustomClose(kCancel);
            });
        // Started before the button is released, because the handler waits in modal boxes that
        // nothing but the script closes.
        script.Start();
        Release(m_calib->ndMeasureButtons[kWhite]);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script"));
    });
    EXPECT_TRUE(shot);
    EXPECT_EQ(Status(kWhite), "NOT COMP") << "a declined retry";
    EXPECT_TRUE(m_calib->ndColorFlags[ICIr_White]);
}

// ---- All colours -------------------------------------------------------------------------

TEST_F(CalibrationND, AllColoursMeasureWhiteRedGreenBlueAndStopAtAFailureOrTypeB)
{
    NdDisplay dimRed;
    dimRed.red = 0.2;
    NdDisplay typeB;
    typeB.peak = 500;
    typeB.black = 600;
    typeB.limit = 900;
    const struct {
        const char* name;
        NdDisplay display;
        std::vector<std::string> ndMeasured;
        wxString allStatus;
    } cases[] = {
        {"red too dark stops before green", dimRed, {"MWT,4,6"}, "NOT COMP"},
        {"a type-B white stops at once", typeB, {}, "----"},
        {"every colour measured", NdDisplay{}, {"MWT,4,6", "MRD,4,6", "MGR,4,6", "MBL,4,6"}, "COMP"},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_ndDisplay = c.display;
        // White starts as COMP to show that the run clears it, and the all status as ---- so that
        // a result left by the previous case cannot be taken for this one's.
        m_calib->ndStatusTexts[kWhite]->SetLabel("COMP");
        m_calib->ndStatusTexts[kAll]->SetLabel("----");
        ClearLog();
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressNd(kAll);
        std::vector<std::string> measured;
        // Keeps the factor measurements of every colour by matching ",4," after the three-letter
        // command: MRD,4,6 is kept, the pre-measurement MWT,3 is not.
        for (const std::string& command : Commands())
            if (command.size() > 4 && command.compare(3, 3, ",4,") == 0)
                measured.push_back(command);
        EXPECT_EQ(measured, c.ndMeasured);
        EXPECT_EQ(Status(kAll), c.allStatus);
        // Cleared when the white start was confirmed.
        EXPECT_EQ(Status(kWhite), "----");
        // Stricter than the list above: a run that stopped early must not have sent green even a
        // pre-measurement.
        EXPECT_EQ(CommandsStarting("MGR").empty(), c.ndMeasured.size() < 4);
        ExpectControlsBack();
    }
    // The picture shows the state the last case left behind, so the case with every colour
    // measured has to stay last in the table.
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        m_calib->Raise();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window"));
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_calib), "calibration_nd_all_comp"));
    });
}

// ---- Before the entry --------------------------------------------------------------------

TEST_F(CalibrationND, ApplyNDChecksTheFlagsThenTheInstrumentsStatus)
{
    // The flags are checked first and stop the entry with an error. If they pass, the instrument's
    // status is read: an incomplete one asks a question and refuses the entry whatever the answer,
    // while an unreadable one lets the entry go on without a box.
    const struct {
        const char* name;
        FormCalib::tagCalibMode mode;
        bool redFlag;
        bool whiteFlag;
        const char* ndDone;  // colours the instrument holds
        bool statusFails;
        int answer;
        bool allowed;
        // Null expects no box, "fail" stands for the formatted question with the four states, and
        // anything else is a catalogue key.
        const char* message;
        // Whether a UCS command must be sent. Of these cases, that happens just when the question
        // about the incomplete status is answered with OK.
        bool disabled;
    } cases[] = {
        {"white mode ignores red", FormCalib::CALIB_ND_WHITE_SINGLE_POINT, true, false, "white", false, kOk, true,
         nullptr, false},
        {"white flag set", FormCalib::CALIB_ND_WHITE_SINGLE_POINT, false, true, "white", false, kOk, false,
         "MSG_ERR_USERCAL_CALIB_MEASURE_W", false},
        {"matrix with red unmeasured", FormCalib::CALIB_ND_RGBW_MATRIX, true, false, "", false, kOk, false,
         "MSG_ERR_USERCAL_CALIB_MEASURE_WRGB", false},
        {"status incomplete, yes", FormCalib::CALIB_ND_RGBW_MATRIX, false, false, "white", false, kOk, false, "fail",
         true},
        {"status incomplete, no", FormCalib::CALIB_ND_RGBW_MATRIX, false, false, "white", false, kCancel, false, "fail",
         false},
        {"status unreadable", FormCalib::CALIB_ND_RGBW_MATRIX, false, false, "", true, kOk, true, nullptr, false},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_calib->calibMode = c.mode;
        for (ICIr colour : {ICIr_Red, ICIr_Green, ICIr_Blue, ICIr_White})
            m_calib->ndColorFlags[colour] = false;
        m_calib->ndColorFlags[ICIr_Red] = c.redFlag;
        m_calib->ndColorFlags[ICIr_White] = c.whiteFlag;
        SetInstrument("cal.nd.white", std::string(c.ndDone) == "white" ? "1" : "0");
        for (const char* colour : {"red", "green", "blue"})
            SetInstrument((std::string("cal.nd.") + colour).c_str(), "0");
        // Faults are cleared before and after the call, so the unreadable status of one case
        // cannot reach another.
        m_sim->ClearFaults();
        if (c.statusFails)
            m_sim->InjectFor("STR,14", mxsim::Fault::Er(10), -1);
        ClearLog();
        BoxScript boxes([&](const ShownBox&) { return c.answer; });
        bool allowed = false;
        RunInMainLoop([&] { allowed = m_calib->ApplyND(); });
        m_sim->ClearFaults();
        EXPECT_EQ(allowed, c.allowed);
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.shown.empty());
        } else if (std::string(c.message) == "fail") {
            // The instrument holds white alone in both cases that get here, hence COMP for white
            // and NOT COMP for red, green and blue.
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message,
                      CatalogFormat::FormatFourTexts("MSG_USERCAL_ND_CALIB_FACTOR_FAIL_RGBW", "COMP", "NOT COMP",
                                                     "NOT COMP", "NOT COMP"));
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, Tr(c.message));
        }
        EXPECT_EQ(!CommandsStarting("UCS").empty(), c.disabled) << m_sim->Log().Dump();
    }
}

// ---- The ND-only apply -------------------------------------------------------------------

TEST_F(CalibrationND, TheNdOnlyApplyEntersOnZeroAnd447AndRefreshesTheRow)
{
    // Each case measures afresh before it applies, because a successful apply resets the statuses
    // and flags and a second apply would be refused.
    const struct {
        const char* name;
        bool matrix;
        bool kindDiffers;
        const char* success;
    } cases[] = {
        {"white, entry answers 0", false, false, "MSG_WHITE_CAL_SUCCESS"},
        {"white, entry answers 447", false, true, "MSG_WHITE_CAL_SUCCESS"},
        {"matrix, entry answers 447", true, true, "MSG_USERCAL_SUCCESS"},
    };
    LoadOnNdTab({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickRadio(c.matrix ? m_calib->ndRgbwMatrixRadio : m_calib->ndSinglePointRadio);
        {
            // The inner block ends this script before the next one is set up, so the box count
            // after the apply leaves out the start boxes.
            BoxScript boxes([](const ShownBox&) { return kOk; });
            PressNd(c.matrix ? kAll : kWhite);
        }
        ASSERT_EQ(Status(c.matrix ? kAll : kWhite), "COMP");
        ClearLog();
        // The altered reply to CMR,5 produces the 447 answer named in the case. The apply must
        // still report success, just as for 0.
        if (c.kindDiffers)
            m_sim->InjectFor("CMR,5", mxsim::Fault::Garbage("OK00,1\r"));
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressApply();
        m_sim->ClearFaults();
        ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
        EXPECT_EQ(boxes.shown[0].message, Tr(c.success));
        EXPECT_FALSE(CommandsStarting("ETR").empty());
        // The row shows the channel's ND data as the instrument holds it.
        EXPECT_TRUE(Channel(5).ndData);
        // Channel 4 gets no ND entry here, so its cell serves as the comparison; the test does not
        // depend on the wording of the mode column.
        EXPECT_NE(m_calib->memoryDataList->GetCellValue(5, FormCalib::COL_ND_MODE),
                  m_calib->memoryDataList->GetCellValue(4, FormCalib::COL_ND_MODE));
        // The ND data are reset for the next cycle.
        EXPECT_EQ(Status(kWhite), "----");
        EXPECT_TRUE(m_calib->ndColorFlags[ICIr_White]);
        ExpectControlsBack();
    }
}

// Joins the two halves: a failed measurement sets white's flag, and the apply then stops on it.
// Single-point mode needs white alone, so the message names white, and no ETR command may reach
// the instrument.
TEST_F(CalibrationND, ATooDarkColourBlocksTheApply)
{
    NdDisplay dark;
    dark.peak = 60;
    LoadOnNdTab(dark);
    ClickRadio(m_calib->ndSinglePointRadio);
    {
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressNd(kWhite);
    }
    ASSERT_EQ(Status(kWhite), "NOT COMP");
    ClearLog();
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressApply();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_USERCAL_CALIB_MEASURE_W"));
    EXPECT_TRUE(CommandsStarting("ETR").empty());
    ExpectControlsBack();
}

}  // namespace
