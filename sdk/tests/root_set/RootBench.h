// A root object and up to three simulated instruments, each on a serial
// line (a PTY that a fake USB registry lists as an instrument's own USB
// port or as a USB serial adapter), on a TCP link (found by the UDP
// search), or on an emulated USB device (under umockdev-wrapper).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionManager.h"
#include "MXSDK2DiscoveryImpl.h"
#include "MXSDK2Mx3Impl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxsImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MxAliasID.h"
#include "UsbLocation.h"
#include "mxsim/mxsim.h"
#include "mxtest/Wait.h"
#include "platform/UsbDeviceRegistry.h"

// Private state of the root and the set, for the checks.
struct MXSDK2Mx3ImplTestPeer {
    // Returns a copy made under the root's mutex, so a test can read it after the lock is
    // released, even while other threads go on changing the root.
    static std::map<std::int64_t, tagMXSDK2DeviceData> Records(MXSDK2Mx3Impl& root)
    {
        std::lock_guard<std::mutex> hold(root.m_mutex);
        return root.m_mapDeviceData;
    }
    static std::size_t Parked(MXSDK2Mx3Impl& root)
    {
        std::lock_guard<std::mutex> hold(root.m_mutex);
        return root.m_mapParked.size();
    }
    // Both lists are read under one lock, so the sum belongs to a single moment.
    static std::size_t Retired(MXSDK2Mx3Impl& root)
    {
        std::lock_guard<std::mutex> hold(root.m_mutex);
        return root.m_vRetiredMx.size() + root.m_vRetiredMxs.size();
    }
    // The tests expect -1 when nothing is connected, 0 for USB, 1 for a serial adapter and 2 for
    // Ethernet.
    static int ConfigType(MXSDK2Mx3Impl& root)
    {
        std::lock_guard<std::mutex> hold(root.m_mutex);
        return root.m_nConfigType;
    }
    // Hands out the root's own pointer and not a copy, so look-ups through it see the aliases as
    // they are at the time of the call.
    static CMxAliasID* Aliases(MXSDK2Mx3Impl& root) { return root.m_pMxAliasID; }
};

struct MXSDK2MxsImplTestPeer {
    // A result of -1 means that the set has no send entry for this number; 0 is a successful send,
    // and other values are the error code of that instrument's send, such as 429.
    static int SendResult(MXSDK2MxsImpl& set, int number)
    {
        std::lock_guard<std::mutex> hold(set.m_mutex);
        const auto it = set.m_mapSend.find(number);
        return it == set.m_mapSend.end() ? -1 : it->second.result;
    }
    static bool Pending(MXSDK2MxsImpl& set)
    {
        std::lock_guard<std::mutex> hold(set.m_mutex);
        return set.m_bPending;
    }
};

namespace rootbench {

using Clock = std::chrono::steady_clock;
// Measured on the steady clock, so a change of the system time cannot disturb it. The cast cuts
// off fractions: 1999.9 ms gives 1999.
inline long MsSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Every USB serial port the fake registry lists.
class FakeUsbRegistry : public mxplatform::UsbDeviceRegistry {
public:
    // Copies the list under the mutex that Bench::Add also takes, so a search on another thread
    // sees a whole list. An empty list is still a success.
    bool ListSerialDevices(std::vector<mxplatform::UsbSerialDevice>* out) override
    {
        std::lock_guard<std::mutex> hold(mutex);
        *out = devices;
        return true;
    }
    std::mutex mutex;
    std::vector<mxplatform::UsbSerialDevice> devices;
};

// The two PTY links differ only in the USB ids that the fake registry reports for them.
enum class Link { PtyUsb, PtyRs232c, Tcp, Usb };

// One simulated instrument and how the root is to find it.
struct Instrument {
    Link link;
    // The servers below are built on *sim. Members are destroyed in reverse order, so the servers
    // go before the simulator; keep sim declared ahead of them.
    std::unique_ptr<mxsim::Simulator> sim;
    std::unique_ptr<mxsim::SerialServer> serial;
    std::unique_ptr<mxsim::TcpServer> tcp;
    std::unique_ptr<mxsim::UdpResponder> udp;
    std::unique_ptr<mxsim::UsbInstrument> usb;
    long long port = 0;   // the port value SetConfiguration takes
    std::string address;  // Ethernet: the registered address

    // The last argument of SetConfiguration. PtyUsb and Usb share the default, 0, because both
    // count as an instrument's own USB port.
    int ConfigType() const
    {
        switch (link) {
            case Link::PtyRs232c:
                return 1;
            case Link::Tcp:
                return 2;
            default:
                return 0;
        }
    }
    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
    // Compares whole commands, blanks included: "MCH,1, 7" does not match "MCH,1,7".
    bool Received(const std::string& command) const
    {
        for (const std::string& c : Commands())
            if (c == command)
                return true;
        return false;
    }
    void Clear() { sim->Log().Clear(); }
};

// A body with one probe; the serial numbers tell the instruments apart.
inline mxsim::Instrument Body(int index)
{
    // Index 0 gives serial 10000001 with probe 11111111, index 1 gives 20000002 with probe
    // 22222222.
    const std::string serial = std::to_string(10000000 * (index + 1) + index + 1);
    return mxsim::Instrument::Body(serial, {mxsim::Probe::Make(1, 810, std::to_string(11111111 * (index + 1)))});
}

class Bench {
public:
    Bench() : discovery(MXSDK2DiscoveryImpl::GetInstance()), registry(std::make_shared<FakeUsbRegistry>())
    {
        // In the mock environment the registry in place is kept, so that the emulated USB devices
        // can be found. Elsewhere each bench installs its own fresh list in the shared discovery
        // object, before the root is created.
        if (!mxsim::UsbTestbed::InMockEnvironment())
            discovery->SetUsbDeviceRegistry(registry);
        root = std::make_unique<MXSDK2Mx3Impl>();
    }
    ~Bench()
    {
        // The root goes first, while the simulators at the other end of its connections still
        // exist.
        root.reset();
        instruments.clear();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Adds an instrument on the given link; index 0, 1, 2 tell it apart.
    Instrument& Add(Link link, mxsim::Instrument model)
    {
        // Taken before the push, so it equals the position the new instrument gets in the vector.
        const int index = static_cast<int>(instruments.size());
        auto in = std::make_unique<Instrument>();
        in->link = link;
        in->sim = std::make_unique<mxsim::Simulator>(std::move(model));
        switch (link) {
            case Link::PtyUsb:
            case Link::PtyRs232c: {
                in->serial = mxsim::SerialServer::OpenPty(*in->sim);
                mxplatform::UsbSerialDevice d;
                // Only these ids make the PTY look like an instrument's own port or like an
                // adapter; everything else is the same for both links.
                d.vendorId = link == Link::PtyUsb ? kInstrumentUsbVendor : 0x0403;
                d.productId = link == Link::PtyUsb ? kMx7UsbProduct : 0x6001;
                // Indexes 0, 1 and 2 give 0x01100000, 0x01200000 and 0x01300000. The same value
                // becomes the port, which ties SetConfiguration to this registry entry.
                d.locationId = 0x01100000 + 0x100000 * index;
                d.ttyPath = in->serial->SlavePath();
                d.sysPath = "/sys/devices/fake/" + std::to_string(index);
                in->port = d.locationId;
                std::lock_guard<std::mutex> hold(registry->mutex);
                registry->devices.push_back(d);
                break;
            }
            case Link::Tcp:
                in->address = mxsim::UniqueLoopbackAddress();
                in->tcp = std::make_unique<mxsim::TcpServer>(*in->sim, in->address);
                in->udp = std::make_unique<mxsim::UdpResponder>(*in->sim, in->address);
                // Not 0, because port 0 makes the root search the network instead of using the
                // registered address.
                in->port = 1;
                break;
            case Link::Usb: {
                mxsim::UsbDescription d;
                d.busnum = 3;
                d.devnum = 2 + index;
                d.portPath = "1." + std::to_string(index + 1);
                d.ttyIndex = index;
                in->usb = std::make_unique<mxsim::UsbInstrument>(*in->sim, d);
                // Computed from the same bus and port path as the emulated device, so the two
                // cannot drift apart.
                in->port = mxplatform::UsbLocationId(d.busnum, d.portPath);
                break;
            }
        }
        instruments.push_back(std::move(in));
        // The vector holds pointers, so this reference stays valid when more instruments are
        // added.
        return *instruments.back();
    }
    Instrument& Add(Link link) { return Add(link, Body(static_cast<int>(instruments.size()))); }

    // `count` bodies on instrument USB ports, connected as numbers 1..count;
    // false when one did not connect.
    bool ConnectBodies(int count)
    {
        // Expects an empty bench: the second loop connects indexes 0 to count - 1, which are the
        // new bodies only if none were added before.
        for (int i = 0; i < count; ++i)
            Add(Link::PtyUsb);
        for (int i = 0; i < count; ++i)
            if (Connect(static_cast<std::size_t>(i), i + 1) != 0)
                return false;
        return true;
    }

    // SetConfiguration of instrument `number` on instruments[index].
    int Connect(std::size_t index, int number, const char* probes = "0")
    {
        Instrument& in = *instruments.at(index);
        // SetConfiguration takes no address, so the address must be registered under the same
        // number first.
        if (in.link == Link::Tcp)
            root->SetEthernetSetting(number, in.address.c_str());
        return root->SetConfiguration(number, probes, in.port, 38400, in.ConfigType());
    }

    MXSDK2MxsImpl* Set()
    {
        MXSDK2MxsImpl* set = nullptr;
        root->get_Mxs(&set);
        return set;
    }
    int Count()
    {
        MXSDK2MxsImpl* set = Set();
        // Stays -1 if a set exists but get_Count writes nothing, which keeps that case apart from
        // 0, the answer when there is no set.
        int count = -1;
        if (set != nullptr)
            set->get_Count(&count);
        return set != nullptr ? count : 0;
    }
    MXSDK2MxImpl* Mx(int number)
    {
        MXSDK2MxsImpl* set = Set();
        // Stays null when there is no set or the look-up fills in nothing, so callers must pass a
        // connected number before they use the result.
        MXSDK2MxImpl* mx = nullptr;
        if (set != nullptr)
            set->get_ItemOfNumber(number, &mx);
        return mx;
    }
    std::string Alias(int number)
    {
        std::string alias;
        MXSDK2Mx3ImplTestPeer::Aliases(*root)->GetAliasFromID(number, &alias);
        return alias;
    }
    // The numbers of the set's instruments, by position.
    std::vector<int> Numbers()
    {
        std::vector<int> numbers;
        MXSDK2MxsImpl* set = Set();
        if (set == nullptr)
            return numbers;
        int count = 0;
        set->get_Count(&count);
        // Positions start at 1. One whose look-up fails adds -1, so the result has as many entries
        // as the set counts.
        for (int position = 1; position <= count; ++position) {
            MXSDK2MxImpl* mx = nullptr;
            int n = -1;
            if (set->get_Item(position, &mx) == 0)
                mx->get_Number(&n);
            numbers.push_back(n);
        }
        return numbers;
    }

    std::shared_ptr<MXSDK2DiscoveryImpl> discovery;
    std::shared_ptr<FakeUsbRegistry> registry;
    std::vector<std::unique_ptr<Instrument>> instruments;
    std::unique_ptr<MXSDK2Mx3Impl> root;
};

using mxtest::WaitUntil;

// The X of probe 1 of an instrument's last measurement.
inline double ProbeX(MXSDK2MxImpl* mx)
{
    MXSDK2ProbesImpl* probes = nullptr;
    MXSDK2ProbeImpl* probe = nullptr;
    // Returned when a look-up fails; it is far from the 95.047 that the tests expect. The
    // instrument pointer itself must not be null.
    double x = -1.0;
    if (mx->get_Probes(&probes) == 0 && probes->get_Item(1, &probe) == 0)
        probe->get_X(&x);
    return x;
}

}  // namespace rootbench
