// A user calibration of a display: the simulated probe reads the colour
// patch window off the screen (as `mxsim --display` does) and measures the
// simulator's display model; the calibration window measures the four
// colours, the targets go to the instrument, and the calibrated channel
// then measures the white at its target.
#include <memory>
#include <string>

#include "CalibrationWindowKit.h"
#include "ScreenLookKit.h"
#include "support/GuiEnvironment.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("calibration_screen_usb_test");

using CalibrationWindowKit::BoxScript;
using CalibrationWindowKit::kOk;
using CalibrationWindowKit::Number;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using MX_SDK::ICIr;
using SubWindowsKit::Tr;

class CalibrationOnScreen : public CalibrationWindowKit::CalibrationMeasure {
protected:
    void TearDown() override
    {
        m_look.reset();
        CalibrationMeasure::TearDown();
    }
    // Measures the colour through its button; the start box is answered
    // once the patch shows the colour on the screen.
    void MeasureOnScreen(ICIr colour)
    {
        BoxScript boxes([this](const ShownBox&) {
            EXPECT_TRUE(TestSupport::WaitUntil([this] { return m_look->Shows(m_calib->colorWindow); },
                                               "the patch's colour on the screen"));
            return kOk;
        });
        PressMeasure(colour);
        EXPECT_EQ(boxes.shown.size(), 1u) << "only the start box";
    }
    double Measured(ICIr colour, FormCalib::FieldPart part) { return Number(m_calib->MeasuredField(colour, part)); }
    void Target(ICIr colour, double x, double y, double lv)
    {
        m_calib->TargetField(colour, FormCalib::PART_X)->ChangeValue(wxString::FromCDouble(x, 4));
        m_calib->TargetField(colour, FormCalib::PART_Y)->ChangeValue(wxString::FromCDouble(y, 4));
        m_calib->TargetField(colour, FormCalib::PART_LV)->ChangeValue(wxString::FromCDouble(lv, 3));
        m_calib->inputModified = true;
    }

    std::unique_ptr<SubWindowsKit::ScreenLook> m_look;
};

TEST_F(CalibrationOnScreen, AChannelFiveMatrixToAShiftedWhiteMeasuresTheWhiteAtItsTarget)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    m_look = std::make_unique<SubWindowsKit::ScreenLook>(*m_sim, mxsim::DisplayModel());
    ASSERT_TRUE(m_look->Ok());
    // White last, so that the patch shows it afterwards.
    for (ICIr colour : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White})
        MeasureOnScreen(colour);
    // The four measurements saw the display's four colours.
    EXPECT_NEAR(Measured(MX_SDK::ICIr_Red, FormCalib::PART_X), 0.64, 0.002);
    EXPECT_NEAR(Measured(MX_SDK::ICIr_Green, FormCalib::PART_Y), 0.60, 0.002);
    EXPECT_NEAR(Measured(MX_SDK::ICIr_Blue, FormCalib::PART_X), 0.15, 0.002);
    EXPECT_NEAR(Measured(MX_SDK::ICIr_White, FormCalib::PART_LV), 100.0, 0.1);

    for (ICIr colour : {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue})
        Target(colour, Measured(colour, FormCalib::PART_X), Measured(colour, FormCalib::PART_Y),
               Measured(colour, FormCalib::PART_LV));
    const double x = Measured(MX_SDK::ICIr_White, FormCalib::PART_X) + 0.01;
    const double y = Measured(MX_SDK::ICIr_White, FormCalib::PART_Y);
    const double lv = Measured(MX_SDK::ICIr_White, FormCalib::PART_LV);
    Target(MX_SDK::ICIr_White, x, y, lv);
    {
        BoxScript boxes([](const ShownBox&) { return kOk; });
        PressApply();
        ASSERT_EQ(boxes.shown.size(), 1u) << m_sim->Log().Dump();
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_USERCAL_SUCCESS"));
    }
    EXPECT_EQ(Channel(5).calMode, 2);

    // The white on channel 5, measured through the SDK.
    ASSERT_TRUE(m_look->Shows(m_calib->colorWindow)) << "the white patch is still on the screen";
    int channel = -1;
    ASSERT_EQ(m_wrapper->getMemoryChannelNo(channel), 0);
    ASSERT_EQ(channel, 5);
    MX_SDK::ColorMeasureData white;
    long ms = 0;
    ASSERT_EQ(m_wrapper->Measure(white, ms), 0);
    EXPECT_NEAR(white.getsX(), x, 0.0005);
    EXPECT_NEAR(white.getsY(), y, 0.0005);
    EXPECT_NEAR(white.getLv(), lv, 0.05);
    // The maker's channel still measures the display as it is.
    ASSERT_EQ(m_wrapper->setMemoryChannelNo(0), 0);
    MX_SDK::ColorMeasureData factory;
    ASSERT_EQ(m_wrapper->Measure(factory, ms), 0);
    EXPECT_NEAR(factory.getsX(), x - 0.01, 0.0005);
}

}  // namespace
