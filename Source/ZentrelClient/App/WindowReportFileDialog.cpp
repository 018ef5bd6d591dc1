#include "ZentrelClient/App/WindowReportFileDialog.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/FileDialogs/ChartPreview.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

namespace kvx {
namespace {

void placeOf(QTextStream &out, const QWidget &widget, const QRect &area)
{
    const QPoint at = widget.mapToGlobal(area.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << area.width() << ' ' << area.height();
}

void describeButtons(QTextStream &out, const CZTFileDialog &dialog)
{
    for (const char *name : {"viewMode", "submit", "cancel"})
        if (const auto *button = dialog.findChild<QWidget *>(QLatin1String(name));
            button && button->isVisible()) {
            out << "filedialogbutton " << name << ' ';
            placeOf(out, *button, button->rect());
            out << '\n';
        }
    if (const QWidget *pane = dialog.PreviewPane(); pane && pane->isVisible()) {
        out << "filedialogpane ";
        placeOf(out, *pane, pane->rect());
        out << '\n';
    }
}

void describeRows(QTextStream &out, const CZTFileDialog &dialog)
{
    const QAbstractItemView *list = dialog.FileList();
    if (!list || !list->isVisible() || !list->model())
        return;
    const QAbstractItemModel &model = *list->model();
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QModelIndex index = model.index(row, 0, root);
        const QRect area = list->visualRect(index);
        if (area.isEmpty() || !area.intersects(list->viewport()->rect()))
            continue;
        const QString name = index.data(Qt::DisplayRole).toString();
        if (name.contains(QLatin1Char(' ')))
            continue; // a name of several words would not read back as one field
        out << "filerow " << name << ' ';
        placeOf(out, *list->viewport(), area);
        out << '\n';
    }
}

void describeMenus(QTextStream &out, const CZTFileDialog &dialog)
{
    for (const CZTContextMenuPopup *menu : dialog.findChildren<CZTContextMenuPopup *>()) {
        if (!menu->isVisible())
            continue;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            out << "filemenuitem " << CZTContextMenuPopup::commandOf(action) << ' '
                << int(action->isEnabled()) << ' ' << int(action->isChecked()) << ' ';
            placeOf(out, *menu, menu->actionGeometry(action));
            out << '\n';
        }
    }
}

} // namespace

void windowReportFileDialog(QTextStream &out)
{
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        const auto *dialog = qobject_cast<const CZTFileDialog *>(shown);
        if (!dialog || !dialog->isVisible())
            continue;
        const auto *preview = dialog->findChild<const CChartPreview *>();
        const QSize picture = preview ? preview->Bitmap().size() : QSize();
        out << "filedialog folder=" << dialog->CurrentFolder()
            << " name=" << dialog->FileNameText() << " preview="
            << int(dialog->IsPreviewAvailable()) << int(dialog->IsPreviewShown())
            << " picture=" << qMax(0, picture.width()) << 'x' << qMax(0, picture.height())
            << '\n';
        describeButtons(out, *dialog);
        describeRows(out, *dialog);
        describeMenus(out, *dialog);
    }
}

} // namespace kvx
