// The dynamic symbols of libMXSDK2.so against the table of the exported
// interface: every C function of the table is exported, nothing else with
// C linkage is, and every exported C++ symbol is a member of a public
// handle class.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Takes the first word of each line once anything from '#' on is cut, so blank and comment-only
// lines add nothing. An unreadable file or a repeated name fails the test without stopping it.
std::set<std::string> ReadNames(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t hash = line.find('#');
        // Without a '#', hash is npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, hash));
        std::string name;
        if (!(words >> name))
            continue;
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
    }
    return names;
}

// Defined dynamic symbols of the library: name -> nm type letter.
std::map<std::string, char> DynamicSymbols(const std::string& library)
{
    std::map<std::string, char> symbols;
    const std::string command = "nm -D --defined-only '" + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    EXPECT_TRUE(pipe);
    if (!pipe)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A line such as "0000000000001a30 T MXSDK2_GetVersion" gives symbols["MXSDK2_GetVersion"]
        // = 'T'; one with fewer than three fields is skipped.
        if (fields >> address >> type >> name)
            symbols[name] = type[0];
    }
    return symbols;
}

std::string Demangle(const std::string& name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free. On failure status is non-zero
    // and the mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? std::string(text.get()) : name;
}

class ExportedSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = ReadNames(MXSDK2_EXPORTED_NAMES);
        symbols = DynamicSymbols(MXSDK2_LIBRARY);
        // With an empty map the tests that loop over symbols would pass without checking anything;
        // a fatal failure here keeps the test body from running.
        ASSERT_FALSE(symbols.empty()) << "no dynamic symbols read from " << MXSDK2_LIBRARY;
    }
    std::set<std::string> table;
    std::map<std::string, char> symbols;
};

TEST_F(ExportedSymbols, EveryCFunctionOfTheTableIsExported)
{
    for (const std::string& name : table) {
        const auto it = symbols.find(name);
        // Must be fatal: the next line dereferences the iterator.
        ASSERT_NE(it, symbols.end()) << "missing: " << name;
        // nm prints 'T' for a global symbol in the code section; data or weak symbols have other
        // letters.
        EXPECT_EQ(it->second, 'T') << name << " is not a function";
    }
}

TEST_F(ExportedSymbols, NoOtherCNameIsExported)
{
    for (const auto& symbol : symbols) {
        // "_Z" starts every Itanium-mangled C++ name; the next test checks those.
        if (symbol.first.compare(0, 2, "_Z") == 0)
            continue;
        EXPECT_TRUE(table.count(symbol.first)) << "exported but not in the table: " << symbol.first;
    }
}

TEST_F(ExportedSymbols, CxxSymbolsAreMembersOfThePublicHandles)
{
    static const char* const kClasses[] = {"MXSDK2Mx3",    "MXSDK2Mxs",          "MXSDK2Mx",
                                           "MXSDK2Probes", "MXSDK2OutputProbes", "MXSDK2Probe",
                                           "MXSDK2Memory", "MXSDK2Discovery",    "MXSDK2CalculateFunctions"};
    for (const auto& symbol : symbols) {
        if (symbol.first.compare(0, 2, "_Z") != 0)
            continue;
        const std::string text = Demangle(symbol.first);
        bool member = false;
        // The match must start at position 0, so "vtable for MXSDK2Mx" fails, and the "::" keeps
        // MXSDK2Mx from accepting "MXSDK2Mx3::".
        for (const char* cls : kClasses)
            member = member || text.rfind(std::string(cls) + "::", 0) == 0;
        EXPECT_TRUE(member) << "exported C++ symbol outside the public handles: " << text;
    }
}

}  // namespace
