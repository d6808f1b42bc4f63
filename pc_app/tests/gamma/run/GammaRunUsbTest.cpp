// The gamma run as a user makes it, every length but the longest (those are
// the slow tests): the gamma window opened from the main window on the
// simulated MX-7, the probe looking at a display model behind the colour
// patch window, the boxes answered through the seams.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "GammaRunKit.h"
#include "SubWindowsKit.h"
#include "core/CatalogFormat.h"
#include "core/DisplayUtils.h"
#include "gamma/FormGamma.h"
#include "mxsim/memory.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"

namespace {

// Drives whole gamma runs in the real windows and compares what the simulated instrument received
// with what the display model showed and what the lists and labels ended up holding. Each test
// queues steps on a ModalScript, which InGammaWindow runs inside the gamma window's modal loop:
// select, start, wait for a state, act, read results. Rows in the main window's grid serve as the
// progress counter, at 17 levels per colour. Values are copied out in the last step, and most
// checks follow after the loop has ended. Refused starts, cancellations, failed measurements,
// unplugging and forced closing run through the same path.
auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_run_usb_test");

using Chroma::FormGamma;
using Chroma::FormMain;
using gammarunkit::GammaRun;
using gammarunkit::Levels16;
using gammarunkit::Shown;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Four colours at 17 levels each make 68 measurements. They are checked in three places: the gamma
// window's lists, the main window's list, and the patch colour at the moment each command arrived.
TEST_F(GammaRun, ACompleteRunMeasuresEveryLevelUnderItsColourAndFitsTwoPointTwo)
{
    std::vector<std::vector<int>> tones(4);
    std::vector<wxString> labels;
    size_t graphPoints = 0;
    bool patchShot = false;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, true, true, true}, 0, "0");
            PressStart(Gamma());
        });
        // Twenty rows mean that red's 17 levels are done and green is at its third, so the patch
        // is photographed in mid-run.
        script.WaitFor([&] { return ColourRows() >= 20; }, "the run under way");
        script.Then([&] {
            FormGamma& w = Gamma();
            patchShot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w.colorWindow), "gamma_run_patch");
        });
        script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
        script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
        script.Then([&] {
            FormGamma& w = Gamma();
            for (int c = 0; c < 4; ++c)
                for (const auto& r : w.gammaData[c].Copy())
                    tones[c].push_back(r.mTone);
            for (auto* l : {w.labelGammaRed, w.labelGammaGreen, w.labelGammaBlue, w.labelGammaWhite})
                labels.push_back(l->GetLabel());
            graphPoints = w.GetGammaGraphDataSize();
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "gamma_run_complete"));
            EXPECT_TRUE(w.btnStartGamma->IsEnabled());
        });
    });
    EXPECT_TRUE(patchShot);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(tones[c], Levels16()) << "colour " << c;
    EXPECT_EQ(labels, (std::vector<wxString>{"2.20", "2.20", "2.20", "2.20"}));
    EXPECT_EQ(graphPoints, 4u * 17u);
    EXPECT_EQ(ColourRows(), 68) << "every result reached the main window's list once";
    EXPECT_EQ(m_window->session().MeasList.Size(), 68u);
    // Stops the test on a wrong size, because the loop below indexes 68 entries.
    ASSERT_EQ(m_window->session().MeasList.Size(), 68u);
    // The tones start again with each colour: row 20 is 20 % 17 = 3, which is level 47 of green.
    for (size_t i = 0; i < 68; ++i)
        EXPECT_EQ(m_window->session().MeasList.Copy()[i].mTone, Levels16()[i % 17]) << "in order, row " << i;

    // The hand-shake: each measurement under its own level's colour.
    const std::vector<double> times = MeasureTimes();
    ASSERT_EQ(times.size(), 68u);
    for (size_t i = 0; i < times.size(); ++i) {
        const int level = Levels16()[i % 17];
        const int c = static_cast<int>(i / 17);
        // Measurement 40 has 40 / 17 = 2 and 40 % 17 = 6, so blue at level 95: the patch must have
        // been (0, 0, 95). White puts the level on all three channels.
        const wxColour expected(c == 0 || c == 3 ? level : 0, c == 1 || c == 3 ? level : 0,
                                c == 2 || c == 3 ? level : 0);
        EXPECT_EQ(ColourAt(times[i]), expected) << "measurement " << i;
    }
    EXPECT_TRUE(m_boxes.size() == 1 &&
                m_boxes[0].message == Chroma::CatalogFormat::FormatIntLong("MSG_CONF_GAMMA_START", 16, 0L))
        << "only the start confirmation";
}

TEST_F(GammaRun, TheWaitTimeSettlesEachLevel)
{
    struct Case {
        wxString wait;
        double firstGap, laterGap;  // at least, seconds from colour to measurement
    };
    // The wait counts in steps of 10 ms, so 20 means at least 0.2 s before each level. With 0 the
    // first level still gets 0.1 s, and the later ones have no minimum.
    const Case cases[] = {{"0", 0.1, 0.0}, {"5", 0.05, 0.05}, {"20", 0.2, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait.ToStdString());
        // Times and colours are matched over the whole log, so what an earlier case left would be
        // taken for this run's.
        m_sim->Log().Clear();
        m_display->Clear();
        m_boxes.clear();
        InGammaWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] {
                Select(Gamma(), {false, false, false, true}, 0, c.wait);
                PressStart(Gamma());
            });
            script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
            // The end of the run alone is not enough: the 17 results must also have reached the
            // main window's grid.
            script.WaitFor([&] { return RunOver(Gamma()) && ColourRows() == 17; }, "the end of the run");
        });
        const std::vector<double> times = MeasureTimes();
        ASSERT_EQ(times.size(), 17u);
        const std::vector<Shown> shown = m_display->AllShown();
        for (size_t i = 0; i < times.size(); ++i) {
            const int level = Levels16()[i];
            // The last time the level's colour came up before its measurement.
            double appeared = -1;
            // The loop goes on after a match, so the latest showing before the measurement wins.
            // An earlier showing of the same grey would make the wait look longer than it was.
            for (const Shown& s : shown)
                if (s.seconds <= times[i] && s.colour == wxColour(level, level, level))
                    appeared = s.seconds;
            ASSERT_GE(appeared, 0) << "level " << level << " never shown before its measurement";
            // The 5 ms allow for timing error: with a wait of 20, a level passes from 0.195 s on.
            EXPECT_GE(times[i] - appeared, (i == 0 ? c.firstGap : c.laterGap) - 0.005) << "level " << level;
        }
        m_sim->Update([](mxsim::Instrument&) {});
        // The next case starts with an empty store.
        m_answer = [](const Chroma::Seams::ShownBox&) { return 4; };
    }
}

TEST_F(GammaRun, RefusedStartsShowTheirTextAndLeaveTheControlsEnabled)
{
    struct Case {
        const char* name;
        std::array<bool, 4> colours;
        wxString wait;
        int syncMode;          // the wrapper's: 2 external, 1 internal
        const char* syncFreq;  // the external frequency the instrument measures
        wxString message;
    };
    const wxString sync = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240);
    // The sync cases sit just outside the limits of 0.5 and 240 Hz. 240.004 is taken as 240.00, so
    // that start gets as far as its confirmation, whose 100 is the wait of 10 in milliseconds.
    const Case cases[] = {
        {"external sync 0.49 Hz", {true, true, true, true}, "10", 2, "0.49", sync},
        {"external sync 240.01 Hz", {true, true, true, true}, "10", 2, "240.01", sync},
        {"external sync 240.004 Hz is 240.00",
         {true, true, true, true},
         "10",
         2,
         "240.004",
         Chroma::CatalogFormat::FormatIntLong("MSG_CONF_GAMMA_START", 16, 100L)},
        {"no colour", {false, false, false, false}, "10", 1, nullptr, Tr("MSG_ERR_GAMMA_NO_SELECTED_COLOR")},
        {"an empty wait", {true, false, false, false}, "", 1, nullptr, Tr("MSG_ERR_GAMMA_INVALID_NUMBER")},
        {"wait abc", {true, false, false, false}, "abc", 1, nullptr, Tr("MSG_ERR_GAMMA_INVALID_NUMBER")},
        {"wait 1000",
         {true, false, false, false},
         "1000",
         1,
         nullptr,
         Chroma::CatalogFormat::FormatTwoInts("MSG_ERR_GAMMA_INVALID_RANGE", 0, 999)},
    };
    // The start confirmation, where a start gets that far, is cancelled.
    m_answer = [](const Chroma::Seams::ShownBox& box) { return box.buttons.size() == 2 ? 16 : 4; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        // With no frequency given, the instrument keeps its setting; those cases use sync mode 1.
        if (c.syncFreq != nullptr)
            m_sim->Update([&](mxsim::Instrument& in) { in.probes[0].settings["extSync"] = c.syncFreq; });
        ASSERT_EQ(m_wrapper->setSyncMode(c.syncMode, 0.0), 0);
        // Both flags start at the wrong value, so a script that never reached its steps cannot
        // pass.
        bool enabled = false;
        bool running = true;
        InGammaWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] {
                FormGamma& w = Gamma();
                // A valid wait goes in first and is overwritten below, once the length limit has
                // been raised.
                Select(w, c.colours, 0, "10");
                // The field takes digits only as typed; a text pasted past
                // its rule is what the check must catch.
                w.textWaitTime->SetMaxLength(8);
                w.textWaitTime->ChangeValue(c.wait);
                PressStart(w);
                running = w.IsRunning();
            });
            script.WaitFor([&] { return Gamma().btnStartGamma->IsEnabled() && Gamma().textWaitTime->IsEnabled(); },
                           "the controls enabled again");
            script.Then([&] { enabled = true; });
        });
        // Exactly one text per case: the start must stop at its first refusal and not go on to the
        // confirmation.
        EXPECT_EQ(Messages(), std::vector<wxString>{c.message});
        EXPECT_TRUE(enabled);
        EXPECT_FALSE(running);
        EXPECT_EQ(ColourRows(), 0);
    }
}

TEST_F(GammaRun, ClosingTheColourWindowInTheThirdColourCancelsAndKeepsEveryResult)
{
    std::vector<size_t> sizes;
    std::vector<wxString> labels;
    int rowsAtEnd = 0;
    bool closeRefused = false;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, true, true, true}, 0, "0");
            PressStart(Gamma());
        });
        // 36 rows are 17 of red, 17 of green and 2 of blue.
        script.WaitFor([&] { return ColourRows() >= 36; }, "two colours done and two levels of blue");
        script.Then([&] {
            FormGamma& w = Gamma();
            // The gamma window itself refuses to close during a run.
            w.Close(false);
            closeRefused = w.IsShown();
            w.colorWindow->Close(false);
        });
        script.WaitFor([&] { return RunOver(Gamma()); }, "the cancelled end");
        script.Then([&] {
            FormGamma& w = Gamma();
            for (const auto& list : w.gammaData)
                sizes.push_back(list.Size());
            for (auto* l : {w.labelGammaRed, w.labelGammaGreen, w.labelGammaBlue, w.labelGammaWhite})
                labels.push_back(l->GetLabel());
            rowsAtEnd = ColourRows();
        });
    });
    EXPECT_TRUE(closeRefused);
    // Finished colours keep their lists. Blue was cut short and is emptied, and white never began.
    EXPECT_EQ(sizes, (std::vector<size_t>{17, 17, 0, 0}));
    EXPECT_EQ(labels, (std::vector<wxString>{"2.20", "2.20", "", ""}));
    // At least 36, because more levels may finish between the check and the close. The next check
    // ties the exact number to the commands the instrument received.
    EXPECT_GE(rowsAtEnd, 36) << "the results handed over stay in the main list";
    EXPECT_EQ(static_cast<size_t>(rowsAtEnd), MeasureTimes().size()) << "every measurement reached the list";
    const std::vector<wxString> messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), Tr("MSG_ERR_GAMMA_CANCELLED")), messages.end());
}

TEST_F(GammaRun, AMeasurementThatFailsCancelsTheRun)
{
    // Starts at a value no list reaches here, so the 0 expected below must have been read from the
    // window.
    size_t white = 99;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {false, false, false, true}, 0, "0");
            PressStart(Gamma());
        });
        // The failure is set only after four good levels, so there is something to lose from
        // white's list and something to keep in the main one.
        script.WaitFor([&] { return ColourRows() >= 4; }, "four levels");
        // A code no instrument gives: the measurement failed.
        script.Then(
            [&] { m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["measure.error"] = "99"; }); });
        script.WaitFor([&] { return RunOver(Gamma()); }, "the cancelled end");
        script.Then([&] { white = Gamma().gammaData[3].Size(); });
    });
    EXPECT_EQ(white, 0u) << "the colour that failed loses its list";
    const std::vector<wxString> messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), Tr("MSG_ERR_GAMMA_CANCELLED")), messages.end());
    EXPECT_GE(ColourRows(), 4) << "what was measured before stays in the list";
}

TEST_F(GammaRun, AProbeWarningDoesNotCancelAndItsTextFollowsTheRun)
{
    // Set before the start, so the warning code is in force from the first measurement on.
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["measure.error"] = "15"; });
    size_t white = 0;
    bool enabled = false;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {false, false, false, true}, 0, "0");
            PressStart(Gamma());
        });
        script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
        script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
        script.Then([&] {
            white = Gamma().gammaData[3].Size();
            enabled = Gamma().btnStartGamma->IsEnabled();
        });
    });
    EXPECT_EQ(white, 17u) << "the run went on";
    EXPECT_TRUE(enabled);
    wxString expected;
    // The expected text comes from the main window's own lookup for code 15, so the test does not
    // depend on its wording.
    m_window->GetMeasurementErrorMessage(15, expected, true);
    // Seventeen measurements may each report the code, yet its text must appear once, after the
    // run.
    ASSERT_EQ(m_boxes.size(), 2u) << "the start confirmation, then the kept code's text once";
    EXPECT_EQ(m_boxes[1].message, expected);
    EXPECT_EQ(m_boxes[1].title, Tr("MSG_TITLE_GAMMA_MEASUREMENT"));
}

TEST_F(GammaRun, ScreenshotOfTheColourWindowBesideTheGammaWindow)
{
    bool shot = false;
    wxRect gamma, patch;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.WaitFor([&] { return Gamma().IsShownOnScreen() && Gamma().colorWindow->IsShownOnScreen(); },
                       "both windows on the screen");
        script.Then([&] {
            // Both whole: the gamma window as its layout has it now.
            gamma = Gamma().GetScreenRect();
            patch = Gamma().colorWindow->GetScreenRect();
            // The area is the smallest rectangle around both windows, so anything lying between
            // them is in the picture too.
            shot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(gamma.Union(patch)),
                                                "gamma_colour_window_beside");
        });
    });
    EXPECT_TRUE(shot);
}

// Opens the colour window four times: with no stored position, after a move to a free place, after
// a move onto the gamma window, and with a stored position off the displays. Only the free place
// may be used again; the other three must end up beside the gamma window and inside the usable
// area.
TEST_F(GammaRun, TheColourWindowOpensClearOfTheGammaWindowThenWhereItWasMovedThenBesideItOffTheDisplays)
{
    wxRect first, second, overIt, third;
    wxRect gamma;
    wxPoint clear;
    std::vector<DisplayInfo> displays = DisplayUtils::GetDisplays();
    ASSERT_FALSE(displays.empty());
    const wxRect usable = displays[static_cast<size_t>(DisplayUtils::GetPrimaryDisplay())].clientArea;
    Settings::SizeGammaColorWindow = wxSize(690, 548);
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            FormGamma& w = Gamma();
            gamma = w.GetScreenRect();
            first = w.colorWindow->GetRect();
            // A place clear of the gamma window, as a person may choose.
            clear = gamma.GetLeft() >= first.GetWidth() ? wxPoint(0, 0) : wxPoint(gamma.GetRight() + 1, 0);
            w.colorWindow->Move(clear);
            w.colorWindow->Close(false);
        });
        // ShowColorWindow is called again only after the pointer is null, that is, when the
        // previous window has been let go.
        script.WaitFor([&] { return Gamma().colorWindow == nullptr; }, "the colour window closed");
        script.Then([&] {
            FormGamma& w = Gamma();
            w.ShowColorWindow(*wxWHITE);
            second = w.colorWindow->GetRect();
            // Over the gamma window's controls this time.
            w.colorWindow->Move(gamma.GetPosition());
            w.colorWindow->Close(false);
        });
        script.WaitFor([&] { return Gamma().colorWindow == nullptr; }, "closed again");
        script.Then([&] {
            FormGamma& w = Gamma();
            w.ShowColorWindow(*wxWHITE);
            overIt = w.colorWindow->GetRect();
            w.colorWindow->Close(false);
        });
        script.WaitFor([&] { return Gamma().colorWindow == nullptr; }, "closed a third time");
        script.Then([&] {
            FormGamma& w = Gamma();
            // Settings are written directly here, as if they had been stored while a larger
            // display was attached.
            Settings::PositionGammaColorWindow = wxPoint(5000, 5000);
            Settings::SizeGammaColorWindow = wxSize(900, 700);
            w.ShowColorWindow(*wxWHITE);
            third = w.colorWindow->GetRect();
        });
    });
    // second is left out: it must be exactly where it was put, even if part of it lies outside the
    // usable area.
    for (const wxRect& r : {first, overIt, third}) {
        EXPECT_FALSE(r.Intersects(gamma)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_TRUE(usable.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    EXPECT_EQ(second.GetPosition(), clear) << "where it was put";
    EXPECT_LE(third.GetHeight(), 548) << "the default size at most, for the display it had gone off";
}

}  // namespace

namespace {

// Keeps the commands that start with "MCC,", in the order they were received and with repeats, so
// a pair that is missing, doubled or out of order shows up in the comparison.
std::vector<std::string> CalibrationColourCommands(const std::vector<std::string>& commands)
{
    std::vector<std::string> mcc;
    for (const std::string& c : commands)
        if (c.rfind("MCC,", 0) == 0)
            mcc.push_back(c);
    return mcc;
}

// A body whose firmware takes multi-channel calibration.
class MultiChannelGammaRun : public GammaRun {
protected:
    // SetUp calls this override when it opens the main window, so the instrument has this firmware
    // version from the connection on.
    mxsim::Instrument Body() override
    {
        mxsim::Instrument body = MeasurementTest::Mx7Body();
        body.modelName = "MX-7";
        body.version = "Ver.1.80.0000";
        return body;
    }
};

TEST_F(MultiChannelGammaRun, EachColourIsMeasuredWithItsPairAndTheOwnPairComesBack)
{
    // Calibration mode 1, and the pair in force before: green (2 on the
    // wire), selector 1.
    m_sim->Update([](mxsim::Instrument& in) {
        in.settings["CAL"] = "1";
        mxsim::MultiChannelState m = mxsim::ReadMultiChannel(in);
        m.calMode = 1;
        m.colour = 2;
        m.selector = 1;
        mxsim::WriteMultiChannel(in, m);
    });
    // The pairs for red, green, blue and white, in the order of the run. Each is a colour number
    // and a selector, as in the state written above: colour 2 with selector 1 reads "MCC,2,1".
    const std::vector<std::string> pairs = {"MCC,1,0", "MCC,2,0", "MCC,3,2", "MCC,0,1"};
    struct Case {
        const char* name;
        bool cancelInBlue;
        std::vector<std::string> expected;
    };
    // Both cases must end with the pair that was in force before. The cancelled run skips white's
    // pair but not that last step.
    const Case cases[] = {
        {"a complete run", false, {pairs[0], pairs[1], pairs[2], pairs[3], "MCC,2,1"}},
        {"a run cancelled in blue", true, {pairs[0], pairs[1], pairs[2], "MCC,2,1"}},
    };
    m_answer = [](const Chroma::Seams::ShownBox&) { return 4; };
    int mode = -1;
    m_wrapper->GetCalibMode(&mode);
    // If the firmware or the mode were not as set up, a missing command below would point to the
    // wrong cause, so the test stops here.
    ASSERT_TRUE(m_wrapper->IsVersionFirmwareMultiCHSupported());
    ASSERT_EQ(mode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison covers the whole log, so commands from connecting or from the previous
        // case must go first.
        ClearLog();
        InGammaWindow([&](TestSupport::ModalScript& script) {
            script.Then([&] {
                Select(Gamma(), {true, true, true, true}, 0, "0");
                PressStart(Gamma());
            });
            // Not before the run is under way: the start's own yields run
            // the script's steps too, and the list still holds the last run.
            script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
            if (c.cancelInBlue) {
                script.WaitFor([&] { return ColourRows() >= 36; }, "blue under way");
                script.Then([&] { Gamma().colorWindow->Close(false); });
            }
            script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
        });
        EXPECT_EQ(CalibrationColourCommands(Commands()), c.expected);
    }
}

TEST_F(GammaRun, AnSdkErrorTextPostedWhileTheRunMeasuresWaitsForTheRunsEnd)
{
    // Posts the text the way the SDK's error message reaches the main window, through its event
    // queue. wxQueueEvent takes over the event, so it is not deleted here.
    const auto post = [this](const wxString& text) {
        auto* event = new wxThreadEvent(wxEVT_THREAD, FormMain::ID_MSG_SDK_ERROR);
        event->SetString(text);
        wxQueueEvent(m_window, event);
    };
    const auto count = [this](const wxString& text) {
        const std::vector<wxString> shown = Messages();
        return std::count(shown.begin(), shown.end(), text);
    };
    long duringRun = -1;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            // White, settled 9.99 s a level: the run measures all along.
            Select(Gamma(), {false, false, false, true}, 0, "999");
            PressStart(Gamma());
        });
        // Both conditions are needed: the text has to arrive while the run is measuring, not while
        // it is starting.
        script.WaitFor([&] { return Gamma().IsRunning() && Gamma().isGammaMeasuring(); }, "the run under way");
        script.Then([&] {
            // Removes the start confirmation, so that any box counted during the run would come
            // from the posted text.
            m_boxes.clear();
            post("during the gamma run");
        });
        // Handled while the run goes on.
        script.WaitFor([&] { return m_window->hasKeptSdkError; }, "the text kept");
        script.Then([&] {
            duringRun = static_cast<long>(m_boxes.size());
            // Closing the patch ends the run.
            Gamma().colorWindow->Close(false);
        });
        // The text must come out once the run is over, without a further event to set it off.
        script.WaitFor([&] { return RunOver(Gamma()) && count("during the gamma run") == 1; },
                       "the kept text after the run");
        script.Then([&] { post("after it"); });
        script.WaitFor([&] { return count("after it") == 1; }, "a later text at once");
    });
    EXPECT_EQ(duringRun, 0) << "no box while the run measures";
    EXPECT_EQ(count("during the gamma run"), 1);
    EXPECT_FALSE(m_window->hasKeptSdkError);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().message, "after it");
}

TEST_F(GammaRun, AnUnplugDuringTheRunShowsOnlyTheNoDeviceBoxOnce)
{
    std::vector<Chroma::Seams::ShownBox> afterStart;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, true, true, true}, 0, "0");
            PressStart(Gamma());
            // Drops the start confirmation, so afterStart holds just what the loss of the
            // instrument brought up.
            m_boxes.clear();
        });
        // With five rows, red is under way but not complete, which is why its list must be empty
        // at the end.
        script.WaitFor([&] { return ColourRows() >= 5; }, "the run under way");
        script.Then([&] { m_usb->Unplug(); });
        // The run's end and the change to not connected are separate events, so both are awaited
        // before the boxes are copied.
        script.WaitFor([&] { return RunOver(Gamma()) && !Settings::IsUIStatusConnected; }, "the end after the loss");
        script.Then([&] {
            afterStart = m_boxes;
            EXPECT_EQ(Gamma().gammaData[0].Size(), 0u) << "the colour under way loses its list";
        });
    });
    std::vector<wxString> messages;
    for (const auto& b : afterStart)
        messages.push_back(b.message);
    EXPECT_EQ(messages, std::vector<wxString>{Tr("MSG_ERR_APP_DEVICE_UNPLUGGED")});
    // The title is read only if there was a box; an empty list has already failed the comparison
    // above.
    if (!afterStart.empty())
        EXPECT_EQ(afterStart[0].title, Tr("MSG_TITLE_APP"));
    EXPECT_GE(ColourRows(), 5) << "every result measured before the loss stays";
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty text, which the test takes as not written.
wxString ReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

TEST_F(GammaRun, TheResultsOfACompleteRunAreSavedAsTableAndColourListsAndAsAPicture)
{
    // The name is reserved by a file, which has to be removed before a folder can take its place.
    const wxString folder = wxFileName::CreateTempFileName("gamma-save");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString table = folder + "/gamma.csv";
    const wxString picture = folder + "/gamma.png";
    // The answers are handed out in order, so the table must be saved before the picture.
    TestSupport::AnsweredFiles files({table, picture});
    wxString gammaLabel;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, false, false, true}, 0, "0");
            PressStart(Gamma());
        });
        script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
        script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
        script.Then([&] {
            FormGamma& w = Gamma();
            gammaLabel = w.labelGammaRed->GetLabel();
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            // The release saves only if the button counts as pressed, and no real press has been
            // sent.
            w.btnSaveToCsv->SetPressed(true);
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetEventObject(w.btnSaveToCsv);
            w.btnSaveToCsv->GetEventHandler()->ProcessEvent(up);
            // toFile_img is called without going through the menu, so the image it is to save is
            // named by hand.
            w.menuImageId = FormGamma::ID_IMAGE_GAMMA;
            w.toFile_img(true, 100);
        });
    });
    ASSERT_EQ(files.requests.size(), 2u);
    const wxString text = ReadText(table);
    ASSERT_FALSE(text.empty()) << "the table was written";
    EXPECT_NE(text.Find(gammaLabel), wxNOT_FOUND) << "with the fitted gamma " << gammaLabel;
    // The red and white lists follow the table, a line per level.
    wxStringTokenizer lines(text, "\n");
    int rows = 0;
    // Trimming first keeps lines that hold nothing but blanks or a carriage return out of the
    // count.
    while (lines.HasMoreTokens())
        rows += lines.GetNextToken().Trim().empty() ? 0 : 1;
    // Red and white at 17 levels each need 34 lines at least; the table's own lines come on top.
    EXPECT_GE(rows, 2 * 17);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(picture, wxBITMAP_TYPE_PNG));
    EXPECT_GT(image.GetWidth(), 0);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(GammaRun, ACloseThatCannotBeRefusedStopsAndJoinsTheWorker)
{
    bool stopped = false;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, true, true, true}, 0, "0");
            PressStart(Gamma());
        });
        script.WaitFor([&] { return ColourRows() >= 3; }, "the run under way");
        script.Then([&] {
            FormGamma& w = Gamma();
            // Close(true) cannot be vetoed, unlike the Close(false) that a running window refuses.
            w.Close(true);
            // Read in the same step, with no wait in between, so the worker must have ended by the
            // time Close returns. The window is still used here, so closing must not delete it at
            // once.
            stopped = !w.IsRunning() && !m_window->session().gammaThreadRunning;
        });
    });
    EXPECT_TRUE(stopped) << "the worker ended before the window went";
}

TEST_F(GammaRun, AFailedZeroCalibrationShowsTheSdkTextAndStartsNothing)
{
    // The probe reports no zero calibration, so the start has to make one, and the fault makes
    // that command fail.
    m_sim->Update([](mxsim::Instrument& in) { in.probes[0].settings["zeroCal"] = "0"; });
    m_sim->InjectFor("ZRC", mxsim::Fault::Er(10), -1);
    bool enabled = false;
    bool running = true;
    InGammaWindow([&](TestSupport::ModalScript& script) {
        script.Then([&] {
            Select(Gamma(), {true, false, false, false}, 0, "0");
            PressStart(Gamma());
            // Read straight after the press: the start must have given up and enabled its button
            // again without any further wait.
            running = Gamma().IsRunning();
            enabled = Gamma().btnStartGamma->IsEnabled();
        });
    });
    m_sim->ClearFaults();
    EXPECT_FALSE(running);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(m_boxes.size(), 2u) << "the start confirmation, then the failure";
    EXPECT_EQ(m_boxes[1].title, Tr("MSG_TITLE_ZEROCAL"));
    // Only the title is compared in full; for the SDK's text it is enough that there is one.
    EXPECT_FALSE(m_boxes[1].message.empty());
    EXPECT_EQ(ColourRows(), 0);
}

}  // namespace
