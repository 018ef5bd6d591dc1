#include "ZentrelClient/App/WindowReportSearch.h"

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>

namespace kvx {
namespace {

void reportRect(QTextStream &out, QWidget *widget, const QRect &area)
{
    const QPoint at = widget->mapToGlobal(area.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << area.width() << ' ' << area.height();
}

void reportWidget(QTextStream &out, const QByteArray &name, QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return;
    out << name << ' ';
    reportRect(out, widget, widget->rect());
    out << '\n';
}

void reportSearch(QTextStream &out, CSearchPanel &panel)
{
    CSearchGrid *grid = panel.getSearchGrid();
    out << "searchpanel defined=" << int(panel.isPanelCreated())
        << " rows=" << static_cast<long>(panel.Results().size())
        << " columns=" << (grid ? grid->GetColCount() : 0L) << " scope=" << panel.Scope()
        << " advanced=" << int(!panel.IsStandardMode()) << " searches=" << panel.SearchesRun()
        << " drags=" << (grid ? grid->DragsStarted() : 0) << '\n';
    reportWidget(out, "searchlink", panel.DefineLink());
    reportWidget(out, "searchbutton", panel.SearchBtn());
    reportWidget(out, "searchscope", panel.SearchWhat());
    reportWidget(out, "searchmode", panel.ModeLink());
    if (CExpressionCtrl *editor = panel.CurrentEditor(); editor && editor->isVisible()) {
        // The first row under the names without a number, the further rows numbered.
        for (int row = 0; row < editor->LineCount(); ++row) {
            const QByteArray suffix = row ? QByteArray::number(row) : QByteArray();
            if (row)
                reportWidget(out, "searchandor" + suffix,
                             static_cast<QWidget *>(editor->andOrBox(row)));
            reportWidget(out, "searchfield" + suffix,
                         static_cast<QWidget *>(editor->fieldBox(row)));
            reportWidget(out, "searchcomparison" + suffix,
                         static_cast<QWidget *>(editor->comparisonBox(row)));
            reportWidget(out, "searchcontents" + suffix,
                         static_cast<QWidget *>(editor->contentsBox(row)));
            out << "searchcriterion" << suffix << ' ' << editor->fieldBox(row)->currentText()
                << '|' << editor->comparisonBox(row)->currentText() << '|'
                << editor->contentsBox(row)->currentText() << '\n';
        }
        if (QCheckBox *matchCase = editor->matchCase()) {
            reportWidget(out, "searchmatchcase", matchCase);
            out << "searchoptions case=" << int(matchCase->isChecked())
                << " word=" << int(editor->matchWholeWord()->isChecked()) << '\n';
        }
    }
    if (!grid || !grid->isVisible())
        return;
    QHeaderView *rows = grid->verticalHeader();
    const QRect port = grid->viewport()->rect();
    for (long row = 0; row < grid->GetRowCount(); ++row) {
        const QRect header(0, rows->sectionViewportPosition(int(row)), rows->width(),
                           rows->sectionSize(int(row)));
        if (header.intersected(rows->viewport()->rect()).isEmpty())
            continue;
        out << "searchrow " << row << ' ' << int(grid->RowState(row)) << ' ';
        reportRect(out, rows->viewport(), header.intersected(rows->viewport()->rect()));
        out << '\n';
        for (long column = 0; column < grid->GetColCount(); ++column) {
            const QRect cell =
                grid->visualRect(grid->model()->index(int(row), int(column))).intersected(port);
            if (cell.isEmpty())
                continue;
            QString text;
            grid->GetInnerText(column, row, text);
            text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            out << "searchcell " << row << ' ' << column << ' ';
            reportRect(out, grid->viewport(), cell);
            out << ' ' << text << '\n';
        }
    }
}

} // namespace

void windowReportSearch(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>())
        if (auto *panel = dynamic_cast<CSearchPanel *>(child); panel && panel->isVisible())
            reportSearch(out, *panel);
}

} // namespace kvx
