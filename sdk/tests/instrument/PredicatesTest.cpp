// The instrument object's capability predicates that read its snapshot
// only (SVM, SVM on asynchronous data, waveform DSP, MWI, colour/flicker),
// the raw-command classifiers, and the remote lock and unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;

enum Family { kMx7, kMx9 };
// Apply writes these numbers straight into the object's connection type, so they must stay equal
// to the values the object itself uses.
constexpr int kUsb = 0;
constexpr int kEthernet = 2;

struct InstrumentState {
    Family family;
    int connection;
    bool body;
    int displayMode;
};

// Sets just the four fields the predicates below depend on; everything else keeps the value the
// constructor gave it.
void Apply(MXSDK2MxImpl& mx, const InstrumentState& s)
{
    Peer::MX9Series(mx) = s.family == kMx9;
    Peer::ConfigType(mx) = s.connection;
    Peer::BodyType(mx) = s.body;
    Peer::Property(mx).displayMode = s.displayMode;
}

// Labels a failed case. Any connection other than kUsb prints as Ethernet, so a third type would
// need its own text.
std::string Describe(const InstrumentState& s)
{
    return std::string(s.family == kMx9 ? "MX-9" : "MX-7") + (s.connection == kUsb ? " USB" : " Ethernet") +
           (s.body ? " body" : "") + " mode " + std::to_string(s.displayMode);
}

TEST(Predicates, SvmNeedsAProbeAndOutsideTheMx9FamilyNoDspWaveform)
{
    // Mode 10 is refused on the MX-7 but accepted on the MX-9, while a body without a probe is
    // refused in both families.
    const struct {
        InstrumentState setup;
        bool svm;
    } cases[] = {
        {{kMx7, kUsb, false, 13}, true}, {{kMx7, kUsb, false, 10}, false}, {{kMx9, kUsb, false, 10}, true},
        {{kMx9, kUsb, true, 13}, false}, {{kMx7, kUsb, true, 0}, false},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps one case's state out of the next. It needs no port,
        // since the predicates read fields only.
        MXSDK2MxImpl mx(nullptr);
        Apply(mx, c.setup);
        EXPECT_EQ(mx.IsSVMSupported(), c.svm) << Describe(c.setup);
    }
}

TEST(Predicates, MwiOnlyOnTheMx9FamilyOverUsbInJeitaOrDspWaveform)
{
    // The first row is supported; the Ethernet row and the first MX-7 row each change one field of
    // it and lose the support.
    const struct {
        InstrumentState setup;
        bool mwi;
    } cases[] = {
        {{kMx9, kUsb, false, 8}, true},       {{kMx9, kUsb, false, 10}, true}, {{kMx9, kUsb, false, 12}, false},
        {{kMx9, kEthernet, false, 8}, false}, {{kMx7, kUsb, false, 8}, false}, {{kMx7, kUsb, false, 10}, false},
    };
    for (const auto& c : cases) {
        MXSDK2MxImpl mx(nullptr);
        Apply(mx, c.setup);
        EXPECT_EQ(mx.IsMWISupported(), c.mwi) << Describe(c.setup);
    }
}

TEST(Predicates, DspWaveformModesAndTheColourFlickerSetting)
{
    MXSDK2MxImpl mx(nullptr);
    SMxStatus& s = Peer::Property(mx);
    // Runs through the neighbouring modes too, so that 11 and 12, which lie between the two
    // accepted ones, are shown to be refused.
    for (int mode = 0; mode <= 15; ++mode) {
        s.displayMode = mode;
        EXPECT_EQ(mx.IsWaveformDSPMode(), mode == 10 || mode == 13) << mode;
    }
    for (int value : {0, 1, 2}) {
        s.colorFlickerMeas = value;
        // The setting is inverted: 0 means that the measurement is on.
        EXPECT_EQ(mx.IsColorFlickerMeas(), value == 0) << value;
    }
}

// SVM on asynchronous data needs the condition switch of the circuit that
// the waveform measurement uses to be other than 1.
TEST(Predicates, SvmOnAsynchronousDataFollowsTheWaveformCircuitsSwitch)
{
    // Circuit 1 goes by the ADC switch, 0 and 2 by the AFE switch. Each row gives the two switches
    // opposite values, so reading the wrong one flips the result: {1, 0, 1} is supported because
    // ADC is 0, although AFE is 1.
    const struct {
        int circuit, adcSwitch, afeSwitch;
        bool supported;
    } cases[] = {{1, 0, 1, true}, {1, 1, 0, false}, {0, 1, 0, true}, {0, 0, 1, false}, {2, 0, 1, false}};
    for (const auto& c : cases) {
        MXSDK2MxImpl mx(nullptr);
        SMxStatus& s = Peer::Property(mx);
        s.waveformCircuit = c.circuit;
        s.waveformAdcConditionSwitch = c.adcSwitch;
        s.waveformAfeConditionSwitch = c.afeSwitch;
        EXPECT_EQ(mx.IsSVMAsyncSupported(), c.supported) << c.circuit << " " << c.adcSwitch << " " << c.afeSwitch;
    }
}

TEST(RawCommands, MeasureAndTriggerSwitchLines)
{
    EXPECT_TRUE(MXSDK2MxImpl::checkCommandHasMES("MES,1"));
    EXPECT_FALSE(MXSDK2MxImpl::checkCommandHasMES("MES"));
    EXPECT_FALSE(MXSDK2MxImpl::checkCommandHasMES("MSR,1"));
    const struct {
        const char* text;
        bool result;
        bool on;
    } cases[] = {{"TMS,1", true, true},
                 {"TMS,0\r", true, false},
                 {"TMS,2", false, false},
                 {"TMS,1a", false, true},
                 {"TMS, 1 0", true, true}};
    for (const auto& c : cases) {
        // Preset to true, so a false afterwards was written by the call. "TMS,2" does that even
        // though it is rejected, so a caller must check the result before using the flag.
        bool on = true;
        EXPECT_EQ(MXSDK2MxImpl::checkCommandHasTMS(c.text, on), c.result) << c.text;
        EXPECT_EQ(on, c.on) << c.text;
    }
}

// True means the lock or unlock failed.
TEST(RemoteMode, LockAndUnlockSendTheRemoteModeAndTellAFailure)
{
    MXSDK2MxImpl unconnected(nullptr);
    EXPECT_TRUE(unconnected.LockRemote());
    EXPECT_TRUE(unconnected.UnlockRemote());

    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    EXPECT_FALSE(b.mx->LockRemote());
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"COM,2"});
    // The list accumulates, so without this the next comparison would also see COM,2.
    b.Clear();
    EXPECT_FALSE(b.mx->UnlockRemote());
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"COM,0"});
}

}  // namespace
