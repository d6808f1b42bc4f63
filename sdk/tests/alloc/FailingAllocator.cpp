/*
 * Replaces the four non-throwing forms of operator new, so that one chosen call gives null. Each
 * asks Fails first, which counts the call, and otherwise hands over to the throwing form of its
 * own kind. The state is atomic because allocations may come from several threads. Disarm only
 * stops the counting, so Seen, Failed and FailedAt can be read after it.
 */
#include "FailingAllocator.h"

#include <atomic>
#include <cstdio>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace allocfail {
namespace {
std::atomic<bool> g_armed{false};
std::atomic<long> g_seen{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_failed{false};
std::atomic<void*> g_failedCaller{nullptr};

// Counts one call; true when this one is to fail.
bool Fails(void* caller)
{
    if (!g_armed.load())
        return false;
    // Numbers start at 1, so failAt 3 fails the third call alone and failAt 0 matches none.
    const long n = ++g_seen;
    if (n != g_failAt.load())
        return false;
    // Stored before the flag, so that whoever sees g_failed set also finds the address.
    g_failedCaller = caller;
    g_failed = true;
    return true;
}
}  // namespace

void Arm(long failAt)
{
    // Off first and on last, so that a call starting in between does not count against half-reset
    // values.
    g_armed = false;
    g_seen = 0;
    g_failed = false;
    g_failedCaller = nullptr;
    g_failAt = failAt;
    g_armed = true;
}

void Disarm() { g_armed = false; }
long Seen() { return g_seen.load(); }
bool Failed() { return g_failed.load(); }

std::string FailedAt()
{
    void* pc = g_failedCaller.load();
    char text[512] = "";
#if defined(__SANITIZE_ADDRESS__)
    // The return address points after the call.
    __sanitizer_symbolize_pc(static_cast<char*>(pc) - 1, "%f %s:%l", text, sizeof text);
#endif
    if (text[0] == '\0')
        std::snprintf(text, sizeof text, "%p", pc);
    return text;
}

}  // namespace allocfail

// The replacements are seen by the SDK's shared libraries too.
#define MX_REPLACEMENT __attribute__((visibility("default"), noinline))

// The return address names the place of the allocation only while this stays a real call, hence
// noinline in the macro.
MX_REPLACEMENT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (allocfail::Fails(__builtin_return_address(0)))
        return nullptr;
    // This form must not throw, so a real shortage of memory, reported by an exception, becomes
    // null as well.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

MX_REPLACEMENT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (allocfail::Fails(__builtin_return_address(0)))
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

MX_REPLACEMENT void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    if (allocfail::Fails(__builtin_return_address(0)))
        return nullptr;
    try {
        return ::operator new(size, align);
    } catch (...) {
        return nullptr;
    }
}

MX_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    if (allocfail::Fails(__builtin_return_address(0)))
        return nullptr;
    try {
        return ::operator new[](size, align);
    } catch (...) {
        return nullptr;
    }
}
