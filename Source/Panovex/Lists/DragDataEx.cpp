#include "Panovex/Lists/DragDataEx.h"

#include "Panovex/Lists/EditTreeCtrlEx.h"

namespace kvx {

CDragDataEx::CDragDataEx(CEditTreeCtrlEx &tree, QTreeWidgetItem *item, bool rightButton)
    : CDragData(tree, item, rightButton)
    , m_treeEx(tree)
{}

CDragDataEx::~CDragDataEx() = default;

void CDragDataEx::CreateImage()
{
    BeginImage(m_treeEx.CreateDragImageEx());
}

} // namespace kvx
