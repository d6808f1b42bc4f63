/*
 * Answers locale and process questions from the environment and the proc file system, and connects
 * the USB watch to the wx event loop. For the latter, one UsbWatchState is both the event source's
 * handler and the watch's listener: a readable descriptor leads to Poll(), which calls back into
 * the state, which passes the serial number to the current UsbEventHandler. The log lines of the
 * watch come back through WxObjcImpl::Log(). The state is created by the first accepted
 * SetupUSBNotifications() call and has no locking.
 */
#include "platform/WxObjcImpl.h"

#include "platform/ProcessList.h"
#include "platform/UsbHotplugWatch.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <langinfo.h>
#include <locale.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::function<void(const std::string&)>& LogObserver()
{
    // Built on first use, so logging works even during the construction of other static objects.
    static std::function<void(const std::string&)> observer;
    return observer;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsCLocale(const std::string& name)
{
    // The prefix test covers names such as "C.UTF-8"; an unset locale counts as C too.
    return name.empty() || name == "C" || name == "POSIX" || name.compare(0, 2, "C.") == 0;
}

// The process-wide state of the watch. It lives until the process ends, as
// the event loop may still hold its source; it stays reachable through the
// pointer below.
class UsbWatchState final : public Platform::UsbHotplugWatch::Listener, public wxEventLoopSourceHandler {
public:
    UsbWatchState()
        : watch(WxObjcImpl::kVendorId, {WxObjcImpl::kProductIdMx7, WxObjcImpl::kProductIdMx9},
                [](const std::string& line) { WxObjcImpl::Log(line); })
    {
    }

    void OnUsbDeviceArrived(const Platform::UsbDeviceInfo& device) override
    {
        if (handler)
            handler->OnDeviceArrived(wxString::FromUTF8(device.serial.c_str()));
    }
    void OnUsbDeviceRemoved(const Platform::UsbDeviceInfo& device) override
    {
        if (handler)
            handler->OnDeviceRemoved(wxString::FromUTF8(device.serial.c_str()));
    }

    void OnReadWaiting() override { watch.Poll(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { watch.Poll(); }

    Platform::UsbHotplugWatch watch;
    std::unique_ptr<UsbEventHandler> handler;
    wxEventLoopSource* source = nullptr;
    bool started = false;
};

UsbWatchState* g_usbWatch = nullptr;

}  // namespace

std::string WxObjcImpl::ReduceLanguage(const std::string& localeName)
{
    // Cuts off encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW", then "zh" and "TW", and gives
    // "zh_Hant". A script in the name is not understood: "zh_Hant_TW" leaves the territory
    // "Hant_TW" and gives empty.
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore + 1 >= name.size())
        return std::string();
    std::string language = name.substr(0, underscore);
    std::string territory = name.substr(underscore + 1);
    if (language == "ja" || language == "en" || language == "ko")
        return language;
    if (language == "zh") {
        if (territory == "CN" || territory == "SG")
            return "zh_Hans";
        if (territory == "TW" || territory == "HK" || territory == "MO")
            return "zh_Hant";
    }
    return std::string();
}

std::string WxObjcImpl::GetSystemLanguage()
{
    std::string messages = Environment("LC_ALL");
    if (messages.empty())
        messages = Environment("LC_MESSAGES");
    if (messages.empty())
        messages = Environment("LANG");
    if (IsCLocale(messages))
        return std::string();
    std::string first = messages;
    std::string list = Environment("LANGUAGE");
    size_t start = 0;
    // Takes the first entry that is not empty: ":ja_JP:en_US" skips the empty one and gives
    // "ja_JP". Later entries are not tried when that one is unsupported, so "fr_FR:ja_JP" ends as
    // empty.
    while (start < list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start) {
            first = list.substr(start, end - start);
            break;
        }
        start = end + 1;
    }
    return ReduceLanguage(first);
}

std::string WxObjcImpl::GetDecimalSeparator()
{
    // A separate locale object reads the environment without changing the locale of the process,
    // on which number parsing and printing elsewhere depend.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0))
        numeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0))
        return std::string();
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    // Copied before freelocale(), as the pointer refers to data of that locale.
    std::string separator = radix != nullptr ? radix : "";
    freelocale(numeric);
    return separator;
}

unsigned int WxObjcImpl::CountRunningInstances()
{
    std::string self = Platform::ProcessExecutable(getpid());
    // Without this test, each process whose link cannot be read would also give an empty path and
    // be counted as equal.
    if (self.empty())
        return 0;
    unsigned int count = 0;
    for (long pid : Platform::RunningProcessIds()) {
        if (Platform::ProcessExecutable(pid) == self)
            ++count;
    }
    return count;
}

void WxObjcImpl::Log(const std::string& line)
{
    // The line goes in as an argument, not as the format, since device strings in it may contain
    // percent signs.
    syslog(LOG_USER | LOG_INFO, "%s", line.c_str());
    if (LogObserver())
        LogObserver()(line);
}

void WxObjcImpl::SetLogObserver(std::function<void(const std::string&)> observer)
{
    LogObserver() = std::move(observer);
}

const Platform::UsbHotplugWatch* WxObjcImpl::Watch()
{
    return g_usbWatch != nullptr && g_usbWatch->started ? &g_usbWatch->watch : nullptr;
}

void WxObjcImpl::SetupUSBNotifications(std::unique_ptr<UsbEventHandler> handler)
{
    if (!handler) {
        Log("Abort SetupUSBNotifications. Handler cannot be NULL.");
        return;
    }
    // The state exists after the first accepted call even if Start() failed, so this branch only
    // exchanges the handler and the watch is not started again.
    if (g_usbWatch != nullptr) {
        g_usbWatch->handler = std::move(handler);
        return;
    }
    g_usbWatch = new UsbWatchState;
    // Set before Start(), so the handler is in place before any event can be read.
    g_usbWatch->handler = std::move(handler);
    for (unsigned product : {kProductIdMx7, kProductIdMx9}) {
        char line[96];
        std::snprintf(line, sizeof line, "Watching for devices matching vendorID=%04x and productID=%04x", kVendorId,
                      product);
        Log(line);
    }
    if (!g_usbWatch->watch.Start(g_usbWatch))
        return;
    // From here Watch() returns the watch, even when one of the steps below fails and the event
    // loop never polls it.
    g_usbWatch->started = true;
    if (wxAppConsole::GetInstance() == nullptr) {
        Log("The USB monitor has no event loop to run in.");
        return;
    }
    g_usbWatch->source = wxEventLoopBase::AddSourceForFD(g_usbWatch->watch.Fd(), g_usbWatch,
                                                         wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
    if (g_usbWatch->source == nullptr)
        Log("The USB monitor could not be added to the event loop.");
}
