#include "ZentrelClient/App/WindowReportSheets.h"

#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Controls/XBasePicker.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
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
    for (const CXBasePicker *picker : dialog.findChildren<CXBasePicker *>()) {
        if (!sheetNumbered(*picker))
            continue;
        out << "sheetpicker " << picker->objectName() << ' ';
        sheetPlace(out, *picker, picker->rect());
        out << ' ' << int(picker->isEnabled()) << '\n';
    }
    // The numbered lists and the criteria editor's row boxes.
    for (const QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        const QString name = combo->objectName();
        const bool criteriaRow = name.startsWith(QLatin1String("field")) ||
                                 name.startsWith(QLatin1String("comparison")) ||
                                 name.startsWith(QLatin1String("contents"));
        if (!combo->isVisible() || (!sheetNumbered(*combo) && !criteriaRow))
            continue;
        out << "sheetcombo " << name << ' ';
        sheetPlace(out, *combo, combo->rect());
        out << ' ' << int(combo->isEnabled()) << ' ' << combo->currentText() << '\n';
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
    using nmZTUI::Popup::CColorGridPopup;
    for (const QWidget *shown : QApplication::topLevelWidgets()) {
        if (!shown->isVisible())
            continue;
        if (qobject_cast<const QDialog *>(shown))
            windowSheetLines(out, *shown);
        if (const auto *popup = dynamic_cast<const CColorGridPopup *>(shown))
            for (int index = 0;; ++index) {
                const QRect cell = popup->ItemRect(CColorGridPopup::itColor, index);
                if (cell.isEmpty())
                    break;
                out << "colorcell " << index << ' ';
                sheetPlace(out, *popup, cell);
                out << ' '
                    << QString::number(popup->ItemColor(CColorGridPopup::itColor, index), 16)
                           .rightJustified(6, QLatin1Char('0'))
                    << '\n';
            }
        // A style list: its rows, the hot one marked.
        if (const auto *list = dynamic_cast<const nmZTUI::Popup::CValueListPopup *>(shown))
            for (int row = 0; row < list->RowCount(); ++row) {
                out << "stylerow " << row << ' ';
                sheetPlace(out, *list, list->RowRect(row));
                out << ' ' << int(list->HotRow() == row) << ' ' << list->objectName() << '\n';
            }
    }
}

} // namespace kvx
