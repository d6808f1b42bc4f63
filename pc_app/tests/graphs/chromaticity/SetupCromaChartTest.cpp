// The chart options' defaults, taken from the x, y records whatever another
// diagram holds.
#include <gtest/gtest.h>

#include "graphs/Chromaticity.h"
#include "graphs/SetupCromaChart.h"

namespace {

TEST(SetupCromaChart, DefaultsAndACopyOfSRGB)
{
    const Chroma::ColorSystem srgb = Chroma::Chromaticity().sRGB_D65;

    // A u'v' diagram with a changed record before.
    Chroma::Chromaticity other;
    other.Init(true);
    other.sRGB_D65.xRed = 0.0;

    Chroma::SetupCromaChart setup;
    EXPECT_DOUBLE_EQ(other._xMax, 0.7);
    EXPECT_EQ(setup.m_colorSystem.xRed, srgb.xRed);
    EXPECT_EQ(setup.m_colorSystem.yRed, srgb.yRed);
    EXPECT_EQ(setup.m_colorSystem.xBlue, srgb.xBlue);
    EXPECT_EQ(setup.m_colorSystem.xWhite, srgb.xWhite);
    EXPECT_EQ(setup.m_colorSystem.yWhite, srgb.yWhite);
    EXPECT_EQ(setup.m_colorSystem.gamma, srgb.gamma);
    EXPECT_FALSE(setup.m_drawMode);
    EXPECT_TRUE(setup.m_gridLine);
    EXPECT_TRUE(setup.m_wavelengthValue);
    EXPECT_EQ(setup.m_gamma, 1.0);
    EXPECT_EQ(setup.m_size, 330);
    EXPECT_EQ(setup.m_backgroundColour, wxColour(0, 0, 0, 255));
    EXPECT_EQ(setup.m_backgroundColour.Alpha(), 255);

    // The copy is the set-up's own.
    setup.m_colorSystem.xGreen = 0.5;
    EXPECT_EQ(other.sRGB_D65.xGreen, srgb.xGreen);
    EXPECT_EQ(Chroma::Chromaticity().sRGB_D65.xGreen, srgb.xGreen);
}

}  // namespace
