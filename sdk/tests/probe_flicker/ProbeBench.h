// A probe object wired to the simulated instrument as the instrument
// object wires it (port, lock, calculation object, instrument snapshot),
// and the steps of the measurement reply parser that hand a flicker
// measurement over to the probe.
#pragma once

#include "CalcFunctions.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "TransferTestSupport.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Access to the probe's private flicker state for the tests.
struct MXSDK2ProbeImplTestPeer {
    static SpectrumAxis& waveformAdcAxis(MXSDK2ProbeImpl& p) { return p.waveformAdcAxis; }
    static tagMXSDK2ProbeSVMData& svm(MXSDK2ProbeImpl& p, int i) { return p.svmData[i]; }
    static tagMXSDK2ProbeADCFlickerData& adc(MXSDK2ProbeImpl& p, int i) { return p.adcData[i]; }
    static tagMXSDK2ProbeAFEFlickerData& afe(MXSDK2ProbeImpl& p, int i) { return p.afeData[i]; }
    static tagMXSDK2ProbeVRRFlickerData& vrr(MXSDK2ProbeImpl& p, int i) { return p.vrrData[i]; }
};

namespace flickertest {

class ProbeBench : public SimPort {
public:
    explicit ProbeBench(bool mx9, const std::string& version = "") : SimPort(mx9), calc(false)
    {
        if (!version.empty())
            sim.Update([&](mxsim::Instrument& in) { in.version = version; });
        InitMxStatus(instrument);
        instrument.configType = 0;  // USB
        probe.SetNumber(1);
        probe.SetID("P1");
        probe.m_pConnectionHandle = port;
        probe.m_pConnectionMutex = std::make_shared<CConnectionMutex>();
        probe.m_pCalc = &calc;
        probe.m_pPrptyMxStatus = &instrument;
        InitMxStatus(probe.m_sMxStatus);
        probe.SetOutputProbe(true);
        calc.SetMXSeries(mx9 ? 1 : 0);
    }

    SMxStatus& S() { return probe.m_sMxStatus; }

    // The flicker mode on both sides: the instrument's settings and the
    // probe's snapshot (display mode in the SDK's numbering).
    void Mode(int displayMode, int kind, int sensor)
    {
        static const char* const kCircuitKey[] = {"fmaCircuit", "jeitaCircuit", "waveformCircuit", "", "vrrCircuit"};
        Settings({{"display", "6"}, {"kind", std::to_string(kind)}, {kCircuitKey[kind], std::to_string(sensor)}});
        SMxStatus& s = S();
        s.displayMode = displayMode;
        s.flickerMeasurementKind = kind;
        switch (kind) {
            case 1:
                s.jeitaCircuit = sensor;
                break;
            case 2:
                s.waveformCircuit = sensor;
                break;
            case 4:
                s.vrrCircuit = sensor;
                s.waveformCircuit = sensor;
                break;
        }
        instrument.displayMode = displayMode;
        instrument.jeitaCircuit = s.jeitaCircuit;
        instrument.waveformCircuit = s.waveformCircuit;
        instrument.vrrCircuit = s.vrrCircuit;
    }

    // The measurement command and its reply line; for the streaming forms
    // the line's sampling frequency and count go where the parser puts them.
    std::vector<std::string> MeasureFor(const std::string& command, bool adcStream)
    {
        const bool mx9 = probe.IsMX9AType();  // known before the measurement, as to the instrument
        const std::string line = Measure(command);
        std::vector<std::string> t;
        std::string f;
        for (char c : line) {
            if (c == ',' || c == '\r') {
                t.push_back(f);
                f.clear();
            } else {
                f += c;
            }
        }
        if (command.rfind("MWI", 0) == 0 || (command.rfind("MWF", 0) == 0 && mx9)) {
            S().flickerSamplingFrequency = instrument.flickerSamplingFrequency = std::atof(t.at(1).c_str());
            (adcStream ? S().adcSampleCount : S().asyncSampleCount) = std::atoi(t.at(2).c_str());
        } else if (command.rfind("MWF", 0) == 0) {
            S().asyncSampleCount = std::atoi(t.at(1).c_str());
        }
        return t;
    }

    // The flicker commands sent, without the identity and version reads.
    std::vector<std::string> FlickerCommands() const
    {
        std::vector<std::string> out;
        for (const std::string& c : Commands()) {
            const std::string m = c.substr(0, 3);
            if (m == "JCS" || m == "ACS" || m == "WCS" || m == "MES" || m == "MSD" || m == "MWI" || m == "MWF" ||
                m == "FDR" || m == "WDR")
                out.push_back(c);
        }
        return out;
    }

    CalcFunctions calc;
    SMxStatus instrument;
    MXSDK2ProbeImpl probe;
};

}  // namespace flickertest
