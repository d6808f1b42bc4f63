// The rules of USB hot-plug and disconnection that need no window: whether
// a removed USB instrument is the one in use, and what a disconnection does
// to the sub-window shown modally over the main window.
#pragma once

#include <wx/string.h>

namespace Chroma {
namespace HotPlugRules {

// The USB serial of a removed instrument names the instrument in use when
// it contains the serial in use (compared as 8-bit texts). An empty serial
// in use matches nothing: the empty text is part of every text.
bool IsInstrumentInUse(const wxString& usbSerial, const wxString& serialInUse);

// The sub-windows a disconnection treats apart.
enum class SubWindow { Calibration, Gamma, Settings, ReadData, ColorVolume, Other };

// What a disconnection does to the sub-window, in this order.
struct DisconnectAction {
    bool dismissColourWindow = false;  // the calibration colour window goes
    bool disable = false;              // SetEnabled(false)
    bool closeChildWindows = false;    // a running log save ends, its progress window closes
    bool forceClose = false;           // ForceCloseWindow (ends the modal loop with 16)
    bool endModal = false;             // ends the modal loop with 16
    bool staysOpen = false;            // kept, disabled, until a reconnection
    // The button state the main window keeps while it stays open (0: none).
    int buttonState = 0;
};

DisconnectAction DisconnectActionFor(SubWindow window);

}  // namespace HotPlugRules
}  // namespace Chroma
