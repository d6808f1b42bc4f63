#include "platform/GtkStyle.h"

#include <wx/window.h>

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

}  // namespace GtkStyle
