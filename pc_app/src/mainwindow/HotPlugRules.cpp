/*
 * Decides how the program reacts when a USB device is unplugged: one function tells whether the
 * device is the instrument in use, the other which steps the open window needs. Both work from
 * their arguments alone and only return an answer; carrying it out is up to the caller.
 */
#include "mainwindow/HotPlugRules.h"

#include <string>

namespace Chroma {
namespace HotPlugRules {

// The serial in use only has to occur somewhere in the USB text: "123" matches "AB123".
bool IsInstrumentInUse(const wxString& usbSerial, const wxString& serialInUse)
{
    const std::string inUse = serialInUse.ToStdString();
    // An empty serial would be found in any text, so every device would count as in use.
    if (inUse.empty())
        return false;
    return usbSerial.ToStdString().find(inUse) != std::string::npos;
}

// Fields not set in a case keep the defaults of DisconnectAction. Gamma and ColorVolume differ
// only in buttonState.
DisconnectAction DisconnectActionFor(SubWindow window)
{
    DisconnectAction a;
    switch (window) {
        case SubWindow::Calibration:
            a.dismissColourWindow = true;
            a.disable = true;
            a.endModal = true;
            break;
        case SubWindow::Gamma:
            a.disable = true;
            a.staysOpen = true;
            a.buttonState = 7;
            break;
        case SubWindow::Settings:
            a.disable = true;
            a.forceClose = true;
            break;
        case SubWindow::ReadData:
            a.disable = true;
            a.closeChildWindows = true;
            a.endModal = true;
            break;
        case SubWindow::ColorVolume:
            a.disable = true;
            a.staysOpen = true;
            a.buttonState = 8;
            break;
        case SubWindow::Other:
            a.endModal = true;
            break;
    }
    return a;
}

}  // namespace HotPlugRules
}  // namespace Chroma
