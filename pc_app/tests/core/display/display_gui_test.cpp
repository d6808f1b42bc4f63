// Display geometry on the running X server (Xvfb in the test runs): the
// toolkit's display list, and the settings file's placement rules on it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <wx/app.h>
#include <wx/display.h>

#include "core/AppConfig.h"
#include "core/DisplayUtils.h"
#include "core2_support.h"

namespace {

// Runs the placement code against the displays the toolkit really reports. The global environment
// starts wxWidgets once before the tests and ends it after them, since wxDisplay needs a running
// toolkit. The tests compare DisplayUtils with wxDisplay queried directly, then load settings
// files and check where the colour windows land. Expected positions are computed from the current
// client area, so no screen size is assumed.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // No accessibility bridge: it would reach for a session bus that the
        // test server does not have.
        ::setenv("NO_AT_BRIDGE", "1", 1);
        // The application object must be set before wxEntryStart, which would otherwise have to
        // create one. wxEntryCleanup deletes it.
        wxApp::SetInstance(new wxApp);
        // Static, so that the strings and the count stay valid after SetUp returns. The array ends
        // with a null pointer, as the argv of main does.
        static char name[] = "core2_display_gui_test";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no X display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override
    {
        // The settings are reset while the toolkit still runs; the cleanup comes last.
        AppConfig::ResetForTesting(wxString());
        wxEntryCleanup();
    }
};

// The initialiser registers the environment before main runs the tests. GoogleTest owns the
// object, so it must not be deleted here.
const ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Finds the primary display from the toolkit itself, with the same fallback to 0 that
// GetPrimaryDisplay has, so the two can be compared on any server.
int PrimaryIndex()
{
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        if (wxDisplay(i).IsPrimary())
            return static_cast<int>(i);
    }
    return 0;
}

TEST(RealDisplays, TheToolkitsListIsWhatThePlacementSees)
{
    const std::vector<DisplayInfo> displays = DisplayUtils::GetDisplays();
    ASSERT_GE(displays.size(), 1u);
    // Asserted because the loop uses one index for both lists.
    ASSERT_EQ(displays.size(), wxDisplay::GetCount());
    for (unsigned i = 0; i < displays.size(); ++i) {
        const wxDisplay display(i);
        EXPECT_EQ(displays[i].geometry, display.GetGeometry());
        EXPECT_EQ(displays[i].clientArea, display.GetClientArea());
        EXPECT_EQ(displays[i].primary, display.IsPrimary());
        EXPECT_FALSE(displays[i].geometry.IsEmpty());
        EXPECT_TRUE(displays[i].geometry.Contains(displays[i].clientArea));
    }
    EXPECT_EQ(DisplayUtils::GetPrimaryDisplay(), PrimaryIndex());
    // The resolution is the whole geometry, not the client area that panels may have reduced.
    EXPECT_EQ(DisplayUtils::GetScreenResolution(0), wxDisplay(0u).GetGeometry().GetSize());
    EXPECT_EQ(DisplayUtils::GetScreenResolution(static_cast<int>(displays.size()) + 3),
              displays.back().geometry.GetSize());
}

// GetRight is the last column inside the area, so adding 1 gives x + width. For an area from 0
// with width 1280 the position 1269 is still in and 1270 is out.
TEST(RealDisplays, RightEdgeOfTheClientArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize size(690, 548);
    const wxPoint in(area.GetRight() + 1 - 11, area.y);
    const wxPoint out(area.GetRight() + 1 - 10, area.y);
    int primary = -1;
    EXPECT_FALSE(DisplayUtils::IsOutofDisplayArea(&size, &in, -1, primary));
    EXPECT_TRUE(DisplayUtils::IsOutofDisplayArea(&size, &out, -1, primary));
    EXPECT_EQ(primary, PrimaryIndex());
}

// The test writes no settings file, so the bytes read at the end come from Load itself: it has to
// place the windows and store the result. The main colour window is centred, while the gamma one
// goes to the corner of the client area.
TEST(RealDisplays, SettingsFilePlacesColourWindowsOnThePrimaryDisplay)
{
    core2::ScratchFolder folder;
    const std::string path = folder / "vistrel.xml";
    AppConfig::ResetForTesting(path);
    ASSERT_TRUE(AppConfig::Load());

    const wxRect area = wxDisplay(static_cast<unsigned>(PrimaryIndex())).GetClientArea();
    // Half of the window size 690 x 548, each half rounded by itself.
    const wxPoint centred(area.x + area.width / 2 - 345, area.y + area.height / 2 - 274);
    EXPECT_EQ(AppConfig::GetColorWindowConfig(ColorWindowParent_Main).GetPosition(), centred);
    EXPECT_EQ(AppConfig::GetColorWindowConfig(ColorWindowParent_Gamma).GetPosition(), area.GetTopLeft());
    const std::string bytes = core2::ReadBytes(path);
    EXPECT_NE(bytes.find("<xPosition>" + std::to_string(centred.x) + "</xPosition>"), std::string::npos);
    EXPECT_NE(bytes.find("<yPosition>" + std::to_string(centred.y) + "</yPosition>"), std::string::npos);
}

// The gamma entry has a valid position and an impossible size, so only the size may change. The
// settings entry has the reverse: a position on no display, which is not pulled back.
TEST(RealDisplays, AnOversizedColourWindowShrinksToTheClientArea)
{
    core2::ScratchFolder folder;
    const std::string path = folder / "vistrel.xml";
    const wxRect area = wxDisplay(0u).GetClientArea();
    core2::WriteBytes(path,
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>"
                      "<colorWindowConfig parentWindow=\"gammaWindow\"><width>100000</width>"
                      "<height>100000</height><xPosition>" +
                          std::to_string(area.x) + "</xPosition><yPosition>" + std::to_string(area.y) +
                          "</yPosition></colorWindowConfig>"
                          "<colorWindowConfig parentWindow=\"settingsWindow\"><xPosition>-100000"
                          "</xPosition><yPosition>-100000</yPosition></colorWindowConfig></settings>\n");
    AppConfig::ResetForTesting(path);
    ASSERT_TRUE(AppConfig::Load());
    const ColorWindowConfig gamma = AppConfig::GetColorWindowConfig(ColorWindowParent_Gamma);
    EXPECT_EQ(gamma.GetSize(), area.GetSize());
    EXPECT_EQ(gamma.GetPosition(), area.GetTopLeft());
    // Far off every display: kept as given.
    EXPECT_EQ(AppConfig::GetColorWindowConfig(ColorWindowParent_Settings).GetPosition(), wxPoint(-100000, -100000));
}

}  // namespace
