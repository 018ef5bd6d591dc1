#pragma once
// CDragDataEx: the drag of a multi-selection tree, whose picture lists every selected item.

#include "Panovex/Lists/DragData.h"

namespace kvx {

class CEditTreeCtrlEx;

class CDragDataEx : public CDragData
{
public:
    CDragDataEx(CEditTreeCtrlEx &tree, QTreeWidgetItem *item, bool rightButton);
    ~CDragDataEx() override;
    void CreateImage() override;

private:
    CEditTreeCtrlEx &m_treeEx;
};

} // namespace kvx
