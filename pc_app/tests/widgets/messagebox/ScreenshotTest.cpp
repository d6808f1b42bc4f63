// The pictures of the boxes: a warning box with two buttons and a long
// wrapped message (build/screens/toolkit_message_warning.png) and a detail
// box (build/screens/toolkit_message_detail.png).
#include <gtest/gtest.h>

#include "support/BoxKit.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

using namespace BoxKit;

// Away from where the other window tests open theirs.
const wxPoint kScreenPlace(660, 560);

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
