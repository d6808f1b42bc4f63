/*
 * Defines the steps of a status readout as a table and the fill functions that store each reply in
 * an SMxStatus. Items gives out the table, and CommandOf builds the text of a row for an
 * instrument or for one probe. Some fills read fields that earlier ones stored: the display mode
 * needs the circuits and the flicker kind, and the analog ranges need the display mode. The order
 * of the rows is therefore part of the logic.
 */
#include "StatusItems.h"

#include <cstring>

#include "CLocaleText.h"
#include "MXSDK2Other.h"
#include "SampleExponent.h"

namespace mxstatus {

int Fields::Int(int i) const { return CTextToInt(Token(i)); }
double Fields::Double(int i) const { return CTextToDouble(Token(i)); }

std::string Fields::Rejoined() const
{
    // Without a token after the first there is no text to join, and Token(1) must not be used as a
    // start.
    if (count < 2)
        return std::string();
    const char* first = Token(1);
    const char* last = Token(count - 1);
    // The tokens must lie in one buffer, in order, each ended by a zero byte. The length is the
    // distance to the last token plus its own length: "AB" and "CD" three bytes apart give 3 + 2 =
    // 5 characters, and the zero between them becomes a blank, "AB CD".
    std::string out(first, static_cast<std::size_t>(last - first) + std::strlen(last));
    for (char& c : out)
        if (c == '\0')
            c = ' ';
    return out;
}

// Turns the mode number of a reply into the SDK display mode. Number 6 stands for all flicker
// modes and is split by method and circuit: 6 with kind 1 gives 8 when jeitaCircuit is set and 12
// when it is 0. Number 8 becomes 9, and other numbers pass unchanged, so the circuits and the kind
// must be up to date in `s` before the call.
int DisplayModeOfReply(int number, int kind, const SMxStatus& s, int current)
{
    if (number == 8)
        return 9;
    if (number != 6)
        return number;
    switch (kind) {
        case 0:
            return s.fmaCircuit != 0 ? 6 : 11;
        case 1:
            return s.jeitaCircuit != 0 ? 8 : 12;
        case 2:
            return s.waveformCircuit != 0 ? 10 : 13;
        case 4:
            return s.vrrCircuit != 0 ? 14 : 15;
        // A kind without a case, such as 3, keeps the mode the caller already had.
        default:
            return current;
    }
}

namespace {

bool IsInstrument(const Context& c) { return c.reader == Reader::Instrument; }

// An exponent of 12 gives 4096. Outside 0..30 the result is 0, because the shift would not fit an
// int.
int CountOfExponent(int exponent) { return exponent >= 0 && exponent < 31 ? 1 << exponent : 0; }

// ---- fills, in the order of the table

// "FCR": the circuits of the four flicker methods. A colour-only probe has
// none. The instrument's VRR circuit is the waveform one; a probe of the
// MX-9 family reports its own.
void Circuits(SMxStatus& s, const Fields& r, const Context& c)
{
    if (c.colourOnly) {
        s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = s.vrrCircuit = 0;
        return;
    }
    s.fmaCircuit = r.Int(2);
    s.jeitaCircuit = r.Int(3);
    s.waveformCircuit = r.Int(4);
    // A probe outside the MX-9 family matches neither branch, so its vrrCircuit keeps the earlier
    // value.
    if (IsInstrument(c))
        s.vrrCircuit = s.waveformCircuit;
    else if (c.mx9)
        s.vrrCircuit = r.Int(5);
}

// Without waveform measurement there is no "FCR": every method on the ADC
// circuit (none for a colour-only probe; a probe outside the MX-9 family
// keeps its VRR circuit).
void DefaultCircuits(SMxStatus& s, const Fields&, const Context& c)
{
    // Takes the place of Circuits when no "FCR" is sent, so that DisplayMode still finds circuits
    // set for this readout.
    const int all = c.colourOnly ? 0 : 1;
    s.fmaCircuit = s.jeitaCircuit = s.waveformCircuit = all;
    if (IsInstrument(c) || c.colourOnly || c.mx9)
        s.vrrCircuit = all;
}

void FlickerKind(SMxStatus& s, const Fields& r, const Context&) { s.flickerMeasurementKind = r.Int(1); }
// Must run after the circuits and FlickerKind, whose fields it reads. The old displayMode goes in
// as the fallback for an unknown kind.
void DisplayMode(SMxStatus& s, const Fields& r, const Context&)
{
    s.displayMode = DisplayModeOfReply(r.Int(1), s.flickerMeasurementKind, s, s.displayMode);
}
void SyncMode(SMxStatus& s, const Fields& r, const Context&) { s.syncMode = r.Int(1); }
void SyncFrequencyText(SMxStatus& s, const Fields& r, const Context&) { s.syncFrequencyText = r.Token(1); }
void ConnectedProbes(SMxStatus& s, const Fields& r, const Context&) { s.connectedProbesText = r.Token(1); }
void DisplayProbe(SMxStatus& s, const Fields& r, const Context&) { s.displayProbeText = r.Token(1); }
void MemoryChannel(SMxStatus& s, const Fields& r, const Context&) { s.memoryChannel = r.Int(1); }
void ChannelId(SMxStatus& s, const Fields& r, const Context&)
{
    // The ID may contain blanks that the split has cut, hence the rejoining. A reply without a
    // text leaves the previous ID in place.
    if (r.count >= 2)
        s.channelIdText = r.Rejoined();
}
// Flicker modes show one analog range, the others two.
void AnalogRanges(SMxStatus& s, const Fields& r, const Context&)
{
    s.analogRangeText = r.Token(1);
    // Relies on the display mode stored earlier in the same readout. In a flicker mode the second
    // text is not cleared but keeps its last value.
    if (!IsDisplayModeFlickerType(s.displayMode))
        s.analogRangeText2 = r.Token(2);
}
void BrightnessUnit(SMxStatus& s, const Fields& r, const Context&)
{
    s.brightnessUnit = r.Int(1);
    // luminanceInFL repeats brightnessUnit as a flag, so the two must change together.
    s.luminanceInFL = s.brightnessUnit == 0;
}
void AveragingMode(SMxStatus& s, const Fields& r, const Context&) { s.averagingMode = r.Int(1); }
void DisplayDigits(SMxStatus& s, const Fields& r, const Context&) { s.displayDigits = r.Int(1); }
void CalStandard(SMxStatus& s, const Fields& r, const Context&) { s.calStandard = r.Int(1); }
void OutputProbes(SMxStatus& s, const Fields& r, const Context&)
{
    // A reply without a probe list keeps the previous text instead of emptying it.
    if (r.count >= 2)
        s.outputProbesText = r.Token(1);
}
// The analyzer calibration is never open after a readout.
void NoAnalyzerCalibration(SMxStatus& s, const Fields&, const Context&)
{
    s.analyzerCalMode = 0;
    for (int& done : s.analyzerCalColorDone)
        done = 0;
}
void SyncFrequency(SMxStatus& s, const Fields& r, const Context&) { s.syncFrequency = r.Double(1); }
void TriggerDelay(SMxStatus& s, const Fields& r, const Context&) { s.extTriggerDelay = r.Int(1); }
// A colour-only probe without waveform measurement has only the AFE
// circuit, so the JEITA conditions are its.
bool AfeOnly(const Context& c) { return c.colourOnly && !c.waveform; }
// The conditional picks the field to assign to. When AfeOnly holds there is no waveform
// measurement, so the "STR,29" and "STR,30" rows, which require it, do not overwrite the AFE
// fields written here and in JeitaCount.
void JeitaValue(SMxStatus& s, const Fields& r, const Context& c)
{
    (AfeOnly(c) ? s.jeitaAfeValue : s.jeitaAdcValue) = r.Double(1);
}
void JeitaCount(SMxStatus& s, const Fields& r, const Context& c)
{
    int count = r.Int(1);
    // Only the instrument readout of the MX-9 family caps the count: a reply of 15 is stored as 12
    // there, but as 15 for a probe.
    if (IsInstrument(c) && c.mx9 && count > 12)
        count = 12;
    (AfeOnly(c) ? s.jeitaAfeCount : s.jeitaAdcCount) = count;
}
void JeitaAfeValue(SMxStatus& s, const Fields& r, const Context&) { s.jeitaAfeValue = r.Double(1); }
void JeitaAfeCount(SMxStatus& s, const Fields& r, const Context&) { s.jeitaAfeCount = r.Int(1); }
// "WCR" (synchronous): switch, sample exponent, interval, option. The
// instrument's readout also keeps the AFE sample count it gives.
void AfeConditions(SMxStatus& s, const Fields& r, const Context& c)
{
    s.waveformAfeConditionSwitch = r.Int(1);
    s.waveformAfeSampleExponent = r.Int(2);
    // This reply carries an exponent, not a count, so the count is derived: exponent 11 gives 2048
    // samples. A probe's readout leaves the count untouched.
    if (IsInstrument(c))
        s.waveformAfeSampleCount = CountOfExponent(s.waveformAfeSampleExponent);
    s.waveformAfeInterval = r.Int(3);
    s.waveformAfeOption = r.Int(4);
}
// "WCR" (asynchronous, MX-9 family): switch, sampling frequency, sample
// count, and the exponent that covers the count.
void AfeAsyncConditions(SMxStatus& s, const Fields& r, const Context&)
{
    // For an MX-9 instrument this runs after AfeConditions and replaces the switch, sample count
    // and exponent stored there; the interval and option from the synchronous reply remain.
    s.waveformAfeConditionSwitch = r.Int(1);
    s.waveformAfeSamplingFrequency = r.Double(2);
    s.waveformAfeSampleCount = r.Int(3);
    // Rounds up so that the power of two covers the samples: 3000 gives 12, since 2048 is too
    // small and 4096 is enough.
    s.waveformAfeSampleExponent = mxrules::CeilLog2OfCount(s.waveformAfeSampleCount);
}
void Vrr0(SMxStatus& s, const Fields& r, const Context&)
{
    s.vrrValue0 = r.Double(1);
    s.vrrParam0 = r.Int(2);
}
void Vrr1(SMxStatus& s, const Fields& r, const Context&)
{
    s.vrrValue1 = r.Double(1);
    s.vrrParam1 = r.Int(2);
}
void LhMode(SMxStatus& s, const Fields& r, const Context&) { s.lhMode = r.Int(1); }
void CutoffModes(SMxStatus& s, const Fields& r, const Context&)
{
    s.cutoffFrequencyMode = r.Int(1);
    s.cutoffFrequencyMode2 = r.Int(2);
}
void AdcConditions(SMxStatus& s, const Fields& r, const Context&)
{
    s.waveformAdcConditionSwitch = r.Int(1);
    // Unlike AfeConditions, this fill derives no sample count from the exponent, for the
    // instrument either.
    s.waveformAdcSampleExponent = r.Int(2);
    s.waveformAdcInterval = r.Int(3);
    s.waveformAdcOption = r.Int(4);
}
void AdcAsyncConditions(SMxStatus& s, const Fields& r, const Context&)
{
    // As on the AFE side, the asynchronous reply comes second and its switch and exponent win over
    // those of AdcConditions.
    s.waveformAdcConditionSwitch = r.Int(1);
    s.waveformAdcSamplingFrequency = r.Double(2);
    s.waveformAdcSampleCount = r.Int(3);
    s.waveformAdcSampleExponent = mxrules::CeilLog2OfCount(s.waveformAdcSampleCount);
}
// Keeps just the first character; an empty token gives an empty text, as substr at position 0 is
// valid even then.
void Str24(SMxStatus& s, const Fields& r, const Context&) { s.str24Text = std::string(r.Token(1)).substr(0, 1); }
void Str25(SMxStatus& s, const Fields& r, const Context&) { s.str25Text = std::string(r.Token(1)).substr(0, 1); }
void ColourFlicker(SMxStatus& s, const Fields& r, const Context&) { s.colorFlickerMeas = r.Int(1); }
void AveragingMeasModes(SMxStatus& s, const Fields& r, const Context&)
{
    s.colorAveragingMeasMode = r.Int(1);
    s.fmaAveragingMeasMode = r.Int(2);
}
void JeitaMeasurementMode(SMxStatus& s, const Fields& r, const Context&) { s.jeitaMeasurementMode = r.Int(1); }
// The stored value is not the reply's: 2 becomes 0, and any other number, 0 included, becomes 1.
void IntegrationMode(SMxStatus& s, const Fields& r, const Context&) { s.integrationMode = r.Int(1) != 2 ? 1 : 0; }
void SignalVoltage(SMxStatus& s, const Fields& r, const Context&) { s.externalSignalVoltage = r.Int(1); }

constexpr Reader kBoth = Reader::Both;
constexpr Reader kInstrument = Reader::Instrument;
constexpr Reader kProbe = Reader::Probe;
constexpr OnEr kSkip = OnEr::Skip;
constexpr OnEr kStop = OnEr::Stop;
constexpr Split kPlain = Split::Plain;

// Builds a row that sends a command and passes the reply to `fill`. `numbered` decides whether
// CommandOf adds the probe number, and `when` joins its conditions as bits.
constexpr Item Row(Reader reader, unsigned when, const char* command, bool numbered, OnEr onEr, Fill fill,
                   Split split = kPlain)
{
    return Item{reader, when, command, numbered, onEr, split, fill, Own::None};
}
// A row with no command, so there is no reply to read. Its fill must ignore the Fields argument,
// as DefaultCircuits and NoAnalyzerCalibration do.
constexpr Item Always(Reader reader, unsigned when, Fill fill)
{
    return Item{reader, when, nullptr, false, kSkip, kPlain, fill, Own::None};
}
// A row with neither command nor fill: `own` names the work, which the reader does itself. Code
// that walks the table must check for the null fill before calling it.
constexpr Item OwnStep(Reader reader, unsigned when, Own own)
{
    return Item{reader, when, nullptr, false, kSkip, kPlain, nullptr, own};
}

// Keep the circuits first, then "STR,20", "STR,0" and later "STR,5", since each of these fills
// uses what the ones before it stored. Rows with opposite conditions are alternatives for the same
// fields, such as "MSR" and "STR,3" for the memory channel. For an MX-9 instrument the synchronous
// "WCR" rows must stay ahead of the asynchronous ones, which overwrite part of their fields.
constexpr Item kItems[] = {
    Row(kBoth, kWaveform, "FCR", false, kSkip, Circuits),
    Always(kBoth, kNoWaveform, DefaultCircuits),
    Row(kBoth, kAlways, "STR,20", true, kSkip, FlickerKind),
    Row(kBoth, kAlways, "STR,0", true, kSkip, DisplayMode),
    Row(kBoth, kAlways, "STR,1", true, kSkip, SyncMode),
    Row(kBoth, kAlways, "STR,28", true, kSkip, SyncFrequencyText),
    Row(kBoth, kAlways, "STR,10", true, kSkip, ConnectedProbes),
    Row(kProbe, kAlways, "STR,11", true, kSkip, DisplayProbe),
    OwnStep(kInstrument, kAlways, Own::DisplayProbe),
    Row(kBoth, kMultiChannel, "MSR", false, kSkip, MemoryChannel),
    Row(kBoth, kNotMultiChannel, "STR,3", true, kSkip, MemoryChannel),
    Row(kBoth, kAlways, "STR,4", true, kSkip, ChannelId),
    Row(kBoth, kAlways, "STR,5", true, kSkip, AnalogRanges, Split::Special),
    Row(kProbe, kAlways, "STR,6", true, kSkip, BrightnessUnit),
    OwnStep(kInstrument, kAlways, Own::BrightnessUnit),
    Row(kBoth, kAlways, "STR,7", true, kSkip, AveragingMode),
    Row(kBoth, kAlways, "STR,8", true, kSkip, DisplayDigits),
    Row(kInstrument, kAlways, "STR,9", true, kSkip, CalStandard),
    OwnStep(kProbe, kAlways, Own::CalStandard),
    Row(kBoth, kAlways, "STR,12", true, kSkip, OutputProbes),
    Always(kBoth, kAlways, NoAnalyzerCalibration),
    Row(kBoth, kAlways, "STR,17", true, kSkip, SyncFrequency),
    Row(kBoth, kAlways, "STR,19", true, kSkip, TriggerDelay),
    Row(kBoth, kAlways, "STR,21", true, kStop, JeitaValue),
    Row(kBoth, kAlways, "STR,22", true, kStop, JeitaCount),
    Row(kBoth, kWaveform, "STR,29", true, kStop, JeitaAfeValue),
    Row(kBoth, kWaveform, "STR,30", true, kStop, JeitaAfeCount),
    Row(kBoth, kWaveform | kNotMx9, "WCR,0", true, kStop, AfeConditions),
    Row(kInstrument, kWaveform | kMx9, "WCR,1,0,0", false, kStop, AfeConditions),
    Row(kInstrument, kWaveform | kMx9, "WCR,1,0,1", false, kStop, AfeAsyncConditions),
    OwnStep(kProbe, kWaveform | kMx9, Own::Mx9WaveformConditions),
    Row(kInstrument, kMx9, "VCR,0", false, kStop, Vrr0),
    Row(kInstrument, kMx9, "VCR,1", false, kStop, Vrr1),
    Row(kInstrument, kMx9, "STR,34", false, kSkip, LhMode),
    Row(kInstrument, kMx9, "STR,35", false, kSkip, CutoffModes),
    Row(kBoth, kWaveform | kNotColourOnly | kNotMx9, "WCR,1", true, kStop, AdcConditions),
    Row(kInstrument, kWaveform | kNotColourOnly | kMx9, "WCR,1,1,0", false, kStop, AdcConditions),
    Row(kInstrument, kWaveform | kNotColourOnly | kMx9, "WCR,1,1,1", false, kStop, AdcAsyncConditions),
    Row(kBoth, kAlways, "STR,24", true, kSkip, Str24),
    Row(kBoth, kAlways, "STR,25", true, kSkip, Str25),
    Row(kBoth, kAlways, "STR,26", true, kSkip, ColourFlicker),
    Row(kBoth, kAlways, "STR,27", true, kSkip, AveragingMeasModes),
    Row(kInstrument, kMx9 | kJeitaAdc, "JCR,1", false, kStop, JeitaMeasurementMode),
    Row(kInstrument, kMx9 | kJeitaAfe, "JCR,0", false, kStop, JeitaMeasurementMode),
    OwnStep(kProbe, kAlways, Own::Timeouts),
    // The instrument-wide items, without a probe number also for a probe.
    Row(kBoth, kNewSync, "STR,31", false, kSkip, IntegrationMode),
    Row(kBoth, kExtVoltage, "STR,32", false, kSkip, SignalVoltage),
};

}  // namespace

// The table is constant and lives as long as the program, so the caller neither frees nor copies
// it. `count` is written without a check and must not be null.
const Item* Items(std::size_t* count)
{
    *count = sizeof kItems / sizeof kItems[0];
    return kItems;
}

std::string CommandOf(const Item& item, const Context& c)
{
    // Rows without a command hold a null pointer, from which a std::string must not be built; they
    // give the empty text.
    std::string command = item.command != nullptr ? item.command : "";
    // The instrument's commands go out as the table has them, and so do unnumbered rows for a
    // probe, such as "STR,31".
    if (c.reader != Reader::Probe || !item.numbered)
        return command;
    const std::size_t comma = command.find(',');
    const std::string number = "," + std::to_string(c.probeNumber);
    if (comma == std::string::npos)
        return command + number;
    // The probe number goes before the first comma, ahead of the item number: for probe 3 "STR,20"
    // becomes "STR,3,20" and "WCR,0" becomes "WCR,3,0". A command without a comma gets the number
    // at its end instead.
    return command.insert(comma, number);
}

}  // namespace mxstatus
