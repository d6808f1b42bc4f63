// ThreadSanitizer suppressions for tests run under umockdev-wrapper: the
// test bed's worker thread, GLib and libudev are not instrumented, and their
// own descriptor reuse and one-time seeding show as races inside them; the
// SDK's threads are checked all the same. Include in one file per test
// executable.
#pragma once

extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libumockdev\n"
         "race:libudev\n"
         "race:libglib-2.0\n"
         "race:libgio-2.0\n"
         "race:libgobject-2.0\n"
         "called_from_lib:libumockdev-preload.so.0\n";
}
