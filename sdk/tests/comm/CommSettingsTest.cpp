// The settings table of CommOpen, on the settings themselves: a pty forces 8
// data bits without parity, so what it shows cannot tell CS7 from CS8.
#include <gtest/gtest.h>

#include "SerialSettings.h"

namespace {

// Checks how the serial settings are built from a device's previous ones, without a device. The
// starting state here has the unwanted options switched on: parity, two stop bits, flow control,
// line editing and character translation. A result is therefore right only if the builder clears
// what it does not need as well as setting what it does. The last test covers the conversion of
// speeds to termios constants.
termios DeviceDefaults()
{
    termios t{};
    t.c_iflag = ICRNL | IXON;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD | HUPCL | PARENB | PARODD | CSTOPB | CRTSCTS;
    t.c_lflag = ICANON | ECHO | ISIG;
    cfsetspeed(&t, B9600);
    return t;
}

// Arguments for the builder and the flags expected from them. The odd member counts only when
// parity is on.
struct FrameCase {
    unsigned char dataBits, parity, stopBits;
    tcflag_t size;
    bool parityOn, odd, twoStops;
};

class SettingsFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SettingsFrame, DataBitsParityAndStopBits)
{
    const FrameCase& c = GetParam();
    termios t{};
    ASSERT_EQ(mxcomm::BuildSerialSettings(DeviceDefaults(), 38400, c.dataBits, c.parity, c.stopBits, 0, &t), 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parityOn);
    // Without parity the odd flag has no effect, so its value is left open.
    if (c.parityOn) {
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.odd);
    }
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ(cfgetispeed(&t), B38400);
    EXPECT_EQ(cfgetospeed(&t), B38400);
    // CLOCAL makes the port ignore the modem status lines, and CREAD enables the receiver.
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & ICRNL, 0u);
    // With both at zero a read returns at once with whatever has arrived, even nothing, so waiting
    // has to be done elsewhere.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

// Parity 1 is odd and 2 is even, while 0, 3 and 4 mean none. Stop bits 0 and 1 both give one, and
// 2 gives two.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFrame,
    ::testing::Values(FrameCase{5, 0, 1, CS5, false, false, false}, FrameCase{6, 0, 1, CS6, false, false, false},
                      FrameCase{7, 2, 2, CS7, true, false, true}, FrameCase{8, 0, 0, CS8, false, false, false},
                      FrameCase{8, 1, 1, CS8, true, true, false}, FrameCase{8, 2, 1, CS8, true, false, false},
                      FrameCase{8, 3, 1, CS8, false, false, false}, FrameCase{8, 4, 2, CS8, false, false, true}));

TEST(Settings, FlowControlModes)
{
    termios t{};
    // Mode 0 must remove both the hardware and the software flow control that the starting state
    // carries.
    ASSERT_EQ(mxcomm::BuildSerialSettings(DeviceDefaults(), 38400, 7, 2, 2, 0, &t), 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);

    ASSERT_EQ(mxcomm::BuildSerialSettings(DeviceDefaults(), 38400, 7, 2, 2, 1, &t), 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);

    // Mode 3 is software flow control: it swaps CRTSCTS for the three input flags and sets the
    // usual XON and XOFF characters, 0x11 and 0x13.
    ASSERT_EQ(mxcomm::BuildSerialSettings(DeviceDefaults(), 38400, 7, 2, 2, 3, &t), 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), static_cast<tcflag_t>(IXON | IXOFF | IXANY));
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);

    // Mode 2 is refused with 6, the code CommOpen also gives when settings cannot be applied.
    EXPECT_EQ(mxcomm::BuildSerialSettings(DeviceDefaults(), 38400, 7, 2, 2, 2, &t), 6u) << "DTR/DSR";
}

TEST(Settings, EveryInstrumentSpeedHasItsConstant)
{
    const struct {
        unsigned long rate;
        speed_t constant;
    } speeds[] = {{600, B600},       {1200, B1200},     {2400, B2400},     {4800, B4800},
                  {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                  {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto& s : speeds) {
        // B0 is none of the expected constants, so a call that stores nothing is noticed.
        speed_t got = B0;
        EXPECT_TRUE(mxcomm::SpeedConstant(s.rate, &got)) << s.rate;
        EXPECT_EQ(got, s.constant) << s.rate;
    }
    speed_t got;
    EXPECT_FALSE(mxcomm::SpeedConstant(0, &got));
    // No rounding to the nearest speed: one more than 38400 is refused.
    EXPECT_FALSE(mxcomm::SpeedConstant(38401, &got));
}

}  // namespace
