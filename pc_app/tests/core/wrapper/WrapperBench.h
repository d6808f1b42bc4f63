// The SDK wrapper on a simulated instrument, reached through the real SDK:
// over an emulated USB device (the test runs under umockdev-wrapper) or
// over TCP on a loopback address of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MXSDK2Mx.h"
#include "MXSDK2Mx3.h"
#include "MXSDK2Mxs.h"
#include "core/MXSDK.h"
#include "mxsim/instrument_data.h"
#include "mxsim/mxsim.h"

namespace wrapbench {

// A folder of the test's own: the per-user data folder of the SDK and the
// program (XDG_DATA_HOME) and the files a test writes. Removed afterwards.
class TempHome {
public:
    TempHome()
    {
        char pattern[] = "/tmp/wrap1-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        dir_ = pattern;
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
        std::filesystem::create_directories(dir_ + "/ZAVRIK/Vistrel");
    }
    ~TempHome()
    {
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The wrapper, with the connection settings a test may change.
class Wrapper : public MX_SDK::MXSDK {
public:
    // Opens instrument 1 at the registered Ethernet address.
    int OpenEthernet(const std::string& address, int probeNo)
    {
        m_nConfigConnectionType = 2;
        Root()->SetEthernetSetting(1, address.c_str());
        return Open(1, probeNo);
    }
    // The SDK's handle of instrument 1, for what a test sets up beside the
    // wrapper (null when none is connected).
    MXSDK2Mx* Instrument() const
    {
        MXSDK2Mxs* set = nullptr;
        MXSDK2Mx* mx = nullptr;
        if (Root()->get_Mxs(&set) != 0 || set == nullptr || set->get_ItemOfNumber(1, &mx) != 0)
            return nullptr;
        return mx;
    }
};

enum class Link { Usb, Tcp };

// An MX-7 body with probe 1 (no multi-channel calibration on a body).
inline mxsim::Instrument OneProbeBody()
{
    return mxsim::Instrument::Body("10000001", {mxsim::Probe::Make(1, 810, "11111111")});
}

// An MX-7 body with probes 1, 3 and 5 (display probe 1).
inline mxsim::Instrument BodyWithThreeProbes()
{
    return mxsim::Instrument::Body("10000001",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 831, "33333333"),
                                    mxsim::Probe::Make(5, 850, "55555555")});
}

// A probe-type instrument of the MX-7 family (no MX-DP8 body) with the
// given firmware.
inline mxsim::Instrument ProbeInstrument(const std::string& version)
{
    mxsim::Instrument in = mxsim::Instrument::ProbeType(810, "20000002");
    in.version = version;
    return in;
}

class Bench {
public:
    Bench(mxsim::Instrument model, Link link) : sim(std::move(model)), link_(link)
    {
        if (link == Link::Usb) {
            mxsim::UsbDescription d;
            d.serial = sim.Snapshot().serial;
            d.product = sim.Snapshot().family == mxsim::Family::MX9 ? 0x6e32 : 0x6e31;
            usb = std::make_unique<mxsim::UsbInstrument>(sim, d);
        } else {
            address = mxsim::UniqueLoopbackAddress();
            tcp = std::make_unique<mxsim::TcpServer>(sim, address);
            udp = std::make_unique<mxsim::UdpResponder>(sim, address);
        }
        sdk = std::make_unique<Wrapper>();
    }
    ~Bench() { sdk.reset(); }

    // The device id of the body in a USB search (-1 when none was found).
    long long UsbDeviceId()
    {
        std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
        size_t count = 0;
        if (sdk->GetAllDevices(bodies, probes, count) != 0 || bodies.empty())
            return -1;
        return bodies.front().deviceID;
    }

    // Opens the instrument by its device id (Ethernet: port 1).
    int Open(int probeNo = -1)
    {
        if (link_ == Link::Tcp)
            return sdk->OpenEthernet(address, probeNo);
        const long long id = UsbDeviceId();
        return id < 0 ? -1 : sdk->Open(id, probeNo);
    }

    std::vector<std::string> Commands() const { return sim.Log().Commands(); }
    void Clear() { sim.Log().Clear(); }
    bool Sent(const std::string& command) const
    {
        for (const std::string& c : Commands()) {
            if (c == command)
                return true;
        }
        return false;
    }
    std::string Dump() const { return sim.Log().Dump(); }

    TempHome home;
    mxsim::Simulator sim;
    std::unique_ptr<mxsim::UsbInstrument> usb;
    std::unique_ptr<mxsim::TcpServer> tcp;
    std::unique_ptr<mxsim::UdpResponder> udp;
    std::string address;
    std::unique_ptr<Wrapper> sdk;

private:
    Link link_;
};

// Probe-level setting of the simulated instrument.
inline void SetProbe(Bench& b, int number, const std::string& key, const std::string& value)
{
    b.sim.Update([&](mxsim::Instrument& in) {
        if (mxsim::Probe* p = in.FindProbe(number))
            p->settings[key] = value;
    });
}

}  // namespace wrapbench
