/*
 * Start opens a udev monitor, looks up the device, makes an eventfd and starts a thread in Run,
 * which polls both descriptors. A matching "remove" event leads to one handler call, after which
 * the thread ends; Stop sets a flag and writes to the eventfd to end it earlier. Listener and
 * thread share one State through shared_ptr, and its mutex guards the flags by which Stop decides
 * whether it may join.
 */
#include "UsbRemovalListener.h"

#include "UsbLocation.h"

#include <libudev.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>

namespace mxplatform {

// Shared by the listener object and its thread, so that a thread that
// outlives its listener (detached in the handler's own teardown) still
// finds what it uses.
struct UsbRemovalListener::State {
    // Runs when the last holder lets go, and also after a Start that gave up half way, so each
    // member is checked before it is released.
    ~State()
    {
        if (monitor != nullptr)
            udev_monitor_unref(monitor);
        if (context != nullptr)
            udev_unref(context);
        if (stopFd >= 0)
            close(stopFd);
    }

    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
    int stopFd = -1;
    std::string syspath;
    std::string devpath;
    Handler handler;

    // Guards the flags and threadId below. The members above are filled before the thread starts
    // and not replaced afterwards, so they are used without it.
    mutable std::mutex mutex;
    bool stopRequested = false;
    bool handling = false;
    bool finished = false;
    std::thread::id threadId;
};

namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

// Syspath of the USB device with that location id; empty when none.
std::string FindDevice(udev* context, long long locationId, std::string* devpath)
{
    // The comparison below uses 32 bits, so without this check an id such as 0x100000001 would be
    // cut to 1 and could match another device.
    if (locationId < 0 || locationId > 0x7FFFFFFF)
        return std::string();
    std::string found;
    udev_enumerate* e = udev_enumerate_new(context);
    if (e == nullptr)
        return found;
    udev_enumerate_add_match_subsystem(e, "usb");
    udev_enumerate_add_match_property(e, "DEVTYPE", "usb_device");
    udev_enumerate_scan_devices(e);
    for (udev_list_entry* entry = udev_enumerate_get_list_entry(e); entry != nullptr && found.empty();
         entry = udev_list_entry_get_next(entry)) {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (device == nullptr)
            continue;
        const char* bus = udev_device_get_sysattr_value(device, "busnum");
        const char* ports = udev_device_get_sysattr_value(device, "devpath");
        if (bus != nullptr && ports != nullptr &&
            UsbLocationId(std::atoi(bus), ports) == static_cast<std::uint32_t>(locationId)) {
            found = Text(udev_device_get_syspath(device));
            *devpath = Text(udev_device_get_devpath(device));
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(e);
    return found;
}

// True when the monitor held the removal of the watched device.
bool DrainMonitor(UsbRemovalListener::State& state)
{
    bool removed = false;
    // Goes on after a match until the queue is empty, so that each received device is released.
    while (udev_device* device = udev_monitor_receive_device(state.monitor)) {
        const char* action = udev_device_get_action(device);
        // The devpath is a second way to match; its empty check keeps an event without a devpath
        // from matching an unset one.
        if (action != nullptr && std::strcmp(action, "remove") == 0 &&
            (Text(udev_device_get_syspath(device)) == state.syspath ||
             (!state.devpath.empty() && Text(udev_device_get_devpath(device)) == state.devpath)))
            removed = true;
        udev_device_unref(device);
    }
    return removed;
}

// The pointer is taken by value: this copy keeps State alive when the listener is destroyed while
// the thread is detached.
void Run(std::shared_ptr<UsbRemovalListener::State> state)
{
    pollfd fds[2] = {{udev_monitor_get_fd(state->monitor), POLLIN, 0}, {state->stopFd, POLLIN, 0}};
    for (;;) {
        const int ready = poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Looked at before the monitor, so that a stop and a removal arriving together end the
        // thread without a handler call.
        if (fds[1].revents != 0)
            break;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            break;
        if ((fds[0].revents & POLLIN) == 0 || !DrainMonitor(*state))
            continue;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Test and set share one lock: either Stop came first and the handler is not called,
            // or Stop sees handling set and does not join.
            if (state->stopRequested)
                break;
            state->handling = true;
        }
        // Without the lock: the handler may close the port, which stops this
        // listener.
        state->handler();
        // This lock ends with the loop body, before the same mutex is taken again below.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->handling = false;
        break;
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    state->finished = true;
}

}  // namespace

std::unique_ptr<UsbRemovalListener> UsbRemovalListener::Start(long long locationId, Handler onRemoved)
{
    std::unique_ptr<UsbRemovalListener> listener(new (std::nothrow) UsbRemovalListener);
    if (!listener)
        return nullptr;
    try {
        listener->m_state = std::make_shared<State>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    State& state = *listener->m_state;
    state.handler = std::move(onRemoved);
    state.context = udev_new();
    if (state.context == nullptr)
        return nullptr;
    // The monitor first, so that a removal right after the look-up is queued.
    state.monitor = udev_monitor_new_from_netlink(state.context, "udev");
    if (state.monitor == nullptr)
        return nullptr;
    if (udev_monitor_filter_add_match_subsystem_devtype(state.monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(state.monitor) < 0)
        return nullptr;
    state.syspath = FindDevice(state.context, locationId, &state.devpath);
    if (state.syspath.empty())
        return nullptr;
    state.stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state.stopFd < 0)
        return nullptr;
    try {
        // Held until threadId is stored. Run takes the same mutex before it calls the handler, so
        // OnListenerThread finds the id there.
        std::lock_guard<std::mutex> lock(state.mutex);
        listener->m_thread = std::thread(Run, listener->m_state);
        state.threadId = listener->m_thread.get_id();
        pthread_setname_np(listener->m_thread.native_handle(), kUsbRemovalThreadName);
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return listener;
}

UsbRemovalListener::~UsbRemovalListener()
{
    // Covers a listener that Start gave up on before it had a thread, where m_state may even be
    // null, and one already joined by Stop.
    if (!m_thread.joinable())
        return;
    Stop();
    if (m_thread.joinable()) {
        // Still joinable means that Stop ran on this very thread, which cannot join itself, or
        // during a handler call, which the join then waits out.
        if (OnListenerThread())
            m_thread.detach();
        else
            m_thread.join();
    }
}

bool UsbRemovalListener::Stop()
{
    if (!m_thread.joinable())
        return true;
    bool handling = false;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopRequested = true;
        handling = m_state->handling;
    }
    // Makes the eventfd readable and wakes the poll. Run does not read the counter back, so the
    // signal stays even if the thread is not polling yet.
    const std::uint64_t one = 1;
    if (write(m_state->stopFd, &one, sizeof one) < 0) {
        // The counter is far from full; nothing else can fail here.
    }
    // False leaves the thread joinable, for a later Stop or the destructor to deal with.
    if (handling || OnListenerThread())
        return false;
    m_thread.join();
    return true;
}

bool UsbRemovalListener::Finished() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->finished;
}

bool UsbRemovalListener::OnListenerThread() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->threadId == std::this_thread::get_id();
}

}  // namespace mxplatform
