/*
 * Turns line parameters into a complete termios value without touching a device.
 * BuildSerialSettings copies the device's settings, makes the copy raw, then sets speed, data
 * bits, parity, stop bits and flow control in turn; the first value it does not accept ends it
 * with kRefused. The copy is written to out only when these steps have passed. SpeedConstant
 * supplies the Bxxx constant by a search through kSpeeds.
 */
#include "SerialSettings.h"

namespace mxcomm {

namespace {

struct SpeedEntry {
    unsigned long rate;
    speed_t constant;
};

constexpr SpeedEntry kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

constexpr unsigned int kOk = 0;
constexpr unsigned int kRefused = 6;

}  // namespace

bool SpeedConstant(unsigned long bitsPerSecond, speed_t* constant)
{
    for (const SpeedEntry& e : kSpeeds) {
        if (e.rate == bitsPerSecond) {
            *constant = e.constant;
            return true;
        }
    }
    return false;
}

unsigned int BuildSerialSettings(const termios& device, unsigned long speed, unsigned char dataBits,
                                 unsigned char parity, unsigned char stopBits, int flowControl, termios* out)
{
    termios t = device;
    cfmakeraw(&t);
    speed_t constant;
    if (!SpeedConstant(speed, &constant) || cfsetspeed(&t, constant) != 0)
        return kRefused;
    // No carrier wait and a working receiver, as a callout device behaves.
    t.c_cflag |= CLOCAL | CREAD;

    // cfmakeraw has set CS8, whose bits cover the whole CSIZE mask, so without this clearing an
    // added CS7 would still read as CS8.
    t.c_cflag &= ~CSIZE;
    switch (dataBits) {
        case 5:
            t.c_cflag |= CS5;
            break;
        case 6:
            t.c_cflag |= CS6;
            break;
        case 7:
            t.c_cflag |= CS7;
            break;
        case 8:
            t.c_cflag |= CS8;
            break;
        default:
            return kRefused;
    }

    switch (parity) {
        case 0:
        case 3:
        case 4:
            t.c_cflag &= ~PARENB;
            break;
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            t.c_cflag |= PARENB;
            // The device's own settings may carry PARODD, which cfmakeraw leaves alone; left set,
            // it would turn even parity into odd.
            t.c_cflag &= ~PARODD;
            break;
        default:
            return kRefused;
    }

    switch (stopBits) {
        case 0:
        case 1:
            t.c_cflag &= ~CSTOPB;
            break;
        case 2:
            t.c_cflag |= CSTOPB;
            break;
        default:
            return kRefused;
    }

    switch (flowControl) {
        case 0:
            t.c_cflag &= ~CRTSCTS;
            t.c_iflag &= ~(IXON | IXOFF | IXANY);
            break;
        case 1:
            t.c_cflag |= CRTSCTS;
            t.c_iflag &= ~(IXON | IXOFF | IXANY);
            break;
        case 3:
            t.c_cflag &= ~CRTSCTS;
            t.c_iflag |= IXON | IXOFF | IXANY;
            // 0x11 and 0x13 are the usual XON and XOFF characters, set here because the device may
            // have others configured.
            t.c_cc[VSTART] = 0x11;
            t.c_cc[VSTOP] = 0x13;
            break;
        default:  // 2 (DTR/DSR) has no flag on Linux: refused rather than pretended
            return kRefused;
    }

    // With both at zero a read returns at once with whatever has arrived, possibly nothing. This
    // must come after cfmakeraw, which in glibc sets VMIN to 1.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    *out = t;
    return kOk;
}

}  // namespace mxcomm
