// A test catalog of the list tests' entries and some more, installed for the
// life of the object; without a catalog the titles are the keys.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <wx/translation.h>

#include "ExportTestSupport.h"

namespace exporttest {

class CatalogWith {
public:
    CatalogWith(bool withCatalog, const std::map<std::string, std::string>& more)
    {
        if (!withCatalog) {
            wxTranslations::Set(nullptr);
            return;
        }
        std::map<std::string, std::string> entries = TestCatalogEntries();
        for (const auto& e : more)
            entries[e.first] = e.second;
        m_mo = testcatalog::BuildMo(entries);
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        m_ok = translations->AddCatalog("Vistrel");
        wxTranslations::Set(translations);
    }
    ~CatalogWith() { wxTranslations::Set(nullptr); }
    CatalogWith(const CatalogWith&) = delete;
    CatalogWith& operator=(const CatalogWith&) = delete;
    bool IsOk() const { return m_ok; }

private:
    std::string m_mo;
    bool m_ok = true;
};

}  // namespace exporttest
