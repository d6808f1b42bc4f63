// Hands the toolkit's translations one catalog from memory, as the
// program's loader does: the checked bytes, in a buffer of exactly their size.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <wx/translation.h>

class OneCatalog : public wxTranslationsLoader {
public:
    explicit OneCatalog(std::string bytes) : m_bytes(std::move(bytes)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        char* copy = static_cast<char*>(std::malloc(m_bytes.size()));
        if (copy == nullptr)
            return nullptr;
        std::memcpy(copy, m_bytes.data(), m_bytes.size());
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateOwned(copy, m_bytes.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(); }

private:
    std::string m_bytes;
};
