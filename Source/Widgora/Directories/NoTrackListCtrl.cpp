#include "Widgora/Directories/NoTrackListCtrl.h"

#include <QtWidgets/QHeaderView>

namespace kvx {

CNoTrackListCtrl::CNoTrackListCtrl(QWidget *parent)
    : CZTExtListCtrl(parent)
{
    // The divider refuses a drag: the column's width is the list's.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
}

CNoTrackListCtrl::~CNoTrackListCtrl() = default;

void CNoTrackListCtrl::FitColumn()
{
    if (GetColumnCount() < 1)
        return;
    SetColumnWidth(0, viewport()->width());
    Redraw();
}

void CNoTrackListCtrl::resizeEvent(QResizeEvent *event)
{
    CZTExtListCtrl::resizeEvent(event);
    FitColumn();
}

} // namespace kvx
