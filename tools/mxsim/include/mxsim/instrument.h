// State model of the simulated MX instrument: identity, probes, remote mode,
// a settings table and the light each probe looks at.
//
// The state is plain data. A Simulator (engine.h) owns one Instrument and
// guards it with its lock; change it through Simulator::Update so that the
// transports' threads see a consistent picture.
#pragma once

#include "mxsim/flicker_data.h"

#include <map>
#include <string>
#include <vector>

namespace mxsim {

enum class Family { MX7, MX9 };

// "MX-7" or "MX-9": the family text of the identity reply ("IDO").
const char* FamilyText(Family family);

// One row of the model table: model name and type number.
struct ModelEntry {
    const char* name;
    int type;
};

// The model names the SDK knows, in the order it tests them. A model name
// sent in an identity reply or a discovery reply must be one of these.
const std::vector<ModelEntry>& ModelTable();

// Type number of a model name of the table; -1 for a name it does not hold.
int TypeFromModelName(const std::string& name);

// The table's model name for a type number (the first row naming it), e.g.
// 100 -> "MX-DP8", 810 -> "MX-P73", 850 -> "MX-VP70"; empty when none does.
std::string ModelNameForType(int type);

// Temporal modulation of a light source. The source's X, Y, Z are the
// time-averaged values (what a colour measurement reports); Factor(t) is the
// instantaneous multiplier, whose mean over a period is 1.
struct Modulation {
    enum class Kind { Steady, Sines, Pwm };

    struct Term {  // one sine term
        double frequencyHz = 0.0;
        double amplitude = 0.0;  // relative to the mean: 0.1 = +-10 %
        double phaseRad = 0.0;   // of a sine: 1 + a*sin(2*pi*f*t + phase)
    };

    Kind kind = Kind::Steady;
    std::vector<Term> sines;  // Kind::Sines: 1 + sum of the terms

    // Kind::Pwm: a rectangular wave. High for the first `duty` of each period,
    // low for the rest; `lowRatio` is low/high (0 = dark phase). The levels are
    // scaled so that the mean is 1: high = 1 / (duty + lowRatio*(1-duty)).
    double pwmFrequencyHz = 0.0;
    double pwmDuty = 0.5;      // 0 < duty <= 1
    double pwmLowRatio = 0.0;  // 0 <= ratio <= 1
    double pwmPhaseRad = 0.0;  // start of the high phase within the period

    static Modulation Steady();
    static Modulation Sine(double frequencyHz, double amplitude, double phaseRad = 0.0);
    static Modulation SumOfSines(std::vector<Term> terms);
    static Modulation Pwm(double frequencyHz, double duty, double lowRatio = 0.0, double phaseRad = 0.0);

    // Multiplier at time t seconds.
    double Factor(double t) const;
    // The multiplier's mean over [from, to] seconds (to > from), exact.
    double Mean(double from, double to) const;
};

// The light in front of a probe.
struct LightSource {
    double X = 95.047;  // tristimulus values, cd/m2 for Y
    double Y = 100.0;
    double Z = 108.883;
    Modulation modulation;

    // Instantaneous tristimulus values at time t seconds.
    void At(double t, double* x, double* y, double* z) const;
};

// Serial line settings. Linux pseudo-terminals keep the speed, the stop bits
// and RTS/CTS that the other side sets, but always report 8 data bits and no
// parity (and glibc's tcsetattr then returns EINVAL although it applied the
// rest): data bits and parity cannot be observed on a PTY and are not checked.
struct LineSettings {
    int speed = 38400;  // bit/s
    int dataBits = 7;
    char parity = 'E';  // 'N', 'E', 'O'
    int stopBits = 2;
    bool rtsCts = true;

    // What tcgetattr reports for the line; false when fd is no terminal.
    static bool Read(int fd, LineSettings* out);
    std::string Text() const;  // "38400 7E2"
};

// One probe of the instrument (probe numbers 1..10).
struct Probe {
    int number = 1;
    int type = 810;  // as the probe form of "IDP" reports it (no family offset)
    std::string serial = "00000001";
    std::string modelName;  // unit type name of the identity reply; empty = from the type
    std::string version;    // "Ver.a.bb.cccc"; empty = the instrument's
    LightSource light;
    std::map<std::string, std::string> settings;  // probe-level state (later command families)
    // The samples of the last flicker measurement per sensor (index kSensorAfe,
    // kSensorAdc) and how the transfers serve them (flicker.h).
    FlickerCapture flickerCapture[2];
    FlickerTransferOptions flickerOptions;

    static Probe Make(int number, int type, std::string serial);
};

// The whole instrument.
struct Instrument {
    Family family = Family::MX7;
    bool body = true;                  // instrument body (type 100) or probe-type instrument
    int type = 100;                    // as the instrument form of "IDP" reports it
    std::string modelName = "MX-DP8";  // unit type name in "IDO,1" and in discovery replies
    std::string serial = "12345678";   // 8 digits
    std::string version = "Ver.1.75.0000";
    std::string idoField2 = "0";  // token 2 of the identity reply (not read by the SDK)

    std::vector<Probe> probes;         // connected probes, any order of numbers 1..10
    int displayProbe = 1;              // 0 = none
    std::vector<int> outputProbes{1};  // in output order

    // The serial line the instrument answers at (its speed and stop bits are
    // compared with the line's at every command; a command family that
    // changes the speed sets it here after its reply).
    LineSettings line;
    bool checkStopBits = true;

    int remoteMode = 0;  // "COM": 0 local, 1 remote, 2 remote and locked
    // A body answers a command it does not know only in remote mode (the SDK
    // probes remote mode that way); false answers it always.
    bool silentOnUnknownWhenLocal = true;

    // Settings state table: key -> value text. Later command families keep
    // their instrument-level state here (e.g. "MDS" -> "0").
    std::map<std::string, std::string> settings;

    // An MX-7 body "MX-DP8" with the given probes (the first is the display
    // and output probe).
    static Instrument Body(std::string serial = "12345678", std::vector<Probe> probes = {});
    // A probe-type instrument of the MX-7 family: the instrument is its own
    // probe 1 (e.g. type 810 "MX-P73").
    static Instrument ProbeType(int type = 810, std::string serial = "12345678");
    // The MX-9A: MX-9 family, type 850 ("MX-VP70"), one probe.
    static Instrument Mx9A(std::string serial = "12345678");

    Probe* FindProbe(int number);
    const Probe* FindProbe(int number) const;
    // Connected probe numbers, ascending.
    std::vector<int> ProbeNumbers() const;
};

// Probe numbers written together as the instrument does ("1310" for 1, 3,
// 10); "0" for none.
std::string ProbeListText(const std::vector<int>& numbers);

// Reads a probe list: "1" followed by "0" is probe 10, other digits 1..9 are
// themselves, blanks are skipped. False for any other character or a "0"
// that does not follow a "1" (a lone "0" gives an empty list and true).
bool ParseProbeList(const std::string& text, std::vector<int>* numbers);

}  // namespace mxsim
