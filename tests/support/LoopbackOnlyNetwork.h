// A network namespace of the process's own that holds only the loopback
// interface, for the tests and benchmarks whose traffic must stay on this
// machine: the Ethernet search broadcasts to 255.255.255.255, and a name
// lookup asks the resolver off the machine.
#pragma once

#include <string>
#include <vector>

namespace mxtest {

// Moves the calling thread into a new network namespace, brings its
// loopback interface up and adds the route that delivers a broadcast to
// 255.255.255.255 on it (from 127.0.0.1). Threads started afterwards
// inherit the namespace, so call it first thing in main. False, with the
// reason in *why, when it cannot be made; the process may then still be in
// the host's namespace and must send nothing.
bool EnterLoopbackOnlyNetwork(std::string* why);

// The names of the interfaces of the calling thread's namespace.
std::vector<std::string> InterfaceNames();

// The inode of a /proc/.../ns/net link (0 when it cannot be read): two
// threads or processes with the same one share a network namespace.
unsigned long long NetworkNamespaceOf(const std::string& procPath);

}  // namespace mxtest
