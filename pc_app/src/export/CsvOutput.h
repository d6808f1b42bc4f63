// The output of one export: the caller's open file, borrowed through a
// wxFileOutputStream for the life of the object and left open, or a stream
// that the caller made; written as UTF-8. Remembers whether every byte
// reached the file, so that a writer can tell its caller; after the first
// failed write nothing more is written.
#pragma once

#include <cstddef>

#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

#include <memory>

namespace Chroma {

class CsvOutput {
public:
    // A null file, or one that is not open, is a failed output that writes
    // nothing.
    explicit CsvOutput(wxFile* file);
    // Writes into the caller's stream, which must outlive the object.
    explicit CsvOutput(wxOutputStream& stream);
    CsvOutput(const CsvOutput&) = delete;
    CsvOutput& operator=(const CsvOutput&) = delete;

    // One write of the text as UTF-8; false once any write has failed.
    bool Write(const wxString& text);
    bool Write(const void* data, std::size_t size);

    // Every write so far reached the file whole.
    bool IsOk() const { return m_ok; }

private:
    std::unique_ptr<wxFileOutputStream> m_fileStream;  // over the caller's file
    wxOutputStream* m_stream = nullptr;
    bool m_ok = false;
};

}  // namespace Chroma
