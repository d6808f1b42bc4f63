#include "tabs/fma/FmaTab.h"

namespace Chroma {

FmaTab::FmaTab(FormMain& form) : m_form(form) {}

}  // namespace Chroma
