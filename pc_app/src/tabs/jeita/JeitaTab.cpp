#include "tabs/jeita/JeitaTab.h"

namespace Chroma {

JeitaTab::JeitaTab(FormMain& form) : m_form(form) {}

}  // namespace Chroma
