// The pictures of the boxes: a warning box with two buttons and a long
// wrapped message (build/screens/toolkit_message_warning.png) and a detail
// box (build/screens/toolkit_message_detail.png).
#include <gtest/gtest.h>

#include <functional>

#include "BoxKit.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

using namespace BoxKit;

// Away from where the other window tests open theirs.
const wxPoint kScreenPlace(660, 560);

template <class Box>
void Photograph(Box* box, const std::string& name, const wxPoint& place)
{
    box->Move(place);
    // Shown is not yet drawn: the screen keeps what was there until the
    // face and the buttons have painted themselves.
    int painted = 0;
    for (wxWindow* part : {Face(box), Button1(box)})
        part->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
            ++painted;
            event.Skip();
        });
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box->IsModal() && box->IsShownOnScreen() && painted >= 2; }, "the box painted")
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(box), name));
            Click(Button1(box));
        });
    script.Start();
    EXPECT_EQ(box->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
}

TEST_F(BoxTest, ScreenshotOfAWarningBoxWithALongMessage)
{
    auto* box = Keep(new wxCustomMessageBox(
        nullptr,
        "The measurement data of this list have not been saved. If you connect another instrument now, the "
        "list is cleared and the data are lost. Connect the other instrument anyway?",
        "MX-9", Chroma::IconType::Warning, "OK", "Cancel", wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP));
    EXPECT_GT(box->GetSize().GetHeight(), 190);
    Photograph(box, "toolkit_message_warning", kScreenPlace);
}

TEST_F(BoxTest, ScreenshotOfADetailBox)
{
    // The box grows for the message alone: the size leaves room for the
    // detail.
    auto* box = Keep(new wxCustomDetailMessageBox(
        nullptr, "The user calibration of channel 5 is written to the instrument.",
        "Matrix calibration with the targets of the white, red, green and blue patches; the channel ID is "
        "\"PANEL A\".",
        "MX-9", Chroma::IconType::Information, "OK", "", wxSize(420, 250), wxCAPTION | wxSTAY_ON_TOP));
    Photograph(box, "toolkit_message_detail", kScreenPlace + wxPoint(60, 0));
}

}  // namespace
