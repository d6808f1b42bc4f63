// A test-only allocator: the non-throwing forms of operator new (plain,
// array and aligned) give null for the Nth call after arming, and count
// every call while armed. The throwing forms and malloc are left alone.
#pragma once

#include <string>

namespace allocfail {

// Counts from now on; the `failAt`th call fails (0: none fails).
void Arm(long failAt);
// Stops counting and failing.
void Disarm();
// Non-throwing allocations since Arm().
long Seen();
// Whether the armed failure has happened.
bool Failed();
// Where the failed allocation was made ("function file:line" when the
// sanitizer runtime can tell, else an address).
std::string FailedAt();

}  // namespace allocfail
