/*
 * Keeps a table of named controls, each with one closure that reads its state from a main window
 * and one that sets it. The fixture builds a window, puts the instrument flags into the state of a
 * chosen kind, and walks the table to set or read every control at once. Tests usually call
 * SetKind(), then SetAll(), then act on the window and compare States() with sets of names built
 * by AllBut(). The flags in Settings are process-wide, so the fixture saves them before a test and
 * puts them back afterwards.
 */
#include "ButtonsKit.h"

#include <wx/choice.h>
#include <wx/tooltip.h>

#include "core/Settings.h"
#include "widgets/GuiStyle.h"

namespace ButtonsKit {

namespace {

using Chroma::FormMain;

// Captures the pointer to member, not the button, so the same entry works for whichever window is
// passed in later.
template <class Button>
Observable Drawn(const std::string& name, Button* FormMain::*member)
{
    return {name, [member](FormMain* w) { return (w->*member)->IsThisEnabled(); },
            [member](FormMain* w, bool on) { (w->*member)->SetEnabled(on); }};
}

// Differs from Drawn() only in the reading: the state is taken from LooksEnabled() instead of
// IsThisEnabled().
template <class Button>
Observable Icon(const std::string& name, Button* FormMain::*member)
{
    return {name, [member](FormMain* w) { return (w->*member)->LooksEnabled(); },
            [member](FormMain* w, bool on) { (w->*member)->SetEnabled(on); }};
}

// Takes a function because some controls sit inside a tab object, which a pointer to a FormMain
// member cannot reach. Callers spell out Plain<wxWindow>, since Window cannot be deduced from a
// lambda.
template <class Window>
Observable Plain(const std::string& name, std::function<Window*(FormMain*)> window)
{
    // IsThisEnabled() gives the control's own flag; IsEnabled() would also turn false when a
    // parent is disabled.
    return {name, [window](FormMain* w) { return window(w)->IsThisEnabled(); },
            [window](FormMain* w, bool on) { window(w)->Enable(on); }};
}

// A parameter label is "enabled" while it is drawn white.
Observable Label(const std::string& name, wxCustomStaticText* FormMain::*member)
{
    return {name,
            [member](FormMain* w) {
                const wxColour colour = (w->*member)->GetForegroundColour();
                // A third colour would read as disabled below, so it is reported here as a
                // failure.
                EXPECT_TRUE(colour == Chroma::CustomColor::White || colour == Chroma::CustomColor::CustomGray2)
                    << "label colour " << colour.GetAsString().utf8_str();
                return colour == Chroma::CustomColor::White;
            },
            [member](FormMain* w, bool on) {
                (w->*member)->SetForegroundColour(on ? Chroma::CustomColor::White : Chroma::CustomColor::CustomGray2);
            }};
}

// The five display-mode buttons move together.
Observable DataTabs()
{
    auto buttons = [](FormMain* w) {
        std::vector<wxWindow*> found;
        // The five ids must be consecutive and present in the window, because both closures
        // dereference what FindWindow() returns.
        for (int id = FormMain::ID_DATA_SEL_FIRST; id < FormMain::ID_DATA_SEL_FIRST + 5; ++id)
            found.push_back(w->FindWindow(id));
        return found;
    };
    return {"dataTabs",
            [buttons](FormMain* w) {
                int on = 0;
                for (wxWindow* button : buttons(w))
                    on += button->IsThisEnabled() ? 1 : 0;
                // A mixed group, say 3 of 5 enabled, fails here and then reads as off.
                EXPECT_TRUE(on == 0 || on == 5) << on << " of the five display-mode buttons enabled";
                return on == 5;
            },
            [buttons](FormMain* w, bool on) {
                for (wxWindow* button : buttons(w))
                    static_cast<wxDataTabButton*>(button)->SetEnabled(on);
            }};
}

std::vector<Observable> MakeObservables()
{
    // Names must be unique: they are the keys of States() and the members of AllNames(), where a
    // duplicate would merge two controls into one.
    return {
        Drawn("measure", &FormMain::measureButton),
        Drawn("colorTab", &FormMain::colorTabButton),
        Drawn("jeitaTab", &FormMain::jeitaTabButton),
        Drawn("fmaTab", &FormMain::fmaTabButton),
        Drawn("vrrTab", &FormMain::vrrTabButton),
        Drawn("waveformTab", &FormMain::waveformTabButton),
        Drawn("gamma", &FormMain::gammaButton),
        Drawn("zeroCal", &FormMain::zeroCalButton),
        Drawn("colorVolume", &FormMain::colorVolumeButton),
        Drawn("userCal", &FormMain::userCalButton),
        Drawn("settings", &FormMain::settingsButton),
        Icon("manual", &FormMain::manualButton),
        Icon("about", &FormMain::aboutButton),
        {"close", [](FormMain* w) { return w->IsCloseButtonEnabled(); },
         [](FormMain* w, bool on) { w->EnableCloseButton(on); }},
        DataTabs(),
        Plain<wxWindow>("colorList", [](FormMain* w) { return w->colourTab().colorDataGrid; }),
        Plain<wxWindow>("jeitaList", [](FormMain* w) { return w->jeitaTab().jeitaDataGrid; }),
        Plain<wxWindow>("fmaList", [](FormMain* w) { return w->fmaTab().fmaDataGrid; }),
        {"maximize", [](FormMain* w) { return w->IsMaximizeButtonEnabled(); },
         [](FormMain* w, bool on) { w->EnableMaximizeButton(on); }},
        {"minimize", [](FormMain* w) { return w->IsMinimizeButtonEnabled(); },
         [](FormMain* w, bool on) { w->EnableMinimizeButton(on); }},
        Plain<wxWindow>("text1", [](FormMain* w) { return w->measParamText1; }),
        Label("label1", &FormMain::measParamLabel1),
        Plain<wxWindow>("text2", [](FormMain* w) { return w->measParamText2; }),
        Label("label2", &FormMain::measParamLabel2),
        Drawn("readData", &FormMain::readDataButton),
        Drawn("probe", &FormMain::selectProbeButton),
        Plain<wxWindow>("modeChoice", [](FormMain* w) { return w->measModeChoice; }),
        // The tabs' own conditions (updateWaveformControlState and
        // updateVRRControlState), one field of each.
        Plain<wxWindow>("waveformConditions", [](FormMain* w) { return w->waveformTab().waveformIntervalText; }),
        Plain<wxWindow>("vrrConditions", [](FormMain* w) { return w->vrrTab().vrrSamplingFreqText; }),
    };
}

}  // namespace

const std::vector<Observable>& Observables()
{
    // Built on first use, so constants initialised before main(), such as kCode2 in the BtnStatus
    // test, can already call AllBut().
    static const std::vector<Observable> observables = MakeObservables();
    return observables;
}

std::set<std::string> AllNames()
{
    std::set<std::string> names;
    for (const Observable& o : Observables())
        names.insert(o.name);
    return names;
}

std::set<std::string> AllBut(const std::set<std::string>& names)
{
    std::set<std::string> rest = AllNames();
    for (const std::string& name : names) {
        // erase() ignores an unknown name, so without this check a misspelt one would leave the
        // expected set too large with no hint why.
        EXPECT_EQ(rest.count(name), 1u) << "no control named " << name;
        rest.erase(name);
    }
    return rest;
}

// The member initialisers copy the flags, so constructing a Saved is what takes the snapshot.
struct ButtonsFixture::Saved {
    bool uiConnected = Settings::IsUIStatusConnected;
    bool boxType = Settings::IsBoxTypeDeviceConnected;
    bool boxWithoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    bool waveform = Settings::IsWaveformSupported;
    bool vrr = Settings::IsVRRSupported;
    bool mx9 = Settings::IsMX9ADevice;
};

void ButtonsFixture::SetUp()
{
    MainWindowTest::WindowFixture::SetUp();
    // Taken before Build() and any SetKind(), so it holds the values from before the test changed
    // them.
    m_saved = new Saved;
    w = Build();
    // One default entry makes the list non-empty; a test for "no known instrument" clears it.
    w->DeviceDataList.assign(1, FormMain::Device{});
}

void ButtonsFixture::TearDown()
{
    // Goes through w, so it comes before the base class's teardown.
    w->session().ContinueFlg = false;
    MainWindowTest::WindowFixture::TearDown();
    Settings::IsUIStatusConnected = m_saved->uiConnected;
    Settings::IsBoxTypeDeviceConnected = m_saved->boxType;
    Settings::IsBoxTypeDeviceWithoutProbeConnected = m_saved->boxWithoutProbe;
    Settings::IsWaveformSupported = m_saved->waveform;
    Settings::IsVRRSupported = m_saved->vrr;
    Settings::IsMX9ADevice = m_saved->mx9;
    delete m_saved;
    m_saved = nullptr;
    // The tooltip switch is global and not part of Saved, so it is simply turned on.
    wxToolTip::Enable(true);
}

// Changes flags only, no control. BodyAlone, for example, sets both box-type flags and leaves zero
// probes, while Lost clears everything except waveform support.
void ButtonsFixture::SetKind(Kind kind)
{
    Settings::IsUIStatusConnected = kind != Kind::Lost;
    Settings::IsBoxTypeDeviceConnected = kind == Kind::Box || kind == Kind::BodyAlone;
    Settings::IsBoxTypeDeviceWithoutProbeConnected = kind == Kind::BodyAlone;
    Settings::IsMX9ADevice = kind == Kind::MX9;
    // A box-type body reports waveform support too: the waveform tab stays
    // closed to it all the same.
    Settings::IsWaveformSupported = true;
    Settings::IsVRRSupported = kind == Kind::MX9;
    m_sdk->probesCount = kind == Kind::Box ? 2 : 0;
}

void ButtonsFixture::SetAll(bool on)
{
    for (const Observable& o : Observables())
        o.set(w, on);
}

// Returns a copy, so a test can hold the states from before a request and compare them with those
// after it.
std::map<std::string, bool> ButtonsFixture::States()
{
    std::map<std::string, bool> states;
    for (const Observable& o : Observables())
        states[o.name] = o.enabled(w);
    return states;
}

}  // namespace ButtonsKit
