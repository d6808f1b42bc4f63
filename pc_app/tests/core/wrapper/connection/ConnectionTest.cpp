// Opening, probe selection, device lists, closing in every mode and the
// remote-mode check of the wrapper against simulated instruments on
// emulated USB devices (run under umockdev-wrapper).
#include <algorithm>

#include <wx/event.h>

#include "WrapperBench.h"

#include "../../../../../sdk/tests/UmockdevTsanSuppressions.h"

namespace {

using namespace wrapbench;
using MX_SDK::ColorMeasureData;
using MX_SDK::tagMXSDK2DeviceDataExpanded;

class UsbConnection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper"; }
};

// Probe n looks at a light whose Y is 10 n cd/m2.
mxsim::Instrument BodyWithProbes(const std::vector<int>& numbers)
{
    std::vector<mxsim::Probe> probes;
    for (int n : numbers) {
        mxsim::Probe p = mxsim::Probe::Make(n, 810, std::string(8, static_cast<char>('0' + n)));
        p.light.X = p.light.Y = p.light.Z = 10.0 * n;
        probes.push_back(p);
    }
    mxsim::Instrument in = mxsim::Instrument::Body("10000001", probes);
    in.displayProbe = numbers.front();
    in.outputProbes = {numbers.front()};
    return in;
}

TEST_F(UsbConnection, DeviceListsOfBodiesAndTheirProbes)
{
    Bench b(BodyWithProbes({1, 3}), Link::Usb);
    mxsim::Instrument nine = mxsim::Instrument::Body("90000009", {mxsim::Probe::Make(1, 850, "91111111")});
    nine.family = mxsim::Family::MX9;
    mxsim::Simulator nineSim(nine);
    mxsim::UsbDescription d;
    d.serial = "90000009";
    d.product = 0x6e32;
    d.portPath = "2";
    d.devnum = 3;
    d.ttyIndex = 1;
    mxsim::UsbInstrument nineUsb(nineSim, d);

    std::vector<tagMXSDK2DeviceDataExpanded> bodies(3), probes(1);
    size_t count = 99;
    ASSERT_EQ(b.sdk->GetAllDevices(bodies, probes, count), 0);
    ASSERT_EQ(count, 2u);
    ASSERT_EQ(bodies.size(), 2u);
    ASSERT_EQ(probes.size(), 2u);
    const auto seven = std::find_if(bodies.begin(), bodies.end(), [](const tagMXSDK2DeviceDataExpanded& r) {
        return std::string(r.serialNo) == "10000001";
    });
    ASSERT_NE(seven, bodies.end());
    EXPECT_FALSE(seven->secondSeries);
    EXPECT_EQ(seven->probeType, 100);
    EXPECT_STREQ(seven->parentSerialNo, "");
    EXPECT_EQ(seven->interfaceType, 0);
    const auto mx9 = seven == bodies.begin() ? bodies.begin() + 1 : bodies.begin();
    EXPECT_STREQ(mx9->serialNo, "90000009");
    EXPECT_TRUE(mx9->secondSeries);
    EXPECT_NE(mx9->deviceID, seven->deviceID);
    const int numbers[] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(probes[i].parentSerialNo, "10000001");
        EXPECT_EQ(probes[i].probeNo, numbers[i]);
        EXPECT_EQ(probes[i].deviceID, seven->deviceID);
        EXPECT_FALSE(probes[i].secondSeries);
    }
}

TEST_F(UsbConnection, OpenByDeviceIdSelectsTheProbe)
{
    struct Case {
        std::vector<int> probes;
        int asked;
        int selected;
    };
    // The instrument numbers its probes 1 to 10 ("10" in its probe list)
    // and the SDK lists them by number: the first listed probe is at most
    // 10, when probe 10 is the only one.
    const Case cases[] = {{{1, 3, 5}, -1, 1}, {{3, 5}, -1, 3}, {{1, 3, 5}, 5, 5}, {{3, 10}, -1, 3}, {{10}, -1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Bench b(BodyWithProbes(c.probes), Link::Usb);
        const long long id = b.UsbDeviceId();
        ASSERT_GE(id, 0);
        b.Clear();
        ASSERT_EQ(b.sdk->Open(id, c.asked), 0) << b.Dump();
        EXPECT_TRUE(b.sdk->getIsOpen());
        EXPECT_TRUE(b.sdk->isDeviceConnected());
        const std::string n = std::to_string(c.selected);
        EXPECT_TRUE(b.Sent("DPR," + n)) << b.Dump();
        EXPECT_TRUE(b.Sent("OPR," + n)) << b.Dump();
        EXPECT_TRUE(b.Sent("MDS,0"));
        int number = 0;
        ASSERT_EQ(b.sdk->getProbeNumber(number), 0);
        EXPECT_EQ(number, c.selected);
        EXPECT_EQ(b.sdk->getProbesCount(), static_cast<int>(c.probes.size()));
        ColorMeasureData data;
        long ms = 0;
        ASSERT_EQ(b.sdk->Measure(data, ms), 0) << b.Dump();
        EXPECT_NEAR(data.getY(), 10.0 * c.selected, 1e-4);
    }
}

TEST_F(UsbConnection, ProbeSelectionAfterOpening)
{
    Bench b(BodyWithProbes({1, 3, 5}), Link::Usb);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->SelectBodyProbe(3), 0) << b.Dump();
    ColorMeasureData data;
    long ms = 0;
    ASSERT_EQ(b.sdk->Measure(data, ms), 0);
    EXPECT_NEAR(data.getY(), 30.0, 1e-4);
    // A display probe the instrument refuses is reported as 1.
    b.sim.InjectFor("DPR", mxsim::Fault::Er(10));
    EXPECT_EQ(b.sdk->SelectBodyProbe(5), 1);

    // So is one refused while opening: the instrument is not open, and a
    // forced close releases what the SDK holds.
    const long long id = b.UsbDeviceId();
    b.sdk->Close(false, false, false);
    b.sim.ClearFaults();
    b.sim.InjectFor("DPR,3", mxsim::Fault::Er(10));
    EXPECT_EQ(b.sdk->Open(id, 3), 1);
    EXPECT_FALSE(b.sdk->getIsOpen());
    EXPECT_EQ(b.sdk->Measure(data, ms), 599);
    b.sdk->Close(false, true, false);
    ASSERT_EQ(b.sdk->Open(id, 3), 0) << b.Dump();
}

TEST_F(UsbConnection, AutoConnectLeavesTheProbeListsUnset)
{
    Bench b(BodyWithProbes({1, 3}), Link::Usb);
    ASSERT_EQ(b.sdk->Open(-1, 7), 0) << b.Dump();
    EXPECT_TRUE(b.sdk->getIsOpen());
    EXPECT_EQ(b.sdk->SelectBodyProbe(3), 599);
    EXPECT_EQ(b.sdk->getProbesCount(), -1);
    ColorMeasureData data;
    long ms = 0;
    ASSERT_EQ(b.sdk->Measure(data, ms), 0) << b.Dump();
    b.Clear();
    b.sdk->Close(false, false, false);
    EXPECT_FALSE(b.sdk->getIsOpen());
    EXPECT_TRUE(b.Sent("COM,0")) << b.Dump();  // the automatic connection is released
    EXPECT_EQ(b.sdk->Measure(data, ms), 599);
    ASSERT_EQ(b.sdk->Open(-1, 0), 0) << b.Dump();
}

TEST_F(UsbConnection, CloseInEveryMode)
{
    Bench b(BodyWithProbes({1}), Link::Usb);
    const long long id = b.UsbDeviceId();
    ASSERT_GE(id, 0);

    // Inline.
    ASSERT_EQ(b.sdk->Open(id, -1), 0) << b.Dump();
    b.Clear();
    b.sdk->Close(false, false, false);
    EXPECT_FALSE(b.sdk->getIsOpen());
    EXPECT_TRUE(b.Sent("COM,0")) << b.Dump();

    // Nothing open: nothing is disconnected.
    b.Clear();
    b.sdk->Close(false, false, false);
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();

    // The open flag cleared, the connection still held: only force
    // releases it.
    ASSERT_EQ(b.sdk->Open(id, -1), 0) << b.Dump();
    b.sdk->setIsOpen(false);
    b.Clear();
    b.sdk->Close(false, false, true);
    EXPECT_TRUE(b.Commands().empty()) << b.Dump();
    EXPECT_EQ(b.sdk->Open(id, -1), 403);  // the SDK still has it
    b.sdk->Close(false, true, false);
    EXPECT_TRUE(b.Sent("COM,0")) << b.Dump();

    // In the background, joined by the next Open: the reconnection after 403.
    ASSERT_EQ(b.sdk->Open(id, -1), 0) << b.Dump();
    b.sdk->Close(true, true, false);
    ASSERT_EQ(b.sdk->Open(id, -1), 0) << b.Dump();
    EXPECT_TRUE(b.sdk->getIsOpen());
    ColorMeasureData data;
    long ms = 0;
    EXPECT_EQ(b.sdk->Measure(data, ms), 0) << b.Dump();

    // In the background, joined by JoinDisconnectThreads.
    b.sdk->Close(true, false, true);
    b.sdk->JoinDisconnectThreads();
    EXPECT_FALSE(b.sdk->getIsOpen());
    EXPECT_EQ(b.sdk->Measure(data, ms), 599);
}

// Collects the thread events queued to the main window.
class EventSink : public wxEvtHandler {
public:
    EventSink() { Bind(wxEVT_THREAD, &EventSink::OnThread, this); }
    void OnThread(wxThreadEvent& e)
    {
        ids.push_back(e.GetId());
        longs.push_back(e.GetExtraLong());
        ints.push_back(e.GetInt());
        texts.push_back(e.GetString());
    }
    std::vector<int> ids;
    std::vector<long> longs;
    std::vector<int> ints;
    std::vector<wxString> texts;
};

TEST_F(UsbConnection, LeavingRemoteModeTellsTheMainWindow)
{
    Bench b(BodyWithProbes({1}), Link::Usb);
    EXPECT_EQ(b.sdk->CheckRemoteMode(), 1);  // nothing open
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    EventSink frame;
    MX_SDK::MXSDK::_pFrame = nullptr;
    EXPECT_EQ(b.sdk->CheckRemoteMode(), 1);  // still remote
    b.sim.Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
    EXPECT_EQ(b.sdk->CheckRemoteMode(), 1);  // no main window yet
    MX_SDK::MXSDK::_pFrame = &frame;
    EXPECT_EQ(b.sdk->CheckRemoteMode(), 0);
    MX_SDK::MXSDK::_pFrame = nullptr;
    frame.ProcessPendingEvents();
    ASSERT_EQ(frame.ids.size(), 1u);
    EXPECT_EQ(frame.ids[0], MX_SDK::ID_MSG_DEVICE_DISCONNECTED);
    EXPECT_EQ(frame.ids[0], 6108);
    EXPECT_EQ(frame.longs[0], 437);
    EXPECT_EQ(frame.ints[0], -1);
    EXPECT_TRUE(frame.texts[0].empty());
}

}  // namespace
