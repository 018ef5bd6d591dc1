#include "Widgora/Profiles/LayoutListCtrl.h"

namespace kvx {

CLayoutListCtrl::CLayoutListCtrl(QWidget *parent)
    : CZTExtListCtrl(parent)
{
    // Connected first, so it answers before the owner hears of the notice.
    connect(this, &CZTExtListCtrl::notify, this,
            [this](const CListNotify &notice, bool *stop) { OnGbwBeginEdit(notice, stop); });
}

CLayoutListCtrl::~CLayoutListCtrl() = default;

void CLayoutListCtrl::OnGbwBeginEdit(const CListNotify &notice, bool *stop)
{
    if (notice.code == nsListView::kBeginLabelEdit && notice.iSubItem == 0 && stop)
        *stop = true;
}

} // namespace kvx
