// Measurement commands and the rest of the connection start-up.
//
// Measurement: "XYZ,1" (colour), "MES,1" / "MES,2" / "MSD,1" (the line with
// temperature change, FMA and X, Y, Z) answer one line per output probe, in
// output order. A probe's line can be made an error or carry OK-code bits:
//   Probe::settings "measure.error"  ER code of the probe's line ("15")
//   Probe::settings "measure.okCode" OK code of its line ("02": zero
//                                    calibration due; bits combine)
// After a probe answered ER10, ER15, ER20 or ER51 the instrument measures no
// later probe: their lines carry the same code. Instrument::settings
// "measure.carry" = "0" turns that off (the later probes are measured).
//
// X, Y, Z go through the user calibration of the probe's channel
// (mxsim/user_calibration.h).
//
// Instrument::settings "measure.lightStep" = s raises each output probe's Y
// by s cd/m2 after every measurement (X and Z in proportion).
//
// In internal sync (sync mode 4) a measurement integrates the probe's light
// over one sync period, starting at a phase that moves on from one
// measurement to the next: a period that holds a whole number of the
// light's periods sees the same light each time, any other catches more or
// less of its bright part, so the spread of Lv grows with the distance
// between the sync frequency and the light's.
//
// Zero calibration "ZRC,f,YYYY,MM,DD,hh,mm,ss" / "ZRC,f"; an instrument that
// does not take the date (Instrument::settings "zrc.noDate" = "1") answers
// the dated form with ER10. Frequency detection "MLS", "MVS,f" from the
// display probe's light; "EXF" (MX-9 family) the measured external sync.
// Probe::settings "detect.okCode" gives the OK code of a detection that
// found a frequency ("09": no clear periodicity).
//
// Start-up: "CDS,y,m,d" (date), "DMT,p,v" (shutter; opening a closed one
// makes the zero-calibration status 1), "TMS,v" / "TMR" / "STR,18"
// (trigger mode and input), the MX-9 forms "VCR,s", "JCR,s", "WCR,1,s,0" /
// "WCR,1,s,1", and the status items 34 (LH mode) and 35 (cut-off mode).
#include "c_locale.h"
#include "mxsim/flicker.h"

#include "families.h"
#include "mxsim/memory.h"
#include "mxsim/user_calibration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mxsim {

std::string InstrumentSetting(const Instrument& in, const std::string& key, const char* fallback)
{
    auto it = in.settings.find(key);
    return it != in.settings.end() ? it->second : std::string(fallback);
}

int IntOf(const std::string& text) { return std::atoi(text.c_str()); }

std::string ProbeSetting(const Probe& p, const char* key, const char* fallback)
{
    auto it = p.settings.find(key);
    return it != p.settings.end() ? it->second : std::string(fallback);
}

Probe* OwnProbe(Instrument& in)
{
    if (Probe* p = in.FindProbe(in.displayProbe))
        return p;
    return in.probes.empty() ? nullptr : &in.probes.front();
}

std::string Num(const char* format, double v) { return detail::FormatC(format, v); }

void StepLightAfterMeasurement(Instrument& in)
{
    const double step = detail::ParseC(InstrumentSetting(in, "measure.lightStep", "0").c_str(), nullptr);
    if (step == 0.0)
        return;
    for (int n : in.outputProbes) {
        Probe* p = in.FindProbe(n);
        if (p == nullptr || p->light.Y <= 0.0)
            continue;
        const double scale = (p->light.Y + step) / p->light.Y;
        p->light.X *= scale;
        p->light.Y += step;
        p->light.Z *= scale;
    }
}

namespace {

std::string Code2(int code)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", code);
    return b;
}

bool IsCarried(int code) { return code == 10 || code == 15 || code == 20 || code == 51; }

// ---------------------------------------------------------------- measurement

// The flicker frequency of a light; 0 for a steady one.
double LightFrequency(const LightSource& light)
{
    const Modulation& m = light.modulation;
    if (m.kind == Modulation::Kind::Pwm)
        return m.pwmFrequencyHz;
    if (m.kind == Modulation::Kind::Sines && !m.sines.empty()) {
        const Modulation::Term* strongest = &m.sines.front();
        for (const Modulation::Term& t : m.sines)
            if (std::fabs(t.amplitude) > std::fabs(strongest->amplitude))
                strongest = &t;
        return strongest->frequencyHz;
    }
    return 0.0;
}

// The light's mean over one internal-sync period, relative to its mean;
// 1 outside internal sync and for a steady light. Each call is the next
// measurement: its start moves on by the golden ratio of the light's period.
double SyncPeriodFactor(Probe& p)
{
    const double light = LightFrequency(p.light);
    if (light <= 0.0 || ProbeSetting(p, "syncMode", "1") != "4")
        return 1.0;
    const double sync = detail::ParseC(ProbeSetting(p, "syncFreqText", "60.00").c_str(), nullptr);
    if (sync <= 0.0)
        return 1.0;
    const long index = std::atol(ProbeSetting(p, "measure.index", "0").c_str());
    p.settings["measure.index"] = std::to_string(index + 1);
    const double golden = 0.6180339887498949;
    const double turn = index * golden - std::floor(index * golden);
    const double start = turn / light;
    return p.light.modulation.Mean(start, start + 1.0 / sync);
}

// One probe's values after the status: the colour form "X,Y,Z,dT" or the
// long form "0,0,0,0,dT,FMA,X,Y,Z" (the first four fields are not used).
std::string Values(Probe& p, bool colourForm)
{
    const std::string dT = ProbeSetting(p, "deltaTemp", "0.12");
    const double f = SyncPeriodFactor(p);
    const Tristimulus v = UserCalibration(p, CurrentChannel(p)).Apply({p.light.X * f, p.light.Y * f, p.light.Z * f});
    const std::string xyz = Num("%.4f", v.X) + "," + Num("%.4f", v.Y) + "," + Num("%.4f", v.Z);
    if (colourForm)
        return xyz + "," + dT;
    return "0,0,0,0," + dT + "," + Num("%.2f", FmaContrast(p.light)) + "," + xyz;
}

// A probe in a flicker display mode of a sampled method keeps its samples
// for the transfers; false when its settings give no sampling condition.
bool CaptureFlicker(Instrument& in, Probe& p)
{
    const int kind = IntOf(ProbeSetting(p, "kind", "0"));
    const int sensor = FlickerSensorFor(p, kind);
    if (IntOf(ProbeSetting(p, "display", "0")) != 6 || sensor < 0)
        return true;
    FlickerConditions cond;
    if (!FlickerConditionsFor(in, p, kind, sensor, &cond))
        return false;
    p.flickerCapture[cond.sensor] = SampleLight(p, cond, IntOf(ProbeSetting(p, "unit", "1")) == 0);
    return true;
}

// The lines of one measurement of every output probe.
Reply MeasureAll(Context& c, bool colourForm)
{
    std::vector<std::string> lines;
    const bool carry = InstrumentSetting(c.state, "measure.carry", "1") != "0";
    int carried = -1;
    for (int n : c.state.outputProbes) {
        Probe* p = c.state.FindProbe(n);
        if (p == nullptr)
            continue;
        if (carried >= 0) {
            lines.push_back("ER" + Code2(carried));
            continue;
        }
        auto err = p->settings.find("measure.error");
        if (err != p->settings.end() && !err->second.empty()) {
            const int code = IntOf(err->second);
            lines.push_back("ER" + Code2(code));
            if (carry && IsCarried(code))
                carried = code;
            continue;
        }
        if (!colourForm && !CaptureFlicker(c.state, *p)) {
            lines.push_back("ER20");
            if (carry)
                carried = 20;
            continue;
        }
        const int ok = IntOf(ProbeSetting(*p, "measure.okCode", "0"));
        lines.push_back("OK" + Code2(ok) + ",P" + std::to_string(p->number) + "," + Values(*p, colourForm));
    }
    if (lines.empty())
        return Reply::Error();
    StepLightAfterMeasurement(c.state);
    return Reply::Lines(lines);
}

// "XYZ,1": colour values of every output probe.
Reply Xyz(Context& c, const Command& cmd)
{
    int form = 0;
    if (cmd.args.size() != 1 || !cmd.Int(0, &form) || form != 1)
        return Reply::Error();
    return MeasureAll(c, true);
}

// "MES,1", "MES,2", "MSD,1". In trigger measurement a body's "MES,2" only
// makes it wait for the trigger (FireTrigger sends the lines).
Reply Mes(Context& c, const Command& cmd)
{
    int form = 0;
    if (cmd.args.size() != 1 || !cmd.Int(0, &form) || form < 1 || form > (cmd.mnemonic == "MES" ? 2 : 1))
        return Reply::Error();
    if (c.state.body && form == 2 && InstrumentSetting(c.state, "TMS", "0") == "1") {
        c.state.settings["trigger.armed"] = "1";
        return Reply::None();
    }
    return MeasureAll(c, false);
}

// ---------------------------------------------------------------- zero calibration

// "ZRC,f" / "ZRC,f,YYYY,MM,DD,hh,mm,ss" (f 0 or 1).
Reply Zrc(Context& c, const Command& cmd)
{
    int f = 0;
    if (!cmd.Int(0, &f) || (f != 0 && f != 1))
        return Reply::Error();
    if (cmd.args.size() == 7) {
        if (InstrumentSetting(c.state, "zrc.noDate", "0") == "1")
            return Reply::Error(10);
        const int lo[] = {2000, 1, 1, 0, 0, 0};
        const int hi[] = {2099, 12, 31, 23, 59, 59};
        for (std::size_t i = 0; i < 6; ++i) {
            int v = 0;
            if (cmd.args[i + 1].size() != (i == 0 ? 4u : 2u) || !cmd.Int(i + 1, &v) || v < lo[i] || v > hi[i])
                return Reply::Error();
        }
        c.state.settings["zrc.date"] = cmd.text.substr(6);
    } else if (cmd.args.size() != 1) {
        return Reply::Error();
    }
    for (Probe& p : c.state.probes)
        p.settings["zeroCal"] = "1";
    c.state.settings["zrc.count"] = std::to_string(IntOf(InstrumentSetting(c.state, "zrc.count", "0")) + 1);
    return Reply::Ok();
}

// ---------------------------------------------------------------- detection

// "MLS": the display probe's emission frequency. A steady light gives no
// frequency (OK08); one outside 20..240 Hz is ER20 with the frequency.
Reply Mls(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (!cmd.args.empty() || p == nullptr)
        return Reply::Error();
    const double f = LightFrequency(p->light);
    if (f <= 0.0)
        return Reply::Status(8, "0.00");
    if (f < 20.0 || f > 240.0)
        return Reply::Lines({"ER20,0," + Num("%.2f", f)});
    return Reply::Status(IntOf(ProbeSetting(*p, "detect.okCode", "0")), Num("%.2f", f));
}

// "MVS,f": the V-sync frequency near f (10..240 Hz). A steady light gives
// OK08; a light whose frequency is not within 1 Hz of f is ER20.
Reply Mvs(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    double asked = 0.0;
    if (cmd.args.size() != 1 || !cmd.Double(0, &asked) || asked < 10.0 || asked > 240.0 || p == nullptr)
        return Reply::Error();
    const double f = LightFrequency(p->light);
    if (f <= 0.0)
        return Reply::Status(8, Num("%.2f", asked));
    if (std::fabs(f - asked) > 1.0)
        return Reply::Lines({"ER20,0," + Num("%.2f", f)});
    return Reply::Ok(Num("%.2f", f));
}

// "EXF" (MX-9 family): the measured external sync frequency, written with
// a leading blank as the instrument does.
Reply Exf(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (!cmd.args.empty() || p == nullptr || c.state.family != Family::MX9)
        return Reply::Error();
    return Reply::Ok(" " + ProbeSetting(*p, "extSync", "59.94"));
}

// ---------------------------------------------------------------- start-up

// "CDS,y,m,d": the date of the instrument.
Reply Cds(Context& c, const Command& cmd)
{
    int y = 0, m = 0, d = 0;
    if (cmd.args.size() != 3 || !cmd.Int(0, &y) || !cmd.Int(1, &m) || !cmd.Int(2, &d) || y < 2000 || y > 2099 ||
        m < 1 || m > 12 || d < 1 || d > 31)
        return Reply::Error();
    c.state.settings["date"] = cmd.text.substr(4);
    return Reply::Ok();
}

// "DMT,p,v": opens (1) or closes (0) probe p's shutter (p 0 on a
// probe-type instrument: its own). A zero-calibration status of 2 means the
// shutter is closed.
Reply Dmt(Context& c, const Command& cmd)
{
    int number = -1;
    Probe* p = cmd.args.size() != 2                                  ? nullptr
               : !c.state.body && cmd.Int(0, &number) && number == 0 ? OwnProbe(c.state)
                                                                     : c.ProbeArg(cmd, 0);
    int v = 0;
    if (p == nullptr || !cmd.Int(1, &v) || (v != 0 && v != 1))
        return Reply::Error();
    p->settings["shutter"] = std::to_string(v);
    if (v == 1 && ProbeSetting(*p, "zeroCal", "1") == "2")
        p->settings["zeroCal"] = "1";
    if (v == 0)
        p->settings["zeroCal"] = "2";
    return Reply::Ok();
}

// "TMS,v": trigger measurement mode 0 off / 1 on.
Reply Tms(Context& c, const Command& cmd)
{
    int v = 0;
    if (cmd.args.size() != 1 || !cmd.Int(0, &v) || (v != 0 && v != 1))
        return Reply::Error();
    c.state.settings["TMS"] = std::to_string(v);
    return Reply::Ok();
}

// "TMR": the trigger input is ready (only while trigger mode is on;
// Instrument::settings "trigger.ready" = "0" makes it never ready).
Reply Tmr(Context& c, const Command& cmd)
{
    if (!cmd.args.empty())
        return Reply::Error();
    const bool on = InstrumentSetting(c.state, "TMS", "0") == "1";
    const bool ready = on && InstrumentSetting(c.state, "trigger.ready", "1") == "1";
    return Reply::Ok(ready ? "1" : "0");
}

// "VCR,s" (MX-9 family): VRR condition of sensor s, "OK00,<frequency>,<count>".
Reply Vcr(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int s = 0;
    if (c.state.family != Family::MX9 || p == nullptr || cmd.args.size() != 1 || !cmd.Int(0, &s) || (s != 0 && s != 1))
        return Reply::Error();
    return Reply::Ok(VrrConditionText(*p, s == 0 ? kSensorAfe : kSensorAdc));
}

// "JCR,s" (MX-9 family): JEITA measurement mode (0 resolution, 1 fixed frequency).
Reply Jcr(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    int s = 0;
    if (c.state.family != Family::MX9 || p == nullptr || cmd.args.size() != 1 || !cmd.Int(0, &s) || (s != 0 && s != 1))
        return Reply::Error();
    return Reply::Ok(ProbeSetting(*p, "jeitaMode", "0"));
}

// MX-9 waveform read-outs "WCR,1,s,0" (the synchronous condition, as
// "WCR,s") and "WCR,1,s,1" (the asynchronous condition
// "OK00,<switch>,<frequency>,<count>").
void InstallMx9WaveformReads(Simulator& sim)
{
    for (int s = 0; s <= 1; ++s) {
        const std::string sensor = std::to_string(s);
        sim.OnExact("WCR,1," + sensor + ",0", [sensor](Context& c, const Command&) {
            if (c.state.family != Family::MX9)
                return Reply::Error();
            return c.sim.Evaluate("WCR," + sensor);
        });
        sim.OnExact("WCR,1," + sensor + ",1", [s](Context& c, const Command&) {
            Probe* p = OwnProbe(c.state);
            if (c.state.family != Family::MX9 || p == nullptr)
                return Reply::Error();
            return Reply::Ok(
                ProbeSetting(*p, s == 0 ? "wcrAsync0" : "wcrAsync1", s == 0 ? "0,3000.0,1024" : "0,30000.0,1024"));
        });
    }
}

}  // namespace

Reply MeasureOutputProbes(Context& c) { return MeasureAll(c, false); }

void InstallMeasureCommands(Simulator& sim)
{
    sim.On("XYZ", Xyz);
    // Replaces the flicker family's "MES"/"MSD": the same lines, with each
    // probe's own status and the instrument's stop after certain errors.
    sim.On("MES", Mes);
    sim.On("MSD", Mes);
    sim.On("ZRC", Zrc);
    sim.On("MLS", Mls);
    sim.On("MVS", Mvs);
    sim.On("EXF", Exf);
    sim.On("CDS", Cds);
    sim.On("DMT", Dmt);
    sim.On("TMS", Tms);
    sim.On("TMR", Tmr);
    sim.On("VCR", Vcr);
    sim.On("JCR", Jcr);
    InstallMx9WaveformReads(sim);
    sim.OnStatusItem(18, [](Context& c, Probe*) { return InstrumentSetting(c.state, "TMS", "0"); });
    sim.OnStatusItem(34, [](Context& c, Probe* p) {
        Probe* q = p != nullptr ? p : OwnProbe(c.state);
        return q == nullptr ? std::string() : ProbeSetting(*q, "lhMode", "0");
    });
    sim.OnStatusItem(35, [](Context& c, Probe* p) {
        Probe* q = p != nullptr ? p : OwnProbe(c.state);
        return q == nullptr ? std::string() : ProbeSetting(*q, "cutoffMode", "0,0");
    });
}

}  // namespace mxsim
