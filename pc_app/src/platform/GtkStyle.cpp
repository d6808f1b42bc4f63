#include "platform/GtkStyle.h"

#include <wx/window.h>

#ifdef __WXGTK3__
#include <glib-object.h>
#endif

namespace {

#ifdef __WXGTK3__
// The toolkit keeps its CSS call for its own classes; reached here through
// a derived class, for any window.
struct CssAccess : wxWindow {
    static void Apply(wxWindow* window, const char* css)
    {
        void (wxWindow::*apply)(const char*) = &CssAccess::GTKApplyCssStyle;
        (window->*apply)(css);
    }
};
#endif

#ifdef __WXGTK3__
// GTK 3's size requests, declared here: the build has no GTK headers.
extern "C" {
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkStyleContext GtkStyleContext;
GtkStyleContext* gtk_widget_get_style_context(GtkWidget* widget);
void gtk_style_context_invalidate(GtkStyleContext* context);
void gtk_widget_get_preferred_width(GtkWidget* widget, int* minimum, int* natural);
void gtk_widget_get_preferred_height(GtkWidget* widget, int* minimum, int* natural);
}

// The window's own widget when it has a boolean property of that name.
GObject* WithBooleanProperty(wxWindow* window, const char* name)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return nullptr;
    GObject* widget = G_OBJECT(window->GetHandle());
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(widget), name);
    return spec != nullptr && G_IS_PARAM_SPEC_BOOLEAN(spec) ? widget : nullptr;
}
#endif

}  // namespace

namespace GtkStyle {

void Apply(wxWindow* window, const char* css)
{
#ifdef __WXGTK3__
    if (window != nullptr && css != nullptr)
        CssAccess::Apply(window, css);
#else
    (void)window;
    (void)css;
#endif
}

void SetVertical(wxWindow* window)
{
#ifdef __WXGTK3__
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    // The value is looked up by its name: the GTK headers are not needed.
    GObject* widget = G_OBJECT(window->GetHandle());
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "orientation");
    if (spec == nullptr || !G_IS_PARAM_SPEC_ENUM(spec))
        return;
    const GEnumValue* vertical = g_enum_get_value_by_nick(G_PARAM_SPEC_ENUM(spec)->enum_class, "vertical");
    if (vertical != nullptr)
        g_object_set(widget, "orientation", vertical->value, nullptr);
#else
    (void)window;
#endif
}

void UseClassicScrollbars(wxWindow* window)
{
#ifdef __WXGTK3__
    if (GObject* widget = WithBooleanProperty(window, "overlay-scrolling"))
        g_object_set(widget, "overlay-scrolling", FALSE, nullptr);
#else
    (void)window;
#endif
}

wxSize MinimumSize(wxWindow* window)
{
#ifdef __WXGTK3__
    if (window == nullptr || window->GetHandle() == nullptr)
        return wxDefaultSize;
    auto* widget = reinterpret_cast<GtkWidget*>(window->GetHandle());
    // Style rules added since the last frame count only once the style is
    // computed again (GTK computes it lazily, at the next frame).
    gtk_style_context_invalidate(gtk_widget_get_style_context(widget));
    int width = 0, height = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &width, &natural);
    gtk_widget_get_preferred_height(widget, &height, &natural);
    return wxSize(width, height);
#else
    (void)window;
    return wxDefaultSize;
#endif
}

}  // namespace GtkStyle
