#include "ZentrelClient/App/WindowReportWelcome.h"

#include "Sharvel/Welcome/WelcomeHtmlView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// A chart's link by the chart's file name only: the report names no other path.
QString shownLink(const QString &href)
{
    static const QString open = QStringLiteral("app:open:");
    if (!href.startsWith(open, Qt::CaseInsensitive))
        return href;
    return open + QFileInfo(href.mid(open.size())).fileName();
}

} // namespace

void windowReportWelcome(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    out << "mainenabled " << int(main->isEnabled()) << '\n';
    for (CWelcomeHtmlView *view : main->findChildren<CWelcomeHtmlView *>()) {
        if (!view->isVisible())
            continue;
        QWidget *port = view->viewport();
        const char *page = view->window() == main ? "panel" : "dialog";
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString href = fragment.charFormat().anchorHref();
                if (href.isEmpty() || fragment.length() < 1)
                    continue;
                QTextCursor from(view->document());
                from.setPosition(fragment.position());
                QTextCursor to(view->document());
                to.setPosition(fragment.position() + fragment.length());
                const QRect a = view->cursorRect(from);
                const QRect b = view->cursorRect(to);
                if (a.top() != b.top())
                    continue; // a link broken over two lines
                const QPoint middle((a.left() + b.left()) / 2, a.center().y());
                if (!port->rect().contains(middle))
                    continue;
                const QPoint screen = port->mapToGlobal(middle);
                out << "welcomelink " << page << ' ' << shownLink(href) << ' ' << screen.x()
                    << ' ' << screen.y() << '\n';
            }
    }
}

} // namespace kvx
