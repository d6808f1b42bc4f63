// Probe settings and read-outs: display mode, flicker method and sensors,
// colour/flicker switch, sync, averaging, measurement ranges, settings
// reset, memory-channel selection, the status items of "STR,p,k" / "STR,k"
// and the package data transfer ("DTM", "DTR,p").
//
// Most commands have a probe form with the probe number first ("MDS,p,v")
// and the short form of the MX-9 family and of instrument-level calls
// ("MDS,v"); the short form acts on the instrument's own probe (the display
// probe, else the first one). Settings live in Probe::settings, so that a
// later read-out reports what an earlier command set.
#include "c_locale.h"
#include "families.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mxsim {

namespace {

// ---------------------------------------------------------------- state

// Values of a probe before any command changed them ("RST" returns to them).
struct Default {
    const char* key;
    const char* value;
};

// Colour-side settings ("RST,p,2").
const Default kColourDefaults[] = {
    {"display", "0"},    {"syncMode", "1"}, {"syncFreqText", "60.00"}, {"manualSync", "60.0"}, {"averaging", "0"},
    {"unit", "1"},       {"digits", "4"},   {"colorFlicker", "1"},     {"colorAvg", "1"},      {"fmaAvg", "1"},
    {"range0", "0,1"},   {"range1", "0,1"}, {"range2", "0,1"},         {"analogPlus", "1.0"},  {"analogMinus", "0.5"},
    {"fmaRange", "0.3"}, {"trgDelay", "0"}, {"integration", "2,0"},    {"signalVoltage", "0"},
};

// Flicker-side settings ("RST,p,3").
const Default kFlickerDefaults[] = {
    {"kind", "0"},         {"fmaCircuit", "1"},     {"jeitaCircuit", "1"}, {"waveformCircuit", "1"},
    {"vrrCircuit", "1"},   {"jeitaAdcRes", "10.0"}, {"jeitaAdcCode", "6"}, {"jeitaAfeRes", "10.0"},
    {"jeitaAfeCode", "7"}, {"wcr0", "0,10,1,0"},    {"wcr1", "0,10,1,0"},
};

// Everything else: identity-like values that no reset changes.
const Default kOtherDefaults[] = {
    {"channel", "0"},      {"channelId", "STANDARD"}, {"calStandard", "0"}, {"extSync", "59.94"},
    {"deltaTemp", "0.12"}, {"zeroCal", "1"},          {"str24", "A"},       {"str25", "B"},
    {"crp", "3"},
};

template <std::size_t N>
const char* Find(const Default (&table)[N], const std::string& key)
{
    for (const Default& d : table)
        if (key == d.key)
            return d.value;
    return nullptr;
}

std::string Get(const Probe& p, const std::string& key)
{
    auto it = p.settings.find(key);
    if (it != p.settings.end())
        return it->second;
    if (const char* v = Find(kColourDefaults, key))
        return v;
    if (const char* v = Find(kFlickerDefaults, key))
        return v;
    if (const char* v = Find(kOtherDefaults, key))
        return v;
    return std::string();
}

int GetInt(const Probe& p, const std::string& key) { return std::atoi(Get(p, key).c_str()); }

void Set(Probe& p, const std::string& key, const std::string& value) { p.settings[key] = value; }

template <std::size_t N>
void Restore(Probe& p, const Default (&table)[N])
{
    for (const Default& d : table)
        p.settings.erase(d.key);
}

std::string Fixed(double v, int decimals) { return detail::FormatC("%.*f", decimals, v); }

// Resolves "CMD,p,args" (probe form, `probeArgs` + 1 fields) or
// "CMD,args" (short form, `probeArgs` fields). Sets *first to the index of
// the first argument after the probe number. Null when neither fits or the
// probe is not connected.
Probe* Target(Context& c, const Command& cmd, std::size_t args, std::size_t* first)
{
    if (cmd.args.size() == args + 1) {
        *first = 1;
        return c.ProbeArg(cmd, 0);
    }
    if (cmd.args.size() == args) {
        *first = 0;
        return OwnProbe(c.state);
    }
    return nullptr;
}

// Probe n, or every probe for n = 0 (a null entry for a probe not connected).
std::vector<Probe*> ProbesOf(Instrument& in, int n)
{
    std::vector<Probe*> out;
    if (n == 0) {
        for (Probe& p : in.probes)
            out.push_back(&p);
    } else {
        out.push_back(in.FindProbe(n));
    }
    return out;
}

bool IsFlickerDisplay(int raw) { return raw == 6; }

// ---------------------------------------------------------------- settings commands

// "CMD,p,v" / "CMD,v": one whole-number setting within lo..hi.
Handler IntSetting(const char* key, int lo, int hi)
{
    return [key, lo, hi](Context& c, const Command& cmd) {
        std::size_t a = 0;
        Probe* p = Target(c, cmd, 1, &a);
        int v = 0;
        if (p == nullptr || !cmd.Int(a, &v) || v < lo || v > hi)
            return Reply::Error();
        Set(*p, key, std::to_string(v));
        return Reply::Ok();
    };
}

// "FCS,p,m,c" / "FCS,m,c": flicker method (0 FMA, 1 JEITA, 2 waveform, 4 VRR)
// with its sensor (1 ADC, 0 AFE).
Reply Fcs(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 2, &a);
    int m = 0;
    int s = 0;
    if (p == nullptr || !cmd.Int(a, &m) || !cmd.Int(a + 1, &s) || (s != 0 && s != 1))
        return Reply::Error();
    const char* circuit = m == 0   ? "fmaCircuit"
                          : m == 1 ? "jeitaCircuit"
                          : m == 2 ? "waveformCircuit"
                          : m == 4 ? "vrrCircuit"
                                   : nullptr;
    if (circuit == nullptr)
        return Reply::Error();
    Set(*p, "kind", std::to_string(m));
    Set(*p, circuit, std::to_string(s));
    return Reply::Ok();
}

// "FMS,p,m" / "FMS,m": flicker method without a sensor (older firmware).
Reply Fms(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 1, &a);
    int m = 0;
    if (p == nullptr || !cmd.Int(a, &m) || (m != 0 && m != 1 && m != 2 && m != 4))
        return Reply::Error();
    Set(*p, "kind", std::to_string(m));
    return Reply::Ok();
}

// Applies a sync setting to one probe; false for values out of range.
bool ApplySync(Probe& p, int mode, bool hasFrequency, double f)
{
    if (mode < 0 || mode > 5)
        return false;
    if (mode == 4) {
        if (!hasFrequency || f < 0.5 || f > 240.0)
            return false;
        Set(p, "syncFreqText", Fixed(f, 2));
    } else if (mode == 5) {
        if (!hasFrequency || f < 4.0 || f > 4000.0)
            return false;
        Set(p, "manualSync", Fixed(f, 6));
    }
    Set(p, "syncMode", std::to_string(mode));
    return true;
}

// "SCS,m" (modes 0..3), "SCS,m,f" (modes 4, 5, or a mode with a frequency
// field), "SCS,p,m,f" (probe form; probe 0 = every probe).
Reply Scs(Context& c, const Command& cmd)
{
    int mode = 0;
    double f = 0.0;
    std::vector<Probe*> targets;
    bool hasFrequency = false;
    if (cmd.args.size() == 1) {
        if (!cmd.Int(0, &mode))
            return Reply::Error();
        targets.push_back(OwnProbe(c.state));
    } else if (cmd.args.size() == 2) {
        if (!cmd.Int(0, &mode) || !cmd.Double(1, &f))
            return Reply::Error();
        hasFrequency = true;
        targets.push_back(OwnProbe(c.state));
    } else if (cmd.args.size() == 3) {
        int n = 0;
        if (!cmd.Int(0, &n) || !cmd.Int(1, &mode) || !cmd.Double(2, &f))
            return Reply::Error();
        hasFrequency = true;
        targets = ProbesOf(c.state, n);
    } else {
        return Reply::Error();
    }
    for (Probe* p : targets) {
        if (p == nullptr)
            return Reply::Error();
        Probe copy = *p;
        if (!ApplySync(copy, mode, hasFrequency, f))
            return Reply::Error();
    }
    for (Probe* p : targets)
        ApplySync(*p, mode, hasFrequency, f);
    return Reply::Ok();
}

// "RST,p,k" / "RST,k" (probe 0 = every probe): k 2 resets the colour
// settings, 3 the flicker settings.
Reply Rst(Context& c, const Command& cmd)
{
    int k = 0;
    std::vector<Probe*> targets;
    if (cmd.args.size() == 1) {
        if (!cmd.Int(0, &k))
            return Reply::Error();
        targets.push_back(OwnProbe(c.state));
    } else if (cmd.args.size() == 2) {
        int n = 0;
        if (!cmd.Int(0, &n) || !cmd.Int(1, &k))
            return Reply::Error();
        targets = ProbesOf(c.state, n);
    } else {
        return Reply::Error();
    }
    if (k != 2 && k != 3)
        return Reply::Error();
    for (Probe* p : targets)
        if (p == nullptr)
            return Reply::Error();
    for (Probe* p : targets) {
        if (k == 2)
            Restore(*p, kColourDefaults);
        else
            Restore(*p, kFlickerDefaults);
    }
    return Reply::Ok();
}

// "RGS,p,k,m[,r]" (MX-7) / "RGS,k,m[,r]" (MX-9): measurement range kind
// 0..2, mode 0 automatic / 1 fixed with range r (/ 2 on the MX-9 family).
Reply Rgs(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    Probe* p = nullptr;
    std::size_t a = 0;
    if (mx9) {
        p = OwnProbe(c.state);
    } else {
        p = cmd.args.empty() ? nullptr : c.ProbeArg(cmd, 0);
        a = 1;
    }
    int kind = 0;
    int mode = 0;
    if (p == nullptr || !cmd.Int(a, &kind) || !cmd.Int(a + 1, &mode) || kind < 0 || kind > 2)
        return Reply::Error();
    if (mode < 0 || mode > (mx9 ? 2 : 1))
        return Reply::Error();
    const std::string key = "range" + std::to_string(kind);
    int range = 0;
    if (mode == 1) {
        if (cmd.args.size() != a + 3 || !cmd.Int(a + 2, &range) || range < 1 || range > 7)
            return Reply::Error();
    } else {
        if (cmd.args.size() != a + 2)
            return Reply::Error();
        const std::string old = Get(*p, key);
        range = std::atoi(old.substr(old.find(',') + 1).c_str());
    }
    Set(*p, key, std::to_string(mode) + "," + std::to_string(range));
    return Reply::Ok();
}

// "RGR,p,k" / "RGR,k": "OK00,<mode>,<range>".
Reply Rgr(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 1, &a);
    int kind = 0;
    if (p == nullptr || !cmd.Int(a, &kind) || kind < 0 || kind > 2)
        return Reply::Error();
    return Reply::Ok(Get(*p, "range" + std::to_string(kind)));
}

// "CRP": predicted colour range (MX-9 family only).
Reply Crp(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (!cmd.args.empty() || p == nullptr || c.state.family != Family::MX9)
        return Reply::Error();
    return Reply::Ok(Get(*p, "crp"));
}

// "FCR" / "FCR,p": "OK00,<method>,<fma>,<jeita>,<waveform>[,<vrr>]" (the VRR
// sensor on the MX-9 family only).
Reply Fcr(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 0, &a);
    if (p == nullptr)
        return Reply::Error();
    std::string fields = Get(*p, "kind") + "," + Get(*p, "fmaCircuit") + "," + Get(*p, "jeitaCircuit") + "," +
                         Get(*p, "waveformCircuit");
    if (c.state.family == Family::MX9)
        fields += "," + Get(*p, "vrrCircuit");
    return Reply::Ok(fields);
}

// "WCR,p,s" (MX-7, s 0 AFE / 1 ADC): "OK00,<switch>,<exponent>,<interval>,<option>".
Reply Wcr(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 1, &a);
    int s = 0;
    if (p == nullptr || !cmd.Int(a, &s) || (s != 0 && s != 1))
        return Reply::Error();
    return Reply::Ok(Get(*p, "wcr" + std::to_string(s)));
}

// "MCH,p,cc" / "MCH,cc" (a blank-padded "MCH, 5" too): selects memory
// channel 0..99.
Reply Mch(Context& c, const Command& cmd)
{
    std::size_t a = 0;
    Probe* p = Target(c, cmd, 1, &a);
    int ch = 0;
    if (p == nullptr || !cmd.Int(a, &ch) || ch < 0 || ch > 99)
        return Reply::Error();
    Set(*p, "channel", std::to_string(ch));
    return Reply::Ok();
}

// "MSR": current memory channel.
Reply Msr(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (!cmd.args.empty() || p == nullptr)
        return Reply::Error();
    return Reply::Ok(Get(*p, "channel"));
}

// ---------------------------------------------------------------- package data

// Fields of one stored package measurement: 0 status, 1 record number,
// 2 probe label, 3..6 not used, 7 temperature change, 8 FMA, 9..11 X, Y, Z.
std::string PackageLine(const Probe& p, int index)
{
    const double scale = 1.0 + 0.001 * index;
    return "OK00," + std::to_string(index + 1) + ",P" + std::to_string(p.number) + ",,,,," + Get(p, "deltaTemp") +
           ",1.2," + Fixed(p.light.X * scale, 4) + "," + Fixed(p.light.Y * scale, 4) + "," +
           Fixed(p.light.Z * scale, 4);
}

// "DTM,n": a package measurement of n (1..20) measurements (instrument body only).
Reply Dtm(Context& c, const Command& cmd)
{
    int n = 0;
    if (!c.state.body || cmd.args.size() != 1 || !cmd.Int(0, &n) || n < 1 || n > 20)
        return Reply::Error();
    c.state.settings["package.count"] = std::to_string(n);
    for (Probe& p : c.state.probes) {
        std::string lines;
        for (int i = 0; i < n; ++i)
            lines += PackageLine(p, i) + "\r";
        p.settings["package.lines"] = lines;
    }
    return Reply::Ok();
}

// "DTR,p": the stored package measurements of probe p, one line each.
Reply Dtr(Context& c, const Command& cmd)
{
    if (!c.state.body || cmd.args.size() != 1)
        return Reply::Error();
    Probe* p = c.ProbeArg(cmd, 0);
    if (p == nullptr)
        return Reply::Error();
    auto it = p->settings.find("package.lines");
    if (it == p->settings.end() || it->second.empty())
        return Reply::Error();
    return Reply::Raw(it->second);
}

// ---------------------------------------------------------------- status items

// The probe a status item is about: the probe form's probe, else the
// instrument's own probe.
Probe* ItemProbe(Context& c, Probe* p) { return p != nullptr ? p : OwnProbe(c.state); }

void InstallItems(Simulator& sim)
{
    auto item = [&sim](int k, std::string (*fn)(Context&, Probe&)) {
        sim.OnStatusItem(k, [fn](Context& c, Probe* p) {
            Probe* q = ItemProbe(c, p);
            return q == nullptr ? std::string() : fn(c, *q);
        });
    };
    auto setting = [&sim](int k, const char* key) {
        sim.OnStatusItem(k, [key](Context& c, Probe* p) {
            Probe* q = ItemProbe(c, p);
            return q == nullptr ? std::string() : Get(*q, key);
        });
    };
    setting(0, "display");
    setting(1, "syncMode");
    setting(3, "channel");
    setting(4, "channelId");
    // Analog ranges: two 3-character values written together (colour modes),
    // or the FMA range alone in the flicker mode.
    item(5, [](Context&, Probe& p) {
        if (IsFlickerDisplay(GetInt(p, "display")))
            return Get(p, "fmaRange");
        return Get(p, "analogPlus") + Get(p, "analogMinus");
    });
    setting(6, "unit");
    setting(7, "averaging");
    setting(8, "digits");
    // The calibration standard is the maker's channel's: answered on channel 00 only.
    item(9, [](Context&, Probe& p) { return GetInt(p, "channel") == 0 ? Get(p, "calStandard") : std::string(); });
    setting(15, "deltaTemp");
    setting(16, "extSync");
    setting(17, "manualSync");
    setting(19, "trgDelay");
    setting(20, "kind");
    setting(21, "jeitaAdcRes");
    setting(22, "jeitaAdcCode");
    setting(23, "zeroCal");
    setting(24, "str24");
    setting(25, "str25");
    setting(26, "colorFlicker");
    item(27, [](Context&, Probe& p) { return Get(p, "colorAvg") + "," + Get(p, "fmaAvg"); });
    setting(28, "syncFreqText");
    setting(29, "jeitaAfeRes");
    setting(30, "jeitaAfeCode");
    setting(31, "integration");
    setting(32, "signalVoltage");
}

}  // namespace

void InstallProbeCommands(Simulator& sim)
{
    // Display number 0..8 (6 = any flicker mode, 8 = dominant wavelength).
    sim.On("MDS", IntSetting("display", 0, 8));
    sim.On("FCS", Fcs);
    sim.On("FMS", Fms);
    // Colour/flicker switch: 0 both, 1 colour, 2 flicker.
    sim.On("MMS", IntSetting("colorFlicker", 0, 2));
    // Averaging (speed) mode.
    sim.On("FSC", IntSetting("averaging", 0, 4));
    sim.On("SCS", Scs);
    sim.On("RST", Rst);
    sim.On("RGS", Rgs);
    sim.On("RGR", Rgr);
    sim.On("CRP", Crp);
    sim.On("FCR", Fcr);
    sim.On("WCR", Wcr);
    sim.On("MCH", Mch);
    sim.On("MSR", Msr);
    sim.On("DTM", Dtm);
    sim.On("DTR", Dtr);
    InstallItems(sim);
}

}  // namespace mxsim
