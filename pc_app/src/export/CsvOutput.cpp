#include "CsvOutput.h"

#include <wx/log.h>

namespace Chroma {

CsvOutput::CsvOutput(wxFile* file)
{
    if (file == nullptr || !file->IsOpened())
        return;
    m_fileStream = std::make_unique<wxFileOutputStream>(*file);
    m_stream = m_fileStream.get();
    m_ok = m_stream->IsOk();
}

CsvOutput::CsvOutput(wxOutputStream& stream) : m_stream(&stream), m_ok(stream.IsOk()) {}

bool CsvOutput::Write(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Write(utf8.data(), utf8.length());
}

bool CsvOutput::Write(const void* data, std::size_t size)
{
    if (!m_ok)
        return false;
    // The command that runs the export shows its own message for a failed
    // save; the toolkit's log of the failed write would add a second one.
    wxLogNull quiet;
    const char* bytes = static_cast<const char*>(data);
    // A regular file takes a short write only at a limit (disk full, file
    // size); the rest is tried again so that the limit's error is seen.
    while (size > 0) {
        const size_t written = m_stream->Write(bytes, size).LastWrite();
        if (written == 0 || written > size || m_stream->GetLastError() != wxSTREAM_NO_ERROR) {
            m_ok = false;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

}  // namespace Chroma
