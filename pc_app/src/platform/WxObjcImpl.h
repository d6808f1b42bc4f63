// The Linux side of the platform bridge: the user's language and decimal
// mark from the locale environment, the running copies from /proc, log
// lines through syslog, and the USB hot-plug watch on the GUI thread.
// The rest of the program calls the facade WxObjcIF.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

namespace Platform {
class UsbHotplugWatch;
}

// Receiver of the hot-plug events; called on the thread whose event loop
// runs the watch (the GUI thread).
class UsbEventHandler {
public:
    virtual ~UsbEventHandler() = default;
    virtual void OnDeviceArrived(const wxString& serial) = 0;
    virtual void OnDeviceRemoved(const wxString& serial) = 0;
};

class WxObjcImpl {
public:
    // USB ids of the instruments: MX-7 and MX-9 series.
    static constexpr unsigned kVendorId = 0x4D2E;
    static constexpr unsigned kProductIdMx7 = 0x6E31;
    static constexpr unsigned kProductIdMx9 = 0x6E32;

    // The user's first preferred language reduced to the texts the language
    // choice knows: "ja", "en", "ko", "zh_Hans", "zh_Hant", or empty. Taken
    // from $LANGUAGE (its first entry) unless the messages locale
    // ($LC_ALL, $LC_MESSAGES, $LANG, first set) is C or POSIX, else from that
    // locale.
    static std::string GetSystemLanguage();

    // One locale name such as "zh_TW.UTF-8" or "ja_JP" reduced as above. A
    // name without a territory, like a bare language code, gives empty.
    static std::string ReduceLanguage(const std::string& localeName);

    // The decimal separator of the user's numeric locale as the environment
    // names it now (the C locale's when that locale is not installed).
    static std::string GetDecimalSeparator();

    // Processes running this program's executable, this one included.
    static unsigned int CountRunningInstances();

    // Starts the hot-plug watch once; a later call only replaces the handler.
    // A null handler is refused (logged).
    static void SetupUSBNotifications(std::unique_ptr<UsbEventHandler> handler);

    // The running watch, null before SetupUSBNotifications succeeded.
    static const Platform::UsbHotplugWatch* Watch();

    // One line to the system log.
    static void Log(const std::string& line);
    // Lines are also handed to this function while it is set (tests).
    static void SetLogObserver(std::function<void(const std::string&)> observer);
};
