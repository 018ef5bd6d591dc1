// The criteria editor's messages, its host's help id, its scrolling, and its keys and
// right-clicks when a search panel hosts it.

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/CriteriaTexts.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/SearchPanelHost.h"
#include "Platform/Prompter/Prompter.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>

namespace kvx {

using T = CriteriaTexts;

void CExpressionCtrl::message(std::uint32_t id, unsigned icon, QWidget *focus)
{
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (!m_showMessages)
        return;
    zt::platform::prompter().Message(this, T::Text(id), T::Text(T::kCaption),
                                     zt::platform::MB_OK, zt::platform::PromptIcon(icon));
}

int CExpressionCtrl::GetHelpID() const
{
    QWidget *host = parentWidget();
    if (dynamic_cast<CExtPropertyPage *>(host)) {
        for (QWidget *up = host->parentWidget(); up; up = up->parentWidget())
            if (auto *sheet = dynamic_cast<CExtPropertySheet *>(up))
                return sheet->GetHelpID();
        return 0;
    }
    if (auto *dialog = dynamic_cast<CHelpDlg *>(host))
        return dialog->GetHelpID();
    return 0;
}

void CExpressionCtrl::applyScrolling()
{
    // Outside the full form, an editor made smaller than its template in either direction
    // scrolls the template-sized form; otherwise the form is laid out for the editor's size.
    const bool scroll = scrolls();
    const Qt::ScrollBarPolicy bars = scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_scroller->setHorizontalScrollBarPolicy(bars);
    m_scroller->setVerticalScrollBarPolicy(bars);
    m_form->setMinimumSize(scroll ? m_templateSize : QSize(0, 0));
    updateGeometry();
}

void CExpressionCtrl::setNoNeedScroll()
{
    m_scrolling = false;
    applyScrolling();
}

QSize CExpressionCtrl::sizeHint() const
{
    return m_form->sizeHint();
}

QSize CExpressionCtrl::minimumSizeHint() const
{
    // A scrolling editor may be made as small as its scroll bars; any other keeps its form's
    // least size.
    return scrolls() ? m_scroller->minimumSizeHint() : m_form->minimumSizeHint();
}

void CExpressionCtrl::startSearch()
{
    if (m_searchPanel)
        m_searchPanel->Search();
}

void CExpressionCtrl::mousePressEvent(QMouseEvent *event)
{
    // A right-click on the editor outside its boxes (on its background or a label): the
    // search panel's result grid shows its menu, when the panel has a grid. A click on a box
    // that the box leaves to its parent is no click on the editor.
    QWidget *hit = childAt(event->position().toPoint());
    const bool onEditor = !hit || hit == m_rowsPane || hit == m_form ||
                          hit == m_scroller->viewport() || qobject_cast<QLabel *>(hit);
    if (event->button() == Qt::RightButton && onEditor && m_contextMenu && m_searchPanel &&
        m_searchPanel->ShowResultMenu(event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool CExpressionCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_searchPanel)
        return QWidget::eventFilter(watched, event);
    // An open list takes Enter before it is pressed (as a shortcut it overrides), and closes.
    if (qobject_cast<QAbstractItemView *>(watched)) {
        if (event->type() == QEvent::ShortcutOverride) {
            const int pressed = static_cast<QKeyEvent *>(event)->key();
            if (pressed == Qt::Key_Return || pressed == Qt::Key_Enter)
                m_pendingSearch = true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        for (int row = 0; row < std::min(2, LineCount()); ++row)
            if (watched == m_rows[row].contents->lineEdit() || watched == m_rows[row].contents) {
                startSearch();
                return true;
            }
        m_pendingSearch = true;
        return false;
    }
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (back && watched == m_rows[0].field && m_searchPanel->SearchButton()) {
        m_searchPanel->SearchButton()->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Tab && !back && m_searchPanel->SearchWhatBox()) {
        QWidget *last = m_mode == emSingle
                            ? (m_rows[0].contents->isEnabled()
                                   ? static_cast<QWidget *>(m_rows[0].contents)
                                   : static_cast<QWidget *>(m_rows[0].comparison))
                            : static_cast<QWidget *>(m_wholeWord);
        if (watched == last || (last == m_rows[0].contents && watched == m_rows[0].contents->lineEdit())) {
            m_searchPanel->SearchWhatBox()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvx
