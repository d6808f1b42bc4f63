// The root object of the SDK: where every use begins. It connects
// instruments (SetConfiguration with an explicit number, probe list, port,
// baud rate and connection type, or AutoConnect for the first USB
// instrument), owns them, their instrument set and the instrument alias
// table, and disconnects them. Internal to libMXSDK2; the public MXSDK2Mx3
// handle forwards to it.
//
// Connection types: 0 USB, 1 RS-232C, 2 Ethernet, 3 Bluetooth; -1 while
// nothing is connected. All instruments of one root share one type.
//
// Lifetime: a connected instrument is in the instruments map and in the
// set. Disconnect takes it out; a lost port parks it (its old public
// wrapper keeps answering, with port errors). Objects that a public wrapper
// may still point at (disconnected and parked instruments, a set that went
// with a lost port) are deleted only by ReleaseRetired, which the root's
// mirror runs after it has refreshed the wrappers, or by the destructor.
//
// Locking: the root lock guards the maps, the set pointer and the
// connection type against UpdateDisconnectedPort, which runs on a port's
// unplug listener. It comes before the set lock and is never held while a
// search runs, an instrument is configured or talked to, or an object is
// deleted. Structural calls (connect, disconnect) must not run at the same
// time as each other or as calls through the handles they may remove.
#ifndef MXSDK2_MX3IMPL_H
#define MXSDK2_MX3IMPL_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "MXSDK2DeviceData.h"

class CMxAliasID;
class MXSDK2ConnectionManager;
class MXSDK2DiscoveryImpl;
class MXSDK2MxImpl;
class MXSDK2MxsImpl;

class MXSDK2Mx3Impl {
public:
    MXSDK2Mx3Impl();
    // Deletes the parked and retired objects, the set (and with it the
    // instruments still connected, which close their ports) and the alias
    // table, and takes those ports out of the connection manager's table.
    // Sends nothing itself.
    ~MXSDK2Mx3Impl();
    MXSDK2Mx3Impl(const MXSDK2Mx3Impl&) = delete;
    MXSDK2Mx3Impl& operator=(const MXSDK2Mx3Impl&) = delete;

    // Connects instrument `number`. port: USB location id (0: the first
    // instrument found) or the serial port value of a device record;
    // Ethernet 0 (search the network) or 1 (the registered address);
    // Bluetooth 1 (the registered adapter). probeList: "0" (every probe) or
    // probe numbers separated by blanks. 407 number < 1; 402 empty list or
    // bad type; 408 port value; 434 another connection type in use; 421 bad
    // probe token; 403 number or port already connected; 404 no memory or no
    // discovery; 409 RS-232C baud rate; 439 found no instrument type; 299
    // nothing found or its port already open in this process; the codes of
    // the instrument's start-up. A failure leaves the root as it was.
    int SetConfiguration(int number, const char* probeList, long long port, int baudRate, int configType);
    // Instrument 1 on the first USB instrument found, every probe, then its
    // first probe as the single probe. 403 while something is connected.
    int AutoConnect();
    // 410 null out; 401 (out null) without a set.
    int get_Mxs(MXSDK2MxsImpl** mxs);
    // 410 null out; instrument 1 when AutoConnect connected it, else 401.
    int get_SingleMx(MXSDK2MxImpl** mx);
    // 401 unless instrument 1 was connected by AutoConnect.
    int AutoDisconnect();
    // 402 number < 1; 401 not connected or connected by AutoConnect.
    int Disconnect(int number);
    // Disconnect of every instrument from the highest number down (the first
    // failure is returned at once), then the parked instruments go.
    int DisconnectAll();
    // Where SetConfiguration looks for an instrument number; nothing is sent.
    // 407 number < 1, 402 null address. A null name filter counts as empty
    // (the standard adapter names).
    int SetEthernetSetting(int number, const char* address);
    int SetBluetoothSetting(int number, const char* address, const char* nameFilter);
    // The instrument's port was lost (called on the unplug listener's thread
    // after the instrument has closed and removed its connection): it leaves
    // the set and is parked.
    void UpdateDisconnectedPort(int number);

    // ---- For the root's mirror --------------------------------------------------
    // Clears the public-handle registration of every instrument that has left
    // the set; run before the wrappers of those instruments are destroyed.
    void DetachRemovedInstruments();
    // Deletes the objects retired since the last call; run once no wrapper
    // points at them any more.
    void ReleaseRetired();

private:
    friend struct MXSDK2Mx3ImplTestPeer;
    using Lock = std::unique_lock<std::mutex>;
    struct RootLink;

    // What a connection attempt used, for the device record and for undoing
    // it after a failure.
    struct Attempt {
        int searchResult = 0;
        bool wasOpen = false;
        tagMXSDK2DeviceData found{};
        long long portValue = 0;
        std::string portName;
    };

    // The search of SetConfiguration for the connection type: fills the
    // attempt (the port to pass on; after a successful search the found
    // record's). 439 when it found a device that is no instrument, else 0.
    int Search(long long port, int baudRate, int configType, const std::string* address,
               const std::pair<std::string, std::string>* bluetooth, std::vector<tagMXSDK2DeviceData> records,
               Attempt* attempt);
    // Completes the device record and enters the configured instrument in the
    // maps and the set; 404 when the set cannot be made.
    int Enter(int number, int configType, MXSDK2MxImpl* mx, const Attempt& attempt, int connectionId,
              const std::string& bluetoothAddress);
    // The manager's id of the connection to the attempt's port; -1 when none.
    int ConnectionIdOf(int configType, const Attempt& attempt);
    // After a failure: the instrument object is deleted (remote mode released
    // first when it was configured) and, unless the connection existed before
    // the call, the connection to the attempt's port is closed and removed.
    void Undo(MXSDK2MxImpl* mx, int configType, const Attempt& attempt, bool connectionExisted, bool configured);
    // The discovery object's connection manager.
    std::shared_ptr<MXSDK2ConnectionManager> Manager();

    // ---- Fields -------------------------------------------------------------------
    CMxAliasID* m_pMxAliasID = nullptr;
    std::shared_ptr<MXSDK2DiscoveryImpl> m_pDiscovery;
    MXSDK2MxsImpl* m_pMxs = nullptr;
    std::map<std::int64_t, MXSDK2MxImpl*> m_mapMx;
    std::map<std::int64_t, tagMXSDK2DeviceData> m_mapDeviceData;
    std::map<std::int64_t, MXSDK2MxImpl*> m_mapParked;
    int m_nParked = 0;
    std::map<int, std::string> m_mapEthernet;
    std::map<int, std::pair<std::string, std::string>> m_mapBluetooth;
    std::mutex m_mutex;
    int m_nConfigType = -1;
    int m_nAutoConnectPending = 0;
    // The connection-manager id of each connected instrument's port.
    std::map<std::int64_t, int> m_mapConnectionId;
    // Removed objects waiting for ReleaseRetired.
    std::vector<MXSDK2MxImpl*> m_vRetiredMx;
    std::vector<MXSDK2MxsImpl*> m_vRetiredMxs;
    // What the instruments' port-lost handlers reach the root through; cut
    // when the root goes, so that a late handler finds no root.
    std::shared_ptr<RootLink> m_pLink;
};

#endif
