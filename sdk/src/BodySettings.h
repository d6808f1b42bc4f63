// The settings of an instrument body (the main unit with its own display,
// clock, battery and network interface): auto zero calibration, clock and
// date format, LCD brightness, language, buzzer, baud rate, auto power
// saving, automatic storing, battery and power supply, the probes'
// shutters, the Ethernet parameters, the Bluetooth connection mode, and the
// address the instrument is connected through.
//
// Each operation takes the connection lock (recursive) for its whole run,
// sends one command and reads one reply line with the port's default
// time-out; most are refused with 433 unless the instrument is a body. Range
// tests are unsigned, so a negative argument is out of range. A refused
// argument sends nothing. Internal to libMXSDK2.
#ifndef MXSDK2_BODYSETTINGS_H
#define MXSDK2_BODYSETTINGS_H

#include <cstddef>
#include <functional>
#include <vector>

class CConnectionHandle;
class CConnectionMutex;
struct SConnectionSpec;

// What the body settings need of their instrument object.
struct SBodyLinks {
    CConnectionHandle* port = nullptr;
    CConnectionMutex* lock = nullptr;
    std::function<bool()> isBody;  // IsBodyType
    bool mx9 = false;              // the MX-9 family
    // The connection's specification; SetBaudRate rewrites a serial one and
    // opens the port again with it.
    SConnectionSpec* spec = nullptr;
    // The probe numbers of the probe collection, in collection order; 599
    // when the collection or one of its probes cannot be read.
    std::function<int(std::vector<int>*)> probeNumbers;
};

namespace body_settings {

int GetAutoZeroCal(const SBodyLinks& l, int* on);  // "AZR"
int SetAutoZeroCal(const SBodyLinks& l, int on);   // "AZS", 0/1
// Year, month, day, hour, minute, second and date format of the body's clock.
int GetBodyDate(const SBodyLinks& l, int* year, int* month, int* day, int* hour, int* minute, int* second, int* format);
// Sets the clock to the local time now, with date format 0..2.
int SetBodyDate(const SBodyLinks& l, int format);
int GetLCDBrightness(const SBodyLinks& l, int* mode, int* level);
int SetLCDBrightness(const SBodyLinks& l, int mode, int level);  // mode 0/1, level 1..5
int GetLanguage(const SBodyLinks& l, int* language);
int SetLanguage(const SBodyLinks& l, int language);  // 0..4
int GetBuzzerMode(const SBodyLinks& l, int* mode);
int SetBuzzerMode(const SBodyLinks& l, int mode);  // 0/1
int GetBaudRate(const SBodyLinks& l, int* rate);   // any instrument
// 409 for a rate the instrument does not take; on a serial connection the
// port is opened again at the new rate.
int SetBaudRate(const SBodyLinks& l, int rate);
int GetAutoPowerSavingMode(const SBodyLinks& l, int* on, int* time);
int SetAutoPowerSavingMode(const SBodyLinks& l, int on, int time);  // on 0/1, time 0..2 when on
int GetAutoStoreMeasData(const SBodyLinks& l, int* on);
int SetAutoStoreMeasData(const SBodyLinks& l, int on);
int GetBatteryStatus(const SBodyLinks& l, int* status);
// 1 when the body runs on external power (battery status 4), else 0.
int GetPowerSupplyStatus(const SBodyLinks& l, int* external);
// Probe 1..10, or 0: on a body every probe of the collection, else the
// instrument itself.
int OpenShutterForProbes(const SBodyLinks& l, int probe);
int CloseShutterForProbes(const SBodyLinks& l, int probe);
// The device path or IP address of the connection; 425 when the port cannot
// tell it, 430 with the required size when the buffer is too small.
int GetConnectionAddress(const SBodyLinks& l, char* text, unsigned long* size);
// Mode and the dotted address, mask and gateway, each into a buffer of at
// least 16 characters.
int GetEthConnParams(const SBodyLinks& l, int* mode, char* address, char* mask, char* gateway);
// Mode 0 takes three dotted IPv4 texts; mode 1 (DHCP) ignores them.
int SetEthConnParams(const SBodyLinks& l, int mode, const char* address, const char* mask, const char* gateway);
int GetBluetoothConnMode(const SBodyLinks& l, int* mode);
int SetBluetoothConnMode(const SBodyLinks& l, int mode);

// Inserts a '.' before every third character: the instrument's
// "192168000005" becomes "192.168.000.005". The buffer must have room for
// the dots.
void tokenizeIpAddr(char* text);
// The instrument's twelve-digit form of a dotted IPv4 text, every octet
// written with three digits; false when the text is not four octets 0..255
// of one to three digits.
bool IpAddrToInstrumentForm(const char* dotted, char out[13]);

}  // namespace body_settings

#endif
