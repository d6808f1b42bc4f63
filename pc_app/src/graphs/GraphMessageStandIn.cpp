/*
 * Hands a text to the one handler that SetHandler stores and Show reads afresh on each call, or
 * else to a modal box.
 */
#include "graphs/GraphMessageStandIn.h"

#include <utility>

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace Chroma {

namespace {

GraphMessageStandIn::Handler& CurrentHandler()
{
    // Constructed empty on first use, so static initialisers elsewhere may already set it.
    static GraphMessageStandIn::Handler handler;
    return handler;
}

void ShowModalBox(const wxString& text)
{
    wxMessageDialog box(nullptr, text, wxGetTranslation("MSG_TITLE_APP"), wxOK | wxICON_ERROR | wxCAPTION);
    box.SetOKLabel(wxGetTranslation("MSG_CONF_OK"));
    // Blocks, so Show returns only after the box is closed.
    box.ShowModal();
}

}  // namespace

void GraphMessageStandIn::Show(const wxString& text)
{
    // A copy, so that a handler may replace itself while it runs.
    const Handler handler = CurrentHandler();
    if (handler)
        handler(text);
    else
        ShowModalBox(text);
}

void GraphMessageStandIn::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

}  // namespace Chroma
