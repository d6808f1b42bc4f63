// The per-user data folder shared by the Vistrel program and the SDK.
//
// Both link this one source (the MXSDK2Shared library), so that the pid
// file the program writes ("pc_app_pid_<pid>.txt") is the file the SDK's
// USB search of the same process reads. Plain C++ with no toolkit
// dependency; every path is a UTF-8 byte text without a trailing separator.
// Nothing here creates folders.
#pragma once

#include <string>

namespace mxplatform {

// Names of the two folder levels below the data home.
constexpr const char* kMakerFolderName = "ZAVRIK";
constexpr const char* kProgramFolderName = "Vistrel";

// $XDG_DATA_HOME when it is set to an absolute path, otherwise
// "<home>/.local/share" with the home from $HOME (when absolute) or from the
// user database. Empty when no home can be determined.
std::string UserDataHome();

// UserDataHome() + "/ZAVRIK"; empty when the data home is unknown.
std::string MakerDataFolder();

// UserDataHome() + "/ZAVRIK/Vistrel"; empty when the data home is unknown.
std::string UserDataFolder();

// "pc_app_pid_<pid>.txt", the pid in decimal.
std::string PidFileName(long pid);

// UserDataFolder() + "/" + PidFileName(pid); empty when the data home is
// unknown.
std::string PidFilePath(long pid);

}  // namespace mxplatform
