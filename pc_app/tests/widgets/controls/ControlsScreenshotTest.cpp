// A form with the check boxes and radio buttons in every state, an extended
// radio button with its exponent, an enabled and a greyed static text, and a
// graph bitmap on which a real drag selected a box that its owner draws,
// written to the build tree's screenshot folder.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "ControlKit.h"
#include "core/ConstData.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxCustomStaticText.h"

namespace {

using namespace controltest;

const wxSize kGraph(360, 250);
const wxColour kSelection(50, 205, 225);

// A plain graph: a dark plot with a grid and a curve.
wxBitmap Graph()
{
    wxBitmap bitmap(kGraph, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(12, 12, 12)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(70, 70, 70)));
    for (int x = 0; x < kGraph.x; x += 40)
        dc.DrawLine(x, 0, x, kGraph.y);
    for (int y = 0; y < kGraph.y; y += 50)
        dc.DrawLine(0, y, kGraph.x, y);
    dc.SetPen(wxPen(wxColour(247, 180, 198), 2));
    wxPoint last(0, kGraph.y - 20);
    for (int x = 4; x < kGraph.x; x += 4) {
        const wxPoint next(x, kGraph.y / 2 - static_cast<int>(80 * std::sin(x / 37.0)) + x / 8 - 20);
        dc.DrawLine(last, next);
        last = next;
    }
    return bitmap;
}

// The graph with the selected box drawn over it, as the windows draw their
// selections.
wxBitmap WithSelection(const wxBitmap& graph, const wxRect& box)
{
    wxBitmap shown(graph.ConvertToImage());
    wxMemoryDC dc(shown);
    dc.SetPen(wxPen(kSelection, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(box);
    return shown;
}

class ControlsScreenshot : public ShownFrame {};

TEST_F(ControlsScreenshot, FormWithEveryStateAndADraggedSelection)
{
    const TestSupport::EnglishCatalog english;
    m_frame->SetClientSize(700, 420);
    m_panel->SetSize(700, 420);
    auto black = [](wxWindow* w) {
        w->SetBackgroundColour(*wxBLACK);
        return w;
    };
    const struct {
        const char* label;
        bool value;
        bool enabled;
    } states[] = {
        {"Checked", true, true},
        {"Not checked", false, true},
        {"Checked, disabled", true, false},
        {"Not checked, disabled", false, false},
    };
    auto* left = new wxBoxSizer(wxVERTICAL);
    wxCustomCheckBox* checked = nullptr;
    for (const auto& s : states) {
        auto* box = new wxCustomCheckBox(m_panel, wxID_ANY, s.label, wxDefaultPosition, wxDefaultSize, "checkbox");
        black(box);
        box->SetValue(s.value);
        box->Enable(s.enabled);
        left->Add(box, 0, wxALL, 5);
        if (checked == nullptr)
            checked = box;
    }
    left->AddSpacer(10);
    // Two groups, so that a selected button can be shown enabled and
    // disabled.
    std::vector<wxCustomRadioButton*> radios;
    const char* radioLabels[] = {"Selected", "Not selected", "Selected, disabled", "Not selected, disabled"};
    for (size_t i = 0; i < std::size(states); ++i) {
        const auto& s = states[i];
        auto* radio =
            new wxCustomRadioButton(m_panel, wxID_ANY, radioLabels[i], wxDefaultPosition, wxDefaultSize, "radio");
        black(radio);
        radio->SetValue(s.value);
        radio->Enable(s.enabled);
        radios.push_back(radio);
        left->Add(radio, 0, wxALL, 5);
    }
    radios[0]->AddToGroup(radios[1]);
    radios[1]->AddToGroup(radios[0]);
    radios[2]->AddToGroup(radios[3]);
    radios[3]->AddToGroup(radios[2]);
    auto* exponent = new wxCustomRadioButtonExtended(m_panel, wxID_ANY, "Weighted x 10", "-3", wxDefaultPosition,
                                                     wxDefaultSize, "radio");
    black(exponent);
    exponent->SetValue(true);
    left->Add(exponent, 0, wxALL, 5);
    left->AddSpacer(10);
    auto* text = new wxCustomStaticText(m_panel, wxID_ANY, "Static text", wxDefaultPosition, wxDefaultSize, 0, "label");
    auto* greyed = new wxCustomStaticText(m_panel, wxID_ANY, "Static text, disabled", wxDefaultPosition, wxDefaultSize,
                                          0, "label");
    greyed->Enable(false);
    left->Add(text, 0, wxALL, 5);
    left->Add(greyed, 0, wxALL, 5);

    const wxBitmap graph = Graph();
    auto* bitmap = new wxCustomGenericStaticBitmap(m_panel, wxID_ANY, graph, wxDefaultPosition, kGraph, 0, "graph");
    bool released = false;
    wxRect selected;
    // The owner redraws its selection on every event of the drag.
    bitmap->Bind(EVT_CUSTOM_MOUSE, [&](wxCustomMouseEvent& e) {
        selected = e.getSelectionBox();
        bitmap->SetBitmap(WithSelection(graph, selected));
        released = e.isMouseUp();
    });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 0, wxALL, 10);
    row->Add(bitmap, 0, wxALL, 20);
    m_panel->SetSizer(row);
    m_panel->Layout();
    TestSupport::ProcessPendingEvents();

    // Dragged right-to-left and upwards, as a user picks a range.
    const wxPoint from(280, 190), to(90, 60);
    ASSERT_TRUE(MovePointer(bitmap->ClientToScreen(from)));
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return bitmap->IsDragging(); }, "the drag to start"));
    ASSERT_TRUE(MovePointer(bitmap->ClientToScreen(wxPoint(200, 120))));
    ASSERT_TRUE(MovePointer(bitmap->ClientToScreen(to)));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return selected.GetTopLeft() == to; }, "the selection at the pointer"));
    m_pointer.MouseUp();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return released; }, "the end of the drag"));
    ParkPointer();
    EXPECT_EQ(selected, wxRect(to, wxSize(from.x - to.x, from.y - to.y)));

    RepaintAndWait({checked, radios[0], exponent, bitmap});
    const wxImage shot = TestSupport::CaptureWindow(m_frame);
    ASSERT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_check_radio_bitmap"));
    EXPECT_TRUE(wxImage(wxString::FromUTF8(TestSupport::ScreenshotPath("toolkit_check_radio_bitmap"))).IsOk());

    // What the picture must show, read back from the screen.
    auto origin = [&](wxWindow* w) { return w->GetScreenPosition() - m_frame->GetScreenPosition(); };
    const wxPoint graphAt = origin(bitmap);
    EXPECT_EQ(PixelAt(shot, graphAt.x + to.x + 40, graphAt.y + to.y), kSelection) << "the selection's top edge";
    EXPECT_EQ(PixelAt(shot, graphAt.x + to.x, graphAt.y + to.y + 40), kSelection) << "the selection's left edge";
    const wxImage tick = Chroma::PictureStore::Load("checkbox_on").ConvertToImage();
    const wxPoint probe =
        DistinctProbe({Chroma::PictureStore::Load("checkbox_on"), Chroma::PictureStore::Load("checkbox_off"),
                       Chroma::PictureStore::Load("checkbox_on_disable_20x20")});
    const wxPoint boxAt = origin(checked) + wxPoint(0, (checked->GetSize().y - 20) / 2);
    EXPECT_EQ(PixelAt(shot, boxAt.x + probe.x, boxAt.y + probe.y), PixelAt(tick, probe.x, probe.y)) << "the ticked box";
}

}  // namespace
