#include "ZentrelClient/App/WindowReportComments.h"

#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Grid/GridModel.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

namespace kvx {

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
    for (long row = 0; row < rows; ++row) {
        const QRect cell = grid->visualRect(
            grid->Model().index(int(row), CCommentControlNew::colComment));
        const QPoint at = grid->viewport()->mapToGlobal(cell.topLeft());
        QString text;
        grid->GetInnerText(CCommentControlNew::colComment, row, text);
        out << "commentrow " << row << ' ' << at.x() << ' ' << at.y() << ' ' << cell.width()
            << ' ' << cell.height() << ' ' << text.simplified() << '\n';
    }
}

} // namespace kvx
