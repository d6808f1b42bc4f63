// The picture of this group: a frame with its menu bar and close panel
// under a modal window that disabled it (build/screens/toolkit_frame.png).
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ModalKit.h"
#include "support/EnglishCatalog.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "widgets/GuiStyle.h"

namespace {

using ModalKit::ModalTest;

// A window of the program's look: a black face with a text above the grey
// close panel.
template <class Base>
class LookWindow : public Base {
public:
    // The members of Base are reached through this-> because Base is a template parameter; plain
    // names would not be looked up in it.
    LookWindow(const wxString& title, const wxPoint& at, const wxSize& size, bool menu, const wxColour& faceColour)
        : Base(nullptr, wxID_ANY, title, at, size)
    {
        if (menu)
            this->CreateApplicationMenu();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* face = new wxPanel(this, wxID_ANY);
        face->SetBackgroundColour(faceColour);
        auto* text = new wxStaticText(face, wxID_ANY, wxString());
        text->SetForegroundColour(Chroma::CustomColor::White);
        text->SetFont(Chroma::Fonts::font_default);
        // The text is set after the font, so the label takes its size from the font it is drawn
        // with.
        text->SetLabel(title);
        auto* faceSizer = new wxBoxSizer(wxVERTICAL);
        faceSizer->Add(text, 0, wxALL, 20);
        face->SetSizer(faceSizer);
        auto* closePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
        closePanel->SetBackgroundColour(Chroma::CustomColor::CustomGray);
        // The face has proportion 1 and takes the height left over, while the close panel below
        // has proportion 0 and keeps its own.
        sizer->Add(face, 1, wxEXPAND);
        sizer->Add(closePanel, 0, wxEXPAND);
        this->SetSizer(sizer);
        this->InitializeClosePanel(closePanel, false);
        // Laid out last, when the sizer and the close panel are set up, so the positions do not
        // wait for a later size event.
        this->Layout();
    }
};

// The frame is shown first and the dialog only by ShowModal. The frame must be disabled while the
// dialog runs and enabled again once ShowModal has returned.
TEST_F(ModalTest, ScreenshotOfAFrameUnderTheModalWindowThatDisabledIt)
{
    const TestSupport::EnglishCatalog english;
    auto* frame = Keep(new LookWindow<wxCustomFrame>("Vistrel", wxPoint(1180, 40), wxSize(640, 420), true,
                                                     Chroma::CustomColor::Black));
    frame->Show();
    auto* dialog = Keep(new LookWindow<wxModalWindow>("modal window", wxPoint(1330, 170), wxSize(400, 220), false,
                                                      Chroma::CustomColor::CustomGray3));
    // Only the frame asked for a menu, so the dialog must have none.
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_EQ(dialog->GetMenuBar(), nullptr);
    // Shown is not yet drawn: wait until both close buttons have painted.
    int painted = 0;
    // The two windows are of different template types, and the casts to their common base let one
    // list hold both.
    for (wxCustomFrame* window : {static_cast<wxCustomFrame*>(frame), static_cast<wxCustomFrame*>(dialog)})
        window->FindWindow(wxCustomFrame::kCloseButtonId)->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
            // Skip passes the event on to the button's own paint handler; without it the button
            // would stay undrawn.
            ++painted;
            event.Skip();
        });
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] { return dialog->IsModal() && frame->IsShownOnScreen() && dialog->IsShownOnScreen() && painted >= 2; },
            "both windows painted")
        .Then([&] {
            EXPECT_FALSE(frame->IsEnabled());
            EXPECT_FALSE(frame->IsCloseButtonEnabled());
            frame->Refresh();
            dialog->Refresh();
            // Refresh only marks a window as needing paint. Update paints it at once, so the
            // capture below shows the disabled state.
            frame->Update();
            dialog->Update();
            // Placed as asked, the frame covers x 1180 to 1820 and y 40 to 460, and the dialog x
            // 1330 to 1730 and y 170 to 390, so the union is the frame's own area. It still takes
            // in both if a window ends up elsewhere.
            const wxRect area = wxRect(frame->GetScreenPosition(), frame->GetSize())
                                    .Union(wxRect(dialog->GetScreenPosition(), dialog->GetSize()));
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "toolkit_frame"));
            // Ended only after the capture, as the end of the run hides the dialog.
            dialog->EndModal(4);
        });
    script.Start();
    EXPECT_EQ(dialog->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
