// A translation catalog built in memory for tests: a GNU .mo image of
// key/text pairs and a loader that hands it to wxTranslations as the
// catalog of language "ja"; and an environment that starts the toolkit's
// base library with such a catalog for every test of a program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/init.h>
#include <wx/translation.h>

namespace testcatalog {

// A GNU .mo catalog in memory.
inline std::string BuildMo(const std::map<std::string, std::string>& entries)
{
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    std::string table, text;
    std::string out(28, '\0');
    auto put = [](std::string& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put(out, 0, 0x950412de);
    put(out, 4, 0);
    put(out, 8, n);
    put(out, 12, originals);
    put(out, 16, translations);
    put(out, 20, 0);
    put(out, 24, strings);
    std::string keys(8 * n, '\0'), values(8 * n, '\0');
    uint32_t offset = strings;
    size_t i = 0;
    for (const auto& e : entries) {
        put(keys, 8 * i, static_cast<uint32_t>(e.first.size()));
        put(keys, 8 * i + 4, offset);
        text += e.first + '\0';
        offset += static_cast<uint32_t>(e.first.size() + 1);
        ++i;
    }
    i = 0;
    for (const auto& e : entries) {
        put(values, 8 * i, static_cast<uint32_t>(e.second.size()));
        put(values, 8 * i + 4, offset);
        text += e.second + '\0';
        offset += static_cast<uint32_t>(e.second.size() + 1);
        ++i;
    }
    return out + keys + values + text;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(const std::string& mo) : m_mo(mo) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_mo.data(), m_mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add("ja");
        return languages;
    }

private:
    const std::string& m_mo;
};

// Install once: ::testing::AddGlobalTestEnvironment(new CatalogEnvironment(texts)).
class CatalogEnvironment : public ::testing::Environment {
public:
    explicit CatalogEnvironment(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    void SetUp() override
    {
        m_init = new wxInitializer;
        ASSERT_TRUE(m_init->IsOk());
        m_mo = BuildMo(m_texts);
        auto* translations = new wxTranslations;
        translations->SetLoader(new MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        wxTranslations::Set(nullptr);
        delete m_init;
        m_init = nullptr;
    }

private:
    std::map<std::string, std::string> m_texts;
    wxInitializer* m_init = nullptr;
    std::string m_mo;
};

}  // namespace testcatalog
