// Port specifications: the usual values and the equality that makes two
// users of one device share one connection.
#include "Connection.h"

#include <utility>

SCommPortSpec::SCommPortSpec(std::string devicePath, long long location)
    : locationId(location),
      path(std::move(devicePath)),
      baudRate(38400),
      dataBits(7),
      parity(2),
      stopBits(2),
      flowControl(1),
      timeoutMs(kDefaultPortTimeoutMs),
      handshake(true)
{
}

bool SCommPortSpec::operator==(const SConnectionSpec& other) const
{
    const auto* comm = dynamic_cast<const SCommPortSpec*>(&other);
    return comm != nullptr && comm->path == path;
}

SEthPortSpec::SEthPortSpec(std::string ipAddress)
    : address(std::move(ipAddress)), port(kInstrumentTcpPort), timeoutMs(kDefaultPortTimeoutMs)
{
}

bool SEthPortSpec::operator==(const SConnectionSpec& other) const
{
    const auto* eth = dynamic_cast<const SEthPortSpec*>(&other);
    return eth != nullptr && eth->address == address;
}
