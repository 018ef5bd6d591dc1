#include "Panovex/Controls/ZTBitmapButton.h"

#include <QtGui/QPainter>

namespace kvx {

CZTBitmapButton::CZTBitmapButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CZTBitmapButton::~CZTBitmapButton() = default;

void CZTBitmapButton::LoadBitmaps(const QImage &normal, const QImage &selected,
                                  const QImage &focus)
{
    if (!normal.isNull()) {
        m_normal = normal;
        m_composed = QImage(); // made again at the normal image's size
    }
    if (!selected.isNull())
        m_selected = selected;
    if (!focus.isNull()) {
        m_focus = focus;
    } else {
        initFocusRect();
        makeFocusImage();
    }
    updateGeometry();
    update();
}

void CZTBitmapButton::SetFlags(std::uint32_t flags)
{
    m_flags = 0;
    if ((flags & kFocusRect) == kFocusRect) {
        initFocusRect();
        m_flags |= kFocusRect;
    }
    if (flags & kTransparent) {
        initTransparent();
        m_flags |= kTransparent;
    }
    update();
}

void CZTBitmapButton::SetTransparentColor(const QColor &color)
{
    if (m_flags & kTransparent) {
        m_transparent = color;
        update();
    }
}

void CZTBitmapButton::SetFocusRect(const QRect &rect)
{
    m_focusRect = rect;
    m_flags |= kFocusRectGiven;
    makeFocusImage();
    update();
}

void CZTBitmapButton::SetSelectStatus(int status)
{
    m_selectStatus = status;
    update();
}

QSize CZTBitmapButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(16, 16) : m_normal.size();
}

void CZTBitmapButton::initFocusRect()
{
    if ((m_flags & kFocusRectGiven) == kFocusRectGiven)
        return;
    m_focusRect = QRect(3, 3, m_normal.width() - 6, m_normal.height() - 6);
}

void CZTBitmapButton::initTransparent()
{
    if (m_normal.isNull())
        return;
    m_transparent = m_normal.pixelColor(0, 0);
    m_flags |= kTransparentTaken;
}

void CZTBitmapButton::makeFocusImage()
{
    if (m_normal.isNull())
        return;
    m_focus = m_normal.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&m_focus);
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    // The rectangle's width and height count pixels; the outline runs on its last ones.
    painter.drawRect(m_focusRect.adjusted(0, 0, -1, -1));
}

void CZTBitmapButton::paintEvent(QPaintEvent *)
{
    if (m_normal.isNull())
        return;
    if (m_composed.isNull())
        m_composed = QImage(m_normal.size(), QImage::Format_ARGB32);

    const QImage *source = &m_normal;
    if ((isDown() || m_selectStatus != 0) && !m_selected.isNull())
        source = &m_selected;
    else if (!isEnabled() && !m_disabled.isNull())
        source = &m_disabled;
    else if (hasFocus() && !m_focus.isNull())
        source = &m_focus;

    m_composed.fill(palette().color(QPalette::Button));
    QImage keyed = source->convertToFormat(QImage::Format_ARGB32);
    if ((m_flags & kTransparentTaken) == kTransparentTaken && m_transparent.isValid()) {
        const QRgb key = m_transparent.rgba();
        for (int y = 0; y < keyed.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x) {
                if (line[x] == key)
                    line[x] = 0;
            }
        }
    }
    {
        QPainter composer(&m_composed);
        composer.drawImage(QPoint(0, 0), keyed, QRect(QPoint(0, 0), m_composed.size()));
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_composed);
}

} // namespace kvx
