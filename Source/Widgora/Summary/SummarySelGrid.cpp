#include "Widgora/Summary/SummarySelGrid.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/Summary/SummaryDlg.h"
#include "Widgora/Texts/SummaryDlgTexts.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

namespace kvx {

CSummarySelGrid::CSummarySelGrid(CSummaryDlg *owner, QWidget *parent)
    : CItemGrid(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("SummarySelGrid"));
    SetCellSelection();
    verticalHeader()->hide();
}

CSummarySelGrid::~CSummarySelGrid() = default;

void CSummarySelGrid::Refill(int rows)
{
    m_filling = true;
    {
        CUpdateLocker lock(this);
        clearSpans();
        SetRowCount(0);
        SetRowCount(rows);
        for (int row = 0; row < rows; ++row)
            m_owner->UpdateItemText(row);
    }
    m_filling = false;
    Redraw();
}

void CSummarySelGrid::formatCell(int row, int col)
{
    CZTGridCell *cell = Model().TakeCell(col, row);
    XSummaryItem *item = m_owner ? m_owner->ItemAt(row) : nullptr;
    if (!cell || !item)
        return;
    auto *look = dynamic_cast<CSummaryItemStyle *>(item->Props().Find(xpSummaryItemStyle));
    const bool merged = m_owner->IsMergedItem(row);
    const bool value = col == 1 || merged;
    const CTextStyle *style =
        dynamic_cast<CTextStyle *>(item->Props().Find(value ? xpTextStyle : xpTextStyle2));
    CZTGridCellProps props(style);
    if (look) {
        const CBackground &fill = value ? look->m_secondBackground : look->m_firstBackground;
        if (fill.m_color != noColor)
            props.SetBackgroundColor(fill.m_color & 0xFFFFFFu);
    }
    SetScaledCellProps(cell, props);
    SetCellEditable(col, row, m_owner->CanEditCell(row, col));
    Model().CellChanged(col, row);
    if (col == 1) {
        if (merged)
            JoinCells(0, row, 2, 1);
        else if (columnSpan(row, 0) > 1)
            setSpan(row, 0, 1, 1);
    }
    resizeRowToContents(row);
}

void CSummarySelGrid::OnCellInputComplete(CTextChanges *changes)
{
    // A text the dialog refuses keeps the cell's previous one.
    if (changes && m_owner &&
        !m_owner->SetItemText(int(changes->row), int(changes->column), changes->newText))
        changes->newText = changes->initialText;
    CZTGridWnd::OnCellInputComplete(changes);
    if (changes && m_owner)
        QMetaObject::invokeMethod(
            this, [this, row = int(changes->row)] { m_owner->UpdateItemText(row); },
            Qt::QueuedConnection);
}

void CSummarySelGrid::selectionChanged(const QItemSelection &selected,
                                       const QItemSelection &deselected)
{
    CZTGridWnd::selectionChanged(selected, deselected);
    if (!m_filling && m_owner)
        m_owner->OnGridSelectionChanged();
}

void CSummarySelGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CZTGridWnd::currentChanged(current, previous);
    if (!m_filling && m_owner)
        m_owner->OnGridSelectionChanged();
}

void CSummarySelGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex hit = indexAt(at);
    if (event->button() != Qt::RightButton || !hit.isValid()) {
        CZTGridWnd::mousePressEvent(event);
        return;
    }
    // A right click outside the selection makes the clicked cell the selection.
    if (!selectionModel()->isSelected(hit)) {
        SetCurrentCell(hit.row(), hit.column(), 0);
        selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect);
    }
    showMenu(viewport()->mapToGlobal(at));
    event->accept();
}

void CSummarySelGrid::showMenu(const QPoint &at)
{
    // Over label cells of unmerged rows only, the menu offers their original labels too.
    bool labels = true;
    for (const auto &[row, col] : SelectedCells())
        labels = labels && col == 0 && !m_owner->IsMergedItem(row);
    QMenu *menu = NewContextMenu(labels ? kMenuId : kFormatMenuId);
    QAction *format =
        menu->addAction(nmSummaryDlgText::summaryDlgString(nmSummaryDlgText::kMenuFormat));
    format->setData(kFormatCommand);
    // Format needs the application's format sheet.
    format->setEnabled(CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
    // Queued: the menu is gone before the format sheet opens.
    QObject::connect(format, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { m_owner->OnFormat(); }, Qt::QueuedConnection);
    });
    if (labels) {
        QAction *reset = menu->addAction(
            nmSummaryDlgText::summaryDlgString(nmSummaryDlgText::kMenuOriginalLabel));
        reset->setData(kResetLabelCommand);
        QObject::connect(reset, &QAction::triggered, this, [this] {
            QMetaObject::invokeMethod(this, [this] { m_owner->ResetLabels(); },
                                      Qt::QueuedConnection);
        });
    }
    menu->popup(at);
}

} // namespace kvx
