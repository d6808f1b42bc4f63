// Port specifications, the connection lock, and what both port classes do
// before anything is open.
#include "CommPort.h"
#include "Connection.h"
#include "EthernetPort.h"
#include "PtyPair.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Both specifications get location 0, so two results differ only in the path and speed passed in,
// until a case changes a field itself.
SCommPortSpec Comm(const std::string& path, int baud = 38400)
{
    SCommPortSpec spec(path, 0);
    spec.baudRate = baud;
    return spec;
}

SEthPortSpec Eth(const std::string& address, long long port = 49152)
{
    SEthPortSpec spec(address);
    spec.port = port;
    return spec;
}

TEST(PortSpec, UsualValuesOfTheSdk)
{
    // Only the path and the location are passed in, so the other values checked below come from
    // the constructor.
    const SCommPortSpec comm("/dev/ttyACM0", 0x01100000);
    EXPECT_EQ(comm.locationId, 0x01100000);
    EXPECT_EQ(comm.baudRate, 38400);
    EXPECT_EQ(comm.dataBits, 7);
    EXPECT_EQ(comm.parity, 2);
    EXPECT_EQ(comm.stopBits, 2);
    EXPECT_EQ(comm.flowControl, 1);
    EXPECT_EQ(comm.timeoutMs, 15000);
    EXPECT_TRUE(comm.handshake);
    EXPECT_TRUE(comm.serialNo.empty());
    const SEthPortSpec eth("192.168.0.5");
    EXPECT_EQ(eth.port, 49152);
    EXPECT_EQ(eth.timeoutMs, 15000);
}

// Each case builds its two specifications inside the function, so a row of the table needs no
// objects that outlive it. The name is only printed when the comparison goes wrong.
struct EqualityCase {
    const char* name;
    std::function<bool()> equal;
    bool expected;
};

// The comparison between the two kinds is made both ways round, because the result must not depend
// on which specification is on the left. Both sides carry the text "COM1", so only the kind can
// tell them apart.
TEST(PortSpec, EqualityComparesOnlyPathOrAddressAndKind)
{
    const EqualityCase cases[] = {
        {"same path, other speed", [] { return Comm("/dev/ttyACM0", 38400) == Comm("/dev/ttyACM0", 9600); }, true},
        {"same path, other location and serial",
         [] {
             // Three fields that play no part in equality differ at once: location 5 against 0, a
             // serial number against none, and a time-out of 1 against the default.
             SCommPortSpec a = Comm("/dev/ttyACM0"), b = Comm("/dev/ttyACM0");
             a.locationId = 5;
             b.serialNo = "12345678";
             b.timeoutMs = 1;
             return a == b;
         },
         true},
        {"path differs in case", [] { return Comm("/dev/ttyACM0") == Comm("/dev/TTYACM0"); }, false},
        {"path is a prefix", [] { return Comm("/dev/ttyACM1") == Comm("/dev/ttyACM10"); }, false},
        {"same address, other port", [] { return Eth("127.0.0.1", 49152) == Eth("127.0.0.1", 1000); }, true},
        {"other address", [] { return Eth("127.0.0.1") == Eth("127.0.0.2"); }, false},
        {"TCP vs serial, same text", [] { return Eth("COM1") == Comm("COM1"); }, false},
        {"serial vs TCP, same text", [] { return Comm("COM1") == Eth("COM1"); }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.equal(), c.expected) << c.name;
}

// Holdings are counted. The two takings at the start make two, the first unlock leaves one and
// keeps other threads out, and only the second unlock frees the mutex.
TEST(ConnectionMutex, RecursiveForItsHolderExclusiveForOthers)
{
    CConnectionMutex mutex;
    ASSERT_TRUE(mutex.lock());
    ASSERT_TRUE(mutex.try_lock());  // the holder takes it again
    // The attempt needs a thread of its own, since the holder's thread would simply succeed again.
    // A lock that was won is given back on the same thread, so the probe leaves the mutex as it
    // found it. The join comes before the result is read, which is why a plain bool is enough.
    auto fromOtherThread = [&] {
        bool taken = true;
        std::thread other([&] {
            taken = mutex.try_lock();
            if (taken)
                mutex.unlock();
        });
        other.join();
        return taken;
    };
    EXPECT_FALSE(fromOtherThread());
    EXPECT_TRUE(mutex.unlock());
    EXPECT_FALSE(fromOtherThread());  // one holding is left
    EXPECT_TRUE(mutex.unlock());
    EXPECT_TRUE(fromOtherThread());
}

// ------------------------------------------------------------ both ports

struct PortKind {
    // Becomes the last part of the test's name, so it must be unique among the kinds and hold only
    // letters, digits and underscores.
    const char* name;
    // Hands out a shared pointer because Open refuses a port that none owns, with 299.
    std::function<std::shared_ptr<CConnectionHandle>()> make;
    std::function<std::unique_ptr<SConnectionSpec>()> otherKindSpec;
    tagConnectionType type;
};

class AnyPort : public ::testing::TestWithParam<PortKind> {};

TEST_P(AnyPort, NewPortIsOnlyClosed)
{
    auto port = GetParam().make();
    EXPECT_TRUE(port->IsClosed());
    EXPECT_FALSE(port->IsOpening());
    EXPECT_FALSE(port->IsActive());
    EXPECT_FALSE(port->IsClosing());
    EXPECT_FALSE(port->IsError());
    // Starts as serial, so the TCP case passes only if GetType writes its answer here.
    tagConnectionType type = kConnectionSerial;
    EXPECT_EQ(port->GetType(&type), 0u);
    EXPECT_EQ(type, GetParam().type);
}

// One port object takes both refusals in turn, so the first must leave it closed and not in the
// error state.
TEST_P(AnyPort, SpecificationOfTheOtherKindOrNoneIs402AndLeavesItClosed)
{
    auto port = GetParam().make();
    const auto other = GetParam().otherKindSpec();
    EXPECT_EQ(port->Open(other.get()), 402u);
    EXPECT_TRUE(port->IsClosed());
    EXPECT_EQ(port->Open(nullptr), 402u);
    EXPECT_TRUE(port->IsClosed());
}

TEST_P(AnyPort, CloseOfAClosedPortIs212)
{
    auto port = GetParam().make();
    EXPECT_EQ(port->Close(), 212u);
    EXPECT_TRUE(port->IsClosed());
}

// Every AnyPort test runs once for each kind, under the kind's name. The paths and addresses given
// here only serve to build a specification of the wrong class, which Open turns down with 402.
INSTANTIATE_TEST_SUITE_P(
    Ports, AnyPort,
    ::testing::Values(
        PortKind{"serial", [] { return std::shared_ptr<CConnectionHandle>(std::make_shared<CCommPort>()); },
                 [] { return std::unique_ptr<SConnectionSpec>(new SEthPortSpec("127.0.0.1")); }, kConnectionSerial},
        PortKind{"tcp", [] { return std::shared_ptr<CConnectionHandle>(std::make_shared<CEthernetPort>()); },
                 [] { return std::unique_ptr<SConnectionSpec>(new SCommPortSpec("/dev/null", 0)); },
                 kConnectionEthernet}),
    [](const ::testing::TestParamInfo<PortKind>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ serial port

// A pseudo-terminal whose slave the port opens; nothing answers.
using Pty = commtest::PtyPair;

TEST(CommPortOpen, NegativeTimeoutIs201AndOpensNothing)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    auto port = std::make_shared<CCommPort>();
    SCommPortSpec spec(pty.path(), 0);
    spec.timeoutMs = -1;
    EXPECT_EQ(port->Open(&spec), 201u);
    EXPECT_TRUE(port->IsClosed());
    // Nothing was left open in the library: another port opens the path.
    auto other = std::make_shared<CCommPort>();
    spec.timeoutMs = 15000;
    EXPECT_EQ(other->Open(&spec), 0u);
    EXPECT_EQ(other->Close(), 0u);
}

// The port lives on the stack while the path is that of a real terminal, so the refusal comes from
// the ownership and not from the device.
TEST(CommPortOpen, PortNotOwnedBySharedPointerIs299)
{
    Pty pty;
    CCommPort port;
    const SCommPortSpec spec(pty.path(), 0);
    EXPECT_EQ(port.Open(&spec), 299u);
    EXPECT_TRUE(port.IsClosed());
}

// A failed opening does change the identity: the empty text of a new port becomes "COM" with
// number 0, and the path that failed is not kept.
TEST(CommPortOpen, FailedOpenLeavesThePlaceholderIdentity)
{
    auto port = std::make_shared<CCommPort>();
    std::string id;
    long long number = -1;
    EXPECT_EQ(port->GetPortID(&id), 0u);
    EXPECT_EQ(id, "");  // a new port: empty specification
    const SCommPortSpec spec("/nonexistent/ttyACM9", 7);
    EXPECT_EQ(port->Open(&spec), 207u);  // the device cannot be opened
    EXPECT_TRUE(port->IsClosed());
    EXPECT_EQ(port->GetPortID(&id), 0u);
    EXPECT_EQ(id, "COM");
    EXPECT_EQ(port->GetPortNo(&number), 0u);
    EXPECT_EQ(number, 0);
}

// The port number is read from the fourth character of the path on.
TEST(CommPortOpen, PortNumberFromThePath)
{
    Pty pty;
    // Short relative names such as "COM12" are needed to put digits at the fourth character, so
    // the test works inside a fresh folder. The array must be writable, as mkdtemp fills in the
    // X's in place.
    char dir[] = "/tmp/ports_comno_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char* home = getcwd(nullptr, 0);
    ASSERT_NE(home, nullptr);
    // The working directory belongs to the whole process, so it is set back at the end for the
    // tests that follow.
    ASSERT_EQ(chdir(dir), 0);
    // Counting starts after three characters: "COM12" leaves "12" and gives 12, "COM7x" stops at
    // the x and gives 7, and "COMx1" has no digit in front and gives 0.
    struct Case {
        const char* link;
        long long number;
    } cases[] = {{"COM12", 12}, {"COM7x", 7}, {"COMx1", 0}};
    for (const Case& c : cases) {
        // Each link leads to the same terminal, so the port must be closed again before the next
        // round opens it.
        ASSERT_EQ(symlink(pty.path(), c.link), 0);
        auto port = std::make_shared<CCommPort>();
        const SCommPortSpec spec(c.link, 0);
        ASSERT_EQ(port->Open(&spec), 0u) << c.link;
        long long number = -1;
        std::string id;
        port->GetPortNo(&number);
        port->GetPortID(&id);
        EXPECT_EQ(number, c.number) << c.link;
        EXPECT_EQ(id, c.link);
        EXPECT_EQ(port->Close(), 0u);
        // The folder must be empty for the rmdir at the end to succeed.
        unlink(c.link);
    }
    auto port = std::make_shared<CCommPort>();
    const SCommPortSpec spec(pty.path(), 0);
    ASSERT_EQ(port->Open(&spec), 0u);
    long long number = -1;
    port->GetPortNo(&number);
    EXPECT_EQ(number, 0);  // "/dev/pts/N": no digits at the fourth character
    port->Close();
    EXPECT_EQ(chdir(home), 0);
    free(home);
    rmdir(dir);
}

TEST(CommPortClosed, IoIsRefusedAndStopReadHasNoPath)
{
    auto port = std::make_shared<CCommPort>();
    char buffer[16] = "untouched";
    // Starts at -1 to show that the serial port sets the count to 0 even when it refuses the read.
    // The TCP port leaves it alone.
    int received = -1;
    unsigned long size = 99;
    EXPECT_EQ(port->Write("IDP\r", 0), 212u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 100), 212u);
    EXPECT_EQ(port->ReadBytes(buffer, sizeof buffer, 4, &received, 100), 212u);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(port->ReadSize(&size), 212u);
    EXPECT_EQ(port->StopRead(), 8u);  // the library's answer to a cancel without a path
    EXPECT_EQ(port->Purge(), 0u);
}

// ------------------------------------------------------------ TCP port

TEST(EthernetPortClosed, LineIoReports304ByteIoIsNotForTcp)
{
    // A new TCP port already reports the default port number although its address is still empty.
    // The starting values "x" and 0 differ from both answers, so each must really be written.
    auto port = std::make_shared<CEthernetPort>();
    std::string id = "x";
    long long number = 0;
    port->GetPortID(&id);
    port->GetPortNo(&number);
    EXPECT_EQ(id, "");
    EXPECT_EQ(number, 49152);

    // These marks must survive all the calls below: a refused TCP read touches neither the buffer
    // nor the count nor the size.
    char buffer[16] = "untouched";
    int received = -1;
    unsigned long size = 99;
    EXPECT_EQ(port->Write("IDP\r", 0), 304u);
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 1, 0, 100), 304u);
    // Both forms of ReadBytes answer 434 and not the 304 of a closed port, so the kind of port
    // decides before its state does.
    EXPECT_EQ(port->ReadBytes(buffer, sizeof buffer, 4, 100), 434u);
    EXPECT_EQ(port->ReadBytes(buffer, sizeof buffer, 4, &received, 100), 434u);
    EXPECT_EQ(port->ReadSize(&size), 434u);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(received, -1);
    EXPECT_EQ(size, 99u);
    EXPECT_EQ(port->StopRead(), 0u);
    EXPECT_EQ(port->Purge(), 0u);
}

// The same object goes through every failure in turn, so each one must leave it fit for another
// Open.
TEST(EthernetPortOpen, NegativeTimeoutIs201UnresolvableIs303RefusedIs301)
{
    auto port = std::make_shared<CEthernetPort>();
    SEthPortSpec spec("127.0.0.1");
    spec.timeoutMs = -1;
    EXPECT_EQ(port->Open(&spec), 201u);
    EXPECT_TRUE(port->IsClosed());
    std::string id = "x";
    port->GetPortID(&id);
    EXPECT_EQ(id, "");

    // The top-level name "invalid" is reserved and never resolves.
    const SEthPortSpec unresolvable("no-such-host.invalid");
    EXPECT_EQ(port->Open(&unresolvable), 303u);
    EXPECT_TRUE(port->IsClosed());
    SEthPortSpec badPort("127.0.0.1");
    // One above 65535, the highest TCP port. It is reported with the same code as an address that
    // cannot be resolved.
    badPort.port = 65536;
    EXPECT_EQ(port->Open(&badPort), 303u);

    // Port 1 of the loopback address refuses connections.
    SEthPortSpec refused("127.0.0.1");
    refused.port = 1;
    EXPECT_EQ(port->Open(&refused), 301u);
    EXPECT_TRUE(port->IsClosed());
}

}  // namespace
