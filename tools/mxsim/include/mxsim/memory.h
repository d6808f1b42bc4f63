// Memory channels of the simulated instrument: 100 channels (0..99) per
// probe, each with its calibration state and data block, target colours,
// ID, comment, date, tones and ND-filter data; and the instrument's
// multi-channel calibration state.
//
// The state lives in the instrument's settings tables (Probe::settings,
// Instrument::settings), so it travels with Simulator::Snapshot and is
// changed under the simulator's lock; read and write it through the
// functions here, e.g.
//   sim.Update([](mxsim::Instrument& in) {
//     mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(in, *in.FindProbe(1), 5);
//     ch.id = "PANEL A";
//     mxsim::WriteMemoryChannel(*in.FindProbe(1), 5, ch);
//   });
// A probe's current channel is its "channel" setting (selected with "MCH").
//
// Commands (replies "OK00[,...]" or "ERnn"; ER10 for a form the instrument
// does not know, ER16 for channel data it refuses):
//   TDR,c,f,m        status of channel c of the first output probe; f is 1,
//                    or 2 on the MX-9 family (three more fields before the date,
//                    the third the ND kind: 1 with ND data); m a colour
//                    display-mode code
//   MDD,p,c / TDD,p,c  clear calibration data / target colours of a channel
//   CDR,c,p,f        "OK00,<block>"; CDW,c,p,1,<block> / CDW,c,2,<block> (MX-9)
//   AID,p            100 IDs, each in a field of exactly 10 characters
//   IDS,cc,<id>      ID of the own probe's channel; IDS,pp,cc,<id> of probe p
//                    (the probe form when the first two fields are two digits)
//   MCR,p,c / MCS,pp,cc,<comment>  comment (may hold commas and blanks)
//   MSR              "OK00,<channel>,<mode>,<100 x 0/1>,<colour>,<selector>[,<list>]"
//   MCM,0,<list> / MCM,1,a,b   channels of a multi-channel calibration
//   MTR,c            tones W,R,G,B of channel c
//   MCC,k,s / MCA,v  calibration colour (instrument order) and selector / interpolation
//   NDD,c / NCP,a,b  ND-filter data (MX-9 family only)
//   STR,p,4 / STR,4  ID of the current channel (ER when it is empty); STR,40 interpolation
#pragma once

#include "mxsim/engine.h"

#include <array>
#include <string>

namespace mxsim {

constexpr int kMemoryChannels = 100;
// Length of a channel-data block (between "OK00," and the CR of "CDR").
constexpr std::size_t kBlockLengthMX7 = 1023;
constexpr std::size_t kBlockLengthMX9 = 1879;

struct MemoryColour {
    double x = 0.0;
    double y = 0.0;
    double lv = 0.0;  // cd/m2; "TDR" reports it in the probe's unit
};

struct MemoryChannel {
    int calProbeSerial = 0;
    int refProbeSerial = 0;
    std::string text;     // at most 16 characters
    int calMode = 0;      // 0 maker's, 1 single-point, 2 RGB+W matrix, 3 user custom
    std::string id;       // at most 10 characters
    std::string comment;  // at most 50 characters
    int value = 0;
    std::array<MemoryColour, 9> colours{};  // the first is the reference colour
    std::array<std::string, 6> date{{"2024", "01", "01", "00", "00", "00"}};
    std::string block;           // calibration data as "CDR" sends it, without the CR
    std::array<int, 4> tones{};  // white, red, green, blue
    bool ndData = false;
};

struct MultiChannelState {
    int calMode = 0;                            // 1 while a multi-channel calibration is set
    std::string flags = std::string(100, '0');  // per channel: "1" takes part
    int colour = 0;                             // instrument order: 0 white, 1 red, 2 green, 3 blue
    int selector = 0;
    std::string list;  // the channel list as last given
    int interpolation = 0;
};

// The channel as stored, or its state before anything was written (derived
// from the probe, the channel and the family; the ID of the current channel
// is the probe's "channelId" setting when it has one).
MemoryChannel ReadMemoryChannel(const Instrument& in, const Probe& p, int channel);
void WriteMemoryChannel(Probe& p, int channel, const MemoryChannel& ch);
// The probe's current channel ("MCH"), 0 before any selection.
int CurrentChannel(const Probe& p);
// The default data block of a probe's channel.
std::string DefaultBlock(const Instrument& in, const Probe& p, int channel);

MultiChannelState ReadMultiChannel(const Instrument& in);
void WriteMultiChannel(Instrument& in, const MultiChannelState& state);

// Installs the command family above (Simulator's constructor does).
void InstallMemoryCommands(Simulator& sim);

}  // namespace mxsim
