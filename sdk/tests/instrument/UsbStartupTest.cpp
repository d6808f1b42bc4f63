// The start-up sequence over an emulated USB instrument (run under
// umockdev-wrapper): the same commands as on the other links.
#include <gtest/gtest.h>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

TEST(UsbStartUp, Mx9)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    InstrumentBench b(golden::Mx9(), Link::Usb);
    golden::ExpectStartUp(b, golden::Mx9StartUp());
    char port[16];
    unsigned long size = sizeof port;
    EXPECT_EQ(b.mx->get_PortID(port, &size), 0);
    EXPECT_STREQ(port, "USB");
}

TEST(UsbStartUp, Mx7BodyWithThreeProbes)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    InstrumentBench b(golden::Mx7Body(), Link::Usb);
    golden::ExpectStartUp(b, golden::Mx7BodyStartUp());
    EXPECT_EQ(b.mx->Measure(), 0);
}

}  // namespace
