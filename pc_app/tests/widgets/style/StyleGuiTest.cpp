// The fonts of the GUI exist once the toolkit runs as a GUI application.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "widgets/GuiStyle.h"

namespace {

// The least application object that the toolkit accepts. No event loop is run on it; it is there
// so that the toolkit starts as a GUI application.
class TestApp : public wxApp {
public:
    // Replaces the base version, which would parse the command line. Returning true is what lets
    // the CallOnInit check in SetUp pass.
    bool OnInit() override { return true; }
};

// Google Test runs SetUp once before the first test and TearDown once after the last, so the tests
// can take a running GUI application for granted.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // GTK's accessibility bridge keeps a D-Bus buffer to the end.
        setenv("NO_AT_BRIDGE", "1", 1);
        // The instance must be set before wxEntryStart, which then uses it and does not create one
        // of its own. The toolkit owns the object from here on and deletes it during cleanup.
        wxApp::SetInstance(new TestApp);
        // Static and writable, because the toolkit takes a char** and may hold on to the arguments
        // after SetUp has returned.
        static char name[] = "widgets_style_gui_test";
        static char* argv[] = {name, nullptr};
        // A variable and not a literal, as wxEntryStart takes the count by reference. It counts
        // the name only, not the closing null pointer.
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override
    {
        // The reverse of SetUp: OnExit needs the application object, which wxEntryCleanup
        // destroys.
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// The initializer registers the environment before main runs, as it has to be known before the
// tests start. Google Test takes ownership, so nothing here deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The table holds the fonts that share face, weight and style and differ at most in size. The two
// that break the pattern are checked one by one after the loop.
TEST(StyleFonts, FacesSizesAndWeights)
{
    using Chroma::Fonts;
    const struct {
        const wxFont& font;
        int points;
        const char* name;
    } light[] = {{Fonts::font_labels_small, 12, "labels_small"},
                 {Fonts::font_range_label, 13, "range_label"},
                 {Fonts::font_labels_wf, 15, "labels_wf"},
                 {Fonts::font_labels, 13, "labels"},
                 {Fonts::font_status, 12, "status"},
                 {Fonts::font_labels2, 12, "labels2"},
                 {Fonts::font_labels3, 20, "labels3"},
                 {Fonts::font_default, 14, "default"},
                 {Fonts::font_lrg_label, 52, "lrg_label"},
                 {Fonts::font_lrg_value, 110, "lrg_value"},
                 {Fonts::font_lrg_unit, 37, "lrg_unit"},
                 {Fonts::font_text_default, 16, "text_default"},
                 {Fonts::font_text, 15, "text"},
                 {Fonts::font_grid, 16, "grid"},
                 {Fonts::font_read_data_buttons, 12, "read_data_buttons"},
                 {Fonts::font_wm_data_unit, 14, "wm_data_unit"},
                 {Fonts::font_grid_probe_list, 13, "grid_probe_list"},
                 {Fonts::font_normal_cmb, 13, "normal_cmb"},
                 {Fonts::font_large_cmb, 15, "large_cmb"},
                 {Fonts::font_small_cmb, 11, "small_cmb"},
                 {Fonts::font_normal_spinctrl, 15, "normal_spinctrl"},
                 {Fonts::font_large_spinctrl, 21, "large_spinctrl"},
                 {Fonts::font_about_text1, 12, "about_text1"},
                 {Fonts::font_about_text2, 11, "about_text2"},
                 {Fonts::font_color_cd_label, 20, "color_cd_label"},
                 {Fonts::font_color_cd_value, 38, "color_cd_value"},
                 {Fonts::font_jeita_cd_label, 15, "jeita_cd_label"},
                 {Fonts::font_jeita_cd_value, 34, "jeita_cd_value"},
                 {Fonts::font_jeita_cd_unit, 16, "jeita_cd_unit"},
                 {Fonts::font_fma_cd_label, 17, "fma_cd_label"},
                 {Fonts::font_fma_cd_value, 34, "fma_cd_value"},
                 {Fonts::font_fma_cd_unit, 18, "fma_cd_unit"},
                 {Fonts::font_wm_data_value, 20, "wm_data_value"},
                 {Fonts::font_command, 17, "command"}};
    for (const auto& f : light) {
        // Stops at the first font that was not made, since the size, weight and face of an invalid
        // font say nothing.
        ASSERT_TRUE(f.font.IsOk()) << f.name;
        EXPECT_EQ(f.font.GetPointSize(), f.points) << f.name;
        EXPECT_EQ(f.font.GetWeight(), wxFONTWEIGHT_LIGHT) << f.name;
        EXPECT_EQ(f.font.GetStyle(), wxFONTSTYLE_NORMAL) << f.name;
        EXPECT_FALSE(f.font.GetUnderlined()) << f.name;
        EXPECT_EQ(f.font.GetFaceName(), "Helvetica") << f.name;
    }
    // Outside the table because of its weight: bold, with the same face as the others.
    ASSERT_TRUE(Fonts::font_measure_bold.IsOk());
    EXPECT_EQ(Fonts::font_measure_bold.GetPointSize(), 15);
    EXPECT_EQ(Fonts::font_measure_bold.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Fonts::font_measure_bold.GetFaceName(), "Helvetica");
    // Outside the table because of its face alone: it is light and has 16 points, just as
    // font_grid does.
    ASSERT_TRUE(Fonts::font_grid_wf.IsOk());
    EXPECT_EQ(Fonts::font_grid_wf.GetPointSize(), 16);
    EXPECT_EQ(Fonts::font_grid_wf.GetFaceName(), "Arial Unicode MS");
    EXPECT_EQ(Fonts::font_grid_wf.GetWeight(), wxFONTWEIGHT_LIGHT);
}

}  // namespace
