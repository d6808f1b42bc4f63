#include "Debugger.h"

namespace Chroma {

void Debugger::Out(const wxString&) {}

}  // namespace Chroma
