// Loading of the optional calculation plug-in (internal to libMXSDK2Calc).
//
// The plug-in is "MXSDK2User.so" in the folder that holds libMXSDK2Calc.so
// itself, never a path taken from the working directory or the
// environment. It is loaded only when it is a regular file (not a symbolic
// link), owned by root or by the process's effective user, and not writable
// by group or others; the checks are made on the opened file and the loader
// maps that same file, so that it cannot be swapped in between.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "CalcFunctions.h"

constexpr const char* kUserPluginName = "MXSDK2User.so";
constexpr const char* kUserTmSymbol = "CalcUserTm";

// Absolute folder of the loaded libMXSDK2Calc.so; empty when unknown.
std::string CalcLibraryFolder();

// Whether a file with this status may be loaded by a process whose
// effective user is `euid`.
bool PluginFileTrusted(const struct stat& st, uid_t euid);

// Loads `folder`/MXSDK2User.so when present and trusted and looks up
// CalcUserTm. Returns the library handle with *function set, or null (no
// plug-in, refused, not loadable, or without the function; nothing stays
// open then).
void* LoadUserPlugin(const std::string& folder, CalcUserTmFunction* function);

// Closes a handle returned by LoadUserPlugin (null is ignored).
void UnloadUserPlugin(void* handle);
