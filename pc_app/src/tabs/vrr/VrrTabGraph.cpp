// The VRR tab's graph: one picture per record kept in the graph history with
// the scale and curves it was drawn with, the overlay of the shown record's
// ranges and of the box being dragged, the zoom and range sub-tabs, and the
// drags that zoom or mark a range.
#include <algorithm>
#include <cmath>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/WaveformData.h"
#include "measurement/TabHost.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

// The renderer's first argument; the VRR graph does not depend on it.
constexpr float kVRRGraphSpeed = 1.0f;
constexpr int kZoomMode = 0;
constexpr int kRangeMode = 1;

// Looks the series up with find, so a record without luminance data is not given an empty entry by
// the lookup. In that case the caller's none vector is returned by reference, and it must live as
// long as the result is used.
std::vector<double>& LuminanceSeries(MX_SDK::WaveformData& data, std::vector<double>& none)
{
    const auto found = data.data.find(MX_SDK::kLuminanceSeries);
    return found != data.data.end() ? found->second : none;
}

double RoundHalfAway(double value, double scale) { return std::round(value * scale) / scale; }

// The zoom choice's entry as (kindX, kindY) of the drag box.
void ZoomKinds(int option, SelectionBox& box)
{
    // For kindX, 0 means the drag sets the X axis and 1 that it does not; for kindY, 0 is the Y1
    // axis, 1 the Y2 axis and 2 neither. The rows therefore read X, Y1, X with Y1, Y2, X with Y2,
    // and must stay in the order of the zoom choice's entries.
    static const int kinds[5][2] = {{0, 2}, {1, 0}, {0, 0}, {1, 1}, {0, 1}};
    const bool known = option >= 0 && option < 5;
    // Without a valid entry, such as the -1 a wxChoice gives when nothing is selected, the box
    // gets (1, 2), so a drag changes no axis.
    box.kindX = known ? kinds[option][0] : 1;
    box.kindY = known ? kinds[option][1] : 2;
}

}  // namespace

wxSize VrrTab::VRRGraphSize() const
{
    // The graph fills its panel below the bars; what the bars take is not
    // part of it.
    return vrrGraph->GetClientSize();
}

int VrrTab::VRRCurveCode() const
{
    // One bit per curve: original 1, weighted 2, trend 4, so original with trend gives 5. The code
    // is stored beside each picture and compared later to see whether the picture still shows the
    // ticked curves.
    return (vrrOriginalCheck->GetValue() ? 1 : 0) | (vrrWeightedCheck->GetValue() ? 2 : 0) |
           (vrrTrendCheck->GetValue() ? 4 : 0);
}

wxBitmap VrrTab::DrawVRRRecord(MX_SDK::VRRData& samples, AxisScale& scale, wxSize size, bool original, bool weighted,
                               bool trend)
{
    std::vector<double> noRaw, noFiltered;
    return vrrRenderer.DrawVRRTrend(kVRRGraphSpeed, size.x, size.y, LuminanceSeries(samples.raw, noRaw),
                                    LuminanceSeries(samples.filtered, noFiltered), samples.trend, BackColor::Waveform,
                                    scale, original, weighted, trend, samples.time, samples.raw.circuit,
                                    samples.raw.conversionFlag, samples.raw.luminanceUnit, false, 1.0);
}

void VrrTab::ShowVRRGraph(const wxBitmap& picture)
{
    // wxBitmap shares its pixel data by reference count, so keeping the picture here as well as in
    // the history entry costs no pixel copy. Refresh only requests a paint; the paint handler puts
    // it on screen.
    vrrGraphBitmap = picture;
    vrrGraph->Refresh();
}

// With no record selected this draws an empty graph; otherwise it works on the history while
// holding the results' lock. Afterwards it sets the grids' label sizes and redraws the overlay,
// which also loads the shown record's scale back into vrrAxisScale.
void VrrTab::RedrawVRRGraphs(bool appendNew, bool force)
{
    MeasurementSession& session = m_host.session();
    const wxSize size = VRRGraphSize();
    const bool drawable = size.x > 0 && size.y > 0;
    const int selection = session._currentVRRSelection;
    const bool original = vrrOriginalCheck->GetValue(), weighted = vrrWeightedCheck->GetValue(),
               trend = vrrTrendCheck->GetValue();
    // There is no record to take circuit and unit from, so the empty graph uses the session's
    // current conditions. Nothing is appended to the history on this path, even with appendNew
    // set.
    if (selection < 0) {
        if (drawable) {
            std::vector<double> none1, none2, none3;
            ShowVRRGraph(vrrRenderer.DrawVRRTrend(
                kVRRGraphSpeed, size.x, size.y, none1, none2, none3, BackColor::Waveform, vrrAxisScale, original,
                weighted, trend, {}, m_host.session().conditions()._circuit, 1, m_host.GetLuminanceUnit(), false, 1.0));
        }
    } else if (!session.VRRList.Update([&](auto&, VrrStores& vrrStores) {
                   std::vector<VRRGraphEntry>& history = VRRGraphHistory;
                   const int code = VRRCurveCode();
                   if (appendNew) {
                       // Every record keeps an entry, so that the history stays aligned
                       // with the records; one made while the graph has no size is
                       // drawn at its first redraw.
                       for (size_t i = history.size(); i < vrrStores.trends.size(); ++i) {
                           // With 3 entries and 5 records, entries 3 and 4 are made in turn. Each
                           // picture is shown as it is drawn, so the last one appended stays on
                           // the graph.
                           VRRGraphEntry entry;
                           if (drawable)
                               entry.graph =
                                   DrawVRRRecord(vrrStores.trends[i], vrrAxisScale, size, original, weighted, trend);
                           entry.scale = vrrAxisScale;
                           // Stored even if nothing was drawn: the entry's empty bitmap fails the
                           // IsOk test at the next redraw, which then draws it whatever the code
                           // says.
                           entry.drawFlagsCode = code;
                           history.push_back(entry);
                           if (drawable)
                               ShowVRRGraph(entry.graph);
                       }
                   } else {
                       // The selection may point past the history or the records. Returning false
                       // then leaves the method before the grids and the overlay are touched.
                       if (static_cast<size_t>(selection) >= history.size() ||
                           static_cast<size_t>(selection) >= vrrStores.trends.size())
                           return false;
                       VRRGraphEntry& entry = history[static_cast<size_t>(selection)];
                       // Another record shown: it keeps its own zoom, not the scale
                       // the previous one was left with.
                       if (m_scaleRecord != selection)
                           vrrAxisScale = entry.scale;
                       if (drawable) {
                           if (!force && entry.drawFlagsCode == code && !entry.scale.SameCustomScale(vrrAxisScale) &&
                               entry.graph.IsOk() && entry.graph.GetSize() == size) {
                               ShowVRRGraph(entry.graph);
                           } else {
                               // The bounds in use are written into the entry before drawing, so a
                               // zoom stays with its record. The overlay redraw at the end copies
                               // entry.scale back to vrrAxisScale, and a zoom not stored here
                               // would be lost there.
                               entry.scale.CopyCustomScaleFrom(vrrAxisScale);
                               entry.graph = DrawVRRRecord(vrrStores.trends[static_cast<size_t>(selection)],
                                                           entry.scale, size, original, weighted, trend);
                               entry.drawFlagsCode = code;
                               ShowVRRGraph(entry.graph);
                           }
                       }
                   }
                   return true;
               }))
        return;
    // Set again at each redraw. The corner grid's column and the data grid's row labels share the
    // width 55, so the corner covers exactly the label column; change both together.
    vrrCornerGrid->SetColLabelSize(0);
    vrrCornerGrid->SetRowLabelSize(0);
    vrrHeaderGrid->SetColLabelSize(0);
    vrrHeaderGrid->SetRowLabelSize(0);
    vrrDataGrid->SetColLabelSize(0);
    vrrDataGrid->SetRowLabelSize(55);
    vrrCornerGrid->SetColSize(0, 55);
    // The size is remembered before Layout, because OnVRRGraphSize compares against it: a size
    // event for the same size then asks for no further redraw.
    if (size != vrrLastGraphSize) {
        vrrLastGraphSize = size;
        vrrGraphSizer->Layout();
    }
    // Stays outside the Update call above, since it takes the results' lock itself.
    RedrawVRRSelection();
}

void VrrTab::RedrawVRRSelection()
{
    m_host.session().VRRList.Read([&](auto&, const VrrStores& vrrStores) { RedrawVRRSelectionHeld(vrrStores); });
}

// Brings the five range boxes and vrrAxisScale in line with the shown record, then draws the
// overlay bitmap from them and from the drag box. The caller must hold the results' lock for as
// long as this runs.
void VrrTab::RedrawVRRSelectionHeld(const VrrStores& vrrStores)
{
    MeasurementSession& session = m_host.session();
    const int selection = session._currentVRRSelection;
    MX_SDK::VRRData samples;
    // Both lists are checked because a record can exist before its history entry has been
    // appended.
    const bool shown = selection >= 0 && static_cast<size_t>(selection) < vrrStores.trends.size() &&
                       static_cast<size_t>(selection) < VRRGraphHistory.size();
    // With no record to show, the range boxes are hidden and the scale returns to its defaults.
    // Setting m_scaleRecord to -1 makes the next shown record load its own scale.
    if (!shown) {
        for (SelectionBox& box : vrrRangeBoxes)
            box.isShown = false;
        vrrAxisScale = AxisScale();
        m_scaleRecord = -1;
    } else {
        // A full copy: the stores are const here, while LuminanceSeries needs a record it can hand
        // out modifiable references to. It makes each overlay redraw cost more for long records.
        samples = vrrStores.trends[static_cast<size_t>(selection)];
        VRRGraphEntry& entry = VRRGraphHistory[static_cast<size_t>(selection)];
        const std::vector<double>& time = samples.time;
        for (size_t i = 0; i < vrrRangeBoxes.size(); ++i) {
            const RangeDataSelection& range = entry.ranges[i];
            SelectionBox& box = vrrRangeBoxes[i];
            // A range counts only if both ends are indices into this record's samples. The cast
            // turns a negative index into a very large one, so it fails the same test.
            const bool inside = range.IsSet() && static_cast<size_t>(range.start) < time.size() &&
                                static_cast<size_t>(range.end) < time.size();
            box.isShown = inside;
            if (inside) {
                // Ranges are kept as sample indices, while the boxes use axis values, which are
                // the time values times 1000. With samples 0.001 apart starting at 0, the range 20
                // to 60 gives a box from 20.0 to 60.0.
                box.startX = time[static_cast<size_t>(range.start)] * 1000.0;
                box.endX = time[static_cast<size_t>(range.end)] * 1000.0;
            }
        }
        vrrAxisScale = entry.scale;
        m_scaleRecord = selection;
    }
    // Checked only now, so that boxes, scale and m_scaleRecord are up to date even while the graph
    // has no area to draw on.
    const wxSize size = VRRGraphSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    std::vector<double> noRaw, noFiltered;
    vrrOverlayBitmap = vrrRenderer.DrawVRRTrendRangeSelection(
        kVRRGraphSpeed, size.x, size.y, LuminanceSeries(samples.raw, noRaw),
        LuminanceSeries(samples.filtered, noFiltered), samples.trend, BackColor::Waveform, vrrAxisScale, samples.time,
        samples.raw.circuit, samples.raw.conversionFlag, samples.raw.luminanceUnit, vrrSelectionBox,
        vrrRangeBoxes.data(), static_cast<int>(vrrRangeBoxes.size()), -1, 1.0);
    vrrGraph->Refresh();
}

void VrrTab::UpdateVRRRangeButton()
{
    const int selection = m_host.session()._currentVRRSelection;
    const bool shown = selection >= 0 && static_cast<size_t>(selection) < VRRGraphHistory.size();
    for (size_t i = 0; i < vrrRangeButtons.size(); ++i)
        vrrRangeButtons[i]->SetHasSelection(shown && VRRGraphHistory[static_cast<size_t>(selection)].ranges[i].IsSet());
}

// Redraws the shown record with its own stored scale whenever a curve box is clicked, without
// trying to reuse the old picture.
void VrrTab::check_DrawVRRSelect_Click(wxCommandEvent&)
{
    MeasurementSession& session = m_host.session();
    const int selection = session._currentVRRSelection;
    if (!session.VRRList.Update([&](auto&, auto& vrrStores) {
            if (selection < 0 || static_cast<size_t>(selection) >= vrrStores.trends.size() ||
                static_cast<size_t>(selection) >= VRRGraphHistory.size())
                return false;
            MX_SDK::VRRData& samples = vrrStores.trends[static_cast<size_t>(selection)];
            std::vector<double> none;
            // A record with fewer than three raw luminance samples keeps the picture it has, and
            // the overlay is not redrawn either.
            if (LuminanceSeries(samples.raw, none).size() < 3)
                return false;
            const wxSize size = VRRGraphSize();
            VRRGraphEntry& entry = VRRGraphHistory[static_cast<size_t>(selection)];
            // Without a size the stored curve code stays old on purpose of the comparison in
            // RedrawVRRGraphs: the mismatch makes a later redraw draw the new curves.
            if (size.x > 0 && size.y > 0) {
                entry.graph = DrawVRRRecord(samples, entry.scale, size, vrrOriginalCheck->GetValue(),
                                            vrrWeightedCheck->GetValue(), vrrTrendCheck->GetValue());
                entry.drawFlagsCode = VRRCurveCode();
                ShowVRRGraph(entry.graph);
            }
            return true;
        }))
        return;
    RedrawVRRSelection();
}

// Only decides which axes the next drag sets; the scale and the picture stay as they are.
void VrrTab::OnVRRZoomSelectionSelected(wxCommandEvent&) { ZoomKinds(vrrZoomChoice->GetSelection(), vrrSelectionBox); }

void VrrTab::SelectVRRGraphMode(int mode)
{
    vrrGraphMode = mode;
    const bool ranges = mode == kRangeMode;
    vrrZoomTabButton->selected(!ranges);
    vrrRangeTabButton->selected(ranges);
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->Show(ranges);
    vrrClearRangeButton->Show(ranges);
    vrrClearAllRangesButton->Show(ranges);
    vrrZoomChoice->Show(!ranges);
    // Marking a range concerns X alone, so the box gets kinds (0, 2). Going back to zooming reads
    // the choice again, because the range mode has overwritten the kinds.
    if (ranges) {
        vrrSelectionBox.kindX = 0;
        vrrSelectionBox.kindY = 2;
    } else {
        ZoomKinds(vrrZoomChoice->GetSelection(), vrrSelectionBox);
    }
    vrrGraphToolPanel->Layout();
}

void VrrTab::OnVRRZoomTabClicked(wxMouseEvent&) { SelectVRRGraphMode(kZoomMode); }

void VrrTab::OnVRRRangeTabClicked(wxMouseEvent&) { SelectVRRGraphMode(kRangeMode); }

void VrrTab::OnVRRRangeSelectButtonClicked(wxMouseEvent&)
{
    // The handler serves all five buttons and finds the clicked one by its pressed state. If none
    // is pressed, the active range stays as it was and the boxes are merely marked again.
    for (size_t i = 0; i < vrrRangeButtons.size(); ++i) {
        if (!vrrRangeButtons[i]->IsPressedDown())
            continue;
        vrrActiveRange = static_cast<int>(i);
        // The release is not passed on, so the press ends here.
        vrrRangeButtons[i]->SetPressed(false);
        for (size_t j = 0; j < vrrRangeButtons.size(); ++j)
            vrrRangeButtons[j]->SetSelected(j == i);
        break;
    }
    for (size_t i = 0; i < vrrRangeBoxes.size(); ++i)
        vrrRangeBoxes[i].isSelected = static_cast<int>(i) == vrrActiveRange;
    RedrawVRRSelection();
}

void VrrTab::OnVRRClearSelection(wxMouseEvent&)
{
    // Released before the checks, so the button does not stay down when there is no record to
    // clear.
    vrrClearRangeButton->SetPressed(false);
    MeasurementSession& session = m_host.session();
    const int selection = session._currentVRRSelection;
    // Read is enough, as the records do not change; the range belongs to the graph history, which
    // is edited while the lock is held. The redraw below takes the lock itself and so must follow
    // the call.
    if (!session.VRRList.Read([&](auto&, auto&) {
            if (selection < 0 || static_cast<size_t>(selection) >= VRRGraphHistory.size())
                return false;
            VRRGraphHistory[static_cast<size_t>(selection)].ranges[static_cast<size_t>(vrrActiveRange)].Clear();
            return true;
        }))
        return;
    vrrRangeButtons[static_cast<size_t>(vrrActiveRange)]->SetHasSelection(false);
    RedrawVRRSelection();
    DataDisplay_VRR(selection);
}

void VrrTab::OnVRRClearALLSelection(wxMouseEvent&)
{
    vrrClearAllRangesButton->SetPressed(false);
    MeasurementSession& session = m_host.session();
    const int selection = session._currentVRRSelection;
    if (!session.VRRList.Read([&](auto&, auto&) {
            if (selection < 0 || static_cast<size_t>(selection) >= VRRGraphHistory.size())
                return false;
            for (RangeDataSelection& range : VRRGraphHistory[static_cast<size_t>(selection)].ranges)
                range.Clear();
            return true;
        }))
        return;
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->SetHasSelection(false);
    RedrawVRRSelection();
    DataDisplay_VRR(selection);
}

// Runs for the moves of a drag and for its release. The pixel rectangle is turned into axis values
// in vrrSelectionBox; a move only previews the box, while the release either stores the active
// range or changes the scale, depending on the sub-tab.
void VrrTab::OnVRRSelectionEvent(wxCustomMouseEvent& event)
{
    const wxRect dragged = event.getSelectionBox();
    MeasurementSession& session = m_host.session();
    const int selection = session._currentVRRSelection;
    std::vector<double> time;
    if (!session.VRRList.Read([&](auto&, auto& vrrStores) {
            if (selection < 0 || static_cast<size_t>(selection) >= vrrStores.trends.size())
                return false;
            // Copied so that the rest works without the lock, which RedrawVRRSelection needs to
            // take again.
            time = vrrStores.trends[static_cast<size_t>(selection)].time;
            return true;
        }))
        return;
    // Two samples are the minimum, since the sample step below is taken from time[0] and time[1].
    if (dragged.width == 0 || dragged.height == 0 || time.size() < 2)
        return;

    vrrSelectionBox.isShown = true;
    const bool snap = vrrGraphMode == kRangeMode;
    vrrSelectionBox.startX = vrrRenderer.VRRPixelToXValue(vrrAxisScale, time, dragged.x, snap);
    // The last pixel inside the rectangle: x 100 with width 50 covers pixels 100 to 149.
    vrrSelectionBox.endX = vrrRenderer.VRRPixelToXValue(vrrAxisScale, time, dragged.x + dragged.width - 1, snap);
    // Pixel rows count downwards while axis values grow upwards, so the lower edge gives startY: y
    // 40 with height 20 takes startY from row 59 and endY from row 40. With kindY 2 the Y values
    // keep whatever an earlier drag left, and nothing below applies them.
    if (vrrSelectionBox.kindY == 0) {
        vrrSelectionBox.startY = vrrRenderer.VRRPixelToY1Value(vrrAxisScale, dragged.y + dragged.height - 1);
        vrrSelectionBox.endY = vrrRenderer.VRRPixelToY1Value(vrrAxisScale, dragged.y);
    } else if (vrrSelectionBox.kindY == 1) {
        vrrSelectionBox.startY = vrrRenderer.VRRPixelToY2Value(vrrAxisScale, dragged.y + dragged.height - 1);
        vrrSelectionBox.endY = vrrRenderer.VRRPixelToY2Value(vrrAxisScale, dragged.y);
    }

    if (!event.isMouseUp()) {
        // The count runs 0, 1, 2: the first move redraws and leaves it at 1, the second only
        // raises it to 2, and the third redraws and starts over.
        if (vrrDragEventCount % 2 == 0) {
            RedrawVRRSelection();
            vrrDragEventCount = 0;
        }
        ++vrrDragEventCount;
        return;
    }
    // Back to zero so that the first move of the next drag is drawn at once. The box is hidden
    // before the redraws below, which then remove it from the overlay.
    vrrDragEventCount = 0;
    vrrSelectionBox.isShown = false;

    if (vrrGraphMode == kRangeMode) {
        // One step in axis units; the index calculation relies on evenly spaced samples starting
        // at zero.
        const double step = (time[1] - time[0]) * 1000.0;
        bool marked = false;
        // Both ends within the samples and in order: the X range in use may
        // be wider than the data, and a drag may run either way.
        if (step > 0 && std::isfinite(step)) {
            const long last = static_cast<long>(time.size()) - 1;
            // With a step of 0.5, x 10.2 gives 20.4 and so sample 20. With 101 samples, x 70 gives
            // 140, which is clamped to the last index, 100.
            auto index = [&](double x) { return std::clamp(static_cast<long>(std::round(x / step)), 0L, last); };
            long s = index(vrrSelectionBox.startX), e = index(vrrSelectionBox.endX);
            if (s > e)
                std::swap(s, e);
            // A drag that falls on a single sample stores nothing, and the range marked earlier
            // remains.
            if (s != e) {
                session.VRRList.Read([&](auto&, auto&) {
                    // Tested here because the first Read checked the selection against the records
                    // only, not against the history.
                    if (static_cast<size_t>(selection) < VRRGraphHistory.size()) {
                        VRRGraphHistory[static_cast<size_t>(selection)].ranges[static_cast<size_t>(vrrActiveRange)] = {
                            static_cast<int>(s), static_cast<int>(e)};
                        marked = true;
                    }
                });
            }
        }
        // Without a new range the button keeps its look, as the old range may still be set. The
        // redraw runs either way to take the drag box off the graph.
        if (marked)
            vrrRangeButtons[static_cast<size_t>(vrrActiveRange)]->SetHasSelection(true);
        RedrawVRRSelection();
        DataDisplay_VRR(selection);
        return;
    }

    SelectionBox& box = vrrSelectionBox;
    box.startX = RoundHalfAway(box.startX, 10000.0);
    box.endX = RoundHalfAway(box.endX, 10000.0);
    box.startY = RoundHalfAway(box.startY, 10000.0);
    box.endY = RoundHalfAway(box.endY, 10000.0);
    // An axis about to be zoomed must keep some width after rounding: 1.00001 and 1.00004 both
    // become 1.0 and would leave it empty. Axes the drag does not set are left out of the test.
    if ((box.kindX != 1 && box.startX == box.endX) || (box.kindY != 2 && box.startY == box.endY)) {
        RedrawVRRSelection();
        return;
    }
    // An axis the drag sets gets its ends as both custom and automatic bounds and leaves automatic
    // scaling; the others keep their bounds and flags.
    if (box.kindX == 0) {
        vrrAxisScale.isAutoX = false;
        vrrAxisScale.customMaxX = vrrAxisScale.autoMaxX = box.endX;
        vrrAxisScale.customMinX = vrrAxisScale.autoMinX = box.startX;
    }
    if (box.kindY == 1) {
        vrrAxisScale.isAutoY2 = false;
        vrrAxisScale.customMaxY2 = vrrAxisScale.autoMaxY2 = box.endY;
        vrrAxisScale.customMinY2 = vrrAxisScale.autoMinY2 = box.startY;
    } else if (box.kindY == 0) {
        vrrAxisScale.isAutoY1 = false;
        vrrAxisScale.customMaxY1 = vrrAxisScale.autoMaxY1 = box.endY;
        vrrAxisScale.customMinY1 = vrrAxisScale.autoMinY1 = box.startY;
    }
    // The new bounds survive this call only while m_scaleRecord is the shown record; otherwise the
    // entry's stored scale would be loaded over them.
    RedrawVRRGraphs(false, false);
}

void VrrTab::OnVRRGraphSize(wxSizeEvent& event)
{
    // The redraw waits until the current event is done, so it measures the graph after the layout
    // has settled. The size is compared again inside because several size events can queue several
    // calls, and the first one to redraw makes the others needless. The lambda holds this, so the
    // tab must still exist when the host window runs it.
    if (VRRGraphSize() != vrrLastGraphSize)
        m_host.HostWindow()->CallAfter([this] {
            if (VRRGraphSize() != vrrLastGraphSize)
                RedrawVRRGraphs(false, false);
        });
    // Passes the event on, so that the default size handling still takes place.
    event.Skip();
}

}  // namespace Chroma
