// Removal notice for the USB device behind an open serial port: a libudev
// monitor, read on a thread of the listener's own.
//
// The thread calls its handler at most once, when a "remove" event of the
// watched USB device arrives, and then ends. Its owner can always stop it:
// Stop() from any other thread ends and joins the thread, unless the
// handler is running at that moment (the handler may be waiting for locks
// the caller holds); the destructor reclaims the thread in every case,
// detaching it only when it runs on that thread itself (the thread then
// touches nothing of the listener's owner again).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace mxplatform {

// Name of the listener threads (as ps and debuggers show them).
constexpr const char* kUsbRemovalThreadName = "MXSDK2 unplug";

class UsbRemovalListener {
public:
    using Handler = std::function<void()>;

    // Looks for the USB device whose synthetic location id (UsbLocation.h)
    // equals locationId and starts watching it. Null when no device has that
    // id, when udev cannot be used, or when no thread can be started.
    static std::unique_ptr<UsbRemovalListener> Start(long long locationId, Handler onRemoved);

    ~UsbRemovalListener();
    UsbRemovalListener(const UsbRemovalListener&) = delete;
    UsbRemovalListener& operator=(const UsbRemovalListener&) = delete;

    // Asks the thread to end and, from another thread and while no handler
    // runs, joins it. True when the thread has been joined.
    bool Stop();
    // True once the thread has ended (a join would not wait).
    bool Finished() const;
    // True on the listener's own thread.
    bool OnListenerThread() const;

    struct State;

private:
    UsbRemovalListener() = default;

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace mxplatform
