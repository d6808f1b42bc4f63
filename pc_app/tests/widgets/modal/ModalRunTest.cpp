// How a modal run of wxModalWindow begins and ends: the codes of EndModal,
// a close request and the base CustomClose, a second ShowModal, a run
// repeated, and the yield on showing. Each loop is driven from timers armed
// before ShowModal.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "ModalKit.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"

namespace {

// The call sits in an initializer so that the environment is installed before the tests start to
// run.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_modal_test");

using ModalKit::ModalTest;

// Only EndModal brings its own code out of ShowModal. The other four ways give 5101, even the base
// CustomClose that was handed 16, because during a run its argument does not become the result.
TEST_F(ModalTest, HowARunEnds)
{
    const struct {
        const char* name;
        std::function<void(wxModalWindow&)> end;
        int code;
    } cases[] = {
        {"EndModal(4)", [](wxModalWindow& w) { w.EndModal(4); }, 4},
        {"close request", [](wxModalWindow& w) { w.Close(false); }, 5101},
        {"forced close request", [](wxModalWindow& w) { w.Close(true); }, 5101},
        {"base CustomClose(16)", [](wxModalWindow& w) { w.CustomClose(16); }, 5101},
        {"Show(false)", [](wxModalWindow& w) { w.Show(false); }, 5101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxModalWindow* window = NewModalWindow(c.name);
        TestSupport::ModalScript script;
        // The step runs from a timer inside the loop of ShowModal. Waiting for both flags makes
        // sure that the window is ended while it is really up and running.
        script.WaitFor([&] { return window->IsModal() && window->IsShown(); }, "the modal run").Then([&] {
            c.end(*window);
        });
        script.Start();
        EXPECT_EQ(window->ShowModal(), c.code);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(window->IsModal());
        EXPECT_FALSE(window->IsShown());
        // Hidden, never destroyed: its owner destroys it.
        wxWeakRef<wxWindow> alive(window);
        // Destroy on a top-level window only takes effect when pending events are handled.
        // Handling them here gives such a deletion its chance, and the weak reference would then
        // read null.
        TestSupport::ProcessPendingEvents();
        EXPECT_NE(alive.get(), nullptr);
    }
}

TEST_F(ModalTest, BaseCustomCloseWithoutALoopKeepsItsCode)
{
    wxModalWindow* window = NewModalWindow("modeless");
    window->Show(true);
    // With no loop to end, the base CustomClose hides the window and stores 16. The same call
    // during a run gives 5101.
    window->CustomClose(16);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetReturnCode(), 16);
    // EndModal outside a run only stores the code.
    window->EndModal(4);
    EXPECT_EQ(window->GetReturnCode(), 4);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(ModalTest, SecondShowModalWhileModalReturnsAtOnce)
{
    wxModalWindow* window = NewModalWindow("twice");
    int inner = 0;
    TestSupport::ModalScript script;
    script.WaitFor([&] { return window->IsModal(); }, "the modal run")
        .Then([&] {
            // A marker that no other step uses: if the nested ShowModal returns 7, it has only
            // handed back the stored code and started no second loop.
            window->SetReturnCode(7);
            inner = window->ShowModal();
            // The refused call must not have ended or unmarked the run in progress, which the next
            // step still has to end with 4.
            EXPECT_TRUE(window->IsModal());
        })
        .Then([&] { window->EndModal(4); });
    script.Start();
    EXPECT_EQ(window->ShowModal(), 4);
    EXPECT_EQ(inner, 7);
    EXPECT_TRUE(script.Finished());
}

// The same window runs twice, each time with a fresh script. The codes differ, so a 4 left over
// from the first run would show up as a wrong result in the second.
TEST_F(ModalTest, AHiddenWindowRunsAgainWithItsLoop)
{
    wxModalWindow* window = NewModalWindow("again");
    for (int code : {4, 16}) {
        TestSupport::ModalScript script;
        script.WaitFor([&] { return window->IsModal(); }, "the modal run").Then([&] { window->EndModal(code); });
        script.Start();
        EXPECT_EQ(window->ShowModal(), code);
        EXPECT_TRUE(script.Finished());
    }
}

TEST_F(ModalTest, ThreadEventsAreHandledInsideTheRun)
{
    wxModalWindow* window = NewModalWindow("thread events");
    bool received = false;
    // This handler is what ends the run, so ShowModal returns 4 only if the modal loop itself
    // dispatches thread events.
    window->Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        received = true;
        window->EndModal(4);
    });
    TestSupport::ModalScript script;
    script.WaitFor([&] { return window->IsModal(); }, "the modal run").Then([&] {
        // The join blocks the loop until the worker is done, so the event is already queued, but
        // not yet handled, when this step returns. That shows that queueing needs no help from the
        // GUI thread.
        std::thread([window] { window->QueueEvent(6110, "", -1, -1); }).join();
    });
    script.Start();
    EXPECT_EQ(window->ShowModal(), 4);
    EXPECT_TRUE(received);
}

TEST_F(ModalTest, YieldOnShowLeavesThreadEventsToTheLoop)
{
    wxModalWindow* window = NewModalWindow("yield");
    // The modal flag is still off in the yield right after showing, on in
    // the loop.
    std::vector<bool> modalWhenHandled;
    // Records the modal flag at the moment each event is handled. The binding stays for both
    // passes, which is why the vector is cleared at the start of each.
    window->Bind(wxEVT_THREAD, [&](wxThreadEvent&) { modalWhenHandled.push_back(window->IsModal()); });
    for (bool yield : {true, false}) {
        SCOPED_TRACE(yield ? "with the yield" : "without");
        modalWhenHandled.clear();
        TestSupport::ModalScript script;
        script.WaitFor([&] { return !modalWhenHandled.empty(); }, "the thread event").Then([&] {
            window->EndModal(4);
        });
        // Queued before ShowModal, so the event is already waiting when the yield after showing
        // takes place.
        window->QueueEvent(6110, "", -1, -1);
        if (yield)
            window->CallSafeYieldOnceOnShow();
        script.Start();
        EXPECT_EQ(window->ShowModal(), 4);
        // One entry, true, in both passes: the event was handled once and by the loop. Had the
        // yield taken it, the entry would be false.
        EXPECT_EQ(modalWhenHandled, std::vector<bool>{true});
    }
}

TEST_F(ModalTest, AnOrphanRunsOverTheTopWindowHeldWeakly)
{
    wxCustomFrame* top = NewFrame("top", wxPoint(40, 40));
    wxTheApp->SetTopWindow(top);
    wxModalWindow* window = NewModalWindow("orphan");
    // No parent was given, and none is chosen until the window runs.
    EXPECT_EQ(window->GetModalParent(), nullptr);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return window->IsModal(); }, "the modal run").Then([&] { window->EndModal(4); });
    script.Start();
    EXPECT_EQ(window->ShowModal(), 4);
    EXPECT_EQ(window->GetModalParent(), top);
    // Not made a child of the top window.
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_EQ(top->GetChildren().Find(window), nullptr);
    // The modal parent outlives the run, so destroying the top window must turn the stored
    // reference to null and not leave it dangling.
    top->Destroy();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(window->GetModalParent(), nullptr);
}

}  // namespace
