/*
 * Installs the recording fake as the program's window-ordering layer for a scope, and prints its
 * calls by window label.
 */
#include "support/FakeWindowOrdering.h"

#include <ostream>

#include <wx/window.h>

namespace TestSupport {

bool FakeWindowOrdering::IsShown(wxWindow* window) { return window != nullptr && window->IsShown(); }

ScopedFakeWindowOrdering::ScopedFakeWindowOrdering() : m_fake(new FakeWindowOrdering)
{
    // Replace takes ownership; m_fake only borrows the fake, until the destructor's Replace hands
    // it back to be destroyed.
    m_previous = Chroma::WindowOrdering::Replace(std::unique_ptr<Chroma::WindowOrdering>(m_fake));
}

ScopedFakeWindowOrdering::~ScopedFakeWindowOrdering() { Chroma::WindowOrdering::Replace(std::move(m_previous)); }

std::ostream& operator<<(std::ostream& out, const FakeWindowOrdering::Call& call)
{
    out << call.what << " ";
    if (call.window == nullptr)
        return out << "(null)";
    return out << call.window->GetLabel().utf8_string();
}

}  // namespace TestSupport
