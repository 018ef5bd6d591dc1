#include "ZentrelClient/App/WindowReportComments.h"

#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Comments/ExtGridCellRichEdit.h"
#include "Panovex/Comments/RichEditForCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "TessarinEdit/AuxRichEditWnd.h"
#include "Widgora/PropList/ListFontSheet.h"

#include <QtCore/QTextStream>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// How many characters of `document` are underlined.
int underlinedCharacters(const QTextDocument &document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().isValid() && part.fragment().charFormat().fontUnderline())
                count += part.fragment().length();
    return count;
}

} // namespace

void windowReportComments(QTextStream &out, QWidget *main)
{
    auto *panel = main ? dynamic_cast<CCommentPanel *>(
                             main->findChild<QWidget *>(QStringLiteral("CommentsPanel")))
                       : nullptr;
    CCommentControlNew *grid = panel ? panel->Grid() : nullptr;
    if (!grid)
        return;
    const long rows = grid->GetRowCount();
    out << "commentspanel visible=" << int(panel->isVisible() && grid->isVisible())
        << " rows=" << rows << '\n';
    const QPoint corner = panel->mapToGlobal(QPoint(0, 0));
    out << "commentspanelat " << corner.x() << ' ' << corner.y() << ' ' << panel->width() << ' '
        << panel->height() << '\n';
    for (long row = 0; row < rows; ++row) {
        const QRect cell = grid->visualRect(
            grid->Model().index(int(row), CCommentControlNew::colComment));
        const QPoint at = grid->viewport()->mapToGlobal(cell.topLeft());
        QString text;
        grid->GetInnerText(CCommentControlNew::colComment, row, text);
        out << "commentrow " << row << ' ' << at.x() << ' ' << at.y() << ' ' << cell.width()
            << ' ' << cell.height() << ' ' << text.simplified() << '\n';
        if (CExtGridCellRichEdit *rich = grid->CommentCell(row); rich && rich->HasReadableRtf()) {
            CAuxRichEditWnd stored;
            stored.SetRTFText(rich->Rtf());
            out << "commentunderlined " << row << ' ' << underlinedCharacters(*stored.document())
                << '\n';
        }
    }
    if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar())
        for (int at = 0; at < bar->GetButtonsCount(); ++at) {
            QToolButton *button = bar->GetButton(at);
            if (!button || !button->isVisible())
                continue;
            const QPoint from = button->mapToGlobal(QPoint(0, 0));
            out << "commentbutton " << bar->GetButtonCommand(at) << ' ' << from.x() << ' '
                << from.y() << ' ' << button->width() << ' ' << button->height() << ' '
                << int(button->isEnabled()) << '\n';
        }
    CRichEditForCell *editor = grid->ActiveEditor();
    out << "commenteditor open=" << int(editor && editor->isVisible()) << " row="
        << (editor && editor->Cell() ? editor->Cell()->Row() : -1L) << '\n';
    if (editor && editor->isVisible())
        out << "commenteditorunderlined " << underlinedCharacters(*editor->document()) << '\n';
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() &&
            window->objectName() == QLatin1String(CListFontSheet::kObjectName)) {
            const QRect at = window->frameGeometry();
            out << "commentfontsheet " << at.x() << ' ' << at.y() << ' ' << at.width() << ' '
                << at.height() << '\n';
        }
}

void windowReportCommentMark(QTextStream &out, int document, long id, QWidget &area,
                             double left, double top, double right, double bottom)
{
    const QPoint from = area.mapToGlobal(QPoint(int(left + 0.5), int(top + 0.5)));
    const QPoint to = area.mapToGlobal(QPoint(int(right + 0.5), int(bottom + 0.5)));
    out << "commentmark " << document << ' ' << id << ' ' << from.x() << ' ' << from.y() << ' '
        << to.x() - from.x() << ' ' << to.y() - from.y() << '\n';
}

void windowReportCommentTip(QTextStream &out, CZTView *view)
{
    auto *shown = dynamic_cast<CZTExtView *>(view);
    CZTTooltipManager *manager = shown ? shown->GetTooltipManager() : nullptr;
    // The same window shows the profile balloons, which have a line of their own.
    QLabel *tip = manager && manager->HasWindow() &&
                          manager->GetType() == CZTTooltipManager::ttComment
                      ? manager->Window()
                      : nullptr;
    if (!tip || !tip->isVisible())
        return;
    const QRect at = tip->geometry();
    out << "commenttip " << at.x() << ' ' << at.y() << ' ' << at.width() << ' ' << at.height()
        << '\n';
}

} // namespace kvx
