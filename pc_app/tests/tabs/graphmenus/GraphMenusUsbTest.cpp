// The graph menus of the chart and of the colour and flicker graphs in the
// real main window on a simulated MX-7 body on emulated USB through the real
// SDK: the menu trees, which graph opens which menu and when none opens, the
// hover texts, the colour trend's axis-scale dialog answered from inside its
// modal loop, and the graph images (size, background, file and clipboard).
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include "xwinshot/xwinshot.h"

#include "../colour/ColourTabKit.h"
#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/Settings.h"
#include "graphs/FormChangeScale.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/GraphMenus.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Drives the graph menus with events sent to the graphs' own handlers, or with a simulated pointer
// where the real tooltip matters. Menus, file dialogs and message boxes are answered by scripted
// objects, which also record what was asked, so a test can pick an item by its id and then look at
// the file, the clipboard or the axis scale that came of it. The fixture shows the whole colour
// tab window on a simulated body and gives each test a temporary folder. Session flags, settings
// and menu answers changed by hand are shared by the whole program, so the tests put them back
// before they end.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_graphmenus_usb_test");

using Chroma::FormMain;
using Chroma::GraphMenus;

// "label/label (id)" for every item of a menu tree, in order.
void Walk(const wxMenu& menu, const wxString& path, std::vector<std::string>& out)
{
    // A submenu adds no line of its own; its label becomes part of the path of the items below it.
    // An item with id 6054 two levels down gives "file/black/50 (6054)", with the labels in the
    // current language.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const wxString here = path + item->GetItemLabelText();
        if (item->GetSubMenu() != nullptr)
            Walk(*item->GetSubMenu(), here + "/", out);
        else
            out.push_back((here + wxString::Format(" (%d)", item->GetId())).ToStdString());
    }
}

std::vector<std::string> Tree(const wxMenu* menu)
{
    std::vector<std::string> out;
    // A menu that was not built gives an empty list, so comparing it with expected entries fails
    // instead of crashing.
    if (menu != nullptr)
        Walk(*menu, "", out);
    return out;
}

// The image entries every graph menu ends with.
std::vector<std::string> ImageEntries()
{
    const std::string clip = wxGetTranslation("GRAPH_CONTEXT_CLIPBOARD").ToStdString();
    const std::string file = wxGetTranslation("GRAPH_CONTEXT_FILE").ToStdString();
    const std::string black = wxGetTranslation("GRAPH_CONTEXT_BLACK").ToStdString();
    const std::string white = wxGetTranslation("GRAPH_CONTEXT_WHITE").ToStdString();
    // The two clipboard entries have to stay first, because the waveform menu test skips exactly
    // these two to put its CSV entry between them and the file images.
    std::vector<std::string> entries = {clip + "/" + black + " (6027)", clip + "/" + white + " (6028)"};
    const char* sizes[] = {"GRAPH_CONTEXT_50_PERCENT", "GRAPH_CONTEXT_100_PERCENT", "GRAPH_CONTEXT_150_PERCENT",
                           "GRAPH_CONTEXT_200_PERCENT"};
    // The ids follow the order of the sizes: black is 6054 for 50 % up to 6057 for 200 %, and
    // white is 6059 up to 6062. Id 6058 lies between the two groups and belongs to neither.
    for (int i = 0; i < 4; ++i)
        entries.push_back(file + "/" + black + "/" + wxGetTranslation(sizes[i]).ToStdString() + " (" +
                          std::to_string(6054 + i) + ")");
    for (int i = 0; i < 4; ++i)
        entries.push_back(file + "/" + white + "/" + wxGetTranslation(sizes[i]).ToStdString() + " (" +
                          std::to_string(6059 + i) + ")");
    return entries;
}

// Adds to the colour tab's fixture what the menu tests share: a scripted right click, a hover,
// saving to a file, reading the clipboard and a temporary folder. The window is already open and
// shown when a test body starts.
class GraphMenusUsb : public ColourTabTest::ColourTabUsb {
protected:
    void SetUp() override
    {
        ColourTabUsb::SetUp();
        // The tests read saved PNG files back, which needs the PNG handler. It is looked up first
        // so that the handlers are not registered again for every test in the same process.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        OpenShown();
        m_folder = wxFileName::CreateTempFileName("graphmenus");
        // CreateTempFileName creates an empty file to reserve the name, and a folder of that name
        // cannot be made until the file is gone.
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        ColourTabUsb::TearDown();
    }
    GraphMenus& Menus() { return m_window->graphMenus(); }
    // A right click as the graph raises it; the menu shown, answered with id.
    std::vector<std::vector<wxString>> RightClick(wxWindow* graph, int id = wxID_NONE)
    {
        // The scripted answer has to exist before the event is sent, because the menu is opened
        // and answered inside ProcessEvent. The default, wxID_NONE, closes the menu without a
        // choice.
        TestSupport::AnsweredMenus menus({id});
        wxMouseEvent up(wxEVT_RIGHT_UP);
        up.SetEventObject(graph);
        up.SetId(graph->GetId());
        graph->GetEventHandler()->ProcessEvent(up);
        // Work that the chosen item put off is done here, before the caller looks at the result. A
        // test that must not yield sends the event itself instead of calling this.
        TestSupport::ProcessPendingEvents();
        return menus.shown;
    }
    std::vector<wxString> Labels(const wxMenu* menu)
    {
        std::vector<wxString> labels;
        for (const wxMenuItem* item : menu->GetMenuItems())
            labels.push_back(item->GetItemLabelText());
        return labels;
    }
    wxString Hover(wxWindow* graph)
    {
        // The hover text is decided when the pointer enters the graph, so the enter event has to
        // come before the text is read. An empty result means that the graph offers none at this
        // moment.
        wxMouseEvent enter(wxEVT_ENTER_WINDOW);
        enter.SetEventObject(graph);
        graph->GetEventHandler()->ProcessEvent(enter);
        return graph->GetToolTipText();
    }
    // The graph's image saved from its menu item to a file of the folder;
    // an invalid image when nothing was saved.
    wxImage SaveFrom(wxWindow* graph, int item, const std::string& name)
    {
        const wxString path = m_folder + "/" + name + ".png";
        // This has to stay alive through the right click, since the file dialog is asked for and
        // answered within it.
        TestSupport::AnsweredFiles files({path});
        RightClick(graph, item);
        EXPECT_EQ(files.requests.size(), 1u) << item;
        // Asking for the file first avoids a load error for a missing one; the caller gets an
        // image whose IsOk is false.
        return wxFileExists(path) ? wxImage(path) : wxImage();
    }
    static wxImage Clipboard()
    {
        wxImage image;
        // wxWidgets allows reading only between Open and Close, and the clipboard has to be closed
        // again for the next copy to open it. If it cannot be opened or holds no bitmap, the image
        // returned is not OK.
        if (wxTheClipboard->Open()) {
            wxBitmapDataObject data;
            if (wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data))
                image = data.GetBitmap().ConvertToImage();
            wxTheClipboard->Close();
        }
        return image;
    }
    static wxColour Corner(const wxImage& image)
    {
        // The top left pixel stands for the background colour of a graph image.
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }

    wxString m_folder;
};

TEST_F(GraphMenusUsb, TheThreeMenusHoldTheirItemsInOrder)
{
    const std::vector<std::string> images = ImageEntries();
    std::vector<std::string> colour = {wxGetTranslation("GRAPH_CONTEXT_CHANGE_SCALE").ToStdString() + " (6063)"};
    // The colour trend's menu is the scale entry followed by the same image entries that make up
    // the whole of the plain graph menu.
    colour.insert(colour.end(), images.begin(), images.end());
    EXPECT_EQ(Tree(Menus().colorGraphMenu.get()), colour);
    EXPECT_EQ(Tree(Menus().graphMenu.get()), images);
    const std::string clip = wxGetTranslation("GRAPH_CONTEXT_CLIPBOARD").ToStdString();
    const std::string file = wxGetTranslation("GRAPH_CONTEXT_FILE").ToStdString();
    const std::string black = wxGetTranslation("GRAPH_CONTEXT_BLACK").ToStdString();
    const std::string white = wxGetTranslation("GRAPH_CONTEXT_WHITE").ToStdString();
    // The chart's file entries have no size level below the background, and they have ids of their
    // own, 6043 and 6044.
    EXPECT_EQ(Tree(Menus().chromaGraphMenu.get()),
              (std::vector<std::string>{clip + "/" + black + " (6027)", clip + "/" + white + " (6028)",
                                        file + "/" + black + " (6043)", file + "/" + white + " (6044)"}));
}

TEST_F(GraphMenusUsb, EachGraphOpensItsMenuAndNoneOpensDuringAMeasurement)
{
    Chroma::ColourTab& colour = m_window->colourTab();
    const struct {
        const char* what;
        wxWindow* graph;
        const wxMenu* menu;
        const char* tip;
    } graphs[] = {
        {"colour trend", colour.img_ColorTrend, Menus().colorGraphMenu.get(), "GRAPH_TOOLTIP_SAVE_IMAGE"},
        {"FMA trend", m_window->fmaTab().fmaTrendBitmap, Menus().graphMenu.get(), "GRAPH_TOOLTIP_SAVE_IMAGE"},
        {"JEITA power spectrum", m_window->jeitaTab().jeitaPowerBitmap, Menus().graphMenu.get(),
         "GRAPH_TOOLTIP_SAVE_IMAGE"},
        {"JEITA waveform", m_window->jeitaTab().jeitaWaveBitmap, nullptr, "GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE"},
    };
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.what);
        const auto shown = RightClick(g.graph);
        if (g.menu == nullptr) {
            // The waveform has a hover text but no menu here, so its row in the table carries a
            // null menu and the click has to show nothing.
            EXPECT_TRUE(shown.empty()) << "its menu is not built";
        } else {
            ASSERT_EQ(shown.size(), 1u);
            // Labels takes the top level only, which is what the recorded menu holds as well; the
            // full trees are compared in the test above.
            EXPECT_EQ(shown[0], Labels(g.menu));
        }
        EXPECT_EQ(Hover(g.graph), wxGetTranslation(g.tip));

        // The flag is set by hand, so no measurement really runs. It has to be down again before
        // the next graph, whose first check expects a menu.
        m_window->session().ContinueFlg = true;
        EXPECT_TRUE(RightClick(g.graph).empty());
        EXPECT_TRUE(Hover(g.graph).empty());
        m_window->session().ContinueFlg = false;
    }
    // The chart's own menu, and none during a measurement.
    wxMouseEvent up(wxEVT_RIGHT_UP);
    up.SetEventObject(colour.img_Chroma);
    {
        // The block ends the life of this answer before the next one is made for the click during
        // a measurement.
        TestSupport::AnsweredMenus menus({wxID_NONE});
        colour.img_Chroma->GetEventHandler()->ProcessEvent(up);
        ASSERT_EQ(menus.shown.size(), 1u);
        EXPECT_EQ(menus.shown[0], Labels(Menus().chromaGraphMenu.get()));
    }
    m_window->session().ContinueFlg = true;
    TestSupport::AnsweredMenus none;
    colour.img_Chroma->GetEventHandler()->ProcessEvent(up);
    m_window->session().ContinueFlg = false;
    EXPECT_TRUE(none.shown.empty());
}

// The hover text as a person meets it, the pointer moved through XTest: the
// toolkit's tooltip is a top-level window of its own, listed on the screen;
// moved off the graph, none stays; a right click takes it down and none comes
// back while the menu is open.
TEST_F(GraphMenusUsb, TheHoverTextGoesWithThePointerAndNeverStandsOverTheMenu)
{
    wxWindow* graph = m_window->colourTab().img_ColorTrend;
    m_window->Raise();
    TestSupport::ProcessPendingEvents();
    xwinshot::Screen screen;
    ASSERT_TRUE(screen.Ok());
    // The tooltip is found by counting: it is on the screen when this process has more windows
    // than it had here. The count must therefore be taken before the pointer reaches the graph.
    const size_t before = screen.WindowsOf(getpid()).size();
    auto tipShown = [&] { return screen.WindowsOf(getpid()).size() > before; };
    wxUIActionSimulator pointer;
    auto moveTo = [&](const wxPoint& at) {
        pointer.MouseMove(at);
        // The move passes through the X server and takes effect later, so the position is waited
        // for before anything is concluded from it.
        return TestSupport::WaitUntil([&] { return wxGetMousePosition() == at; }, "the pointer");
    };
    const wxRect area = graph->GetScreenRect();
    const wxPoint inside = area.GetPosition() + wxPoint(area.width / 2, area.height / 2);
    // The status panel of the tab bar has no hover text.
    const wxRect status = m_window->statusPanel->GetScreenRect();
    const wxPoint away = status.GetPosition() + wxPoint(status.width / 2, status.height / 2);

    // The second pass shows that a hover text which has gone away can come back on the next visit.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(moveTo(inside));
        ASSERT_TRUE(TestSupport::WaitUntil(tipShown, "the hover text on the screen", std::chrono::seconds(10)));
        ASSERT_TRUE(moveTo(away));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !tipShown(); }, "no hover text left on the screen",
                                           std::chrono::seconds(5)));
    }

    ASSERT_TRUE(moveTo(inside));
    ASSERT_TRUE(TestSupport::WaitUntil(tipShown, "the hover text before the click", std::chrono::seconds(10)));
    // The starting values are ones that fail the checks below, so a click that opened no menu
    // cannot pass: the text is not empty and both flags are false.
    wxString textWhileOpen = "not asked";
    bool goneWhileOpen = false;
    bool noneWhileOpen = false;
    // This answer runs in place of the open menu, so everything it looks at is the state with the
    // menu up. It keeps references to local variables, so the previous answer must be put back
    // before the test ends.
    const Chroma::Seams::MenuAnswer previous = Chroma::Seams::SetMenuAnswer([&](const wxMenu&) {
        // The menu is open for as long as this answer takes.
        textWhileOpen = graph->GetToolTipText();
        goneWhileOpen = TestSupport::WaitUntil([&] { return !tipShown(); }, "the hover text gone from the menu",
                                               std::chrono::seconds(5));
        // Another pass over the graph while it is open brings none.
        pointer.MouseMove(inside + wxPoint(5, 5));
        // The wait is expected to run out. When all is well it takes its full two seconds, the
        // time a hover text is given to appear.
        noneWhileOpen = !TestSupport::WaitUntil(tipShown, "a hover text over the menu", std::chrono::seconds(2));
        return wxID_NONE;
    });
    // A real click at the pointer's place is used here and not a sent event, so the toolkit itself
    // takes part in removing its tooltip.
    pointer.MouseClick(wxMOUSE_BTN_RIGHT);
    TestSupport::ProcessPendingEvents();
    Chroma::Seams::SetMenuAnswer(previous);
    EXPECT_TRUE(textWhileOpen.empty()) << textWhileOpen;
    EXPECT_TRUE(goneWhileOpen);
    EXPECT_TRUE(noneWhileOpen);
    EXPECT_EQ(Hover(graph), wxGetTranslation("GRAPH_TOOLTIP_SAVE_IMAGE")) << "back once the menu has gone";
    // The pointer is left off the graph, so no hover text of this test stays on the screen.
    ASSERT_TRUE(moveTo(away));
}

TEST_F(GraphMenusUsb, DuringAnIntervalRunNoGraphShowsAHoverTextOrAMenu)
{
    const std::vector<wxWindow*> graphs = {m_window->colourTab().img_ColorTrend, m_window->fmaTab().fmaTrendBitmap,
                                           m_window->jeitaTab().jeitaWaveBitmap, m_window->vrrTab().vrrGraph};
    // Each graph must have a hover text before the run, or finding none during the run would prove
    // nothing.
    for (wxWindow* graph : graphs)
        ASSERT_FALSE(Hover(graph).empty()) << graph->GetId();
    // Inside the main loop: the run's finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        // A run long enough to look at while it goes on; it ends by itself.
        TestSupport::AnsweredBoxes boxes;
        MeasurementTest::StartInterval(m_window, 5, 0, true);
        ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return !m_window->session().MeasList.Empty(); },
                                                  "the run's first result", std::chrono::seconds(20)));
        // The run may not be over yet, because the checks in the loop below are about a run in
        // progress.
        ASSERT_TRUE(m_window->session().IntervalFlg) << "the run is still under way";
        for (wxWindow* graph : graphs) {
            SCOPED_TRACE(graph->GetId());
            EXPECT_TRUE(Hover(graph).empty());
            // No yield here: the run's own events reach the main loop only.
            TestSupport::AnsweredMenus menus({wxID_NONE});
            wxMouseEvent up(wxEVT_RIGHT_UP);
            up.SetEventObject(graph);
            up.SetId(graph->GetId());
            graph->GetEventHandler()->ProcessEvent(up);
            EXPECT_TRUE(menus.shown.empty());
        }
        ASSERT_TRUE(MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::seconds(60)));
    });
    TestSupport::ProcessPendingEvents();
    // The texts have to come back once the run has ended, so the block on them is lifted with it.
    for (wxWindow* graph : graphs)
        EXPECT_FALSE(Hover(graph).empty()) << "after the run, " << graph->GetId();
}

TEST_F(GraphMenusUsb, TheScaleDialogInModeFiveChangesOnlyThatModesScaleAndCancelNothing)
{
    Measure(3);
    MeasurementTest::ClickColourModeButton(m_window, 2);
    // The second button leads to mode 5, and the scale that the dialog edits is the one of the
    // mode set when it opens.
    ASSERT_EQ(m_window->colorMode, 5);
    Chroma::ColourTab& colour = m_window->colourTab();
    // This is a copy and not a reference, so it keeps the scales as they were before the dialog
    // was used.
    const auto before = colour.colorTrendScales;
    // Opens the dialog from the menu, types the limits 0.1 and 0.5, and closes it with OK or
    // Cancel. The dialog runs its own modal loop inside RightClick, so the steps have to be
    // scripted and started before the click; nothing after the click runs until the dialog has
    // closed.
    auto answer = [&](bool ok, bool shot) {
        TestSupport::ModalScript script;
        script
            .WaitFor([&] { return m_window->topModalWindow != nullptr && m_window->topModalWindow->IsShownOnScreen(); },
                     "the scale dialog")
            .Then([&] {
                wxWindow* dialog = m_window->topModalWindow;
                EXPECT_TRUE(m_window->IsChildWindowOpen());
                auto press = [dialog](int id, wxEventType type) {
                    wxWindow* control = dialog->FindWindow(id);
                    ASSERT_NE(control, nullptr) << id;
                    // A missing control ends this helper only, not the script, so the remaining
                    // steps still run and the dialog can be closed.
                    wxMouseEvent event(type);
                    event.SetEventObject(control);
                    event.SetId(id);
                    control->GetEventHandler()->ProcessEvent(event);
                };
                // The manual choice comes before the typing, since the limits belong to a manual
                // scale; the OK case checks below that automatic scaling is off.
                press(FormChangeScale::kManualRadioId, wxEVT_LEFT_DOWN);
                std::function<void(wxWindow*)> type = [&](wxWindow* w) {
                    for (wxWindow* child : w->GetChildren()) {
                        // The search goes through the whole tree of child windows. The ids belong
                        // to the text control inside the custom field, not to the field itself,
                        // and hidden fields are passed over.
                        if (auto* field = dynamic_cast<wxCustomTextCtrl*>(child); field && field->IsShown()) {
                            const int id = field->GetTextCtrl()->GetId();
                            if (id == FormChangeScale::kMaxInputId)
                                field->GetTextCtrl()->SetValue("0.5");
                            if (id == FormChangeScale::kMinInputId)
                                field->GetTextCtrl()->SetValue("0.1");
                        }
                        type(child);
                    }
                };
                type(dialog);
                if (shot)
                    Shot("axisscale_colour_trend");
                const int button = ok ? FormChangeScale::kOkButtonId : FormChangeScale::kCancelButtonId;
                // The button needs both halves of a click, the press and then the release.
                press(button, wxEVT_LEFT_DOWN);
                press(button, wxEVT_LEFT_UP);
            });
        script.Start();
        RightClick(colour.img_ColorTrend, GraphMenus::ID_CHANGE_SCALE);
        // Once RightClick has returned, the script must have run to its end and the window must
        // have let go of the dialog, or the next call could not tell a new dialog from the old
        // one.
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(m_window->topModalWindow, nullptr);
        EXPECT_FALSE(m_window->IsChildWindowOpen());
    };

    answer(false, false);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FALSE(colour.colorTrendScales[i].SameCustomScale(before[i])) << "cancel, scale " << i;

    answer(true, true);
    // The argument is the mode and not a place in the array. Mode 5 has entry 2, the one that the
    // loop below leaves out.
    const Chroma::AxisScale& uv = colour.ColorTrendScale(5);
    EXPECT_FALSE(uv.isAutoX);
    EXPECT_DOUBLE_EQ(uv.customMaxX, 0.5);
    EXPECT_DOUBLE_EQ(uv.customMinX, 0.1);
    // The other modes' entries (0, 1, 7, 9) keep theirs.
    for (size_t i : {0u, 1u, 3u, 4u})
        EXPECT_FALSE(colour.colorTrendScales[i].SameCustomScale(before[i])) << "scale " << i;
}

TEST_F(GraphMenusUsb, FileImagesTakeTheSizeFactorAndBothBackgroundsAndACancelSavesNothing)
{
    wxWindow* fma = m_window->fmaTab().fmaTrendBitmap;
    // A known size makes the expected images whole numbers: 50 % of 400 x 300 is 200 x 150, and
    // 150 % is 600 x 450.
    fma->SetSize(400, 300);
    // The ids map to factor and background: 6054 is black at 50 %, 6056 black at 150 %, 6057 black
    // at 200 % and 6060 white at 100 %.
    const struct {
        int item;
        int width, height;
        bool white;
    } cases[] = {{6057, 800, 600, false}, {6054, 200, 150, false}, {6060, 400, 300, true}, {6056, 600, 450, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const wxImage image = SaveFrom(fma, c.item, "fma" + std::to_string(c.item));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height));
        EXPECT_EQ(Corner(image), c.white ? Chroma::BackColor::Rev_Trend3 : Chroma::BackColor::Trend3);
    }
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());

    // An answer without a path stands for a cancelled file dialog. The request is still counted,
    // which shows that the dialog was reached.
    TestSupport::AnsweredFiles cancel({std::nullopt});
    RightClick(fma, 6055);
    EXPECT_EQ(cancel.requests.size(), 1u);
    // The frame's buttons have to work again after a cancel too, not only after a completed save.
    EXPECT_TRUE(m_window->IsCloseButtonEnabled() && m_window->IsMinimizeButtonEnabled() &&
                m_window->IsMaximizeButtonEnabled())
        << "the frame's buttons are back";
    wxArrayString left;
    wxDir::GetAllFiles(m_folder, &left);
    // The four files are those of the cases above, each with its item id in its name, so a fifth
    // would have come from the cancelled save.
    EXPECT_EQ(left.size(), 4u) << "the cancel saved nothing";
}

TEST_F(GraphMenusUsb, FiveColourMeasurementsCopyAndSaveEveryGraphOnItsBackgrounds)
{
    Measure(5);
    Chroma::ColourTab& colour = m_window->colourTab();
    wxWindow* trend = colour.img_ColorTrend;
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white);
        RightClick(trend, white ? GraphMenus::ID_CLIPBOARD_WHITE : GraphMenus::ID_CLIPBOARD_BLACK);
        // The clipboard is read within each pass, because the copy on the other background
        // replaces what it holds.
        const wxImage copied = Clipboard();
        ASSERT_TRUE(copied.IsOk());
        EXPECT_EQ(copied.GetSize(), trend->GetSize());
        EXPECT_EQ(Corner(copied), white ? Chroma::BackColor::Rev_Trend1 : Chroma::BackColor::Trend1);
    }
    // The white image beside the screen's black one, for review.
    const wxString review = wxString(TestSupport::ScreenshotPath("graph_image_white"));
    {
        TestSupport::AnsweredFiles files({review});
        // Item 6060 is the white image at 100 %, so the saved file has to be as large as the graph
        // on the screen. It goes to the screenshot path and not to the temporary folder, so it is
        // still there after TearDown.
        RightClick(trend, 6060);
    }
    const wxImage saved(review);
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetSize(), trend->GetSize());
    EXPECT_EQ(Corner(saved), Chroma::BackColor::Rev_Trend1);

    // The chart: a white copy, while the screen keeps its own background.
    const wxColour screen = m_window->chromaChartSetup.m_backgroundColour;
    // One event object serves both clicks on the chart; what differs is the answer set up around
    // each of them.
    wxMouseEvent up(wxEVT_RIGHT_UP);
    up.SetEventObject(colour.img_Chroma);
    {
        TestSupport::AnsweredMenus menus({GraphMenus::ID_CLIPBOARD_WHITE});
        colour.img_Chroma->GetEventHandler()->ProcessEvent(up);
    }
    const wxImage chart = Clipboard();
    ASSERT_TRUE(chart.IsOk());
    EXPECT_EQ(Corner(chart), Chroma::BackColor::Rev_Chroma);
    // Drawing the white copy must change neither the picture in the control nor the bitmap kept by
    // the tab, so both are compared with the screen's colour.
    EXPECT_EQ(Corner(colour.img_Chroma->GetBitmap().ConvertToImage()), screen);
    EXPECT_EQ(Corner(colour.chromaBitmap.ConvertToImage()), screen);
    {
        const wxString path = m_folder + "/chart.png";
        TestSupport::AnsweredFiles files({path});
        TestSupport::AnsweredMenus menus({GraphMenus::ID_CHART_FILE_BLACK});
        colour.img_Chroma->GetEventHandler()->ProcessEvent(up);
        const wxImage file(path);
        ASSERT_TRUE(file.IsOk());
        // The saved chart has the width from the chart setup, not that of the control, which may
        // show only part of it.
        EXPECT_EQ(file.GetWidth(), m_window->chromaChartSetup.m_size);
    }
}

TEST_F(GraphMenusUsb, JeitaImagesFollowTheListTheStandardAndTheFullDrawing)
{
    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    Chroma::JeitaTab& jeita = m_window->jeitaTab();
    const wxSize size = jeita.jeitaPowerBitmap->GetSize();

    // An empty list saves the empty spectrum grid, named by the standard.
    const std::string saved = Settings::FlickerStandards.ToStdString();
    for (const char* standard : {"JEITA", "VESA"}) {
        SCOPED_TRACE(standard);
        Settings::FlickerStandards = standard;
        const wxString path = m_folder + "/" + standard + ".png";
        TestSupport::AnsweredFiles files({path});
        // Item 6055 is black at 100 %, so the file can be compared byte for byte with a grid drawn
        // at the size of the control.
        RightClick(jeita.jeitaPowerBitmap, 6055);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].file,
                  wxGetTranslation(std::string(standard) == "VESA" ? "SAVE_IMG_DEFAULT_FILENAME_VESA_POWER_SPECTRUM"
                                                                   : "SAVE_IMG_DEFAULT_FILENAME_JEITA_POWER_SPECTRUM"));
        const wxImage image(path);
        ASSERT_TRUE(image.IsOk());
        // The expected picture comes from the tab's own graph object, so the check is that saving
        // draws this same grid, whatever the grid looks like.
        const wxImage grid = jeita.spectrumGraph
                                 .Gridline(size.x, size.y, Chroma::BackColor::Spectrum,
                                           m_window->conditions()._jeita_last_circuit, true, true)
                                 .ConvertToImage();
        // The sizes have to match before the bytes are compared, because the comparison reads
        // width x height x 3 bytes from both images, one byte each for red, green and blue.
        ASSERT_EQ(image.GetSize(), grid.GetSize());
        EXPECT_EQ(0, memcmp(image.GetData(), grid.GetData(), static_cast<size_t>(size.x * size.y * 3)));
    }
    Settings::FlickerStandards = saved;

    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    TestSupport::ProcessPendingEvents();
    // The waveform images below need a measured series; with an empty one they would not test the
    // shrinking of a real curve.
    ASSERT_FALSE(m_window->session().jeitaSamples.Copy().series.data[MX_SDK::kLuminanceSeries].empty());
    // 50 %: the full drawing shrunk, not a drawing at half size.
    const wxSize wave = jeita.jeitaWaveBitmap->GetSize();
    const wxImage half = Menus().DrawGraphImage(12008, wave.x, wave.y, true, 0.5).ConvertToImage();
    const wxImage full = Menus().DrawGraphImage(12008, wave.x, wave.y, true, 1.0).ConvertToImage();
    ASSERT_TRUE(half.IsOk() && full.IsOk());
    EXPECT_EQ(half.GetSize(), wxSize(wave.x / 2, wave.y / 2));
    // The full image is scaled here in the same way as expected of the 50 % one, with the same
    // whole-number halves and the same quality. A graph drawn anew at half size would have lines
    // and texts of other proportions and differ in its bytes.
    const wxImage shrunk = full.Scale(wave.x / 2, wave.y / 2, wxIMAGE_QUALITY_HIGH);
    EXPECT_EQ(0, memcmp(half.GetData(), shrunk.GetData(), static_cast<size_t>(half.GetWidth() * half.GetHeight() * 3)));
    EXPECT_EQ(Corner(full), Chroma::BackColor::Rev_Waveform);

    // The default scale: X and Y1 automatic, a manual Y2 kept.
    Chroma::AxisScale& scale = jeita.jeitaWaveScale;
    // All three axes start out manual, so an axis that is automatic afterwards was changed by the
    // menu item. Y2 has limits of its own to show that they survive.
    scale.isAutoX = scale.isAutoY1 = scale.isAutoY2 = false;
    scale.customMaxY2 = 9, scale.customMinY2 = 1;
    wxCommandEvent item(wxEVT_MENU, GraphMenus::ID_DEFAULT_SCALE_WAVEFORM);
    // The event goes straight to the menu, since the item's handler is reached from there and no
    // menu has to be opened for it.
    Menus().graphMenu->ProcessEvent(item);
    EXPECT_TRUE(scale.isAutoX);
    EXPECT_TRUE(scale.isAutoY1);
    EXPECT_FALSE(scale.isAutoY2);
    EXPECT_EQ(scale.customMaxY2, 9);
}

// ---- The waveform and VRR graphs' menus ----------------------------------------------

TEST_F(GraphMenusUsb, TheFiveWaveformStyleMenusDifferOnlyInTheirFourIds)
{
    const std::string t = wxGetTranslation("GRAPH_CONTEXT_CLIPBOARD").ToStdString();
    const std::string f = wxGetTranslation("GRAPH_CONTEXT_FILE").ToStdString();
    const std::string black = wxGetTranslation("GRAPH_CONTEXT_BLACK").ToStdString();
    const std::string white = wxGetTranslation("GRAPH_CONTEXT_WHITE").ToStdString();
    // Builds the expected tree from the four ids that vary: scale reset, scale change, copy of the
    // values and the CSV file. For the VRR graph they are 6067, 6063, 6037 and 6046.
    auto tree = [&](int reset, int change, int copy, int save) {
        std::vector<std::string> entries = {
            wxGetTranslation("GRAPH_CONTEXT_DEFAULT_SCALE").ToStdString() + " (" + std::to_string(reset) + ")",
            wxGetTranslation("GRAPH_CONTEXT_CHANGE_SCALE").ToStdString() + " (" + std::to_string(change) + ")",
            t + "/" + wxGetTranslation("GRAPH_CONTEXT_EXCEL").ToStdString() + " (" + std::to_string(copy) + ")",
            t + "/" + black + " (6027)",
            t + "/" + white + " (6028)",
            f + "/" + wxGetTranslation("GRAPH_CONTEXT_CSV").ToStdString() + " (" + std::to_string(save) + ")"};
        const std::vector<std::string> images = ImageEntries();
        // The first two image entries, the clipboard ones, are already in the list above, so they
        // are skipped and the eight file images follow the CSV entry.
        entries.insert(entries.end(), images.begin() + 2, images.end());
        return entries;
    };
    const struct {
        const char* what;
        const GraphMenus::GraphContextMenus& menus;
        int reset, change, copy, save;
    } cases[] = {
        {"waveform", Menus().waveformGraphMenus, 6065, 6063, 6037, 6045},
        {"waveform, MX-9A", Menus().waveformGraphNewProbeMenus, 6065, 6063, 6037, 6045},
        {"spectrum", Menus().spectrumGraphMenus, 6066, 6064, 6038, 6047},
        {"spectrum, MX-9A", Menus().spectrumGraphNewProbeMenus, 6066, 6064, 6038, 6047},
        {"VRR", Menus().vrrGraphMenus, 6067, 6063, 6037, 6046},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tree(c.menus.main.get()), tree(c.reset, c.change, c.copy, c.save));
        // The image ids jump from 6057 to 6059, and no item may take the one between.
        EXPECT_EQ(c.menus.main->FindItem(6058), nullptr);
        ASSERT_NE(c.menus.blackScale, nullptr);
        EXPECT_EQ(c.menus.blackScale->GetMenuItemCount(), 4u);
        // The white sizes run from 6059 to 6062, so 6062 is the last of four, at position 3
        // counted from 0.
        EXPECT_EQ(c.menus.whiteScale->FindItem(6062), c.menus.whiteScale->FindItemByPosition(3));
    }
}

TEST_F(GraphMenusUsb, TheWaveformGraphsOpenTheMenuOfTheLayoutAndNoneDuringADrag)
{
    // Plain graphs of the waveform tab's ids, handled as the tab's will be.
    auto* trend = new wxCustomGenericStaticBitmap(m_window->mainPanel, 14010, wxBitmap(200, 100), wxDefaultPosition,
                                                  wxDefaultSize, 0, "graph");
    auto* spectrum = new wxCustomGenericStaticBitmap(m_window->mainPanel, 14011, wxBitmap(200, 100), wxDefaultPosition,
                                                     wxDefaultSize, 0, "graph");
    // Without this a control made here would have no menu handling at all; the tab's own graphs in
    // the tests above need no such call.
    Menus().BindGraph(trend);
    Menus().BindGraph(spectrum);
    const wxMenu* shown = nullptr;
    const Chroma::Seams::MenuAnswer previous = Chroma::Seams::SetMenuAnswer([&](const wxMenu& menu) {
        // The address is kept and not the labels, because the menus of the two layouts have the
        // same entries and could not be told apart by their texts.
        shown = &menu;
        return wxID_NONE;
    });
    auto opened = [&](wxWindow* graph) {
        // The pointer is cleared for each click, so null afterwards means that no menu was opened
        // and not that an earlier one was remembered.
        shown = nullptr;
        wxMouseEvent up(wxEVT_RIGHT_UP);
        up.SetEventObject(graph);
        up.SetId(graph->GetId());
        graph->GetEventHandler()->ProcessEvent(up);
        return shown;
    };
    // The device setting belongs to the whole program. It is kept here and put back after the drag
    // check.
    const bool mx9a = Settings::IsMX9ADevice;
    Settings::IsMX9ADevice = false;
    EXPECT_EQ(opened(trend), Menus().waveformGraphMenus.main.get());
    EXPECT_EQ(opened(spectrum), Menus().spectrumGraphMenus.main.get());
    Settings::IsMX9ADevice = true;
    EXPECT_EQ(opened(trend), Menus().waveformGraphNewProbeMenus.main.get());
    EXPECT_EQ(opened(spectrum), Menus().spectrumGraphNewProbeMenus.main.get());
    // A press starts the control's drag selection, a release ends it.
    auto press = [](wxWindow* control, wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(control);
        event.SetId(control->GetId());
        control->GetEventHandler()->ProcessEvent(event);
    };
    press(trend, wxEVT_LEFT_DOWN);
    // The drag must really be under way, or the missing menu on the next line would have another
    // cause.
    ASSERT_TRUE(trend->IsDragging());
    EXPECT_EQ(opened(trend), nullptr) << "a drag selection runs on the MX-9A trend";
    press(trend, wxEVT_LEFT_UP);
    Settings::IsMX9ADevice = mx9a;

    Chroma::VrrTab& vrr = m_window->vrrTab();
    EXPECT_EQ(opened(vrr.vrrGraph), Menus().vrrGraphMenus.main.get());
    EXPECT_EQ(Hover(vrr.vrrGraph), wxGetTranslation("GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE"));
    // Both flags are raised together for the check and lowered again before the test goes on,
    // since the window's other handlers read the same state.
    m_window->isSubWindowOpen = true;
    m_window->settingApplyFlag = true;
    EXPECT_EQ(opened(vrr.vrrGraph), nullptr) << "while settings are applied";
    m_window->settingApplyFlag = false;
    m_window->isSubWindowOpen = false;
    // The answer refers to the local variable shown, so it has to be replaced before this function
    // returns.
    Chroma::Seams::SetMenuAnswer(previous);
    TestSupport::ProcessPendingEvents();
}

TEST_F(GraphMenusUsb, AResizeRedrawsTheShownTabsGraphsButNotDuringAViewSwitch)
{
    Measure(2);
    Chroma::ColourTab& colour = m_window->colourTab();
    const wxBitmap marker(7, 7);
    // The size event goes to the FMA trend, while the checks look at the colour trend: a resize of
    // any one of these graphs has the shown tab drawn again. The event carries the present size,
    // so nothing really changes its size.
    auto resizeFma = [&] {
        wxWindow* other = m_window->fmaTab().fmaTrendBitmap;
        wxSizeEvent size(other->GetSize(), other->GetId());
        size.SetEventObject(other);
        other->GetEventHandler()->ProcessEvent(size);
    };
    m_window->viewSwitching = true;
    // The marker is set once and stays for both halves of the test. It must survive the first
    // event and be gone after the second, when only the flag has changed.
    colour.img_ColorTrend->SetBitmap(marker);
    resizeFma();
    EXPECT_EQ(colour.img_ColorTrend->GetBitmap().GetSize(), wxSize(7, 7)) << "no redraw during a view switch";
    m_window->viewSwitching = false;
    resizeFma();
    EXPECT_EQ(colour.img_ColorTrend->GetBitmap().GetSize(), colour.img_ColorTrend->GetSize())
        << "the colour tab's trend is drawn again at its size";
}

// Start-up lays the hidden window out many times: those passes draw no
// graph, and the window draws what they would have drawn once it shows.
TEST_F(GraphMenusUsb, AResizeWhileTheWindowIsHiddenIsDrawnWhenItShows)
{
    Measure(3);
    Chroma::ColourTab& colour = m_window->colourTab();
    // The reference picture is drawn while the window is shown, from the same three measurements,
    // so the later picture can be compared with it byte for byte.
    colour.RedrawColorGraphs(false);
    const wxImage expected = colour.img_ColorTrend->GetBitmap().ConvertToImage();
    ASSERT_EQ(expected.GetSize(), colour.img_ColorTrend->GetSize());
    // A picture of the trend's own size in a colour the trend never has.
    wxImage magenta(expected.GetSize());
    // The marker has the same size as the trend, so a redraw is found by the content of the
    // picture and not by its size.
    magenta.SetRGB(wxRect(expected.GetSize()), 255, 0, 255);
    const size_t bytes = static_cast<size_t>(expected.GetWidth()) * static_cast<size_t>(expected.GetHeight()) * 3;
    auto shows = [&](const wxImage& image) {
        const wxImage now = colour.img_ColorTrend->GetBitmap().ConvertToImage();
        // The sizes are compared first; the byte count is that of the expected picture, and
        // reading so much from a smaller one would run past its end.
        return now.GetSize() == image.GetSize() && std::memcmp(now.GetData(), image.GetData(), bytes) == 0;
    };
    wxWindow* other = m_window->fmaTab().fmaTrendBitmap;
    m_window->Hide();
    colour.img_ColorTrend->SetBitmap(wxBitmap(magenta));
    // Several layout passes are imitated. Each must leave the marker in place, however many come
    // before the window shows.
    for (int i = 0; i < 3; ++i) {
        wxSizeEvent size(other->GetSize(), other->GetId());
        size.SetEventObject(other);
        other->GetEventHandler()->ProcessEvent(size);
    }
    EXPECT_TRUE(shows(magenta)) << "drawn while hidden";
    m_window->Show();
    // The test handles no events between Show and this line, so the postponed drawing has to be
    // done by the time Show returns.
    EXPECT_TRUE(shows(expected)) << "not the trend a shown window draws";
}

}  // namespace
