#include "tabs/vrr/VrrTab.h"

namespace Chroma {

VrrTab::VrrTab(FormMain& form) : m_form(form) {}

}  // namespace Chroma
