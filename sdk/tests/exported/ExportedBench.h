// Simulated instruments for the tests of the exported interface, reached
// the way a client reaches them through the C functions: on PTYs that fake
// registries list as an instrument's USB port, a USB serial adapter or a
// Bluetooth serial adapter, or on a TCP link. The fakes go into the
// process-wide discovery object, which the roots then share.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DiscoveryTestSupport.h"
#include "MXSDK2DiscoveryImpl.h"
#include "mxsim/mxsim.h"

namespace exported {

enum class Link { UsbPort, Rs232cAdapter, Ethernet, Bluetooth };

struct Simulated {
    std::unique_ptr<mxsim::Simulator> sim;
    std::unique_ptr<mxsim::SerialServer> serial;
    std::unique_ptr<mxsim::TcpServer> tcp;
    std::unique_ptr<mxsim::UdpResponder> udp;
    std::string address;  // Ethernet: the loopback address it answers on
    long long port = 0;   // USB and RS-232C: the location id of its record
};

// An MX-7 body "MX-DP8" with probes 1 (illuminant D65) and 2 (illuminant A).
inline mxsim::Instrument TwoProbeBody()
{
    mxsim::Instrument in = mxsim::Instrument::Body(
        "12345678", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(2, 810, "22222222")});
    in.probes[0].light.X = 95.047;
    in.probes[0].light.Y = 100.0;
    in.probes[0].light.Z = 108.883;
    in.probes[1].light.X = 109.850;
    in.probes[1].light.Y = 100.0;
    in.probes[1].light.Z = 35.585;
    return in;
}

class Bench {
public:
    Bench()
        : discovery(MXSDK2DiscoveryImpl::GetInstance()),
          usb(std::make_shared<discovery_test::FakeUsbRegistry>()),
          bluetooth(std::make_shared<discovery_test::FakeBluetoothRegistry>())
    {
        discovery->SetUsbDeviceRegistry(usb);
        discovery->SetBluetoothRegistry(bluetooth);
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    Simulated& Add(Link link, mxsim::Instrument model = TwoProbeBody())
    {
        const int index = static_cast<int>(instruments.size());
        auto s = std::make_unique<Simulated>();
        s->sim = std::make_unique<mxsim::Simulator>(std::move(model));
        if (link == Link::Ethernet) {
            s->address = mxsim::UniqueLoopbackAddress();
            s->tcp = std::make_unique<mxsim::TcpServer>(*s->sim, s->address);
            s->udp = std::make_unique<mxsim::UdpResponder>(*s->sim, s->address);
        } else {
            s->serial = mxsim::SerialServer::OpenPty(*s->sim);
        }
        // The fakes are filled before any search reads them.
        if (link == Link::UsbPort || link == Link::Rs232cAdapter) {
            s->port = 0x02100000 + 0x100000 * index;
            const bool own = link == Link::UsbPort;
            usb->devices.push_back(discovery_test::UsbPort(
                own ? kInstrumentUsbVendor : 0x0403, own ? kMx7UsbProduct : 0x6001, s->port, s->serial->SlavePath()));
        }
        if (link == Link::Bluetooth) {
            mxplatform::BluetoothSerialPort p;
            p.ttyName = "ZV-Dongle";
            p.calloutPath = s->serial->SlavePath();
            p.address = {0x12, 0x34, 0x56, 0x78, 0x9A, static_cast<std::uint8_t>(0xB0 + index)};
            bluetooth->ports.push_back(p);
        }
        instruments.push_back(std::move(s));
        return *instruments.back();
    }

    std::shared_ptr<MXSDK2DiscoveryImpl> discovery;
    std::shared_ptr<discovery_test::FakeUsbRegistry> usb;
    std::shared_ptr<discovery_test::FakeBluetoothRegistry> bluetooth;
    std::vector<std::unique_ptr<Simulated>> instruments;
};

// What a function wrote to a FILE*, as text.
class Capture {
public:
    Capture() : file_(open_memstream(&data_, &size_)) {}
    ~Capture()
    {
        if (file_ != nullptr)
            std::fclose(file_);
        std::free(data_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    FILE* file() { return file_; }
    std::string Text()
    {
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    FILE* file_;
};

}  // namespace exported
