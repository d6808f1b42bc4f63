// The codes a message box ends with, how often it closes, its close
// protection and the disconnect notice. Each box runs modally, driven from
// timers armed before ShowModal.
#include <gtest/gtest.h>

#include <functional>

#include "support/BoxKit.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

// The call runs while this static is initialised, ahead of the test bodies; the variable exists
// only to trigger it.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_messagebox_test");

using namespace BoxKit;

// Counts the CustomClose calls that reach the box, effective or not.
template <class Box>
class Counting : public Box {
public:
    using Box::Box;
    // Key and button handling reaches this override through the virtual call. It counts before
    // forwarding, so a call the box then ignores still shows up in calls.
    void CustomClose(int code) override
    {
        ++calls;
        Box::CustomClose(code);
    }
    int calls = 0;
};

using CountingBox = Counting<wxCustomMessageBox>;
using CountingDetailBox = Counting<wxCustomDetailMessageBox>;

// One way of ending a box. Run calls prepare before ShowModal and act from inside the modal run,
// then compares ShowModal's result with code and the counted CustomClose calls with customCloses.
struct Case {
    const char* name;
    bool twoButtons;
    // May be null when the box needs no setup; Run tests it before the call.
    std::function<void(wxCustomMessageBox&)> prepare;
    // Called without a null test, so every case must supply it. It also has to end the modal run,
    // because ShowModal returns only after that.
    std::function<void(wxCustomMessageBox&)> act;
    int code;
    // Counts calls, not effective closes: 0 for a close request, which ends the box without
    // CustomClose, and 2 when a second key or click follows the one that closed it.
    int customCloses;
};

// Returns the base pointer, but the object is a CountingBox; the static_cast in Run depends on
// that. An empty second label gives a box without a second button.
wxCustomMessageBox* NewBox(bool twoButtons)
{
    return new CountingBox(nullptr, "Remove the probe cap.", "MX-9", Chroma::IconType::Warning, "OK",
                           twoButtons ? "Cancel" : "", wxSize(400, 190), wxCAPTION);
}

class BoxResult : public BoxTest {
protected:
    // ShowModal blocks, so the script is started first and its steps run from inside the modal
    // loop. Waiting for IsModal keeps act from firing before there is a run to end.
    void Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        auto* box = static_cast<CountingBox*>(Keep(NewBox(c.twoButtons)));
        // The box sets this through the pointer when it closes, so the local has to outlive
        // ShowModal.
        bool closed = false;
        box->SetClosedPtr(&closed);
        if (c.prepare)
            c.prepare(*box);
        TestSupport::ModalScript script;
        script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { c.act(*box); });
        script.Start();
        EXPECT_EQ(box->ShowModal(), c.code);
        // Guards against a run that returned the expected code without the script having gone
        // through its steps.
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(box->IsShown());
        EXPECT_TRUE(closed);
        EXPECT_EQ(box->calls, c.customCloses);
    }
};

// Return and keypad Enter match the first button with 4. Escape and CloseAll(true) match the
// second with 16, even in a box that has no second button. A close request gives 5101 and bypasses
// CustomClose, with or without the protection when it is forced.
TEST_F(BoxResult, CodesOfTheWaysABoxEnds)
{
    // Both factories return before the box runs, so the inner lambdas capture id and code by
    // value; a reference would dangle by the time act is called.
    auto press = [](int id) { return [id](wxCustomMessageBox& b) { Click(Part(&b, id)); }; };
    auto key = [](int code) { return [code](wxCustomMessageBox& b) { Key(&b, code); }; };
    const Case cases[] = {
        {"first button", true, nullptr, press(19001), 4, 1},
        {"second button", true, nullptr, press(19002), 16, 1},
        {"Return", true, nullptr, key(WXK_RETURN), 4, 1},
        {"keypad Enter", true, nullptr, key(WXK_NUMPAD_ENTER), 4, 1},
        {"Escape", true, nullptr, key(WXK_ESCAPE), 16, 1},
        {"Escape, one button", false, nullptr, key(WXK_ESCAPE), 16, 1},
        {"Return, one button", false, nullptr, key(13), 4, 1},
        {"CloseAll(true)", true, [](wxCustomMessageBox& b) { wxModalWindowManager::Add(&b); },
         [](wxCustomMessageBox&) { wxModalWindowManager::CloseAll(true); }, 16, 1},
        {"CloseAll(true), one button", false, [](wxCustomMessageBox& b) { wxModalWindowManager::Add(&b); },
         [](wxCustomMessageBox&) { wxModalWindowManager::CloseAll(true); }, 16, 1},
        {"close request", true, nullptr, [](wxCustomMessageBox& b) { b.Close(false); }, 5101, 0},
        {"close request over the protection", true, [](wxCustomMessageBox& b) { b.SetCloseProtection(true); },
         [](wxCustomMessageBox& b) { b.Close(true); }, 5101, 0},
    };
    for (const Case& c : cases)
        Run(c);
}

// The first code wins. A later key or click may still call CustomClose, which raises the count to
// 2 but changes neither the result nor the closed state.
TEST_F(BoxResult, ABoxClosesOnce)
{
    const Case cases[] = {
        // Pressed inside the face, the key reaches the hook of the face and
        // of the box.
        {"Return at the first button", true, nullptr, [](wxCustomMessageBox& b) { Key(Button1(&b), WXK_RETURN); }, 4,
         2},
        {"keypad Enter at the face", true, nullptr, [](wxCustomMessageBox& b) { Key(Face(&b), WXK_NUMPAD_ENTER); }, 4,
         2},
        {"Return, then Escape", true, nullptr,
         [](wxCustomMessageBox& b) {
             // Return closes with 4. The Escape after it still makes a second call, and its 16 is
             // dropped, hence code 4 with 2 calls.
             Key(&b, WXK_RETURN);
             Key(&b, WXK_ESCAPE);
         },
         4, 2},
        {"second button, then first", true, nullptr,
         [](wxCustomMessageBox& b) {
             Click(Button2(&b));
             Click(Button1(&b));
         },
         16, 2},
        {"Escape, then CloseAll", true, [](wxCustomMessageBox& b) { wxModalWindowManager::Add(&b); },
         [](wxCustomMessageBox& b) {
             // Escape closes with 16. CloseAll then no longer calls CustomClose on the box
             // although it was added to the manager, so the count stays at 1.
             Key(&b, WXK_ESCAPE);
             wxModalWindowManager::CloseAll(true);
         },
         16, 1},
    };
    for (const Case& c : cases)
        Run(c);
}

// Steps after which the box must still be open, then the way it is closed.
TEST_F(BoxResult, WhatLeavesTheBoxOpen)
{
    const struct {
        const char* name;
        std::function<void(wxCustomMessageBox&)> prepare;
        // Must leave the run going; the next script step checks that before it calls close.
        std::function<void(wxCustomMessageBox&)> keepOpen;
        std::function<void(wxCustomMessageBox&)> close;
        int code;
    } cases[] = {
        {"vetoable close request under protection", [](wxCustomMessageBox& b) { b.SetCloseProtection(true); },
         [](wxCustomMessageBox& b) { b.Close(false); }, [](wxCustomMessageBox& b) { Key(&b, WXK_RETURN); }, 4},
        {"protection, then the first button", [](wxCustomMessageBox& b) { b.SetCloseProtection(true); },
         [](wxCustomMessageBox& b) { b.Close(false); }, [](wxCustomMessageBox& b) { Click(Button1(&b)); }, 4},
        {"protection, then Escape", [](wxCustomMessageBox& b) { b.SetCloseProtection(true); },
         [](wxCustomMessageBox& b) { b.Close(false); }, [](wxCustomMessageBox& b) { Key(&b, WXK_ESCAPE); }, 16},
        {"disconnect notice through CloseAll(false)",
         [](wxCustomMessageBox& b) {
             // With this mark set, CloseAll(false) leaves the box open, and the click afterwards
             // ends it with 4.
             b.SetIsDisconnect(true);
             wxModalWindowManager::Add(&b);
         },
         [](wxCustomMessageBox&) { wxModalWindowManager::CloseAll(false); },
         [](wxCustomMessageBox& b) { Click(Button1(&b)); }, 4},
        {"first button pressed, dragged off and released outside", nullptr,
         [](wxCustomMessageBox& b) {
             // The release goes to the face after the pointer has left the button, so no click
             // results. Closing with the second button keeps the cases apart: a wrongly accepted
             // click would have given 4, not 16.
             Send(Button1(&b), wxEVT_LEFT_DOWN);
             Send(Button1(&b), wxEVT_LEAVE_WINDOW);
             Send(Face(&b), wxEVT_LEFT_UP);
         },
         [](wxCustomMessageBox& b) { Click(Button2(&b)); }, 16},
        {"release alone", nullptr, [](wxCustomMessageBox& b) { Send(Button1(&b), wxEVT_LEFT_UP); },
         [](wxCustomMessageBox& b) { Click(Button2(&b)); }, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomMessageBox* box = Keep(NewBox(true));
        if (c.prepare)
            c.prepare(*box);
        bool open = false;
        TestSupport::ModalScript script;
        script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { c.keepOpen(*box); }).Then([&] {
            // Sampled before close is called, since the box is neither modal nor shown once
            // ShowModal has returned. The result is asserted after the run.
            open = box->IsModal() && box->IsShown();
            c.close(*box);
        });
        script.Start();
        EXPECT_EQ(box->ShowModal(), c.code);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(open);
    }
}

TEST_F(BoxResult, DetailBoxEndsTheSameWays)
{
    const struct {
        const char* name;
        std::function<void(wxCustomDetailMessageBox&)> act;
        int code;
    } cases[] = {
        {"first button", [](wxCustomDetailMessageBox& b) { Click(Button1(&b)); }, 4},
        {"Escape at the face", [](wxCustomDetailMessageBox& b) { Key(Face(&b), WXK_ESCAPE); }, 16},
        {"close request", [](wxCustomDetailMessageBox& b) { b.Close(false); }, 5101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The helpers for the plain box find the buttons and the face of the detail box as well,
        // so the same steps apply to both kinds.
        auto* box =
            Keep(new CountingDetailBox(nullptr, "Channel 5 written.", "Calibrated with 4 points.", "MX-9",
                                       Chroma::IconType::Information, "OK", "Cancel", wxSize(400, 190), wxCAPTION));
        TestSupport::ModalScript script;
        script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { c.act(*box); });
        script.Start();
        EXPECT_EQ(box->ShowModal(), c.code);
        EXPECT_TRUE(script.Finished());
    }
}

}  // namespace
