/*
 * Swaps wxWidgets' one process-wide translations object for one that reads the program's catalog
 * from the build tree, and undoes that at the end of a scope. The scopes share this global, so
 * they must end in reverse order of their start.
 */
#include "support/EnglishCatalog.h"

#include <wx/translation.h>

namespace TestSupport {

EnglishCatalog::EnglishCatalog()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VISTREL_CATALOG_BUILD_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage("en");
    wxTranslations::Set(translations);
    // Set has taken ownership, so the object needs no delete here even when loading fails.
    EXPECT_TRUE(translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN))
        << "no English catalog under " << VISTREL_CATALOG_BUILD_DIR;
}

EnglishCatalog::~EnglishCatalog() { wxTranslations::Set(nullptr); }

namespace {

bool LoadProgramCatalog(const char* language)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VISTREL_CATALOG_BUILD_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage(language);
    wxTranslations::Set(translations);
    return translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN);
}

}  // namespace

// The flag is taken before the body loads anything; later it would report the new catalog.
ProgramCatalog::ProgramCatalog(const char* language) : m_englishBefore(ProgramCatalogLoaded())
{
    EXPECT_TRUE(LoadProgramCatalog(language))
        << "no catalog \"" << language << "\" under " << VISTREL_CATALOG_BUILD_DIR;
}

ProgramCatalog::~ProgramCatalog()
{
    // Set deleted the earlier object, so English is loaded afresh.
    if (m_englishBefore)
        LoadProgramCatalog("en");
    else
        wxTranslations::Set(nullptr);
}

::testing::AssertionResult ProgramCatalogLoaded()
{
    const wxTranslations* translations = wxTranslations::Get();
    if (translations == nullptr || !translations->IsLoaded("Vistrel"))
        return ::testing::AssertionFailure() << "no catalog of the program loaded: the texts would show as keys";
    return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
