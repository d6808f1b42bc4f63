/*
 * Keeps one shared table of port records and their locks, created by the first GetInstance and
 * handed to later callers. Find gives a path's entry, Install fills its port and lock, DropLock
 * clears the lock, and both Snapshot forms copy the two pointers out. They work under mutex_, and
 * an allocation that fails in Find comes back as null.
 */
#include "SerialPortsMap.h"

#include <new>

namespace mxcomm {

std::shared_ptr<SerialPortsMap> SerialPortsMap::s_pInstance;

std::shared_ptr<SerialPortsMap> SerialPortsMap::GetInstance()
{
    static std::mutex creation;
    std::lock_guard<std::mutex> hold(creation);
    if (!s_pInstance) {
        SerialPortsMap* map = new (std::nothrow) SerialPortsMap;
        if (!map)
            return nullptr;
        try {
            s_pInstance.reset(map);
        } catch (...) {  // reset has deleted the map already
            return nullptr;
        }
    }
    return s_pInstance;
}

std::shared_ptr<SerialPortsMap::Entry> SerialPortsMap::Find(const char* path, bool create)
{
    std::lock_guard<std::mutex> hold(mutex_);
    try {
        auto it = entries_.find(path);
        if (it != entries_.end())
            return it->second;
        if (!create)
            return nullptr;
        auto entry = std::make_shared<Entry>();
        entries_.emplace(path, entry);
        return entry;
    } catch (...) {  // out of memory
        return nullptr;
    }
}

PortSnapshot SerialPortsMap::Snapshot(const char* path)
{
    std::lock_guard<std::mutex> hold(mutex_);
    try {
        auto it = entries_.find(path);
        if (it == entries_.end())
            return {};
        return {it->second->port, it->second->lock};
    } catch (...) {
        return {};
    }
}

PortSnapshot SerialPortsMap::Snapshot(Entry& entry)
{
    std::lock_guard<std::mutex> hold(mutex_);
    return {entry.port, entry.lock};
}

// Both pointers change under one hold of the lock, so a Snapshot cannot pair the new port with the
// previous lock.
void SerialPortsMap::Install(Entry& entry, std::shared_ptr<tagSerialPort> port, std::shared_ptr<CommLock> lock)
{
    std::lock_guard<std::mutex> hold(mutex_);
    entry.port = std::move(port);
    entry.lock = std::move(lock);
}

// The port pointer stays, so a later Snapshot gives a port with a null lock: closed, as opposed to
// never opened.
void SerialPortsMap::DropLock(Entry& entry)
{
    std::lock_guard<std::mutex> hold(mutex_);
    entry.lock.reset();
}

}  // namespace mxcomm
