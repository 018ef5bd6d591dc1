#include "ZentrelClient/App/WindowReportSheets.h"

#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

namespace kvx {
namespace {

void sheetPlace(QTextStream &out, const QWidget &widget, const QRect &local)
{
    const QPoint at = widget.mapToGlobal(local.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << local.width() << ' ' << local.height();
}

bool sheetNumbered(const QWidget &widget)
{
    bool number = false;
    widget.objectName().toUInt(&number);
    return number && widget.isVisible();
}

void windowSheetLines(QTextStream &out, const QWidget &dialog)
{
    if (const auto *sheet = dynamic_cast<const CExtPropertySheet *>(&dialog))
        if (const CZTPropertySheetTabControl *tabs = sheet->TabControl())
            for (int index = 0; index < tabs->count(); ++index) {
                out << "sheettab " << index << ' ';
                sheetPlace(out, *tabs, tabs->tabRect(index));
                out << ' ' << int(tabs->currentIndex() == index) << ' ' << tabs->tabText(index)
                    << '\n';
            }
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (!sheetNumbered(*button))
            continue;
        out << "sheetbutton " << button->objectName() << ' ';
        sheetPlace(out, *button, button->rect());
        out << ' ' << int(button->isEnabled()) << ' ' << int(button->isChecked()) << ' '
            << button->text() << '\n';
    }
    for (const QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (!sheetNumbered(*edit))
            continue;
        out << "sheetedit " << edit->objectName() << ' ';
        sheetPlace(out, *edit, edit->rect());
        out << ' ' << int(edit->isEnabled()) << ' ' << edit->text() << '\n';
    }
}

} // namespace

void windowReportSheets(QTextStream &out)
{
    for (const QWidget *shown : QApplication::topLevelWidgets())
        if (shown->isVisible() && qobject_cast<const QDialog *>(shown))
            windowSheetLines(out, *shown);
}

} // namespace kvx
