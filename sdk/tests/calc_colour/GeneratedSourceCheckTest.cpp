// The comparison by which the table generators check the committed tables:
// numbers within each table's tolerance, everything else exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratedSourceCheck.h"

namespace {

// The cases below edit this text by searching for pieces of it, so changing a number or the
// spacing here means changing their search strings too.
const std::string kGenerated =
    "// Made from 1 nm data at 360 nm to 830 nm; largest correction 1.23e-05.\n"
    "const tagTcpList tableTcp_02[kTcpRows + 1] = {\n"
    "    {1, 0, 0.180046, 0.263577, -4.09562},\n"
    "    {2, 10, 0.1813090666039214, -1.5e-17, 1e-05},\n"
    "};\n"
    "const double Other[2] = {0.5, 0.25};\n";

// The listed values are reference values and must match exactly, even inside a table that has a
// tolerance.
const std::vector<gen::TableTolerance> kTolerances = {
    {"tableTcp_02", 4e-15, {0.180046, 0.263577, -4.09562}},
    {"Other", 0.0, {}},
};

struct Case {
    const char* what;
    std::string from, to;  // replaced in the generated text
    bool same;
};

std::string Edit(const Case& c)
{
    std::string s = kGenerated;
    // Only the first match is replaced, so a search string must not occur earlier in the text.
    // When nothing matches, the test fails here and the text is returned unedited, because replace
    // would throw on npos.
    const size_t at = s.find(c.from);
    EXPECT_NE(at, std::string::npos) << c.what;
    return at == std::string::npos ? s : s.replace(at, c.from.size(), c.to);
}

TEST(GeneratedSourceCheck, NumbersWithinTheTableToleranceAndEverythingElseExactly)
{
    // Against the tolerance of 4e-15, the change ending in 392424 is about 2.8e-15 and passes,
    // while the one ending in 39264 is 5e-15 and does not.
    const Case cases[] = {
        {"unchanged", "", "", true},
        {"last bits of a computed value", "0.1813090666039214", "0.18130906660392424", true},
        {"written another way", "1e-05", "1.0000000000000001e-05", true},
        {"a near-zero value changes sign", "-1.5e-17", "1.5e-17", true},
        {"a computed value beyond the tolerance", "0.1813090666039214", "0.1813090666039264", false},
        {"a reference value by one unit in the last place", "0.263577", "0.26357700000000005", false},
        {"a table without tolerance", "0.25}", "0.25000000000000006}", false},
        {"a number outside the tables", "kTcpRows + 1", "kTcpRows + 2", false},
        {"a name", "tableTcp_02", "tableTcp_03", false},
        {"a row more", "};\nconst double", "    {3, 20, 0.1, 0.2, 0.3},\n};\nconst double", false},
        {"a row less", "    {2, 10, 0.1813090666039214, -1.5e-17, 1e-05},\n", "", false},
        {"a comment number by one unit of its last digit", "1.23e-05", "1.24e-05", true},
        {"a comment number by two units", "1.23e-05", "1.25e-05", false},
        {"a whole number in a comment", "830 nm", "831 nm", false},
        {"comment text", "Made from", "Made of", false},
    };
    for (const Case& c : cases) {
        const std::string committed = c.from.empty() ? kGenerated : Edit(c);
        std::string why;
        EXPECT_EQ(gen::SameGeneratedSource(committed, kGenerated, kTolerances, why), c.same) << c.what << "\n" << why;
        if (!c.same) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

TEST(GeneratedSourceCheck, SignsBelongToNumbersOnlyWhereNoOperandPrecedes)
{
    // The minus after n and the one after x follow an operand and are operators, so 1 and 5 come
    // out unsigned. After the brace it belongs to -2, and within 3e-4 it is part of the exponent.
    const auto tokens = gen::TokeniseSource("a[n - 1] = {-2, 3e-4, x-5};\n", {});
    std::vector<std::string> numbers;
    for (const gen::SourceToken& t : tokens)
        if (t.number)
            numbers.push_back(t.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "-2", "3e-4", "5"}));
}

TEST(GeneratedSourceCheck, ToleranceForATableTheGeneratorDoesNotWriteIsAFault)
{
    std::vector<gen::TableTolerance> tolerances = kTolerances;
    // The text is compared with itself, so the unmatched name is the only possible reason to fail.
    // Finding it in the message is conclusive, since tableTcp_02 does not contain tableTcp_2.
    tolerances.push_back({"tableTcp_2", 1.0, {}});
    std::string why;
    EXPECT_FALSE(gen::SameGeneratedSource(kGenerated, kGenerated, tolerances, why));
    EXPECT_NE(why.find("tableTcp_2"), std::string::npos) << why;
}

}  // namespace
