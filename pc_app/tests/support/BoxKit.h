// Message boxes in tests: the window kit, the boxes' parts found by id, a
// fixture, and a box photographed on the screen while it runs modally.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/EnglishCatalog.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WindowKit.h"
#include "widgets/wxCustomMessageBox.h"

namespace BoxKit {

using WindowKit::Click;
using WindowKit::Key;
using WindowKit::PaintWatch;
using WindowKit::Send;

inline wxWindow* Part(wxWindow* box, int id) { return box->FindWindow(id); }
inline wxWindow* Button1(wxWindow* box) { return Part(box, wxCustomMessageBoxBase::kButton1Id); }
inline wxWindow* Button2(wxWindow* box) { return Part(box, wxCustomMessageBoxBase::kButton2Id); }
inline wxWindow* Message(wxWindow* box) { return Part(box, wxCustomMessageBoxBase::kMessageId); }
inline wxWindow* Icon(wxWindow* box) { return Part(box, wxCustomMessageBoxBase::kIconId); }
// The black face that holds icon, texts and buttons.
inline wxWindow* Face(wxWindow* box) { return Button1(box)->GetParent(); }

class BoxTest : public WindowKit::WindowTest {};

// Moves the box to the place, runs it modally, writes its picture to
// build/screens/<name>.png once the face and the first button have painted,
// and ends it with the first button (4).
template <class Box>
void Photograph(Box* box, const std::string& name, const wxPoint& place)
{
    const TestSupport::EnglishCatalog english;  // as a user sees the box
    box->Move(place);
    PaintWatch painted({Face(box), Button1(box)});
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal() && box->IsShownOnScreen() && painted.Done(); }, "the box painted")
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(box), name));
            Click(Button1(box));
        });
    script.Start();
    EXPECT_EQ(box->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
}

}  // namespace BoxKit
