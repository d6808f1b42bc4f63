// A simulated instrument on a serial line (a PTY), a TCP link or an
// emulated USB tty, and an instrument object configured over it through
// its own connection manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConnectionManager.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MxAliasID.h"
#include "MxTestPeer.h"
#include "mxsim/mxsim.h"

enum class Link { Serial, Tcp, Usb };

class InstrumentBench {
public:
    explicit InstrumentBench(mxsim::Instrument in, Link link = Link::Serial) : link_(link)
    {
        sim = std::make_unique<mxsim::Simulator>(std::move(in));
        if (link == Link::Serial) {
            serial_ = mxsim::SerialServer::OpenPty(*sim);
            portName = serial_->SlavePath();
        } else if (link == Link::Tcp) {
            tcp_ = std::make_unique<mxsim::TcpServer>(*sim, mxsim::UniqueLoopbackAddress());
            portName = tcp_->Address();
        } else {
            usb_ = std::make_unique<mxsim::UsbInstrument>(*sim);
            portName = usb_->DevNode();
        }
        manager = std::make_shared<MXSDK2ConnectionManager>();
        mx = std::make_unique<MXSDK2MxImpl>(nullptr);
        mx->SetConnectionManager(manager);
        mx->SetMxAliasID(&aliases);
    }
    ~InstrumentBench()
    {
        mx.reset();
        manager.reset();
    }
    InstrumentBench(const InstrumentBench&) = delete;
    InstrumentBench& operator=(const InstrumentBench&) = delete;

    // The configuration type the link stands for: USB and serial lines are
    // both serial ports (0 USB for the emulated tty, 1 RS-232C for the PTY).
    int ConfigType() const { return link_ == Link::Tcp ? 2 : link_ == Link::Usb ? 0 : 1; }

    // configType -1: the link's own.
    int Configure(const char* probes = "0", int number = 1, int configType = -1, int baudRate = 38400)
    {
        const long long port = link_ == Link::Tcp ? 49152 : 0;
        return mx->SetConfiguration(number, probes, port, baudRate, configType < 0 ? ConfigType() : configType,
                                    portName.c_str());
    }
    // Configures, lets every probe learn its family (what the first
    // measurement asks otherwise) and forgets the traffic.
    int ConfigureAndSettle(const char* probes = "0", int configType = -1)
    {
        const int rc = Configure(probes, 1, configType);
        if (rc != 0)
            return rc;  // the transcript stays for the failure message
        for (auto& entry : MXSDK2MxImplTestPeer::Probes(*mx))
            entry.second->IsMX9AType();
        Clear();
        return rc;
    }
    // A probe of the simulated instrument.
    template <class F>
    void OnProbe(int n, F&& f)
    {
        sim->Update([&](mxsim::Instrument& in) { f(*in.FindProbe(n)); });
    }

    // The emulated USB device (null on the other links).
    mxsim::UsbInstrument* Usb() { return usb_.get(); }

    std::vector<std::string> Commands() const { return sim->Log().Commands(); }
    std::string Dump() const { return sim->Log().Dump(); }
    void Clear() { sim->Log().Clear(); }

    std::unique_ptr<mxsim::Simulator> sim;
    std::shared_ptr<MXSDK2ConnectionManager> manager;
    CMxAliasID aliases;
    std::unique_ptr<MXSDK2MxImpl> mx;
    std::string portName;

private:
    Link link_;
    std::unique_ptr<mxsim::SerialServer> serial_;
    std::unique_ptr<mxsim::TcpServer> tcp_;
    std::unique_ptr<mxsim::UsbInstrument> usb_;
};
