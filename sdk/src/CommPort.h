// The serial port: USB instruments (their tty devices), RS-232C instruments
// behind USB-serial adapters and Bluetooth serial ports, through
// libMXSDK2Comm by device path. Maps the library's codes to the SDK's 2xx
// codes and, for a USB device, listens for its removal.
//
// Unplug: the listener thread cancels a read in progress, puts the port in
// the error state (4), closes the device and calls the disconnect callback,
// all on that thread, once per unplug. The owner's callback is expected to
// close and remove the connection with force (SetForcedClose first), so
// that the close, running on the listener thread, does not wait for it.
#ifndef MXSDK2_COMMPORT_H
#define MXSDK2_COMMPORT_H

#include "Connection.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace mxplatform {
class UsbRemovalListener;
}

class CCommPort : public CConnectionHandle {
public:
    CCommPort();
    // Closes the port when it is open and reclaims the listener thread.
    ~CCommPort() override;

    // 0; 207 open or opening (or its last unplug is still being handled), or
    // the device cannot be opened; 208 settings refused; 209 other open
    // failures (e.g. the path is open elsewhere in this process); 201 negative
    // time-out; 299 the port is not owned by a shared pointer; 402 not a
    // serial specification.
    unsigned int Open(const SConnectionSpec* spec) override;
    // The library's code of the close (0, 2, 4); 212 when closed or closing.
    unsigned int Close() override;
    // timeoutMs < 0: the specification's; 0 is bounded by the library
    // (15000 ms). 0, 212, 214 (read failed, or the reply does not fit),
    // 215 time-out, 216 cancelled.
    unsigned int Read(char* buffer, std::size_t capacity, int lineCount, int unused, int timeoutMs) override;
    // timeoutMs <= 0: the specification's.
    unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int timeoutMs) override;
    unsigned int ReadBytes(char* buffer, std::size_t capacity, int count, int* received, int timeoutMs) override;
    // 0, 211, 212; a command is preceded by Purge(). After a read that timed
    // out with nothing, the command is sent only once the instrument has
    // answered a lone CR (Purge); else the purge's code (215 when it stayed
    // silent for the port's time-out) and nothing is sent.
    unsigned int Write(const char* text, int length) override;
    // 0, 212, 214, 215.
    unsigned int ReadSize(unsigned long* size) override;
    // The library's code (8 when the port is closed).
    unsigned int StopRead() override;
    // The library's discard of the waiting input (CommDiscardInput), with
    // the settle time when the line is out of step. After a long read that
    // got nothing, a lone CR is sent first and everything up to the
    // instrument's error line for it is dropped (a late reply), waiting for
    // it up to the port's time-out; the line then settles. 0 (also for a
    // closed port), 212, 214, 215 (no answer to the lone CR).
    unsigned int Purge() override;
    unsigned int SetSerialNo(std::string serialNo) override;
    unsigned int GetPortID(std::string* id) override;
    // The number from the fourth character of the path ("COM12" -> 12); 0
    // for a device path.
    unsigned int GetPortNo(long long* number) override;
    unsigned int GetType(tagConnectionType* type) override;

    void ForceClosePort() override;
    void SetForcedClose(bool forced) override;
    void SetDeviceDisconnectCallback(std::function<void()> callback) override;

    // True while a USB-unplug listener thread exists (running or not yet
    // reclaimed).
    bool HasUnplugListener() const;

private:
    // The unplug handler, on the listener thread.
    void OnDeviceRemoved();
    void StopListener();
    void SetSpec(const SCommPortSpec& spec);
    // CommCancelRead of the path; with no path (8) while closed.
    unsigned int CancelRead();
    // Before the command after one whose reply never came: drops that reply
    // when it comes before the instrument's answer to a lone CR. 0 once the
    // instrument has caught up; 215 when it gave no answer within the port's
    // time-out; the port's code when the line fails.
    unsigned int SkipOwedReply();

    SCommPortSpec m_spec;
    std::function<void()> m_disconnectCallback;
    mutable std::mutex m_callbackMutex;  // guards m_disconnectCallback
    std::unique_ptr<mxplatform::UsbRemovalListener> m_listener;
    std::mutex m_unplugMutex;  // held while an unplug is handled
    // Guards m_spec.path against StopRead and the unplug handler, which run
    // on other threads than the connection lock's holder.
    mutable std::mutex m_pathMutex;
    std::atomic<bool> m_forcedClose{false};
    // A long read timed out with nothing received: the instrument may still
    // answer it (see SkipOwedReply).
    std::atomic<bool> m_replyOwed{false};
};

#endif
