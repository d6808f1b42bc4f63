// The style objects of the GUI: made when the toolkit starts, released
// before it ends, with their colours and brushes.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "widgets/GuiStyle.h"

namespace CD = Chroma::ConstData;

namespace {

void ExpectColour(const wxColour& c, int r, int g, int b, const char* name)
{
    EXPECT_TRUE(c.IsOk()) << name;
    EXPECT_EQ(c.Red(), r) << name;
    EXPECT_EQ(c.Green(), g) << name;
    EXPECT_EQ(c.Blue(), b) << name;
    EXPECT_EQ(c.Alpha(), wxALPHA_OPAQUE) << name;
}

TEST(GuiStyle, CreatedWhenTheToolkitStartsAndReleasedBeforeItEnds)
{
    CD::DestroyStyleObjects();
    EXPECT_FALSE(Chroma::_CustomBrush::White.IsOk());
    {
        wxInitializer toolkit;
        ASSERT_TRUE(toolkit.IsOk());
        EXPECT_TRUE(Chroma::_CustomBrush::White.IsOk());
        EXPECT_TRUE(Chroma::_CustomColor::Cyan.IsOk());
        EXPECT_FALSE(Chroma::_Fonts::font_grid.IsOk());  // no fonts outside a GUI application
    }
    EXPECT_FALSE(Chroma::_CustomBrush::White.IsOk());
}

TEST(GuiStyle, ColoursAndBrushes)
{
    CD::CreateStyleObjects(false);
    using namespace Chroma;
    for (const wxColour* c :
         {&_BackColor::Trend1, &_BackColor::Trend2, &_BackColor::Trend3, &_BackColor::Chroma, &_BackColor::Waveform,
          &_BackColor::Spectrum, &_BackColor::Gamma, &_BackColor::HumanSensitivity})
        ExpectColour(*c, 0, 0, 0, "back");
    for (const wxColour* c : {&_BackColor::Rev_Trend1, &_BackColor::Rev_Trend2, &_BackColor::Rev_Trend3,
                              &_BackColor::Rev_Chroma, &_BackColor::Rev_Waveform, &_BackColor::Rev_Spectrum})
        ExpectColour(*c, 255, 255, 255, "reverse back");
    const struct {
        const wxColour& colour;
        int r, g, b;
        const char* name;
    } colours[] = {
        {_CustomColor::OrangeRed, 100, 27, 0, "OrangeRed"},
        {_CustomColor::LimeGreen, 20, 80, 20, "LimeGreen"},
        {_CustomColor::DeepSkyBlue, 50, 205, 225, "DeepSkyBlue"},
        {_CustomColor::DeepSkyBlue_2, 2, 171, 215, "DeepSkyBlue_2"},
        {_CustomColor::LightYellow, 100, 100, 43, "LightYellow"},
        {_CustomColor::CustomGray, 50, 50, 50, "CustomGray"},
        {_CustomColor::CustomGray2, 100, 100, 100, "CustomGray2"},
        {_CustomColor::CustomGray3, 35, 35, 35, "CustomGray3"},
        {_CustomColor::CustomGray4, 204, 204, 204, "CustomGray4"},
        {_CustomColor::CustomGray5, 150, 150, 150, "CustomGray5"},
        {_CustomColor::CustomGray6, 60, 60, 60, "CustomGray6"},
        {_CustomColor::BarGray, 84, 84, 84, "BarGray"},
        {_CustomColor::Black, 0, 0, 0, "Black"},
        {_CustomColor::White, 255, 255, 255, "White"},
        {_CustomColor::Cyan, 0, 255, 255, "Cyan"},
        {_CustomColor::Yellow, 255, 255, 0, "Yellow"},
        {_CustomColor::Fuchsia, 255, 0, 255, "Fuchsia"},
        {_CustomColor::LightBlue, 176, 226, 255, "LightBlue"},
        {_CustomColor::DeepBlue, 3, 121, 215, "DeepBlue"},
        {_CustomColor::Crimson, 220, 20, 60, "Crimson"},
        {_CustomColor::Turquoise, 64, 224, 208, "Turquoise"},
        {_CustomGraphColor::CherryPink, 247, 180, 198, "CherryPink"},
        {_CustomGraphColor::Emerald, 81, 216, 140, "Emerald"},
        {_CustomGraphColor::SkyBlue, 112, 217, 249, "SkyBlue"},
        {_CustomGraphColor::Vodka, 198, 188, 248, "Vodka"},
        {_CustomGraphColor::Buff, 241, 229, 131, "Buff"},
        {_CustomGraphColor::ParadisePink, 241, 57, 107, "ParadisePink"},
        {_CustomGraphColor::Green, 1, 172, 58, "Green"},
        {_CustomGraphColor::Blue, 0, 144, 196, "Blue"},
        {_CustomGraphColor::Violet, 133, 95, 240, "Violet"},
        {_CustomGraphColor::Citrine, 223, 203, 0, "Citrine"},
        {_CustomGraphColor::White, 255, 255, 255, "graph White"},
        {_CustomGraphColor::Black, 0, 0, 0, "graph Black"},
        {_CustomGraphColor::Malachite, 44, 248, 84, "Malachite"},
        {_CustomGraphColor::DazzleRose, 255, 68, 230, "DazzleRose"},
        {_CustomGraphColor::Sasquatch, 255, 72, 121, "Sasquatch"},
        {_CustomGraphColor::DarkPastelGreen, 0, 219, 73, "DarkPastelGreen"},
        {_CustomGraphColor::Cerulean, 0, 175, 239, "Cerulean"},
        {_CustomTextCtrlColor::text_fg_Default, 0, 0, 0, "fg"},
        {_CustomTextCtrlColor::text_fg_OnMouseHover, 0, 0, 0, "fg hover"},
        {_CustomTextCtrlColor::text_fg_OnMousePressed, 0, 0, 0, "fg pressed"},
        {_CustomTextCtrlColor::text_bg_Default, 255, 255, 255, "bg"},
        {_CustomTextCtrlColor::text_bg_OnMouseHover, 200, 230, 240, "bg hover"},
        {_CustomTextCtrlColor::text_bg_OnMousePressed, 255, 255, 255, "bg pressed"},
        {_CustomTextCtrlColor::text_border_Default, 100, 100, 100, "border"},
        {_CustomTextCtrlColor::text_border_OnMouseHover, 100, 100, 100, "border hover"},
        {_CustomTextCtrlColor::text_border_OnMousePressed, 0, 135, 170, "border pressed"},
        {_CustomTextCtrlColor2::text_fg_Default, 255, 255, 255, "dark fg"},
        {_CustomTextCtrlColor2::text_fg_OnMouseHover, 255, 255, 255, "dark fg hover"},
        {_CustomTextCtrlColor2::text_fg_OnMousePressed, 255, 255, 255, "dark fg pressed"},
        {_CustomTextCtrlColor2::text_bg_Default, 0, 0, 0, "dark bg"},
        {_CustomTextCtrlColor2::text_bg_OnMouseHover, 6, 20, 22, "dark bg hover"},
        {_CustomTextCtrlColor2::text_bg_OnMousePressed, 0, 0, 0, "dark bg pressed"},
        {_CustomTextCtrlColor2::text_border_Default, 100, 100, 100, "dark border"},
        {_CustomTextCtrlColor2::text_border_OnMouseHover, 0, 135, 170, "dark border hover"},
        {_CustomTextCtrlColor2::text_border_OnMousePressed, 0, 135, 170, "dark border pressed"},
    };
    for (const auto& c : colours)
        ExpectColour(c.colour, c.r, c.g, c.b, c.name);

    ASSERT_EQ(CD::waveformDataGraphColor.size(), 5u);
    ASSERT_EQ(CD::waveformFilterDataGraphColor.size(), 5u);
    EXPECT_EQ(CD::waveformDataGraphColor[0], _CustomGraphColor::CherryPink);
    EXPECT_EQ(CD::waveformDataGraphColor[4], _CustomGraphColor::Buff);
    EXPECT_EQ(CD::waveformFilterDataGraphColor[0], _CustomGraphColor::ParadisePink);
    EXPECT_EQ(CD::waveformFilterDataGraphColor[3], _CustomGraphColor::Violet);

    const struct {
        const wxBrush& brush;
        int r, g, b;
        const char* name;
    } brushes[] = {{_CustomBrush::OrangeRed, 100, 27, 0, "OrangeRed"},
                   {_CustomBrush::LimeGreen, 20, 80, 20, "LimeGreen"},
                   {_CustomBrush::DeepSkyBlue, 50, 205, 255, "DeepSkyBlue"},  // not the colour's 225
                   {_CustomBrush::LightYellow, 100, 100, 43, "LightYellow"},
                   {_CustomBrush::CustomGray, 50, 50, 50, "CustomGray"},
                   {_CustomBrush::CustomGray2, 100, 100, 100, "CustomGray2"},
                   {_CustomBrush::Black, 0, 0, 0, "Black"},
                   {_CustomBrush::White, 255, 255, 255, "White"}};
    for (const auto& b : brushes) {
        ASSERT_TRUE(b.brush.IsOk()) << b.name;
        EXPECT_EQ(b.brush.GetStyle(), wxBRUSHSTYLE_SOLID) << b.name;
        ExpectColour(b.brush.GetColour(), b.r, b.g, b.b, b.name);
    }
    CD::DestroyStyleObjects();
}

}  // namespace
