// Flicker samples of the simulated light and their binary stream forms.
#include "c_locale.h"
#include "mxsim/flicker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace mxsim {

namespace {

constexpr double kAdcBaseHz = 30000.0;
constexpr double kAfeBaseHz = 3000.0;

std::string Setting(const Probe& p, const std::string& key, const char* fallback)
{
    auto it = p.settings.find(key);
    return it != p.settings.end() ? it->second : std::string(fallback);
}

// A text that does not begin with a number counts as unset and gives the fallback; whatever
// follows the number is not checked.
double SettingDouble(const Probe& p, const std::string& key, double fallback)
{
    auto it = p.settings.find(key);
    if (it == p.settings.end())
        return fallback;
    char* end = nullptr;
    const double v = detail::ParseC(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

int SettingInt(const Probe& p, const std::string& key, int fallback)
{
    return static_cast<int>(SettingDouble(p, key, fallback));
}

// Comma-separated numbers of a setting such as "0,10,1,0".
std::vector<double> Fields(const std::string& text)
{
    std::vector<double> out;
    const char* s = text.c_str();
    while (*s) {
        char* end = nullptr;
        const double v = detail::ParseC(s, &end);
        if (end == s)
            break;
        out.push_back(v);
        s = end;
        while (*s == ',' || *s == ' ')
            ++s;
    }
    return out;
}

// The power of two that equals count, or -1 when there is none: 4096 gives 12, 3000 gives -1. A
// power of two has a single bit set, so count & (count - 1) clears it to 0.
int ExponentOf(int count)
{
    if (count <= 0 || (count & (count - 1)) != 0)
        return -1;
    int e = 0;
    while ((1 << e) < count)
        ++e;
    return e;
}

// Low byte first by shifting, whatever the byte order of the host: 0x0102 becomes 02 01 00 00.
void PutU32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutF64(std::string& s, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        s += static_cast<char>((bits >> (8 * i)) & 0xff);
}

void PutF32(std::string& s, float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(s, bits);
}

// A channel with the fault's sample count: repeats of the last value added,
// or values left out at the end.
template <class T>
std::vector<T> WithDelta(const std::vector<T>& v, int delta, bool none)
{
    if (none)
        return {};
    std::vector<T> out = v;
    if (delta < 0) {
        out.resize(out.size() > static_cast<std::size_t>(-delta) ? out.size() + delta : 0);
    } else if (delta > 0 && !out.empty()) {
        out.insert(out.end(), static_cast<std::size_t>(delta), out.back());
    }
    return out;
}

double Sum(const std::vector<double>& v)
{
    double s = 0.0;
    for (double x : v)
        s += x;
    return s;
}

}  // namespace

std::string VrrConditionText(const Probe& probe, int sensor)
{
    if (sensor == kSensorAdc)
        return Setting(probe, "vrr1", "30000.000000,30000");
    return Setting(probe, "vrr0", "3000.000000,3000");
}

// -1 for a kind that has no circuit setting. For the others, anything but the AFE value means the
// ADC, including a setting never made.
int FlickerSensorFor(const Probe& probe, int kind)
{
    const char* key = kind == FlickerCapture::kJeita      ? "jeitaCircuit"
                      : kind == FlickerCapture::kWaveform ? "waveformCircuit"
                      : kind == FlickerCapture::kVrr      ? "vrrCircuit"
                                                          : nullptr;
    if (key == nullptr)
        return -1;
    return SettingInt(probe, key, kSensorAdc) == kSensorAfe ? kSensorAfe : kSensorAdc;
}

// Derives rate and sample count from the settings of the probe for one kind and sensor. False
// means that they give no usable conditions, and *out is then left as it was.
bool FlickerConditionsFor(const Instrument& in, const Probe& p, int kind, int sensor, FlickerConditions* out)
{
    const bool mx9 = in.family == Family::MX9;
    const bool adc = sensor == kSensorAdc;
    const std::string s = std::to_string(adc ? 1 : 0);
    FlickerConditions c;
    c.kind = kind;
    c.sensor = adc ? kSensorAdc : kSensorAfe;
    if (kind == FlickerCapture::kJeita) {
        double res = SettingDouble(p, adc ? "jeitaAdcRes" : "jeitaAfeRes", 10.0);
        int code = SettingInt(p, adc ? "jeitaAdcCode" : "jeitaAfeCode", adc ? 6 : 7);
        if (mx9 && SettingInt(p, "jeitaMode", 0) == 1) {
            // The target frequency is evaluated from a 1 s record of the
            // instrument's own choosing.
            res = 1.0;
            code = 10;
        }
        // Written as !(res > 0.0) so that NaN fails too. The exponent limits hold the shift below
        // to between 64 and 524288 samples.
        if (!(res > 0.0) || code < 6 || code > 19)
            return false;
        c.count = 1 << code;
        c.exponent = code;
        // The resolution is rate divided by count, so the rate follows from both: the ADC defaults
        // give 10 Hz * 64 = 640 Hz, the AFE defaults 10 Hz * 128 = 1280 Hz.
        c.samplingFrequency = res * c.count;
    } else if (kind == FlickerCapture::kWaveform) {
        // An asyncMode of 0 or more takes rate and count directly from the setting; unset reads as
        // -1 and leads to the exponent and divider form.
        if (mx9 && SettingInt(p, "asyncMode", -1) >= 0) {
            const std::vector<double> f = Fields(Setting(p, "wcrAsync" + s, adc ? "0,30000.0,4096" : "0,3000.0,4096"));
            if (f.size() < 3 || !(f[1] > 0.0) || f[2] < 1.0)
                return false;
            c.samplingFrequency = f[1];
            c.count = static_cast<int>(f[2]);
            c.exponent = ExponentOf(c.count);
        } else {
            const std::vector<double> f = Fields(Setting(p, "wcr" + s, "0,10,1,0"));
            if (f.size() < 3 || f[1] < 0.0 || f[1] > 19.0 || f[2] < 1.0)
                return false;
            c.exponent = static_cast<int>(f[1]);
            c.count = 1 << c.exponent;
            c.samplingFrequency = (adc ? kAdcBaseHz : kAfeBaseHz) / f[2];
        }
    } else if (kind == FlickerCapture::kVrr) {
        const std::vector<double> f = Fields(VrrConditionText(p, c.sensor));
        if (f.size() < 2 || !(f[0] > 0.0) || f[1] < 1.0)
            return false;
        c.samplingFrequency = f[0];
        c.count = static_cast<int>(f[1]);
        if (!mx9) {
            // The MX-7 family transfers whole powers of two.
            int e = 0;
            // Finds the largest power of two not above the count: for 3000, e stops at 11 because
            // 2 << 11 = 4096 is too large, which leaves 2048 samples.
            while ((2 << e) <= c.count)
                ++e;
            c.count = 1 << e;
        }
        c.exponent = ExponentOf(c.count);
    } else {
        return false;
    }
    *out = c;
    return true;
}

// Fills raw for the ADC, or x, y and z for the other sensor, never both; AdcStream and AfeStream
// each read their own set. Time starts at 0 and sample i lies at i / samplingFrequency seconds.
FlickerCapture SampleLight(const Probe& probe, const FlickerConditions& c, bool fl)
{
    FlickerCapture cap;
    cap.kind = c.kind;
    cap.sensor = c.sensor;
    cap.count = c.count;
    cap.exponent = c.exponent;
    cap.samplingFrequency = c.samplingFrequency;
    cap.resolution = c.count > 0 ? c.samplingFrequency / c.count : 0.0;
    cap.fl = fl;
    const double unit = fl ? kCdToFl : 1.0;
    cap.lv = probe.light.Y * unit;
    cap.deltaT = SettingDouble(probe, "deltaTemp", 0.12);
    const FlickerTransferOptions& o = probe.flickerOptions;
    const std::size_t n = c.count > 0 ? static_cast<std::size_t>(c.count) : 0;
    if (c.sensor == kSensorAdc) {
        cap.darkOffset = o.darkOffset;
        cap.gain = o.adcGain;
        cap.raw.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / c.samplingFrequency;
            const double v = std::llround(o.darkOffset + o.adcGain * probe.light.modulation.Factor(t));
            // Clamped before the cast, since a deep modulation can push the value below 0, which
            // an unsigned sample cannot hold.
            cap.raw[i] = static_cast<std::uint32_t>(std::min(std::max(v, 0.0), 2147483646.0));
        }
    } else {
        cap.x.resize(n);
        cap.y.resize(n);
        cap.z.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            double x = 0, y = 0, z = 0;
            probe.light.At(static_cast<double>(i) / c.samplingFrequency, &x, &y, &z);
            cap.x[i] = x * unit;
            cap.y[i] = y * unit;
            cap.z[i] = z * unit;
        }
    }
    return cap;
}

// Peak to peak over the midpoint, in percent, from one second of light in steps of 10
// microseconds. A sine of 10 Hz and amplitude 0.1 swings from 0.9 to 1.1, so the result is 0.2 /
// 1.0 * 100 = 20.
double FmaContrast(const LightSource& light)
{
    constexpr int kSteps = 100000;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (int i = 0; i < kSteps; ++i) {
        const double f = light.modulation.Factor(static_cast<double>(i) / kSteps);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    const double mid = (hi + lo) / 2.0;
    return mid > 0.0 ? (hi - lo) / mid * 100.0 : 0.0;
}

std::string AdcStream(const FlickerCapture& c, const FlickerTransferOptions& o)
{
    const std::vector<std::uint32_t> samples = WithDelta(c.raw, o.sampleDelta, o.noSamples);
    // Chosen so that gain * k1 * k2 * k3 equals lv: with gain 1000, k1 = k2 = 1 and lv 100, k3 is
    // 0.1, and a sample 1000 above the dark offset stands for 100.
    const double k3 = c.gain != 0.0 ? c.lv / (c.gain * o.k1 * o.k2) : 0.0;
    std::string s;
    s.reserve(32 + samples.size() * 4 + 64);
    auto header = [&] {
        PutF64(s, c.darkOffset);
        PutF64(s, o.k1);
        PutF64(s, o.k2);
        PutF64(s, k3);
    };
    header();
    double check = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The split comes before the sample of this index, and the four header constants follow it
        // again. 0 means no split, and an index past the last sample has no effect.
        if (o.blockSplitAfter > 0 && i == o.blockSplitAfter) {
            PutU32(s, kAdcBlockSplit);
            header();
        }
        PutU32(s, samples[i]);
        check += samples[i];
    }
    if (o.doubleMarkerSwitch) {
        PutU32(s, kAdcBlockSplit);
        PutU32(s, kAdcBlockSplit);
    } else {
        PutU32(s, kAdcSwitchOrEnd);
    }
    // A true sum of 0, as with no samples, is sent as 1, so that 0 on the wire appears only when
    // zeroCheck asks for it.
    PutF64(s, o.zeroCheck ? 0.0 : (check != 0.0 ? check : 1.0));
    PutU32(s, 0);
    PutF32(s, static_cast<float>(o.status));
    PutU32(s, static_cast<std::uint32_t>(samples.size()));
    if (!o.omitEnd)
        PutU32(s, kAdcSwitchOrEnd);
    return s;
}

std::string AfeStream(const FlickerCapture& c, AfeStreamForm form, const FlickerTransferOptions& o)
{
    const std::vector<double> x = WithDelta(c.x, o.sampleDelta, o.noSamples);
    const std::vector<double> y = WithDelta(c.y, o.sampleDelta, o.noSamples);
    const std::vector<double> z = WithDelta(c.z, o.sampleDelta, o.noSamples);
    std::string s;
    s.reserve((o.preamble.size() + 8 + y.size() * (form == AfeStreamForm::kTriples ? 3 : 1)) * 8);
    for (double v : o.preamble)
        PutF64(s, v);
    // DBL_MAX opens the samples and minus infinity closes them; everything in this stream is an
    // 8-byte double, so the markers are told apart by value alone.
    PutF64(s, DBL_MAX);
    std::vector<double> checks;
    if (form == AfeStreamForm::kTriples) {
        for (std::size_t i = 0; i < y.size(); ++i) {
            PutF64(s, x[i]);
            PutF64(s, y[i]);
            PutF64(s, z[i]);
        }
        checks = {Sum(x), Sum(y), Sum(z)};
    } else {
        for (double v : y)
            PutF64(s, v);
        checks = {Sum(y)};
    }
    PutF64(s, -std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        double v = checks[i] != 0.0 ? checks[i] : 1.0;
        if (o.zeroCheck && i == 0)
            v = 0.0;
        PutF64(s, v);
    }
    PutF64(s, c.deltaT);
    if (form == AfeStreamForm::kSingle)
        PutF64(s, c.samplingFrequency > 0.0 ? 1.0 / c.samplingFrequency : 0.0);
    PutF64(s, o.status);
    if (!o.omitEnd)
        PutF64(s, o.terminator);
    return s;
}

// Offsets strictly between start and end at which to cut, going round the sizes as often as
// needed: start 0, end 10 and sizes 3, 4 give 3 and 7, as the next cut would fall on 10. No sizes
// means no cuts.
std::vector<std::size_t> ChunkOffsets(std::size_t start, std::size_t end, const std::vector<std::size_t>& sizes)
{
    std::vector<std::size_t> cuts;
    if (sizes.empty())
        return cuts;
    std::size_t at = start;
    for (std::size_t i = 0;; ++i) {
        // A size of 0 counts as 1, or the loop might never reach end.
        const std::size_t step = std::max<std::size_t>(1, sizes[i % sizes.size()]);
        at += step;
        if (at >= end)
            break;
        cuts.push_back(at);
    }
    return cuts;
}

}  // namespace mxsim
