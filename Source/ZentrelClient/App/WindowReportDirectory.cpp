#include "ZentrelClient/App/WindowReportDirectory.h"

#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/FindByPhotoPanel.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Smorvale/Model/XChPosition.h"
#include "ZentrelClient/View/ChartDropHandler.h"

#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

void reportRect(QTextStream &out, QWidget *widget, const QRect &area)
{
    const QPoint at = widget->mapToGlobal(area.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << area.width() << ' ' << area.height();
}

void reportDirectory(QTextStream &out, CPersonsPanel &panel)
{
    CIdxCtlNew &grid = *panel.Grid();
    const auto &order = grid.GetSortOrder();
    out << "dirpanel mode=" << grid.getChoice() << " rows=" << (grid.isVisible() ? grid.GetRowCount() : 0)
        << " columns=" << grid.ColumnCount() << " sort="
        << (order.empty() ? -1L : order.front().first) << ':'
        << (order.empty() ? 1 : int(order.front().second)) << '\n';
    nmZTUI::ToolBar::CZTStaticToolBar &bar = *panel.ToolBar();
    for (int at = 0; at < bar.GetButtonsCount(); ++at) {
        QToolButton *button = bar.GetButton(at);
        if (!button || !button->isVisible())
            continue;
        out << "dirbutton " << bar.GetButtonCommand(at) << ' ';
        reportRect(out, button, button->rect());
        out << ' ' << int(button->isEnabled()) << '\n';
    }
    // The directory bar's display-mode button and its menu while open.
    if (CDirComboDlg *dirBar = panel.DirectoryBar())
        if (QWidget *mode = dirBar->GetDisplayModeBtn(); mode && mode->isVisible()) {
            out << "dirmode ";
            reportRect(out, mode, mode->rect());
            out << ' ' << int(mode->isEnabled()) << '\n';
        }
    for (QMenu *menu : panel.findChildren<QMenu *>(QStringLiteral("DirectoryModeMenu")))
        if (menu->isVisible())
            out << "dirmodemenu " << menu->actions().size() << '\n';
    // The bar's directory list: the one shown, then every directory's name in order.
    if (QComboBox *list = panel.getCbIndexes(); list && list->isVisible()) {
        QStringList names;
        for (int at = 0; at < list->count(); ++at)
            names << list->itemText(at);
        out << "dirlist " << list->currentIndex() << ' ' << names.join(QLatin1Char('|')) << '\n';
    }
    if (panel.CreateLink()->isVisible()) {
        out << "dirlink ";
        reportRect(out, panel.CreateLink(), panel.CreateLink()->rect());
        out << '\n';
    }
    if (auto *cards = dynamic_cast<CIdxRowHeader *>(grid.verticalHeader()))
        out << "dirdrags " << cards->DragsStarted() << ' ' << cards->LastDragAction() << ' '
            << CChartDropHandler::PersonDrops().offers << ' '
            << CChartDropHandler::PersonDrops().taken << ' '
            << CChartDropHandler::PersonDrops().drops << ' '
            << CChartDropHandler::PersonDrops().placed << '\n';
    if (!grid.isVisible())
        return;
    QHeaderView *columns = grid.horizontalHeader();
    for (long column = 0; column < grid.ColumnCount(); ++column) {
        const QRect cell(columns->sectionViewportPosition(int(column)), 0,
                         columns->sectionSize(int(column)), columns->height());
        const QRect shown = cell.intersected(columns->viewport()->rect());
        if (shown.isEmpty())
            continue;
        out << "dirheader " << column << ' ';
        reportRect(out, columns->viewport(), shown);
        out << ' ' << grid.GetColumnData(column)->m_caption << '\n';
    }
    QHeaderView *rows = grid.verticalHeader();
    const QRect port = grid.viewport()->rect();
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        const QRect header(0, rows->sectionViewportPosition(int(row)), rows->width(),
                           rows->sectionSize(int(row)));
        if (header.intersected(rows->viewport()->rect()).isEmpty())
            continue;
        out << "dirrow " << row << ' ' << grid.RowIconOfRow(row) << ' ';
        reportRect(out, rows->viewport(), header.intersected(rows->viewport()->rect()));
        out << '\n';
        for (long column = 0; column < grid.ColumnCount(); ++column) {
            const QRect cell =
                grid.visualRect(grid.model()->index(int(row), int(column))).intersected(port);
            if (cell.isEmpty())
                continue;
            QString text;
            grid.GetInnerText(column, row, text);
            text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            out << "dircell " << row << ' ' << column << ' ';
            reportRect(out, grid.viewport(), cell);
            out << ' ' << text << '\n';
        }
    }
}

void reportPhotos(QTextStream &out, CFindByPhotoPanel &panel)
{
    QListWidget &list = *panel.List();
    for (int at = 0; at < list.count(); ++at) {
        const QRect item = list.visualItemRect(list.item(at)).intersected(list.viewport()->rect());
        if (item.isEmpty() || at >= int(panel.FoundPositions().size()))
            continue;
        XChPosition *position = panel.FoundPositions()[std::size_t(at)].Get();
        out << "photo " << at << ' ' << (position ? position->GetID() : 0L) << ' ';
        reportRect(out, list.viewport(), item);
        out << ' ' << list.item(at)->text() << '\n';
    }
}

} // namespace

void windowReportDirectory(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>()) {
        if (auto *panel = dynamic_cast<CPersonsPanel *>(child); panel && panel->isVisible())
            reportDirectory(out, *panel);
        else if (auto *photos = dynamic_cast<CFindByPhotoPanel *>(child);
                 photos && photos->isVisible())
            reportPhotos(out, *photos);
    }
}

} // namespace kvx
