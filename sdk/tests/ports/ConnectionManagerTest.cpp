// The connection manager and its command transaction against the simulated
// instrument over a pseudo-terminal and over TCP.
#include "CommPort.h"
#include "ConnectionManager.h"

#include "mxsim/mxsim.h"
#include "mxtest/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using mxtest::Clock;
using mxtest::MsSince;
using Direction = mxsim::TranscriptEntry::Direction;

// The tests compare whole replies, so the 12345678 given here must match their literals:
// "OK00,100,12345678" for IDP and "OK00,12345678" for RPR.
mxsim::Instrument Mx7()
{
    mxsim::Instrument in = mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")});
    in.remoteMode = 1;  // answers unknown commands with ER10
    return in;
}

// Gives each test its own simulator, pseudo-terminal and manager with an empty table, which is why
// tests can expect the first connection to get id 0.
class ManagerSerial : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = mxsim::SerialServer::OpenPty(sim);
        ASSERT_TRUE(server);
        path = server->SlavePath();
    }
    void TearDown() override
    {
        // The manager goes first, so its ports close while the other end of the terminal still
        // exists. The server may already be null, because one test resets it itself.
        manager.reset();
        if (server)
            server->Stop();
    }
    // A failed open is recorded but does not stop the test; the caller then gets -1, or whatever
    // the manager stored.
    int Open()
    {
        int id = -1;
        EXPECT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(path, 0), &id));
        return id;
    }
    // The result of GetHandle is not checked because it is true even for an unknown id; the sign
    // of a missing connection is the empty pointer returned here.
    std::shared_ptr<CConnectionHandle> Port(int id)
    {
        std::shared_ptr<CConnectionHandle> port;
        manager->GetHandle(id, port);
        return port;
    }
    std::vector<std::string> Commands() const { return sim.Log().Commands(); }

    // Declared first and so destroyed last: the server and the manager below are gone before the
    // simulator they talk to.
    mxsim::Simulator sim{Mx7()};
    std::unique_ptr<mxsim::SerialServer> server;
    std::string path;
    // Built directly and not through GetInstance, so no table is shared between tests.
    std::shared_ptr<MXSDK2ConnectionManager> manager = std::make_shared<MXSDK2ConnectionManager>();
    // A marker no instrument sends: finding it intact after a failed transaction proves that the
    // caller's string was not touched.
    std::string reply = "unchanged";
};

// The path alone identifies a serial connection. The second request differs in location (99) and
// speed (9600), yet gets the first id and handle, and the line stays at 38400.
TEST_F(ManagerSerial, TwoUsersOfOnePathShareTheConnectionWithTheFirstSettings)
{
    const int first = Open();
    SCommPortSpec other(path, 99);
    other.baudRate = 9600;
    int second = -1;
    ASSERT_TRUE(manager->CreateAndOpenCommPortConnection(other, &second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Port(first), Port(second));
    mxsim::LineSettings line;
    ASSERT_TRUE(server->CurrentLine(&line));
    EXPECT_EQ(line.speed, 38400);
    int found = -1;
    EXPECT_TRUE(manager->FindConnection(other, &found));
    EXPECT_EQ(found, first);
    EXPECT_TRUE(manager->IsConnectionActive(first));
    EXPECT_EQ(manager->GetConnectionType(first), kConnectionSerial);
}

// An id is taken only by a successful open: the failure leaves the caller's variable at -1, and
// the next good open gets 1, not 2.
TEST_F(ManagerSerial, FailedOpenUsesUpNoId)
{
    EXPECT_EQ(Open(), 0);
    int id = -1;
    EXPECT_FALSE(manager->CreateAndOpenCommPortConnection(SCommPortSpec("/dev/pts/no-such-pty", 0), &id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(manager->IsValidHandleID(1));
    auto other = mxsim::SerialServer::OpenPty(sim);
    ASSERT_TRUE(manager->CreateAndOpenCommPortConnection(SCommPortSpec(other->SlavePath(), 0), &id));
    EXPECT_EQ(id, 1);
    // The manager still holds a port on the second terminal, so it is released before that
    // terminal stops; the reset in TearDown then finds nothing to do.
    manager.reset();
    other->Stop();
}

TEST_F(ManagerSerial, TransactionWritesTheLineAndReturnsTheReplyWithoutCr)
{
    const int id = Open();
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,100,12345678");
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial), "IDP\r");
    EXPECT_TRUE(Port(id)->IsActive());  // it was open and stays open
}

// Lengths 1 and 2 are too short and 99 is too long; each gives 401 before anything is written, so
// the log stays empty and the reply untouched. The upper limit is 98 + CR + NUL = 100 bytes.
TEST_F(ManagerSerial, CommandLengthRule)
{
    const int id = Open();
    EXPECT_EQ(manager->SendCommandViaHandle(id, "ID", reply, -1, 0), 401);
    EXPECT_EQ(manager->SendCommandViaHandle(id, "I", reply, -1, 0), 401);
    // 99 characters leave no room for the CR in the 100-byte line: refused,
    // never sent without it.
    EXPECT_EQ(manager->SendCommandViaHandle(id, "XYZ," + std::string(95, '1'), reply, -1, 0), 401);
    EXPECT_EQ(reply, "unchanged");
    EXPECT_TRUE(Commands().empty());
    // 98 characters go out whole, with their CR (the instrument refuses them).
    const std::string longest = "XYZ," + std::string(94, '1');
    // 510 is 500 plus the 10 of the instrument's ER10, so this refusal comes from the instrument
    // and shows that the command reached it.
    EXPECT_EQ(manager->SendCommandViaHandle(id, longest, reply, 2000, 0), 510);
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial), longest + "\r");
}

// With an empty command the status rule is not applied: ER10 would otherwise give 510, but here
// the result is 0 and the error text itself is handed to the caller.
TEST_F(ManagerSerial, EmptyCommandSendsABareCrAndAcceptsAnyReply)
{
    const int id = Open();
    EXPECT_EQ(manager->SendCommandViaHandle(id, "", reply, 2000, 0), 0);
    EXPECT_EQ(reply, "ER10");
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Serial), "\r");
}

// A port that others use is never closed by a transaction that did not
// open it: the next transaction works without reopening.
TEST_F(ManagerSerial, ErrorReplyOnAnOpenPortKeepsItOpen)
{
    const int id = Open();
    sim.InjectFor("STR,10", mxsim::Fault::Er(5));
    EXPECT_EQ(manager->SendCommandViaHandle(id, "STR,10", reply, -1, 0), 505);
    EXPECT_EQ(reply, "unchanged");
    EXPECT_TRUE(Port(id)->IsActive());
    // An ER without digits counts as code 99, hence 500 + 99 = 599.
    sim.InjectFor("RPR", mxsim::Fault::Garbage("ER\r"));
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 599);
    // Silence runs into the 200 ms given below and yields the port's own time-out code 215, not a
    // 5xx, since there is no reply to judge.
    sim.InjectFor("RPR", mxsim::Fault::Silence());
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, 200, 0), 215);
    EXPECT_TRUE(Port(id)->IsActive());
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,12345678");
}

// A port closed before the call is opened for the transaction and closed
// after it, on success and on failure alike; the next call opens it again.
TEST_F(ManagerSerial, PortClosedBeforeIsClosedAgainAfter)
{
    const int id = Open();
    ASSERT_EQ(Port(id)->Close(), 0u);
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,12345678");
    EXPECT_TRUE(Port(id)->IsClosed());
    sim.InjectFor("IDP", mxsim::Fault::Er(5));
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 505);
    EXPECT_TRUE(Port(id)->IsClosed());
    // Still the answer to the earlier RPR: the failed IDP did not overwrite it.
    EXPECT_EQ(reply, "OK00,12345678");
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,100,12345678");
    EXPECT_TRUE(Port(id)->IsClosed());
    // Each call appears once, so the IDP answered with an error was not repeated behind the
    // caller's back.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"RPR", "IDP", "IDP"}));
}

TEST_F(ManagerSerial, ClosedPortThatCannotBeOpenedIs299)
{
    const int id = Open();
    ASSERT_EQ(Port(id)->Close(), 0u);
    // With the terminal gone, the transaction's own attempt to open the port fails. That is
    // reported as 299, and the port is left closed.
    server->Stop();
    server.reset();
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 299);
    EXPECT_TRUE(Port(id)->IsClosed());
}

// "COM,0" to an instrument that does not answer: success after 500 ms.
TEST_F(ManagerSerial, LocalModeToASilentInstrumentIsOkAfter500Ms)
{
    const int id = Open();
    sim.InjectFor("COM,0", mxsim::Fault::Silence());
    const auto start = Clock::now();
    EXPECT_EQ(manager->SendCommandViaHandle(id, "COM,0", reply, -1, 0), 0);
    const long took = MsSince(start);
    EXPECT_GE(took, 490);
    EXPECT_LT(took, 2000);
    // The instrument sent nothing, so this text is supplied on the library's side; callers can
    // parse it like a real reply.
    EXPECT_EQ(reply, "OK00");
    // The 500 ms apply only to the default time-out and to "COM,0" itself.
    sim.InjectFor("COM,1", mxsim::Fault::Silence());
    EXPECT_EQ(manager->SendCommandViaHandle(id, "COM,1", reply, 700, 0), 215);
    // An explicit time-out does not change the outcome: a silent "COM,0" still succeeds with 300
    // ms, whereas "COM,1" above ends in 215.
    sim.InjectFor("COM,0", mxsim::Fault::Silence());
    EXPECT_EQ(manager->SendCommandViaHandle(id, "COM,0", reply, 300, 0), 0);
}

// The getters return true and leave the pointers empty for an unknown id, so callers must test the
// pointer. GetConnectionType answers serial for such ids and cannot serve as an existence check.
TEST_F(ManagerSerial, UnknownAndOutOfRangeIds)
{
    const int id = Open();
    std::shared_ptr<CConnectionHandle> handle;
    std::shared_ptr<CConnectionMutex> mutex;
    std::shared_ptr<SConnectionSpec> spec;
    EXPECT_TRUE(manager->GetHandle(7, handle));
    EXPECT_TRUE(manager->GetMutex(7, mutex));
    EXPECT_TRUE(manager->GetSpec(7, spec));
    EXPECT_FALSE(handle || mutex || spec);
    EXPECT_EQ(manager->SendCommandViaHandle(7, "RPR", reply, -1, 0), 299);
    // 65536 cut to 16 bits would be 0, the id that is open here, so it must be rejected by its
    // full value and not match the live connection.
    for (int bad : {-1, 7, 65536, 70000}) {
        EXPECT_FALSE(manager->IsValidHandleID(bad)) << bad;
        EXPECT_FALSE(manager->IsConnectionActive(bad)) << bad;
        EXPECT_FALSE(manager->CloseAndRemoveConnection(bad, false)) << bad;
        EXPECT_EQ(manager->GetConnectionType(bad), kConnectionSerial) << bad;
    }
    EXPECT_TRUE(manager->IsValidHandleID(id));
}

TEST_F(ManagerSerial, ConnectionWithoutLockIs405AndGoesWhenBothAreDestroyed)
{
    const int id = Open();
    // Keeps the port object alive after the manager drops it, so that its closed state can still
    // be examined.
    auto port = Port(id);
    ASSERT_TRUE(manager->DestroyMutex(id));
    // The id is still valid at this point, because the handle remains; 405 tells a missing lock
    // apart from the 299 of an unknown id.
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 405);
    EXPECT_TRUE(manager->IsValidHandleID(id));
    ASSERT_TRUE(manager->DestroyHandle(id));
    EXPECT_TRUE(port->IsClosed());  // closed on the way
    EXPECT_FALSE(manager->IsValidHandleID(id));
    EXPECT_FALSE(manager->DestroyHandle(id));
}

TEST_F(ManagerSerial, CloseAndRemove)
{
    const int id = Open();
    auto port = Port(id);
    EXPECT_TRUE(manager->CloseAndRemoveConnection(id, false));
    EXPECT_TRUE(port->IsClosed());
    EXPECT_FALSE(manager->IsValidHandleID(id));
    // The path can be opened again, under the next id.
    EXPECT_EQ(Open(), id + 1);
    EXPECT_TRUE(manager->RemoveConnection(id + 1));
    EXPECT_FALSE(manager->RemoveConnection(id + 1));
}

// The number passed beside the path becomes the location id, and the speed stays at the default
// 38400. A second call finds the same connection, and the id pointer may be null.
TEST_F(ManagerSerial, ViaPathNameOpensOnceAndLeavesTheConnectionOpen)
{
    int id = -1;
    EXPECT_EQ(manager->SendCommandViaPathNameAndPortNo(path, 3, "IDP", reply, &id), 0);
    EXPECT_EQ(reply, "OK00,100,12345678");
    EXPECT_EQ(id, 0);
    std::shared_ptr<SConnectionSpec> spec;
    manager->GetSpec(id, spec);
    auto* comm = dynamic_cast<SCommPortSpec*>(spec.get());
    ASSERT_NE(comm, nullptr);
    EXPECT_EQ(comm->locationId, 3);
    EXPECT_EQ(comm->baudRate, 38400);
    EXPECT_TRUE(Port(id)->IsActive());
    int again = -1;
    EXPECT_EQ(manager->SendCommandViaPathNameAndPortNo(path, 3, "RPR", reply, &again), 0);
    EXPECT_EQ(again, id);
    EXPECT_EQ(manager->SendCommandViaPathNameAndPortNo("/dev/pts/no-such-pty", 0, "RPR", reply, nullptr), 299);
}

// Two threads talk over one shared connection at once: the connection lock
// keeps each reply with its command.
TEST_F(ManagerSerial, ConcurrentTransactionsOnOneConnectionKeepTheirReplies)
{
    const int id = Open();
    std::atomic<int> wrong{0};
    // Each thread reads into its own string; only the atomic counter is shared. A swapped reply
    // would show at once, as the two expected texts differ.
    auto talk = [&](const char* command, const char* expected) {
        std::string mine;
        for (int i = 0; i < 20; ++i) {
            if (manager->SendCommandViaHandle(id, command, mine, 2000, 0) != 0 || mine != expected)
                ++wrong;
        }
    };
    std::thread a(talk, "IDP", "OK00,100,12345678");
    std::thread b(talk, "RPR", "OK00,12345678");
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    // Two threads with 20 rounds each make 40 commands, so none was lost or sent twice.
    EXPECT_EQ(Commands().size(), 40u);
}

// The weak singleton: one manager while anyone holds it, made once under a
// lock even when threads ask at once; a fresh one with an empty table after
// the last holder let go.
TEST_F(ManagerSerial, OneInstanceWhileHeldAndAFreshOneAfterwards)
{
    // Sized before the threads start, so each thread writes its own slot and the vector never
    // moves under them.
    std::vector<std::shared_ptr<MXSDK2ConnectionManager>> got(8);
    std::vector<std::thread> threads;
    for (auto& slot : got)
        threads.emplace_back([&slot] { slot = MXSDK2ConnectionManager::GetInstance(); });
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(got[0]);
    for (const auto& m : got)
        EXPECT_EQ(m, got[0]);
    int id = -1;
    ASSERT_TRUE(got[0]->CreateAndOpenCommPortConnection(SCommPortSpec(path, 0), &id));
    std::shared_ptr<CConnectionHandle> port;
    got[0]->GetHandle(id, port);
    EXPECT_EQ(MXSDK2ConnectionManager::GetInstance(), got[0]);
    // Drops the last owners of the manager. The separate pointer to the port keeps only the port
    // alive, not the manager.
    got.clear();
    EXPECT_TRUE(port->IsClosed());  // the manager closed its ports as it went
    auto fresh = MXSDK2ConnectionManager::GetInstance();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->IsValidHandleID(0));
    ASSERT_TRUE(fresh->CreateAndOpenCommPortConnection(SCommPortSpec(path, 0), &id));
    EXPECT_EQ(id, 0);
}

// The flag is static and outlives any manager, so it is put back to false at the end; otherwise
// later tests in the same process would see it set.
TEST(ManagerEmulatorFlag, KeptProcessWide)
{
    EXPECT_FALSE(MXSDK2ConnectionManager::GetIsEmulator());
    MXSDK2ConnectionManager::SetIsEmulator(true);
    EXPECT_TRUE(MXSDK2ConnectionManager::GetIsEmulator());
    MXSDK2ConnectionManager::SetIsEmulator(false);
}

// ------------------------------------------------------------------ TCP

class ManagerTcp : public ::testing::Test {
protected:
    // Each test listens on a loopback address of its own, so the accepted connections it counts
    // are its own.
    void SetUp() override
    {
        address = mxsim::UniqueLoopbackAddress();
        server = std::make_unique<mxsim::TcpServer>(sim, address);
    }
    void TearDown() override
    {
        manager.reset();
        if (server)
            server->Stop();
    }

    mxsim::Simulator sim{Mx7()};
    std::string address;
    std::unique_ptr<mxsim::TcpServer> server;
    std::shared_ptr<MXSDK2ConnectionManager> manager = std::make_shared<MXSDK2ConnectionManager>();
    std::string reply = "unchanged";
};

// Ethernet connections are matched by address only: the differing port number 1234 still yields
// the first id, and the instrument sees a single connection.
TEST_F(ManagerTcp, TransactionOverTcpAndTwoUsersOfOneAddress)
{
    int id = -1;
    EXPECT_EQ(manager->SendCommandViaEthIPAddress(address, "IDP", reply, &id), 0);
    EXPECT_EQ(reply, "OK00,100,12345678");
    EXPECT_EQ(manager->GetConnectionType(id), kConnectionEthernet);
    SEthPortSpec other(address);
    other.port = 1234;  // not compared
    int second = -1;
    ASSERT_TRUE(manager->CreateAndOpenEthernetPortConnection(other, &second));
    EXPECT_EQ(second, id);
    EXPECT_EQ(manager->SendCommandViaHandle(second, "RPR", reply, -1, 0), 0);
    EXPECT_EQ(server->ConnectionsAccepted(), 1);
    // The header is two zero bytes and the text length, low byte first: "IDP\r" has 4 bytes, so 04
    // 00. The explicit size 4 is needed because the literal contains NULs, where a plain
    // conversion would stop.
    const std::string frame = std::string("\x00\x00\x04\x00", 4);
    EXPECT_EQ(sim.Log().Wire(Direction::In, mxsim::LinkKind::Tcp), frame + "IDP\r" + frame + "RPR\r");
}

TEST_F(ManagerTcp, ErrorReplyAndPortFailures)
{
    int id = -1;
    ASSERT_TRUE(manager->CreateAndOpenEthernetPortConnection(SEthPortSpec(address), &id));
    sim.InjectFor("IDP", mxsim::Fault::Er(10));
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 510);
    EXPECT_EQ(reply, "unchanged");
    sim.InjectFor("IDP", mxsim::Fault::WrongFrameHeader());
    // A damaged frame header gives the port's code 306, unlike the 510 above, which was made from
    // a well-formed error reply.
    EXPECT_EQ(manager->SendCommandViaHandle(id, "IDP", reply, -1, 0), 306);
    // The port was open before: the failed transaction left it so, and the
    // next one goes out on a fresh connection.
    std::shared_ptr<CConnectionHandle> port;
    manager->GetHandle(id, port);
    EXPECT_TRUE(port->IsActive());
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,12345678");
    // Its user closes it; the next transaction opens, talks and closes again.
    ASSERT_EQ(port->Close(), 0u);
    EXPECT_EQ(manager->SendCommandViaHandle(id, "RPR", reply, -1, 0), 0);
    EXPECT_EQ(reply, "OK00,12345678");
    EXPECT_TRUE(port->IsClosed());
}

// Nothing listens on this fresh address, so the open fails, the command is not sent and the
// caller's id stays -1.
TEST_F(ManagerTcp, AddressWithoutInstrumentIs299)
{
    int id = -1;
    EXPECT_EQ(manager->SendCommandViaEthIPAddress(mxsim::UniqueLoopbackAddress(), "IDP", reply, &id), 299);
    EXPECT_EQ(id, -1);
}

}  // namespace
