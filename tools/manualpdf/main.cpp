// manualpdf: sets the user's manual from its source into a PDF with Pango
// and cairo's PDF surface, so that English and Japanese are set alike, each
// in a font that has its glyphs. The texts of the program's controls come
// from its translation catalog, so that the manual names them as the
// windows show them.
//
//   manualpdf [--catalog LANG.po] [--picture PICTURE.png] SOURCE OUT.pdf
//
// The source is a text of lines. A line that begins with "." is a
// directive; other lines are text, joined into the block above them until a
// blank line (with a space, except where Japanese or Chinese text meets).
//   .\" a comment
//   .pdf-title TEXT        the PDF's title
//   .font FAMILY SIZE      the body's font; .mono FAMILY for <tt>
//   .language CODE         the text's language (line breaking, shaping)
//   .title TEXT / .subtitle TEXT   the title lines, centred
//   .h1 TEXT / .h2 TEXT    numbered headings
//   .p                     a paragraph (also any text after a blank line)
//   .item [LABEL]          a list item, a bullet without a label
//   .quote                 an indented quotation
//   .picture               the picture, across the line
// Text is Pango markup; {KEY} is the catalog's text of KEY, {KEY ARG} with
// ARG in place of its one %s. Anything the tool cannot set as asked (a key
// the catalog lacks, a font that is not installed, a glyph the fonts lack, a
// character set in another font) fails, and no PDF is left.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// ---- The catalog ------------------------------------------------------------

// One quoted .po string, escapes resolved.
std::string PoString(const std::string& line, std::size_t from, const std::string& where)
{
    const std::size_t open = line.find('"', from);
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open)
        throw Failure(where + "not a quoted text");
    std::string out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 == close) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

std::map<std::string, std::string> ReadCatalog(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw Failure("cannot open the catalog " + path);
    std::map<std::string, std::string> texts;
    std::string line, id, text, *current = nullptr;
    int number = 0;
    auto flush = [&] {
        if (!id.empty())
            texts[id] = text;
        id.clear();
        text.clear();
        current = nullptr;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            id = PoString(line, 6, Where(path, number));
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            text = PoString(line, 7, Where(path, number));
            current = &text;
        } else if (!line.empty() && line[0] == '"' && current != nullptr) {
            *current += PoString(line, 0, Where(path, number));
        }
    }
    flush();
    return texts;
}

// ---- The source -------------------------------------------------------------

enum class Kind { Title, Subtitle, H1, H2, Paragraph, Item, Quote, Picture };

struct Block {
    Kind kind;
    std::string label;   // an item's label
    std::string markup;  // the text, Pango markup
    int line;
};

struct Manual {
    std::string pdfTitle;
    std::string font;  // family
    double size = 11;
    std::string mono;
    std::string language = "en";
    std::vector<Block> blocks;
};

std::string Trim(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string Lower(const std::string& text)
{
    char* lower = g_ascii_strdown(text.c_str(), -1);
    std::string out = lower;
    g_free(lower);
    return out;
}

std::string Escaped(const std::string& text)
{
    char* escaped = g_markup_escape_text(text.c_str(), -1);
    std::string out = escaped;
    g_free(escaped);
    return out;
}

// The markup's text without its tags and entities.
std::string Plain(const std::string& markup, const std::string& where)
{
    char* plain = nullptr;
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, &plain, nullptr, &error)) {
        const std::string message = error->message;
        g_error_free(error);
        throw Failure(where + message);
    }
    std::string out = plain;
    g_free(plain);
    return out;
}

// {KEY} and {KEY ARG} replaced by the catalog's texts.
std::string Expand(const std::string& text, const std::map<std::string, std::string>* catalog, const std::string& where)
{
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos)
            return out + text.substr(at);
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            throw Failure(where + "a { without its }");
        out += text.substr(at, open - at);
        const std::string inside = text.substr(open + 1, close - open - 1);
        const std::size_t blank = inside.find(' ');
        const std::string key = inside.substr(0, blank);
        if (catalog == nullptr)
            throw Failure(where + "{" + key + "} needs a catalog (--catalog)");
        const auto found = catalog->find(key);
        if (found == catalog->end() || found->second.empty())
            throw Failure(where + "the catalog has no text for " + key);
        std::string value = Escaped(found->second);
        const std::size_t slot = value.find("%s");
        const std::size_t percents = std::count(value.begin(), value.end(), '%');
        if (blank == std::string::npos) {
            if (percents != 0)
                throw Failure(where + key + " takes a value: write {" + key + " VALUE}");
        } else {
            if (slot == std::string::npos || percents != 1)
                throw Failure(where + key + "'s text has no single %s for its value");
            value.replace(slot, 2, inside.substr(blank + 1));
        }
        out += value;
        at = close + 1;
    }
}

// The first or last character of a line of markup that is not in a tag.
gunichar VisibleEnd(const std::string& markup, bool last)
{
    std::string text;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i);
            if (close == std::string::npos)
                break;
            i = close;
        } else {
            text += markup[i];
        }
    }
    if (text.empty() || !g_utf8_validate(text.c_str(), -1, nullptr))
        return 0;
    const char* at = last ? g_utf8_prev_char(text.c_str() + text.size()) : text.c_str();
    return g_utf8_get_char(at);
}

bool IsCjk(gunichar c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Lines of a paragraph meet with a space, except where Japanese or Chinese
// text meets, which has none between its words.
void Join(std::string& markup, const std::string& line)
{
    if (!markup.empty() && !IsCjk(VisibleEnd(markup, true)) && !IsCjk(VisibleEnd(line, false)))
        markup += ' ';
    markup += line;
}

Manual ReadSource(const std::string& path, const std::map<std::string, std::string>* catalog)
{
    std::ifstream in(path);
    if (!in)
        throw Failure("cannot open " + path);
    Manual manual;
    Block* open = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = Where(path, number);
        if (!g_utf8_validate(line.c_str(), -1, nullptr))
            throw Failure(where + "not UTF-8");
        line = Trim(line);
        if (line.empty()) {
            open = nullptr;
            continue;
        }
        if (line[0] != '.') {
            if (open == nullptr) {
                manual.blocks.push_back({Kind::Paragraph, std::string(), std::string(), number});
                open = &manual.blocks.back();
            }
            Join(open->markup, Expand(line, catalog, where));
            continue;
        }
        if (line.rfind(".\\\"", 0) == 0)
            continue;
        const std::size_t blank = line.find(' ');
        const std::string name = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
        const std::string argument = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
        open = nullptr;
        if (name == "pdf-title") {
            manual.pdfTitle = Plain(Expand(argument, catalog, where), where);
        } else if (name == "font") {
            const std::size_t last = argument.rfind(' ');
            char* end = nullptr;
            const double size = last == std::string::npos ? 0 : std::strtod(argument.c_str() + last + 1, &end);
            if (last == std::string::npos || end == nullptr || *end != '\0' || size < 4 || size > 30)
                throw Failure(where + ".font takes a family and a size in points");
            manual.font = argument.substr(0, last);
            manual.size = size;
        } else if (name == "mono") {
            manual.mono = argument;
        } else if (name == "language") {
            manual.language = argument;
        } else {
            static const std::map<std::string, Kind> kinds = {
                {"title", Kind::Title}, {"subtitle", Kind::Subtitle}, {"h1", Kind::H1},
                {"h2", Kind::H2},       {"p", Kind::Paragraph},       {"item", Kind::Item},
                {"quote", Kind::Quote}, {"picture", Kind::Picture},
            };
            const auto kind = kinds.find(name);
            if (kind == kinds.end())
                throw Failure(where + "unknown directive ." + name);
            manual.blocks.push_back({kind->second, std::string(), std::string(), number});
            open = &manual.blocks.back();
            if (kind->second == Kind::Item) {
                open->label = argument.empty() ? "\u2022" : Escaped(argument);
            } else if (kind->second == Kind::Picture) {
                if (!argument.empty())
                    throw Failure(where + ".picture takes no argument (the picture is --picture)");
                open = nullptr;
            } else if (!argument.empty()) {
                open->markup = Expand(argument, catalog, where);
                // A title or heading given on its line ends there.
                if (kind->second != Kind::Paragraph && kind->second != Kind::Quote)
                    open = nullptr;
            }
        }
    }
    if (manual.font.empty() || manual.mono.empty())
        throw Failure(path + ": .font and .mono are needed");
    for (const Block& block : manual.blocks) {
        if (block.kind != Kind::Picture && Trim(block.markup).empty())
            throw Failure(Where(path, block.line) + "a block without text");
    }
    return manual;
}

// ---- Setting ----------------------------------------------------------------

constexpr double kPageWidth = 595.276, kPageHeight = 841.89;  // A4 in points
constexpr double kMargin = 72;
constexpr double kWidth = kPageWidth - 2 * kMargin;
constexpr double kBottom = kPageHeight - kMargin;

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

struct Style {
    double size;
    bool bold;
    PangoAlignment align;
    double before;  // space above the block, in points
    double indent, rightIndent;
};

class Setter {
public:
    Setter(const Manual& manual, cairo_surface_t* surface, const std::string& source)
        : m_manual(manual), m_source(source), m_context(cairo_create(surface), cairo_destroy), m_cr(m_context.get())
    {
        m_language = pango_language_from_string(manual.language.c_str());
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoFontFamily** families = nullptr;
        int count = 0;
        pango_font_map_list_families(map, &families, &count);
        std::set<std::string> installed;
        for (int i = 0; i < count; ++i)
            installed.insert(Lower(pango_font_family_get_name(families[i])));
        g_free(families);
        for (const std::string& family : {manual.font, manual.mono}) {
            if (installed.count(Lower(family)) == 0)
                throw Failure(source + ": the font family \"" + family + "\" is not installed");
            m_families.insert(Lower(family));
        }
    }

    void Set(cairo_surface_t* picture)
    {
        int h1 = 0, h2 = 0;
        const auto& blocks = m_manual.blocks;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Block& block = blocks[i];
            const std::string where = Where(m_source, block.line);
            if (block.kind == Kind::Picture) {
                m_afterHeading = false;
                Picture(picture, where);
                continue;
            }
            std::string markup = block.markup;
            if (block.kind == Kind::H1)
                markup = std::to_string(++h1) + ". " + markup, h2 = 0;
            else if (block.kind == Kind::H2)
                markup = std::to_string(h1) + "." + std::to_string(++h2) + " " + markup;
            const Style style = StyleOf(block.kind);
            // Below a heading the text follows closely; a page's first block
            // starts at its top.
            const bool heading = block.kind == Kind::H1 || block.kind == Kind::H2;
            if (m_y > kMargin)
                m_y += m_afterHeading && !heading ? m_manual.size * 0.3 : style.before;
            m_afterHeading = heading;
            const LayoutPtr layout = Layout(markup, style, kWidth - style.indent - style.rightIndent, where);
            const LayoutPtr label = block.kind == Kind::Item ? Layout(block.label, style, style.indent, where)
                                                             : LayoutPtr(nullptr, g_object_unref);
            // A heading stays with the first lines of what follows it.
            if (heading)
                Need(Height(layout.get()) + 3 * LineHeight());
            Lines(layout.get(), label.get(), kMargin + style.indent);
        }
        cairo_show_page(m_cr);
    }

private:
    Style StyleOf(Kind kind) const
    {
        const double s = m_manual.size;
        switch (kind) {
            case Kind::Title:
                return {s * 1.6, true, PANGO_ALIGN_CENTER, 0, 0, 0};
            case Kind::Subtitle:
                return {s * 1.1, false, PANGO_ALIGN_CENTER, s * 0.4, 0, 0};
            case Kind::H1:
                return {s * 1.2, true, PANGO_ALIGN_LEFT, s * 1.6, 0, 0};
            case Kind::H2:
                return {s, true, PANGO_ALIGN_LEFT, s * 1.2, 0, 0};
            case Kind::Item:
                return {s, false, PANGO_ALIGN_LEFT, s * 0.3, s * 1.6, 0};
            case Kind::Quote:
                return {s, false, PANGO_ALIGN_LEFT, s * 0.6, s * 2.5, s * 2.5};
            default:
                return {s, false, PANGO_ALIGN_LEFT, s * 0.6, 0, 0};
        }
    }

    double LineHeight() const { return m_manual.size * 1.4; }

    // A layout of the markup in the manual's fonts; every run checked to be
    // set in one of them with no glyph missing.
    LayoutPtr Layout(const std::string& markup, const Style& style, double width, const std::string& where)
    {
        // <tt> in the manual's monospaced face, a tenth smaller: such faces
        // run wide beside a text face.
        const std::string mono = "<span font_family=\"" + Escaped(m_manual.mono) + "\" size=\"" +
                                 std::to_string(int(style.size * 0.9 * PANGO_SCALE)) + "\">";
        std::string text = markup;
        for (const auto& [tag, with] : {std::pair<std::string, std::string>{"<tt>", mono}, {"</tt>", "</span>"}}) {
            for (std::size_t at = 0; (at = text.find(tag, at)) != std::string::npos; at += with.size())
                text.replace(at, tag.size(), with);
        }
        PangoAttrList* attributes = nullptr;
        char* plain = nullptr;
        GError* error = nullptr;
        if (!pango_parse_markup(text.c_str(), -1, 0, &attributes, &plain, nullptr, &error)) {
            const std::string message = error->message;
            g_error_free(error);
            throw Failure(where + message);
        }
        LayoutPtr owner(pango_cairo_create_layout(m_cr), g_object_unref);
        PangoLayout* layout = owner.get();
        PangoContext* context = pango_layout_get_context(layout);
        pango_context_set_language(context, m_language);
        pango_layout_context_changed(layout);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, m_manual.font.c_str());
        pango_font_description_set_size(font, static_cast<int>(style.size * PANGO_SCALE));
        if (style.bold)
            pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, style.align);
        pango_layout_set_line_spacing(layout, 1.3f);
        pango_layout_set_text(layout, plain, -1);
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        g_free(plain);
        Check(layout, where);
        return owner;
    }

    void Check(PangoLayout* layout, const std::string& where)
    {
        if (pango_layout_get_unknown_glyphs_count(layout) > 0)
            throw Failure(where + "the fonts lack a glyph of: " + pango_layout_get_text(layout));
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            if (run == nullptr)
                continue;
            PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
            const std::string name = Lower(pango_font_description_get_family(used));
            pango_font_description_free(used);
            const bool ours = m_families.count(name) != 0;
            if (!ours) {
                const std::string text = pango_layout_get_text(layout);
                pango_layout_iter_free(iter);
                throw Failure(where + "\"" + text.substr(run->item->offset, run->item->length) + "\" is set in " +
                              name + ", not in the manual's fonts");
            }
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
    }

    static double Height(PangoLayout* layout)
    {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return double(logical.height) / PANGO_SCALE;
    }

    void Need(double height)
    {
        if (m_y + height > kBottom && m_y > kMargin)
            NewPage();
    }

    void NewPage()
    {
        cairo_show_page(m_cr);
        ++m_page;
        m_y = kMargin;
        // The page's number, centred below the text.
        Style centred = StyleOf(Kind::Paragraph);
        centred.align = PANGO_ALIGN_CENTER;
        const LayoutPtr number = Layout(std::to_string(m_page), centred, kWidth, m_source + ": ");
        cairo_move_to(m_cr, kMargin, kBottom + kMargin / 3);
        pango_cairo_show_layout(m_cr, number.get());
    }

    // The layout's lines from m_y down, onto the next page where the page is
    // full; the label beside the first line.
    void Lines(PangoLayout* layout, PangoLayout* label, double x)
    {
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        const double top = label != nullptr ? double(pango_layout_get_baseline(label)) / PANGO_SCALE : 0;
        double start = 0;  // the layout's y of the current page's first line
        double origin = m_y;
        bool first = true;
        do {
            PangoRectangle line;
            pango_layout_iter_get_line_extents(iter, nullptr, &line);
            const double y = double(line.y) / PANGO_SCALE, height = double(line.height) / PANGO_SCALE;
            if (origin + y - start + height > kBottom && origin + y - start > kMargin) {
                NewPage();
                start = y;
                origin = m_y;
            }
            const double baseline = origin - start + double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
            cairo_move_to(m_cr, x + double(line.x) / PANGO_SCALE, baseline);
            pango_cairo_show_layout_line(m_cr, pango_layout_iter_get_line_readonly(iter));
            if (first && label != nullptr) {
                cairo_move_to(m_cr, kMargin, baseline - top);
                pango_cairo_show_layout(m_cr, label);
            }
            first = false;
            m_y = origin - start + y + height;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }

    void Picture(cairo_surface_t* picture, const std::string& where)
    {
        if (picture == nullptr)
            throw Failure(where + ".picture without a picture (--picture)");
        const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        const double height = kWidth * h / w;
        Need(height);
        cairo_save(m_cr);
        cairo_translate(m_cr, kMargin, m_y);
        cairo_scale(m_cr, kWidth / w, kWidth / w);
        cairo_set_source_surface(m_cr, picture, 0, 0);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
        m_y += height;
    }

    const Manual& m_manual;
    const std::string m_source;
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_context;
    cairo_t* const m_cr;
    PangoLanguage* m_language = nullptr;
    std::set<std::string> m_families;
    double m_y = kMargin;
    bool m_afterHeading = false;
    int m_page = 1;
};

void Make(const std::string& source, const std::string& catalogPath, const std::string& picturePath,
          const std::string& out)
{
    std::map<std::string, std::string> catalog;
    if (!catalogPath.empty())
        catalog = ReadCatalog(catalogPath);
    const Manual manual = ReadSource(source, catalogPath.empty() ? nullptr : &catalog);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(nullptr, cairo_surface_destroy);
    if (!picturePath.empty()) {
        picture.reset(cairo_image_surface_create_from_png(picturePath.c_str()));
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
            throw Failure("cannot read the picture " + picturePath + ": " +
                          cairo_status_to_string(cairo_surface_status(picture.get())));
    }

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> pdf(
        cairo_pdf_surface_create(out.c_str(), kPageWidth, kPageHeight), cairo_surface_destroy);
    cairo_pdf_surface_restrict_to_version(pdf.get(), CAIRO_PDF_VERSION_1_4);
    if (!manual.pdfTitle.empty())
        cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, manual.pdfTitle.c_str());
    {
        Setter setter(manual, pdf.get(), source);
        setter.Set(picture.get());
    }
    cairo_surface_finish(pdf.get());
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS)
        throw Failure("cannot write " + out + ": " + cairo_status_to_string(cairo_surface_status(pdf.get())));
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// What the font and text libraries keep to the process's end is theirs, in
// the build's own runs of the tool as in its tests.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libcairo\nleak:libpango\nleak:libharfbuzz\nleak:libfreetype\n"
           "leak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv)
{
    std::string catalog, picture;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--catalog" || arg == "--picture") && i + 1 < argc)
            (arg == "--catalog" ? catalog : picture) = argv[++i];
        else
            files.push_back(arg);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: manualpdf [--catalog LANG.po] [--picture PICTURE.png] SOURCE OUT.pdf\n");
        return 64;
    }
    // A warning of Pango or its libraries (a font that does not load, bad
    // markup) ends the run: no manual is made from a half-set text.
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
    const std::string out = files[1];
    const std::string temporary = out + ".new";
    std::string error;
    try {
        Make(files[0], catalog, picture, temporary);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The libraries' caches are left to the process's end: Pango may still
    // hold fonts from a thread of its own, and cairo's reset of its static
    // data then aborts.
    if (!error.empty()) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "manualpdf: %s\n", error.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "manualpdf: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
