// Calibration of the simulated instrument: analyzer and user (Lv-xy)
// calibration modes, their targets and measurements, the store command and
// the read-outs of the calibration kind and ND states (see
// mxsim/instrument_data.h). The open calibration lives in
// Instrument::settings ("CAL", "UCS", "cal.*"); a stored one in the memory
// channel of the display probe (memory.h).
#include "mxsim/instrument_data.h"

#include "c_locale.h"
#include "families.h"
#include "mxsim/memory.h"
#include "mxsim/user_calibration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mxsim {

namespace {

constexpr const char* kColours[] = {"red", "green", "blue", "white"};

bool UserMode(const Instrument& in) { return InstrumentSetting(in, "UCS", "0") != "0"; }
bool AnalyzerMode(const Instrument& in) { return InstrumentSetting(in, "CAL", "0") == "1"; }

// Forgets an open calibration: targets, ND measurements, analyzer colours.
void ClearOpen(Instrument& in)
{
    for (auto it = in.settings.begin(); it != in.settings.end();)
        it = it->first.compare(0, 4, "cal.") == 0 ? in.settings.erase(it) : ++it;
}

// "CAL,v" (0/1) and "UCS,v" (0..2): a new mode starts a new calibration.
Handler Mode(const char* key, int hi)
{
    return [key, hi](Context& c, const Command& cmd) {
        int v = 0;
        if (cmd.args.size() != 1 || !cmd.Int(0, &v) || v < 0 || v > hi)
            return Reply::Error();
        if (InstrumentSetting(c.state, key, "0") != std::to_string(v))
            ClearOpen(c.state);
        c.state.settings[key] = std::to_string(v);
        return Reply::Ok();
    };
}

// "RED", "GRN", "BLU", "WHT": one colour of the analyzer calibration.
Handler AnalyzerColour(int colour)
{
    return [colour](Context& c, const Command& cmd) {
        if (!cmd.args.empty() || !AnalyzerMode(c.state))
            return Reply::Error();
        c.state.settings[std::string("cal.analyzer.") + kColours[colour]] = "1";
        return Reply::Ok();
    };
}

// A target value field: exactly nine characters.
bool Field(const Command& cmd, std::size_t i, double* value)
{
    return i < cmd.args.size() && cmd.args[i].size() == 9 && cmd.Double(i, value);
}

bool ModeCode(const Command& cmd, std::size_t i)
{
    int code = -1;
    return cmd.Int(i, &code) && (code == 0 || code == 1 || code == 5 || code == 7 || code == 8);
}

// The date of "UWT" / "ETR" from argument `from` on: YYYY,MM,DD,hh,mm,ss.
bool DateArgs(const Command& cmd, std::size_t from, std::array<std::string, 6>* date)
{
    const int lo[] = {2000, 1, 1, 0, 0, 0};
    const int hi[] = {2099, 12, 31, 23, 59, 59};
    if (cmd.args.size() != from + 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i) {
        int v = 0;
        const std::string& text = cmd.args[from + i];
        if (text.size() != (i == 0 ? 4u : 2u) || !cmd.Int(from + i, &v) || v < lo[i] || v > hi[i])
            return false;
        (*date)[i] = text;
    }
    return true;
}

// Targets: x and y within 0..1; a luminance the instrument cannot reach is
// ER03.
Reply CheckTarget(double x, double y, double lv)
{
    if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0)
        return Reply::Error();
    if (lv <= 0.0 || lv > 99999.0)
        return Reply::Error(3);
    return Reply::Ok();
}

std::string TargetText(double x, double y, double lv)
{
    return Num("%.4f", x) + "," + Num("%.4f", y) + "," + Num("%.4f", lv);
}

bool Target(const Instrument& in, int colour, MemoryColour* out)
{
    const std::string t = InstrumentSetting(in, std::string("cal.target.") + kColours[colour], "");
    return !t.empty() && std::sscanf(t.c_str(), "%lf,%lf,%lf", &out->x, &out->y, &out->lv) == 3;
}

// "URD", "UGR", "UBL,<code>,<x>,<y>,<Lv>" while the user mode is on.
Handler ColourTarget(int colour)
{
    return [colour](Context& c, const Command& cmd) {
        double x = 0, y = 0, lv = 0;
        if (!UserMode(c.state) || cmd.args.size() != 4 || !ModeCode(cmd, 0) || !Field(cmd, 1, &x) ||
            !Field(cmd, 2, &y) || !Field(cmd, 3, &lv))
            return Reply::Error();
        Reply r = CheckTarget(x, y, lv);
        if (r.text == "OK00\r")
            c.state.settings[std::string("cal.target.") + kColours[colour]] = TargetText(x, y, lv);
        return r;
    };
}

// What a calibration measurement of the colour saw, before any user
// calibration.
void KeepMeasured(Instrument& in, int colour, const Tristimulus& v)
{
    in.settings[std::string("cal.measured.") + kColours[colour]] = detail::FormatC("%.17g,%.17g,%.17g", v.X, v.Y, v.Z);
}

bool Measured(const Instrument& in, int colour, Tristimulus* out)
{
    const std::string t = InstrumentSetting(in, std::string("cal.measured.") + kColours[colour], "");
    char* end = nullptr;
    const char* at = t.c_str();
    double v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        v[k] = detail::ParseC(at, &end);
        if (end == at || *end != (k == 2 ? '\0' : ','))
            return false;
        at = end + 1;
    }
    *out = {v[0], v[1], v[2]};
    return true;
}

Tristimulus TargetOf(const MemoryColour& t) { return FromChromaticity(t.x, t.y, t.lv); }

// The matrix the channel applies from now on: RGB+W from four measured
// colours and their targets, single-point from the white's; none when
// what it needs was not measured or gives no matrix.
void StoreCorrection(Instrument& in, Probe& p, int channel, int calMode)
{
    ClearUserCalibration(p, channel);
    CalibrationMatrix matrix;
    std::array<Tristimulus, 4> measured;
    std::array<Tristimulus, 4> targets;
    MemoryColour t;
    int known = 0;
    for (int colour = 0; colour < 4; ++colour)
        if (Measured(in, colour, &measured[static_cast<std::size_t>(colour)]) && Target(in, colour, &t)) {
            targets[static_cast<std::size_t>(colour)] = TargetOf(t);
            ++known;
        }
    bool made = false;
    if (calMode == 2)
        made = known == 4 && FourColourMatrix(measured, targets, &matrix);
    else if (calMode == 1 && Measured(in, 3, &measured[3]) && Target(in, 3, &t))
        made = SinglePointFactors(measured[3], TargetOf(t), &matrix);
    if (made)
        StoreUserCalibration(p, channel, matrix);
}

// Stores a calibration on channel `channel` of the display probe.
void StoreOnChannel(Instrument& in, int channel, int calMode, const std::array<std::string, 6>& date, bool nd)
{
    Probe* p = OwnProbe(in);
    if (p == nullptr)
        return;
    if (calMode >= 0)
        StoreCorrection(in, *p, channel, calMode);
    MemoryChannel ch = ReadMemoryChannel(in, *p, channel);
    MemoryColour white;
    if (Target(in, 3, &white))
        ch.colours[0] = white;
    for (int colour = 0; colour < 3; ++colour) {
        MemoryColour t;
        if (Target(in, colour, &t))
            ch.colours[static_cast<std::size_t>(colour) + 1] = t;
    }
    if (calMode >= 0)
        ch.calMode = calMode;
    ch.calProbeSerial = std::atoi(p->serial.c_str());
    ch.date = date;
    ch.ndData = nd;
    WriteMemoryChannel(*p, channel, ch);
    SetCalibrationKind(*p, channel, nd ? 1 : 0);
}

// "UWT,<ch>,<code>,<x>,<y>,<Lv>,YYYY,MM,DD,hh,mm,ss": the white target; with
// the user mode off it is a single-point calibration of the channel at once.
Reply Uwt(Context& c, const Command& cmd)
{
    int channel = 0;
    double x = 0, y = 0, lv = 0;
    std::array<std::string, 6> date;
    if (cmd.args.size() != 11 || !cmd.Int(0, &channel) || channel < 1 || channel >= kMemoryChannels ||
        !ModeCode(cmd, 1) || !Field(cmd, 2, &x) || !Field(cmd, 3, &y) || !Field(cmd, 4, &lv) ||
        !DateArgs(cmd, 5, &date))
        return Reply::Error();
    Reply r = CheckTarget(x, y, lv);
    if (r.text != "OK00\r")
        return r;
    c.state.settings["cal.target.white"] = TargetText(x, y, lv);
    if (!UserMode(c.state)) {
        // The white it looks at now is the one calibrated.
        if (const Probe* p = OwnProbe(c.state))
            KeepMeasured(c.state, 3, {p->light.X, p->light.Y, p->light.Z});
        StoreOnChannel(c.state, channel, 1, date, false);
        ClearOpen(c.state);
    }
    return r;
}

// "ETR,<ch>,YYYY,MM,DD,hh,mm,ss": stores the open calibration.
Reply Etr(Context& c, const Command& cmd)
{
    int channel = 0;
    std::array<std::string, 6> date;
    if (cmd.args.size() != 7 || !cmd.Int(0, &channel) || channel < 1 || channel >= kMemoryChannels ||
        !DateArgs(cmd, 1, &date))
        return Reply::Error();
    Instrument& in = c.state;
    // An instrument whose clock cannot take today's date takes only the
    // fixed one.
    if (InstrumentSetting(in, "etr.dateRefused", "0") == "1" &&
        cmd.text.substr(cmd.text.find(',', 4) + 1) != "2023,01,01,00,00,00")
        return Reply::Error();
    if (UserMode(in)) {
        MemoryColour t;
        int targets = 0;
        for (int colour = 0; colour < 4; ++colour)
            targets += Target(in, colour, &t) ? 1 : 0;
        // White needs its target or its ND measurement.
        if (!Target(in, 3, &t) && InstrumentSetting(in, "cal.nd.white", "0") != "1")
            return Reply::Error();
        bool nd = false;
        if (InstrumentSetting(in, "UCS", "0") == "1")
            for (const char* colour : kColours)
                nd = nd || InstrumentSetting(in, std::string("cal.nd.") + colour, "0") == "1";
        StoreOnChannel(in, channel, targets == 4 ? 2 : 1, date, nd);
    } else if (AnalyzerMode(in)) {
        for (const char* colour : kColours)
            if (InstrumentSetting(in, std::string("cal.analyzer.") + colour, "0") != "1")
                return Reply::Error();
        StoreOnChannel(in, channel, -1, date, false);
    } else {
        return Reply::Error();
    }
    ClearOpen(in);
    in.settings["UCS"] = "0";
    in.settings["CAL"] = "0";
    return Reply::Ok();
}

// The calibration measurements of a colour:
//   M??,2 / M??,2,0,<level> / M??,6,<count>,<level>: "OKnn,P<n>,0,0,0,0,<dT>,0,<X>,<Y>,<Z>"
//   M??,3 / M??,4,<count> (MX-9 family): "OK00,P<n>,<dT>,<X>,<Y>,<Z>,<ratio>pct"
Handler CalibrationMeasure(int colour)
{
    return [colour](Context& c, const Command& cmd) {
        Instrument& in = c.state;
        Probe* p = OwnProbe(in);
        int form = 0;
        if (p == nullptr || !UserMode(in) || cmd.args.empty() || !cmd.Int(0, &form))
            return Reply::Error();
        int count = 1;
        int level = 255;
        bool nd = false;
        switch (form) {
            case 2:
                if (cmd.args.size() == 3) {
                    int zero = -1;
                    if (!cmd.Int(1, &zero) || zero != 0 || !cmd.Int(2, &level))
                        return Reply::Error();
                } else if (cmd.args.size() != 1) {
                    return Reply::Error();
                }
                break;
            case 6:
                if (cmd.args.size() != 3 || !cmd.Int(1, &count) || !cmd.Int(2, &level))
                    return Reply::Error();
                break;
            case 3:
                nd = true;
                if (cmd.args.size() != 1)
                    return Reply::Error();
                break;
            case 4:
                nd = true;
                if (cmd.args.size() != 2 || !cmd.Int(1, &count))
                    return Reply::Error();
                break;
            default:
                return Reply::Error();
        }
        if (count < 1 || count > 25 || level < 0 || level > 255 || (nd && in.family != Family::MX9))
            return Reply::Error();
        const std::string error = InstrumentSetting(in, "calMeasure.error", "");
        if (!error.empty())
            return Reply::Error(IntOf(error));
        // A probe that looks at the screen sees the level on the patch
        // already (screen_probe.h).
        const double scale = ProbeSetting(*p, "lightFromScreen", "0") == "1" ? 1.0 : level / 255.0;
        const std::string dT = p->settings.count("deltaTemp") ? p->settings["deltaTemp"] : std::string("0.12");
        // The channel being calibrated measures as the maker's channel does.
        const Tristimulus seen{p->light.X * scale, p->light.Y * scale, p->light.Z * scale};
        KeepMeasured(in, colour, seen);
        const std::string xyz = Num("%.4f", seen.X) + "," + Num("%.4f", seen.Y) + "," + Num("%.4f", seen.Z);
        const std::string label = "P" + std::to_string(p->number);
        if (nd) {
            if (form == 4)
                in.settings[std::string("cal.nd.") + kColours[colour]] = "1";
            return Reply::Ok(label + "," + dT + "," + xyz + "," + InstrumentSetting(in, "nd.ratio", "98.5") + "pct");
        }
        return Reply::Status(IntOf(InstrumentSetting(in, "calMeasure.okCode", "0")),
                             label + ",0,0,0,0," + dT + ",0," + xyz);
    };
}

// "CMR,<ch>": the calibration kind of a channel of the display probe.
Reply Cmr(Context& c, const Command& cmd)
{
    int channel = 0;
    Probe* p = OwnProbe(c.state);
    if (p == nullptr || cmd.args.size() != 1 || !cmd.Int(0, &channel) || channel < 0 || channel >= kMemoryChannels)
        return Reply::Error();
    return Reply::Ok(std::to_string(CalibrationKind(c.state, *p, channel)));
}

}  // namespace

int CalibrationKind(const Instrument&, const Probe& p, int channel)
{
    auto it = p.settings.find("calKind." + std::to_string(channel));
    return it != p.settings.end() ? std::atoi(it->second.c_str()) : 0;
}

void SetCalibrationKind(Probe& p, int channel, int kind)
{
    p.settings["calKind." + std::to_string(channel)] = std::to_string(kind);
}

void InstallCalibrationCommands(Simulator& sim)
{
    sim.On("CAL", Mode("CAL", 1));
    sim.On("UCS", Mode("UCS", 2));
    const char* analyzer[] = {"RED", "GRN", "BLU", "WHT"};
    const char* targets[] = {"URD", "UGR", "UBL"};
    const char* measures[] = {"MRD", "MGR", "MBL", "MWT"};
    for (int colour = 0; colour < 4; ++colour) {
        sim.On(analyzer[colour], AnalyzerColour(colour));
        sim.On(measures[colour], CalibrationMeasure(colour));
        if (colour < 3)
            sim.On(targets[colour], ColourTarget(colour));
    }
    sim.On("UWT", Uwt);
    sim.On("ETR", Etr);
    sim.On("CMR", Cmr);
    // ND states per colour: thousands white, hundreds red, tens green, units
    // blue; 2 once the colour's ND measurement was taken.
    sim.OnStatusItem(14, [](Context& c, Probe*) {
        if (c.state.family != Family::MX9)
            return std::string();
        int n = 0;
        const int weights[] = {100, 10, 1, 1000};
        for (int colour = 0; colour < 4; ++colour)
            if (InstrumentSetting(c.state, std::string("cal.nd.") + kColours[colour], "0") == "1")
                n += 2 * weights[colour];
        char b[8];
        std::snprintf(b, sizeof b, "%04d", n);
        return std::string(b);
    });
}

}  // namespace mxsim
