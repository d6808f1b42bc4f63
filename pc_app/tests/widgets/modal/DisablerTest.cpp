// The window disabler around a modal run: the other shown program frames
// are disabled with their title-bar flags off and get back what they had;
// a frame disabled beforehand stays so; nested runs restore the dialog
// under them.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "ModalKit.h"
#include "support/ModalScript.h"
#include "widgets/wxCustomWindowDisabler.h"

namespace {

using ModalKit::ModalTest;

// What the disabler changes on a frame, taken as one value so that a single comparison covers the
// enabled state and the three title-bar buttons.
struct Flags {
    bool enabled, close, minimize, maximize;
    bool operator==(const Flags& o) const
    {
        return enabled == o.enabled && close == o.close && minimize == o.minimize && maximize == o.maximize;
    }
};

// Found by gtest through the argument's namespace, so a failed comparison prints the four flags
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "{enabled " << f.enabled << ", close " << f.close << ", minimize " << f.minimize << ", maximize "
               << f.maximize << "}";
}

Flags Of(wxCustomFrame* f)
{
    return {f->IsEnabled(), f->IsCloseButtonEnabled(), f->IsMinimizeButtonEnabled(), f->IsMaximizeButtonEnabled()};
}

constexpr Flags kAllOn{true, true, true, true};
constexpr Flags kAllOff{false, false, false, false};

// Four windows cover the cases: one with a flag already off, one with everything on, one disabled
// beforehand, and a plain wxFrame, which the disabler must leave alone.
TEST_F(ModalTest, OtherFramesAreDisabledWhileTheDialogRunsAndRestoredAfterwards)
{
    wxCustomFrame* first = NewFrame("first", wxPoint(40, 40));
    wxCustomFrame* second = NewFrame("second", wxPoint(300, 40));
    wxCustomFrame* disabled = NewFrame("disabled before", wxPoint(560, 40));
    wxFrame* foreign = Keep(new wxFrame(nullptr, wxID_ANY, "no program frame"));
    foreign->Show();
    // Switched off before the run so that restoring can be told from switching everything on: the
    // frame goes to kAllOff and comes back with maximize still false.
    first->EnableMaximizeButton(false);
    disabled->Enable(false);
    // Taken after Enable(false) and compared both during and after the run, so the test does not
    // depend on what disabling does to the title-bar flags.
    const Flags disabledBefore = Of(disabled);

    wxModalWindow* dialog = NewModalWindow("dialog");
    TestSupport::ModalScript script;
    script.WaitFor([&] { return dialog->IsModal(); }, "the modal run").Then([&] {
        EXPECT_EQ(Of(first), kAllOff);
        EXPECT_EQ(Of(second), kAllOff);
        EXPECT_EQ(Of(disabled), disabledBefore);
        EXPECT_TRUE(foreign->IsEnabled());
        EXPECT_EQ(Of(dialog), kAllOn);
        dialog->EndModal(4);
    });
    script.Start();
    EXPECT_EQ(dialog->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Of(first), (Flags{true, true, true, false}));
    EXPECT_EQ(Of(second), kAllOn);
    EXPECT_EQ(Of(disabled), disabledBefore);
    // The comparison with disabledBefore would also hold if Enable(false) had done nothing; this
    // rules that out.
    EXPECT_FALSE(disabled->IsEnabled());
    EXPECT_TRUE(foreign->IsEnabled());
}

TEST_F(ModalTest, ADialogThatDisablesNothingTouchesNoFrame)
{
    wxCustomFrame* first = NewFrame("first", wxPoint(40, 40));
    wxCustomFrame* second = NewFrame("second", wxPoint(300, 40));
    // One flag differs from the default, so both a disabling and a blanket enabling of this frame
    // would be noticed.
    second->EnableMinimizeButton(false);
    wxModalWindow* dialog = NewModalWindow("dialog");
    dialog->SetDisablesOtherWindows(false);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return dialog->IsModal(); }, "the modal run").Then([&] {
        EXPECT_EQ(Of(first), kAllOn);
        EXPECT_EQ(Of(second), (Flags{true, true, false, true}));
        dialog->EndModal(16);
    });
    script.Start();
    EXPECT_EQ(dialog->ShowModal(), 16);
    EXPECT_EQ(Of(first), kAllOn);
    EXPECT_EQ(Of(second), (Flags{true, true, false, true}));
}

// Each run gives back what it found. The box's run ends with the dialog enabled again but main
// still off, because the dialog's run holds it; main returns only when that run ends too.
TEST_F(ModalTest, NestedRunRestoresTheDialogUnderIt)
{
    wxCustomFrame* main = NewFrame("main", wxPoint(40, 40));
    wxModalWindow* dialog = NewModalWindow("dialog");
    ModalKit::TestDialog* box = NewDialog("box");
    // Stays 0 until the inner ShowModal returns, which is what the script's last wait looks for.
    int boxCode = 0;
    TestSupport::ModalScript script;
    script.WaitFor([&] { return dialog->IsModal(); }, "the dialog's run")
        .Then([&] { boxCode = box->ShowModal(); })
        .WaitFor([&] { return box->IsModal(); }, "the box's run")
        .Then([&] {
            // Main was already off when the box's run began, so that run has to leave it off when
            // it ends.
            EXPECT_EQ(Of(main), kAllOff);
            EXPECT_EQ(Of(dialog), kAllOff);
            EXPECT_EQ(Of(box), kAllOn);
            box->EndModal(4);
        })
        .WaitFor([&] { return boxCode != 0; }, "the end of the box's run")
        .Then([&] {
            EXPECT_EQ(Of(dialog), kAllOn);
            EXPECT_EQ(Of(main), kAllOff);
            dialog->EndModal(16);
        });
    script.Start();
    EXPECT_EQ(dialog->ShowModal(), 16);
    EXPECT_EQ(boxCode, 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Of(main), kAllOn);
}

// Uses the disabler directly, without a dialog; the inner block sets its lifetime, and leaving the
// block restores the frames.
TEST_F(ModalTest, DisablerSkipsHiddenFramesAndEnablesFramesMadeMeanwhile)
{
    wxCustomFrame* hidden = NewFrame("hidden", wxPoint(40, 40));
    hidden->Hide();
    wxCustomFrame* shown = NewFrame("shown", wxPoint(300, 40));
    wxCustomFrame* later = nullptr;
    {
        // With a null window no frame is spared, so every shown program frame is switched off.
        wxCustomWindowDisabler disabler(nullptr);
        EXPECT_EQ(Of(hidden), kAllOn);
        EXPECT_EQ(Of(shown), kAllOff);
        // A frame made while the disabler runs, with a flag off.
        later = NewFrame("later", wxPoint(560, 40));
        later->EnableMaximizeButton(false);
        later->Enable(false);
    }
    // The hidden frame was never touched, so it reads the same inside the block and after it.
    EXPECT_EQ(Of(hidden), kAllOn);
    EXPECT_EQ(Of(shown), kAllOn);
    // Nothing was saved for it: it comes back enabled with every flag on.
    EXPECT_EQ(Of(later), kAllOn);
}

}  // namespace
