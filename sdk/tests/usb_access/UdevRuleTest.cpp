// The udev rule shipped for the instruments, read the way udev reads it:
// every line is made of known keys with their operators, and evaluated
// against the devices udev sees for a plugged-in instrument (the USB device
// and its ACM tty below it) it gives the tty the "uaccess" tag and both
// ModemManager's ignore flag, and nothing to any other device.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cctype>
#include <cstring>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Key {
    std::string name;       // "SUBSYSTEM", "ATTRS", "ENV", "TAG", ...
    std::string attribute;  // the {…} part
    std::string op;         // "==", "!=", "=", "+="
    std::string value;
};

using Rule = std::vector<Key>;

// One sysfs device: its own properties and its parent.
struct Device {
    std::string subsystem;
    std::string kernel;
    std::map<std::string, std::string> attributes;
    std::map<std::string, std::string> env;
    const Device* parent = nullptr;
};

// What the rules gave a device.
struct Result {
    std::set<std::string> tags;
    std::map<std::string, std::string> env;
};

bool ParseRule(const std::string& line, Rule* rule, std::string* error)
{
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ','))
            ++i;
    };
    skipBlanks();
    while (i < line.size()) {
        Key key;
        while (i < line.size() && (std::isupper(static_cast<unsigned char>(line[i])) || line[i] == '_'))
            key.name += line[i++];
        if (i < line.size() && line[i] == '{') {
            const std::size_t close = line.find('}', i);
            if (close == std::string::npos)
                return *error = "unclosed {", false;
            key.attribute = line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        for (const char* op : {"==", "!=", "+=", ":=", "="}) {
            if (line.compare(i, std::strlen(op), op) == 0) {
                key.op = op;
                i += key.op.size();
                break;
            }
        }
        if (key.name.empty() || key.op.empty() || i >= line.size() || line[i] != '"')
            return *error = "malformed key at column " + std::to_string(i), false;
        const std::size_t end = line.find('"', i + 1);
        if (end == std::string::npos)
            return *error = "unclosed value", false;
        key.value = line.substr(i + 1, end - i - 1);
        i = end + 1;
        rule->push_back(key);
        skipBlanks();
    }
    return true;
}

// Patterns with "|" alternatives and shell globs, as udev matches them.
bool Matches(const std::string& pattern, const std::string& value)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = pattern.find('|', start);
        const std::string one = pattern.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (fnmatch(one.c_str(), value.c_str(), 0) == 0)
            return true;
        if (bar == std::string::npos)
            return false;
        start = bar + 1;
    }
}

bool IsParentKey(const Key& k) { return k.name == "ATTRS" || k.name == "SUBSYSTEMS" || k.name == "KERNELS"; }

bool KeyHolds(const Key& k, const Device& d, const Result& r)
{
    std::string value;
    bool present = true;
    if (k.name == "SUBSYSTEM" || k.name == "SUBSYSTEMS") {
        value = d.subsystem;
    } else if (k.name == "KERNEL" || k.name == "KERNELS") {
        value = d.kernel;
    } else if (k.name == "ATTR" || k.name == "ATTRS") {
        const auto it = d.attributes.find(k.attribute);
        present = it != d.attributes.end();
        if (present)
            value = it->second;
    } else if (k.name == "ENV") {
        const auto own = r.env.find(k.attribute);
        const auto it = d.env.find(k.attribute);
        present = own != r.env.end() || it != d.env.end();
        if (present)
            value = own != r.env.end() ? own->second : it->second;
    }
    const bool equal = present && Matches(k.value, value);
    return k.op == "==" ? equal : !equal;
}

// The keys a rule may use; anything else is a mistake in the file.
bool Known(const Key& k, std::string* error)
{
    static const std::set<std::string> matches = {"SUBSYSTEM", "SUBSYSTEMS", "KERNEL", "KERNELS",
                                                  "ATTR",      "ATTRS",      "ENV"};
    static const std::set<std::string> assignments = {"TAG", "ENV"};
    const bool match = k.op == "==" || k.op == "!=";
    if (match ? matches.count(k.name) == 0 : assignments.count(k.name) == 0) {
        *error = k.name + k.op + "\"" + k.value + "\" is not used here";
        return false;
    }
    return true;
}

// Applies every rule to the device: its own keys on the device itself, the
// parent keys all on one device of the chain from the device up.
Result Apply(const std::vector<Rule>& rules, const Device& device)
{
    Result result;
    for (const Rule& rule : rules) {
        bool holds = true;
        std::vector<const Key*> parentKeys;
        for (const Key& k : rule) {
            if (k.op != "==" && k.op != "!=")
                continue;
            if (IsParentKey(k))
                parentKeys.push_back(&k);
            else
                holds = holds && KeyHolds(k, device, result);
        }
        if (holds && !parentKeys.empty()) {
            bool found = false;
            for (const Device* d = &device; d != nullptr && !found; d = d->parent) {
                bool all = true;
                for (const Key* k : parentKeys)
                    all = all && KeyHolds(*k, *d, result);
                found = all;
            }
            holds = found;
        }
        if (!holds)
            continue;
        for (const Key& k : rule) {
            if (k.name == "TAG" && k.op == "+=")
                result.tags.insert(k.value);
            if (k.name == "ENV" && (k.op == "=" || k.op == ":="))
                result.env[k.attribute] = k.value;
        }
    }
    return result;
}

class UdevRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(MX_UDEV_RULE);
        ASSERT_TRUE(in) << MX_UDEV_RULE;
        std::string line, error;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#')
                continue;
            Rule rule;
            ASSERT_TRUE(ParseRule(line, &rule, &error)) << "line " << number << ": " << error;
            for (const Key& k : rule)
                ASSERT_TRUE(Known(k, &error)) << "line " << number << ": " << error;
            rules.push_back(rule);
        }
        ASSERT_FALSE(rules.empty());
    }

    // An instrument as udev sees it: the USB device, its interface, its tty.
    struct Instrument {
        Device usb, interface, tty;
        Instrument(const std::string& vendor, const std::string& product)
        {
            usb.subsystem = "usb";
            usb.kernel = "1-1";
            usb.attributes = {{"idVendor", vendor}, {"idProduct", product}, {"serial", "12345678"}};
            usb.env = {{"DEVTYPE", "usb_device"}};
            interface.subsystem = "usb";
            interface.kernel = "1-1:1.0";
            interface.attributes = {{"bInterfaceClass", "02"}};
            interface.env = {{"DEVTYPE", "usb_interface"}};
            interface.parent = &usb;
            tty.subsystem = "tty";
            tty.kernel = "ttyACM0";
            tty.parent = &interface;
        }
    };

    std::vector<Rule> rules;
};

TEST_F(UdevRule, TheInstrumentsTtyIsTheSeatUsersAndModemManagerLeavesTheInstrumentAlone)
{
    for (const char* product : {"6e31", "6e32"}) {
        SCOPED_TRACE(product);
        Instrument instrument("4d2e", product);
        const Result tty = Apply(rules, instrument.tty);
        EXPECT_EQ(tty.tags.count("uaccess"), 1u);
        EXPECT_EQ(tty.env.count("ID_MM_DEVICE_IGNORE") ? tty.env.at("ID_MM_DEVICE_IGNORE") : "", "1");
        const Result usb = Apply(rules, instrument.usb);
        EXPECT_EQ(usb.env.count("ID_MM_DEVICE_IGNORE") ? usb.env.at("ID_MM_DEVICE_IGNORE") : "", "1");
        // Access is given to the serial device only, not to the raw USB device.
        EXPECT_TRUE(usb.tags.empty());
        EXPECT_TRUE(Apply(rules, instrument.interface).tags.empty());
    }
}

TEST_F(UdevRule, OtherDevicesGetNothing)
{
    const std::pair<const char*, const char*> others[] = {
        {"4d2e", "6e33"}, {"4d2e", "6e3"}, {"4d2f", "6e31"}, {"0403", "6001"}, {"4D2E", "6E31x"}};
    for (const auto& other : others) {
        SCOPED_TRACE(std::string(other.first) + ":" + other.second);
        Instrument device(other.first, other.second);
        for (const Device* d : {&device.usb, &device.interface, &device.tty}) {
            const Result r = Apply(rules, *d);
            EXPECT_TRUE(r.tags.empty());
            EXPECT_TRUE(r.env.empty());
        }
    }
}

// The rule must run before the seat rules act on the tag (73-seat-late)
// and before ModemManager's candidate rules (80-mm-candidate).
TEST_F(UdevRule, ItsNameOrdersItBeforeTheSeatAndModemManagerRules)
{
    const std::string path = MX_UDEV_RULE;
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(name, "60-mxsdk2-instruments.rules");
    EXPECT_LT(std::stoi(name.substr(0, 2)), 73);
}

}  // namespace
