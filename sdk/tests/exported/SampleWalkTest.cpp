// The sample client's walk (examples/sample_walk.c) through the C
// interface against simulated instruments on serial links: an instrument's
// own USB port, a USB serial adapter and a Bluetooth serial adapter; what
// it prints and what the instrument receives.
#include "WalkSupport.h"

namespace {

using exported::Bench;
using exported::ExpectWalkOnTheWire;
using exported::Link;
using exported::Report;
using exported::RunWalk;
using exported::Simulated;
using exported::Walk;

TEST(SampleWalk, UsbInstrumentPort)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort);
    const Walk w = RunWalk(SAMPLE_USB);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(w.out, Report("USB"));
    ExpectWalkOnTheWire(in);
}

TEST(SampleWalk, Rs232cAdapter)
{
    Bench b;
    Simulated& in = b.Add(Link::Rs232cAdapter);
    const Walk w = RunWalk(SAMPLE_RS232C);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out, Report(in.serial->SlavePath()));
    ExpectWalkOnTheWire(in);
}

TEST(SampleWalk, BluetoothAdapter)
{
    Bench b;
    Simulated& in = b.Add(Link::Bluetooth);
    const Walk w = RunWalk(SAMPLE_BLUETOOTH);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out, Report("BLUETOOTH"));
    ExpectWalkOnTheWire(in);
}

TEST(SampleWalk, NoInstrumentFound)
{
    Bench b;
    const Walk w = RunWalk(SAMPLE_USB);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.out, "MXSDK2 2.0.1.0\n");
    EXPECT_EQ(w.err, "mxsdk2-sample: no instrument found on USB\n");
}

// An instrument that reports an error for a probe's measurement: the
// values are missing and the code is printed with its text.
TEST(SampleWalk, MeasurementErrorCodeIsPrinted)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort, mxsim::Instrument::ProbeType(810, "12345678"));
    in.sim->InjectFor("XYZ,1", mxsim::Fault::Er(10));
    const Walk w = RunWalk(SAMPLE_USB);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out,
              "MXSDK2 2.0.1.0\n"
              "instrument 1: MX-P73, serial 12345678, firmware Ver.1.75.0000, on USB\n"
              "probe P1 (number 1):\n"
              "  X            ----\n"
              "  Y            ----\n"
              "  Z            ----\n"
              "  Lv           ---- cd/m2\n"
              "  x            ----\n"
              "  y            ----\n"
              "  u'           ----\n"
              "  v'           ----\n"
              "  T            ---- K\n"
              "  duv          ----\n"
              "  code 10: Problem with MX device. Please check configuration or device conditions.\n");
}

// An instrument that refuses the remote lock of the start-up: the SDK's
// text of the code, and no measurement.
TEST(SampleWalk, ErrorsShowTheSdkText)
{
    Bench b;
    Simulated& in = b.Add(Link::UsbPort);
    in.sim->InjectFor("COM,2", mxsim::Fault::Er(10), -1);
    const Walk w = RunWalk(SAMPLE_USB);
    EXPECT_EQ(w.status, 1) << w.out;
    EXPECT_EQ(w.err,
              "mxsdk2-sample: connecting the instrument failed: System error. Restart application and device. "
              "(code 599)\n");
    const std::vector<std::string> commands = in.sim->Log().Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "MES,2"), 0);
}

}  // namespace
