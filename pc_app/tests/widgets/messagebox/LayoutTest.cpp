// The layout of the boxes, from measured extents: the message wrapped to
// the client width - 119, the box grown while the text height + 92 exceeds
// the client height, the button row, the detail box's two texts.
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "support/BoxKit.h"
#include "widgets/wxCustomDetailMessageBox.h"

namespace {

using namespace BoxKit;

const wxString kLong =
    "The instrument did not answer the measurement command within the time-out. Check the cable and the "
    "instrument's remote mode, then measure again. If the instrument still does not answer, switch it off and "
    "on, and connect it again from the settings window.";

wxCustomMessageBox* NewBox(const wxString& message, const wxSize& size, bool twoButtons = true)
{
    return new wxCustomMessageBox(nullptr, message, "MX-9", Chroma::IconType::Warning, "OK", twoButtons ? "Cancel" : "",
                                  size, wxCAPTION);
}

// Every line of the text fits the width, and no line could have taken the
// first word of the next one: the text is wrapped at that width.
::testing::AssertionResult WrappedAt(wxWindow* text, int width)
{
    const wxArrayString lines = wxStringTokenize(static_cast<wxStaticText*>(text)->GetLabel(), "\n", wxTOKEN_RET_EMPTY);
    if (lines.size() < 2)
        return ::testing::AssertionFailure() << "not wrapped: " << lines.size() << " line";
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxString line = lines[i].Strip(wxString::trailing);
        const int extent = text->GetTextExtent(line).GetWidth();
        if (extent > width)
            return ::testing::AssertionFailure() << "line " << i << " is " << extent << " wide, over " << width;
        if (i + 1 < lines.size()) {
            const wxString longer = line + " " + lines[i + 1].BeforeFirst(' ');
            if (text->GetTextExtent(longer).GetWidth() <= width)
                return ::testing::AssertionFailure() << "line " << i << " could have held the next word";
        }
    }
    return ::testing::AssertionSuccess();
}

// Lays the box out as a size event does.
void LayOut(wxWindow* box)
{
    box->Layout();
    Face(box)->GetParent()->Layout();
    Face(box)->Layout();
}

TEST_F(BoxTest, LongMessageWrapsAtTheClientWidthLess119)
{
    for (int width : {400, 520}) {
        SCOPED_TRACE(width);
        wxCustomMessageBox* box = Keep(NewBox(kLong, wxSize(width, 190)));
        EXPECT_TRUE(WrappedAt(Message(box), box->GetClientSize().GetWidth() - 119));
    }
}

TEST_F(BoxTest, BoxGrowsByWhatTheTextNeedsBeyondTheClientHeight)
{
    // The wrapped text's own height at this width (the row stretches the
    // control once laid out), and the height the frame adds to its client
    // area.
    wxCustomMessageBox* probe = Keep(NewBox(kLong, wxSize(400, 190)));
    const int textHeight = Message(probe)->GetBestSize().GetHeight();
    const int frameExtra = probe->GetSize().GetHeight() - probe->GetClientSize().GetHeight();
    ASSERT_GT(textHeight + 92, 190 - frameExtra) << "the message must be long enough to make the box grow";
    EXPECT_EQ(probe->GetSize(), wxSize(400, textHeight + 92 + frameExtra));

    const int fits = textHeight + 92 + frameExtra;
    const struct {
        int height;
        int grown;
    } cases[] = {
        {fits, fits},            // the text and the 92 pixels fill the client height exactly
        {fits - 1, fits},        // one pixel short: grows by one
        {fits + 30, fits + 30},  // room to spare: never shrinks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        wxCustomMessageBox* box = Keep(NewBox(kLong, wxSize(400, c.height)));
        EXPECT_EQ(box->GetSize(), wxSize(400, c.grown));
    }
}

TEST_F(BoxTest, AMessageWithoutBlanksBreaksBetweenCharactersAndTheBoxHoldsEveryLine)
{
    // The Japanese text of a lost instrument, which has no blank to break at.
    const wxString message = wxString::FromUTF8(
        "\xe6\xb8\xac\xe5\xae\x9a\xe5\x99\xa8\xe3\x81\x8c\xe8\xa6\x8b\xe3\x81\xa4\xe3\x81\x8b\xe3\x82"
        "\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82MX-7\xe3\x81\xbe\xe3\x81\x9f\xe3\x81\xaf"
        "MX-9\xe3\x82\x92USB\xe3\x81\xa7\xe6\x8e\xa5\xe7\xb6\x9a\xe3\x81\x97\xe3\x81\xa6\xe3\x81\x8b\xe3"
        "\x82\x89\xe3\x80\x81Vistrel\xe3\x82\x92\xe8\xb5\xb7\xe5\x8b\x95\xe3\x81\x97\xe7\x9b\xb4\xe3\x81"
        "\x97\xe3\x81\xa6\xe3\x81\x8f\xe3\x81\xa0\xe3\x81\x95\xe3\x81\x84\xe3\x80\x82");
    ASSERT_FALSE(message.Contains(" "));
    for (const wxString& text : {message, message + message}) {
        wxCustomMessageBox* box = Keep(NewBox(text, wxSize(400, 190)));
        wxWindow* shown = Message(box);
        const int width = box->GetClientSize().GetWidth() - 119;
        const wxString label = static_cast<wxStaticText*>(shown)->GetLabel();
        const wxArrayString lines = wxStringTokenize(label, "\n", wxTOKEN_RET_EMPTY);
        EXPECT_GE(lines.size(), 2u) << "not broken";
        for (const wxString& line : lines)
            EXPECT_LE(shown->GetTextExtent(line).GetWidth(), width) << line.ToStdString(wxConvUTF8);
        wxString joined = label;
        joined.Replace("\n", "");
        EXPECT_EQ(joined, text) << "a character lost or added";
        // The box has room for every line and the 92 pixels around them.
        EXPECT_LE(shown->GetBestSize().GetHeight() + 92, box->GetClientSize().GetHeight());
    }
}

TEST_F(BoxTest, ShortMessageKeepsTheGivenSize)
{
    wxCustomMessageBox* box = Keep(NewBox("Saved.", wxSize(400, 190)));
    EXPECT_EQ(box->GetSize(), wxSize(400, 190));
    EXPECT_EQ(static_cast<wxStaticText*>(Message(box))->GetLabel(), "Saved.");
}

TEST_F(BoxTest, IconAndMessageStandWhereTheRowPutsThem)
{
    wxCustomMessageBox* box = Keep(NewBox("Saved.", wxSize(400, 190)));
    LayOut(box);
    // A one-pixel grey frame around the face.
    EXPECT_EQ(Face(box)->GetPosition(), wxPoint(1, 1));
    EXPECT_EQ(Face(box)->GetSize(), box->GetClientSize() - wxSize(2, 2));
    EXPECT_EQ(Icon(box)->GetRect(), wxRect(20, 10, 64, 64));
    EXPECT_EQ(Message(box)->GetPosition(), wxPoint(20 + 64 + 10 + 5, 10));
    EXPECT_EQ(Message(box)->GetRect().GetRight() + 1 + 10, Face(box)->GetSize().GetWidth());
}

TEST_F(BoxTest, HideCancelButtonLeavesOneRightAlignedButton)
{
    wxCustomMessageBox* box = Keep(NewBox("Delete the data?", wxSize(400, 190)));
    LayOut(box);
    const int faceWidth = Face(box)->GetSize().GetWidth();
    auto expectTwo = [&] {
        EXPECT_TRUE(Button2(box)->IsShown());
        EXPECT_EQ(Button2(box)->GetRect().GetRight() + 1 + 10, faceWidth);
        EXPECT_EQ(Button1(box)->GetRect().GetRight() + 1 + 10, Button2(box)->GetPosition().x);
    };
    expectTwo();
    for (wxWindow* b : {Button1(box), Button2(box)}) {
        EXPECT_EQ(b->GetSize(), wxSize(112, 42));
        EXPECT_EQ(b->GetRect().GetBottom() + 1 + 10, Face(box)->GetSize().GetHeight());
    }

    box->HideCancelButton(true);
    EXPECT_FALSE(Button2(box)->IsShown());
    EXPECT_EQ(Button1(box)->GetRect().GetRight() + 1 + 10, faceWidth);

    box->HideCancelButton(false);
    expectTwo();
}

TEST_F(BoxTest, HideCancelButtonOfAOneButtonBoxHidesTheTrailingSpace)
{
    wxCustomMessageBox* box = Keep(NewBox("Saved.", wxSize(400, 190), false));
    LayOut(box);
    EXPECT_EQ(Button2(box), nullptr);
    const int faceWidth = Face(box)->GetSize().GetWidth();
    EXPECT_EQ(Button1(box)->GetRect().GetRight() + 1 + 10, faceWidth);
    box->HideCancelButton(true);
    EXPECT_EQ(Button1(box)->GetRect().GetRight() + 1, faceWidth);
}

TEST_F(BoxTest, SetLabelWrapsTheNewMessageWithoutResizing)
{
    wxCustomMessageBox* box = Keep(NewBox("Saved.", wxSize(400, 190)));
    box->SetLabel(kLong);
    EXPECT_TRUE(WrappedAt(Message(box), box->GetClientSize().GetWidth() - 119));
    EXPECT_EQ(box->GetSize(), wxSize(400, 190));
    // A second wrap starts from the message, not from the wrapped lines.
    box->SetSize(520, 190);
    box->WrapMessage();
    EXPECT_TRUE(WrappedAt(Message(box), box->GetClientSize().GetWidth() - 119));
}

class DetailLayout : public BoxTest {
protected:
    wxCustomDetailMessageBox* NewDetail(const wxString& message, const wxString& detail)
    {
        return Keep(new wxCustomDetailMessageBox(nullptr, message, detail, "MX-9", Chroma::IconType::Caution, "OK", "",
                                                 wxSize(400, 190), wxCAPTION));
    }
    wxWindow* Detail(wxWindow* box)
    {
        for (wxWindow* child : Face(box)->GetChildren())
            if (child != Message(box) && dynamic_cast<wxStaticText*>(child) != nullptr)
                return child;
        return nullptr;
    }
};

TEST_F(DetailLayout, BothTextsWrapAndTheBoxGrowsForTheMessageAlone)
{
    wxCustomDetailMessageBox* box = NewDetail(kLong, kLong);
    ASSERT_NE(Detail(box), nullptr);
    const int width = box->GetClientSize().GetWidth() - 119;
    EXPECT_TRUE(WrappedAt(Message(box), width));
    EXPECT_TRUE(WrappedAt(Detail(box), width));
    const int frameExtra = box->GetSize().GetHeight() - box->GetClientSize().GetHeight();
    EXPECT_EQ(box->GetSize().GetHeight(), Message(box)->GetBestSize().GetHeight() + 92 + frameExtra);

    // A long detail under a short message leaves the size as given.
    wxCustomDetailMessageBox* shortMessage = NewDetail("Channel 5 written.", kLong);
    EXPECT_TRUE(WrappedAt(Detail(shortMessage), width));
    EXPECT_EQ(shortMessage->GetSize(), wxSize(400, 190));
}

TEST_F(DetailLayout, DetailStandsTwentyPixelsUnderTheMessage)
{
    wxCustomDetailMessageBox* box = NewDetail("Channel 5 written.", "Calibrated with 4 points.");
    LayOut(box);
    EXPECT_EQ(Message(box)->GetPosition(), wxPoint(99, 10));
    EXPECT_EQ(Detail(box)->GetPosition(), wxPoint(99, Message(box)->GetRect().GetBottom() + 1 + 20));
    // SetLabel replaces the message only.
    box->SetLabel("Channel 6 written.");
    EXPECT_EQ(static_cast<wxStaticText*>(Message(box))->GetLabel(), "Channel 6 written.");
    EXPECT_EQ(static_cast<wxStaticText*>(Detail(box))->GetLabel(), "Calibrated with 4 points.");
}

}  // namespace
