// Calibration, body settings and stored data of the simulated instrument.
//
// Calibration (commands_calibration.cpp):
//   CAL,1 / CAL,0      analyzer calibration mode; RED, GRN, BLU, WHT its colours
//   UCS,1 / UCS,2 / UCS,0  user (Lv-xy) calibration mode (2: ND disabled)
//   URD / UGR / UBL,<code>,<x>,<y>,<Lv>            targets (value fields of 9 characters)
//   UWT,<ch>,<code>,<x>,<y>,<Lv>,YYYY,MM,DD,hh,mm,ss  white target; without UCS a
//                      single-point calibration of channel ch at once
//   ETR,<ch>,YYYY,MM,DD,hh,mm,ss  stores the open calibration on channel ch of the
//                      display probe: white only -> single-point (1), all four
//                      colours -> RGB+W matrix (2); the channel then applies the
//                      matrix its calibration measurements and targets give
//                      (mxsim/user_calibration.h)
//   MRD / MGR / MBL / MWT,2 | 2,0,<level> | 6,<count>,<level>   calibration measurements
//                      of the display probe: "OKnn,P<n>,0,0,0,0,<dT>,0,<X>,<Y>,<Z>"
//   MRD ... ,3 | 4,<count>  (MX-9 family) ND measurements:
//                      "OK00,P<n>,<dT>,<X>,<Y>,<Z>,<ratio>pct"
//   CMR,<ch>           "OK00,<calibration kind>"; STR,14 the ND states per colour
// The ND kind that "TDR,<ch>,2,<code>" reports (token 39) is the channel's ND
// data flag (memory.h); a channel stored with ND measurements gets kind 1 in
// both. Instrument::settings "calMeasure.okCode" / "calMeasure.error" give the
// calibration measurements an OK code (04 warning) or an ER code (25);
// "nd.ratio" is the ratio of the ND measurements (percent); "etr.dateRefused"
// = "1" makes "ETR" refuse (ER10) every date but 2023-01-01 00:00:00.
//
// Body settings (commands_body.cpp), refused with ER10 by a probe-type
// instrument (but for BPR/BPS): AZR/AZS, BDR/BDS, BLR/BLS, LGR/LGS, BZR/BZS, BPR/BPS (the
// line's speed), APR/APS, SMR/SMS, BSR (Instrument::settings "body.battery",
// 4 = external power), ENR/ENS (every octet three digits), BTR/BTS.
//
// Stored data (commands_stored.cpp): IMR/IMS, IAR/IAS, LIR,0 / LIR,n, SDR,n,
// LDG,log,m,count, SDD,0,n / SDD,1,0; set their contents with the functions
// below.
#pragma once

#include "mxsim/engine.h"

#include <array>
#include <string>
#include <vector>

namespace mxsim {

// One probe line of a stored measurement or log entry (22 fields).
struct StoredProbe {
    int probe = 1;
    double x = 0.3127, y = 0.329, tcp = 6504.0, duv = 0.0032, u = 0.1978, v = 0.4683;
    double X = 95.05, Y = 100.0, Z = 108.9, ld = 0.0, pe = 0.1, dT = 0.12;
    double fma = 1.25, jeita = -45.5, jeitaFreq = 30.0;
    std::string channel = "05";         // at most 3 characters
    std::string channelId = "PANEL A";  // sent in a field of exactly 10 characters
    int calType = 2;
    std::string model = "MX-P73";
    std::string serial = "00000001";

    std::string Line() const;
    // "P<n>" and 21 empty fields: a probe slot without data.
    static std::string EmptyLine(int probe);
};

// A stored measurement (or one measurement of an interval log).
struct StoredMeasurement {
    int status = 0;  // 0 "OK00", 22 "ER22" (partly empty)
    std::array<int, 6> date{{2023, 4, 5, 10, 20, 30}};
    int speed = 0;
    int syncMode = 0;
    double intSync = 60.0;
    double extSync = 59.94;
    double manualSync = 16.67;
    int trigger = 0;
    // Probe lines as sent; the reply always has ten (empty ones fill up).
    std::vector<std::string> lines;
};

// One interval log.
struct IntervalLog {
    std::array<int, 6> start{{2023, 4, 5, 10, 0, 0}};
    std::array<int, 6> end{{2023, 4, 5, 11, 0, 0}};
    std::vector<StoredMeasurement> measurements;
    // Measurements (1-based) the body answers with a single "ER10" line.
    std::vector<int> missing;
};

// Stored measurement `number` (1..100); an unset number answers ER10.
void SetStoredMeasurement(Instrument& in, int number, const StoredMeasurement& m);
// Replaces every interval log.
void SetIntervalLogs(Instrument& in, const std::vector<IntervalLog>& logs);

// The calibration kind a channel of a probe reports to "CMR".
int CalibrationKind(const Instrument& in, const Probe& p, int channel);
void SetCalibrationKind(Probe& p, int channel, int kind);

// Installs the three command families (the Simulator's constructor does).
void InstallCalibrationCommands(Simulator& sim);
void InstallBodyCommands(Simulator& sim);
void InstallStoredDataCommands(Simulator& sim);

}  // namespace mxsim
