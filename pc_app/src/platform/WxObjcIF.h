// The platform bridge that the program calls: plain toolkit types in front
// of the Linux layer (WxObjcImpl).
#pragma once

#include "platform/WxObjcImpl.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <memory>

class wxWindow;

class WxObjcIF {
public:
    // The user's first preferred language as "ja", "en", "ko", "zh_Hans",
    // "zh_Hant" or empty (WxObjcImpl::GetSystemLanguage).
    static wxString GetSystemLanguage();

    // Starts the USB hot-plug watch for the frame: its OnDeviceArrived(serial)
    // and OnDeviceRemoved(serial) are called on the GUI thread for every MX-7
    // or MX-9 instrument plugged in or pulled out afterwards. Instruments
    // already present are watched but their arrival is not reported. The
    // frame is held weakly: nothing is called once it is destroyed.
    template <class Frame>
    static void SetupUSBNotifications(Frame* frame);

    // Copies of this program that run now (this one included); nothing in the
    // program calls it.
    static unsigned int CountRunningInstances();

    // The decimal separator of the user's locale (converted from UTF-8).
    static wxString GetDecimalSeparator();

    // Brings a shown window to the front (a top-level window is activated);
    // false, and nothing done, for a null or hidden window.
    static bool BringToFront(wxWindow* window);

private:
    template <class Frame>
    class FrameHandler final : public UsbEventHandler {
    public:
        explicit FrameHandler(Frame* frame) : frame_(frame) {}
        void OnDeviceArrived(const wxString& serial) override
        {
            if (Frame* frame = frame_.get())
                frame->OnDeviceArrived(serial);
        }
        void OnDeviceRemoved(const wxString& serial) override
        {
            if (Frame* frame = frame_.get())
                frame->OnDeviceRemoved(serial);
        }

    private:
        wxWeakRef<Frame> frame_;
    };
};

template <class Frame>
void WxObjcIF::SetupUSBNotifications(Frame* frame)
{
    std::unique_ptr<UsbEventHandler> handler;
    if (frame != nullptr)
        handler.reset(new FrameHandler<Frame>(frame));
    WxObjcImpl::SetupUSBNotifications(std::move(handler));
}
