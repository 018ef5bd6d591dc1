#include "Panovex/Persons/IdxCellDelegate.h"

#include "Panovex/Persons/IdxCtlNew.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace kvx {
namespace {

/// The multi-line editor's least height: three lines.
constexpr int kIdxEditorLines = 3;

} // namespace

CIdxCellDelegate::CIdxCellDelegate(CIdxCtlNew &grid)
    : CGridCellDelegate(grid)
    , m_idx(grid)
{}

QWidget *CIdxCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!m_idx.IsMultiLineCell(index.column()))
        return CGridCellDelegate::createEditor(parent, option, index);
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(QStringLiteral("DirectoryCellEditor"));
    editor->setTabChangesFocus(true);
    editor->setFrameShape(QFrame::Box);
    return editor;
}

void CIdxCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = m_idx.EditorStartText(index.column(), index.row());
    if (auto *lines = qobject_cast<QPlainTextEdit *>(editor)) {
        lines->setPlainText(text);
        lines->moveCursor(QTextCursor::End);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        return;
    }
    CGridCellDelegate::setEditorData(editor, index);
}

void CIdxCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    CGridCellDelegate::updateEditorGeometry(editor, option, index);
    if (auto *lines = qobject_cast<QPlainTextEdit *>(editor)) {
        QRect area = option.rect;
        area.setHeight(std::max(area.height(),
                                lines->fontMetrics().lineSpacing() * kIdxEditorLines + 8));
        lines->setGeometry(area);
    }
}

void CIdxCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                       const QModelIndex &index) const
{
    CGridCellDelegate::initStyleOption(option, index);
    option->displayAlignment =
        (m_idx.IsNumericColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool CIdxCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *lines = qobject_cast<QPlainTextEdit *>(watched);
    if (lines && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            emit commitData(lines);
            emit closeEditor(lines, QAbstractItemDelegate::NoHint);
            return true;
        }
        if (enter)
            return false; // the editor breaks the line
    }
    return CGridCellDelegate::eventFilter(watched, event);
}

} // namespace kvx
