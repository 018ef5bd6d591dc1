#include "Panovex/ValueEntry/ToolbarDataHolder.h"

#include "Panovex/ValueEntry/HolderSite.h"

#include <QtWidgets/QListWidget>

namespace kvx::nmZTUI::ToolBar {

CToolbarDataHolder::CToolbarDataHolder(IHolderSite *site, unsigned commandId)
    : m_pSite(site)
    , m_nCmdID(commandId)
{}

CToolbarDataHolder::~CToolbarDataHolder() = default;

bool CToolbarDataHolder::OnTextFieldTextSet(IToolbarSink *sink, const QString &text)
{
    (void)sink, (void)text;
    return false;
}

bool CToolbarDataHolder::GetListSize(const CHolderButton *button, QSize &size)
{
    (void)button, (void)size;
    return false;
}

bool CToolbarDataHolder::OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list)
{
    (void)sink, (void)list;
    return false;
}

bool CToolbarDataHolder::OnListBoxItemMeasure(const CHolderButton *button, QListWidget &list,
                                              int item, QSize &size)
{
    (void)button, (void)list, (void)item, (void)size;
    return false;
}

bool CToolbarDataHolder::OnListBoxItemDraw(const CHolderButton *button, QListWidget &list,
                                           QPainter &painter, const QRect &rect, int item,
                                           bool selected)
{
    (void)button, (void)list, (void)painter, (void)rect, (void)item, (void)selected;
    return false;
}

bool CToolbarDataHolder::OnListBoxGetStyles(unsigned &styles)
{
    (void)styles;
    return false;
}

void CToolbarDataHolder::Redraw()
{
    if (m_pSite)
        m_pSite->RedrawCommandItems(m_nCmdID, false);
}

bool CToolbarDataHolder::SelectedItemData(const QListWidget &list, int &data)
{
    const QListWidgetItem *item = list.currentItem();
    if (!item || !item->isSelected())
        return false;
    data = item->data(kItemDataRole).toInt();
    return true;
}

void CToolbarDataHolder::SelectEntry(QListWidget *list, const QString &text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            list->setCurrentRow(row);
            return;
        }
    }
    list->setCurrentRow(-1);
}

} // namespace kvx::nmZTUI::ToolBar
