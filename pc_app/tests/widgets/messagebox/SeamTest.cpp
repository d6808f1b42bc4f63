// The seams for people: boxes answered by a test with the texts recorded,
// file choosers answered with a path or a cancel, pop-up menus answered
// with an item.
#include <gtest/gtest.h>

#include <vector>

#include <wx/filedlg.h>
#include <wx/menu.h>

#include "support/BoxKit.h"
#include "support/SeamAnswers.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

using namespace BoxKit;
using Buttons = std::vector<wxString>;

// A window of the program that asks before it deletes.
class AskingWindow : public wxCustomFrame {
public:
    AskingWindow() : wxCustomFrame(nullptr, wxID_ANY, "asking", wxPoint(100, 80), wxSize(600, 400)) {}
    // Only code 4 deletes. Answered with 16 and then 4, it returns false and then true, and
    // deleted ends at 1.
    bool DeleteData()
    {
        // The last argument picks the pair of buttons: 1 gives OK and Cancel, while the 0 used in
        // the next test gives Yes and No.
        if (DisplayConfMessage("Delete the data?", "MX-9", 1) != 4)
            return false;
        ++deleted;
        return true;
    }
    int deleted = 0;
};

TEST_F(BoxTest, TestAnswersTheBoxOfAWindowAndSeesItsTexts)
{
    // The answers are used up in order, one for each box, so the list must match the number of
    // boxes the test opens. It has to exist before the first box is asked for.
    TestSupport::AnsweredBoxes boxes({16, 4});
    auto* window = Keep(new AskingWindow);
    EXPECT_FALSE(window->DeleteData());
    EXPECT_TRUE(window->DeleteData());
    EXPECT_EQ(window->deleted, 1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    const Chroma::Seams::ShownBox& shown = boxes.shown[0];
    EXPECT_EQ(shown.kind, "wxCustomMessageBox");
    EXPECT_EQ(shown.message, "Delete the data?");
    EXPECT_EQ(shown.title, "MX-9");
    EXPECT_EQ(shown.icon, 1);
    EXPECT_EQ(shown.buttons, (Buttons{"MSG_CONF_OK", "MSG_CONF_CANCEL"}));
    EXPECT_TRUE(shown.detail.empty());
    // An answered box leaves nothing behind: the manager lists no dialog and the window no longer
    // reports an open child.
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
    EXPECT_FALSE(window->IsChildWindowOpen());
}

TEST_F(BoxTest, FrameBoxesThroughTheSeam)
{
    TestSupport::AnsweredBoxes boxes({16, 4});
    auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, "frame"));
    // The answer 16 comes back although this box has a single button; the seam does not check an
    // answer against the buttons shown.
    EXPECT_EQ(frame->DisplayErrorMessage("No probe.", "MX-7"), 16);
    EXPECT_EQ(frame->DisplayConfMessage("Measure again?", "MX-7", 0), 4);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].icon, 2);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons{"MSG_CONF_OK"});
    EXPECT_EQ(boxes.shown[1].icon, 1);
    EXPECT_EQ(boxes.shown[1].buttons, (Buttons{"MSG_CONF_YES", "MSG_CONF_NO"}));
}

TEST_F(BoxTest, AnsweredBoxIsListedAndClosedAsIfAPersonHadAnswered)
{
    auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, "frame"));
    auto* box =
        Keep(new wxCustomDetailMessageBox(frame, "Channel 5 written.", "Calibrated with 4 points.", "MX-9",
                                          Chroma::IconType::Information, "OK", "Cancel", wxSize(400, 190), wxCAPTION));
    // Hidden before the box is shown, so the recorded buttons must be OK alone although the box
    // was built with two.
    box->HideCancelButton(true);
    bool closed = false;
    box->SetClosedPtr(&closed);
    // Cleared first, so that GetShown returning true at the end proves that showing the box set
    // it.
    wxCustomDetailMessageBox::SetShown(false);
    // Starts at a value no count can have, which tells an answer function that was never called
    // from an empty list.
    int listed = -1;
    bool childOpen = false;
    Chroma::Seams::ShownBox seen;
    // Runs while ShowMessage is still in progress, the only time the box is listed and the frame
    // has an open child. Both are therefore copied here and checked later.
    Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& shown) {
        listed = wxModalWindowManager::DialogCount();
        childOpen = frame->IsChildWindowOpen();
        seen = shown;
        return 16;
    });
    EXPECT_EQ(frame->ShowMessage(*box), 16);
    // The answer function refers to locals of this test, so the previous one must be back before
    // they go out of scope.
    Chroma::Seams::SetBoxAnswer(std::move(previous));
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(childOpen);
    EXPECT_EQ(seen.kind, "wxCustomDetailMessageBox");
    EXPECT_EQ(seen.detail, "Calibrated with 4 points.");
    EXPECT_EQ(seen.icon, 0);
    EXPECT_EQ(seen.buttons, Buttons{"OK"});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(wxCustomDetailMessageBox::GetShown());
    EXPECT_EQ(box->GetReturnCode(), 16);
    // Closed: its keys do nothing any more.
    Key(box, WXK_RETURN);
    EXPECT_EQ(box->GetReturnCode(), 16);
}

TEST_F(BoxTest, FileChooserAnsweredWithAPathOrACancel)
{
    // A path answers one chooser, and nullopt answers the next as a cancel.
    TestSupport::AnsweredFiles files({wxString("/tmp/colour list.csv"), std::nullopt});
    auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, "frame"));
    Chroma::Seams::FileRequest request;
    request.save = true;
    request.message = "Save the list";
    request.file = "list.csv";
    request.wildcard = "CSV (*.csv)|*.csv";
    request.style = wxFD_OVERWRITE_PROMPT;
    // A marker that shows whether ChooseFile wrote to path: replaced on success, and still there
    // after the cancel.
    wxString path = "untouched";
    EXPECT_TRUE(Chroma::Seams::ChooseFile(frame, request, path));
    EXPECT_EQ(path, "/tmp/colour list.csv");
    path = "untouched";
    EXPECT_FALSE(Chroma::Seams::ChooseFile(frame, request, path));
    EXPECT_EQ(path, "untouched");
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_TRUE(files.requests[0].save);
    EXPECT_EQ(files.requests[0].message, "Save the list");
    EXPECT_EQ(files.requests[0].wildcard, "CSV (*.csv)|*.csv");
    EXPECT_EQ(files.requests[0].style, wxFD_OVERWRITE_PROMPT);
}

TEST_F(BoxTest, PopupMenuAnsweredWithAnItem)
{
    // One answer for each PopupMenu call below: an item, a check item, no choice, and an item that
    // is disabled.
    TestSupport::AnsweredMenus menus({7002, 7003, wxID_NONE, 7004});
    auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, "frame"));
    std::vector<int> chosen;
    // The choice reaches the frame as an ordinary menu event, so chosen holds just the ids that
    // were really sent: 7002 and 7003.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen.push_back(event.GetId()); });
    wxMenu menu;
    menu.Append(7001, "Copy");
    menu.Append(7002, "Scale");
    menu.AppendSeparator();
    menu.AppendCheckItem(7003, "Hold");
    menu.Append(7004, "Save")->Enable(false);
    EXPECT_TRUE(Chroma::Seams::PopupMenu(frame, menu));
    EXPECT_TRUE(Chroma::Seams::PopupMenu(frame, menu));
    EXPECT_FALSE(Chroma::Seams::PopupMenu(frame, menu));
    // A disabled item cannot be chosen.
    EXPECT_FALSE(Chroma::Seams::PopupMenu(frame, menu));
    EXPECT_EQ(chosen, (std::vector<int>{7002, 7003}));
    // Choosing a check item also toggles it, as a real menu does.
    EXPECT_TRUE(menu.IsChecked(7003));
    ASSERT_EQ(menus.shown.size(), 4u);
    // The separator is left out of the recorded texts, while the disabled item is still listed.
    EXPECT_EQ(menus.shown[0], (Buttons{"Copy", "Scale", "Hold", "Save"}));
}

}  // namespace
