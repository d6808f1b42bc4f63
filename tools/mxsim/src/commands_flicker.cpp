// Flicker commands: JEITA and waveform settings, the measurement commands
// that sample a probe's light, and the transfers of the samples (line by
// line on request, or as a binary stream right after the measurement reply).
#include "mxsim/flicker.h"

#include "families.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace mxsim {

namespace {

// Handles flicker settings, sampling and sample transfer for the probes of an instrument. The
// setting commands check their arguments and leave text values in the probe's settings; a
// measurement turns these into sampling conditions and stores the result in the probe's capture
// slot for that sensor. FDR reads the ADC slot and WDR the AFE slot, so a measurement has to fill
// the slot first or the transfer answers an error. MWI and MWF also append the samples as binary
// streams after the reply lines. The instrument family decides which argument forms and header
// fields apply.
constexpr int kBlock = 64;

// The fallback covers a missing key only; a stored text that does not start with a number reads as
// 0 through atoi.
int IntSetting(const Probe& p, const char* key, int fallback)
{
    auto it = p.settings.find(key);
    return it == p.settings.end() ? fallback : std::atoi(it->second.c_str());
}

bool InFl(const Probe& p) { return IntSetting(p, "unit", 1) == 0; }

// ---------------------------------------------------------------- settings

// "JCS"/"ACS" reply: the spectrum axis "start,end,step" of the setting.
std::string JeitaAxis(bool adc, bool mx9, double value, int code, bool fixed)
{
    double start = 0, end = 0;
    if (fixed) {
        // The end is the highest multiple of the value that does not exceed 200: for 30 the count
        // is 7, giving an end of 180 and a start of 15. A value above 200 has no such multiple and
        // becomes the end itself, so 240 gives 120 to 240.
        const int count = value > 200.0 ? 1 : static_cast<int>(std::floor(200.0 / value)) + 1;
        end = count == 1 ? value : (count - 1) * value;
        start = value / 2.0;
    } else {
        // Half of value times 2^code is the natural end of the axis. When the limit is lower, the
        // end drops to a whole number of steps below it: with value 3, code 6 and limit 65, half
        // is 96 and the end becomes 63.
        const double half = std::ldexp(value, code) / 2.0;
        const double limit = adc && !mx9 ? 65.0 : 200.0;
        end = limit < half ? std::floor(limit / value) * value : half;
        // The axis starts six steps up but never beyond its end. With a step of 10 and the limit
        // of 65 both come out as 60.
        start = std::min(end, 6.0 * value);
    }
    return Num("%.6f", start) + "," + Num("%.6f", end) + "," + Num("%.6f", value);
}

// "JCS,res,code" / "JCS,p,res,code" / "JCS,2,p,mode,value" (JEITA sensor of
// the probe), "ACS,..." the same for the AFE sensor.
Reply JeitaSetting(Context& c, const Command& cmd, bool afeMnemonic)
{
    const bool mx9 = c.state.family == Family::MX9;
    Probe* p = nullptr;
    double value = 0.0;
    int code = -1;
    int mode = 0;
    bool ok = false;
    // The argument count selects the form. Any other count leaves the probe null and is refused by
    // the check after the chain.
    if (cmd.args.size() == 2) {
        p = OwnProbe(c.state);
        ok = cmd.Double(0, &value) && cmd.Int(1, &code);
    } else if (cmd.args.size() == 3) {
        p = c.ProbeArg(cmd, 0);
        ok = cmd.Double(1, &value) && cmd.Int(2, &code);
    } else if (cmd.args.size() == 4) {
        int form = 0;
        p = c.ProbeArg(cmd, 1);
        // This form carries no code, so code stays at -1 and is filled in below from the probe's
        // stored value or the default.
        ok = cmd.Int(0, &form) && form == 2 && cmd.Int(2, &mode) && cmd.Double(3, &value) && (mode == 0 || mode == 1);
    }
    if (p == nullptr || !ok)
        return Reply::Error();
    // ACS always addresses the AFE settings, while JCS follows the probe's "jeitaCircuit" and
    // takes ADC unless that names the AFE sensor. Each sensor has its own pair of keys, so setting
    // one leaves the other's values alone.
    const bool adc = !afeMnemonic && IntSetting(*p, "jeitaCircuit", kSensorAdc) != kSensorAfe;
    const std::string res = adc ? "jeitaAdcRes" : "jeitaAfeRes";
    const std::string codeKey = adc ? "jeitaAdcCode" : "jeitaAfeCode";
    if (code < 0)
        code = IntSetting(*p, codeKey.c_str(), adc ? 6 : 7);
    const bool fixed = mode == 1;
    // The small margin lets 0.07 and 10 themselves pass despite floating-point rounding.
    if (fixed ? (value < 0.5 || value > 240.0) : (value < 0.07 - 1e-9 || value > 10.0 + 1e-9))
        return Reply::Error();
    // A code taken from the settings goes through this check too, also in fixed mode, where the
    // axis does not use it. Nothing has been stored up to this point.
    if (code < 6 || code > (mx9 ? 18 : 15))
        return Reply::Error();
    p->settings[res] = Num("%.6f", value);
    p->settings[codeKey] = std::to_string(code);
    if (mx9)
        p->settings["jeitaMode"] = std::to_string(mode);
    return Reply::Ok(JeitaAxis(adc, mx9, value, code, fixed));
}

// "WCS,s,sw,e,i,o" (instrument form), "WCS,p,s,sw,e,i,o" (MX-7 probe form), and the asynchronous
// "WCS,1,1,s,sw,f,mode,number" (MX-9; number = sample count for mode 1,
// exponent for mode 0).
Reply WaveformSetting(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    Probe* p = nullptr;
    std::size_t a = 0;
    // Seven arguments are the asynchronous form, which is finished entirely in this block; the
    // code after it deals with the two shorter forms.
    if (cmd.args.size() == 7 && mx9) {
        int one = 0, two = 0, s = 0, sw = 0, mode = 0, number = 0;
        double f = 0.0;
        p = OwnProbe(c.state);
        if (p == nullptr || !cmd.Int(0, &one) || !cmd.Int(1, &two) || one != 1 || two != 1 || !cmd.Int(2, &s) ||
            !cmd.Int(3, &sw) || !cmd.Double(4, &f) || !cmd.Int(5, &mode) || !cmd.Int(6, &number))
            return Reply::Error();
        // Writing the test as !(f > 0.0) also refuses a NaN, which f <= 0.0 would let through.
        if ((s != 0 && s != 1) || (sw != 0 && sw != 1) || (mode != 0 && mode != 1) || !(f > 0.0))
            return Reply::Error();
        // Mode 1 gives the count directly and mode 0 an exponent, so 10 means 1024 samples. An
        // exponent outside 6..18 becomes -1 and fails the next check; the largest, 2^18 = 262144,
        // is still below the 360000 limit.
        const long long n = mode == 1 ? number : (number >= 6 && number <= 18 ? (1LL << number) : -1);
        if (n < 1 || n > 360000)
            return Reply::Error();
        // The resolved count is stored, not the number as sent, so the entry reads the same for
        // both modes.
        p->settings["wcrAsync" + std::to_string(s)] =
            std::to_string(sw) + "," + Num("%.1f", f) + "," + std::to_string(n);
        p->settings["asyncMode"] = std::to_string(mode);
        return Reply::Ok();
    }
    if (cmd.args.size() == 5) {
        p = OwnProbe(c.state);
    } else if (cmd.args.size() == 6 && !mx9) {
        p = c.ProbeArg(cmd, 0);
        // Skips the probe number, so the field reads below serve both forms.
        a = 1;
    }
    int s = 0, sw = 0, e = 0, interval = 0, option = 0;
    if (p == nullptr || !cmd.Int(a, &s) || !cmd.Int(a + 1, &sw) || !cmd.Int(a + 2, &e) || !cmd.Int(a + 3, &interval) ||
        !cmd.Int(a + 4, &option))
        return Reply::Error();
    if ((s != 0 && s != 1) || (sw != 0 && sw != 1) || e < 6 || e > 15 || interval < 1 || interval > 100 || option < 0 ||
        option > 3)
        return Reply::Error();
    p->settings["wcr" + std::to_string(s)] =
        std::to_string(sw) + "," + std::to_string(e) + "," + std::to_string(interval) + "," + std::to_string(option);
    // Removes the mark of an earlier asynchronous setting, while the "wcrAsync" entries themselves
    // stay.
    p->settings.erase("asyncMode");
    return Reply::Ok();
}

// ---------------------------------------------------------------- line-by-line transfers

int AnnouncedBlocks(const FlickerCapture& cap, const FlickerTransferOptions& o)
{
    // A header override also moves the upper bound that FDR and WDR apply to block numbers, so the
    // blocks that can be fetched match the announced number.
    if (o.headerBlocks >= 0)
        return o.headerBlocks;
    // Rounds up so a partly filled block counts: 128 samples give 2 blocks, 130 give 3.
    return (cap.count + kBlock - 1) / kBlock;
}

// Token 4 of a header: the exponent (MX-7 family; MX-9 family in JEITA) or
// the sample count (MX-9 family otherwise).
std::string CountField(const FlickerCapture& cap, bool mx9, const FlickerTransferOptions& o)
{
    if (o.headerCount >= 0)
        return std::to_string(o.headerCount);
    if (mx9 && cap.kind != FlickerCapture::kJeita)
        return std::to_string(cap.count);
    int e = cap.exponent;
    // Without a known exponent, the largest power of two within the count is used: 1000 samples
    // give 9, since 512 fits and 1024 does not. Counts of 0 and 1 give 0.
    if (e < 0) {
        e = 0;
        while ((2 << e) <= cap.count)
            ++e;
    }
    return std::to_string(e);
}

std::string ResolutionField(const FlickerCapture& cap, const FlickerTransferOptions& o)
{
    return Num("%.10g", o.headerResolution >= 0.0 ? o.headerResolution : cap.resolution);
}

// The sample indices of block b (1-based): 64 each; in the MX-9 family the
// last block holds the rest. Blocks past the samples (a header announcing
// more) repeat the record from its start.
std::vector<std::size_t> BlockIndices(const FlickerCapture& cap, bool mx9, int b)
{
    std::vector<std::size_t> idx;
    // An empty capture must leave here, because the count is the divisor of the modulo below.
    if (cap.count <= 0)
        return idx;
    // Widening before the multiplication keeps a large block number from overflowing int.
    const long long first = static_cast<long long>(b - 1) * kBlock;
    long long n = kBlock;
    if (mx9 && first < cap.count)
        n = std::min<long long>(kBlock, cap.count - first);
    // The modulo also fills a short last block outside the MX-9 family. With 130 samples, block 3
    // holds indices 128, 129 and then 0 to 61; the MX-9 family sends just the first two.
    for (long long i = 0; i < n; ++i)
        idx.push_back(static_cast<std::size_t>((first + i) % cap.count));
    return idx;
}

// "FDR,p,0": "OK00,0,N,resolution,exponent|count,dark,Lv,circuit";
// "FDR,p,b": "OK00,b,s1,...,s64" (raw counts).
Reply Fdr(Context& c, const Command& cmd)
{
    // A wrong argument count gives a null probe, and the check below then stops before it reads an
    // argument.
    Probe* p = cmd.args.size() == 2 ? c.ProbeArg(cmd, 0) : nullptr;
    int b = -1;
    if (p == nullptr || !cmd.Int(1, &b) || b < 0)
        return Reply::Error();
    const FlickerCapture& cap = p->flickerCapture[kSensorAdc];
    const FlickerTransferOptions& o = p->flickerOptions;
    const bool mx9 = c.state.family == Family::MX9;
    if (cap.kind == FlickerCapture::kNone)
        return Reply::Error();
    if (b == 0)
        return Reply::Ok("0," + std::to_string(AnnouncedBlocks(cap, o)) + "," + ResolutionField(cap, o) + "," +
                         CountField(cap, mx9, o) + "," + Num("%.4f", cap.darkOffset) + "," + Num("%.6f", cap.lv) + "," +
                         std::to_string(o.circuitCode));
    if (b > AnnouncedBlocks(cap, o))
        return Reply::Error();
    std::string fields = std::to_string(b);
    for (std::size_t i : BlockIndices(cap, mx9, b))
        fields += "," + std::to_string(cap.raw[i]);
    return Reply::Ok(fields);
}

// "WDR,0" / "WDR,b,1,c" (MX-9; c 0 X, 1 Y, 2 Z) and "WDR,p,0" / "WDR,p,b"
// (MX-7; the luminance): header "OK00,0,N,resolution,exponent|count",
// blocks "OK00,b,v1,...,v64".
Reply Wdr(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    Probe* p = nullptr;
    int b = -1;
    // Channel 1 selects the y values, which is what the MX-7 forms send, as they have no channel
    // argument.
    int channel = 1;
    // In the MX-9 family the one-argument form is for the header alone and the three-argument form
    // for blocks from 1 up. A count that fits no branch leaves the probe null.
    if (mx9 && cmd.args.size() == 1) {
        p = OwnProbe(c.state);
        if (!cmd.Int(0, &b) || b != 0)
            return Reply::Error();
    } else if (mx9 && cmd.args.size() == 3) {
        int one = 0;
        p = OwnProbe(c.state);
        if (!cmd.Int(0, &b) || b < 1 || !cmd.Int(1, &one) || one != 1 || !cmd.Int(2, &channel) || channel < 0 ||
            channel > 2)
            return Reply::Error();
    } else if (!mx9 && cmd.args.size() == 2) {
        p = c.ProbeArg(cmd, 0);
        if (!cmd.Int(1, &b) || b < 0)
            return Reply::Error();
    }
    if (p == nullptr)
        return Reply::Error();
    const FlickerCapture& cap = p->flickerCapture[kSensorAfe];
    const FlickerTransferOptions& o = p->flickerOptions;
    if (cap.kind == FlickerCapture::kNone)
        return Reply::Error();
    if (b == 0)
        return Reply::Ok("0," + std::to_string(AnnouncedBlocks(cap, o)) + "," + ResolutionField(cap, o) + "," +
                         CountField(cap, mx9, o));
    if (b > AnnouncedBlocks(cap, o))
        return Reply::Error();
    const std::vector<double>& values = channel == 0 ? cap.x : channel == 2 ? cap.z : cap.y;
    std::string fields = std::to_string(b);
    for (std::size_t i : BlockIndices(cap, mx9, b))
        fields += "," + Num("%.6f", values[i]);
    return Reply::Ok(fields);
}

// ---------------------------------------------------------------- measurements

// Samples the light of a probe for a measurement; false when its settings
// give no sampling condition.
bool Capture(Instrument& in, Probe& p, int kind, int sensor, const FlickerConditions* given = nullptr)
{
    // Given conditions replace the derived ones completely, so kind and sensor matter only when
    // none are given.
    FlickerConditions cond;
    if (given != nullptr) {
        cond = *given;
    } else if (!FlickerConditionsFor(in, p, kind, sensor, &cond)) {
        return false;
    }
    // The slot follows the sensor in the conditions. A new capture replaces the last one of that
    // sensor, and a failure above leaves the old capture available to FDR and WDR.
    p.flickerCapture[cond.sensor] = SampleLight(p, cond, InFl(p));
    return true;
}

// Builds the line from the probe's current light, not from a capture, so it looks the same whether
// or not samples were taken.
std::string ColourLine(const Probe& p)
{
    auto it = p.settings.find("deltaTemp");
    const std::string dT = it != p.settings.end() ? it->second : std::string("0.12");
    return "OK00,P" + std::to_string(p.number) + ",0,0,0,0," + dT + "," + Num("%.2f", FmaContrast(p.light)) + "," +
           Num("%.4f", p.light.X) + "," + Num("%.4f", p.light.Y) + "," + Num("%.4f", p.light.Z);
}

// "MES,1", "MES,2", "MSD,1": one line per output probe,
// "OK00,P<n>,0,0,0,0,dT,FMA,X,Y,Z"; a probe in a JEITA, waveform or VRR mode
// keeps the samples for "FDR"/"WDR".
Reply MeasureLines(Context& c, const Command& cmd)
{
    int form = 0;
    // One handler serves both mnemonics, and the form is only checked: "MES,1" and "MES,2" produce
    // the same lines, while MSD accepts 1 alone.
    if (cmd.args.size() != 1 || !cmd.Int(0, &form) || form < 1 || form > (cmd.mnemonic == "MES" ? 2 : 1))
        return Reply::Error();
    std::vector<std::string> lines;
    for (int n : c.state.outputProbes) {
        Probe* p = c.state.FindProbe(n);
        if (p == nullptr)
            continue;
        const int kind = IntSetting(*p, "kind", 0);
        const int sensor = FlickerSensorFor(*p, kind);
        // Sampling happens only with display 6 and a kind that maps to a sensor; otherwise the
        // probe gets its plain line. A failed capture turns only this probe's line into ER20, and
        // the others are still measured.
        if (IntSetting(*p, "display", 0) == 6 && sensor >= 0 && !Capture(c.state, *p, kind, sensor)) {
            lines.push_back("ER20");
            continue;
        }
        lines.push_back(ColourLine(*p));
    }
    if (lines.empty())
        return Reply::Error();
    // Runs after the loop, so a change to the light cannot fall between two probes of the same
    // reply.
    StepLightAfterMeasurement(c.state);
    return Reply::Lines(lines);
}

// The reply of a streaming measurement: its lines, then each probe's stream,
// cut into the pieces the probe's options ask for.
struct StreamReply {
    std::vector<std::string> lines;
    // The options pointer is borrowed from the probe, so Make has to run while the probes still
    // exist; both callers do so before they return.
    std::vector<std::pair<std::string, const FlickerTransferOptions*>> streams;

    Reply Make() const
    {
        Reply r = Reply::Lines(lines);
        for (const auto& s : streams) {
            const std::size_t start = r.text.size();
            r.text += s.first;
            if (!s.second->chunks.empty()) {
                // Offsets count from the beginning of the whole reply, lines included. Marking the
                // start first separates the stream from whatever text precedes it.
                r.splitAt.push_back(start);
                for (std::size_t cut : ChunkOffsets(start, r.text.size(), s.second->chunks))
                    r.splitAt.push_back(cut);
                // A reply has a single pause, so with several chunked streams the last one's value
                // applies.
                r.splitPauseMs = s.second->chunkPauseMs;
            }
        }
        return r;
    }
};

std::string RateAndCount(const FlickerCapture& cap)
{
    return Num("%.6f", cap.samplingFrequency) + "," + std::to_string(cap.count);
}

// "MWI" (MX-9 family, ADC sensor): "OK00,<fs>,<count>" per output probe,
// then the binary ADC stream of each.
Reply Mwi(Context& c, const Command& cmd)
{
    if (c.state.family != Family::MX9 || !cmd.args.empty())
        return Reply::Error();
    StreamReply out;
    for (int n : c.state.outputProbes) {
        Probe* p = c.state.FindProbe(n);
        if (p == nullptr)
            continue;
        const int kind = IntSetting(*p, "kind", 0);
        // The probe's kind only has to map to some sensor; the ADC sensor is sampled whichever one
        // that is.
        if (FlickerSensorFor(*p, kind) < 0 || !Capture(c.state, *p, kind, kSensorAdc)) {
            // A failed probe gets a line but no stream, so the streams follow the order of the
            // OK00 lines, not of all lines.
            out.lines.push_back("ER20");
            continue;
        }
        const FlickerCapture& cap = p->flickerCapture[kSensorAdc];
        out.lines.push_back("OK00," + RateAndCount(cap));
        out.streams.push_back({AdcStream(cap, p->flickerOptions), &p->flickerOptions});
    }
    if (out.lines.empty())
        return Reply::Error();
    return out.Make();
}

// The AFE sampling forms:
//   MX-9: "MWF,1,0" (JEITA or waveform as set), "MWF,1,2" (VRR),
//         "MWF,1,0,<fs>,<count>" (asynchronous); reply "OK00,<fs>,<count>";
//   MX-7: "MWF" (JEITA or waveform as set), "MWF,<count>" (VRR when set, else
//         asynchronous at 3000 Hz); reply "OK00,<count>".
// Then the binary AFE stream of each output probe.
Reply Mwf(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    int kindOverride = 0;  // 0: the probe's method
    FlickerConditions given;
    bool haveGiven = false;
    if (mx9) {
        int one = 0, sel = 0;
        // Four arguments require a selector of 0, two accept 0 or 2; other combinations end in the
        // errors below.
        if ((cmd.args.size() != 2 && cmd.args.size() != 4) || !cmd.Int(0, &one) || one != 1 || !cmd.Int(1, &sel))
            return Reply::Error();
        if (cmd.args.size() == 2 && sel == 2) {
            kindOverride = FlickerCapture::kVrr;
        } else if (cmd.args.size() == 4 && sel == 0) {
            double fs = 0.0;
            int count = 0;
            if (!cmd.Double(2, &fs) || !cmd.Int(3, &count) || !(fs > 0.0) || count < 1 || count > 360000)
                return Reply::Error();
            given = {FlickerCapture::kAsync, kSensorAfe, count, -1, fs};
            haveGiven = true;
        } else if (sel != 0) {
            return Reply::Error();
        }
    } else if (cmd.args.size() == 1) {
        int count = 0;
        if (!cmd.Int(0, &count) || count < 1 || count > 360000)
            return Reply::Error();
        given = {FlickerCapture::kAsync, kSensorAfe, count, -1, 3000.0};
        haveGiven = true;
    } else if (!cmd.args.empty()) {
        return Reply::Error();
    }
    StreamReply out;
    for (int n : c.state.outputProbes) {
        Probe* p = c.state.FindProbe(n);
        if (p == nullptr)
            continue;
        // An override applies to every output probe, otherwise each probe uses its own stored
        // kind.
        int kind = kindOverride != 0 ? kindOverride : IntSetting(*p, "kind", 0);
        bool ok = false;
        if (haveGiven) {
            // Works on a copy per probe, so switching one probe to VRR does not carry over to the
            // next.
            FlickerConditions cond = given;
            if (!mx9 && kind == FlickerCapture::kVrr)
                cond.kind = FlickerCapture::kVrr;
            // Takes over the kind actually sampled, because the stream form below depends on it.
            kind = cond.kind;
            ok = Capture(c.state, *p, kind, kSensorAfe, &cond);
        } else if (kind == FlickerCapture::kJeita || kind == FlickerCapture::kWaveform ||
                   kind == FlickerCapture::kVrr) {
            ok = Capture(c.state, *p, kind, kSensorAfe);
        }
        // A stored kind other than JEITA, waveform or VRR never reaches Capture when no conditions
        // were given, and it ends here as ER20.
        if (!ok) {
            out.lines.push_back("ER20");
            continue;
        }
        const FlickerCapture& cap = p->flickerCapture[kSensorAfe];
        out.lines.push_back("OK00," + (mx9 ? RateAndCount(cap) : std::to_string(cap.count)));
        // The form depends on the family first: outside MX-9 it is the single form even for VRR.
        const AfeStreamForm form = !mx9                           ? AfeStreamForm::kSingle
                                   : kind == FlickerCapture::kVrr ? AfeStreamForm::kLuminance
                                                                  : AfeStreamForm::kTriples;
        out.streams.push_back({AfeStream(cap, form, p->flickerOptions), &p->flickerOptions});
    }
    if (out.lines.empty())
        return Reply::Error();
    return out.Make();
}

}  // namespace

// MES and MSD share one handler, which tells them apart by the command's mnemonic, whereas JCS and
// ACS pass a flag to their common function.
void InstallFlickerCommands(Simulator& sim)
{
    sim.On("JCS", [](Context& c, const Command& cmd) { return JeitaSetting(c, cmd, false); });
    sim.On("ACS", [](Context& c, const Command& cmd) { return JeitaSetting(c, cmd, true); });
    sim.On("WCS", WaveformSetting);
    sim.On("FDR", Fdr);
    sim.On("WDR", Wdr);
    sim.On("MES", MeasureLines);
    sim.On("MSD", MeasureLines);
    sim.On("MWI", Mwi);
    sim.On("MWF", Mwf);
}

}  // namespace mxsim
