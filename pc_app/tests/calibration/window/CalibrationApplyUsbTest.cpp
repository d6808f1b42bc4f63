// Applying the calibration window's work against the simulated instrument:
// the matrix and single-point calibrations with the instrument's answers,
// the target validation, the channel's ID and comment with their paste and
// focus rules, and the moves between the modes with their questions.
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/datetime.h>

#include "CalibrationWindowKit.h"
#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "support/Screenshot.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxListDataButton.h"

namespace {

using CalibrationWindowKit::BoxScript;
using CalibrationWindowKit::CalibrationMeasure;
using CalibrationWindowKit::kCancel;
using CalibrationWindowKit::kOk;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using MX_SDK::ICIr;
using MX_SDK::ICIr_Blue;
using MX_SDK::ICIr_Green;
using MX_SDK::ICIr_Red;
using MX_SDK::ICIr_White;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// The values are kept as text because they are typed into the fields as they stand. That lets a
// case hold "abc", an empty string or a bound such as "0.00001" without a number conversion
// changing it first.
struct Target {
    ICIr colour;
    const char* x;
    const char* y;
    const char* lv;
};

// The order red, green, blue, white is the order in which the matrix calibration is expected to
// send its targets. Index 3 is the white target, and other tests use kTargets[3] for it, so a new
// entry belongs at the end.
const Target kTargets[] = {
    {ICIr_Red, "0.64", "0.33", "100"},
    {ICIr_Green, "0.3", "0.6", "200"},
    {ICIr_Blue, "0.15", "0.06", "50"},
    {ICIr_White, "0.3127", "0.329", "350"},
};

class CalibrationApply : public CalibrationMeasure {
protected:
    // Fills the three fields of one colour and leaves the other colours as they are, so a test can
    // build up a full set or spoil a single value.
    void TypeTarget(const Target& t)
    {
        m_calib->TargetField(t.colour, FormCalib::PART_X)->ChangeValue(t.x);
        m_calib->TargetField(t.colour, FormCalib::PART_Y)->ChangeValue(t.y);
        m_calib->TargetField(t.colour, FormCalib::PART_LV)->ChangeValue(t.lv);
        // By wxWidgets convention ChangeValue raises no text event, so the flag that typing would
        // set is set by hand. The window's questions about losing data are tested on this state.
        m_calib->inputModified = true;
    }
    // Measures the colours through their buttons, every box answered OK.
    void MeasureColours(std::vector<ICIr> colours)
    {
        // This script ends with the call, so the boxes of the measuring do not count in the script
        // a test sets up for its own step.
        BoxScript boxes([](const ShownBox&) { return kOk; });
        for (ICIr colour : colours)
            PressMeasure(colour);
    }
    // Reduces the command log to the wanted prefixes, in the order sent and with repeats kept.
    // With "UWT" and "ETR" wanted, a log of UWT, MCH, ETR, ETR gives UWT, ETR, ETR. No wanted
    // prefix may be the start of another, or one command would be listed twice.
    std::vector<std::string> Mnemonics(const std::vector<std::string>& wanted) const
    {
        std::vector<std::string> found;
        for (const std::string& command : Commands())
            for (const std::string& w : wanted)
                if (command.compare(0, w.size(), w) == 0)
                    found.push_back(w);
        return found;
    }
};

// ---- Calibrations ----------------------------------------------------------------------

struct KindCase {
    const char* name;
    bool matrix;
    // The expected commands in order, without their parameters. A command missing, repeated or out
    // of place fails the comparison.
    std::vector<std::string> sent;
    // Both this and kind are catalogue keys, looked up with Tr at the check, so the expected texts
    // follow the language in use.
    const char* success;
    const char* kind;
};

// GoogleTest finds this by argument lookup and prints the name for a failed case; without it the
// parameter would appear as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class Calibrations : public CalibrationApply, public ::testing::WithParamInterface<KindCase> {};

// Runs one calibration from measuring to the cleared window, then compares three records of it:
// the commands sent, the channel stored in the simulator and the grid row.
TEST_P(Calibrations, SendTheTargetsInOrderThenTheEntryAndRefreshTheRow)
{
    const KindCase& c = GetParam();
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    CoupleLightToPatch();
    // The window comes up in matrix mode, so only the single-point case has to change it. The
    // assertion after this stops the test if either start differs.
    if (!c.matrix)
        ClickRadio(m_calib->singlePointRadio);
    ASSERT_EQ(m_calib->calibMode, c.matrix ? FormCalib::CALIB_RGBW_MATRIX : FormCalib::CALIB_WHITE_SINGLE_POINT);
    // White is measured first but expected as the last target sent, so a pass shows that the
    // sending order does not follow the measuring order.
    MeasureColours(c.matrix ? std::vector<ICIr>{ICIr_White, ICIr_Red, ICIr_Green, ICIr_Blue}
                            : std::vector<ICIr>{ICIr_White});
    // The targets of all four colours are typed in the single-point case too. Its expected list
    // has no URD, UGR or UBL, which shows that the filled red, green and blue fields are left out.
    for (const Target& t : kTargets)
        TypeTarget(t);
    // Drops what loading and measuring sent, so the comparison below sees the commands of Apply
    // alone.
    ClearLog();
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressApply();
    // This has to be an assertion, because the next line reads the first box and would index an
    // empty list if none was shown.
    ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(boxes.shown[0].message, Tr(c.success));
    EXPECT_EQ(Mnemonics({"URD", "UGR", "UBL", "UWT", "ETR"}), c.sent) << m_sim->Log().Dump();
    // A result of 0 from rfind with start 0 means the text begins with the prefix. The entry must
    // name channel 5, and at(0) throws if no ETR was sent.
    EXPECT_EQ(CommandsStarting("ETR").at(0).rfind("ETR,5,", 0), 0u);
    // The instrument's record and the grid row agree on the new calibration.
    const mxsim::MemoryChannel stored = Channel(5);
    EXPECT_EQ(stored.calMode, c.matrix ? 2 : 1);
    // 0.3127 is the x of the white target, so white is the first stored colour in both kinds,
    // although the matrix sends it last. The tolerance allows for the conversion between text and
    // floating point.
    EXPECT_NEAR(stored.colours[0].x, 0.3127, 1e-4);
    wxCustomGrid* grid = m_calib->memoryDataList;
    EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_CAL_MODE), Tr(c.kind));
    // The grid pads the typed values to fixed decimals: x has five, so 0.3127 reads 0.31270, and
    // Lv has three, so 350 reads 350.000.
    EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_X), "0.31270");
    EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_LV), "350.000");
    EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_DATE), wxDateTime::Now().Format(Settings::DateFormat));
    // The applied data are cleared and user calibration mode is left.
    EXPECT_EQ(m_calib->MeasuredField(ICIr_White, FormCalib::PART_LV)->GetValue(), "");
    EXPECT_EQ(m_calib->TargetField(ICIr_White, FormCalib::PART_X)->GetValue(), "");
    EXPECT_FALSE(m_calib->measureFlag.DidMeasureW());
    EXPECT_FALSE(m_calib->lvxyCalModeOn);
    // This flag is static and belongs to no single window, so a value left set here would outlive
    // the window under test.
    EXPECT_FALSE(FormCalib::isMultiModeSelect);
    EXPECT_FALSE(m_calib->inputModified);
    EXPECT_TRUE(m_calib->applyButton->IsEnabled());
    if (c.matrix) {
        // Window work has to run in the main loop. An ASSERT inside the lambda leaves the lambda
        // only, not the test.
        RunInMainLoop([&] {
            m_calib->SetPosition(wxPoint(0, 0));
            m_calib->Show();
            m_calib->Raise();
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window"));
            grid->MakeCellVisible(5, FormCalib::COL_DATE);
            // Lets the scrolling to the date column be painted before the window is captured.
            TestSupport::ProcessPendingEvents();
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_calib), "calibration_applied_ch05"));
        });
    }
}

// The last argument turns the case name into part of the test name. GoogleTest accepts letters,
// digits and underscores there, hence "SinglePoint" without a blank.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Calibrations,
    ::testing::Values(
        KindCase{"Matrix",
                 true,
                 {"URD", "UGR", "UBL", "UWT", "ETR"},
                 "MSG_USERCAL_SUCCESS",
                 "USERCAL_TABLE_CALMODE_RGBW_MATRIX"},
        KindCase{"SinglePoint", false, {"UWT", "ETR"}, "MSG_WHITE_CAL_SUCCESS", "USERCAL_TABLE_CALMODE_SINGLE_POINT"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Repeats a single-point calibration with a different fault in the simulator each time. A reply
// the window can live with must still end in success, while a refusal must name the channel and
// keep the user's data for another try.
TEST_F(CalibrationApply, TheEntrysAnswersAndARefusedChannelSelection)
{
    // The sent lists carry the main point. A refused ETR appears twice, so the entry is tried once
    // more before the calibration is given up. With the channel selection refused the list is
    // empty: no target goes out to a channel that was not selected.
    const struct {
        const char* name;
        std::function<void(mxsim::Simulator&)> fault;
        bool success;
        std::vector<std::string> sent;
    } cases[] = {
        {"entry answers 0", [](mxsim::Simulator&) {}, true, {"UWT", "ETR"}},
        // The instrument stored the entry; the channel's ND kind differs.
        {"447 without ND data",
         [](mxsim::Simulator& sim) { sim.InjectFor("CMR,5", mxsim::Fault::Garbage("OK00,1\r")); },
         true,
         {"UWT", "ETR"}},
        {"entry answers ER",
         [](mxsim::Simulator& sim) { sim.InjectFor("ETR", mxsim::Fault::Er(10), 2); },
         false,
         {"UWT", "ETR", "ETR"}},
        {"channel selection refused",
         [](mxsim::Simulator& sim) { sim.InjectFor("MCH", mxsim::Fault::Er(10), -1); },
         false,
         {}},
    };
    LoadWith(MeasurementTest::Mx9(), true, false);
    EditChannel(5, [](mxsim::MemoryChannel& ch) { ch.tones = {255, 255, 255, 255}; });
    CoupleLightToPatch();
    ClickRadio(m_calib->singlePointRadio);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Measuring needs an instrument that answers normally, so the fault of the case is armed
        // only after it.
        m_sim->ClearFaults();
        // Measured again in each round, because a successful calibration clears the measured data
        // and the targets.
        MeasureColours({ICIr_White});
        ASSERT_TRUE(m_calib->measureFlag.DidMeasureW());
        TypeTarget(kTargets[3]);
        ClearLog();
        // Armed after the log is cleared and directly before Apply, so neither the measuring nor
        // the typing can use up the fault.
        c.fault(*m_sim);
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressApply();
        // Cleared before the first assertion, which could leave the test and would otherwise leave
        // the fault armed.
        m_sim->ClearFaults();
        ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
        EXPECT_EQ(Mnemonics({"URD", "UGR", "UBL", "UWT", "ETR"}), c.sent) << m_sim->Log().Dump();
        if (c.success) {
            EXPECT_EQ(boxes.shown[0].message, Tr("MSG_WHITE_CAL_SUCCESS"));
            EXPECT_EQ(m_calib->memoryDataList->GetCellValue(5, FormCalib::COL_CAL_MODE),
                      Tr("USERCAL_TABLE_CALMODE_SINGLE_POINT"));
        } else {
            // Which channel, and what the instrument said.
            EXPECT_EQ(boxes.shown[0].message.rfind(Tr("MSG_ERR_USERCAL_CALIBRATION_FAILED"), 0), 0u);
            EXPECT_NE(boxes.shown[0].message.find("CH05"), wxString::npos) << boxes.shown[0].message;
            // The measurement and the target survive a failure, whereas success empties them. The
            // user can press Apply again without measuring anew.
            EXPECT_TRUE(m_calib->measureFlag.DidMeasureW()) << "a failed calibration keeps its data";
            EXPECT_EQ(m_calib->TargetField(ICIr_White, FormCalib::PART_LV)->GetValue(), "350");
        }
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_WHITECAL_OPTION"));
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        // Checked after success and failure alike, since a flag left set by a failed run would
        // show up here.
        EXPECT_FALSE(m_calib->calibRunning);
    }
}

// ---- Validation -------------------------------------------------------------------------

TEST_F(CalibrationApply, TargetsOutsideTheirRangesAreRefusedWithTheirBounds)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    const wxString red = Tr("USERCAL_RED_LABEL");
    const wxString white = Tr("USERCAL_WHITE_LABEL");
    // The bounds pass through float before they are widened to double: 0.99999 becomes about
    // 0.99998999. The expected messages are therefore formatted from these values and not from the
    // decimal literals.
    const double low = static_cast<float>(0.00001);
    const double high = static_cast<float>(0.99999);
    using Chroma::CatalogFormat;
    // The cases sit on both sides of each limit. A sum x + y of exactly 1 is valid, while 0.6 +
    // 0.5 = 1.1 is refused although each part is in range. For Lv the ends 0.00001 and 99999 are
    // valid; 99999.01 is not, and even as a float it stays above the limit, at about 99999.0078.
    // Text and an empty field give the invalid-number message with the field's name in front.
    const struct {
        const char* name;
        Target target;
        wxString message;  // empty: valid
    } cases[] = {
        {"x + y = 1", {ICIr_White, "0.5", "0.5", "100"}, ""},
        {"0.6 + 0.5",
         {ICIr_White, "0.6", "0.5", "100"},
         CatalogFormat::FormatTwoTexts("MSG_ERR_USERCAL_XY", white, white)},
        {"x 0",
         {ICIr_Red, "0", "0.3", "100"},
         CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_X", red, low, high)},
        {"y 1",
         {ICIr_Red, "0.3", "1", "100"},
         CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_Y", red, low, high)},
        {"Lv 0",
         {ICIr_Red, "0.64", "0.33", "0"},
         CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", red, low, 99999)},
        {"Lv 0.00001", {ICIr_Red, "0.64", "0.33", "0.00001"}, ""},
        {"Lv 99999", {ICIr_Red, "0.64", "0.33", "99999"}, ""},
        {"Lv 99999.01",
         {ICIr_Red, "0.64", "0.33", "99999.01"},
         CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", red, low, 99999)},
        {"letters",
         {ICIr_Green, "abc", "0.6", "200"},
         Tr("MSG_ERR_USERCAL_GREEN_X") + Tr("MSG_ERR_USERCAL_INVALID_NUMBER")},
        {"an empty field",
         {ICIr_Blue, "0.15", "", "50"},
         Tr("MSG_ERR_USERCAL_BLUE_Y") + Tr("MSG_ERR_USERCAL_INVALID_NUMBER")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fields of other colours still hold values from earlier cases, such as the refused white
        // pair 0.6 and 0.5. They do not matter, because the check below is asked about one colour.
        TypeTarget(c.target);
        BoxScript boxes([](const ShownBox&) { return kOk; });
        // Starts as false, so the valid cases pass only if the call in the main loop really
        // returned true.
        bool valid = false;
        RunInMainLoop([&] { valid = m_calib->Read_CalibrateData(c.target.colour, FormCalib::CALIB_RGBW_MATRIX); });
        EXPECT_EQ(valid, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.shown.empty());
            // A valid target shows no box, so there is nothing to compare below.
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, c.message);
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_USERCAL_OPTION"));
    }
    // The bounds as the user reads them.
    EXPECT_NE(CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", red, low, 99999).find("0.00001"),
              wxString::npos);
}

TEST_F(CalibrationApply, OnlyTheFirstBadTargetIsReportedAndNothingIsSent)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    for (const Target& t : kTargets)
        TypeTarget(t);
    // Red has a number out of range and green has letters. Red comes first in the order of
    // checking, so its Lv message is the one expected and green's is not shown.
    m_calib->TargetField(ICIr_Red, FormCalib::PART_LV)->ChangeValue("0");
    m_calib->TargetField(ICIr_Green, FormCalib::PART_X)->ChangeValue("abc");
    // Marks the four colours as measured without measuring them, so missing measurements cannot be
    // the reason that Apply stops.
    m_calib->measureFlag.measuredW = m_calib->measureFlag.measuredR = true;
    m_calib->measureFlag.measuredG = m_calib->measureFlag.measuredB = true;
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressApply();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message,
              Chroma::CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", Tr("USERCAL_RED_LABEL"),
                                                          static_cast<float>(0.00001), 99999));
    // MCH is in the list as well: the targets are checked before the channel is even selected.
    EXPECT_TRUE(Mnemonics({"URD", "UGR", "UBL", "UWT", "ETR", "MCH"}).empty()) << m_sim->Log().Dump();
    EXPECT_EQ(m_calib->TargetField(ICIr_Green, FormCalib::PART_X)->GetValue(), "abc") << "typed values stay";

    // Channel 0 is never calibrated, whatever was measured.
    RunInMainLoop([&] { EXPECT_TRUE(Click(0)); });
    ClearLog();
    // A second script is set up while the first is still alive, and the box about channel 0 is
    // counted in this one.
    BoxScript refused([](const ShownBox&) { return kOk; });
    PressApply();
    ASSERT_EQ(refused.shown.size(), 1u);
    EXPECT_EQ(refused.shown[0].message, Tr("MSG_ERR_USERCAL_CANNOT_CALIBRATE_CH00"));
    EXPECT_TRUE(Mnemonics({"URD", "UGR", "UBL", "UWT", "ETR"}).empty());
}

// ---- ID and comment ----------------------------------------------------------------------

TEST_F(CalibrationApply, ThePlaceholderIdIsWrittenWithoutBracketsAndChannelZeroTakesAnId)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    ClickTab(m_calib->setIdTabButton);
    ASSERT_EQ(m_calib->calibMode, FormCalib::CALIB_SET_ID);
    // An empty ID is shown as <CH07>, and applying that unchanged writes CH07. The placeholder is
    // matched with its case: <ch07> counts as typed text and is written with its brackets. The
    // last case shows that channel 0, which cannot be calibrated, still takes an ID.
    const struct {
        const char* name;
        int channel;
        const char* typed;  // null: as the field shows it
        const char* sent;
        const char* shown;
    } cases[] = {
        {"the placeholder", 7, nullptr, "IDS,07,CH07", "CH07"},
        {"the lower-case placeholder", 7, "<ch07>", "IDS,07,<ch07>", "<ch07>"},
        {"one letter", 0, "A", "IDS,00,A", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves CH07 stored in channel 7, so the ID is emptied again for each
        // round.
        EditChannel(7, [](mxsim::MemoryChannel& ch) { ch.id = ""; });
        RunInMainLoop([&] { EXPECT_TRUE(Click(c.channel)); });
        if (c.typed != nullptr)
            m_calib->idField->ChangeValue(c.typed);
        else
            EXPECT_EQ(m_calib->idField->GetValue(), "<CH07>");
        // The two leading blanks must come back unchanged after the write, so trimming the comment
        // on both sides would fail here.
        m_calib->commentField->ChangeValue("  kept leading");
        ClearLog();
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressApply();
        ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_SET_ID_SUCCESS"));
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_CHANNEL_ID"));
        // The SDK sends the ID without the padding blanks.
        EXPECT_EQ(CommandsStarting("IDS"), std::vector<std::string>{c.sent}) << m_sim->Log().Dump();
        EXPECT_EQ(Channel(c.channel).id, c.shown);
        EXPECT_EQ(m_calib->idField->GetValue(), c.shown);
        EXPECT_EQ(m_calib->commentField->GetValue(), "  kept leading");
    }
}

// Writes an ID and a comment to channel 8 in one Apply, where the ID already belongs to channel 5.
// The two parts succeed or fail on their own, and the single box reports the refused ID.
TEST_F(CalibrationApply, ADuplicateIdIsRefusedWhileTheCommentIsStillWritten)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    ClickTab(m_calib->setIdTabButton);
    RunInMainLoop([&] { EXPECT_TRUE(Click(8)); });
    m_calib->idField->ChangeValue("PANEL 5");
    m_calib->commentField->ChangeValue("new comment");
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressApply();
    ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_SET_CHANNEL_ID_FAILED_DUPLICATE_ERROR"));
    const mxsim::MemoryChannel eight = Channel(8);
    // Trim takes the blanks off the end of the stored comment before the comparison.
    EXPECT_EQ(wxString(eight.comment).Trim(), "new comment");
    EXPECT_EQ(eight.id, "PANEL 8");
    EXPECT_EQ(m_calib->commentField->GetValue(), "new comment");
    EXPECT_EQ(m_calib->idField->GetValue(), "PANEL 5") << "the refused ID stays to be corrected";
}

TEST_F(CalibrationApply, PastedTextIsBlankedAndCutAndLeavingDropsWhatIsNotAscii)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    ClickTab(m_calib->setIdTabButton);
    FormCalib& w = *m_calib;
    // A character that is not allowed becomes one blank, so "a\tb\nc" stays 5 long. The comment
    // holds 50 characters, so 60 are cut to 50. The ID holds 10: with 8 present, two of "XYZ" fit
    // and the caret ends at 10. The accented letter is two bytes in UTF-8 but one character, so it
    // gives one blank and a caret at 3.
    const struct {
        const char* name;
        bool comment;
        wxString before;
        wxString pasted;
        wxString after;
        long caret;
    } cases[] = {
        {"tab and line feed", true, "", "a\tb\nc", "a b c", 5},
        {"60 characters into the comment", true, "", wxString('x', 60), wxString('x', 50), 50},
        {"into an ID of 8", false, "12345678", "XYZ", "12345678XY", 10},
        {"beyond ASCII", false, "",
         wxString::FromUTF8("A\xC3\xA9"
                            "B"),
         "A B", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomTextCtrl* field = c.comment ? w.commentField : w.idField;
        RunInMainLoop([&] {
            ASSERT_TRUE(wxTheClipboard->Open());
            // The clipboard takes ownership of the data object, so it must not be deleted here.
            wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
            wxTheClipboard->Close();
            field->ChangeValue(c.before);
            // The paste goes in at the caret; at the end, "12345678" is extended and not pushed
            // along.
            field->SetInsertionPointEnd();
            // Reset after the field is filled, so the check below proves that the paste itself
            // marks the input as modified.
            w.inputModified = false;
            // The event is made by hand and given to the inner text control, so the window's own
            // paste handling runs without a key press.
            wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, field->GetTextCtrl()->GetId());
            paste.SetEventObject(field->GetTextCtrl());
            field->GetTextCtrl()->GetEventHandler()->ProcessEvent(paste);
        });
        EXPECT_EQ(field->GetValue(), c.after);
        EXPECT_EQ(field->GetInsertionPoint(), c.caret);
        EXPECT_TRUE(w.inputModified);
    }
    // Return reaches neither field; leaving drops characters of 128 and up.
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(w.commentField->GetTextCtrl());
    w.OnKeyDownIDComment(enter);
    // A handler that does not skip the key event ends its processing, so the control never gets
    // the Return.
    EXPECT_FALSE(enter.GetSkipped());
    for (wxCustomTextCtrl* field : {w.idField, w.commentField}) {
        // Leaving a field removes the accented letter, giving AB, while pasting would put a blank
        // in its place. The literal is split before B because B is a hex digit and would otherwise
        // be read as part of the escape.
        field->ChangeValue(
            wxString::FromUTF8(" A\xC3\xA9"
                               "B "));
        wxFocusEvent lost(wxEVT_KILL_FOCUS);
        lost.SetEventObject(field->GetTextCtrl());
        field->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    }
    EXPECT_EQ(w.idField->GetValue(), "AB") << "trimmed as it is shown";
    EXPECT_EQ(w.commentField->GetValue(), " AB ");
}

TEST_F(CalibrationApply, ScreenshotOfTheSetIdTabAfterAWrite)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    ClickTab(m_calib->setIdTabButton);
    m_calib->idField->ChangeValue("LINE-A");
    m_calib->commentField->ChangeValue("Panel of line A, measured at the centre");
    BoxScript boxes([](const ShownBox&) { return kOk; });
    PressApply();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Apply went to channel 5, which was selected without a click, so row 5 must show the new ID.
    EXPECT_EQ(m_calib->memoryDataList->GetCellValue(5, FormCalib::COL_ID).Trim(), "LINE-A");
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        m_calib->Raise();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window"));
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(m_calib->setIdPanel->IsShown());
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_calib), "calibration_set_id"));
    });
}

// ---- Switching modes -------------------------------------------------------------------------

TEST_F(CalibrationApply, AMoveAsksOnlyWhenDataWouldBeLostAndCancelPutsItBack)
{
    LoadWith(MeasurementTest::Mx9(), true, false);
    FormCalib& w = *m_calib;
    // No data: no question, yet the reset leaves user calibration mode.
    {
        BoxScript boxes([](const ShownBox&) { return kOk; });
        ClickTab(w.setIdTabButton);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(w.calibMode, FormCalib::CALIB_SET_ID);
        EXPECT_TRUE(w.setIdPanel->IsShown());
        EXPECT_FALSE(w.calibrationPanel->IsShown());
        EXPECT_EQ(CommandsStarting("UCS"), std::vector<std::string>{"UCS,0"});
        // A click on the tab already open must not ask, reset or change the mode.
        ClickTab(w.setIdTabButton);
        EXPECT_TRUE(boxes.shown.empty()) << "the selected tab does nothing";
        ClickTab(w.calibrationTabButton);
        EXPECT_EQ(w.calibMode, FormCalib::CALIB_RGBW_MATRIX);
    }
    // The cases depend on their order, since each starts in the mode the one before it left:
    // matrix, still matrix after Cancel, single point, then matrix again. The title belongs to the
    // mode being left, which is why the move back to the matrix has the white calibration title.
    const struct {
        const char* name;
        std::function<void()> move;
        const char* message;
        const char* title;
        int answer;
        FormCalib::tagCalibMode after;
        bool rgbRowsShown;
    } cases[] = {
        {"to single point, cancelled", [&] { ClickRadio(w.singlePointRadio); }, "MSG_CONF_SWITCH_TO_SINGLE_POINT",
         "MSG_TITLE_USERCAL_OPTION", kCancel, FormCalib::CALIB_RGBW_MATRIX, true},
        {"to single point", [&] { ClickRadio(w.singlePointRadio); }, "MSG_CONF_SWITCH_TO_SINGLE_POINT",
         "MSG_TITLE_USERCAL_OPTION", kOk, FormCalib::CALIB_WHITE_SINGLE_POINT, false},
        {"back to the matrix", [&] { ClickRadio(w.rgbwMatrixRadio); }, "MSG_CONF_SWITCH_TO_RGBW_MATRIX",
         "MSG_TITLE_WHITECAL_OPTION", kOk, FormCalib::CALIB_RGBW_MATRIX, true},
        {"to the set-ID tab, cancelled", [&] { ClickTab(w.setIdTabButton); }, "MSG_CONF_SWITCH_VIEW",
         "MSG_TITLE_USERCAL_OPTION", kCancel, FormCalib::CALIB_RGBW_MATRIX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Typed anew each time, because an accepted move empties the field and without data no
        // question would be asked.
        TypeTarget(kTargets[3]);
        ClearLog();
        BoxScript boxes([&](const ShownBox&) { return c.answer; });
        c.move();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr(c.message));
        EXPECT_EQ(boxes.shown[0].title, Tr(c.title));
        EXPECT_EQ(w.calibMode, c.after);
        EXPECT_EQ(w.rgbRowsPanel->IsShown(), c.rgbRowsShown);
        // The click has already moved the radio button when the question appears, so after Cancel
        // the window has to set it back to match the mode.
        EXPECT_EQ(w.rgbwMatrixRadio->GetValue(), c.after == FormCalib::CALIB_RGBW_MATRIX);
        EXPECT_EQ(w.singlePointRadio->GetValue(), c.after == FormCalib::CALIB_WHITE_SINGLE_POINT);
        const bool kept = c.answer == kCancel;
        EXPECT_EQ(w.TargetField(ICIr_White, FormCalib::PART_X)->GetValue(), kept ? "0.3127" : "");
        EXPECT_EQ(CommandsStarting("UCS").empty(), kept) << "a reset leaves user calibration mode";
        EXPECT_TRUE(w.applyButton->IsEnabled());
    }

    // The with-ND box: asked, and put back on Cancel.
    TypeTarget(kTargets[3]);
    {
        BoxScript boxes([](const ShownBox&) { return kCancel; });
        RunInMainLoop([&] {
            // SetValue sends no event, so the toggle event is sent by hand afterwards. The box
            // already has its new state when the handler runs, as after a real click.
            w.withNDCheckBox->SetValue(true);
            wxCommandEvent toggled(wxEVT_CHECKBOX, w.withNDCheckBox->GetId());
            toggled.SetEventObject(w.withNDCheckBox);
            w.withNDCheckBox->GetEventHandler()->ProcessEvent(toggled);
        });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_CONF_SWITCH_WITH_ND"));
        EXPECT_FALSE(w.withNDCheckBox->GetValue());
        EXPECT_FALSE(w.withNDFilter);
        EXPECT_EQ(w.TargetField(ICIr_White, FormCalib::PART_X)->GetValue(), "0.3127");
    }

    // The set-ID tab asks after typing in its fields and restores the
    // stored texts.
    {
        BoxScript boxes([](const ShownBox&) { return kOk; });
        // The white target kept by the Cancel above is still there, so this move asks once itself.
        // That makes the later question the second box.
        ClickTab(w.setIdTabButton);
        ASSERT_EQ(boxes.shown.size(), 1u);
        w.idField->ChangeValue("TYPED");
        // Set by hand, as ChangeValue does not count as typing.
        w.inputModified = true;
        ClickTab(w.calibrationTabButton);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].title, Tr("MSG_TITLE_CHANNEL_ID"));
        EXPECT_EQ(w.idField->GetValue(), "PANEL 5");
        EXPECT_EQ(w.calibMode, FormCalib::CALIB_RGBW_MATRIX);
        EXPECT_FALSE(w.inputModified);
    }
}

// Clicks the box both ways and reads the setting straight from AppConfig, with no Apply and no
// closing of the window in between.
TEST_F(CalibrationApply, TheAutoCalibrationBoxIsStoredAtOnce)
{
    LoadWith(MeasurementTest::Mx9(), true, true);
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        BoxScript boxes([](const ShownBox&) { return kOk; });
        RunInMainLoop([&] {
            m_calib->autoCalibCheckBox->SetValue(ticked);
            wxCommandEvent toggled(wxEVT_CHECKBOX, m_calib->autoCalibCheckBox->GetId());
            toggled.SetEventObject(m_calib->autoCalibCheckBox);
            m_calib->autoCalibCheckBox->GetEventHandler()->ProcessEvent(toggled);
        });
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetCalibMode(), ticked);
    }
}

}  // namespace
