// The main window's clipboard services: a text buffer that commands fill,
// and the system clipboard taking its text or a picture.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "mainwindow/FormMain.h"

namespace Chroma {

void FormMain::AddToClipboardStringBuffer(wxString& text, bool clear)
{
    if (clipboardStringBuffer == nullptr)
        clipboardStringBuffer = new wxString();
    else if (clear)
        clipboardStringBuffer->clear();
    *clipboardStringBuffer << text;
}

void FormMain::SetClipboardTextData()
{
    if (!wxTheClipboard->Open())
        return;
    // The clipboard owns the data object it is given.
    clipboardTextData = new wxTextDataObject(clipboardStringBuffer != nullptr ? *clipboardStringBuffer : wxString());
    wxTheClipboard->SetData(clipboardTextData);
    wxTheClipboard->Close();
}

void FormMain::SetClipboardBitmapData(wxBitmap& bitmap)
{
    if (!bitmap.IsOk() || !wxTheClipboard->Open())
        return;
    clipboardImageData = new wxBitmapDataObject(wxBitmap(bitmap.ConvertToImage()));
    wxTheClipboard->SetData(clipboardImageData);
    wxTheClipboard->Close();
}

}  // namespace Chroma
