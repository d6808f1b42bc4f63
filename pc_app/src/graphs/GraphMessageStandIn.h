// The caution box that shows a drawing failure of the graphs, until the
// program's own message boxes take its place. The product path shows a
// modal box titled with "MSG_TITLE_APP", a caution icon and one
// "MSG_CONF_OK" button; a test replaces it with a handler that records the
// text. GUI thread only.
#pragma once

#include <functional>

#include <wx/string.h>

namespace Chroma {

class GraphMessageStandIn {
public:
    using Handler = std::function<void(const wxString& text)>;

    // Shows the text through the handler, or the modal box when none is set.
    static void Show(const wxString& text);
    // An empty handler brings the modal box back.
    static void SetHandler(Handler handler);
};

}  // namespace Chroma
