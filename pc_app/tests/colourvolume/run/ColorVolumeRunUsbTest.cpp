// The colour-volume run against the simulated MX-7 on emulated USB: the
// hand-shake with the colour patch window, the ways a run stops, the start
// checks and their messages, and the failures of a run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ColorVolumeRunKit.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "colourvolume/MappingPanel2D.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"

namespace {

// Each test hands InVolumeWindow a lambda that queues steps on a modal script: a step drives the
// window, a WaitFor holds the queue until its condition is true, and later steps copy the window's
// state into locals captured by reference. The expectations after the call work on those locals,
// so they do not touch the volume window. They are set against the fixture's records: the run's
// event kinds, the boxes shown, the rows of the main window's list and the simulator's log.
// Several tests clear these records between two runs, so that what follows counts the second run
// alone.
auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_run_usb_test");

using ColorVolumeRunKit::FormColorVolume;
using ColorVolumeRunKit::Release;
using ColorVolumeRunKit::Tr;

// Selections of the pattern choice, not colour counts: row 24 gives 6 * 2 * 2 - 12 * 2 + 8 = 8
// colours, row 23 gives 6 * 3 * 3 - 12 * 3 + 8 = 26. If the table's order changes, both must
// follow; TheSettingsOfARunAreTakenAsTheyMayBe checks them against GetColorPatternSize.
constexpr int kRow8 = 24;
constexpr int kRow26 = 23;

class ColorVolumeRun : public ColorVolumeRunKit::RunTest {};

// The events a run should post: one for each point, then a single closing one. Kinds(2, STOPPED)
// is NEW_DATA, NEW_DATA, STOPPED. Comparing the whole vector with m_kinds catches a lost or
// doubled point as well as an event that comes after the end.
std::vector<int> Kinds(size_t points, int last)
{
    std::vector<int> kinds(points, Chroma::ID_MSG_COLORVOLUME_NEW_DATA);
    kinds.push_back(last);
    return kinds;
}

TEST_F(ColorVolumeRun, EightColoursAreMeasuredEachUnderItsOwnColourThenDrawn)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> points;
    size_t references = 0;
    bool drawn = false, enabled = false;
    std::vector<Chroma::Vector2> measuredCut, referenceCut;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { OpenPatch(); });
        StartAndAwaitEnd(script, kRow8, "0");
        script.Then([&] {
            FormColorVolume& w = Volume();
            // Copied within the step, once StartAndAwaitEnd has queued everything up to the end of
            // the run; reading earlier would catch a partial list.
            points = w.measData;
            references = w.stdData.size();
            drawn = w.mapping3D->GetDrawData() && w.mapping2D->GetDrawData();
            measuredCut = w.mapping2D->measCrossSection;
            referenceCut = w.mapping2D->stdCrossSection;
            enabled = w.measureButton->IsEnabled() && w.patternChoice->IsEnabled();
        });
    });
    EXPECT_EQ(m_kinds, Kinds(8, Chroma::ID_MSG_COLORVOLUME_FINISHED));
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(references, 8u);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(enabled);
    // The cross-section view cut both measured volumes at its 10 %: closed
    // outlines of at least a triangle each.
    ASSERT_GE(measuredCut.size(), 4u);
    ASSERT_GE(referenceCut.size(), 4u);
    // A closed outline repeats its first point as its last, so a triangle takes four entries, the
    // minimum asserted above.
    EXPECT_EQ(measuredCut.front(), measuredCut.back());
    EXPECT_EQ(referenceCut.front(), referenceCut.back());
    ExpectMeasuredUnderOwnColours(points, MeasurementTest::DisplayModel::MeasureTimes(*m_sim));
    ASSERT_EQ(ColourRows(), 8) << "every point reached the main window's list once";
    // The size is asserted first because the loop indexes both lists up to 7. The count alone
    // would not notice swapped points; comparing Y row by row does.
    ASSERT_EQ(m_window->session().MeasList.Size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(m_window->session().MeasList.Copy()[i].getY(), points[i].getY()) << "in order, row " << i;
    EXPECT_TRUE(m_boxes.empty());
}

// No step opens the patch here, so a run that insisted on a colour being shown before each
// measurement would not reach its end. The events must be the same as with a patch window.
TEST_F(ColorVolumeRun, WithoutAColourWindowTheRunStillMeasuresEveryColour)
{
    size_t points = 0;
    InVolumeWindow([&](TestSupport::ModalScript& script) { StartAndAwaitEnd(script, kRow8, "0"); });
    points = Measurements();
    EXPECT_EQ(m_kinds, Kinds(8, Chroma::ID_MSG_COLORVOLUME_FINISHED));
    EXPECT_EQ(points, 8u);
    EXPECT_EQ(ColourRows(), 8);
}

// The white of the pattern: its reference point and its measured one.
template <class List>
const MX_SDK::ColorVolumeMeasureData* White(const List& list)
{
    // The first match is returned as a pointer into the caller's list, so it is valid only while
    // that list exists unchanged. Null means that no entry has all three channels at 255.
    for (const auto& p : list)
        if (p.red == 255 && p.green == 255 && p.blue == 255)
            return &p;
    return nullptr;
}

// The unit is switched to 0 in both the SDK wrapper and the main window, then a run is made whose
// reference must still be scaled in cd/m2. One foot-lambert is about 3.426 cd/m2, so a white of
// 100 cd/m2 reads about 29.2 fL: a peak taken from the displayed luminance would miss the measured
// Y by far more than the tolerance.
TEST_F(ColorVolumeRun, UnderFootLambertsTheReferenceIsScaledToTheMeasuredWhiteInCandelas)
{
    ASSERT_EQ(m_wrapper->setBrightnessUnit(0), 0);
    m_window->luminanceUnit = 0;
    double measuredWhite = 0, referenceWhite = 0, peak = 0;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        StartAndAwaitEnd(script, kRow8, "0");
        script.Then([&] {
            FormColorVolume& w = Volume();
            // A fatal assertion in a lambda leaves only the lambda, not the test. The lines after
            // the window call that set the unit back are therefore still reached, and
            // measuredWhite stays 0, which fails EXPECT_GT as well.
            ASSERT_NE(White(w.measData), nullptr);
            ASSERT_NE(White(w.stdData), nullptr);
            measuredWhite = White(w.measData)->getY();
            referenceWhite = White(w.stdData)->getY();
            peak = w.maxLv;
        });
    });
    // Both holders of the unit go back to 1 before the values are judged, so a failed expectation
    // cannot leave foot-lamberts behind.
    m_window->luminanceUnit = 1;
    ASSERT_EQ(m_wrapper->setBrightnessUnit(1), 0);
    EXPECT_GT(measuredWhite, 0);
    EXPECT_NEAR(peak, measuredWhite, 1e-9) << "the peak is the measured Y, not an fL luminance";
    // The tolerance is relative: for a white of 100 cd/m2 it allows 0.0001.
    EXPECT_NEAR(referenceWhite, measuredWhite, 1e-6 * measuredWhite);
}

// Zero is the lower bound of the permitted normalisation range, 0 to 60000, so the start check
// lets it pass and the run is made. L* divides Y by the white: over 0 that gives infinity, or NaN
// where Y is 0 too. The lists must still be filled and the window must return to idle.
TEST_F(ColorVolumeRun, ANormalisationOfZeroGivesNonFiniteListsWithoutACrash)
{
    size_t points = 0, references = 0;
    bool nonFinite = false, idle = false;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Volume().normalizationChoice->SetSelection(1);
            Volume().normValueText->GetTextCtrl()->ChangeValue("0");
        });
        StartAndAwaitEnd(script, kRow8, "0");
        script.Then([&] {
            FormColorVolume& w = Volume();
            points = w.measData.size();
            references = w.stdData.size();
            // One non-finite L* is enough; the test does not ask that the whole list be so.
            for (const auto& p : w.measData)
                nonFinite = nonFinite || !std::isfinite(p.L);
            idle = w.measureButton->IsEnabled();
        });
    });
    EXPECT_EQ(points, 8u);
    EXPECT_EQ(references, 8u);
    EXPECT_TRUE(nonFinite) << "L* over a white of 0 cd/m2";
    EXPECT_TRUE(idle);
    EXPECT_TRUE(m_boxes.empty());
}

// Stops a run at a known point in three ways and checks that the point in progress is still
// delivered, that nothing is measured after it, and that the closing event tells a run cut short
// from one that had no colours left.
TEST_F(ColorVolumeRun, AStopEndsTheRunWithEveryMeasuredPointDeliveredAndNothingMore)
{
    struct Case {
        const char* name;
        int row;
        const char* delay;
        size_t pressAt;      // hold pressed during this point's measurement, held by the instrument
        size_t pressAtRows;  // else once the list has that many points
        int lastKind;
    };
    // Zero can mark the unused one of pressAt and pressAtRows because shown colours and listed
    // rows are both counted from 1.
    constexpr size_t kNone = 0;
    // In the first case the button is released while point 4 of 26 is held: four points, then
    // STOPPED. In the second, a delay of 50 means 500 ms before each point, which leaves time to
    // stop between points 2 and 3. In the third, point 8 of 8 is the one held, so the run is
    // complete anyway and ends with FINISHED.
    const Case cases[] = {
        {"during a measurement", kRow26, "0", 4, kNone, Chroma::ID_MSG_COLORVOLUME_STOPPED},
        {"while the next colour is awaited", kRow26, "50", kNone, 2, Chroma::ID_MSG_COLORVOLUME_STOPPED},
        {"during the last measurement", kRow8, "0", 8, kNone, Chroma::ID_MSG_COLORVOLUME_FINISHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share one fixture; without these resets the counts and events of the
        // case before would be added to this one's.
        m_kinds.clear();
        m_boxes.clear();
        ClearLog();
        m_display->Clear();
        // Nothing for the main window to ask when the window opens.
        m_window->colourTab().ClearColorGammaData();
        // The colour of that point is shown: its measurement will be held.
        size_t commandsBeforeHeld = 0;
        // Called with the running number of the colour shown. At the chosen point it notes how
        // many commands the log holds and only then arms the delay, so the next command after that
        // count is the measurement to be held.
        m_onShown = [&](int shown) {
            if (c.pressAt == kNone || static_cast<size_t>(shown) != c.pressAt)
                return;
            commandsBeforeHeld = m_sim->Log().Commands().size();
            m_sim->InjectFor("MES", mxsim::Fault::Delay(1500));
        };
        std::vector<MX_SDK::ColorVolumeMeasureData> points;
        wxString label;
        InVolumeWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] { OpenPatch(); });
            script.Then([&] { Start(c.row, c.delay); });
            AwaitStarted(script);
            if (c.pressAt != kNone)
                // Received, its reply held: reading the transcript would
                // wait for the reply.
                script.WaitFor(
                    [&] {
                        // The count stays 0 until the hook has fired; without the first test, a
                        // command logged earlier would satisfy the wait. If the hook saw 12
                        // commands, this becomes true at the 13th. The zero time-out makes it a
                        // poll, so the script is not blocked.
                        return commandsBeforeHeld > 0 &&
                               m_sim->Log().WaitForCommands(commandsBeforeHeld + 1, std::chrono::milliseconds(0));
                    },
                    "the held measurement under way");
            else
                script.WaitFor([&] { return static_cast<size_t>(ColourRows()) >= c.pressAtRows; },
                               "points in the list");
            // During a run the measure button stops it. The wait queued before this step decides
            // which point is in progress when that happens.
            script.Then([&] { Release(Volume().measureButton); });
            AwaitIdle(script);
            script.Then([&] {
                points = Volume().measData;
                label = Volume().measureButton->GetLabel();
            });
        });
        // The hook refers to c and commandsBeforeHeld, which live for one pass of the loop only,
        // so it has to be removed before they go.
        m_onShown = nullptr;
        m_sim->ClearFaults();
        // Sized by the points actually delivered, this ties events to points; the fixed count is
        // checked separately below.
        EXPECT_EQ(m_kinds, Kinds(points.size(), c.lastKind));
        const size_t expected = c.pressAt != kNone ? c.pressAt : c.pressAtRows;
        EXPECT_EQ(points.size(), expected) << "the point under way delivered, nothing measured after";
        ExpectMeasuredUnderOwnColours(points, MeasurementTest::DisplayModel::MeasureTimes(*m_sim));
        EXPECT_EQ(static_cast<size_t>(ColourRows()), points.size()) << "each point in the main list once";
        EXPECT_EQ(label, Tr("COLORVOLUME_START_BUTTON"));
        for (const auto& b : m_boxes)
            ADD_FAILURE() << "a stop shows nothing, but: " << b.message;
    }
}

// Each case starts a run with a bad delay, a bad normalisation or both, and expects exactly one
// box. With both wrong the normalisation message is the one shown, yet the stored delay still
// falls back to 1.
TEST_F(ColorVolumeRun, WrongSettingsShowTheirKeyStoreTheFallbackAndMeasureNothing)
{
    struct Case {
        const char* name;
        const char* norm;  // user normalisation value, or null for relative
        const char* delay;
        wxString message;
    };
    // Built from the catalogue with the same bounds the window should name, so the comparison
    // follows the catalogue's wording and not a copy of it.
    const wxString delayRange = Chroma::CatalogFormat::FormatTwoInts("MSG_ERR_COLORVOLUME_DELAY_INVALID_RANGE", 0, 100);
    const wxString normRange =
        Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_COLORVOLUME_NORM_INVALID_RANGE", 0, 60000);
    const Case cases[] = {
        {"delay 101", nullptr, "101", delayRange},
        {"delay -1", nullptr, "-1", delayRange},
        {"delay ab", nullptr, "ab", Tr("MSG_ERR_COLORVOLUME_DELAY_INVALID_NUMBER")},
        {"an empty delay", nullptr, "", Tr("MSG_ERR_COLORVOLUME_DELAY_INVALID_NUMBER")},
        {"normalisation 70000 and delay ab", "70000", "ab", normRange},
        {"normalisation x1 and delay 101", "x1", "101", Tr("MSG_ERR_COLORVOLUME_NORM_INVALID_NUMBER")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        ClearLog();
        // Neither this value nor the 42 stored below equals the fallback of 1, so reading 1 at the
        // end proves that the refused start wrote it.
        int delay = -5;
        bool idle = false;
        InVolumeWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] {
                FormColorVolume& w = Volume();
                w.cvProps.delay = 42;
                if (c.norm != nullptr) {
                    w.normalizationChoice->SetSelection(1);
                    w.normValueText->GetTextCtrl()->ChangeValue(c.norm);
                }
                w.delayText->SetMaxLength(8);
                Start(kRow8, c.delay);
            });
            script.WaitFor([&] { return !m_boxes.empty(); }, "the message");
            script.Then([&] {
                FormColorVolume& w = Volume();
                delay = w.cvProps.delay;
                // All four signs are needed: a refused start could clear the flag and still leave
                // a control disabled or the stop label on the button.
                idle = !w.isMeasuring && w.measureButton->IsEnabled() && w.delayText->IsEnabled() &&
                       w.measureButton->GetLabel() == Tr("COLORVOLUME_START_BUTTON");
            });
        });
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].message, c.message);
        EXPECT_EQ(m_boxes[0].title, Tr("COLORVOLUME_DIALOG_TITLE"));
        EXPECT_EQ(delay, 1);
        EXPECT_TRUE(idle);
        // The log was cleared at the top of this pass, so zero here speaks for this case alone.
        EXPECT_EQ(Measurements(), 0u);
    }
}

// Takes the settings without starting a run: GetColorVolumeProperty reads the controls into
// cvProps and returns true when they are accepted. Delays of 0 and 100 are the two ends of the
// permitted range.
TEST_F(ColorVolumeRun, TheSettingsOfARunAreTakenAsTheyMayBe)
{
    struct Case {
        int row;
        const char* delay;
        unsigned colours;
        int storedDelay;
    };
    // A selection outside the table is row 0.
    const Case cases[] = {{kRow8, "0", 8, 0}, {kRow26, "100", 26, 100}, {wxNOT_FOUND, "7", 3752, 7}};
    std::vector<unsigned> colours;
    std::vector<int> delays;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            FormColorVolume& w = Volume();
            for (const Case& c : cases) {
                // wxNOT_FOUND leaves the choice without a selection. The pattern then used has 6 *
                // 26 * 26 - 12 * 26 + 8 = 3752 colours.
                w.patternChoice->SetSelection(c.row);
                w.delayText->ChangeValue(c.delay);
                EXPECT_TRUE(w.GetColorVolumeProperty());
                colours.push_back(w.cvProps.colorPattern.GetColorPatternSize());
                delays.push_back(w.cvProps.delay);
            }
        });
    });
    EXPECT_EQ(colours, (std::vector<unsigned>{8, 26, 3752}));
    EXPECT_EQ(delays, (std::vector<int>{0, 100, 7}));
    EXPECT_TRUE(m_boxes.empty());
}

// A run must work on its own copy of the settings. The window's cvProps are overwritten after two
// points, and the remaining points must still follow the old pattern and the old delay.
TEST_F(ColorVolumeRun, SettingsTakenWhileARunGoesOnDoNotReachIt)
{
    // Started with 8 colours and 200 ms before each; after two points the
    // window takes 26 colours and no delay, as a next start would.
    constexpr double kDelaySeconds = 0.2;
    size_t rowsAtChange = 0;
    bool measuringAtChange = false;
    unsigned windowColours = 0;
    int windowDelay = -1;
    std::vector<MX_SDK::ColorVolumeMeasureData> points;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { OpenPatch(); });
        // A delay of 20 is 200 ms, in steps of 10 ms. The six points left after the second need at
        // least 1.2 s, which is the time the change has to land in.
        script.Then([&] { Start(kRow8, "20"); });
        AwaitStarted(script);
        script.WaitFor([&] { return ColourRows() >= 2; }, "two points in the list");
        script.Then([&] {
            FormColorVolume& w = Volume();
            rowsAtChange = static_cast<size_t>(ColourRows());
            measuringAtChange = w.isMeasuring;
            w.patternChoice->SetSelection(kRow26);
            w.delayText->ChangeValue("0");
            EXPECT_TRUE(w.GetColorVolumeProperty());
            windowColours = w.cvProps.colorPattern.GetColorPatternSize();
            windowDelay = w.cvProps.delay;
        });
        AwaitIdle(script);
        script.Then([&] { points = Volume().measData; });
    });
    // These two assertions guard the test's premise: had the run ended before the change, the
    // checks below would pass without proving anything.
    ASSERT_TRUE(measuringAtChange);
    ASSERT_LT(rowsAtChange, 8u) << "the change came after the run";
    EXPECT_EQ(windowColours, 26u);
    EXPECT_EQ(windowDelay, 0);
    EXPECT_EQ(m_kinds, Kinds(8, Chroma::ID_MSG_COLORVOLUME_FINISHED));
    ASSERT_EQ(points.size(), 8u);
    // The expected levels come from a pattern built here, not from cvProps, which by now describe
    // 26 colours.
    const ColorVolume::ColorPatternData started(ColorVolume::PATTERN_8, 0, 255);
    for (unsigned i = 0; i < points.size(); ++i) {
        const wxColour levels = started.GetColorOfIndex(i);
        EXPECT_EQ((std::vector<int>{points[i].red, points[i].green, points[i].blue}),
                  (std::vector<int>{levels.Red(), levels.Green(), levels.Blue()}))
            << "point " << i << " at the levels of the run's pattern";
    }
    const std::vector<double> times = MeasurementTest::DisplayModel::MeasureTimes(*m_sim);
    ExpectMeasuredUnderOwnColours(points, times);
    // Starts at 1 because a gap needs an earlier measurement. Each gap must reach 0.19 s, the
    // delay less 10 ms for timing, which a run that had taken over the new delay of 0 would not be
    // held to.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], kDelaySeconds - 0.01) << "the run's delay before point " << i;
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ColorVolumeRun, ExternalSyncIsAcceptedFromHalfAHertzTo240AfterRounding)
{
    struct Case {
        const char* freq;
        bool accepted;
    };
    const Case cases[] = {{"0.5", true}, {"240", true}, {"240.004", true}, {"0.49", false}, {"240.01", false}};
    const wxString refused = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        m_boxes.clear();
        m_sim->Update([&](mxsim::Instrument& in) { in.probes[0].settings["extSync"] = c.freq; });
        ASSERT_EQ(m_wrapper->setSyncMode(2, 0.0), 0);
        // Starts as the opposite of what is expected, so a step that never ran cannot pass for a
        // right answer.
        bool accepted = !c.accepted;
        InVolumeWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] { accepted = Volume().ConfirmDeviceSettings(); });
        });
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].message, refused);
        }
    }
    // Puts the wrapper back into sync mode 1 after the last case.
    ASSERT_EQ(m_wrapper->setSyncMode(1, 0.0), 0);
}

// Covers both sides of the question: a second start that the user declines must leave both lists
// alone and measure nothing, and a window without points must clear the main list without asking.
TEST_F(ColorVolumeRun, EarlierPointsAreClearedOnlyWhenTheUserAgrees)
{
    size_t keptPoints = 0;
    int keptRows = 0, rowsAfterClear = -1;
    bool clearedWithoutPoints = false;
    std::vector<wxString> asked;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        StartAndAwaitEnd(script, kRow8, "0");
        script.Then([&] {
            // The answer 16 declines; AStartAfterTheInstrumentCameBackEndsTheOldThreadFirst gives
            // 4 to agree. The log is cleared next so that the first run's 8 measurements do not
            // hide a second run.
            m_answer = [](const Chroma::Seams::ShownBox&) { return 16; };
            ClearLog();
            Start(kRow8, "0");
        });
        // The box alone is not enough: the button is enabled again only when the declined start
        // has been wound up, and the lists are read after that.
        script.WaitFor([&] { return !m_boxes.empty() && Volume().measureButton->IsEnabled(); }, "the question");
        script.Then([&] {
            for (const auto& b : m_boxes)
                asked.push_back(b.message);
            keptPoints = Volume().measData.size();
            keptRows = ColourRows();
            // No points of this window, yet the main list holds rows.
            m_boxes.clear();
            Volume().measData.clear();
            clearedWithoutPoints = Volume().ConfirmToClearData();
            rowsAfterClear = ColourRows();
        });
    });
    // Comparing whole vectors also proves that the question came just once.
    EXPECT_EQ(asked, std::vector<wxString>{Tr("COLORVOLUME_DATA_CLEAR")});
    EXPECT_EQ(keptPoints, 8u) << "no keeps the window's points";
    EXPECT_EQ(keptRows, 8) << "and the main window's";
    EXPECT_EQ(Measurements(), 0u);
    EXPECT_TRUE(clearedWithoutPoints);
    EXPECT_TRUE(m_boxes.empty()) << "nothing asked without points";
    EXPECT_EQ(rowsAfterClear, 0) << "the main window's colour data cleared all the same";
}

// A code reported by the probe does not end the run: all 8 points are delivered and the end is
// FINISHED. Only the drawing is left out, and the text appears in one box, not one for each point.
TEST_F(ColorVolumeRun, AProbeCodeLetsTheRunEndUndrawnWithTheCodesText)
{
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["measure.error"] = "15"; });
    bool drawn = true;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        StartAndAwaitEnd(script, kRow8, "0");
        script.WaitFor([&] { return !m_boxes.empty(); }, "the code's text");
        script.Then([&] { drawn = Volume().mapping3D->GetDrawData(); });
    });
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings.erase("measure.error"); });
    EXPECT_EQ(m_kinds, Kinds(8, Chroma::ID_MSG_COLORVOLUME_FINISHED)) << "the run went on";
    EXPECT_FALSE(drawn);
    wxString expected;
    m_window->GetMeasurementErrorMessage(15, expected, true);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].message, expected);
}

// The counterpart of the probe code above: here the measurement itself fails, so the run stops
// early and the points already taken are kept.
TEST_F(ColorVolumeRun, AFailedMeasurementStopsTheRunWithTheSdksText)
{
    int failure = 0;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { Start(kRow26, "0"); });
        AwaitStarted(script);
        // Lets at least three points through before the error is set, so that there is something
        // to keep when the run stops.
        script.WaitFor([&] { return ColourRows() >= 3; }, "points in the list");
        // A code no probe gives: the measurement itself failed.
        script.Then(
            [&] { m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["measure.error"] = "99"; }); });
        AwaitIdle(script);
        script.WaitFor([&] { return !m_boxes.empty(); }, "the failure's text");
        script.Then([&] { failure = Volume().runFailure; });
    });
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings.erase("measure.error"); });
    ExpectStoppedWithSdkText(failure);
    // The last event is the closing one, so the others are the points. With no events at all the
    // subtraction would wrap to a huge number and the comparison would fail.
    EXPECT_EQ(static_cast<size_t>(ColourRows()), m_kinds.size() - 1) << "what was measured stays";
}

TEST_F(ColorVolumeRun, AnUnplugStopsTheRunWithoutABoxOfThisWindow)
{
    size_t points = 0;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { Start(kRow26, "0"); });
        AwaitStarted(script);
        script.WaitFor([&] { return ColourRows() >= 3; }, "points in the list");
        script.Then([&] { m_usb->Unplug(); });
        // The thread's closing event and the main window's notice of the loss are separate signs,
        // so both are awaited before the points are read.
        script.WaitFor(
            [&] {
                return !m_kinds.empty() && m_kinds.back() == Chroma::ID_MSG_COLORVOLUME_STOPPED &&
                       !Settings::IsUIStatusConnected;
            },
            "the stopped end after the loss");
        script.Then([&] { points = Volume().measData.size(); });
    });
    const std::vector<wxString> titles = TitlesShown();
    // Only boxes with this window's title are counted; the loss may be reported under another
    // title without failing the test.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), Tr("COLORVOLUME_DIALOG_TITLE")), 0);
    EXPECT_GE(points, 3u);
    EXPECT_EQ(static_cast<size_t>(ColourRows()), points) << "every point measured before the loss stays";
}

// The calibration comes before the measuring thread, so its failure leaves no events at all, not
// even a STOPPED one, and no measurement in the log. The info window must be gone as well.
TEST_F(ColorVolumeRun, AFailedZeroCalibrationShowsItsBoxThenTheWindowIsIdle)
{
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["zeroCal"] = "0"; });
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(10), -1);
    bool idle = false;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { Start(kRow8, "0"); });
        script.WaitFor([&] { return !m_boxes.empty() && Volume().measureButton->IsEnabled(); }, "the failure box");
        script.Then([&] {
            FormColorVolume& w = Volume();
            idle = !w.isMeasuring && w.measureButton->GetLabel() == Tr("COLORVOLUME_START_BUTTON") &&
                   w.patternChoice->IsEnabled() && w.infoWindow == nullptr;
        });
    });
    m_sim->ClearFaults();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].title, Tr("MSG_TITLE_ZEROCAL"));
    EXPECT_TRUE(idle);
    EXPECT_EQ(Measurements(), 0u);
    EXPECT_TRUE(m_kinds.empty());
}

TEST_F(ColorVolumeRun, AThreadThatCannotStartLeavesTheWindowIdleWithTheSdksText)
{
    bool idle = false;
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            OpenPatch();
            // Arms the failure for the next thread start only, so it stands directly before Start.
            FormColorVolume::FailNextThreadStartForTesting();
            Start(kRow8, "0");
        });
        script.WaitFor([&] { return !m_boxes.empty(); }, "the box");
        script.Then([&] {
            FormColorVolume& w = Volume();
            idle = !w.isMeasuring && w.measureButton->GetLabel() == Tr("COLORVOLUME_START_BUTTON") &&
                   w.measureButton->IsEnabled() && w.patternChoice->IsEnabled();
        });
    });
    wxString expected;
    // The expected text is asked of the SDK by its code, 404, so the test holds no wording of its
    // own.
    MX_SDK::MXSDK::GetSDKErrorMsg(404, expected);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].message, expected);
    EXPECT_TRUE(idle);
    EXPECT_EQ(Measurements(), 0u);
}

// Loses and regains the instrument while a first run's thread is still going, then starts a second
// run. The old thread must have ended, its points delivered, before the question about clearing is
// asked, and none of its events may be taken for the new run's.
TEST_F(ColorVolumeRun, AStartAfterTheInstrumentCameBackEndsTheOldThreadFirst)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> points;
    size_t oldPoints = 0;
    double oldEnd = 0;
    int rowsAtQuestion = -1;
    size_t pointsAtQuestion = 0;
    // Runs at the moment of the question, the only point where the old run's rows and points can
    // be compared, because the agreed clear then removes them.
    m_answer = [&](const Chroma::Seams::ShownBox&) {
        rowsAtQuestion = ColourRows();
        pointsAtQuestion = Volume().measData.size();
        return 4;
    };
    InVolumeWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] { OpenPatch(); });
        // The delay of 5 puts 50 ms before each of 26 points, so the run needs at least 1.3 s and
        // is still going when the loss is played after two rows.
        script.Then([&] { Start(kRow26, "5"); });
        AwaitStarted(script);
        script.WaitFor([&] { return ColourRows() >= 2; }, "the first run under way");
        script.Then([&] {
            // The main window's loss: the window without an instrument, the
            // thread still going; then the instrument back.
            m_wrapper->setDeviceConnected(false);
            Volume().SetEnabled(false);
            m_wrapper->setDeviceConnected(true);
            Volume().SetEnabled(true);
            ClearLog();
            m_display->Clear();
            m_kinds.clear();
        });
        StartAndAwaitEnd(script, kRow8, "0");
        script.Then([&] { points = Volume().measData; });
    });
    EXPECT_EQ(m_kinds, Kinds(8, Chroma::ID_MSG_COLORVOLUME_FINISHED)) << "only the new run's events count";
    ASSERT_EQ(points.size(), 8u);
    // The old run's measurements end with the question the new start asks.
    const std::vector<double> times = MeasurementTest::DisplayModel::MeasureTimes(*m_sim);
    // Needed before the subtraction below, which would wrap with fewer than 8 times.
    ASSERT_GE(times.size(), 8u);
    // The old thread may still measure after the log was cleared, so the last 8 times are taken as
    // the new run's. With 11 times, the first 3 are the old run's and the new ones begin at index
    // 3.
    oldPoints = times.size() - 8;
    oldEnd = oldPoints > 0 ? times[oldPoints - 1] : 0;
    const std::vector<double> newTimes(times.begin() + static_cast<long>(oldPoints), times.end());
    ExpectMeasuredUnderOwnColours(points, newTimes);
    EXPECT_LE(oldEnd, newTimes.front());
    EXPECT_EQ(ColourRows(), 8) << "the new run's points alone, after the agreed clear";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].message, Tr("COLORVOLUME_DATA_CLEAR"));
    EXPECT_GE(pointsAtQuestion, 2u);
    EXPECT_EQ(static_cast<size_t>(rowsAtQuestion), pointsAtQuestion)
        << "each point of the old run in the main list once before it is cleared";
}

}  // namespace
