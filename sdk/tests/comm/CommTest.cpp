// libMXSDK2Comm against real pseudo-terminal pairs: the test plays the
// instrument on the master side.
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Descriptors.h"
#include "MXSDK2Comm.h"
#include "PtyPair.h"
#include "mxtest/Wait.h"

using commtest::MsSince;
using commtest::PtyPair;
using fdtest::OpenDescriptorsOf;
using Clock = std::chrono::steady_clock;

namespace {

// The instrument's default line: 38400 bit/s, 7 data bits, even parity, two
// stop bits, RTS/CTS.
unsigned int OpenDefault(const char* path) { return CommOpen(path, 38400, 7, 2, 2, 1); }

// Checks the library's calls one by one on a pseudo-terminal whose master end the test holds, so
// every byte and every hang-up is under its control. The fixture opens the slave path with the
// default line and closes it afterwards; table-driven suites cover the accepted and refused
// settings on pairs of their own. Reading works only while armed: a write arms it, a cancel or a
// new open disarms it, and most read tests therefore begin with a command that is written and
// drained. Return codes are compared exactly, since they tell time-out, hang-up, cancelled read,
// full buffer and closed path apart.
class CommPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        ASSERT_EQ(OpenDefault(pty.path()), 0u);
    }
    void TearDown() override { CommClose(pty.path()); }

    // A command written and taken off the line, so that reading is armed.
    void Command(const char* text = "STR,18\r")
    {
        ASSERT_EQ(CommWrite(pty.path(), text, std::strlen(text), 1), 0u);
        // Draining the command also proves that it went out. A fatal failure here leaves just this
        // helper, and the calling test goes on.
        ASSERT_EQ(pty.Receive(20), text);
    }

    unsigned long Waiting()
    {
        // The odd start value shows up in the result if the call succeeds without setting the
        // size; a start of 0 would look like an empty queue.
        unsigned long size = 12345;
        EXPECT_EQ(CommReadSize(pty.path(), &size), 0u);
        return size;
    }

    PtyPair pty;
    char buffer[256] = {};
};

// ---- open: the table of line settings -------------------------------------

struct LineCase {
    // Becomes the last part of the test name, so it must be unique within its table and made of
    // letters, digits or underscores.
    const char* name;
    unsigned long speed;
    // The termios speed expected after the open. The refused cases never read it and carry B0
    // where no constant fits.
    speed_t constant;
    // Passed to CommOpen as they stand. For parity, 1 is odd, 2 is even, and 0, 3 and 4 all mean
    // none.
    unsigned char dataBits, parity, stopBits;
    // 0 is none, 1 is RTS/CTS and 3 is XON/XOFF; 2 is among the refused values.
    int flowControl;
};

// gtest finds this by argument-dependent lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommOpenTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommOpenTable, AppliesSettingsAndRestoresThemAtClose)
{
    const LineCase& c = GetParam();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // The line first gets settings that the open has to change, so that the restore at close can
    // be seen. In the speed4800 case the speeds are equal, and ICANON and ECHO carry the proof.
    termios before = pty.Settings();
    cfsetspeed(&before, B4800);
    before.c_lflag |= ICANON | ECHO;
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &before), 0);

    ASSERT_EQ(CommOpen(pty.path(), c.speed, c.dataBits, c.parity, c.stopBits, c.flowControl), 0u);
    // Terminal settings belong to the device and not to a descriptor, so the pair sees what the
    // library set through its own one.
    const termios t = pty.Settings();
    EXPECT_EQ(cfgetospeed(&t), c.constant);
    EXPECT_EQ(cfgetispeed(&t), c.constant);
    // Both 0 and 1 mean one stop bit; CSTOPB may be set for 2 alone.
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stopBits == 2);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.flowControl == 1);
    const tcflag_t xonxoff = IXON | IXOFF | IXANY;
    // All three bits must be set together for XON/XOFF and all be clear otherwise. Left on, they
    // would take 0x11 and 0x13 out of binary replies.
    EXPECT_EQ(t.c_iflag & xonxoff, c.flowControl == 3 ? xonxoff : 0u);
    if (c.flowControl == 3) {
        EXPECT_EQ(t.c_cc[VSTART], 0x11);
        EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    }
    // A pty keeps PARODD although it forces 8 bits without parity.
    if (c.parity == 1) {
        EXPECT_NE(t.c_cflag & PARODD, 0u);
    }
    if (c.parity == 2) {
        EXPECT_EQ(t.c_cflag & PARODD, 0u);
    }
    // ICANON would hold input back until a line ends, ECHO would send replies back to the
    // instrument, and ISIG would turn bytes such as 0x03 into signals.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // Output processing could rewrite line ends in the commands.
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // With VMIN and VTIME both 0 a read returns at once with whatever is there, possibly nothing,
    // so these settings give no waiting of their own and time-outs have to be kept outside read().
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);

    ASSERT_EQ(CommClose(pty.path()), 0u);
    const termios after = pty.Settings();
    // The values set before the open must be back, not merely some cooked mode.
    EXPECT_EQ(cfgetospeed(&after), B4800);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
}

// The first twelve rows vary the speed on the default line; the others stay at 38400 and vary one
// setting from 8 data bits, no parity, one stop bit. The data bits have no check of their own, as
// a pty forces 8, so data5 to data8 show that the open accepts them.
const LineCase kLineCases[] = {
    {"speed600", 600, B600, 7, 2, 2, 1},          {"speed1200", 1200, B1200, 7, 2, 2, 1},
    {"speed2400", 2400, B2400, 7, 2, 2, 1},       {"speed4800", 4800, B4800, 7, 2, 2, 1},
    {"speed9600", 9600, B9600, 7, 2, 2, 1},       {"speed19200", 19200, B19200, 7, 2, 2, 1},
    {"speed38400", 38400, B38400, 7, 2, 2, 1},    {"speed57600", 57600, B57600, 7, 2, 2, 1},
    {"speed115200", 115200, B115200, 7, 2, 2, 1}, {"speed230400", 230400, B230400, 7, 2, 2, 1},
    {"speed460800", 460800, B460800, 7, 2, 2, 1}, {"speed921600", 921600, B921600, 7, 2, 2, 1},
    {"data5", 38400, B38400, 5, 0, 1, 0},         {"data6", 38400, B38400, 6, 0, 1, 0},
    {"data7", 38400, B38400, 7, 0, 1, 0},         {"data8", 38400, B38400, 8, 0, 1, 0},
    {"parityNone0", 38400, B38400, 8, 0, 1, 0},   {"parityOdd", 38400, B38400, 8, 1, 1, 0},
    {"parityEven", 38400, B38400, 8, 2, 1, 0},    {"parityNone3", 38400, B38400, 8, 3, 1, 0},
    {"parityNone4", 38400, B38400, 8, 4, 1, 0},   {"stop0", 38400, B38400, 8, 0, 0, 0},
    {"stop1", 38400, B38400, 8, 0, 1, 0},         {"stop2", 38400, B38400, 8, 0, 2, 0},
    {"flowNone", 38400, B38400, 8, 0, 1, 0},      {"flowRtsCts", 38400, B38400, 8, 0, 1, 1},
    {"flowXonXoff", 38400, B38400, 8, 0, 1, 3},
};
INSTANTIATE_TEST_SUITE_P(Values, CommOpenTable, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A class of its own gives the refused values their own suite, so that they are not run through
// the test of the accepted ones.
class CommOpenRefused : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommOpenRefused, Returns6AndClosesTheDevice)
{
    const LineCase& c = GetParam();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // The pair holds the slave open itself, so the count is compared with its value before the
    // call and not with 0.
    const int before = OpenDescriptorsOf(pty.path());
    EXPECT_EQ(CommOpen(pty.path(), c.speed, c.dataBits, c.parity, c.stopBits, c.flowControl), 6u);
    EXPECT_EQ(OpenDescriptorsOf(pty.path()), before);
    // Nothing was registered: the path is not open.
    EXPECT_EQ(CommWrite(pty.path(), "X\r", 2, 0), 4u);
    // The refused open may leave no exclusive claim behind, or this one would fail.
    EXPECT_EQ(OpenDefault(pty.path()), 0u);
    EXPECT_EQ(CommClose(pty.path()), 0u);
}

const LineCase kRefusedCases[] = {
    {"data4", 38400, B38400, 4, 2, 2, 1},
    {"data9", 38400, B38400, 9, 2, 2, 1},
    {"parity5", 38400, B38400, 7, 5, 2, 1},
    {"stop3", 38400, B38400, 7, 2, 3, 1},
    {"flowDtrDsr", 38400, B38400, 7, 2, 2, 2},
    {"flow4", 38400, B38400, 7, 2, 2, 4},
    {"flowNegative", 38400, B38400, 7, 2, 2, -1},
    {"speedNonStandard", 12345, B0, 7, 2, 2, 1},
    {"speedZero", 0, B0, 7, 2, 2, 1},
};
INSTANTIATE_TEST_SUITE_P(Values, CommOpenRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommOpen, FailsWithCode1ForWhatCannotBeOpenedOrClaimed)
{
    EXPECT_EQ(CommOpen(nullptr, 38400, 7, 2, 2, 1), 1u);
    EXPECT_EQ(OpenDefault("/nonexistent/ttyMX"), 1u);
    // Not a terminal: the exclusive claim fails, and nothing stays open.
    const int before = OpenDescriptorsOf("/dev/null");
    // /dev/null exists and can be opened, so this gets past the point where the missing device
    // fails.
    EXPECT_EQ(OpenDefault("/dev/null"), 1u);
    EXPECT_EQ(OpenDescriptorsOf("/dev/null"), before);
    EXPECT_EQ(CommWrite("/dev/null", "X", 1, 0), 4u);
}

TEST_F(CommPort, SecondOpenOfAnOpenPathReturns3AndLeavesThePortAlone)
{
    EXPECT_EQ(OpenDefault(pty.path()), 3u);
    // Other settings are passed on purpose: the speed read back below must still be 38400, which
    // shows that the refused call did not touch the line.
    EXPECT_EQ(CommOpen(pty.path(), 9600, 8, 0, 1, 0), 3u);
    const termios t = pty.Settings();
    EXPECT_EQ(cfgetospeed(&t), B38400);
    // A full exchange shows that the first open still works and is still armed by a write.
    Command("IDO\r");
    ASSERT_TRUE(pty.Send("OK00\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00\r");
}

TEST_F(CommPort, ReopensAfterCloseWithAWorkingPort)
{
    ASSERT_EQ(CommClose(pty.path()), 0u);
    ASSERT_EQ(OpenDefault(pty.path()), 0u);
    // Reading starts disarmed again on the new open.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 11u);
    Command();
    ASSERT_TRUE(pty.Send("OK00,0\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00,0\r");
}

// Another process may not open the device while the library holds it. Root
// passes TIOCEXCL with CAP_SYS_ADMIN, so the child gives that up first.
TEST_F(CommPort, ClaimsTheDeviceExclusively)
{
    // TIOCGEXCL reads the exclusive flag of the terminal, so the pair's own descriptor can see the
    // claim made through the library's.
    int exclusive = 0;
    ASSERT_EQ(ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Process id 0 addresses the calling thread, here the only one in the child.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0)
            _exit(3);
        // Capabilities are spread over 32-bit words. CAP_SYS_ADMIN is number 21, so 21 / 32 picks
        // word 0 and 21 % 32 picks bit 21.
        data[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
        // It has to go from the permitted set as well, because the kernel refuses an effective
        // capability that is not permitted.
        data[CAP_SYS_ADMIN / 32].permitted &= ~(1u << (CAP_SYS_ADMIN % 32));
        if (syscall(SYS_capset, &header, data) != 0)
            _exit(3);
        // O_NOCTTY keeps the device from becoming the child's controlling terminal, and O_NONBLOCK
        // keeps the open from waiting for a carrier.
        const int fd = open(pty.path(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // _exit ends the child without running the exit handlers and stream flushes it inherited
        // from the test program. 0 means refused with EBUSY, 1 any other outcome; 3 above means
        // that the capability could not be dropped.
        _exit(fd < 0 && errno == EBUSY ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child exited by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the second open was not refused with EBUSY";
}

// ---- writing ----------------------------------------------------------------

TEST_F(CommPort, WriteSendsTheTextUpToItsNulWhateverTheLength)
{
    // The length 3 would cut the command to "STR"; all 7 bytes must arrive, so the NUL decides.
    // Below, a length of 0 does not make the write empty either.
    EXPECT_EQ(CommWrite(pty.path(), "STR,18\r", 3, 1), 0u);
    EXPECT_EQ(pty.Receive(), "STR,18\r");
    EXPECT_EQ(CommWrite(pty.path(), "MDS,0\r", 0, 0), 0u);
    EXPECT_EQ(pty.Receive(), "MDS,0\r");
}

TEST_F(CommPort, EmptyWriteSendsNothingAndArmsReading)
{
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 11u) << "disarmed before any write";
    // Nothing goes out, yet reading is armed: a caller can wait for more data without sending a
    // command.
    EXPECT_EQ(CommWrite(pty.path(), "", 0, 1), 0u);
    EXPECT_EQ(pty.Receive(50), "");
    ASSERT_TRUE(pty.Send("OK00\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00\r");

    // Reading is disarmed again, so the success below has to come from the write with the null
    // text.
    ASSERT_EQ(CommCancelRead(pty.path()), 0u);
    EXPECT_EQ(CommWrite(pty.path(), nullptr, 0, 1), 0u);
    ASSERT_TRUE(pty.Send("OK00\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
}

TEST_F(CommPort, WriteFailsWith7WhenTheLineIsGone)
{
    pty.CloseMaster();
    // A lost line gives 7 for a write, whereas a read on such a line gives 8.
    EXPECT_EQ(CommWrite(pty.path(), "IDO\r", 4, 1), 7u);
}

// ---- reading lines ------------------------------------------------------------

TEST_F(CommPort, DisarmedReadReturns11AfterOnePass)
{
    const auto start = Clock::now();
    // The 5000 ms time-out must not be waited for: both calls together have to end within 1000 ms.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 5000, 1), 11u);
    unsigned long got = 99;
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 4, 5000, &got, 1), 11u);
    // The count is set to 0 on this failure too, so the 99 does not survive.
    EXPECT_EQ(got, 0u);
    EXPECT_LT(MsSince(start), 1000);
}

TEST_F(CommPort, ReadStopsAtTheWantedCrAndLeavesTheRest)
{
    Command();
    ASSERT_TRUE(pty.Send("OK\r\nA\r"));
    // The fill makes sure that the NUL compared below was written by the read and is not left over
    // from the zeroed buffer.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 2, 1000, 1), 0u);
    // Two CRs are wanted and found: 6 characters and the NUL. The LF between them is plain data
    // and ends no line.
    EXPECT_EQ(std::string(buffer, 7), std::string("OK\r\nA\r\0", 7));

    ASSERT_TRUE(pty.Send("OK\r\nA\r"));
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_EQ(std::string(buffer, 4), std::string("OK\r\0", 4));
    // After "OK\r" the 3 bytes LF, A and CR are left.
    EXPECT_EQ(Waiting(), 3u);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    // The LF after a CR is not skipped; it begins the next line.
    EXPECT_STREQ(buffer, "\nA\r");
}

// A read takes all the line holds at once: what it got beyond its reply
// is the next read's, whichever kind that is, survives a cancelled read,
// and goes with a discard.
TEST_F(CommPort, BytesBeyondAReplyStayForTheNextRead)
{
    Command();
    // The length of 18 ends the text within its last word: 7 bytes of the first line, 3 binary
    // bytes, 5 of "OK01\r" and then "RES".
    ASSERT_TRUE(pty.Send(std::string("OK00,2\r\x01\x02\x03OK01\rREST\r", 18)));
    pty.Receive(20);  // all of it in the queue before the first read
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00,2\r");
    // 18 - 7 = 11: the size has to include bytes already taken from the terminal and held for the
    // next read.
    EXPECT_EQ(Waiting(), 11u);
    unsigned long got = 0;
    // A byte read gets the bytes that the line read left over, so both kinds must draw on the same
    // store.
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 3, 1000, &got, 1), 0u);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(buffer, 3), "\x01\x02\x03");
    // Cancelling disarms reading but drops no data; "OK01\r" is still delivered once the empty
    // write has armed it again.
    ASSERT_EQ(CommCancelRead(pty.path()), 0u);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 11u);
    ASSERT_EQ(CommWrite(pty.path(), "", 0, 1), 0u);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK01\r");
    // The remaining "RES" has to go here, or the next line would read "RESNEXT".
    EXPECT_EQ(CommDiscardInput(pty.path(), 0, 0), 0u);
    EXPECT_EQ(Waiting(), 0u);
    ASSERT_TRUE(pty.Send("NEXT\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "NEXT\r");
}

TEST_F(CommPort, AllBitsLineCountCollectsEverythingUntilTheTimeOut)
{
    Command();
    ASSERT_TRUE(pty.Send("OK00\rDATA\r\nTAIL"));
    const auto start = Clock::now();
    // With this count the time-out is the normal end, so the result is 0 and not 10, and the CRs
    // on the way do not stop the read.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, ULONG_MAX, 200, 1), 0u);
    EXPECT_GE(MsSince(start), 200);
    EXPECT_STREQ(buffer, "OK00\rDATA\r\nTAIL");
}

TEST_F(CommPort, TimeOutReturns10WithThePartialTextTerminated)
{
    Command();
    ASSERT_TRUE(pty.Send("OK00,1"));
    const auto start = Clock::now();
    // The partial text is delivered and taken off the line: the next read starts at "A" and does
    // not see "OK00,1" again.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 150, 1), 10u);
    EXPECT_GE(MsSince(start), 150);
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_STREQ(buffer, "OK00,1");
    // A line count of 0 is never reached.
    ASSERT_TRUE(pty.Send("A\rB\r"));
    // Both CRs are passed over, since the count is already above 0 at the first one, and the read
    // ends by time-out.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 0, 100, 1), 10u);
    EXPECT_STREQ(buffer, "A\rB\r");
}

TEST_F(CommPort, ReadFailsWith8WhenTheLineIsGone)
{
    Command();
    pty.CloseMaster();
    const auto start = Clock::now();
    // The hang-up is reported as 8, which tells the caller that waiting longer would not help, as
    // it might after a 10.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 5000, 1), 8u);
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 4, 5000, 1), 8u);
    EXPECT_LT(MsSince(start), 1000) << "a hung-up line must not be polled until the time-out";
}

// ---- reading byte counts ----------------------------------------------------

TEST_F(CommPort, ReadBytesTakesExactlyTheCountAndTerminatesIt)
{
    Command();
    // The data holds a NUL, a CR and an LF among the first 8 bytes; none of them may end a read by
    // count. The ninth byte, Z, must stay on the line.
    ASSERT_TRUE(pty.Send(std::string("\x01\x02\x00\x0D\xFF\x7F\x0A\x41Z", 9)));
    std::memset(buffer, 'z', sizeof buffer);
    unsigned long got = 0;
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 8, 1000, &got, 1), 0u);
    EXPECT_EQ(got, 8u);
    // The ninth byte compared is the NUL that the read adds behind the 8 data bytes.
    EXPECT_EQ(std::string(buffer, 9), std::string("\x01\x02\x00\x0D\xFF\x7F\x0A\x41\0", 9));
    EXPECT_EQ(Waiting(), 1u);
    // Further reads need no new write.
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "Z");
}

TEST_F(CommPort, ReadBytesTimesOutWithWhatArrived)
{
    Command();
    ASSERT_TRUE(pty.Send("abc"));
    unsigned long got = 0;
    // The count tells how many of the 8 bytes are valid, which the text alone could not show if
    // the data held a NUL.
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 8, 150, &got, 1), 10u);
    EXPECT_EQ(got, 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(CommPort, ReadBytesWithTimeOut0EndsAtOnceWhenNothingWaits)
{
    Command();
    const auto start = Clock::now();
    unsigned long got = 7;
    // Here 0 means no waiting. For CommRead the same value stands for the default time-out, so the
    // two calls must not be treated alike.
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 4, 0, &got, 1), 10u);
    EXPECT_EQ(got, 0u);
    EXPECT_LT(MsSince(start), 200);
}

TEST_F(CommPort, ReadSizeReportsTheInputQueue)
{
    EXPECT_EQ(Waiting(), 0u);
    ASSERT_TRUE(pty.Send("12345"));
    pty.Receive(20);  // let the bytes settle in the queue
    EXPECT_EQ(Waiting(), 5u);
    // A missing result pointer is answered with a code and not written through.
    EXPECT_EQ(CommReadSize(pty.path(), nullptr), 8u);
}

// ---- the caller's buffer bounds every read -----------------------------------

TEST_F(CommPort, LineReadNeverWritesPastTheCapacity)
{
    Command();
    // Only the first 8 of the 16 bytes are offered as capacity; the rest is filled with marks that
    // reveal a write past the end.
    char guarded[16];
    std::memset(guarded, '#', sizeof guarded);
    ASSERT_TRUE(pty.Send("ABCDEFGHIJ\r"));
    // 11 bytes arrive for a capacity of 8, so 7 of them and the NUL are stored and 12 reports the
    // cut.
    EXPECT_EQ(CommRead(pty.path(), guarded, 8, 1, 1000, 1), 12u);
    EXPECT_EQ(std::string(guarded, 8), std::string("ABCDEFG\0", 8));
    EXPECT_EQ(std::string(guarded + 8, 8), "########");

    // A reply of capacity - 1 bytes fits exactly.
    pty.Receive(20);
    // Drops whatever the terminal still holds of the long line, so that the next read begins with
    // "ABCDEF".
    tcflush(pty.slave(), TCIFLUSH);
    ASSERT_TRUE(pty.Send("ABCDEF\r"));
    // 6 letters and the CR make 7 = 8 - 1, the longest reply that still succeeds.
    EXPECT_EQ(CommRead(pty.path(), guarded, 8, 1, 1000, 1), 0u);
    EXPECT_EQ(std::string(guarded, 8), std::string("ABCDEF\r\0", 8));

    // Reading to the time-out is bounded as well.
    ASSERT_TRUE(pty.Send("0123456789"));
    // Ten digits do not fit into 7 places, so even the read that normally ends with 0 at its
    // time-out reports 12.
    EXPECT_EQ(CommRead(pty.path(), guarded, 8, ULONG_MAX, 200, 1), 12u);
    EXPECT_EQ(std::string(guarded, 8), std::string("0123456\0", 8));
}

TEST_F(CommPort, ByteReadRefusesACountThatLeavesNoRoomForTheNul)
{
    Command();
    ASSERT_TRUE(pty.Send("12345678"));
    pty.Receive(20);
    char guarded[12];
    std::memset(guarded, '#', sizeof guarded);
    unsigned long got = 5;
    // 8 bytes and the NUL need 9 places. The call is refused before reading, unlike a line read,
    // which stores what fits.
    EXPECT_EQ(CommReadBytes(pty.path(), guarded, 8, 8, 1000, &got, 1), 12u);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(Waiting(), 8u) << "nothing taken from the line";
    // One more byte of capacity is enough, and the same 8 bytes are still there to be read.
    EXPECT_EQ(CommReadBytes(pty.path(), guarded, 9, 8, 1000, &got, 1), 0u);
    // 8 data bytes, the NUL, and then three untouched marks.
    EXPECT_EQ(std::string(guarded, 12), std::string("12345678\0###", 12));
}

TEST_F(CommPort, MissingBufferIsRefused)
{
    // Reading is armed first, so that the refusals below cannot be the 11 of a disarmed port.
    Command();
    EXPECT_EQ(CommRead(pty.path(), nullptr, 10, 1, 100, 1), 12u);
    // A capacity of 0 has no room even for the NUL and counts as no buffer.
    EXPECT_EQ(CommRead(pty.path(), buffer, 0, 1, 100, 1), 12u);
    EXPECT_EQ(CommReadBytes(pty.path(), nullptr, 10, 2, 100, 1), 12u);
}

// ---- cancel, close and the states of a path ---------------------------------

TEST_F(CommPort, CancelDisarmsUntilTheNextWrite)
{
    Command();
    ASSERT_EQ(CommCancelRead(pty.path()), 0u);
    // The reply arrives while reading is disarmed; it stays on the line and is what the read after
    // the next command returns.
    ASSERT_TRUE(pty.Send("OK00\r"));
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 11u);
    Command();
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00\r");
}

TEST_F(CommPort, CloseAfterAnUnreadReplyDoesNotHang)
{
    Command("MSR\r");
    const auto start = Clock::now();
    // Reading is armed and no reply has come; the close must not wait for one.
    EXPECT_EQ(CommClose(pty.path()), 0u);
    EXPECT_LT(MsSince(start), 1000);
}

TEST_F(CommPort, CloseDiscardsTheQueues)
{
    Command();
    ASSERT_TRUE(pty.Send("stale reply\r"));
    pty.Receive(20);
    ASSERT_EQ(CommClose(pty.path()), 0u);
    int waiting = -1;
    // The pair's own slave descriptor is still open after the library has closed its one, so the
    // kernel's queue can be asked directly.
    ASSERT_EQ(ioctl(pty.slave(), FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0);
}

// ---- discarding stale input ---------------------------------------------

TEST_F(CommPort, DiscardDropsWhatWaitsAndKeepsReadingArmed)
{
    Command();
    // 11 bytes of a finished line and 8 of an unfinished one make the 19 awaited below.
    ASSERT_TRUE(pty.Send("late reply\rOK00,P1,"));
    ASSERT_TRUE(mxtest::WaitUntil("the 19 bytes on the line", std::chrono::milliseconds(2000),
                                  [&] { return Waiting() == 19u; }));
    const auto start = Clock::now();
    // With both times 0 the call drops what is there now and does not wait for more.
    EXPECT_EQ(CommDiscardInput(pty.path(), 0, 0), 0u);
    EXPECT_LT(MsSince(start), 500);
    EXPECT_EQ(Waiting(), 0u);
    ASSERT_TRUE(pty.Send("OK00\r"));
    // No write comes between the discard and this read, so success shows that reading stayed
    // armed.
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 1000, 1), 0u);
    EXPECT_STREQ(buffer, "OK00\r");
}

TEST_F(CommPort, DiscardWaitsForTheLineToBeQuiet)
{
    Command();
    // The rest of a reply that goes on arriving after a time-out: its first
    // piece is on the line when the discard starts, five more and the CR
    // follow 40 ms apart.
    std::atomic<bool> discarding{false};
    std::thread tail([&] {
        pty.Send("AAAA");
        // The later pieces are held back until the discard is about to start; otherwise they could
        // all be queued by then and there would be nothing to wait for.
        if (!mxtest::WaitUntil("the discard to start", std::chrono::seconds(3), [&] { return discarding.load(); }))
            return;
        for (int i = 0; i < 5; ++i) {
            // The gaps of 40 ms are shorter than the 150 ms of quiet asked for, so each piece must
            // restart the quiet time.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            pty.Send("AAAA");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pty.Send("\r");
    });
    EXPECT_TRUE(
        mxtest::WaitUntil("the first piece on the line", std::chrono::seconds(2), [&] { return Waiting() == 4u; }));
    discarding = true;
    const auto start = Clock::now();
    // The limit of 3000 ms lies far beyond the expected end at about 240 + 150 = 390 ms, so quiet
    // ends this call and not the limit.
    EXPECT_EQ(CommDiscardInput(pty.path(), 150, 3000), 0u);
    const long long took = MsSince(start);
    tail.join();
    EXPECT_GE(took, 340);  // the last piece came after about 240 ms, then 150 ms of quiet
    EXPECT_LT(took, 2000);
    // Looked at after the join, when the final CR has been sent as well.
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(CommPort, DiscardOfAChatteringLineEndsAtItsLimit)
{
    Command();
    std::atomic<bool> stop{false};
    std::thread chatter([&] {
        while (!stop) {
            pty.Send("x");
            // A byte every 5 ms leaves no 100 ms of quiet, so the limit of 300 ms has to end the
            // discard.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto start = Clock::now();
    // Reaching the limit is not an error: the result is 0, just as after real quiet.
    EXPECT_EQ(CommDiscardInput(pty.path(), 100, 300), 0u);
    const long long took = MsSince(start);
    // The thread is stopped and joined before the checks; destroying a joinable thread would end
    // the program.
    stop = true;
    chatter.join();
    EXPECT_GE(took, 290);  // the library's clock and this one round differently
    EXPECT_LT(took, 1500);
}

TEST_F(CommPort, ClosedPathAnswers4Or9)
{
    ASSERT_EQ(CommClose(pty.path()), 0u);
    unsigned long size = 0;
    EXPECT_EQ(CommWrite(pty.path(), "X\r", 2, 1), 4u);
    EXPECT_EQ(CommRead(pty.path(), buffer, sizeof buffer, 1, 100, 1), 4u);
    EXPECT_EQ(CommReadBytes(pty.path(), buffer, sizeof buffer, 1, 100, 1), 4u);
    // The size query tells a path that was open earlier (9) from one that was never opened (4, see
    // UnknownPathAnswers4); the other calls here give 4 in both cases.
    EXPECT_EQ(CommReadSize(pty.path(), &size), 9u);
    EXPECT_EQ(CommCancelRead(pty.path()), 4u);
    EXPECT_EQ(CommFlowCtrl(pty.path(), 1), 4u);
    EXPECT_EQ(CommClose(pty.path()), 4u);
    EXPECT_EQ(CommDiscardInput(pty.path(), 0, 0), 4u);
}

TEST_F(CommPort, FlowControlQueryChangesNothing)
{
    // A pty has no modem lines: the query fails, which gives 0.
    EXPECT_EQ(CommFlowCtrl(pty.path(), 1), 0u);
    EXPECT_EQ(CommFlowCtrl(pty.path(), 0), 0u);
    // The port must still carry a command after the query.
    Command();
}

TEST(CommPath, UnknownPathAnswers4)
{
    const char* path = "/dev/never-opened-by-this-test";
    char buffer[16];
    unsigned long size = 0, got = 3;
    EXPECT_EQ(CommWrite(path, "X\r", 2, 1), 4u);
    EXPECT_EQ(CommRead(path, buffer, sizeof buffer, 1, 100, 1), 4u);
    EXPECT_EQ(CommReadBytes(path, buffer, sizeof buffer, 1, 100, &got, 1), 4u);
    // For an unknown path the count is reset to 0, in contrast to a null path, which leaves it
    // alone.
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(CommReadSize(path, &size), 4u);
    EXPECT_EQ(CommCancelRead(path), 4u);
    EXPECT_EQ(CommFlowCtrl(path, 0), 4u);
    EXPECT_EQ(CommClose(path), 4u);
    // Purging has nothing to do for a path that is not open, and reports success for it and for
    // null.
    EXPECT_EQ(CommPurge(path), 0u);
    EXPECT_EQ(CommPurge(nullptr), 0u);
    EXPECT_EQ(CommDiscardInput(path, 0, 0), 4u);
}

TEST(CommPath, NullPathCodes)
{
    char buffer[16];
    unsigned long size = 0, got = 3;
    EXPECT_EQ(CommOpen(nullptr, 38400, 7, 2, 2, 1), 1u);
    // A null path has codes of its own that differ by call: 1 for open, 7 for write, 8 for close
    // and the reading calls, while the flow-control query keeps 4.
    EXPECT_EQ(CommClose(nullptr), 8u);
    EXPECT_EQ(CommWrite(nullptr, "X\r", 2, 1), 7u);
    EXPECT_EQ(CommRead(nullptr, buffer, sizeof buffer, 1, 100, 1), 8u);
    EXPECT_EQ(CommReadBytes(nullptr, buffer, sizeof buffer, 1, 100, &got, 1), 8u);
    EXPECT_EQ(got, 3u) << "received is left alone for a null path";
    EXPECT_EQ(CommReadSize(nullptr, &size), 8u);
    EXPECT_EQ(CommCancelRead(nullptr), 8u);
    EXPECT_EQ(CommFlowCtrl(nullptr, 0), 4u);
    EXPECT_EQ(CommDiscardInput(nullptr, 0, 0), 8u);
}

}  // namespace
