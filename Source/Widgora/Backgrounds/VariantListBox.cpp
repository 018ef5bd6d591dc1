#include "Widgora/Backgrounds/VariantListBox.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace kvx {

CVariantListBox::CVariantListBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(80, 80);
}

CVariantListBox::~CVariantListBox() = default;

void CVariantListBox::reset(int count, int cellWidth, int cellHeight)
{
    m_kind = bkGradient;
    m_count = std::max(0, count);
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_selected = -1;
    update();
}

void CVariantListBox::setKind(std::int32_t kind)
{
    m_kind = kind;
    update();
}

void CVariantListBox::setColours(std::uint32_t colour, std::uint32_t colour2, std::int32_t style,
                                 std::int32_t twoColourFlag, bool redraw)
{
    m_colour = colour;
    m_colour2 = colour2;
    m_style = style;
    m_twoColour = twoColourFlag;
    if (redraw)
        update();
}

void CVariantListBox::setVariantCount(int count)
{
    m_count = std::max(0, count);
    if (m_selected >= m_count)
        m_selected = m_count - 1;
    update();
}

void CVariantListBox::layOut()
{
    const QRect client = contentsRect();
    m_cellWidth = client.width() / 2;
    m_cellHeight = client.height() / 2;
    update();
}

void CVariantListBox::setSelectedIndex(int index)
{
    m_selected = index >= 0 && index < m_count ? index : -1;
    update();
}

QRect CVariantListBox::cellRect(int index) const
{
    if (index < 0 || index >= m_count || m_cellWidth <= 0 || m_cellHeight <= 0)
        return {};
    const QRect client = contentsRect();
    return QRect(client.left() + (index % 2) * m_cellWidth,
                 client.top() + (index / 2) * m_cellHeight, m_cellWidth, m_cellHeight);
}

CBackground CVariantListBox::cellValue(int index) const
{
    CBackground value;
    value.SetType(bkGradient);
    value.m_color = m_colour;
    value.m_secondColor = m_colour2;
    value.m_gradientStyle = m_style;
    value.m_gradientFlags = m_twoColour;
    value.m_gradientVariant = static_cast<std::uint8_t>(index);
    return value;
}

void CVariantListBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().base());
    if (m_kind != bkGradient)
        return;
    for (int index = 0; index < m_count; ++index) {
        const QRect cell = cellRect(index);
        if (cell.isEmpty())
            continue;
        const QRect inner = cell.adjusted(4, 4, -4, -4);
        if (inner.isEmpty())
            continue;
        {
            painter.save();
            painter.setClipRect(inner);
            zt::gfx::QtCanvas canvas(painter);
            zt::gfx::GdiDc dc(canvas);
            const zt::platform::Rect fill{inner.left(), inner.top(), inner.right() + 1,
                                          inner.bottom() + 1};
            CZTBoxStyle::DrawBackground(dc, cellValue(index), fill, fill, nullptr);
            painter.restore();
        }
        if (index == m_selected) {
            QPen pen(palette().highlight().color(), 2);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
    }
}

void CVariantListBox::choose(int index)
{
    if (index < 0 || index >= m_count)
        return;
    m_selected = index;
    update();
    if (m_handler)
        m_handler();
}

void CVariantListBox::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    for (int index = 0; index < m_count; ++index)
        if (cellRect(index).contains(event->position().toPoint())) {
            choose(index);
            return;
        }
    QFrame::mousePressEvent(event);
}

void CVariantListBox::keyPressEvent(QKeyEvent *event)
{
    const int start = std::max(0, m_selected);
    switch (event->key()) {
    case Qt::Key_Left: choose(m_selected < 0 ? 0 : start - 1); return;
    case Qt::Key_Right: choose(m_selected < 0 ? 0 : start + 1); return;
    case Qt::Key_Up: choose(m_selected < 0 ? 0 : start - 2); return;
    case Qt::Key_Down: choose(m_selected < 0 ? 0 : start + 2); return;
    default: QFrame::keyPressEvent(event); return;
    }
}

void CVariantListBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

} // namespace kvx
