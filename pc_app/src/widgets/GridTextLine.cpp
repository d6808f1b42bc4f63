#include "widgets/GridTextLine.h"

#include <wx/fontutil.h>
#include <wx/graphics.h>

#ifdef __WXGTK__
#include <pango/pangocairo.h>
#endif

namespace {

// The toolkit's margin between a cell's edge and its text.
constexpr int kTextMargin = 1;

// Texts kept for one font and context, a few pages' worth; the store starts
// again when it is full.
constexpr std::size_t kKeptTexts = 2048;

}  // namespace

#ifdef __WXGTK__

// The graphics context draws a text by laying it out anew each time
// (wxCairoContext::DoDrawText: a Pango layout for the context, in the
// font's description, with the font's attributes, at the given point). The
// same layouts are kept here, made in a Pango context equal to the one the
// toolkit would make for the cairo context at hand: same font options, same
// transformation apart from its offset, which Pango leaves out too.
class GridTextLine::Layouts {
public:
    Layouts() : m_surfaceOptions(cairo_font_options_create()), m_setOptions(cairo_font_options_create()) {}
    ~Layouts()
    {
        Forget();
        cairo_font_options_destroy(m_surfaceOptions);
        cairo_font_options_destroy(m_setOptions);
    }

    // The cairo context of a context that draws text as the toolkit's cairo
    // graphics context does, else null.
    static cairo_t* Target(wxDC& dc)
    {
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() ||
            dc.GetLogicalFunction() != wxCOPY || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT ||
            !dc.GetFont().IsOk())
            return nullptr;
        return static_cast<cairo_t*>(gc->GetNativeContext());
    }

    struct Laid {
        PangoLayout* layout;
        // The layout's size and the box its ink falls in, in pixels from
        // its top left.
        wxSize size;
        wxRect ink;
    };

    const Laid* Get(cairo_t* cr, const wxFont& font, const wxString& text)
    {
        if (!SameContext(cr) || !(font == m_font) || m_layouts.size() >= kKeptTexts) {
            Clear();
            m_font = font;
        }
        auto known = m_layouts.find(text);
        if (known != m_layouts.end())
            return &known->second;
        const wxCharBuffer utf8 = text.utf8_str();
        if (!utf8 || utf8.length() == 0)
            return nullptr;
        PangoLayout* layout = pango_layout_new(m_pango);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        pango_layout_set_text(layout, utf8, static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        Laid laid{layout, wxSize(0, 0), wxRect(ink.x, ink.y, ink.width, ink.height)};
        pango_layout_get_pixel_size(layout, &laid.size.x, &laid.size.y);
        return &m_layouts.emplace(text, laid).first->second;
    }

    // What the graphics context's text drawing does with its new layout.
    static void Show(cairo_t* cr, PangoLayout* layout, const wxColour& colour, int x, int y)
    {
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    }

private:
    bool SameContext(cairo_t* cr)
    {
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_surface_get_font_options(cairo_get_target(cr), m_surfaceOptions);
        cairo_get_font_options(cr, m_setOptions);
        cairo_font_options_t* merged = cairo_font_options_create();
        cairo_font_options_merge(merged, m_surfaceOptions);
        cairo_font_options_merge(merged, m_setOptions);
        if (m_pango != nullptr && matrix.xx == m_matrix.xx && matrix.yx == m_matrix.yx && matrix.xy == m_matrix.xy &&
            matrix.yy == m_matrix.yy && cairo_font_options_equal(merged, m_options)) {
            cairo_font_options_destroy(merged);
            return true;
        }
        Forget();
        m_pango = pango_cairo_create_context(cr);
        m_options = merged;
        m_matrix = matrix;
        return false;
    }

    void Clear()
    {
        for (auto& entry : m_layouts)
            g_object_unref(entry.second.layout);
        m_layouts.clear();
    }

    void Forget()
    {
        Clear();
        if (m_pango != nullptr)
            g_object_unref(m_pango);
        m_pango = nullptr;
        if (m_options != nullptr)
            cairo_font_options_destroy(m_options);
        m_options = nullptr;
    }

    std::unordered_map<wxString, Laid, wxStringHash, wxStringEqual> m_layouts;
    wxFont m_font;
    PangoContext* m_pango = nullptr;
    cairo_font_options_t* m_options = nullptr;
    cairo_matrix_t m_matrix{};
    cairo_font_options_t* m_surfaceOptions;
    cairo_font_options_t* m_setOptions;
};

#else

class GridTextLine::Layouts {};

#endif

GridTextLine::GridTextLine() : m_layouts(std::make_unique<Layouts>()) {}

GridTextLine::~GridTextLine() = default;

bool GridTextLine::Draw(wxDC& dc, const wxString& text, const wxRect& rect, int hAlign, int vAlign)
{
    if (text.find('\n') != wxString::npos)
        return false;
    if (vAlign != wxALIGN_CENTRE || (hAlign != wxALIGN_LEFT && hAlign != wxALIGN_RIGHT && hAlign != wxALIGN_CENTRE))
        return false;
    if (text.empty())
        return true;
#ifdef __WXGTK__
    cairo_t* cr = Layouts::Target(dc);
    const Layouts::Laid* laid = cr != nullptr ? m_layouts->Get(cr, dc.GetFont(), text) : nullptr;
    const wxSize extent = laid != nullptr ? laid->size : Extent(dc, text);
#else
    const wxSize extent = Extent(dc, text);
#endif
    const int width = extent.GetWidth(), height = extent.GetHeight();
    const int y = rect.y + (rect.height - height) / 2;
    int x = rect.x + kTextMargin;
    if (hAlign == wxALIGN_RIGHT)
        x = rect.x + (rect.width - width - kTextMargin);
    else if (hAlign == wxALIGN_CENTRE)
        x = rect.x + (rect.width - width) / 2;
#ifdef __WXGTK__
    if (laid != nullptr) {
        // Setting a clip costs about as much as drawing the text: a text
        // whose ink lies inside the rectangle (with a pixel to spare) leaves
        // the same pixels without it.
        wxRect ink = laid->ink;
        ink.Inflate(1, 1);
        ink.Offset(x, y);
        std::unique_ptr<wxDCClipper> clip;
        if (!rect.Contains(ink))
            clip = std::make_unique<wxDCClipper>(dc, rect);
        Layouts::Show(cr, laid->layout, dc.GetTextForeground(), x, y);
        return true;
    }
#endif
    wxDCClipper clip(dc, rect);
    DrawAt(dc, text, x, y);
    return true;
}

// The context's own text drawing measures the text once more after drawing
// it (for the bounding box, which no grid reads); the graphics context draws
// the same picture without that.
void GridTextLine::DrawAt(wxDC& dc, const wxString& text, int x, int y)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY) {
        dc.DrawText(text, x, y);
        return;
    }
    if (dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
        gc->DrawText(text, x, y);
    else
        gc->DrawText(text, x, y, gc->CreateBrush(wxBrush(dc.GetTextBackground())));
}

wxSize GridTextLine::Extent(wxDC& dc, const wxString& text)
{
    const wxFont& font = dc.GetFont();
    const wxClassInfo* context = dc.GetImpl() ? dc.GetImpl()->GetClassInfo() : nullptr;
    const double scale = dc.GetContentScaleFactor();
    if (!(font == m_font) || context != m_context || scale != m_scale || m_extents.size() >= kKeptTexts) {
        m_extents.clear();
        m_font = font;
        m_context = context;
        m_scale = scale;
    }
    auto known = m_extents.find(text);
    if (known != m_extents.end())
        return known->second;
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return m_extents.emplace(text, wxSize(width, height)).first->second;
}
