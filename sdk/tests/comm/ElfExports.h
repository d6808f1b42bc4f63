// The names a shared library exports: defined, default-visibility global
// functions and objects of its dynamic symbol table, demangled without their
// parameter lists.
#pragma once

#include <cxxabi.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace elftest {

inline std::string Demangled(const char* name)
{
    // A C function's name is not a mangled one, so the call reports a nonzero status and the name
    // is kept as it stands.
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : name;
    // __cxa_demangle allocates its result with malloc and the caller owns it; freeing null after a
    // failure does nothing.
    std::free(d);
    const size_t paren = out.find('(');
    // Cutting at the first parenthesis gives all overloads of a function the same text:
    // _Z8GetTokenPciiPiiS0_ ends as GetToken.
    return paren == std::string::npos ? out : out.substr(0, paren);
}

// Empty when the file cannot be read as a 64-bit ELF object.
inline std::vector<std::string> ExportedNames(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    // The size is tested first, so the magic bytes and the header are there to be read.
    if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
        return names;
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    if (eh->e_shoff + static_cast<size_t>(eh->e_shnum) * sizeof(Elf64_Shdr) > image.size())
        return names;
    const auto* sh = reinterpret_cast<const Elf64_Shdr*>(image.data() + eh->e_shoff);
    for (int i = 0; i < eh->e_shnum; ++i) {
        // For a symbol table section, sh_link is the index of the string table that holds its
        // names.
        if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum)
            continue;
        const Elf64_Shdr& strings = sh[sh[i].sh_link];
        const auto* sym = reinterpret_cast<const Elf64_Sym*>(image.data() + sh[i].sh_offset);
        const size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
        for (size_t k = 0; k < count; ++k) {
            const unsigned bind = ELF64_ST_BIND(sym[k].st_info);
            const unsigned type = ELF64_ST_TYPE(sym[k].st_info);
            // Undefined symbols are imports. Weak ones count as exports, since inline functions
            // and template instances are bound that way.
            if (sym[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK))
                continue;
            if (type != STT_FUNC && type != STT_OBJECT)
                continue;
            if (ELF64_ST_VISIBILITY(sym[k].st_other) != STV_DEFAULT)
                continue;
            const char* name = image.data() + strings.sh_offset + sym[k].st_name;
            // These two come from the toolchain's start-up files, not from the library's sources.
            if (std::strcmp(name, "_init") == 0 || std::strcmp(name, "_fini") == 0)
                continue;
            names.push_back(Demangled(name));
        }
    }
    return names;
}

}  // namespace elftest
