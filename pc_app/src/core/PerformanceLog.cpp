#include "PerformanceLog.h"

#include "FileUtils.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string>

namespace Chroma {

wxString PerfLog::_perfLog;
wxString PerfLog::filePath = ".//PerformaceLog.csv";
wxStopWatch PerfLog::perfSW;
int PerfLog::_count = 0;

long PerfTest::testIntervalCount = 0;
long PerfTest::testIntervalWait = 0;
bool PerfTest::PerfTestEnabled = false;

namespace {

const char kEmptyField[] = "---";
const char kHeader[] = "Performance Logs\r\n\r\nDate&Time,Description,Times/Sec,Time(msec)\r\n";

// The catalog text with its one text placeholder filled in. The text is
// never handed to a printf-style function, so a wrong catalog entry cannot
// read arguments that are not there.
wxString FillTextPlaceholder(const wxString& text, const wxString& value)
{
    wxString result;
    bool filled = false;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '%' && i + 1 < text.length()) {
            if (text[i + 1] == '%') {
                result += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 's' && !filled) {
                result += value;
                filled = true;
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// "%.<precision>f" with "." as the decimal point, whatever the process's C
// locale says.
wxString FixedText(double value, int precision)
{
    char text[400];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    return wxString(text, static_cast<size_t>(result.ptr - text));
}

void ReportSaveFailure(const wxString& path)
{
    wxLogError("%s", FillTextPlaceholder(wxGetTranslation("LOG_MSG_ERR_PERF_SAVE"), path));
}

}  // namespace

void PerfLog::Append(const wxString& text, const wxString& timesPerSecond, const wxString& milliseconds)
{
    _perfLog << wxDateTime::Now().FormatISOCombined('T') << ',' << text << ',' << timesPerSecond << ',' << milliseconds
             << "\r\n";
}

void PerfLog::AddPerfLog(const wxString& text) { Append(text, kEmptyField, kEmptyField); }

void PerfLog::AddPerfLog(const wxString& text, double timesPerSecond)
{
    Append(text, FixedText(timesPerSecond, 2), kEmptyField);
}

void PerfLog::AddPerfLog(const wxString& text, long milliseconds)
{
    Append(text, kEmptyField, wxString::Format("%ld", milliseconds));
}

void PerfLog::AddPerfLogDouble(const wxString& text, double milliseconds)
{
    Append(text, kEmptyField, FixedText(milliseconds, 6));
}

void PerfLog::IncrementCount() { ++_count; }
void PerfLog::DecrementCount() { --_count; }
void PerfLog::ResetCount() { _count = 0; }
int PerfLog::GetCount() { return _count; }

void PerfLog::SavePerfLogToFile(const wxString& name)
{
    wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    filePath = folder + wxFILE_SEP_PATH + name;
    const wxScopedCharBuffer path = filePath.fn_str();
    const std::string entries(_perfLog.utf8_str().data());

    struct stat info;
    const bool exists = ::stat(path.data(), &info) == 0;
    // Without blocking, and into a regular file only: a FIFO or device at
    // the path is a failed save, never a wait for a reader.
    int fd = exists ? ::open(path.data(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)
                    : ::open(path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        ReportSaveFailure(filePath);
        return;
    }
    if (exists && ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return;
    }
    // A write that does not complete keeps the entries, so that nothing
    // collected is lost without a report.
    bool written =
        (exists || WriteAll(fd, kHeader, sizeof kHeader - 1)) && WriteAll(fd, entries.data(), entries.size());
    if (::close(fd) != 0)
        written = false;
    if (!written) {
        ReportSaveFailure(filePath);
        return;
    }
    _perfLog.clear();
}

bool PerfTest::SetIntervalCount(const wxString& text)
{
    if (testIntervalCount != 0)
        return false;
    long value = 0;
    if (!text.ToLong(&value, 10))
        return false;
    testIntervalCount = value;
    return true;
}

bool PerfTest::SetIntervalWait(const wxString& text)
{
    if (testIntervalWait != 0 || testIntervalCount <= 0)
        return false;
    long value = 0;
    if (!text.ToLong(&value, 10))
        return false;
    testIntervalWait = value;
    PerfTestEnabled = true;
    return true;
}

long PerfTest::GetIntervalCount() { return testIntervalCount; }
long PerfTest::GetIntervalWait() { return testIntervalWait; }

}  // namespace Chroma
