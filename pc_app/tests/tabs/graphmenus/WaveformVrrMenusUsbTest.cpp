// The graph menus of the waveform tab and of the VRR graph on the real main
// window, with results measured against a simulated MX-7 body and MX-9A on
// emulated USB through the real SDK; every item is chosen through the
// pop-up seam on the real graphs: which menu opens on which layout and
// when none does, the hover texts, the default scales, the scale dialog
// answered from inside its modal loop, the data copied and saved, and the
// images at 50 % and 200 % on both backgrounds (the VRR one at 100 % on
// white also as build/screens/graph_image_vrr_white.png).
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "../../export/support/CsvReader.h"
#include "../vrr/VrrResults.h"
#include "SingleKit.h"
#include "TabsKit.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "graphs/FormChangeScale.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/GraphMenus.h"
#include "tabs/waveform/WaveformExport.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Initialising this namespace-scope variable runs the installer before the first test starts. The
// pointer itself is not read again here; the call is what matters.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_graphmenus_waveform_vrr_usb_test");

using Chroma::FormMain;
using Chroma::GraphMenus;

// The pixel at 0, 0 stands for the background, which holds as long as nothing is drawn into that
// corner. The image has to be valid, since wxImage refuses pixel access on an empty one.
wxColour Corner(const wxImage& image)
{
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Tells a clipboard that cannot be opened from one without text: the first gives "(closed)", the
// second an empty string, because the data object keeps its empty default when GetData finds no
// text.
wxString ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "(closed)";
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
}

// A failed ASSERT leaves only this helper and not the calling test, so a later comparison with the
// text would fail as well.
void SetClipboardText(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Returns an invalid image when the clipboard cannot be opened or holds no bitmap. Callers
// therefore check IsOk before they read size or pixels.
wxImage ClipboardImage()
{
    wxImage image;
    if (wxTheClipboard->Open()) {
        wxBitmapDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data))
            image = data.GetBitmap().ConvertToImage();
        wxTheClipboard->Close();
    }
    return image;
}

// Binary mode keeps the byte-order mark and the line ends as they were written. A missing file
// gives an empty string, which SaveCsv then reports as a missing mark.
std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The window fixture is a template parameter, so the same helpers serve both devices. Members of
// the base have to be reached through this->, because the compiler does not look up plain names in
// a dependent base.
template <class Base>
class Menus : public Base {
protected:
    // A light modulated at 100 Hz by 10 %, so that the curves and their
    // spectrum have a shape.
    mxsim::Instrument MakeInstrument() override
    {
        mxsim::Instrument instrument = Base::MakeInstrument();
        for (mxsim::Probe& probe : instrument.probes)
            probe.light.modulation = mxsim::Modulation::SumOfSines({{100.0, 0.1, 0.0}});
        return instrument;
    }
    void SetUp() override
    {
        // The English texts come before the base set-up, so that whatever is translated while the
        // window is being built already uses them.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
        // A fatal failure inside Base::SetUp returns only from that function. Without this check
        // the lines below would go on to use a window that may not exist.
        if (this->HasFatalFailure())
            return;
        // Image handlers are registered for the whole process, so a second test must not add them
        // again. The PNG handler is needed to read the saved images back.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
        // CreateTempFileName also creates a file of that name. The file is removed so that the
        // unique name can be used for a folder.
        m_folder = wxFileName::CreateTempFileName("graphmenus_wv");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxMkdir(m_folder));
    }
    void TearDown() override
    {
        // After the base has torn down its part, the process-wide state is put back: the device
        // flag and the translations would otherwise carry over into the next test. The folder goes
        // last, with everything the test saved in it.
        Base::TearDown();
        Settings::IsMX9ADevice = false;
        wxTranslations::Set(nullptr);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    FormMain& Window() { return *this->m_window; }
    GraphMenus& M() { return this->m_window->graphMenus(); }
    Chroma::WaveformTab& Wave() { return this->m_window->waveformTab(); }
    Chroma::VrrTab& Vrr() { return this->m_window->vrrTab(); }
    wxString Path(const std::string& name) { return m_folder + "/" + name; }

    void Show(wxTopTabButton* tab, Chroma::MainTab which)
    {
        // Goes through the tab button as a user would, then checks that the tab was really
        // selected. Pending events are run so that work queued by the switch is done before a
        // graph is used.
        this->ClickTab(tab);
        ASSERT_EQ(this->m_window->GetSelectedTab(), which);
        TestSupport::ProcessPendingEvents();
    }

    // A right click as the graph raises it: the menu shown (null: none),
    // answered with the item.
    const wxMenu* Click(wxWindow* graph, int item = wxID_NONE)
    {
        // Stays null when the graph's handler never asks for a menu, and that is how the tests
        // recognise a refused click. Callers only compare the address with the menus held by
        // GraphMenus.
        const wxMenu* shown = nullptr;
        // The answer captures locals by reference, so it must be taken out again before this
        // function returns. Putting the previous answer back, rather than clearing it, keeps one
        // that a caller may have installed.
        const Chroma::Seams::MenuAnswer previous = Chroma::Seams::SetMenuAnswer([&](const wxMenu& menu) {
            shown = &menu;
            return item;
        });
        wxMouseEvent up(wxEVT_RIGHT_UP);
        up.SetEventObject(graph);
        // The id is set along with the event object, so that handlers bound by id match as well.
        up.SetId(graph->GetId());
        // ProcessEvent returns only when the handler is through. For an item that opens a modal
        // dialog this call therefore blocks, and the dialog has to be answered by a script started
        // beforehand.
        graph->GetEventHandler()->ProcessEvent(up);
        Chroma::Seams::SetMenuAnswer(previous);
        TestSupport::ProcessPendingEvents();
        return shown;
    }
    wxString Hover(wxWindow* graph)
    {
        // The tooltip is read after the enter event, so the result is what the handler has just
        // decided. An empty string means no hover text.
        wxMouseEvent enter(wxEVT_ENTER_WINDOW);
        enter.SetEventObject(graph);
        graph->GetEventHandler()->ProcessEvent(enter);
        return graph->GetToolTipText();
    }
    // The image the item saves, through the file chooser; invalid when none.
    wxImage SaveImage(wxWindow* graph, int item, const std::string& name)
    {
        const wxString path = Path(name + ".png");
        // The chooser is answered with this path instead of being shown. The count of requests
        // below proves that the item asked exactly once, neither skipping the chooser nor opening
        // it twice.
        TestSupport::AnsweredFiles files({path});
        Click(graph, item);
        EXPECT_EQ(files.requests.size(), 1u) << item;
        return wxFileExists(path) ? wxImage(path) : wxImage();
    }
    // The images at 50 % black and 200 % white: their height follows the
    // factor, their width at least (the waveform trend adds its legend),
    // their corner the background.
    void ExpectImageFactors(wxWindow* graph, wxSize drawn, const wxColour& black, const wxColour& white,
                            bool exactWidth)
    {
        // Each factor is taken on both backgrounds: 6054 and 6059 at 50 %, 6057 and 6062 at 200 %.
        // An item wired to the wrong factor or the wrong colour therefore shows up by its number
        // in the trace.
        const struct {
            int item;
            double factor;
            bool white;
        } cases[] = {{6054, 0.5, false}, {6062, 2.0, true}, {6059, 0.5, true}, {6057, 2.0, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item);
            const wxImage image = SaveImage(graph, c.item, "image" + std::to_string(c.item));
            ASSERT_TRUE(image.IsOk());
            // The cast cuts off the fraction: a graph 301 pixels wide has an expected width of 150
            // at 50 %, not 151.
            const int w = static_cast<int>(drawn.x * c.factor), h = static_cast<int>(drawn.y * c.factor);
            EXPECT_EQ(image.GetHeight(), h);
            // An image with a legend beside the curves is wider than the graph by an amount the
            // test does not know, so only the lower bound is checked there.
            if (exactWidth)
                EXPECT_EQ(image.GetWidth(), w);
            else
                EXPECT_GE(image.GetWidth(), w);
            EXPECT_EQ(Corner(image), c.white ? white : black);
        }
        EXPECT_TRUE(this->m_window->IsCloseButtonEnabled()) << "the frame's buttons are back";
    }
    // The scale dialog answered from inside its modal loop: manual X from
    // min to max and OK, or Cancel.
    void AnswerScaleDialog(wxWindow* graph, int item, bool ok, const wxString& max, const wxString& min)
    {
        // Click does not return while the dialog is open, so the script is prepared first and does
        // its work from inside the modal loop. Mind the order of the parameters: max comes before
        // min, so "20", "10" means X from 10 to 20.
        TestSupport::ModalScript script;
        // Set by the script's step, since the held state can only be seen while the dialog is
        // open. It stays false if the step never runs, and the check after the click then fails
        // too.
        bool heldMeanwhile = false;
        script
            .WaitFor(
                [&] {
                    return this->m_window->topModalWindow != nullptr &&
                           this->m_window->topModalWindow->IsShownOnScreen();
                },
                "the scale dialog")
            .Then([&] {
                wxWindow* dialog = this->m_window->topModalWindow;
                heldMeanwhile = this->m_window->IsChildWindowOpen() && !this->m_window->measureButton->IsEnabled();
                // Sends the event straight to the control, found by its id anywhere below the
                // dialog. The ASSERT leaves only this lambda, so a missing control is reported and
                // the script goes on.
                auto press = [dialog](int id, wxEventType type) {
                    wxWindow* control = dialog->FindWindow(id);
                    ASSERT_NE(control, nullptr) << id;
                    wxMouseEvent event(type);
                    event.SetEventObject(control);
                    event.SetId(id);
                    control->GetEventHandler()->ProcessEvent(event);
                };
                // Manual mode is chosen before the fields are looked for, because the search below
                // takes only fields that are shown.
                press(FormChangeScale::kManualRadioId, wxEVT_LEFT_DOWN);
                // A std::function, because the lambda has to call itself to walk the whole tree of
                // children. The custom field only wraps the native text control, and it is the
                // inner control that carries the id. Hidden fields are passed over, even if they
                // share an id with a shown one.
                std::function<void(wxWindow*)> type = [&](wxWindow* w) {
                    for (wxWindow* child : w->GetChildren()) {
                        if (auto* field = dynamic_cast<wxCustomTextCtrl*>(child); field && field->IsShown()) {
                            const int id = field->GetTextCtrl()->GetId();
                            if (id == FormChangeScale::kMaxInputId)
                                field->GetTextCtrl()->SetValue(max);
                            if (id == FormChangeScale::kMinInputId)
                                field->GetTextCtrl()->SetValue(min);
                        }
                        type(child);
                    }
                };
                type(dialog);
                const int button = ok ? FormChangeScale::kOkButtonId : FormChangeScale::kCancelButtonId;
                // The button gets a full click, down and up, whereas the radio button above gets
                // only the press.
                press(button, wxEVT_LEFT_DOWN);
                press(button, wxEVT_LEFT_UP);
            });
        script.Start();
        // By the time this returns the dialog has been answered, so the checks below see the state
        // after closing: no modal window left and the measure button enabled again.
        Click(graph, item);
        EXPECT_TRUE(script.Finished()) << "the dialog opened and was answered";
        EXPECT_TRUE(heldMeanwhile) << "the controls are held while the dialog is open";
        EXPECT_EQ(this->m_window->topModalWindow, nullptr);
        EXPECT_FALSE(this->m_window->IsChildWindowOpen());
        EXPECT_TRUE(this->m_window->measureButton->IsEnabled());
    }
    // The CSV file the item saves, split at the user's separator.
    csvreader::Parsed SaveCsv(wxWindow* graph, int item, const std::string& name)
    {
        const wxString path = Path(name + ".csv");
        TestSupport::AnsweredFiles files({path});
        Click(graph, item);
        EXPECT_EQ(files.requests.size(), 1u) << item;
        std::string bytes = FileBytes(path);
        // rfind with position 0 looks only at the start of the string, which makes it a "starts
        // with" test.
        EXPECT_EQ(bytes.rfind(csvreader::kBom, 0), 0u) << "UTF-8 with its byte-order mark";
        // The mark is cut off before splitting, as it would otherwise become part of the first
        // field of the first record.
        if (bytes.rfind(csvreader::kBom, 0) == 0)
            bytes.erase(0, csvreader::kBom.size());
        const wxString separator = Chroma::Formatter::getLocalizedCsvSeparator();
        // The separator depends on the locale, so the file is split at the same one the program
        // uses. Only its first character counts, and an empty setting falls back to the comma.
        const char mark = separator.empty() ? ',' : static_cast<char>(separator[0].GetValue());
        // Whether the last line is closed by a line break is worked out here and handed to the
        // splitter. The test for empty comes first, because back() is undefined on an empty
        // string.
        const bool ends = !bytes.empty() && bytes.back() == '\n';
        return csvreader::Split(bytes, mark, ends);
    }

    // One waveform measurement of the smallest sampling number offered.
    void MeasureWaveform()
    {
        // Meant for a window without results: the check for exactly one record below fails if
        // something was measured before. A failed ASSERT ends only this helper, not the test that
        // called it.
        Show(this->m_window->waveformTabButton, Chroma::MainTabWaveform);
        const std::vector<int>& offered = Wave().OfferedSamplingNumbers();
        ASSERT_FALSE(offered.empty());
        Wave().SetWaveformSamplingNumberCmb(offered.front());
        ASSERT_TRUE(this->m_window->ValidateMeasParams());
        ASSERT_TRUE(MeasurementTest::MeasureOnce(this->m_window));
        ASSERT_EQ(this->m_window->session().WAVEFORMList.Size(), 1u);
        TestSupport::ProcessPendingEvents();
        // The graphs are redrawn explicitly and the events run, so that the bitmaps show the new
        // record before a menu item works on them.
        Wave().RedrawWaveformGraphs(true);
        TestSupport::ProcessPendingEvents();
    }

    // A folder of its own for each test, created in SetUp and removed with its contents in
    // TearDown. Path builds the names inside it.
    wxString m_folder;
};

using Mx9Menus = Menus<TabsKit::Mx9Window>;
using Mx7Menus = Menus<TabsKit::Mx7Window>;

// A press on the graph starts its drag selection, a release ends it.
void Press(wxWindow* control, wxEventType type)
{
    // The position stays at its default of 0, 0, so a press followed by a release spans no area.
    wxMouseEvent event(type);
    event.SetEventObject(control);
    event.SetId(control->GetId());
    control->GetEventHandler()->ProcessEvent(event);
}

TEST_F(Mx9Menus, TheRealGraphsOpenTheirLayoutsMenusAndNoneWhileTheyMayNot)
{
    Show(m_window->waveformTabButton, Chroma::MainTabWaveform);
    Chroma::WaveformTab& t = Wave();
    ASSERT_TRUE(Settings::IsMX9ADevice);
    // The expected menus are compared by address, so each graph must open exactly its own one. The
    // tips are message keys and are translated only when compared.
    const struct {
        const char* what;
        wxWindow* graph;
        const wxMenu* menu;
        const char* tip;
    } graphs[] = {
        {"trend", t.waveformTrendGraphNewProbe, M().waveformGraphNewProbeMenus.main.get(),
         "GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE"},
        {"spectrum", t.waveformSpectrumGraphNewProbe, M().spectrumGraphNewProbeMenus.main.get(),
         "GRAPH_TOOLTIP_SAVE_IMAGE"},
        {"VRR", Vrr().vrrGraph, M().vrrGraphMenus.main.get(), "GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE"},
    };
    Chroma::MeasurementSession& session = m_window->session();
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.what);
        // A drag needs the graph on the screen.
        if (g.graph == Vrr().vrrGraph)
            Show(m_window->vrrTabButton, Chroma::MainTabVRR);
        EXPECT_EQ(Click(g.graph), g.menu);
        EXPECT_EQ(Hover(g.graph), wxGetTranslation(g.tip));
        // A drag selection on the graph: no menu.
        Press(g.graph, wxEVT_LEFT_DOWN);
        // Guards the next check: had the press started no drag, the menu would rightly open and
        // the failure would point at the wrong cause.
        ASSERT_TRUE(static_cast<wxCustomGenericStaticBitmap*>(g.graph)->IsDragging());
        EXPECT_EQ(Click(g.graph), nullptr) << "during a drag";
        // Ends the drag again, so that the flags below are tested on their own and not together
        // with it.
        Press(g.graph, wxEVT_LEFT_UP);
        TestSupport::ProcessPendingEvents();
        // Each flag is raised alone and cleared before the next, which shows that any one of the
        // three is enough to keep the menu away. The hover text is checked only for the interval
        // and continuous flags, not for a single measurement.
        for (std::atomic<bool>* flag : {&session.SingleFlg, &session.IntervalFlg, &session.ContinueFlg}) {
            *flag = true;
            EXPECT_EQ(Click(g.graph), nullptr) << "during a measurement";
            if (flag != &session.SingleFlg)
                EXPECT_TRUE(Hover(g.graph).empty()) << "no hover text during an interval or continuous run";
            *flag = false;
        }
        m_window->settingApplyFlag = true;
        EXPECT_EQ(Click(g.graph), nullptr) << "while settings are applied";
        m_window->settingApplyFlag = false;
        m_window->isSubWindowOpen = true;
        EXPECT_TRUE(Hover(g.graph).empty()) << "no hover text while a sub-window is open";
        m_window->isSubWindowOpen = false;
        // With everything reset the menu has to open again, so none of the blocking states may
        // leave a trace.
        EXPECT_EQ(Click(g.graph), g.menu) << "afterwards";
    }
    // The older layout's graphs open the older menus.
    Settings::IsMX9ADevice = false;
    // The window holds the graphs of both layouts, and the click goes straight to the older ones
    // without changing the device. Only the flag is switched, and it is put back before pending
    // events run.
    EXPECT_EQ(Click(t.waveformTrendGraphOldProbe), M().waveformGraphMenus.main.get());
    EXPECT_EQ(Click(t.waveformSpectrumGraphOldProbe), M().spectrumGraphMenus.main.get());
    Settings::IsMX9ADevice = true;
    TestSupport::ProcessPendingEvents();
}

TEST_F(Mx9Menus, TheWaveformMenusEndToEnd)
{
    // Before a result: the scale dialog does not open, the copies keep the
    // clipboard, the spectrum image is its empty grid.
    Show(m_window->waveformTabButton, Chroma::MainTabWaveform);
    Chroma::WaveformTab& t = Wave();
    wxWindow* trend = t.waveformTrendGraphNewProbe;
    wxWindow* spectrum = t.waveformSpectrumGraphNewProbe;
    {
        // Prepared answers keep a message box from waiting for a user. They apply only within this
        // block.
        TestSupport::AnsweredBoxes boxes({wxOK, wxOK});
        // A known text serves as a marker: if it is still there after both copy items, neither has
        // written to the clipboard.
        SetClipboardText("kept");
        Click(trend, GraphMenus::ID_CHANGE_SCALE);
        EXPECT_EQ(m_window->topModalWindow, nullptr);
        Click(trend, GraphMenus::ID_COPY_WAVEFORM_DATA);
        Click(spectrum, GraphMenus::ID_COPY_SPECTRUM_DATA);
        EXPECT_EQ(ClipboardText(), "kept");
    }
    MeasureWaveform();
    Chroma::MeasurementSession& session = m_window->session();

    // The trend's default scale: automatic, the limits kept.
    Chroma::AxisScale& trendScale = t.waveformGraphAxisScale;
    // Starts from the opposite state, so that the reset can be seen. The limits 7 and 3 are
    // markers that the default scale must leave alone, because it switches only the automatic
    // flags.
    trendScale.isAutoX = trendScale.isAutoY1 = trendScale.isAutoY2 = false;
    trendScale.customMaxX = 7, trendScale.customMinX = 3;
    Click(trend, GraphMenus::ID_DEFAULT_SCALE_WAVEFORM);
    EXPECT_TRUE(trendScale.isAutoX && trendScale.isAutoY1 && trendScale.isAutoY2);
    EXPECT_EQ(trendScale.customMaxX, 7);
    EXPECT_EQ(trendScale.customMinX, 3);

    // The trend's scale dialog: Cancel keeps it, OK takes the manual X.
    const wxBitmap before = t.waveformTrendGraphNewProbe->GetBitmap();
    // Cancel comes first, while the scale is still automatic. After an accepted dialog the flag
    // would be off already and a cancel that took effect could not be told apart.
    AnswerScaleDialog(trend, GraphMenus::ID_CHANGE_SCALE, false, "20", "10");
    EXPECT_TRUE(trendScale.isAutoX) << "cancelled";
    AnswerScaleDialog(trend, GraphMenus::ID_CHANGE_SCALE, true, "20", "10");
    EXPECT_FALSE(trendScale.isAutoX);
    EXPECT_DOUBLE_EQ(trendScale.customMaxX, 20);
    EXPECT_DOUBLE_EQ(trendScale.customMinX, 10);
    EXPECT_FALSE(t.waveformTrendGraphNewProbe->GetBitmap().IsSameAs(before)) << "the trend is drawn again";

    // The spectrum's default scale resets all three amplitude kinds.
    for (int kind = 0; kind < 3; ++kind)
        t.svmSpectrumAxisScales[kind].isAutoX = t.svmSpectrumAxisScales[kind].isAutoY2 = false;
    Click(spectrum, GraphMenus::ID_DEFAULT_SCALE_SPECTRUM);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_TRUE(t.svmSpectrumAxisScales[kind].isAutoX && t.svmSpectrumAxisScales[kind].isAutoY2) << kind;
    // Its scale dialog is the spectrum's own.
    {
        // AnswerScaleDialog waits for the main window's topModalWindow. Here the dialog is instead
        // sought by its class among all top-level windows and ended directly, without pressing a
        // button.
        TestSupport::ModalScript script;
        script
            .WaitFor(
                [&] {
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* dialog = dynamic_cast<FormChangeScale*>(window);
                            dialog != nullptr && dialog->IsModal())
                            return true;
                    return false;
                },
                "the spectrum's scale dialog")
            .Then([&] {
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* dialog = dynamic_cast<FormChangeScale*>(window); dialog != nullptr && dialog->IsModal())
                        dialog->EndModal(16);
            });
        script.Start();
        Click(spectrum, GraphMenus::ID_CHANGE_SCALE_SPECTRUM);
        EXPECT_TRUE(script.Finished());
    }

    // The data: the shown layout's text on the clipboard; the CSV files
    // read back.
    Click(trend, GraphMenus::ID_COPY_WAVEFORM_DATA);
    const wxString copied = ClipboardText();
    // The expected text comes from the same exporter, so this checks that the item picks the right
    // layout, the tab as separator and the right flag, not the numbers themselves.
    EXPECT_EQ(copied, Chroma::WaveformExport(*m_window).WaveformPrepareDataNewProbe("\t", false));
    // With 1000 samples this asks for more than 999 line breaks, so at least one per sample. For
    // an empty record the subtraction wraps to the largest size_t and the check fails instead of
    // passing unnoticed.
    EXPECT_GT(copied.Freq('\n'), static_cast<size_t>(session.WAVEFORMList.CopyCompanion().time.size() - 1))
        << "a row per sample";
    Click(spectrum, GraphMenus::ID_COPY_SPECTRUM_DATA);
    EXPECT_NE(ClipboardText(), copied);
    EXPECT_FALSE(ClipboardText().empty());
    {
        const csvreader::Parsed file = SaveCsv(trend, GraphMenus::ID_SAVE_WAVEFORM_DATA, "waveform");
        EXPECT_TRUE(file.error.empty()) << file.error;
        // At least as many records as samples; the bound leaves room for header lines.
        EXPECT_GE(file.records.size(), session.WAVEFORMList.CopyCompanion().time.size());
    }
    {
        const csvreader::Parsed file = SaveCsv(spectrum, GraphMenus::ID_SAVE_SPECTRUM_DATA, "spectrum");
        EXPECT_TRUE(file.error.empty()) << file.error;
        EXPECT_GE(file.records.size(), session.WAVEFORMList.CopyCompanion().spectrumFrequencies.size());
    }

    // The images: the trend with its legend, the spectrum at the trend's size.
    const wxSize trendSize = trend->GetSize();
    ExpectImageFactors(trend, trendSize, Chroma::BackColor::Waveform, Chroma::BackColor::Rev_Waveform, false);
    ExpectImageFactors(spectrum, trendSize, Chroma::BackColor::Spectrum, Chroma::BackColor::Rev_Spectrum, true);
    {
        // The two answers are used in order, so the trend has to be clicked before the spectrum.
        // The requests also record the file name suggested by the program, which is compared
        // below.
        TestSupport::AnsweredFiles files({Path("trend.png"), Path("spectrum.png")});
        Click(trend, 6055);
        Click(spectrum, 6055);
        ASSERT_EQ(files.requests.size(), 2u);
        EXPECT_EQ(files.requests[0].file, wxGetTranslation("SAVE_IMG_DEFAULT_FILENAME_WAVEFORM_WAVEFORM"));
        EXPECT_EQ(files.requests[1].file, wxGetTranslation("SAVE_IMG_DEFAULT_FILENAME_WAVEFORM_POWER_SPECTRUM"));
    }
    for (const bool white : {false, true}) {
        Click(trend, white ? GraphMenus::ID_CLIPBOARD_WHITE : GraphMenus::ID_CLIPBOARD_BLACK);
        const wxImage image = ClipboardImage();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetHeight(), trendSize.y);
        EXPECT_EQ(Corner(image), white ? Chroma::BackColor::Rev_Waveform : Chroma::BackColor::Waveform);
    }
    // The screen keeps its own background.
    EXPECT_EQ(Corner(t.waveformTrendGraphNewProbe->GetBitmap().ConvertToImage()), Chroma::BackColor::Waveform);
    // A cancelled chooser saves nothing and gives the controls back.
    TestSupport::AnsweredFiles cancel({std::nullopt});
    Click(trend, 6060);
    EXPECT_EQ(cancel.requests.size(), 1u);
    EXPECT_TRUE(m_window->measureButton->IsEnabled());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

TEST_F(Mx9Menus, AnEmptyListWithAnSvmFilterSavesTheSvmGrid)
{
    Show(m_window->waveformTabButton, Chroma::MainTabWaveform);
    Chroma::WaveformTab& t = Wave();
    // Kept so that the filter can be put back after the loop.
    const int saved = m_window->conditions().WaveformFilterSelected;
    const wxSize size = t.waveformTrendGraphNewProbe->GetSize();
    // Filter 6 has to give the SVM grid and filter 0 the ordinary one. Running both shows that the
    // image follows the filter and is not the same grid each time.
    for (const int filter : {6, 0}) {
        SCOPED_TRACE(filter);
        m_window->conditions().WaveformFilterSelected = filter;
        const wxImage image = SaveImage(t.waveformSpectrumGraphNewProbe, 6055, "grid" + std::to_string(filter));
        ASSERT_TRUE(image.IsOk());
        // A separate renderer draws the expected grid at the size of the trend graph, as the
        // spectrum image is saved at that size and not at its own.
        Chroma::SpectrumGraph renderer;
        const wxImage grid =
            (filter == 6 ? renderer.GridlineSVM(size.x, size.y, Chroma::BackColor::Spectrum)
                         : renderer.Gridline(size.x, size.y, Chroma::BackColor::Spectrum,
                                             m_window->conditions()._waveform_last_circuit, false, false))
                .ConvertToImage();
        // Equal sizes are required before the comparison, since memcmp would otherwise read past
        // the smaller image. It covers three bytes per pixel: 400 by 300 pixels make 360000 bytes.
        ASSERT_EQ(image.GetSize(), grid.GetSize());
        EXPECT_EQ(0, memcmp(image.GetData(), grid.GetData(), static_cast<size_t>(size.x * size.y * 3)));
    }
    m_window->conditions().WaveformFilterSelected = saved;
}

TEST_F(Mx7Menus, TheOlderLayoutsWaveformMenusEndToEnd)
{
    MeasureWaveform();
    Chroma::WaveformTab& t = Wave();
    wxWindow* trend = t.waveformTrendGraphOldProbe;
    wxWindow* spectrum = t.waveformSpectrumGraphOldProbe;
    ASSERT_EQ(Click(trend), M().waveformGraphMenus.main.get());
    ASSERT_EQ(Click(spectrum), M().spectrumGraphMenus.main.get());
    // On this layout a zoom rectangle being dragged keeps no menu away.
    Press(trend, wxEVT_LEFT_DOWN);
    ASSERT_TRUE(t.waveformTrendGraphOldProbe->IsDragging());
    EXPECT_EQ(Click(trend), M().waveformGraphMenus.main.get());
    Press(trend, wxEVT_LEFT_UP);
    TestSupport::ProcessPendingEvents();

    // The manual scale is set first here, so that the default scale afterwards has something to
    // reset.
    AnswerScaleDialog(trend, GraphMenus::ID_CHANGE_SCALE, true, "20", "10");
    EXPECT_FALSE(t.waveformGraphAxisScale.isAutoX);
    Click(trend, GraphMenus::ID_DEFAULT_SCALE_WAVEFORM);
    EXPECT_TRUE(t.waveformGraphAxisScale.isAutoX);

    Click(trend, GraphMenus::ID_COPY_WAVEFORM_DATA);
    EXPECT_EQ(ClipboardText(), Chroma::WaveformExport(*m_window).WaveformPrepareDataOldProbe("\t", false));
    const csvreader::Parsed file = SaveCsv(trend, GraphMenus::ID_SAVE_WAVEFORM_DATA, "waveform");
    EXPECT_TRUE(file.error.empty()) << file.error;
    EXPECT_GE(file.records.size(), m_window->session().WAVEFORMList.CopyCompanion().time.size());

    const wxSize trendSize = trend->GetSize();
    ExpectImageFactors(trend, trendSize, Chroma::BackColor::Waveform, Chroma::BackColor::Rev_Waveform, false);
    ExpectImageFactors(spectrum, trendSize, Chroma::BackColor::Spectrum, Chroma::BackColor::Rev_Spectrum, true);
}

TEST_F(Mx9Menus, TheVrrMenuEndToEnd)
{
    Show(m_window->vrrTabButton, Chroma::MainTabVRR);
    Chroma::VrrTab& tab = Vrr();
    wxWindow* graph = tab.vrrGraph;
    Chroma::MeasurementSession& session = m_window->session();

    // No record shown: the empty axes, nothing to scale or copy.
    {
        const wxSize size = graph->GetSize();
        const wxImage image = SaveImage(graph, 6055, "empty");
        ASSERT_TRUE(image.IsOk());
        // Its legend comes beside the axes.
        EXPECT_EQ(image.GetHeight(), size.y);
        EXPECT_GT(image.GetWidth(), size.x);
        EXPECT_EQ(Corner(image), Chroma::BackColor::Waveform);
        TestSupport::AnsweredBoxes boxes({wxOK, wxOK});
        SetClipboardText("kept");
        Click(graph, GraphMenus::ID_CHANGE_SCALE);
        EXPECT_EQ(m_window->topModalWindow, nullptr);
        Click(graph, GraphMenus::ID_COPY_WAVEFORM_DATA);
        EXPECT_EQ(ClipboardText(), "kept");
        // No answer is prepared, since no chooser is expected; a request would still be recorded
        // and make the check fail.
        TestSupport::AnsweredFiles none;
        Click(graph, GraphMenus::ID_SAVE_VRR_DATA);
        EXPECT_TRUE(none.requests.empty()) << "no chooser without data";
    }

    tab.vrrSamplingFreqText->ChangeValue("4000.0");
    tab.vrrMeasureTimeText->ChangeValue("0.500");
    tab.vrrTrendWindowText->ChangeValue("0.150");
    for (int n = 1; n <= 2; ++n) {
        m_window->BtnStatus(false, 2, false);
        m_window->vrrTab().Meas_VRR_Single();
        // The measurement runs on after the call returns, so the test waits for three things
        // together: the flag down, no thread running and the n-th record in the list. In the
        // second round the one record from the first is not enough.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                return !session.SingleFlg && session._runningThreadCount == 0 && session.VRRList.Size() == size_t(n);
            },
            "VRR measurement " + std::to_string(n), std::chrono::seconds(20)));
        TestSupport::ProcessPendingEvents();
    }
    ASSERT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 2u);
    // The selection counts from 0, so 1 is the second and newest record. The checks on history
    // entry 1 below rely on it.
    ASSERT_EQ(session._currentVRRSelection, 1);

    // The scale dialog edits the shown record's own scale only.
    AnswerScaleDialog(graph, GraphMenus::ID_CHANGE_SCALE, true, "400", "100");
    EXPECT_FALSE(m_window->vrrTab().VRRGraphHistory[1].scale.isAutoX);
    EXPECT_DOUBLE_EQ(m_window->vrrTab().VRRGraphHistory[1].scale.customMaxX, 400);
    EXPECT_DOUBLE_EQ(m_window->vrrTab().VRRGraphHistory[1].scale.customMinX, 100);
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[0].scale.isAutoX) << "the other record keeps its scale";
    EXPECT_FALSE(tab.vrrAxisScale.isAutoX) << "the working scale follows the entry";
    // Other limits than the accepted 400 and 100 are typed, so a cancel that wrongly took effect
    // would show.
    AnswerScaleDialog(graph, GraphMenus::ID_CHANGE_SCALE, false, "300", "200");
    EXPECT_DOUBLE_EQ(m_window->vrrTab().VRRGraphHistory[1].scale.customMaxX, 400) << "cancelled";
    // The default scale: automatic again, the limits kept.
    Click(graph, GraphMenus::ID_DEFAULT_SCALE_VRR);
    EXPECT_TRUE(tab.vrrAxisScale.isAutoX && tab.vrrAxisScale.isAutoY1 && tab.vrrAxisScale.isAutoY2);
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[1].scale.isAutoX);
    EXPECT_DOUBLE_EQ(m_window->vrrTab().VRRGraphHistory[1].scale.customMaxX, 400);

    // The shared copy id copies the VRR record on this tab; the CSV file is
    // read back.
    Click(graph, GraphMenus::ID_COPY_WAVEFORM_DATA);
    const wxString copied = ClipboardText();
    EXPECT_NE(copied, "kept");
    // The trends are indexed like the history, so the row count is held against the second record,
    // the one shown.
    EXPECT_GE(copied.Freq('\n'), session.VRRList.CopyCompanion().trends[1].time.size()) << "a row per sample";
    const csvreader::Parsed file = SaveCsv(graph, GraphMenus::ID_SAVE_VRR_DATA, "vrr");
    EXPECT_TRUE(file.error.empty()) << file.error;
    EXPECT_GE(file.records.size(), session.VRRList.CopyCompanion().trends[1].time.size());

    // The images on both backgrounds, and the 100 % white one for review.
    const wxSize size = graph->GetSize();
    ExpectImageFactors(graph, size, Chroma::BackColor::Waveform, Chroma::BackColor::Rev_Waveform, false);
    // This path lies outside the test's own folder, so the image is still there after TearDown.
    const wxString review = wxString(TestSupport::ScreenshotPath("graph_image_vrr_white"));
    {
        TestSupport::AnsweredFiles files({review});
        Click(graph, 6060);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].file, wxGetTranslation("SAVE_IMG_DEFAULT_FILENAME_VRR_WAVEFORM"));
    }
    const wxImage saved(review);
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetHeight(), size.y);
    EXPECT_EQ(Corner(saved), Chroma::BackColor::Rev_Waveform);
    Click(graph, GraphMenus::ID_CLIPBOARD_WHITE);
    const wxImage clip = ClipboardImage();
    ASSERT_TRUE(clip.IsOk());
    EXPECT_EQ(clip.GetHeight(), size.y);
    EXPECT_EQ(Corner(clip), Chroma::BackColor::Rev_Waveform);
    // White was used for a file and for the clipboard just before; the tab's own bitmap must not
    // have been redrawn by that.
    EXPECT_EQ(Corner(tab.vrrGraphBitmap.ConvertToImage()), Chroma::BackColor::Waveform) << "the screen keeps black";
}

TEST_F(Mx9Menus, AResizeOfTheVrrGraphBringsTheHeaderInLineWithTheRows)
{
    Show(m_window->vrrTabButton, Chroma::MainTabVRR);
    Chroma::VrrTab& tab = Vrr();
    // The records are put in directly, as the grids only need rows and no measurement.
    for (int n = 0; n < 3; ++n)
        VrrResults::Add(Window(), VrrResults::Record(n), VrrResults::Samples());
    // Wide columns, so that the rows scroll sideways.
    for (wxCustomGrid* grid : {tab.vrrDataGrid, tab.vrrHeaderGrid})
        for (int column = 0; column < grid->GetNumberCols(); ++column)
            grid->SetColSize(column, 400);
    // The two grids are deliberately scrolled apart. The ASSERTs below make sure of it, because
    // with columns that fit the window the scroll would stay at 0 and the final check would hold
    // without any work.
    tab.vrrDataGrid->Scroll(5, 0);
    tab.vrrHeaderGrid->Scroll(0, 0);
    TestSupport::ProcessPendingEvents();
    ASSERT_GT(tab.vrrDataGrid->GetViewStart().x, 0);
    ASSERT_EQ(tab.vrrHeaderGrid->GetViewStart().x, 0);
    // The event carries the size the graph already has, so nothing really changes on the screen
    // and only the size handler can bring the header into line.
    wxSizeEvent size(tab.vrrGraph->GetSize(), tab.vrrGraph->GetId());
    size.SetEventObject(tab.vrrGraph);
    tab.vrrGraph->GetEventHandler()->ProcessEvent(size);
    // Waits instead of checking at once, so the header may also be moved by an event that the
    // handler queues.
    EXPECT_TRUE(
        TestSupport::WaitUntil([&] { return tab.vrrHeaderGrid->GetViewStart().x == tab.vrrDataGrid->GetViewStart().x; },
                               "the header in line with the rows"));
}

}  // namespace
