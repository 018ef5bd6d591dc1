#include "Widgora/Pickers/ValueListPopup.h"

#include "Widgora/Pickers/PickerPictures.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace kvx::nmZTUI::Popup {

CValueListPopup::CValueListPopup(std::vector<SStyleRow> rows, int current, QWidget *owner)
    : CPopupBase(owner)
    , m_rows(std::move(rows))
    , m_current(current)
    , m_hot(current)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CValueListPopup::~CValueListPopup() = default;

void CValueListPopup::SetPictureSize(int size)
{
    m_pictureSize = std::max(1, size);
    m_rowHeight = std::max(int(kRowHeight), m_pictureSize + 4);
}

QPixmap CValueListPopup::pictureOf(const SStyleRow &row) const
{
    return PictureOf ? PictureOf(row, m_pictureSize) : CPickerPictures::Picture(row.icon, m_pictureSize);
}

QString CValueListPopup::nameOf(const SStyleRow &row) const
{
    return NameOf ? NameOf(row) : CStyleTables::Name(row.string);
}

void CValueListPopup::setHot(int row)
{
    if (row == m_hot)
        return;
    m_hot = row;
    update();
    if (HotChanged)
        HotChanged(row);
}

void CValueListPopup::Popup(const QPoint &at, int width)
{
    int textWidth = 0;
    for (const SStyleRow &row : m_rows)
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(nameOf(row)));
    const QSize size(std::max(width, textWidth + m_pictureSize + 16),
                     int(m_rows.size()) * m_rowHeight + 2);
    QRect rect(at, size);
    ClipWindowRect(rect);
    setGeometry(rect);
    show();
    setFocus(Qt::PopupFocusReason);
}

QRect CValueListPopup::RowRect(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return QRect(1, 1 + row * m_rowHeight, width() - 2, m_rowHeight);
}

void CValueListPopup::finish(int row)
{
    if (m_done)
        return;
    m_done = true;
    hide();
    const QPointer<CValueListPopup> self(this);
    const auto chosen = Chosen;
    const auto cancelled = Cancelled;
    if (row >= 0 && row < int(m_rows.size())) {
        if (chosen)
            chosen(row);
    } else if (cancelled) {
        cancelled();
    }
    if (self)
        self->deleteLater();
}

void CValueListPopup::DisposePopup()
{
    finish(-1);
}

void CValueListPopup::hideEvent(QHideEvent *event)
{
    CPopupBase::hideEvent(event);
    if (!m_done)
        finish(-1);
}

void CValueListPopup::mouseMoveEvent(QMouseEvent *event)
{
    const int row = (event->position().toPoint().y() - 1) / m_rowHeight;
    if (rect().contains(event->position().toPoint()) && row >= 0 && row < RowCount())
        setHot(row);
}

void CValueListPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    for (int row = 0; row < RowCount(); ++row)
        if (RowRect(row).contains(point)) {
            finish(row);
            return;
        }
    if (!rect().contains(point))
        finish(-1);
}

void CValueListPopup::keyPressEvent(QKeyEvent *event)
{
    const int count = RowCount();
    switch (event->key()) {
    case Qt::Key_Escape: finish(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: finish(m_hot); break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (count > 0)
            setHot(m_hot <= 0 ? count - 1 : m_hot - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (count > 0)
            setHot(m_hot < 0 || m_hot >= count - 1 ? 0 : m_hot + 1);
        break;
    default: CPopupBase::keyPressEvent(event); return;
    }
    event->accept();
}

void CValueListPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int row = 0; row < RowCount(); ++row) {
        const QRect line = RowRect(row);
        const bool hot = row == m_hot;
        if (hot)
            painter.fillRect(line, pal.color(QPalette::Highlight));
        if (row == m_current) {
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawRect(line.adjusted(0, 0, -1, -1));
        }
        const QPixmap picture = pictureOf(m_rows[std::size_t(row)]);
        if (!picture.isNull())
            painter.drawPixmap(QRect(line.left() + 2, line.top() + (m_rowHeight - m_pictureSize) / 2,
                                     m_pictureSize, m_pictureSize),
                               picture);
        painter.setPen(pal.color(hot ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(line.adjusted(m_pictureSize + 6, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         nameOf(m_rows[std::size_t(row)]));
    }
}

} // namespace kvx::nmZTUI::Popup
