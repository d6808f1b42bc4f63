// The main window on a simulated instrument on emulated USB (run under
// umockdev-wrapper) for the tab switch and the measurement conditions: an
// MX-7 probe-type instrument with waveform support or an MX-9, opened through the real wrapper and
// SDK, with the window's and the program's switches as a program start
// leaves them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "../zerocal/ZeroCalKit.h"

namespace TabsKit {

class Mx7Window : public ZeroCalKit::UsbWindowTest {
protected:
    mxsim::Instrument MakeInstrument() override;
    void SetUp() override;
    void TearDown() override;

    // A press of the tab button as the user makes it.
    void ClickTab(wxTopTabButton* button);
    // Shows the frame at the screen's top left at that size and waits until
    // the main panel is laid out at it.
    void ShowFrame(const wxSize& size);
    // The control row reaches the main panel's right edge and the tab bar
    // spans the panel.
    bool LaidOut() const;
    // The commands since the last ClearLog that begin with the prefix.
    std::vector<std::string> CommandsStartingWith(const std::string& prefix) const;
    // Every command since the last ClearLog but the instrument's identity
    // and remote-mode queries.
    std::vector<std::string> InstrumentSettings() const;
};

class Mx9Window : public Mx7Window {
protected:
    mxsim::Instrument MakeInstrument() override;
};

// A window of either series in either language, as a test parameter.
struct WindowSetup {
    const char* language;
    bool mx9;
    const char* name;
};
void PrintTo(const WindowSetup& setup, std::ostream* out);
// English and Japanese on an MX-7 and an MX-9A.
extern const WindowSetup kWindowSetups[4];
std::string WindowSetupName(const ::testing::TestParamInfo<WindowSetup>& info);

// The window on the parameter's series, built with its language's texts
// from CatalogDir().
class SetupWindow : public Mx9Window, public ::testing::WithParamInterface<WindowSetup> {
protected:
    mxsim::Instrument MakeInstrument() override;
    void SetUp() override;
    void TearDown() override;
    virtual const char* CatalogDir() const = 0;
};

// The program's catalog of that language from the build tree (the folder a
// test's CATALOG_BUILD_DIR names); undone by wxTranslations::Set(nullptr).
::testing::AssertionResult UseTexts(const char* catalogDir, const char* language);

// The program's switches this test group changes, as at a program start
// (each window starts with its own).
void ResetSwitches();

// A weighting-factor profile file of three points; with damaged true a file
// the SDK cannot read.
std::string WriteWeightingFile(const std::string& name, bool damaged);

}  // namespace TabsKit
