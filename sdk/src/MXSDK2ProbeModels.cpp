/*
 * Maps model names to type numbers and back by searching constant tables from the top.
 * ProbeTypeFromModelName stops at the first equal name. ProbeModelNameFromType searches one of two
 * tables, picked by mx9, and outside that family falls back to a general name for the 800 range.
 * The two functions share no changing state, so they can be called in any order.
 */
#include "MXSDK2ProbeModels.h"

#include <cstddef>

namespace {

struct ModelRow {
    const char* name;
    int type;
};

// In the order the names are tested.
constexpr ModelRow kModelsByName[] = {
    {"MX-MP70", 830}, {"MX-MP70H", 831}, {"MX-P73", 810},   {"MX-P73H", 811},  {"MX-P73C", 814},
    {"MX-P70", 890},  {"MX-P61B", 808},  {"MX-P62B", 809},  {"MX-P70H", 891},  {"MX-P70C", 894},
    {"MX-VP73", 840}, {"MX-VP60", 841},  {"MX-VP70", 850},  {"MX-VP70T", 851}, {"MX-VP70H", 820},
    {"MX-VP64", 860}, {"MX-VP73A", 800}, {"MX-VP70A", 801}, {"MX-DP8", 100},
};

// Outside the MX-9 family; the second number of a pair is a variant of the
// same model.
constexpr struct {
    int type;
    // -1 in a row whose model has no variant.
    int variant;
    const char* name;
} kNamesByType[] = {
    {100, -1, "MX-DP8"},    {800, -1, "MX-VP73A"}, {801, -1, "MX-VP70A"}, {808, -1, "MX-P61B"},  {809, -1, "MX-P62B"},
    {810, 812, "MX-P73"},   {811, 813, "MX-P73H"}, {814, -1, "MX-P73C"},  {820, -1, "MX-VP70H"}, {830, 832, "MX-MP70"},
    {831, 833, "MX-MP70H"}, {840, 842, "MX-VP73"}, {841, -1, "MX-VP60"},  {850, 852, "MX-VP70"}, {851, -1, "MX-VP70T"},
    {860, -1, "MX-VP64"},   {890, 892, "MX-P70"},  {891, 893, "MX-P70H"}, {894, -1, "MX-P70C"},
};

// These numbers also stand in kNamesByType under other names: 850 is MX-9A here but MX-VP70 there,
// so the caller's mx9 flag has to decide.
constexpr ModelRow kMx9Names[] = {{"MX-9A", 850}, {"MX-9C", 840}, {"MX-9CS", 830}};

}  // namespace

int ProbeTypeFromModelName(const std::string& name, int& type)
{
    for (const ModelRow& row : kModelsByName) {
        if (name == row.name) {
            type = row.type;
            return 0;
        }
    }
    return 1;
}

int ProbeModelNameFromType(int type, std::string& name, bool mx9)
{
    if (mx9) {
        for (const ModelRow& row : kMx9Names) {
            if (row.type == type) {
                name = row.name;
                return 0;
            }
        }
    } else {
        for (const auto& row : kNamesByType) {
            if (row.type == type || row.variant == type) {
                name = row.name;
                return 0;
            }
        }
        // Reached only when no row matched: 805 gets the series name, 700 falls through to the
        // dashes.
        if (type >= 800 && type <= 899) {
            name = "MX-7 Series";
            return 0;
        }
    }
    name = "------";
    return 1;
}
