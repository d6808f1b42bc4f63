// The tone spin box tied to a colour patch window: what typing and the
// arrows do to the patch and to the first button, how the box ends, its
// layout, and a patch window closed while the box runs. Each box runs
// modally, driven from timers armed before ShowModal.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/WindowKit.h"
#include "widgets/FormColorWnd.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxCustomSpinCtrl.h"

namespace {

// The initialiser runs at program start, so the GUI environment is registered before gtest begins
// to run the tests.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_sharedwindows_test");

using namespace WindowKit;
using Chroma::FormColorWnd;

// The patch colour at full tone. A tone replaces the 255 in the red channel, so tone 128 shows as
// (128, 0, 0).
const wxColour kRed(255, 0, 0);

class SpinBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        m_owner = Keep(new wxCustomFrame(nullptr, wxID_ANY, "Calibration", wxPoint(2000, 0), wxSize(300, 200)));
        m_patch = Keep(new FormColorWnd(m_owner, "Patch", wxSize(300, 250), wxCAPTION));
        m_patch->Move(40, 40);
        m_patch->SetColorWindowTone(kRed, 128);
        m_patch->Show();
        m_tones.clear();
        // The patch gets its first tone before the observer is set, so the list holds the changes
        // made by the test. The observer is shared by the whole class FormColorWnd and captures
        // this fixture.
        FormColorWnd::SetShownColourObserverForTesting([this](const wxColour& c) { m_tones.push_back(c); });
    }
    void TearDown() override
    {
        // Removed before the windows are torn down, so that a colour change during the teardown
        // cannot call into a fixture that is going away.
        FormColorWnd::SetShownColourObserverForTesting(nullptr);
        WindowTest::TearDown();
    }

    // As the calibration window makes it: 400 x 250, field at the current
    // tone, the patch not disabled while the box runs.
    wxCustomMessageSpinBox* NewBox(const wxString& message = "Choose the tone of the red patch.",
                                   const wxString& button2 = "Cancel")
    {
        auto* box = Keep(new wxCustomMessageSpinBox(m_owner, m_patch, kRed, message, "Calibration",
                                                    Chroma::IconType::Information, "OK", button2, wxSize(400, 250),
                                                    wxCAPTION | wxSTAY_ON_TOP));
        box->Move(400, 40);
        box->SetSpinValue(128);
        box->SetDisablesOtherWindows(false);
        // Zero is none of the codes expected below (4, 16 and 5101), so a code left over from
        // construction cannot pass for a result.
        box->SetReturnCode(0);
        return box;
    }

    static wxCustom2Button* Button(wxCustomMessageSpinBox* box, int id)
    {
        return static_cast<wxCustom2Button*>(box->FindWindow(id));
    }
    // SetValue replaces the whole text and sends the text event, so the box reacts before the call
    // returns, as it does to typing.
    static void Type(wxCustomMessageSpinBox* box, const wxString& text) { box->GetTextCtrl()->SetValue(text); }
    // One step of the arrows, as the toolkit reports it.
    static void Step(wxCustomMessageSpinBox* box, wxEventType direction)
    {
        wxSpinButton* arrows = box->GetSpinCtrl()->GetSpinButton();
        // The direction event comes first and the general spin event after it. Both are handled
        // before Step returns, so the new value can be read immediately.
        for (wxEventType type : std::vector<wxEventType>{direction, wxEVT_SPIN}) {
            wxSpinEvent event(type, arrows->GetId());
            event.SetEventObject(arrows);
            arrows->ProcessWindowEvent(event);
        }
    }
    // Reads the pixel on the screen, which changes after the next paint. The tests therefore wait
    // for it, while GetShownColour can be checked at once.
    bool PatchShows(const wxColour& colour) { return ScreenColourAtCentre(m_patch->GetColorPanel()) == colour; }

    wxCustomFrame* m_owner = nullptr;
    FormColorWnd* m_patch = nullptr;
    std::vector<wxColour> m_tones;
};

TEST_F(SpinBoxTest, TypedTextEnablesTheFirstButtonAndTonesThePatchOnlyWhenItIsATone)
{
    wxCustomMessageSpinBox* box = NewBox();
    wxCustom2Button* ok = Button(box, wxCustomMessageSpinBox::kButton1Id);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal() && PatchShows(wxColour(128, 0, 0)); }, "the box over the patch at 128")
        .Then([&] {
            // Three digits above the range: the field clamps, Return keeps the box.
            Type(box, "300");
            EXPECT_TRUE(ok->IsEnabled());
            EXPECT_EQ(m_patch->GetShownColour(), wxColour(255, 0, 0));
            Key(box->GetTextCtrl(), WXK_RETURN);
        })
        .WaitFor([&] { return PatchShows(wxColour(255, 0, 0)); }, "the patch toned 255")
        .Then([&] {
            EXPECT_TRUE(box->IsModal());
            // A refused text keeps the close protection as it is.
            box->SetCloseProtection(true);
            // Cleared so that the count after the loop covers the loop alone.
            m_tones.clear();
            const char* refused[] = {"0255", "", "12a", "-5"};
            for (const char* text : refused) {
                SCOPED_TRACE(text);
                // A valid tone before each refused text, so that the button really goes from
                // enabled to disabled and the patch has a known colour to keep.
                Type(box, "200");
                ASSERT_TRUE(ok->IsEnabled());
                Type(box, text);
                EXPECT_FALSE(ok->IsEnabled());
                EXPECT_EQ(m_patch->GetShownColour(), wxColour(200, 0, 0));
                // With a refused text both Enter keys do nothing: the box neither ends nor
                // corrects the field.
                Key(box->GetTextCtrl(), WXK_RETURN);
                Key(box->GetTextCtrl(), WXK_NUMPAD_ENTER);
                EXPECT_TRUE(box->IsModal());
            }
            // The tone as typed, before any refused text.
            EXPECT_EQ(m_tones.size(), std::size(refused));
        })
        .Then([&] {
            Type(box, "17");
            // The change caused by typing 17 is dropped, so the colours seen next come from the
            // arrows: one step down gives 16, two steps up give 18.
            m_tones.clear();
            Step(box, wxEVT_SPIN_DOWN);
            EXPECT_EQ(box->GetTextCtrl()->GetValue(), "16");
            ASSERT_FALSE(m_tones.empty());
            EXPECT_EQ(m_tones.back(), wxColour(16, 0, 0));
            Step(box, wxEVT_SPIN_UP);
            Step(box, wxEVT_SPIN_UP);
            EXPECT_EQ(m_tones.back(), wxColour(18, 0, 0));
        })
        .WaitFor([&] { return PatchShows(wxColour(18, 0, 0)); }, "the patch toned 18 by the arrows")
        .Then([&] {
            // Close protection holds against a close request, not Escape.
            EXPECT_FALSE(box->Close(false));
            // The refused close request leaves the box running, protection still on from the
            // earlier step. Escape ends it nevertheless, with code 16.
            EXPECT_TRUE(box->IsModal());
            Key(box->GetTextCtrl(), WXK_ESCAPE);
        });
    script.Start();
    EXPECT_EQ(box->ShowModal(), 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(box->IsShown());
    // The value stays readable after the box has ended, even when it was cancelled.
    EXPECT_EQ(box->GetSpinValue(), 18);
}

// One way to end the box: act is carried out while it runs modally, and code is what ShowModal
// must then return.
struct EndCase {
    const char* name;
    std::function<void(wxCustomMessageSpinBox&)> act;
    int code;
};

TEST_F(SpinBoxTest, CodesOfTheWaysTheBoxEnds)
{
    const EndCase cases[] = {
        {"first button", [](wxCustomMessageSpinBox& b) { Click(b.FindWindow(19001)); }, 4},
        {"second button", [](wxCustomMessageSpinBox& b) { Click(b.FindWindow(19002)); }, 16},
        {"Return on a tone",
         [](wxCustomMessageSpinBox& b) {
             // The text is a valid tone, so Return counts as the first button. The keypad case
             // below types nothing and relies on the 128 set by NewBox.
             Type(&b, "255");
             Key(b.GetTextCtrl(), WXK_RETURN);
         },
         4},
        {"keypad Enter", [](wxCustomMessageSpinBox& b) { Key(b.GetTextCtrl(), WXK_NUMPAD_ENTER); }, 4},
        {"Escape", [](wxCustomMessageSpinBox& b) { Key(&b, WXK_ESCAPE); }, 16},
        {"close request", [](wxCustomMessageSpinBox& b) { b.Close(false); }, 5101},
        {"Return on a tone above 255 ends the close protection",
         [](wxCustomMessageSpinBox& b) {
             b.SetCloseProtection(true);
             Type(&b, "300");
             // Return on 300 brings the field into range and keeps the box open, but it also lifts
             // the protection. Otherwise the close request would be refused and the run would not
             // end.
             Key(b.GetTextCtrl(), WXK_RETURN);
             EXPECT_TRUE(b.IsModal());
             b.Close(false);
         },
         5101},
        {"second CustomClose",
         [](wxCustomMessageSpinBox& b) {
             // The first code wins: the second call comes before the modal run has returned and
             // must not change 4 to 16.
             b.CustomClose(4);
             b.CustomClose(16);
         },
         4},
        {"a press that left the button, then a click",
         [](wxCustomMessageSpinBox& b) {
             wxWindow* ok = b.FindWindow(19001);
             Send(ok, wxEVT_LEFT_DOWN);
             // Leaving the button cancels the press, so the release that follows is not a click.
             // The click on the second button then shows that the box still responds, and 16 tells
             // it from the first button's 4.
             Send(ok, wxEVT_LEAVE_WINDOW);
             Send(ok, wxEVT_LEFT_UP);
             EXPECT_TRUE(b.IsModal());
             Click(b.FindWindow(19002));
         },
         16},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomMessageSpinBox* box = NewBox();
        TestSupport::ModalScript script;
        // The captured references stay valid because ShowModal returns within the same pass of the
        // loop.
        script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { c.act(*box); });
        script.Start();
        EXPECT_EQ(box->ShowModal(), c.code);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(box->IsShown());
        box->Destroy();
    }
}

TEST_F(SpinBoxTest, TheFrameListsTheBoxWhileItRunsAndCloseAllEndsItWith16)
{
    wxCustomMessageSpinBox* box = NewBox();
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] {
        EXPECT_EQ(wxModalWindowManager::DialogCount(), 1);
        EXPECT_TRUE(m_owner->IsChildWindowOpen());
        wxModalWindowManager::CloseAll(true);
    });
    script.Start();
    // Run through the frame and not by ShowModal directly: this call puts the box on the manager's
    // list and marks the child window as open, and it undoes both once the box has ended.
    EXPECT_EQ(m_owner->ShowMessage(*box), 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
    EXPECT_FALSE(m_owner->IsChildWindowOpen());
    EXPECT_FALSE(wxModalWindowManager::Remove(box));
}

TEST_F(SpinBoxTest, AnEmptySecondLabelGivesOneCentredButton)
{
    wxCustomMessageSpinBox* box = NewBox("Choose the tone.", "");
    box->Show();
    box->Layout();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(box->FindWindow(wxCustomMessageSpinBox::kButton2Id), nullptr);
    wxWindow* ok = box->FindWindow(wxCustomMessageSpinBox::kButton1Id);
    const int faceWidth = ok->GetParent()->GetClientSize().GetWidth();
    const wxRect button = ok->GetRect();
    // The free columns on both sides are compared. With a face 398 wide and a button over columns
    // 143 to 254, the left is 143 and the right 398 - 1 - 254 = 143. A difference of one is
    // allowed for an odd remainder.
    EXPECT_NEAR(button.GetLeft(), faceWidth - 1 - button.GetRight(), 1);
    // The field below the message, right of its caption.
    wxWindow* field = box->GetSpinCtrl();
    EXPECT_GT(field->GetPosition().y, box->FindWindow(wxCustomMessageSpinBox::kMessageId)->GetPosition().y);
    EXPECT_LT(field->GetRect().GetBottom(), button.GetTop());
    EXPECT_EQ(field->GetSize().GetHeight(), 40);
    EXPECT_GE(field->GetSize().GetWidth(), 75);
    // Three digits fit beside the arrows.
    wxTextCtrl* digits = box->GetTextCtrl();
    EXPECT_GE(digits->GetSize().GetWidth(), digits->GetTextExtent("255").GetWidth());
}

TEST_F(SpinBoxTest, ALongMessageGrowsTheBoxAndIsWrappedToIt)
{
    wxString message;
    for (int i = 0; i < 12; ++i)
        message += "Point the probe at the centre of the red patch and choose its tone. ";
    wxCustomMessageSpinBox* box = NewBox(message);
    wxWindow* text = box->FindWindow(wxCustomMessageSpinBox::kMessageId);
    // A long message makes the box taller, never wider: the width stays as given and the text is
    // wrapped to it.
    EXPECT_EQ(box->GetSize().GetWidth(), 400);
    EXPECT_GT(box->GetSize().GetHeight(), 250);
    // At least 92 pixels of the client height must be left over beside the text, so the growth
    // covers more than the message alone.
    EXPECT_GE(box->GetClientSize().GetHeight(), text->GetSize().GetHeight() + 92);
    EXPECT_LE(text->GetBestSize().GetWidth(), box->GetClientSize().GetWidth() - 119);

    // A short one leaves the size as given.
    wxCustomMessageSpinBox* shortBox = NewBox("Choose the tone.");
    EXPECT_EQ(shortBox->GetSize(), wxSize(400, 250));
}

TEST_F(SpinBoxTest, APatchWindowClosedWhileTheBoxRunsIsNoLongerToned)
{
    wxCustomMessageSpinBox* box = NewBox();
    wxCustom2Button* ok = Button(box, wxCustomMessageSpinBox::kButton1Id);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal(); }, "the box's run")
        .Then([&] { m_patch->Destroy(); })
        .WaitFor([&] { return box->GetPatchWindow() == nullptr; }, "the patch window gone")
        .Then([&] {
            m_tones.clear();
            Type(box, "40");
            EXPECT_TRUE(ok->IsEnabled());
            Step(box, wxEVT_SPIN_UP);
            // Typing 40 and stepping to 41 still work on the field and the button; there is merely
            // no patch left to tone.
            EXPECT_TRUE(m_tones.empty());
            Click(ok);
        });
    script.Start();
    EXPECT_EQ(box->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(box->GetSpinValue(), 41);
}

TEST_F(SpinBoxTest, SetSpinValueIgnoresValuesOutsideTheToneRange)
{
    wxCustomMessageSpinBox* box = NewBox();
    for (int value : {-1, 256, 1000})
        box->SetSpinValue(value);
    // The values next to and far outside 0 to 255 are ignored rather than clamped, so the 128 from
    // NewBox remains. The lower bound 0 itself is accepted below.
    EXPECT_EQ(box->GetSpinValue(), 128);
    box->SetSpinValue(0);
    EXPECT_EQ(box->GetTextCtrl()->GetValue(), "0");
}

}  // namespace

namespace {

// A test answers the tone box through the box seam as it answers the other
// boxes: no modal loop runs, and the answer may choose the tone.
TEST_F(SpinBoxTest, ATestAnswersTheBoxThroughTheSeamWithATone)
{
    wxCustomMessageSpinBox* box = NewBox();
    std::vector<Chroma::Seams::ShownBox> shown;
    int toneShown = -1;
    // The answer function is process-wide and refers to locals of this test, so the previous one
    // is kept here and put back right after the run.
    Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& b) {
        shown.push_back(b);
        // The pointer to the value may be null, so it is tested before use. Reading it gives the
        // tone the box offers, 128, and writing to it sets the tone as a user would.
        if (b.value != nullptr) {
            toneShown = *b.value;
            *b.value = 200;
        }
        // Becomes the result of ShowModal, as if the first button had been pressed.
        return 4;
    });
    const int code = box->ShowModal();
    Chroma::Seams::SetBoxAnswer(std::move(previous));
    EXPECT_EQ(code, 4);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "wxCustomMessageSpinBox");
    EXPECT_EQ(shown[0].title, "Calibration");
    EXPECT_EQ(shown[0].message, "Choose the tone of the red patch.");
    EXPECT_EQ(shown[0].buttons, (std::vector<wxString>{"OK", "Cancel"}));
    EXPECT_EQ(toneShown, 128);
    EXPECT_EQ(box->GetSpinValue(), 200);
    EXPECT_FALSE(box->IsShown());
}

}  // namespace
