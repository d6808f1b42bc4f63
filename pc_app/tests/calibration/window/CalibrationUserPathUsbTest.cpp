// A user calibration's measurement as a person makes it, every input a
// real click through XTest or a window manager's close request: the
// calibration window opened with the main window's button, the red
// measurement started with its measure button and confirmed in its start
// box; the closes refused while it measures, which go through once it has
// ended; the start box answered with Return typed on the keyboard.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "CalibrationWindowKit.h"
#include "DisplayModel.h"
#include "UserPathKit.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxCustomMessageBoxBase.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxCustomStaticText.h"
#include "xwinshot/xwinshot.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("calibration_user_path_usb_test");

using CalibrationWindowKit::BoxScript;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using SubWindowsKit::Tr;
using TestSupport::ModalScript;

// The buttons stand white, red, green, blue; the fields Lv, x, y of each
// colour in the order red, green, blue, white.
constexpr size_t kRedButton = 1;
constexpr size_t kRedFields = 0;
// The measurement's reply is held this long, so that the run can be seen
// and closes tried while it goes on.
constexpr int kHeldMs = 1500;

class CalibrationUserPath : public CalibrationWindowKit::CalibrationWindow {
protected:
    void SetUp() override
    {
        CalibrationWindow::SetUp();
        OpenWithChannels(Instrument(), true);
        // The patch beside the calibration window, so that neither hides
        // the other (the window's load has put the remembered place).
        Settings::PositionCalibColorWindow = wxPoint(1220, 80);
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }

    // A firmware with channel tones asks for the tone in its start box.
    virtual mxsim::Instrument Instrument() const { return MeasurementTest::Mx9(); }
    FormCalib* Calib() { return m_window->calibWindow; }
    bool Idle() { return !Calib()->calibRunning && !Calib()->isMeasuring && Calib()->applyButton->IsEnabled(); }

    // The window opened with the main window's button, its patch shown.
    void Open(ModalScript& script)
    {
        m_pointer.ClickOn(
            script, [this] { return m_window->userCalButton; }, "the user calibration button");
        script.WaitFor(
            [this] {
                return Calib() != nullptr && Calib()->IsModal() && Calib()->colorWindow != nullptr &&
                       Calib()->colorWindow->IsShownOnScreen();
            },
            "the calibration window with its patch");
    }
    // The window opened, the red measurement started with its button; its worker sampled while the instrument
    // holds the reply.
    void OpenAndStart(ModalScript& script)
    {
        Open(script);
        script.Then([this] {
            m_sim->ClearFaults();
            ClearLog();
            m_workers.Begin();
            // The measurement's reply is held, so that it can be seen.
            m_sim->InjectFor("MRD", mxsim::Fault::Delay(kHeldMs));
        });
        m_pointer.ClickOn(
            script, [this] { return Calib()->measureButtons[kRedButton]; }, "the red measure button");
    }
    // The measurement under way, its reply held by the instrument.
    void AwaitHeldMeasurement(ModalScript& script)
    {
        script.WaitFor([this] { return Calib()->isMeasuring; }, "the measurement under way");
        script.Then([this] {
            m_workers.Sample();
            m_heldSeen = true;
        });
    }
    void AwaitEnd(ModalScript& script)
    {
        script.WaitFor([this] { return Idle() && m_workers.Ended(); }, "the measurement's end");
        script.Then([this] {
            m_sim->ClearFaults();
            m_measured = Calib()->measureFlag.measuredR;
            for (size_t i = 0; i < 3; ++i)
                m_fields.push_back(Calib()->measuredFields[kRedFields + i]->GetValue());
            m_controlsBack = Idle() && Calib()->measureButtons[kRedButton]->IsEnabled() &&
                             Calib()->IsCloseButtonEnabled() && Calib()->colorWindow != nullptr &&
                             Calib()->colorWindow->IsCloseButtonEnabled();
        });
    }
    void ExpectOneMeasurement(const BoxScript& boxes)
    {
        EXPECT_TRUE(m_heldSeen) << "the measurement ended before its reply was held";
        EXPECT_EQ(m_workers.Samples(), 1);
        EXPECT_EQ(m_workers.Workers(), 1u) << "workers alive during the measurement";
        EXPECT_TRUE(m_measured);
        ASSERT_EQ(m_fields.size(), 3u);
        for (const wxString& field : m_fields)
            EXPECT_TRUE(!field.empty() && field != "----") << "a red value not shown: " << field;
        EXPECT_TRUE(m_controlsBack) << "the buttons, the close button and the patch's close button back";
        EXPECT_EQ(m_pointer.Failures(), 0);
        // One start box, confirmed: one measurement.
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.front().message, wxString::Format(Tr("MSG_CONF_USERCAL_START"), Tr("USERCAL_RED_LABEL")));
    }

    UserPathKit::Pointer m_pointer;
    UserPathKit::WorkerWatch m_workers;
    bool m_heldSeen = false;
    bool m_measured = false;
    std::vector<wxString> m_fields;
    bool m_controlsBack = false;
};

TEST_F(CalibrationUserPath, StartedWithItsMeasureButtonAndConfirmed)
{
    BoxScript boxes([](const ShownBox&) { return CalibrationWindowKit::kOk; });
    ModalScript script(std::chrono::seconds(45));
    OpenAndStart(script);
    AwaitHeldMeasurement(script);
    AwaitEnd(script);
    script.Then([this] { Calib()->EndModal(16); });
    script.WaitFor([this] { return Calib() == nullptr; }, "the calibration window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(45));
    ExpectOneMeasurement(boxes);
    EXPECT_EQ(boxes.shown.size(), 1u) << "more than the start box";
}

TEST_F(CalibrationUserPath, ClosesDuringTheMeasurementAreRefusedAndGoThroughOnceItHasEnded)
{
    BoxScript boxes([](const ShownBox&) { return CalibrationWindowKit::kOk; });
    UserPathKit::CloseRequests calibCloses;
    UserPathKit::CloseRequests mainCloses;
    mainCloses.Watch(m_window);
    bool stillMeasuring = false;
    ModalScript script(std::chrono::seconds(55));
    OpenAndStart(script);
    AwaitHeldMeasurement(script);
    script.Then([&] {
        calibCloses.Watch(Calib());
        EXPECT_TRUE(UserPathKit::RequestClose(Calib()));
        // Under its sub-window the main window is disabled: the toolkit
        // does not pass a window manager's request on.
        EXPECT_TRUE(UserPathKit::RequestClose(m_window));
    });
    script.WaitFor([&] { return calibCloses.Count() == 1 || !Calib()->isMeasuring; }, "the window's close request");
    script.Then([&] {
        EXPECT_EQ(calibCloses.Count(), 1);
        EXPECT_EQ(mainCloses.Count(), 0) << "the main window took a close request under its sub-window";
        // The program's own close (its Quit command) asks the sub-window,
        // which refuses.
        m_window->Close(false);
        stillMeasuring = m_watch && Calib() != nullptr && Calib()->IsModal() && Calib()->isMeasuring;
        EXPECT_EQ(calibCloses.Count(), 2);
    });
    AwaitEnd(script);
    m_pointer.ClickOn(
        script, [this] { return Calib()->FindWindow(wxCustomFrame::kCloseButtonId); },
        "the calibration window's close button");
    script.WaitFor([this] { return Calib() == nullptr; }, "the calibration window closed by its button");
    script.WaitFor([this] { return !m_window->IsChildWindowOpen() && !wxTheApp->GetMainLoop()->IsYielding(); },
                   "the main window idle");
    script.Then([&] { EXPECT_TRUE(UserPathKit::RequestClose(m_window)); });
    script.WaitFor([&] { return !m_watch; }, "the main window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(55));
    EXPECT_TRUE(stillMeasuring) << "a close ended the measurement";
    ExpectOneMeasurement(boxes);
    // The main window's lists are empty: its close asks nothing.
    EXPECT_EQ(boxes.shown.size(), 1u) << "more than the start box";
    EXPECT_TRUE(WindowGone());
}

// The real start box, no answer of a test in place: Return typed through
// XTest into the box's window, which the keyboard's focus is given to as a
// person's click would, presses OK and the measurement runs; the tone box
// and the plain box of a firmware without channel tones alike.
struct StartBoxCase {
    const char* name;
    bool toneBox;
};

void PrintTo(const StartBoxCase& c, std::ostream* out) { *out << c.name; }

class ReturnInStartBox : public CalibrationUserPath, public ::testing::WithParamInterface<StartBoxCase> {
protected:
    mxsim::Instrument Instrument() const override
    {
        mxsim::Instrument instrument = MeasurementTest::Mx9();
        if (!GetParam().toneBox)
            instrument.version = "Ver.1.14.0000";
        return instrument;
    }
};

TEST_P(ReturnInStartBox, TypedOnTheKeyboardPressesOk)
{
    bool toneBox = false;
    std::vector<unsigned long> before;
    unsigned long box = 0;
    std::thread keyboard;
    std::atomic<bool> typed{false};
    std::atomic<bool> keyDone{false};
    ModalScript script(std::chrono::seconds(50));
    Open(script);
    script.Then([&] {
        before = xwinshot::Screen().WindowsOf(getpid());
        m_workers.Begin();
    });
    m_pointer.ClickOn(
        script, [this] { return Calib()->measureButtons[kRedButton]; }, "the red measure button");
    // The box's window: the one top-level window that came with it.
    script.WaitFor(
        [&] {
            if (Calib()->startBox == nullptr || !Calib()->startBox->IsShownOnScreen())
                return false;
            toneBox = dynamic_cast<wxCustomMessageSpinBox*>(Calib()->startBox) != nullptr;
            for (unsigned long w : xwinshot::Screen().WindowsOf(getpid()))
                if (std::find(before.begin(), before.end(), w) == before.end())
                    box = w;
            return box != 0;
        },
        "the start box's window on the screen");
    // XTest on a connection of its own, while the box's loop handles events.
    script.Then([&] {
        keyboard = std::thread([&] {
            xwinshot::Screen screen;
            typed = screen.Ok() && screen.PressKey(box, "Return");
            keyDone = true;
        });
    });
    script.WaitFor([&] { return keyDone && Calib()->startBox == nullptr; }, "the box closed by Return");
    AwaitEnd(script);
    int answer = 0;
    script.Then([&] {
        answer = Calib()->toneMessageResult;
        Calib()->EndModal(16);
    });
    script.WaitFor([this] { return Calib() == nullptr; }, "the calibration window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(50));
    if (keyboard.joinable())
        keyboard.join();
    EXPECT_EQ(toneBox, GetParam().toneBox);
    EXPECT_TRUE(typed) << "Return was not typed into the box";
    EXPECT_EQ(answer, CalibrationWindowKit::kOk) << "Return is the first button, OK";
    EXPECT_TRUE(m_measured) << "the measurement did not run";
    ASSERT_EQ(m_fields.size(), 3u);
    for (const wxString& field : m_fields)
        EXPECT_TRUE(!field.empty() && field != "----") << "a red value not shown: " << field;
}

INSTANTIATE_TEST_SUITE_P(Boxes, ReturnInStartBox,
                         ::testing::Values(StartBoxCase{"ToneBox", true}, StartBoxCase{"PlainBox", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
