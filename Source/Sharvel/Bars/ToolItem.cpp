#include "Sharvel/Bars/ToolItem.h"

namespace kvx::nmZTUI::DataFilling {

void CToolItem::Init(ToolBar::CZTExtToolBar *bar)
{
    if (CItemInit *init = m_pInit.Get())
        (*init)(bar);
}

void CToolItem::AfterInit(ToolBar::CZTExtToolBar *bar)
{
    if (CItemInit *init = m_pInit.Get())
        init->AfterInit(bar);
}

} // namespace kvx::nmZTUI::DataFilling
