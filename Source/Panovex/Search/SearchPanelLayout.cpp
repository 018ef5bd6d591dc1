// The Search panel's layout (the criteria editor and Search button at the top, the grid, the
// "Search What" row at the bottom), its painting and its Tab keys.

#include "Panovex/Search/SearchPanel.h"

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchTexts.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx {
namespace {

namespace st = nmSearchText;

constexpr int kMargin = 10;
constexpr int kGap = 5;
/// The narrowest the criteria editors are laid out.
constexpr int kEditorMinWidth = 300;

} // namespace

// ---- layout and painting ----

void CSearchPanel::Relayout()
{
    const int width = this->width();
    const int height = this->height();
    if (m_defineLink->isVisible()) {
        const QRect text = m_defineLink->GetTextRect();
        m_defineLink->MoveToCenter(QRect(0, 0, width, std::max(height, text.height())));
    }
    if (!m_project || !isPanelCreated()) {
        if (m_grid)
            m_grid->hide();
        if (m_stateListener)
            m_stateListener();
        return;
    }
    int top = kGap;
    const int editorWidth = std::max(kEditorMinWidth, width - 2 * kMargin);
    if (CExpressionCtrl *editor = CurrentEditor()) {
        const int editorHeight = editor->sizeHint().height();
        editor->setGeometry(kMargin, top, editorWidth, editorHeight);
        top += editorHeight + kGap;
    }
    const QSize button = m_searchButton->sizeHint();
    const QRect modeText = m_modeLink->GetTextRect();
    int buttonLeft = kMargin + editorWidth - button.width();
    m_modeLink->setGeometry(kMargin, top + button.height() - modeText.height() - 2,
                            modeText.width() + 4, modeText.height() + 2);
    buttonLeft = std::max(buttonLeft, m_modeLink->geometry().right() + 1);
    m_searchButton->setGeometry(buttonLeft, top, button.width(), button.height());
    top += button.height() + kGap;
    // The bottom row: "Search What:" and its box at the left, the two links beside them.
    const QSize combo = m_searchWhat->sizeHint();
    const QSize label = m_searchWhatLabel->sizeHint();
    const int comboTop = height - kGap - combo.height();
    m_searchWhat->setGeometry(kMargin, comboTop, std::max(combo.width(), 120), combo.height());
    m_searchWhatLabel->setGeometry(kMargin, comboTop - label.height() - 2, label.width(),
                                   label.height());
    const int linksLeft = m_searchWhat->geometry().right() + kGap + 4;
    const QRect dragText = m_dragLink->GetTextRect();
    const QRect subText = m_subchartsLink->GetTextRect();
    m_dragLink->setGeometry(linksLeft, comboTop - dragText.height() - 2, dragText.width() + 4,
                            dragText.height() + 2);
    m_subchartsLink->setGeometry(linksLeft, comboTop + combo.height() - subText.height() - 2,
                                 subText.width() + 4, subText.height() + 2);
    const int bottom = m_searchWhatLabel->geometry().top() - kGap;
    if (m_grid) {
        m_grid->setGeometry(kMargin, top, std::max(0, width - 2 * kMargin),
                            std::max(0, bottom - top));
        m_grid->setVisible(!ShowsNoResultsMessage());
    }
    update();
    if (m_stateListener)
        m_stateListener();
}

void CSearchPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void CSearchPanel::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!ShowsNoResultsMessage() || !m_grid)
        return;
    // After the Search button found nothing: the message where the results would stand.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(16);
    font.setItalic(true);
    font.setUnderline(true);
    painter.setFont(font);
    painter.drawText(m_grid->geometry(), Qt::AlignCenter | Qt::TextWordWrap,
                     searchString(st::kNoResults));
}

bool CSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Tab between the Search button, the criteria and "Search What": from the button into the
    // criterion's first box, back from it to "Search What"; from "Search What" to the button,
    // back to the criterion's last box that takes input.
    if (event->type() != QEvent::KeyPress || (watched != m_searchButton && watched != m_searchWhat))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    CExpressionCtrl *editor = CurrentEditor();
    if (!editor)
        return QWidget::eventFilter(watched, event);
    QWidget *next = nullptr;
    if (watched == m_searchButton)
        next = back ? static_cast<QWidget *>(m_searchWhat)
                    : static_cast<QWidget *>(editor->fieldBox(0));
    else if (!back)
        next = m_searchButton;
    else if (m_standardMode)
        next = editor->contentsBox(0)->isEnabled() ? static_cast<QWidget *>(editor->contentsBox(0))
                                                   : static_cast<QWidget *>(editor->comparisonBox(0));
    else
        next = editor->matchWholeWord();
    if (!next)
        return QWidget::eventFilter(watched, event);
    next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}


} // namespace kvx
