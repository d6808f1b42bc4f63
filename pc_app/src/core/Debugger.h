// Trace hooks of the windows, worker threads and file code. The shipped
// program discards every text; the hooks stay so that a diagnostic build
// can route them somewhere.
#pragma once

#include <wx/string.h>

namespace Chroma {

class Debugger {
public:
    static void Out(const wxString& text);
};

}  // namespace Chroma
