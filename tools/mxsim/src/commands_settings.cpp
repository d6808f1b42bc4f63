// Instrument-level measurement settings whose read-outs other families
// answer: display digits "SNF", luminance unit "LUS", calibration standard
// "MSS", power-on settings "INI", integration "VSN", external signal
// voltage "VSV", LH mode "LHS", averaging counts "MTS", LED display
// "LDS"/"LDR", cut-off frequency mode "CMS", analog ranges "ARS", VRR
// conditions "VCS" and the trigger delay "TDS".
//
// They act on the instrument's own probe (the display probe, else the
// first) and keep their values in its settings under the keys that the
// status items of "STR,k" read ("digits", "unit", "calStandard",
// "integration", "signalVoltage", "lhMode", "colorAvg"/"fmaAvg",
// "cutoffMode", "analogPlus"/"analogMinus"/"fmaRange", "vrr0"/"vrr1",
// "trgDelay").
//
// Firmware and model rules the SDK's gates expect: "VSV" is not known to a
// body nor to firmware before Ver.1.25.0000 (ER10); "LHS", "CMS" and "VCS"
// belong to the MX-9 family. The two-value "ARS" is refused in the flicker
// display (6) and the one-value FMA form outside it, so that a setter that
// has to switch the display first is seen doing so.
#include "families.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mxsim {

namespace {

bool Mx9(const Instrument& in) { return in.family == Family::MX9; }

// "CMD,v" with lo <= v <= hi, stored under key of the own probe.
Handler OneValue(const char* key, int lo, int hi, bool mx9Only = false)
{
    return [key, lo, hi, mx9Only](Context& c, const Command& cmd) {
        Probe* p = OwnProbe(c.state);
        int v = 0;
        if (p == nullptr || (mx9Only && !Mx9(c.state)) || cmd.args.size() != 1 || !cmd.Int(0, &v) || v < lo || v > hi)
            return Reply::Error();
        p->settings[key] = std::to_string(v);
        return Reply::Ok();
    };
}

// "VSN,v" (firmware before the half-integration form) / "VSN,v,h": v 1
// integration on, 2 off; h half integration 0/1. Read back by "STR,31" as
// "<v>,<h>".
Reply Vsn(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int v = 0;
    int h = 0;
    if (p == nullptr || c.state.body || cmd.args.empty() || cmd.args.size() > 2 || !cmd.Int(0, &v) || v < 1 || v > 2)
        return Reply::Error();
    if (cmd.args.size() == 2) {
        if (!cmd.Int(1, &h) || h < 0 || h > 1)
            return Reply::Error();
    } else {
        const std::string old = ProbeSetting(*p, "integration", "2,0");
        h = std::atoi(old.substr(old.find(',') + 1).c_str());
    }
    p->settings["integration"] = std::to_string(v) + "," + std::to_string(h);
    return Reply::Ok();
}

// "VSV,v": external signal voltage 0/1.
Reply Vsv(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    const std::string& version = p != nullptr && !p->version.empty() ? p->version : c.state.version;
    // "Ver.a.bb.cccc" compares as text.
    if (c.state.body || (!Mx9(c.state) && version < "Ver.1.25.0000"))
        return Reply::Error(10);
    int v = 0;
    if (p == nullptr || cmd.args.size() != 1 || !cmd.Int(0, &v) || v < 0 || v > 1)
        return Reply::Error();
    p->settings["signalVoltage"] = std::to_string(v);
    return Reply::Ok();
}

// "MTS,a,b": colour and FMA averaging counts 1..20, read back by "STR,27".
Reply Mts(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int a = 0;
    int b = 0;
    if (p == nullptr || cmd.args.size() != 2 || !cmd.Int(0, &a) || !cmd.Int(1, &b) || a < 1 || a > 20 || b < 1 ||
        b > 20)
        return Reply::Error();
    p->settings["colorAvg"] = std::to_string(a);
    p->settings["fmaAvg"] = std::to_string(b);
    return Reply::Ok();
}

// "LDR": the LED display mode that "LDS" set.
Reply Ldr(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (p == nullptr || !cmd.args.empty())
        return Reply::Error();
    return Reply::Ok(ProbeSetting(*p, "ledMode", "0"));
}

// "CMS,0" / "CMS,1,f" (f 1, 5 or 20 Hz; MX-9 family): read back by
// "STR,35" as "<on>,<f>" (off keeps the last frequency).
Reply Cms(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int on = 0;
    if (p == nullptr || !Mx9(c.state) || cmd.args.empty() || !cmd.Int(0, &on))
        return Reply::Error();
    if (on == 0 && cmd.args.size() == 1) {
        const std::string old = ProbeSetting(*p, "cutoffMode", "0,0");
        p->settings["cutoffMode"] = "0," + old.substr(old.find(',') + 1);
        return Reply::Ok();
    }
    int f = 0;
    if (on != 1 || cmd.args.size() != 2 || !cmd.Int(1, &f) || (f != 1 && f != 5 && f != 20))
        return Reply::Error();
    p->settings["cutoffMode"] = "1," + std::to_string(f);
    return Reply::Ok();
}

// One analog range value 0.1..99 as the "ARS" field gives it ("12",
// "0.5", " 9"); false for anything else.
bool RangeValue(const Command& cmd, std::size_t i, double* v)
{
    return cmd.Double(i, v) && *v >= 0.1 - 1e-9 && *v <= 99.0 + 1e-9;
}

// The range as "STR,5" writes it: three characters, blank-padded.
std::string Field3(double v) { return v >= 10.0 ? Num("%3.0f", v) : Num("%3.1f", v); }

// "ARS,<plus>,<minus>" (colour and analog displays) / "ARS,<range>" (the
// flicker display, FMA range).
Reply Ars(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (p == nullptr)
        return Reply::Error();
    const bool flicker = ProbeSetting(*p, "display", "0") == "6";
    double a = 0.0;
    double b = 0.0;
    if (cmd.args.size() == 2 && !flicker && RangeValue(cmd, 0, &a) && RangeValue(cmd, 1, &b)) {
        p->settings["analogPlus"] = Field3(a);
        p->settings["analogMinus"] = Field3(b);
        return Reply::Ok();
    }
    if (cmd.args.size() == 1 && flicker && RangeValue(cmd, 0, &a)) {
        p->settings["fmaRange"] = Field3(a);
        return Reply::Ok();
    }
    return Reply::Error();
}

// "VCS,1,s,f,count" (MX-9 family): VRR sampling of sensor s (1 ADC
// 2747.6..200000 Hz, 0 AFE 2000..3000 Hz) and count 1..300000, read back by
// "VCR,s" as "<f>,<count>".
Reply Vcs(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int one = 0;
    int s = 0;
    int count = 0;
    double f = 0.0;
    if (p == nullptr || !Mx9(c.state) || cmd.args.size() != 4 || !cmd.Int(0, &one) || one != 1 || !cmd.Int(1, &s) ||
        !cmd.Double(2, &f) || !cmd.Int(3, &count))
        return Reply::Error();
    const bool adc = s == 1;
    if ((s != 0 && s != 1) || count < 1 || count > 300000)
        return Reply::Error();
    if (adc ? (f < 2747.6 - 1e-6 || f > 200000.0 + 1e-6) : (f < 2000.0 - 1e-6 || f > 3000.0 + 1e-6))
        return Reply::Error();
    p->settings[adc ? "vrr1" : "vrr0"] = Num("%.6f", f) + "," + std::to_string(count);
    return Reply::Ok();
}

}  // namespace

void InstallSettingsCommands(Simulator& sim)
{
    sim.On("SNF", OneValue("digits", 0, 1));
    sim.On("LUS", OneValue("unit", 0, 1));
    sim.On("MSS", OneValue("calStandard", 1, 2));
    sim.On("INI", [](Context& c, const Command& cmd) {
        if (!cmd.args.empty())
            return Reply::Error();
        c.state.settings["INI"] = "1";
        return Reply::Ok();
    });
    sim.On("VSN", Vsn);
    sim.On("VSV", Vsv);
    sim.On("LHS", OneValue("lhMode", 0, 1, true));
    sim.On("MTS", Mts);
    sim.On("LDS", OneValue("ledMode", 0, 1));
    sim.On("LDR", Ldr);
    sim.On("CMS", Cms);
    sim.On("ARS", Ars);
    sim.On("VCS", Vcs);
    sim.On("TDS", OneValue("trgDelay", 0, 1000));
}

}  // namespace mxsim
