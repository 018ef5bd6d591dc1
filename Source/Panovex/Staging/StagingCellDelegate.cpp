#include "Panovex/Staging/StagingCellDelegate.h"

#include "Panovex/Staging/StagingAreaView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

namespace kvx {
namespace {

const QColor kInsertLine(255, 0, 255);
const QColor kDragged(192, 192, 192);
constexpr int kSquare = 6;

} // namespace

CStagingCellDelegate::CStagingCellDelegate(CStagingAreaView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

void CStagingCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    (void)model;
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && m_view)
        m_view->CommitCellText(index, line->text());
}

void CStagingCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const int marks = m_view ? m_view->MarksOf(index) : 0;
    if (marks & CStagingAreaView::markDragged)
        painter->fillRect(option.rect, kDragged);
    QStyledItemDelegate::paint(painter, option, index);
    if (marks & CStagingAreaView::markTop) {
        const QRect &r = option.rect;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), kInsertLine);
        if (index.column() == 0)
            painter->fillRect(QRect(r.left(), r.top() - kSquare / 2, kSquare, kSquare), kInsertLine);
        if (marks & CStagingAreaView::markRight)
            painter->fillRect(QRect(r.right() - kSquare, r.top() - kSquare / 2, kSquare, kSquare),
                              kInsertLine);
    }
}

} // namespace kvx
