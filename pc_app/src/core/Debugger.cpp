#include "Debugger.h"

namespace Chroma {

void Debugger::Out(const wxString&) {}

void Debugger::LogToWindow(const wxString&) {}

}  // namespace Chroma
