// The minimised ribbon: the tab row alone, a page shown under it while the user works in it.

#include "Sharvel/Ribbon/RibbonBar.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

namespace kvx::nmZTUI::Ribbons {

void CRibbonBar::SetMinimized(bool minimized)
{
    if (minimized == m_minimized)
        return;
    hideKeyTips();
    showPageWhileMinimized(false);
    m_minimized = minimized;
    m_pages->setVisible(!minimized);
}

void CRibbonBar::onTabClicked(int index)
{
    if (!m_minimized || index < 0)
        return;
    // The page shown goes with a second click on its tab; another tab shows its own page.
    showPageWhileMinimized(!(m_peeking && index == m_tabs->currentIndex()));
}

void CRibbonBar::showPageWhileMinimized(bool show)
{
    if (show == m_peeking || (show && !m_minimized))
        return;
    m_peeking = show;
    m_pages->setVisible(show);
    if (show)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool CRibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_peeking && event->type() == QEvent::MouseButtonRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A click on the tab row is the tab's own (it shows another page or ends this one);
        // any other click, a command of the page among them, ends the page once it is done.
        if (widget && !(widget == m_tabs || m_tabs->isAncestorOf(widget)))
            QMetaObject::invokeMethod(
                this, [this] { showPageWhileMinimized(false); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvx::nmZTUI::Ribbons
