// The list copy in its least form: it copies nothing and counts its calls.
#include "mainwindow/FormMain.h"
#include "tabs/DataGrids.h"

namespace Chroma {

void DataGrids::DataGridView_Clipboard(bool silent, bool titlesOnly)
{
    ++m_form.tabServiceCalls[titlesOnly ? "DataGridView_Clipboard titles"
                             : silent   ? "DataGridView_Clipboard silent"
                                        : "DataGridView_Clipboard"];
}

}  // namespace Chroma
