// Arbitrary bytes through the catalog check, and every catalog it passes
// through the toolkit's catalog loader and a lookup of each entry (with the
// plural forms): a catalog the check lets through must be one the loader
// reads inside its bytes. The first byte chooses how the input becomes a
// catalog: whole, as byte changes over a small valid catalog, or as that
// catalog's Plural-Forms value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "OneCatalog.h"
#include "core/CatalogCheck.h"

namespace {

void Append32(std::string& out, std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }

// A catalog of the header and one entry, "KEY" -> "text".
std::string SmallCatalog(const std::string& pluralForms)
{
    const std::string originals[] = {"", "KEY"};
    const std::string translations[] = {"Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n",
                                        "text"};
    std::string strings;
    std::string tables;
    const std::uint32_t start = 28 + 2 * 16;
    for (const std::string* column : {originals, translations}) {
        for (int i = 0; i < 2; ++i) {
            Append32(tables, static_cast<std::uint32_t>(column[i].size()));
            Append32(tables, start + static_cast<std::uint32_t>(strings.size()));
            strings += column[i] + '\0';
        }
    }
    std::string bytes;
    for (std::uint32_t word : {0x950412deu, 0u, 2u, 28u, 28u + 16u, 0u, start})
        Append32(bytes, word);
    return bytes + tables + strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer toolkit;
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bytes;
    switch (data[0] % 3) {
        case 0:
            bytes = input;
            break;
        case 1:
            bytes = SmallCatalog("nplurals=2; plural=(n != 1);");
            for (size_t i = 0; i + 1 < input.size(); i += 2)
                bytes[static_cast<unsigned char>(input[i]) % bytes.size()] = input[i + 1];
            break;
        default:
            bytes = SmallCatalog(input);
            break;
    }
    if (!Chroma::CatalogCheck::IsUsable(bytes))
        return 0;
    // The toolkit's translations take the checked bytes as the program's
    // loader gives them, in memory of exactly their size.
    wxTranslations translations;
    translations.SetLoader(new OneCatalog(bytes));
    translations.SetLanguage("ja");
    if (translations.AddCatalog("Vistrel")) {
        for (unsigned n : {0u, 1u, 2u, 11u, 100u})
            translations.GetTranslatedString("KEY", n, "Vistrel");
    }
    return 0;
}
