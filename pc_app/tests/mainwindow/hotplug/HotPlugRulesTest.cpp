// Which removal names the instrument in use, and what a disconnection does
// to the sub-window shown over the main window.
#include <gtest/gtest.h>

#include "mainwindow/HotPlugRules.h"

namespace {

using namespace Chroma::HotPlugRules;

TEST(HotPlugRules, ARemovedSerialNamesTheInstrumentInUseWhenItContainsIt)
{
    struct Case {
        const char* usbSerial;
        const char* inUse;
        bool inUseRemoved;
    };
    const Case cases[] = {
        {"10000001", "10000001", true},
        {"AB10000001", "10000001", true},  // a longer USB serial
        {"10000001-2", "10000001", true},
        {"20000002", "10000001", false},
        {"1000000", "10000001", false},  // shorter than the serial in use
        {"10000001", "", false},         // nothing in use: the empty text is in every text
        {"", "", false},
        {"", "10000001", false},
        {"a0000001", "A0000001", false},  // case counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInstrumentInUse(c.usbSerial, c.inUse), c.inUseRemoved) << c.usbSerial << " / " << c.inUse;
}

TEST(HotPlugRules, TheGammaAndColourVolumeWindowsStayDisabledTheOthersClose)
{
    struct Row {
        SubWindow window;
        bool dismissColour, disable, closeChildren, forceClose, endModal, staysOpen;
        int buttonState;
    };
    const Row rows[] = {
        {SubWindow::Calibration, true, true, false, false, true, false, 0},
        {SubWindow::Gamma, false, true, false, false, false, true, 7},
        {SubWindow::Settings, false, true, false, true, false, false, 0},
        {SubWindow::ReadData, false, true, true, false, true, false, 0},
        {SubWindow::ColorVolume, false, true, false, false, false, true, 8},
        {SubWindow::Other, false, false, false, false, true, false, 0},
    };
    for (const Row& r : rows) {
        const DisconnectAction a = DisconnectActionFor(r.window);
        SCOPED_TRACE(static_cast<int>(r.window));
        EXPECT_EQ(a.dismissColourWindow, r.dismissColour);
        EXPECT_EQ(a.disable, r.disable);
        EXPECT_EQ(a.closeChildWindows, r.closeChildren);
        EXPECT_EQ(a.forceClose, r.forceClose);
        EXPECT_EQ(a.endModal, r.endModal);
        EXPECT_EQ(a.staysOpen, r.staysOpen);
        EXPECT_EQ(a.buttonState, r.buttonState);
        // A window that is not kept is ended one way or the other.
        EXPECT_NE(a.staysOpen, a.forceClose || a.endModal);
    }
}

}  // namespace
