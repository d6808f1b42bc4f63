// The gamma run as a person makes it, every input a real click through
// XTest or a window manager's close request: the gamma window opened with
// the main window's button, the run started with its start button and
// stopped by closing the colour patch window; and the closes refused
// while the run goes on, which go through once it has been stopped.
#include <vector>

#include <wx/translation.h>

#include "DisplayRunKit.h"
#include "GammaStart.h"
#include "UserPathKit.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "support/GuiEnvironment.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_user_path_usb_test");

using Chroma::FormGamma;
using SubWindowsKit::Tr;
using TestSupport::ModalScript;

class GammaUserPath : public SubWindowsKit::DisplayRunTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
        // The patch beside the gamma window, so that neither hides the other.
        Settings::PositionGammaColorWindow = wxPoint(1220, 80);
        Settings::SizeGammaColorWindow = wxSize(690, 548);
        WatchDisplayAndBoxes();
        // The start box is the run's first box: the worker starts once it
        // is answered.
        m_answer = [this](const Chroma::Seams::ShownBox&) {
            if (m_boxes.size() == 1)
                m_workers.Begin();
            return 4;
        };
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }

    FormGamma* Gamma() { return m_window->gammaWindow; }
    int ColourRows() { return m_window->colourTab().colorDataGrid->GetNumberRows(); }
    size_t Measurements() { return MeasurementTest::DisplayModel::MeasureTimes(*m_sim).size(); }
    wxWindow* PatchCloseButton() { return Gamma()->colorWindow->FindWindow(wxCustomFrame::kCloseButtonId); }

    // Clicks the gamma button, waits for the window with its patch on the
    // screen, clicks the start button and samples the run's threads while
    // its results come.
    void OpenAndStart(ModalScript& script)
    {
        m_pointer.ClickOn(
            script, [this] { return m_window->gammaButton; }, "the gamma button");
        script.WaitFor(
            [this] {
                return Gamma() != nullptr && Gamma()->IsModal() && Gamma()->IsShownOnScreen() &&
                       Gamma()->colorWindow != nullptr && Gamma()->colorWindow->IsShownOnScreen();
            },
            "the gamma window with its patch on the screen");
        m_pointer.ClickOn(
            script, [this] { return Gamma()->btnStartGamma; }, "the start button");
        for (int rows : {2, 4, 6})
            script.WaitFor([this, rows] { return Gamma()->IsRunning() && ColourRows() >= rows; }, "results in the list")
                .Then([this] { m_workers.Sample(); });
    }
    // Closes the patch with its close button; waits for the run's end.
    void StopWithThePatch(ModalScript& script)
    {
        m_pointer.ClickOn(
            script, [this] { return PatchCloseButton(); }, "the patch's close button");
        script.WaitFor([this] { return GammaStart::RunOver(*Gamma()) && Gamma()->btnStartGamma->IsEnabled(); },
                       "the run's end handled");
    }
    // The run ended as a stop ends it: one run and one worker, which has
    // ended; every measurement the instrument answered in the list.
    void ExpectOneStoppedRun()
    {
        EXPECT_EQ(m_serial, 1) << "runs started";
        EXPECT_EQ(m_workers.Samples(), 3);
        EXPECT_EQ(m_workers.Workers(), 1u) << "workers alive throughout the run";
        EXPECT_TRUE(m_workers.Ended()) << "the worker outlived its run";
        EXPECT_GE(m_rows, 6);
        EXPECT_EQ(static_cast<size_t>(m_rows), m_measured) << "results lost or doubled";
        EXPECT_TRUE(m_controlsBack) << "the start button, the fields and the close button back";
        EXPECT_FALSE(m_mainSawRun) << "the main window still counts a gamma run";
    }
    // What the steps read when the run has ended.
    void Note()
    {
        m_serial = Gamma()->RunSerial();
        m_rows = ColourRows();
        m_measured = Measurements();
        m_controlsBack = Gamma()->btnStartGamma->IsEnabled() && Gamma()->choiceGammaTone->IsEnabled() &&
                         Gamma()->textWaitTime->IsEnabled() && Gamma()->IsCloseButtonEnabled();
        m_mainSawRun = m_window->session().gammaThreadRunning.load();
    }

    UserPathKit::Pointer m_pointer;
    UserPathKit::WorkerWatch m_workers;
    long m_serial = -1;
    int m_rows = -1;
    size_t m_measured = 0;
    bool m_controlsBack = false;
    bool m_mainSawRun = true;
};

TEST_F(GammaUserPath, StartedWithItsButtonAndStoppedByClosingThePatch)
{
    ModalScript script(std::chrono::seconds(40));
    OpenAndStart(script);
    StopWithThePatch(script);
    script.WaitFor([this] { return m_workers.Ended(); }, "the worker's end");
    script.Then([this] {
        Note();
        Gamma()->EndModal(16);
    });
    script.WaitFor([this] { return Gamma() == nullptr; }, "the gamma window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(40));
    EXPECT_EQ(m_pointer.Failures(), 0);
    ExpectOneStoppedRun();
    ASSERT_EQ(m_boxes.size(), 2u) << "the start box and the cancelled run's box";
    EXPECT_EQ(m_boxes[1].message, Tr("MSG_ERR_GAMMA_CANCELLED"));
}

TEST_F(GammaUserPath, ClosesDuringTheRunAreRefusedAndGoThroughOnceItIsStopped)
{
    UserPathKit::CloseRequests gammaCloses;
    UserPathKit::CloseRequests mainCloses;
    mainCloses.Watch(m_window);
    int rowsAtMainClose = 0;
    size_t boxesDuringRun = 0;
    bool closeButtonOff = false;
    bool stillRunning = false;
    ModalScript script(std::chrono::seconds(50));
    OpenAndStart(script);
    script.Then([&] {
        gammaCloses.Watch(Gamma());
        boxesDuringRun = m_boxes.size();
        closeButtonOff = !Gamma()->IsCloseButtonEnabled();
        EXPECT_TRUE(UserPathKit::RequestClose(Gamma()));
    });
    script.WaitFor([&] { return gammaCloses.Count() == 1; }, "the gamma window's close request");
    script.Then([&] {
        EXPECT_TRUE(Gamma()->IsModal() && Gamma()->IsRunning()) << "closed during its run";
        // The main window is disabled under its sub-window: the toolkit
        // does not pass a window manager's request on.
        EXPECT_TRUE(UserPathKit::RequestClose(m_window));
    });
    // The pointer's events come after the request: once they are handled,
    // so is the request.
    m_pointer.ClickOn(
        script, [this] { return Gamma()->labelGammaRed; }, "a label of the gamma window");
    script.Then([&] {
        EXPECT_EQ(mainCloses.Count(), 0) << "the main window took a close request under its sub-window";
        rowsAtMainClose = ColourRows();
        // A close the program asks for (its Quit command): the sub-window is
        // asked to close and refuses, so the main window stays.
        m_window->Close(false);
    });
    script.WaitFor([&] { return ColourRows() > rowsAtMainClose + 1; }, "more results after the refusal");
    script.Then([&] {
        stillRunning = m_watch && Gamma() != nullptr && Gamma()->IsModal() && Gamma()->IsRunning();
        EXPECT_EQ(mainCloses.Count(), 1);
        EXPECT_EQ(gammaCloses.Count(), 2);
        EXPECT_EQ(m_boxes.size(), boxesDuringRun) << "a refusal asked something";
    });
    StopWithThePatch(script);
    script.WaitFor([this] { return m_workers.Ended(); }, "the worker's end");
    script.Then([&] { Note(); });
    m_pointer.ClickOn(
        script, [this] { return Gamma()->FindWindow(wxCustomFrame::kCloseButtonId); },
        "the gamma window's close button");
    script.WaitFor([this] { return Gamma() == nullptr; }, "the gamma window closed by its button");
    script.Then([&] { EXPECT_TRUE(UserPathKit::RequestClose(m_window)); });
    script.WaitFor([&] { return !m_watch; }, "the main window's end");
    UserPathKit::RunScript(script, std::chrono::seconds(50));
    EXPECT_EQ(m_pointer.Failures(), 0);
    EXPECT_TRUE(closeButtonOff) << "the gamma window's close button stayed on during the run";
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(gammaCloses.Count(), 3);
    ExpectOneStoppedRun();
    // The list holds results: closing asks, and yes lets the window go.
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[1].message, Tr("MSG_ERR_GAMMA_CANCELLED"));
    EXPECT_EQ(m_boxes[2].message, Tr("MSG_CONF_APP_CLOSING"));
    EXPECT_TRUE(WindowGone());
}

}  // namespace
