// A log name with the local time it was created at.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace Chroma {

class LogData {
public:
    LogData() : timeStamp(wxDateTime::Now()) {}

    const wxString& getLogName() const { return logName; }
    void setLogName(const wxString& name) { logName = name; }
    const wxDateTime& getTimeStamp() const { return timeStamp; }

private:
    wxString logName;
    wxDateTime timeStamp;
};

}  // namespace Chroma
