/*
 * Keeps the strip's texts and numbers in one state object and lays them out anew for each use. A
 * repainting setter changes the state and calls paintNow, which fits the window's needed size to
 * the texts and requests a repaint. render then lays the strip out again on the paint context and
 * draws the result. Both paths go through LayOut, so they follow the same rules and differ only in
 * the context that measures.
 */
#include "widgets/wxStatusPanel.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "core/CatalogFormat.h"
#include "widgets/ButtonPainting.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

using Chroma::CatalogFormat;
using Chroma::CustomColor;
using Chroma::Fonts;
namespace StatusStrip = Chroma::StatusStrip;

wxStatusPanel::wxStatusPanel(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    // These three are looked up once and keep the text found at construction, whereas the labels
    // added in LayOut are looked up at every layout.
    m_state.speedFormat = CatalogFormat::Translate("STATUS_LABEL_MEASURE_SPEED");
    m_state.perfFormat = CatalogFormat::Translate("STATUS_LABEL_MEASURE_PERF");
    m_state.fosLabel = CatalogFormat::Translate("STATUS_LABEL_FOS");
    m_background = Chroma::PictureStore::Load("toptab_bg");
}

void wxStatusPanel::SetStatusLabel(wxString text)
{
    m_state.status = text;
    // Records which overload ran last: 0 for a text, 1 for one number, 2 for two. Values belonging
    // to the other kinds stay in m_state.
    m_state.statusKind = 0;
    paintNow();
}

void wxStatusPanel::SetStatusLabel(double first)
{
    m_state.first = first;
    m_state.statusKind = 1;
    paintNow();
}

void wxStatusPanel::SetStatusLabel(double first, double second)
{
    m_state.first = first;
    m_state.second = second;
    m_state.statusKind = 2;
    paintNow();
}

void wxStatusPanel::SetStatusPanelMode(Chroma::MainTab mode)
{
    m_state.mode = mode;
    paintNow();
}

void wxStatusPanel::SetChannelLabel(wxString text)
{
    m_state.channel = text;
    paintNow();
}

void wxStatusPanel::SetSpeedLabel(wxString text)
{
    m_state.speed = text;
    paintNow();
}

void wxStatusPanel::SetFOSLabel(wxString text)
{
    m_state.fos = text;
    paintNow();
}

void wxStatusPanel::SetIntTimeLabel(wxString text)
{
    m_state.intTime = text;
    paintNow();
}

void wxStatusPanel::SetSyncModeLabel(wxString label, wxString value)
{
    m_state.syncLabel = label;
    m_state.syncValue = value;
    paintNow();
}

void wxStatusPanel::SetJEITAMode(int mode)
{
    m_state.jeitaMode = mode;
    paintNow();
}

void wxStatusPanel::setMultiCHPos(int offset)
{
    // No repaint; the width is ready for the next one.
    m_state.multiChannelOffset = offset;
    FitTexts();
}

// Every setter but setMultiCHPos repaints through here, so the width
// follows every change of the texts.
void wxStatusPanel::paintNow()
{
    FitTexts();
    Refresh(true);
}

void wxStatusPanel::FitTexts()
{
    // Setters run outside a paint event and have no paint context at hand, so this takes the
    // overload that measures on a memory context.
    const Chroma::StatusStripLayout layout = ComputeLayout();
    FieldFit::SetNeededSize(this, wxSize(layout.width, layout.height));
}

Chroma::StatusStripLayout wxStatusPanel::LayOut(
    const std::function<Chroma::StatusStripMetrics(const wxString&)>& measure) const
{
    // A copy, so the labels added below reach the layout but not m_state or what GetState returns.
    Chroma::StatusStripState state = m_state;
    state.manualSyncLabel = CatalogFormat::Translate("STATUS_SYNC_LABEL_MANUAL");
    state.universalSyncLabel = CatalogFormat::Translate("STATUS_SYNC_LABEL_UNIV") + " :";
    state.fullIntegrationLabel = CatalogFormat::Translate("STATUS_LABEL_INTEGRATION_MODE_FULL");
    return Chroma::LayOutStatusStrip(state, measure);
}

Chroma::StatusStripLayout wxStatusPanel::ComputeLayout(wxDC& dc) const
{
    // The font must be set before measuring, because GetTextExtent uses the context's current
    // font.
    dc.SetFont(Fonts::font_status);
    return LayOut([&dc](const wxString& text) {
        Chroma::StatusStripMetrics m;
        dc.GetTextExtent(text, &m.width, &m.height, &m.descent);
        return m;
    });
}

Chroma::StatusStripLayout wxStatusPanel::ComputeLayout() const
{
    // The setters run for every result of a continuous run: a context is
    // made only for texts not measured before, one for all of them.
    constexpr size_t kKeptWidths = 256;
    // Kept sizes hold for one font only, so a changed status font empties the map, as does the
    // first call, when no font is stored yet. The count is tested before a layout and not during
    // it: 256 entries stay, 257 are dropped, and a single layout may go past the limit until the
    // next call.
    if (!m_widthsFont.IsOk() || m_widthsFont != Fonts::font_status || m_widths.size() > kKeptWidths) {
        m_widths.clear();
        m_widthsFont = Fonts::font_status;
    }
    // Declared before the context so that it is destroyed after the context it is selected into.
    wxBitmap bitmap;
    std::unique_ptr<wxMemoryDC> dc;
    return LayOut([&](const wxString& text) {
        const auto known = m_widths.find(text);
        if (known != m_widths.end())
            return known->second;
        if (dc == nullptr) {
            // A tiny bitmap is enough, since text is only measured here and nothing is drawn.
            bitmap.Create(8, 8, 24);
            dc = std::make_unique<wxMemoryDC>(bitmap);
            dc->SetFont(Fonts::font_status);
        }
        Chroma::StatusStripMetrics m;
        dc->GetTextExtent(text, &m.width, &m.height, &m.descent);
        m_widths.emplace(text, m);
        return m;
    });
}

void wxStatusPanel::render(wxDC& dc)
{
    const Chroma::StatusStripLayout layout = ComputeLayout(dc);
    // The layout can ask for the integration time text to be dropped. It is cleared after the
    // layout was computed, so this paint still draws the texts already chosen, while later layouts
    // and GetState see it empty.
    if (layout.emptiesIntTime)
        m_state.intTime.clear();

    // Clear covers the whole window but the tile only the laid-out size, so a larger window shows
    // grey beyond the strip.
    dc.SetBackground(wxBrush(CustomColor::CustomGray));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(ButtonPainting::TileBrush(m_background));
    dc.DrawRectangle(0, 0, layout.width, layout.height);

    dc.SetTextForeground(CustomColor::White);
    dc.SetFont(Fonts::font_status);
    for (const Chroma::StatusStripText& t : layout.texts)
        dc.DrawText(t.text, t.at);

    // The double line takes the last two columns of the layout. For 335 x 56, right is 333 and
    // bottom 54: black at x = 333, grey at x = 334, both from y = 1 and stopping at 54.
    const int right = layout.width - 2;
    const int bottom = layout.height - 2;
    dc.SetPen(wxPen(CustomColor::Black, 1));
    dc.DrawLine(right, 1, right, bottom);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 1));
    dc.DrawLine(right + 1, 1, right + 1, bottom);
}

void wxStatusPanel::paintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    render(dc);
}

// Handling the event without erasing keeps the background from being wiped before each paint,
// which could flicker; render clears the window itself.
void wxStatusPanel::eraseEvent(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(wxStatusPanel, wxPanel)
    EVT_PAINT(wxStatusPanel::paintEvent)
    EVT_ERASE_BACKGROUND(wxStatusPanel::eraseEvent)
wxEND_EVENT_TABLE()
