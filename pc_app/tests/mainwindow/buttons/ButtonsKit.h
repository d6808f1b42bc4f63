// The main window built for the button-state tests: the instrument kinds
// as the process-wide flags and the fake wrapper give them, and the
// enabled state of every control BtnStatus reaches that the window builds,
// read from the controls themselves.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MainWindowKit.h"
#include "widgets/wxCustomStaticText.h"

namespace ButtonsKit {

// What is connected, as Settings and the fake wrapper tell the window.
enum class Kind {
    MX7,        // a probe-type MX-7: waveform, no VRR
    MX9,        // an instrument of the MX-9 series: waveform and VRR
    Box,        // a box-type body with two probes
    BodyAlone,  // a box-type body used without a probe
    Lost,       // the interface shows no instrument (an MX-7 was in use)
};

// One control (or a group that always moves together) and how a test reads
// and sets it directly, without BtnStatus.
struct Observable {
    std::string name;
    std::function<bool(Chroma::FormMain*)> enabled;
    std::function<void(Chroma::FormMain*, bool)> set;
};

// Every observable control, in the order of the control sets.
const std::vector<Observable>& Observables();
// Every observable's name.
std::set<std::string> AllNames();
// AllNames() without these.
std::set<std::string> AllBut(const std::set<std::string>& names);

class ButtonsFixture : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the flags of Settings and the fake's probe count for the kind.
    void SetKind(Kind kind);
    // Sets every observable control directly.
    void SetAll(bool on);
    // Every observable control's state now.
    std::map<std::string, bool> States();

    Chroma::FormMain* w = nullptr;

private:
    struct Saved;
    Saved* m_saved = nullptr;
};

}  // namespace ButtonsKit
