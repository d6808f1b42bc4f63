// The start-up sequences of two instruments as the instrument must see
// them, command by command.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "InstrumentBench.h"

namespace golden {

inline std::string TodayCds()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return "CDS," + std::to_string(t.tm_year + 1900) + "," + std::to_string(t.tm_mon + 1) + "," +
           std::to_string(t.tm_mday);
}

// An MX-7 body ("MX-DP8") with probes 1, 3 and 10.
inline mxsim::Instrument Mx7Body()
{
    return mxsim::Instrument::Body("12345678",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 811, "33333333"),
                                    mxsim::Probe::Make(10, 894, "10101010")});
}

inline std::vector<std::string> Mx7BodyStartUp()
{
    std::vector<std::string> c = {// Remote lock, warning output, identity, trigger off, calibration modes off.
                                  "COM,2", "NOS,0", "IDP", "RPR", "STR,18", "TMR", "CAL,0", "UCS,0",
                                  // Status readout: model, then the version for the gates (a body has no
                                  // waveform, new sync or signal-voltage support: no FCR, WCR, STR,31/32).
                                  "IDO,1", "IDO,1", "STR,20", "STR,0", "STR,1", "STR,28", "STR,10", "STR,11", "STR,3",
                                  "STR,4", "STR,5", "STR,6", "STR,7", "STR,8", "STR,9", "STR,12", "STR,17", "STR,19",
                                  "STR,21", "STR,22", "STR,24", "STR,25", "STR,26", "STR,27",
                                  // The lowest probe becomes the display probe; the model again.
                                  "DPR,1", "IDO,1"};
    // Each probe's readout; the JEITA conditions go back in the probe form
    // (the AFE value of a body is not read: -1).
    for (const char* n : {"1", "3", "10"}) {
        const std::string p(n);
        for (const std::string& k : {"STR," + p + ",3", "STR," + p + ",4", "STR," + p + ",24", "STR," + p + ",25",
                                     "ACS," + p + ",-1.00,-1", "JCS," + p + ",10.0,6"})
            c.push_back(k);
    }
    // Output probes, one list per probe added; channel IDs and the current
    // channel's status of each probe (the memory object's reads).
    for (const char* k : {"OPR,1", "OPR,13", "OPR,1310", "AID,1", "AID,3", "AID,10", "STR,0", "OPR,1", "TDR,0,1,0",
                          "OPR,3", "TDR,0,1,0", "OPR,10", "TDR,0,1,0", "OPR,1310", "IDO,1"})
        c.push_back(k);
    // The tail: date, each probe's zero-calibration status.
    c.push_back(TodayCds());
    for (const char* k : {"STR,1,23", "STR,3,23", "STR,10,23"})
        c.push_back(k);
    return c;
}

// The MX-9A: one probe, MX-9 family.
inline mxsim::Instrument Mx9() { return mxsim::Instrument::Mx9A(); }

inline std::vector<std::string> Mx9StartUp()
{
    return {"COM,2", "NOS,0", "IDP", "RPR", "STR,18", "TMR", "CAL,0", "UCS,0", "IDO,1", "IDO,1", "FCR", "STR,20",
            "STR,0", "STR,1", "STR,28", "STR,10", "STR,11",
            // Multi-channel capable firmware: the channel through "MSR".
            "MSR", "STR,4", "STR,5", "STR,6", "STR,7", "STR,8", "STR,9", "STR,12", "STR,17", "STR,19", "STR,21",
            "STR,22", "STR,29", "STR,30", "WCR,1,0,0", "WCR,1,0,1", "VCR,0", "VCR,1", "STR,34", "STR,35", "WCR,1,1,0",
            "WCR,1,1,1", "STR,24", "STR,25", "STR,26", "STR,27", "JCR,1", "STR,31", "STR,32", "DPR,1", "IDO,1",
            // Probe 1: the JEITA conditions in the MX-9 form.
            "MSR", "STR,1,4", "STR,1,24", "STR,1,25", "ACS,2,1,0,10.0", "JCS,2,1,0,10.0", "OPR,1", "AID,1", "STR,0",
            "OPR,1", "TDR,0,2,0", "OPR,1", "IDO,1", TodayCds(), "STR,1,23",
            // Every probe an output probe; then, the asynchronous waveform
            // setting not being known, it is sent once in display mode 13 and
            // the display mode read before is restored.
            "OPR,1", "STR,0", "STR,20", "FCR", "MDS,6", "FCS,2,0", "MMS,2", "WCS,1,1,0,0,3000.0,1,1024", "MDS,0",
            "FCS,0,1", "MMS,1"};
}

// Configures and compares the commands the instrument received.
inline void ExpectStartUp(InstrumentBench& b, const std::vector<std::string>& expected)
{
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), expected) << b.Dump();
}

}  // namespace golden
