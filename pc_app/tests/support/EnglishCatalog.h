// The program's English texts in a window test, from the build tree's
// catalog, as a user sees them; screenshots are taken with it loaded.
//
//     const TestSupport::EnglishCatalog english;  // for the scope
#pragma once

#include <gtest/gtest.h>

namespace TestSupport {

class EnglishCatalog {
public:
    EnglishCatalog();
    ~EnglishCatalog();
    EnglishCatalog(const EnglishCatalog&) = delete;
    EnglishCatalog& operator=(const EnglishCatalog&) = delete;
};

// The program's texts of one language ("en", "ja") from the build tree's
// catalog, for the scope; afterwards the English catalog is loaded again when
// a catalog of the program was loaded before, else none.
class ProgramCatalog {
public:
    explicit ProgramCatalog(const char* language);
    ~ProgramCatalog();
    ProgramCatalog(const ProgramCatalog&) = delete;
    ProgramCatalog& operator=(const ProgramCatalog&) = delete;

private:
    bool m_englishBefore = false;
};

// Whether the toolkit translates with a catalog of the program: without
// one every text shows as its key.
::testing::AssertionResult ProgramCatalogLoaded();

}  // namespace TestSupport
