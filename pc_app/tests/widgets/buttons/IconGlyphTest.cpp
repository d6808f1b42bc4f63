// The tab bar's help and About icons: a "?" and an "i" drawn through the
// middle of their disc and diamond in both looks, their tooltips in English
// and Japanese, and the two shown with the help icon's tooltip up
// (build/screens/tabbar_help_about_icons.png).
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/toplevel.h>

#include <xwinshot/xwinshot.h>

#include "ButtonKit.h"
#include "InputFixture.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/PictureStore.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxManualButton.h"

namespace {

using ButtonKit::Distance;
using ButtonKit::Pixel;

struct IconCase {
    const char* member;
    const char* tooltipKey;
};

const IconCase kIcons[] = {
    {"wxManualButton", "OVERALL_MANUAL_TOOLTIP"},
    {"wxAboutButton", "OVERALL_ABOUT_TOOLTIP"},
};

class IconGlyphs : public InputFixture {};

TEST_F(IconGlyphs, EachLookCarriesALightMarkThroughTheMiddleOfItsShape)
{
    for (const IconCase& c : kIcons) {
        const ButtonKit::Member& m = ButtonKit::Find(c.member);
        wxWindow* button = New(m);
        for (const bool pressed : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (pressed ? " pressed" : " normal"));
            m.setPressed(button, pressed);
            const wxImage shot = ButtonKit::Render(m, button);
            const wxSize picture = Chroma::PictureStore::Load(pressed ? m.pressed : m.normal).GetSize();
            const wxPoint at = m.pictureAt;
            // The shape's fill, left of the mark, and the middle of the shape.
            const wxColour fill = Pixel(shot, at.x + 4, at.y + picture.GetHeight() / 2);
            const wxColour middle = Pixel(shot, at.x + picture.GetWidth() / 2, at.y + picture.GetHeight() / 2);
            EXPECT_GT(Distance(fill, middle), 100) << "no mark in the middle of the shape";
            EXPECT_GT(std::min({middle.Red(), middle.Green(), middle.Blue()}), 200) << "the mark is light";
            // A glyph, not a dot: light pixels down most of the shape's height.
            int top = picture.GetHeight(), bottom = -1;
            for (int y = 0; y < picture.GetHeight(); ++y)
                for (int x = 0; x < picture.GetWidth(); ++x)
                    if (Distance(Pixel(shot, at.x + x, at.y + y), middle) < 30) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(bottom - top, picture.GetHeight() / 2) << "from row " << top << " to " << bottom;
        }
        button->Destroy();
    }
}

TEST_F(IconGlyphs, EachIconSaysWhatItOpensInBothLanguages)
{
    for (const char* language : {"en", "ja"}) {
        const TestSupport::ProgramCatalog catalog(language);
        wxString tips[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(language) + " " + kIcons[i].member);
            wxWindow* button = New(ButtonKit::Find(kIcons[i].member));
            tips[i] = button->GetToolTipText();
            EXPECT_EQ(tips[i], wxGetTranslation(kIcons[i].tooltipKey));
            EXPECT_NE(tips[i], kIcons[i].tooltipKey) << "no catalog text";
            button->Destroy();
        }
        EXPECT_NE(tips[0], tips[1]) << language;
    }
}

TEST_F(IconGlyphs, ScreenshotOfBothIconsWithTheHelpTooltipShown)
{
    const TestSupport::EnglishCatalog english;
    auto* help = new wxManualButton(m_frame, wxID_ANY);
    auto* about = new wxAboutButton(m_frame, wxID_ANY);
    help->SetPosition(wxPoint(20, 60));
    about->SetPosition(wxPoint(80, 60));
    TestSupport::ProcessPendingEvents();

    // The toolkit's tooltip is a window of its own on the screen.
    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok());
    const size_t before = screen.WindowsOf(getpid()).size();
    ASSERT_TRUE(MovePointer(help->GetScreenRect().GetPosition() + wxPoint(28, 28)));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return screen.WindowsOf(getpid()).size() > before; },
                                       "the help icon's tooltip on the screen", std::chrono::seconds(10)));
    // The tooltip opens below the pointer, as wide as its text: the strip
    // below the icons shows more than the frame's plain background once it
    // is drawn.
    wxRect area = help->GetScreenRect().Union(about->GetScreenRect());
    area.Inflate(180, 20);
    area.SetHeight(area.GetHeight() + 60);
    const wxRect below(area.x, help->GetScreenRect().GetBottom() + 1, area.width, 60);
    auto drawn = [&] {
        const wxImage strip = TestSupport::CaptureScreenArea(below);
        for (int y = 0; y < strip.GetHeight(); ++y)
            for (int x = 0; x < strip.GetWidth(); ++x)
                if (Distance(Pixel(strip, x, y), Pixel(strip, 0, 0)) > 60)
                    return true;
        return false;
    };
    EXPECT_TRUE(TestSupport::WaitUntil(drawn, "the tooltip drawn", std::chrono::seconds(5)));
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "tabbar_help_about_icons"));
    ParkPointer();
}

}  // namespace
