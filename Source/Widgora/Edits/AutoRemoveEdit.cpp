#include "Widgora/Edits/AutoRemoveEdit.h"

#include "Corvalin/Styles/TextStyle.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>

#include <algorithm>
#include <cstdlib>

namespace kvx {

CAutoRemoveEdit::CAutoRemoveEdit(QWidget *parent)
    : CDblEd(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_unchanged = false; });
}

CAutoRemoveEdit::~CAutoRemoveEdit()
{
    if (m_savedFont) {
        setFont(*m_savedFont);
        m_savedFont.reset();
    }
}

bool CAutoRemoveEdit::update()
{
    if (m_unchanged)
        return true;
    m_unchanged = true;
    int answer = 0;
    emit autoEditDone(EAutoEditAction::Commit, this, &answer);
    if (answer < 0) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return false;
    }
    return true;
}

bool CAutoRemoveEdit::event(QEvent *event)
{
    // Return and Escape belong to the edit while it shows, not to the dialog's buttons.
    if (event->type() == QEvent::ShortcutOverride && isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return CDblEd::event(event);
}

void CAutoRemoveEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!update())
        return;
    hide();
}

void CAutoRemoveEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (update())
            hide();
        return;
    case Qt::Key_Escape: {
        event->accept();
        m_unchanged = true;
        hide();
        int ignored = 0;
        emit autoEditDone(EAutoEditAction::Cancel, this, &ignored);
        return;
    }
    default:
        // Any text: the number edit's filter is passed by.
        QLineEdit::keyPressEvent(event);
        event->accept();
        return;
    }
}

void CAutoRemoveEdit::SetTextStyle(const CTextStyle &style, bool redraw)
{
    Qt::Alignment horizontal = Qt::AlignHCenter;
    switch (style.m_alignment & CTextStyle::alignHorzMask) {
    case CTextStyle::alignLeft:
        horizontal = Qt::AlignLeft;
        break;
    case CTextStyle::alignRight:
        horizontal = Qt::AlignRight;
        break;
    default:
        break;
    }
    if ((alignment() & Qt::AlignHorizontal_Mask) != horizontal) {
        // The editor made again with the other alignment: same id and text, nothing pending.
        const QString text = this->text();
        setAlignment((alignment() & ~Qt::AlignHorizontal_Mask) | horizontal);
        setText(text);
        m_unchanged = true;
    }
    if (!m_savedFont)
        m_savedFont = font();
    QFont made(style.FaceName());
    const int points = std::abs(style.m_font.lfHeight);
    const int dpi = std::max(1, logicalDpiX());
    if (points > 0)
        made.setPixelSize(std::max(1, (points * dpi + 36) / 72));
    if (style.m_font.lfWeight > 0)
        made.setWeight(QFont::Weight(std::clamp(int(style.m_font.lfWeight), 1, 1000)));
    made.setItalic(style.m_font.lfItalic != 0);
    made.setUnderline(style.m_font.lfUnderline != 0);
    made.setStrikeOut(style.m_font.lfStrikeOut != 0);
    m_ownFont = made;
    setFont(m_ownFont);
    if (redraw)
        QWidget::update();
}

} // namespace kvx
