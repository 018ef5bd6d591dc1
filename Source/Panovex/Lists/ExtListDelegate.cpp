#include "Panovex/Lists/ExtListDelegate.h"

#include "Panovex/Lists/ExtListCtrl.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaProperty>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace kvx {

CExtListDelegate::CExtListDelegate(CZTExtListCtrl &list)
    : CGridCellDelegate(list)
    , m_list(list)
{}

QWidget *CExtListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!m_list.NotifyBeginLabelEdit(index.row(), index.column()))
        return nullptr;
    QWidget *editor = CGridCellDelegate::createEditor(parent, option, index);
    m_list.SetEditControl(editor);
    return editor;
}

void CExtListDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_list.SetEditControl(nullptr);
    CGridCellDelegate::destroyEditor(editor, index);
}

void CExtListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QString text =
        editor->property(property.isEmpty() ? "text" : property.constData()).toString();
    if (m_list.NotifyEndLabelEdit(index.row(), index.column(), text.left(259)))
        CGridCellDelegate::setModelData(editor, model, index);
}

bool CExtListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The owner hears of a toggle by the mouse before the check box changes (the list never
    // passes Space on).
    if (event->type() == QEvent::MouseButtonRelease && (index.flags() & Qt::ItemIsUserCheckable) &&
        index.data(Qt::CheckStateRole).isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QStyleOptionViewItem at = option;
        initStyleOption(&at, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &at, widget);
        if (mouse->button() == Qt::LeftButton && box.contains(mouse->position().toPoint()))
            m_list.NotifyCheckToggle(index.row(), index.column());
    }
    return CGridCellDelegate::editorEvent(event, model, option, index);
}

} // namespace kvx
