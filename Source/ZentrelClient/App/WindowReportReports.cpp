#include "ZentrelClient/App/WindowReportReports.h"

#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Reports/RepComboDlg.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryGrid.h"
#include "Panovex/Reports/SummaryPanel.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

void placeLine(QTextStream &out, const char *key, QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return;
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    out << key << ' ' << at.x() << ' ' << at.y() << ' ' << widget->width() << ' '
        << widget->height() << '\n';
}

void reportsPanel(QTextStream &out, QWidget *main)
{
    auto *panel = dynamic_cast<CReportPanel *>(main->findChild<QWidget *>(QStringLiteral("reportPanel")));
    Report::CReportCtrl *grid = panel ? panel->Grid() : nullptr;
    QComboBox *combo = panel ? panel->GetCombo() : nullptr;
    if (!grid || !combo)
        return;
    const int rows = grid->GetReport() ? grid->LastRow() - Report::CReportCtrl::kFirstRow + 1 : 0;
    out << "reportspanel visible=" << int(panel->isVisible() && grid->isVisible())
        << " items=" << combo->count() << " current=" << combo->currentIndex()
        << " rows=" << rows << " grid=" << int(grid->showGrid()) << " oddfill="
        << QString::number(grid->GetOddRowBackgroundColor(), 16).rightJustified(6, QLatin1Char('0'))
        << " mode=" << panel->DisplayModeText() << '\n';
    for (int i = 0; i < combo->count(); ++i)
        out << "reportitem " << i << ' ' << combo->itemText(i) << '\n';
    placeLine(out, "reportcombo", combo);
    placeLine(out, "reportgrid", grid->viewport());
    placeLine(out, "reportlink", panel->findChild<QWidget *>(QStringLiteral("ReportCreateLink")));
    placeLine(out, "reportmode", panel->Strip() ? panel->Strip()->GetDisplayModeBtn() : nullptr);
    if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar())
        for (int at = 0; at < bar->GetButtonsCount(); ++at) {
            QToolButton *button = bar->GetButton(at);
            if (!button || !button->isVisible())
                continue;
            const QPoint from = button->mapToGlobal(QPoint(0, 0));
            out << "reportbutton " << bar->GetButtonCommand(at) << ' ' << from.x() << ' '
                << from.y() << ' ' << button->width() << ' ' << button->height() << ' '
                << int(button->isEnabled()) << '\n';
        }
    if (!grid->GetReport())
        return;
    QStringList header;
    for (long column = Report::CReportCtrl::kFirstColumn; column <= grid->LastColumn();
         ++column) {
        QString text;
        grid->GetHeaderText(column, text);
        header << text.simplified();
    }
    out << "reportcell 0 " << header.join(QLatin1Char('\t')) << '\n';
    for (long row = Report::CReportCtrl::kFirstRow; row <= grid->LastRow(); ++row) {
        QStringList cells;
        for (long column = Report::CReportCtrl::kFirstColumn; column <= grid->LastColumn();
             ++column) {
            QString text;
            grid->GetInnerText(column, row, text);
            cells << text.simplified();
        }
        out << "reportcell " << row - Report::CReportCtrl::kFirstRow + 1 << ' '
            << cells.join(QLatin1Char('\t')) << '\n';
    }
}

void summaryPanel(QTextStream &out, QWidget *main)
{
    auto *panel =
        dynamic_cast<CSummaryPanel *>(main->findChild<QWidget *>(QStringLiteral("summaryPanel")));
    CSummaryGrid *grid = panel ? panel->Grid() : nullptr;
    if (!grid)
        return;
    out << "summarypanel visible=" << int(panel->isVisible() && grid->isVisible())
        << " rows=" << grid->GetRowCount() << '\n';
    for (long row = 0; row < grid->GetRowCount(); ++row) {
        QString label;
        QString value;
        grid->GetInnerText(0, row, label);
        grid->GetInnerText(1, row, value);
        out << "summaryrow " << row << ' ' << label.simplified() << '\t' << value.simplified()
            << '\n';
    }
    placeLine(out, "summarylink", panel->Link());
    if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar())
        for (int at = 0; at < bar->GetButtonsCount(); ++at) {
            QToolButton *button = bar->GetButton(at);
            if (!button || !button->isVisible())
                continue;
            const QPoint from = button->mapToGlobal(QPoint(0, 0));
            out << "summarybutton " << bar->GetButtonCommand(at) << ' ' << from.x() << ' '
                << from.y() << ' ' << button->width() << ' ' << button->height() << ' '
                << int(button->isEnabled()) << '\n';
        }
}

} // namespace

void windowReportReports(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    reportsPanel(out, main);
    summaryPanel(out, main);
}

} // namespace kvx
