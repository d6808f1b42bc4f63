// The frame's message functions on real boxes: the error box and the
// question box, where they open, the position they remember, the icons,
// the class-wide shown flags and the closed flag.
#include <gtest/gtest.h>

#include <functional>

#include <wx/generic/statbmpg.h>
#include <wx/toplevel.h>

#include "support/BoxKit.h"
#include "support/ModalScript.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

using namespace BoxKit;

// The message box that runs now, if any.
wxCustomMessageBox* RunningBox()
{
    // Goes through the toolkit's list of top-level windows and passes over boxes that exist but
    // are not in a modal run. The result is null before ShowModal has begun, which is what scripts
    // wait on.
    for (wxWindow* window : wxTopLevelWindows) {
        auto* box = dynamic_cast<wxCustomMessageBox*>(window);
        if (box != nullptr && box->IsModal())
            return box;
    }
    return nullptr;
}

// A pixel inside the shape of every icon, away from its mark.
const wxPoint kIconProbe(16, 40);

// The point must lie inside the bitmap; the probe point (16, 40) fits the 64 by 64 icons used
// here.
wxColour PixelOf(const wxBitmap& bitmap, const wxPoint& at)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// Reads the bitmap held by the icon control, not the screen, so the box need not be visible. The
// cast relies on the icon part being a wxGenericStaticBitmap.
wxColour ShownIconPixel(wxWindow* box)
{
    return PixelOf(static_cast<wxGenericStaticBitmap*>(Icon(box))->GetBitmap(), kIconProbe);
}

// The expected colour for ShownIconPixel, taken from the named picture at the same point.
wxColour PicturePixel(const char* name) { return PixelOf(Chroma::PictureStore::Load(name), kIconProbe); }

// Adds frames that clean themselves up and a way to act on a box while the call that opened it is
// still blocked. The tests tell icons apart by one pixel and read the result codes: 4 for Return
// or the first button, 16 for Escape or the second.
class FrameMessages : public BoxTest {
protected:
    wxCustomFrame* NewFrame(const wxPoint& at)
    {
        // Keep holds a weak reference, so a test may destroy the frame itself and TearDown then
        // skips it.
        auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, "frame", at, wxSize(900, 600)));
        frame->Show();
        return frame;
    }
    // Runs show() with a script that waits for its box, checks it with
    // look(box) and ends it with close(box); returns show()'s code.
    int WithBox(const std::function<int()>& show, const std::function<void(wxCustomMessageBox&)>& look,
                const std::function<void(wxCustomMessageBox&)>& close)
    {
        // show() blocks until the box ends, so the script has to be started before it and does its
        // work inside the box's run. The lambdas capture by reference, which holds because the
        // script lives no longer than this call. look comes before close, since the box's run may
        // be over after close.
        TestSupport::ModalScript script;
        script.WaitFor([] { return RunningBox() != nullptr; }, "the box's run").Then([&] {
            wxCustomMessageBox* box = RunningBox();
            look(*box);
            close(*box);
        });
        script.Start();
        const int code = show();
        // Fails if show() returned without the script having reached its end, for instance because
        // no box was opened.
        EXPECT_TRUE(script.Finished());
        return code;
    }
};

TEST_F(FrameMessages, ErrorBoxIsACautionBoxWithOneButton)
{
    wxCustomFrame* frame = NewFrame(wxPoint(100, 80));
    bool childOpen = false;
    const int code = WithBox([&] { return frame->DisplayErrorMessage("The probe is not connected.", "MX-9"); },
                             [&](wxCustomMessageBox& box) {
                                 // Taken during the run, because the flag is cleared again by the
                                 // time DisplayErrorMessage returns.
                                 childOpen = frame->IsChildWindowOpen();
                                 EXPECT_EQ(box.GetSize(), wxSize(400, 190));
                                 EXPECT_EQ(box.GetTitle(), "MX-9");
                                 EXPECT_TRUE(box.HasFlag(wxCAPTION));
                                 EXPECT_TRUE(box.HasFlag(wxSTAY_ON_TOP));
                                 EXPECT_NE(Button1(&box), nullptr);
                                 EXPECT_EQ(Button2(&box), nullptr);
                                 EXPECT_EQ(ShownIconPixel(&box), PicturePixel("caution_icon_64x64"));
                                 // The frame's function registers the box with the manager by
                                 // itself and takes it out afterwards: one dialog here, none after
                                 // the return. The frame is likewise disabled just for the run.
                                 EXPECT_EQ(wxModalWindowManager::DialogCount(), 1);
                                 EXPECT_FALSE(frame->IsEnabled());
                             },
                             // Escape closes it with 16 though it has no second button.
                             [](wxCustomMessageBox& box) { Key(&box, WXK_ESCAPE); });
    EXPECT_EQ(code, 16);
    EXPECT_TRUE(childOpen);
    EXPECT_FALSE(frame->IsChildWindowOpen());
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(FrameMessages, QuestionBoxAsksYesOrNo)
{
    wxCustomFrame* frame = NewFrame(wxPoint(100, 80));
    // Both keys are tried on a fresh box. The close lambda below copies key by name, since C++17
    // does not let a lambda capture a structured binding directly.
    for (const auto& [key, code] : {std::pair<int, int>{WXK_RETURN, 4}, {WXK_ESCAPE, 16}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(WithBox([&] { return frame->DisplayConfMessage("Delete the data?", "MX-9", 0); },
                          [](wxCustomMessageBox& box) {
                              EXPECT_NE(Button1(&box), nullptr);
                              EXPECT_NE(Button2(&box), nullptr);
                              EXPECT_EQ(ShownIconPixel(&box), PicturePixel("warning_icon_64x64"));
                          },
                          [key = key](wxCustomMessageBox& box) { Key(&box, key); }),
                  code);
    }
    // With OK and Cancel the buttons end it the same way.
    EXPECT_EQ(WithBox([&] { return frame->DisplayConfMessage("Overwrite?", "MX-9", 1); }, [](wxCustomMessageBox&) {},
                      [](wxCustomMessageBox& box) { Click(Button2(&box)); }),
              16);
}

// The place is remembered by the frame and not by the kind of box: an error box is moved, and the
// question box that follows opens there.
TEST_F(FrameMessages, NextBoxOpensWhereTheLastWasLeft)
{
    wxCustomFrame* frame = NewFrame(wxPoint(100, 80));
    const wxPoint moved(160, 130);
    wxPoint first;
    EXPECT_EQ(WithBox([&] { return frame->DisplayErrorMessage("first", "MX-9"); },
                      [&](wxCustomMessageBox& box) {
                          first = box.GetPosition();
                          // Moved after its opening position was read, so first holds the place
                          // the frame chose.
                          box.Move(moved);
                      },
                      [](wxCustomMessageBox& box) { Key(&box, WXK_RETURN); }),
              4);
    // With nothing remembered the box is centred on the frame. For a frame of 900 by 600 at (100,
    // 80), a box of 400 by 190 goes to x = 100 + 500 / 2 = 350 and y = 80 + 410 / 2 = 285.
    EXPECT_EQ(first, wxRect(wxSize(400, 190)).CentreIn(frame->GetScreenRect()).GetTopLeft());
    EXPECT_EQ(frame->GetMessageBoxLastPosition(), moved);

    wxPoint second;
    WithBox([&] { return frame->DisplayConfMessage("second", "MX-9", 1); },
            [&](wxCustomMessageBox& box) { second = box.GetPosition(); },
            [](wxCustomMessageBox& box) { Click(Button1(&box)); });
    EXPECT_EQ(second, moved);
}

TEST_F(FrameMessages, PositionStorageCarriesThePlaceToTheNextWindow)
{
    wxPoint storage = wxDefaultPosition;
    wxCustomFrame* first = NewFrame(wxPoint(100, 80));
    // The storage still holds wxDefaultPosition, which counts as no place, so the first box is
    // centred. When the box ends, its last position is written through to the variable.
    first->SetMessageBoxLastPositionStorage(storage);
    const wxPoint moved(140, 110);
    wxPoint opened;
    WithBox([&] { return first->DisplayErrorMessage("first window", "MX-9"); },
            [&](wxCustomMessageBox& box) {
                opened = box.GetPosition();
                box.Move(moved);
            },
            [](wxCustomMessageBox& box) { Key(&box, WXK_ESCAPE); });
    EXPECT_EQ(opened, wxRect(wxSize(400, 190)).CentreIn(first->GetScreenRect()).GetTopLeft());
    EXPECT_EQ(storage, moved);
    first->Destroy();

    // The same window opened again takes the storage over.
    wxCustomFrame* second = NewFrame(wxPoint(300, 200));
    // The second frame stands elsewhere: centred on it, a box would open near (550, 405). Opening
    // at (140, 110) therefore shows that the place came from the storage.
    second->SetMessageBoxLastPositionStorage(storage);
    const wxPoint movedAgain(180, 150);
    WithBox([&] { return second->DisplayErrorMessage("second window", "MX-9"); },
            [&](wxCustomMessageBox& box) {
                opened = box.GetPosition();
                box.Move(movedAgain);
            },
            [](wxCustomMessageBox& box) { Key(&box, WXK_ESCAPE); });
    EXPECT_EQ(opened, moved);
    // The storage and the frame's own answer must agree after the run, so later boxes of this
    // window and the next window start from the same place.
    EXPECT_EQ(storage, movedAgain);
    EXPECT_EQ(second->GetMessageBoxLastPosition(), movedAgain);
}

TEST_F(FrameMessages, IconTypesOtherThanOneAndTwoShowTheInformationIcon)
{
    const struct {
        int type;
        const char* picture;
    } cases[] = {{0, "info_icon_64x64"},
                 {1, "warning_icon_64x64"},
                 {2, "caution_icon_64x64"},
                 {5, "info_icon_64x64"},
                 {-1, "info_icon_64x64"}};
    // The comparisons below mean something only if the three pictures differ at the probe point,
    // so the test stops here if two of them match.
    ASSERT_NE(PicturePixel("info_icon_64x64"), PicturePixel("warning_icon_64x64"));
    ASSERT_NE(PicturePixel("info_icon_64x64"), PicturePixel("caution_icon_64x64"));
    ASSERT_NE(PicturePixel("warning_icon_64x64"), PicturePixel("caution_icon_64x64"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The box is never shown: the icon is already chosen when the constructor returns. The
        // cast lets numbers without an icon of their own, 5 and -1, reach that choice.
        auto* box = Keep(new wxCustomMessageBox(nullptr, "icon", "MX-9", static_cast<Chroma::IconType>(c.type), "OK",
                                                "", wxSize(400, 190), wxCAPTION));
        EXPECT_EQ(ShownIconPixel(box), PicturePixel(c.picture));
        EXPECT_EQ(Icon(box)->GetSize(), wxSize(64, 64));
    }
}

TEST_F(FrameMessages, ShownFlagIsPerClass)
{
    // The flags are class-wide and earlier tests may have set them, so both are cleared first.
    wxCustomMessageBox::SetShown(false);
    wxCustomDetailMessageBox::SetShown(false);
    auto* detail = Keep(new wxCustomDetailMessageBox(
        nullptr, "message", "detail", "MX-9", Chroma::IconType::Information, "OK", "", wxSize(400, 190), wxCAPTION));
    TestSupport::ModalScript script;
    // Waits on this box itself, as the test calls ShowModal directly and no frame is involved.
    script.WaitFor([&] { return detail->IsModal(); }, "the detail box's run").Then([&] { Key(detail, WXK_RETURN); });
    script.Start();
    EXPECT_EQ(detail->ShowModal(), 4);
    // The flag stays set after the run has ended; it tells that a box was shown, not that one is
    // open now. The plain box's flag must not follow.
    EXPECT_TRUE(wxCustomDetailMessageBox::GetShown());
    EXPECT_FALSE(wxCustomMessageBox::GetShown());

    // The same in the other direction: a plain box run through the frame must leave the detail
    // box's flag alone.
    wxCustomDetailMessageBox::SetShown(false);
    wxCustomFrame* frame = NewFrame(wxPoint(100, 80));
    WithBox([&] { return frame->DisplayErrorMessage("plain", "MX-9"); }, [](wxCustomMessageBox&) {},
            [](wxCustomMessageBox& box) { Key(&box, WXK_RETURN); });
    EXPECT_TRUE(wxCustomMessageBox::GetShown());
    EXPECT_FALSE(wxCustomDetailMessageBox::GetShown());
}

TEST_F(FrameMessages, ClosedFlagIsSetOnce)
{
    // Each case ends a box in another way. modal tells whether it is ended inside a ShowModal run;
    // the null function stands for a box that is destroyed without having been shown or closed.
    const struct {
        const char* name;
        std::function<void(wxCustomMessageBox&)> close;  // null: destroyed unshown
        bool modal;
    } cases[] = {
        {"Return", [](wxCustomMessageBox& b) { Key(&b, WXK_RETURN); }, true},
        {"CloseAll", [](wxCustomMessageBox&) { wxModalWindowManager::CloseAll(true); }, true},
        {"close request", [](wxCustomMessageBox& b) { b.Close(false); }, true},
        {"CustomClose without a run", [](wxCustomMessageBox& b) { b.CustomClose(16); }, false},
        {"destroyed without being shown", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new wxCustomMessageBox(nullptr, "closing", "MX-9", Chroma::IconType::Warning, "OK", "Cancel",
                                           wxSize(400, 190), wxCAPTION);
        // The box is not handed to Keep, because its deletion is part of the test; the weak
        // reference turns null when it is gone.
        wxWeakRef<wxWindow> alive(box);
        bool closed = false;
        box->SetClosedPtr(&closed);
        if (c.modal) {
            // Registered by hand, since no frame function does it here, and CloseAll has to find
            // the box. It is removed again before it is destroyed.
            wxModalWindowManager::Add(box);
            TestSupport::ModalScript script;
            script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { c.close(*box); });
            script.Start();
            box->ShowModal();
            wxModalWindowManager::Remove(box);
        } else if (c.close) {
            // Shown without a modal run, so CustomClose has to set the flag with no ShowModal to
            // return from.
            box->Show(true);
            c.close(*box);
        }
        // An empty std::function compares equal to nullptr, so true is expected for the four cases
        // that close the box and false for the one that has not ended yet.
        EXPECT_EQ(closed, c.close != nullptr);
        // Set once: neither more keys nor the box's end write it again.
        closed = false;
        if (c.close) {
            // The box object still exists after closing, so it can be sent another key, which must
            // not write the flag a second time.
            Key(box, WXK_ESCAPE);
            EXPECT_FALSE(closed);
        }
        box->Destroy();
        // Destroy may delete later, so the pending events are handled before the weak reference is
        // checked. The box can write through the pointer while it is being destroyed, so closed
        // has to outlive it.
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(alive.get(), nullptr);
        // The flag was reset above, so a true value was written by the destruction itself. That is
        // expected just for the box that nothing had closed before.
        EXPECT_EQ(closed, c.close == nullptr);
    }
}

TEST_F(FrameMessages, VetoedCloseRequestLeavesTheClosedFlag)
{
    auto* box = Keep(new wxCustomMessageBox(nullptr, "protected", "MX-9", Chroma::IconType::Warning, "OK", "",
                                            wxSize(400, 190), wxCAPTION));
    bool closed = false;
    // Starts as true so that the check below also fails if the script's last step never ran.
    bool closedWhileOpen = true;
    box->SetClosedPtr(&closed);
    // Protection refuses the close request, so the run goes on and the flag must stay clear. The
    // first button still ends the box with 4, and then the flag is set.
    box->SetCloseProtection(true);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal(); }, "the box's run").Then([&] { box->Close(false); }).Then([&] {
        closedWhileOpen = closed;
        Click(Button1(box));
    });
    script.Start();
    EXPECT_EQ(box->ShowModal(), 4);
    EXPECT_FALSE(closedWhileOpen);
    EXPECT_TRUE(closed);
}

}  // namespace
