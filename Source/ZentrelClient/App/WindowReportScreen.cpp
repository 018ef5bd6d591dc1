#include "ZentrelClient/App/WindowReportScreen.h"

#include "Panovex/Lists/ExtListCtrl.h"
#include "Sharvel/Commands/CommandManager.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace kvx {
namespace {

/// Counts the frames a chart area paints and has the report written after each.
class CWindowReportFrames final : public QObject
{
public:
    explicit CWindowReportFrames(QWidget *area)
        : QObject(area)
    {
        setObjectName(QStringLiteral("windowReportFrames"));
        area->installEventFilter(this);
    }

    long Frames() const { return m_frames; }
    void SetWritten(const std::function<void()> &written) { m_written = written; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_frames;
            // Once the frame is painted: the event is handled after the filter returns.
            if (m_written)
                QTimer::singleShot(0, this, [this] {
                    if (m_written)
                        m_written();
                });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long m_frames = 0;
    std::function<void()> m_written;
};

void windowReportScreenRect(QTextStream &out, const QWidget &widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    out << origin.x() << ' ' << origin.y() << ' ' << widget.width() << ' ' << widget.height();
}

} // namespace

void CWindowReportScreen::DescribeMainWindow(QTextStream &out, QMainWindow &window)
{
    out << "mainwindow " << window.winId() << ' ';
    windowReportScreenRect(out, window);
    out << '\n';
}

void CWindowReportScreen::DescribeView(QTextStream &out, int document, CZTView &view,
                                       const std::function<void()> &written)
{
    QWidget *area = view.viewport();
    if (!area)
        return;
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    const zt::platform::Point scroll = view.GetDeviceScrollPosition();
    out << "mapping " << document << " origin=" << origin.x() << ',' << origin.y()
        << " zoom=" << QString::number(view.GetZoomLevel(), 'f', 4) << " scroll=" << scroll.x
        << ',' << scroll.y << '\n';
    auto *frames = area->findChild<CWindowReportFrames *>(QStringLiteral("windowReportFrames"),
                                                          Qt::FindDirectChildrenOnly);
    if (!frames)
        frames = new CWindowReportFrames(area);
    frames->SetWritten(written);
    out << "frames " << document << ' ' << frames->Frames() << '\n';
    bool editing = false;
    QString marked; // the text an open in-place editor holds selected
    for (const QWidget *child : view.findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        if (const auto *text = qobject_cast<const QTextEdit *>(child)) {
            editing = true;
            marked = text->textCursor().selection().toPlainText(); // plain spaces
        } else if (const auto *line = qobject_cast<const QLineEdit *>(child)) {
            editing = true;
            marked = line->selectedText();
        }
    }
    out << "inplace " << document << ' ' << int(editing) << '\n';
    if (!marked.isEmpty())
        out << "inplacemarked " << document << ' ' << marked << '\n';
}

void CWindowReportScreen::DescribeUndo(QTextStream &out, int document, CZTModel &model)
{
    for (const unsigned command :
         {CFrameToolbarHooks::kUndoCommand, CFrameToolbarHooks::kRedoCommand}) {
        QString text;
        if (!CFrameToolbarHooks::UndoRedoTipText(command, &model, false, text))
            continue;
        out << (command == CFrameToolbarHooks::kUndoCommand ? "undo " : "redo ") << document
            << ' ' << text << '\n';
    }
}

void CWindowReportScreen::DescribeButtons(QTextStream &out, QMainWindow &window)
{
    for (const QToolButton *button : window.findChildren<QToolButton *>()) {
        const QAction *action = button->defaultAction();
        const unsigned command =
            action ? nmZTUI::Commands::CCommandManager::CommandId(action) : 0u;
        if (!command || !button->isVisible())
            continue;
        out << "button " << command << ' ';
        windowReportScreenRect(out, *button);
        out << ' ' << int(action->isEnabled()) << '\n';
    }
}

void CWindowReportScreen::DescribeDialogs(QTextStream &out)
{
    for (const QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible() && qobject_cast<const QDialog *>(shown)) {
            out << "dialog " << shown->windowTitle() << '\n';
            // The control that has the dialog's keys (by its name).
            if (const QWidget *focus = shown->focusWidget(); focus && !focus->objectName().isEmpty())
                out << "dialogfocus " << focus->objectName() << '\n';
            // A message's text, and the ticked items of a dialog's lists.
            if (const auto *message = qobject_cast<const QMessageBox *>(shown))
                out << "message " << QString(message->text()).replace(QLatin1Char('\n'), QLatin1Char(' '))
                    << '\n';
            for (const QListWidget *list : shown->findChildren<QListWidget *>()) {
                QStringList ticked;
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->checkState() == Qt::Checked)
                        ticked << list->item(row)->text();
                out << "ticks " << list->objectName() << ' ' << ticked.join(QLatin1Char('|'))
                    << '\n';
            }
            // What a dialog's named edits hold (never a password's) and its named check boxes.
            for (const QLineEdit *edit : shown->findChildren<QLineEdit *>())
                if (edit->isVisible() && !edit->objectName().isEmpty() &&
                    !edit->objectName().startsWith(QLatin1String("qt_")) &&
                    edit->echoMode() == QLineEdit::Normal)
                    out << "dialogedit " << edit->objectName() << ' ' << edit->text() << '\n';
            for (const QCheckBox *box : shown->findChildren<QCheckBox *>())
                if (box->isVisible() && !box->objectName().isEmpty())
                    out << "dialogcheck " << box->objectName() << ' ' << int(box->isChecked())
                        << ' ' << int(box->isEnabled()) << '\n';
            // What a dialog's named drop-down lists show chosen (a file dialog's type).
            for (const QComboBox *choice : shown->findChildren<QComboBox *>())
                if (choice->isVisible() && !choice->objectName().isEmpty())
                    out << "dialogchoice " << choice->objectName() << ' ' << choice->currentText()
                        << '\n';
            // The rows a report-style list of a dialog shows: where each stands on the screen.
            for (const CZTExtListCtrl *list : shown->findChildren<CZTExtListCtrl *>()) {
                if (!list->isVisible())
                    continue;
                for (int row = 0; row < list->GetItemCount(); ++row) {
                    QRect area;
                    list->GetItemRect(row, &area, 0);
                    if (!area.intersects(list->viewport()->rect()))
                        continue;
                    const QPoint at = list->viewport()->mapToGlobal(area.topLeft());
                    out << "listrow " << list->objectName() << ' ' << row << ' ' << at.x() << ' '
                        << at.y() << ' ' << area.width() << ' ' << area.height() << ' '
                        << list->GetItemText(row, 0) << '\n';
                }
            }
            // The cells a dialog's grids show: where each stands on the screen, its check
            // (-1 for none), whether it is the current cell, and its text.
            for (const QTableView *grid : shown->findChildren<QTableView *>()) {
                if (!grid->isVisible() || grid->objectName().isEmpty() || !grid->model())
                    continue;
                const QAbstractItemModel &cells = *grid->model();
                for (int row = 0; row < cells.rowCount(); ++row)
                    for (int column = 0; column < cells.columnCount(); ++column) {
                        const QModelIndex at = cells.index(row, column);
                        const QRect area = grid->visualRect(at);
                        if (!area.intersects(grid->viewport()->rect()))
                            continue;
                        const QPoint corner = grid->viewport()->mapToGlobal(area.topLeft());
                        const QVariant check = at.data(Qt::CheckStateRole);
                        out << "gridcell " << grid->objectName() << ' ' << row << ' ' << column
                            << ' ' << corner.x() << ' ' << corner.y() << ' ' << area.width() << ' '
                            << area.height() << ' ' << (check.isValid() ? check.toInt() : -1)
                            << ' ' << int(grid->currentIndex() == at) << ' '
                            << at.data(Qt::DisplayRole).toString() << '\n';
                    }
            }
            // A dialog's tree lists: where each stands with the bottom of its rows' area (the
            // free strip below it takes drops), and where each row it shows stands.
            for (const QTreeWidget *tree : shown->findChildren<QTreeWidget *>()) {
                if (!tree->isVisible() || tree->objectName().isEmpty())
                    continue;
                const QPoint at = tree->mapToGlobal(QPoint(0, 0));
                const QWidget *rows = tree->viewport();
                out << "tree " << tree->objectName() << ' ' << at.x() << ' ' << at.y() << ' '
                    << tree->width() << ' ' << tree->height() << ' '
                    << rows->mapToGlobal(QPoint(0, rows->height())).y() << ' '
                    << int(tree->isEnabled()) << '\n';
                for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                    const QTreeWidgetItem *item = tree->topLevelItem(row);
                    const QRect area = tree->visualItemRect(item);
                    if (!area.intersects(rows->rect()))
                        continue;
                    const QPoint corner = rows->mapToGlobal(area.topLeft());
                    QStringList texts;
                    for (int column = 0; column < tree->columnCount(); ++column)
                        texts << item->text(column);
                    out << "treerow " << tree->objectName() << ' ' << row << ' ' << corner.x()
                        << ' ' << corner.y() << ' ' << area.width() << ' ' << area.height()
                        << ' ' << texts.join(QLatin1Char('|')) << '\n';
                }
                // The rows nested under the top ones: their depth, where each stands, its
                // texts and whether it is the current row.
                for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
                    const QTreeWidgetItem *item = *it;
                    int depth = 0;
                    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
                        ++depth;
                    const QRect area = tree->visualItemRect(item);
                    if (depth == 0 || !area.intersects(rows->rect()))
                        continue;
                    const QPoint corner = rows->mapToGlobal(area.topLeft());
                    QStringList texts;
                    for (int column = 0; column < tree->columnCount(); ++column)
                        texts << item->text(column);
                    out << "treeitem " << tree->objectName() << ' ' << depth << ' ' << corner.x()
                        << ' ' << corner.y() << ' ' << area.width() << ' ' << area.height() << ' '
                        << int(tree->currentItem() == item) << ' ' << texts.join(QLatin1Char('|'))
                        << '\n';
                }
            }
            // Where a dialog's drop-down lists stand, whether they take input, what they show.
            for (const QComboBox *combo : shown->findChildren<QComboBox *>()) {
                if (!combo->isVisible() || combo->objectName().isEmpty())
                    continue;
                const QPoint at = combo->mapToGlobal(QPoint(0, 0));
                out << "combo " << combo->objectName() << ' ' << at.x() << ' ' << at.y() << ' '
                    << combo->width() << ' ' << combo->height() << ' ' << int(combo->isEnabled())
                    << ' ' << combo->currentText() << '\n';
            }
        }
    }
}

} // namespace kvx
