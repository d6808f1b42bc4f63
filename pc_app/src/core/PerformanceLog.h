// Timing lines collected in memory and saved as a CSV file, and the two
// performance-test numbers of the command line.
//
// File (CR LF line ends): "Performance Logs", an empty line and
// "Date&Time,Description,Times/Sec,Time(msec)" when the file is created,
// then one line per entry: local time as 2024-03-05T14:03:59, the
// description, the Times/Sec field and the Time(msec) field, comma
// separated; an empty field holds "---". One thread at a time.
#pragma once

#include <wx/stopwatch.h>
#include <wx/string.h>

namespace Chroma {

class PerfLog {
public:
    static wxString _perfLog;   // the collected entries, CR LF ended
    static wxString filePath;   // path of the last save
    static wxStopWatch perfSW;  // runs from program start
    static int _count;

    static void AddPerfLog(const wxString& text);                             // both fields empty
    static void AddPerfLog(const wxString& text, double timesPerSecond);      // "%.2f"
    static void AddPerfLog(const wxString& text, long milliseconds);          // "%ld"
    static void AddPerfLogDouble(const wxString& text, double milliseconds);  // "%f"

    static void IncrementCount();
    static void DecrementCount();
    static void ResetCount();
    static int GetCount();

    // Appends the collected entries to <executable's folder>/<name> (with the
    // header when the file is new) and empties them. A file that cannot be
    // opened or written goes to the toolkit's log as "LOG_MSG_ERR_PERF_SAVE"
    // with the path; the entries are then kept.
    static void SavePerfLogToFile(const wxString& name);

private:
    static void Append(const wxString& text, const wxString& timesPerSecond, const wxString& milliseconds);
};

class PerfTest {
public:
    static long testIntervalCount;
    static long testIntervalWait;
    static bool PerfTestEnabled;

    // Takes a base-10 integer into the count while the count is 0.
    static bool SetIntervalCount(const wxString& text);
    // Takes a base-10 integer into the wait while the wait is 0 and the count
    // is above 0; success switches the performance test on.
    static bool SetIntervalWait(const wxString& text);
    static long GetIntervalCount();
    static long GetIntervalWait();
};

}  // namespace Chroma
