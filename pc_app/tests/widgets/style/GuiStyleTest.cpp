// The style objects of the GUI: made when the toolkit starts, released
// before it ends, with their colours and brushes.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "widgets/GuiStyle.h"

namespace CD = Chroma::ConstData;

namespace {

// Checks one colour channel by channel, so a failure names both the channel and the entry. The
// EXPECT macros do not return, so one wrong colour does not hide the rest of the table that calls
// this. Full opacity is required as well: a colour with the right red, green and blue but some
// transparency fails.
void ExpectColour(const wxColour& c, int r, int g, int b, const char* name)
{
    // A colour that was never made fails here under its own name, which tells it apart from one
    // that exists with wrong channels.
    EXPECT_TRUE(c.IsOk()) << name;
    EXPECT_EQ(c.Red(), r) << name;
    EXPECT_EQ(c.Green(), g) << name;
    EXPECT_EQ(c.Blue(), b) << name;
    EXPECT_EQ(c.Alpha(), wxALPHA_OPAQUE) << name;
}

// Follows the globals through released, made and released again. The only explicit call is the
// release at the start; the other two changes have to come from the toolkit's own start and end.
TEST(GuiStyle, CreatedWhenTheToolkitStartsAndReleasedBeforeItEnds)
{
    // The style objects are globals of the whole process, so they are put into the released state
    // first and the next check does not depend on what ran earlier.
    CD::DestroyStyleObjects();
    EXPECT_FALSE(Chroma::CustomBrush::White.IsOk());
    {
        // The constructor starts the toolkit and the destructor ends it at the closing brace. The
        // inner block is therefore what places the end of the toolkit before the last check.
        wxInitializer toolkit;
        ASSERT_TRUE(toolkit.IsOk());
        // Nothing in this test calls CreateStyleObjects, so a valid brush here shows that starting
        // the toolkit made it.
        EXPECT_TRUE(Chroma::CustomBrush::White.IsOk());
        EXPECT_TRUE(Chroma::CustomColor::Cyan.IsOk());
        EXPECT_FALSE(Chroma::Fonts::font_grid.IsOk());  // no fonts outside a GUI application
    }
    // The toolkit has ended by now and no DestroyStyleObjects call stands in between, so the
    // release came with the shutdown.
    EXPECT_FALSE(Chroma::CustomBrush::White.IsOk());
}

// Compares the made objects with literal numbers, so changing a style value fails here until the
// table is changed with it. The order matters: make the objects, read them, release them.
TEST(GuiStyle, ColoursAndBrushes)
{
    // This test starts no toolkit of its own, so it makes the objects directly. The matching
    // release is its last statement.
    CD::CreateStyleObjects(false);
    using namespace Chroma;
    // The list holds pointers because an initializer list cannot hold references; the loop reads
    // the global objects themselves and not copies. The backgrounds listed here are black, and the
    // Rev_ ones in the next loop are white.
    for (const wxColour* c :
         {&BackColor::Trend1, &BackColor::Trend2, &BackColor::Trend3, &BackColor::Chroma, &BackColor::Waveform,
          &BackColor::Spectrum, &BackColor::Gamma, &BackColor::HumanSensitivity})
        ExpectColour(*c, 0, 0, 0, "back");
    for (const wxColour* c : {&BackColor::Rev_Trend1, &BackColor::Rev_Trend2, &BackColor::Rev_Trend3,
                              &BackColor::Rev_Chroma, &BackColor::Rev_Waveform, &BackColor::Rev_Spectrum})
        ExpectColour(*c, 255, 255, 255, "reverse back");
    // Each row refers to a global and copies nothing. The names tell equal colours apart, as with
    // White and graph White. The two text control sets differ in more than light and dark: the
    // border of the first keeps 100, 100, 100 under the pointer and changes only when pressed,
    // while that of the second already turns 0, 135, 170 on hover.
    const struct {
        const wxColour& colour;
        int r, g, b;
        const char* name;
    } colours[] = {
        {CustomColor::OrangeRed, 100, 27, 0, "OrangeRed"},
        {CustomColor::LimeGreen, 20, 80, 20, "LimeGreen"},
        {CustomColor::DeepSkyBlue, 50, 205, 225, "DeepSkyBlue"},
        {CustomColor::DeepSkyBlue_2, 2, 171, 215, "DeepSkyBlue_2"},
        {CustomColor::LightYellow, 100, 100, 43, "LightYellow"},
        {CustomColor::CustomGray, 50, 50, 50, "CustomGray"},
        {CustomColor::CustomGray2, 100, 100, 100, "CustomGray2"},
        {CustomColor::CustomGray3, 35, 35, 35, "CustomGray3"},
        {CustomColor::CustomGray4, 204, 204, 204, "CustomGray4"},
        {CustomColor::CustomGray5, 150, 150, 150, "CustomGray5"},
        {CustomColor::CustomGray6, 60, 60, 60, "CustomGray6"},
        {CustomColor::BarGray, 84, 84, 84, "BarGray"},
        {CustomColor::Black, 0, 0, 0, "Black"},
        {CustomColor::White, 255, 255, 255, "White"},
        {CustomColor::Cyan, 0, 255, 255, "Cyan"},
        {CustomColor::Yellow, 255, 255, 0, "Yellow"},
        {CustomColor::Fuchsia, 255, 0, 255, "Fuchsia"},
        {CustomColor::LightBlue, 176, 226, 255, "LightBlue"},
        {CustomColor::DeepBlue, 3, 121, 215, "DeepBlue"},
        {CustomColor::Crimson, 220, 20, 60, "Crimson"},
        {CustomColor::Turquoise, 64, 224, 208, "Turquoise"},
        {CustomGraphColor::CherryPink, 247, 180, 198, "CherryPink"},
        {CustomGraphColor::Emerald, 81, 216, 140, "Emerald"},
        {CustomGraphColor::SkyBlue, 112, 217, 249, "SkyBlue"},
        {CustomGraphColor::Vodka, 198, 188, 248, "Vodka"},
        {CustomGraphColor::Buff, 241, 229, 131, "Buff"},
        {CustomGraphColor::ParadisePink, 241, 57, 107, "ParadisePink"},
        {CustomGraphColor::Green, 1, 172, 58, "Green"},
        {CustomGraphColor::Blue, 0, 144, 196, "Blue"},
        {CustomGraphColor::Violet, 133, 95, 240, "Violet"},
        {CustomGraphColor::Citrine, 223, 203, 0, "Citrine"},
        {CustomGraphColor::White, 255, 255, 255, "graph White"},
        {CustomGraphColor::Black, 0, 0, 0, "graph Black"},
        {CustomGraphColor::Malachite, 44, 248, 84, "Malachite"},
        {CustomGraphColor::DazzleRose, 255, 68, 230, "DazzleRose"},
        {CustomGraphColor::Sasquatch, 255, 72, 121, "Sasquatch"},
        {CustomGraphColor::DarkPastelGreen, 0, 219, 73, "DarkPastelGreen"},
        {CustomGraphColor::Cerulean, 0, 175, 239, "Cerulean"},
        {CustomTextCtrlColor::text_fg_Default, 0, 0, 0, "fg"},
        {CustomTextCtrlColor::text_fg_OnMouseHover, 0, 0, 0, "fg hover"},
        {CustomTextCtrlColor::text_fg_OnMousePressed, 0, 0, 0, "fg pressed"},
        {CustomTextCtrlColor::text_bg_Default, 255, 255, 255, "bg"},
        {CustomTextCtrlColor::text_bg_OnMouseHover, 200, 230, 240, "bg hover"},
        {CustomTextCtrlColor::text_bg_OnMousePressed, 255, 255, 255, "bg pressed"},
        {CustomTextCtrlColor::text_border_Default, 100, 100, 100, "border"},
        {CustomTextCtrlColor::text_border_OnMouseHover, 100, 100, 100, "border hover"},
        {CustomTextCtrlColor::text_border_OnMousePressed, 0, 135, 170, "border pressed"},
        {CustomTextCtrlColor2::text_fg_Default, 255, 255, 255, "dark fg"},
        {CustomTextCtrlColor2::text_fg_OnMouseHover, 255, 255, 255, "dark fg hover"},
        {CustomTextCtrlColor2::text_fg_OnMousePressed, 255, 255, 255, "dark fg pressed"},
        {CustomTextCtrlColor2::text_bg_Default, 0, 0, 0, "dark bg"},
        {CustomTextCtrlColor2::text_bg_OnMouseHover, 6, 20, 22, "dark bg hover"},
        {CustomTextCtrlColor2::text_bg_OnMousePressed, 0, 0, 0, "dark bg pressed"},
        {CustomTextCtrlColor2::text_border_Default, 100, 100, 100, "dark border"},
        {CustomTextCtrlColor2::text_border_OnMouseHover, 0, 135, 170, "dark border hover"},
        {CustomTextCtrlColor2::text_border_OnMousePressed, 0, 135, 170, "dark border pressed"},
    };
    // The colours are read only here, through the references, after CreateStyleObjects has filled
    // them.
    for (const auto& c : colours)
        ExpectColour(c.colour, c.r, c.g, c.b, c.name);

    // The sizes are asserted, not just expected, because the lines below index the lists: with
    // fewer than five entries, index 4 would read past the end.
    ASSERT_EQ(CD::waveformDataGraphColor.size(), 5u);
    ASSERT_EQ(CD::waveformFilterDataGraphColor.size(), 5u);
    // wxColour compares by value, so these checks fix which colour stands at an index, not which
    // object it came from. Order counts: reordering a list so that one of the checked places
    // changes fails here even if it keeps the same colours.
    EXPECT_EQ(CD::waveformDataGraphColor[0], CustomGraphColor::CherryPink);
    EXPECT_EQ(CD::waveformDataGraphColor[4], CustomGraphColor::Buff);
    EXPECT_EQ(CD::waveformFilterDataGraphColor[0], CustomGraphColor::ParadisePink);
    EXPECT_EQ(CD::waveformFilterDataGraphColor[3], CustomGraphColor::Violet);

    // Brush colours are spelled out again and not taken from the colours of the same name, because
    // the two can differ: DeepSkyBlue has blue 255 as a brush and 225 as a colour.
    const struct {
        const wxBrush& brush;
        int r, g, b;
        const char* name;
    } brushes[] = {{CustomBrush::OrangeRed, 100, 27, 0, "OrangeRed"},
                   {CustomBrush::LimeGreen, 20, 80, 20, "LimeGreen"},
                   {CustomBrush::DeepSkyBlue, 50, 205, 255, "DeepSkyBlue"},  // not the colour's 225
                   {CustomBrush::LightYellow, 100, 100, 43, "LightYellow"},
                   {CustomBrush::CustomGray, 50, 50, 50, "CustomGray"},
                   {CustomBrush::CustomGray2, 100, 100, 100, "CustomGray2"},
                   {CustomBrush::Black, 0, 0, 0, "Black"},
                   {CustomBrush::White, 255, 255, 255, "White"}};
    for (const auto& b : brushes) {
        // An invalid brush has no style or colour to ask for, so the test stops before the next
        // two lines.
        ASSERT_TRUE(b.brush.IsOk()) << b.name;
        EXPECT_EQ(b.brush.GetStyle(), wxBRUSHSTYLE_SOLID) << b.name;
        // Going through ExpectColour means that the brush colours have to be opaque too.
        ExpectColour(b.brush.GetColour(), b.r, b.g, b.b, b.name);
    }
    // Balances CreateStyleObjects above and leaves the globals released for whatever runs next in
    // this process.
    CD::DestroyStyleObjects();
}

}  // namespace
