// The status items of the two settings readouts, the instrument's
// (MXSDK2MxImpl::GetMxStatus) and a probe's (MXSDK2ProbeImpl::GetMxStatus),
// as one table: which command reads an item, when it is read, what an ER
// reply does, and which snapshot fields its reply fills. Each readout walks
// the table with its own port exchange; the few steps that only one of them
// takes (the display-probe check, the calibration standard read on channel
// 00, ...) are rows that name that step. Internal to libMXSDK2.
#ifndef MXSDK2_STATUSITEMS_H
#define MXSDK2_STATUSITEMS_H

#include <cstddef>
#include <string>

#include "SMxStatus.h"

namespace mxstatus {

// The fields of one reply line, over either readout's reply buffer.
struct Fields {
    const char* text = nullptr;
    const int* tokens = nullptr;
    int count = 0;

    // Token i as text; "" past the last token.
    const char* Token(int i) const { return (i >= 0 && i < count) ? text + tokens[i] : ""; }
    int Int(int i) const;
    double Double(int i) const;
    // From token 1 to the end of the last token, each separator between them
    // as one blank (texts such as channel IDs that hold separators).
    std::string Rejoined() const;
};

// Display mode of the SDK from the instrument's display number (STR,0),
// the flicker method and the sensors; `current` when the method gives
// none.
int DisplayModeOfReply(int number, int kind, const SMxStatus& s, int current);

// Which readout walks a row.
enum class Reader : unsigned char { Instrument = 1, Probe = 2, Both = 3 };

// Conditions of a row; all that it names must hold.
enum When : unsigned {
    kAlways = 0,
    kWaveform = 1u << 0,  // waveform measurement supported
    kNoWaveform = 1u << 1,
    kNotColourOnly = 1u << 2,
    kMx9 = 1u << 3,  // an instrument of the MX-9 family
    kNotMx9 = 1u << 4,
    kMultiChannel = 1u << 5,  // multi-channel calibration supported
    kNotMultiChannel = 1u << 6,
    kNewSync = 1u << 7,     // the new sync interface
    kExtVoltage = 1u << 8,  // external signal voltage
    kJeitaAdc = 1u << 9,    // the JEITA circuit read so far is not 0
    kJeitaAfe = 1u << 10,
};

// An ER reply to a "skip" row leaves its fields and the readout goes on;
// to a "stop" row it ends the readout with 500 + nn. A port code always
// ends it.
enum class OnEr : unsigned char { Skip, Stop };
enum class Split : unsigned char { Plain, Special };  // GetToken, GetTokenSpecial

// Steps that one readout takes in its own way.
enum class Own : unsigned char {
    None,
    DisplayProbe,           // instrument: "STR,11" with the check against the connected probes
    BrightnessUnit,         // instrument: "STR,6" through the property snapshot
    CalStandard,            // probe: "STR,p,9" on channel 00, the channel restored
    Mx9WaveformConditions,  // probe of the MX-9 family: from the instrument's snapshot
    Timeouts,               // probe: the time-outs, before the last two rows
};

struct Context {
    Reader reader = Reader::Instrument;
    int probeNumber = -1;  // the probe's number ("STR,p,k"); -1 for the instrument
    bool waveform = false;
    bool colourOnly = false;
    bool mx9 = false;
    bool newSync = false;
    bool extVoltage = false;
};

using Fill = void (*)(SMxStatus& s, const Fields& reply, const Context& c);

struct Item {
    Reader reader;
    unsigned when;
    // The instrument's command without CR (null: no command, `fill` runs
    // always). A probe inserts its number after the mnemonic when `numbered`.
    const char* command;
    bool numbered;
    OnEr onEr;
    Split split;
    Fill fill;  // the fields of an OK reply
    Own own;
};

// The rows in the order of reading.
const Item* Items(std::size_t* count);

// The command of a row for a readout ("STR,20"; a probe's "STR,3,20").
std::string CommandOf(const Item& item, const Context& c);

inline bool IsEr(int rc) { return rc >= 500 && rc < 600; }

// Walks the rows of the readout in order.
//   exchange(command, split, Fields*) -> code: sends one command (without
//     CR) and reads one reply line; the fields stay valid until the next
//     exchange;
//   own(Own) -> code: the readout's own step; non-zero ends the walk;
//   multiChannel() -> bool: asked once, when a row first needs it.
// Returns 0, a port code, or 500 + nn from a "stop" row.
template <class Exchange, class OwnStep, class MultiChannel>
int Walk(SMxStatus& s, const Context& c, Exchange&& exchange, OwnStep&& own, MultiChannel&& multiChannel)
{
    int multi = -1;
    auto holds = [&](unsigned when) {
        auto need = [&](unsigned bit, bool value) { return (when & bit) == 0 || value; };
        if (!need(kWaveform, c.waveform) || !need(kNoWaveform, !c.waveform))
            return false;
        if (!need(kNotColourOnly, !c.colourOnly) || !need(kMx9, c.mx9) || !need(kNotMx9, !c.mx9))
            return false;
        if (!need(kNewSync, c.newSync) || !need(kExtVoltage, c.extVoltage))
            return false;
        if (!need(kJeitaAdc, s.jeitaCircuit != 0) || !need(kJeitaAfe, s.jeitaCircuit == 0))
            return false;
        if ((when & (kMultiChannel | kNotMultiChannel)) != 0) {
            if (multi < 0)
                multi = multiChannel() ? 1 : 0;
            if (!need(kMultiChannel, multi == 1) || !need(kNotMultiChannel, multi == 0))
                return false;
        }
        return true;
    };
    std::size_t count = 0;
    const Item* items = Items(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const Item& item = items[i];
        if ((static_cast<unsigned>(item.reader) & static_cast<unsigned>(c.reader)) == 0 || !holds(item.when))
            continue;
        if (item.own != Own::None) {
            const int rc = own(item.own);
            if (rc != 0)
                return rc;
            continue;
        }
        if (item.command == nullptr) {
            item.fill(s, Fields{}, c);
            continue;
        }
        Fields reply;
        const int rc = exchange(CommandOf(item, c), item.split, &reply);
        if (rc == 0)
            item.fill(s, reply, c);
        else if (!(IsEr(rc) && item.onEr == OnEr::Skip))
            return rc;
    }
    return 0;
}

}  // namespace mxstatus

#endif
