// Constant tables and the style objects of the GUI.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/init.h>

#include "core/ConstData.h"

#ifdef CORE3_WITH_SDK_COLOUR
#include "ColorCalc.h"
#endif

namespace CD = Chroma::ConstData;

namespace {

TEST(ConstDataLists, SamplingAndWeightingLists)
{
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_ADC_1, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_ADC_2, (std::vector<int>{64, 128, 256, 512, 1024, 2048}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_AFE_1,
              (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_AFE_2, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192}));
    EXPECT_EQ(CD::WAVEFORM_SAMPLING_NUMBER_9A,
              (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144}));
    EXPECT_EQ(CD::JEITA_NUM, (std::vector<int>{64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}));
    EXPECT_EQ(CD::JEITA_SPEED, (std::vector<double>{0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                                    0.9,  1,    2,    3,   4,   5,   6,   7,   8,   9,   10}));
    ASSERT_EQ(CD::VRR_WEIGHTING_FACTOR.size(), 2u);
    EXPECT_EQ(CD::VRR_WEIGHTING_FACTOR[0], "ICDM");
    EXPECT_EQ(CD::VRR_WEIGHTING_FACTOR[1], "User");
    for (double v : CD::ErrorValues_Color)
        EXPECT_TRUE(std::isinf(v) && v > 0);
    EXPECT_TRUE(std::isinf(MXSDK2ErrorValues::Lv_LvfL));
    EXPECT_TRUE(std::isinf(MXSDK2ErrorValues::FlickerJEITA_spectrum));
    EXPECT_EQ(Chroma::_RangeInString::range_max_interval_sec, "7259");
    EXPECT_EQ(Chroma::_RangeInString::range_max_meas_data, "4,000");
    EXPECT_EQ(Chroma::_RangeInString::range_max_wait_gamma, "36,000");
    EXPECT_EQ(Chroma::_RangeInString::range_man_max_val, "4,000.0");
}

TEST(ConstDataMatrices, Bt709MatrixInvertsThePrimaries)
{
    EXPECT_EQ(CD::ITU_D65[0][0], 3.0527);
    EXPECT_EQ(CD::ITU_D65[2][2], 1.069);
    // XYZ of D65 (Y = 1) gives RGB 1, 1, 1 through the BT.709 matrix.
    const double x = CD::CCIR709[3][0], y = CD::CCIR709[3][1];
    EXPECT_NEAR(CD::CCIR709[3][2], 1 - x - y, 1e-12);
    const double XYZ[3] = {x / y, 1, (1 - x - y) / y};
    for (int row = 0; row < 3; ++row) {
        const double rgb = CD::CCIR709[row][0] * XYZ[0] + CD::CCIR709[row][1] * XYZ[1] + CD::CCIR709[row][2] * XYZ[2];
        EXPECT_NEAR(rgb, 1, 2e-3) << row;
    }
}

TEST(ConstDataIsotemperature, TellingRows)
{
    const struct {
        int row;
        double u2, v2, c2, u10, v10, c10;
    } rows[] = {{0, 0.180046, 0.263577, -4.09562, 0.177107, 0.265867, -3.15533},
                {10, 0.190312, 0.293293, -2.08544, 0.189114, 0.294169, -1.77276},
                {20, 0.211423, 0.323126, -0.981592, 0.212334, 0.32323, -0.898173},
                {40, 0.272179, 0.354069, -0.229137, 0.275373, 0.354072, -0.23059},
                {62, 0.34353, 0.360531, 0.002674, 0.344483, 0.360769, -0.002267},
                {64, 0.349746, 0.360483, 0.012722, 0.350279, 0.360752, 0.008108}};
    for (const auto* t : {&CD::TC2_U, &CD::TC2_V, &CD::TC2_C, &CD::TC10_U, &CD::TC10_V, &CD::TC10_C})
        ASSERT_EQ(t->size(), 65u);
    for (const auto& r : rows) {
        EXPECT_EQ(CD::TC2_U[r.row], r.u2) << r.row;
        EXPECT_EQ(CD::TC2_V[r.row], r.v2) << r.row;
        EXPECT_EQ(CD::TC2_C[r.row], r.c2) << r.row;
        EXPECT_EQ(CD::TC10_U[r.row], r.u10) << r.row;
        EXPECT_EQ(CD::TC10_V[r.row], r.v10) << r.row;
        EXPECT_EQ(CD::TC10_C[r.row], r.c10) << r.row;
    }
}

// CIE 1960 u, v of the Planckian radiator at `mired` and the negative locus
// slope there, from the CIE tables at 1 nm over 360..830 nm (a wider range
// and finer step than the table's own): an independent check of the rule.
struct Planck {
    double u, v, c;
};

std::vector<std::array<double, 4>> LoadCmf(const std::string& file)
{
    std::ifstream in(std::string(CORE3_CMF_DIR) + "/" + file);
    std::vector<std::array<double, 4>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::array<double, 4> r{};
        char comma;
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        s >> r[0] >> comma >> r[1] >> comma >> r[2] >> comma >> r[3];
        rows.push_back(r);
    }
    return rows;
}

Planck PlanckAt(const std::vector<std::array<double, 4>>& cmf, double mired)
{
    auto uv = [&](double m) {
        double X = 0, Y = 0, Z = 0;
        for (const auto& r : cmf) {
            const double nm = r[0];
            const double s = m == 0 ? std::pow(nm, -4) : m * std::pow(nm, -5) / std::expm1(14388.0 * m / 1e3 / nm);
            X += s * r[1];
            Y += s * r[2];
            Z += s * r[3];
        }
        const double d = X + 15 * Y + 3 * Z;
        return std::array<double, 2>{4 * X / d, 6 * Y / d};
    };
    const double h = 0.01;
    const auto p = uv(mired), a = uv(mired + h), b = uv(mired > 0 ? mired - h : mired);
    const double du = a[0] - b[0], dv = a[1] - b[1];
    return {p[0], p[1], -dv / du};
}

TEST(ConstDataIsotemperature, RowsArePlanckianPointsAndSlopes)
{
    const auto cmf2 = LoadCmf("cie1931-2deg-cmf-1nm.csv");
    const auto cmf10 = LoadCmf("cie1964-10deg-cmf-1nm.csv");
    ASSERT_EQ(cmf2.size(), 471u);
    ASSERT_EQ(cmf10.size(), 471u);
    for (int i = 0; i < 65; ++i) {
        const Planck p2 = PlanckAt(cmf2, 10.0 * i), p10 = PlanckAt(cmf10, 10.0 * i);
        EXPECT_NEAR(CD::TC2_U[i], p2.u, 1e-4) << i;
        EXPECT_NEAR(CD::TC2_V[i], p2.v, 1e-4) << i;
        EXPECT_NEAR(CD::TC2_C[i], p2.c, 0.02 + 0.005 * std::fabs(p2.c)) << i;
        EXPECT_NEAR(CD::TC10_U[i], p10.u, 1e-4) << i;
        EXPECT_NEAR(CD::TC10_V[i], p10.v, 1e-4) << i;
        EXPECT_NEAR(CD::TC10_C[i], p10.c, 0.02 + 0.005 * std::fabs(p10.c)) << i;
    }
}

#ifdef CORE3_WITH_SDK_COLOUR
// One generator writes both tables from the same rows, each number in its
// shortest exact form: the same doubles, by construction.
TEST(ConstDataIsotemperature, SameTableAsTheCalculationLibrary)
{
    for (int i = 0; i < 65; ++i) {
        EXPECT_EQ(tableTcp_02[i].mk, 10 * i);
        EXPECT_EQ(CD::TC2_U[i], tableTcp_02[i].u) << i;
        EXPECT_EQ(CD::TC2_V[i], tableTcp_02[i].v) << i;
        EXPECT_EQ(CD::TC2_C[i], tableTcp_02[i].t) << i;
        EXPECT_EQ(CD::TC10_U[i], tableTcp_10[i].u) << i;
        EXPECT_EQ(CD::TC10_V[i], tableTcp_10[i].v) << i;
        EXPECT_EQ(CD::TC10_C[i], tableTcp_10[i].t) << i;
    }
}
#endif

// ---- Style objects ----

void ExpectColour(const wxColour& c, int r, int g, int b, const char* name)
{
    EXPECT_TRUE(c.IsOk()) << name;
    EXPECT_EQ(c.Red(), r) << name;
    EXPECT_EQ(c.Green(), g) << name;
    EXPECT_EQ(c.Blue(), b) << name;
    EXPECT_EQ(c.Alpha(), wxALPHA_OPAQUE) << name;
}

TEST(ConstDataStyle, CreatedWhenTheToolkitStartsAndReleasedBeforeItEnds)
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

TEST(ConstDataStyle, ColoursAndBrushes)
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
