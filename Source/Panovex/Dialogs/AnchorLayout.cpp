#include "Panovex/Dialogs/AnchorLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

double clampedPercent(double value)
{
    return std::clamp(value, 0.0, 100.0);
}

int anchorShift(int change, double percent)
{
    return int(std::lround(change * percent / 100.0));
}

} // namespace

void CAnchorLayout::AddAnchor(QWidget *control, QPointF topLeft, QPointF bottomRight)
{
    if (!control)
        return;
    Item item;
    item.control = control;
    item.topLeft = QPointF(clampedPercent(topLeft.x()), clampedPercent(topLeft.y()));
    item.bottomRight = QPointF(clampedPercent(bottomRight.x()), clampedPercent(bottomRight.y()));
    item.start = control->geometry();
    m_items.push_back(item);
}

void CAnchorLayout::Clear()
{
    m_items.clear();
    m_started = false;
}

void CAnchorLayout::Start(QSize client)
{
    m_start = client;
    for (Item &item : m_items)
        if (item.control)
            item.start = item.control->geometry();
    m_started = true;
}

void CAnchorLayout::Apply(QSize client) const
{
    if (!m_started)
        return;
    const int dx = client.width() - m_start.width();
    const int dy = client.height() - m_start.height();
    for (const Item &item : m_items) {
        if (!item.control)
            continue;
        const QPoint topLeft = item.start.topLeft() + QPoint(anchorShift(dx, item.topLeft.x()),
                                                             anchorShift(dy, item.topLeft.y()));
        const QPoint bottomRight =
            item.start.bottomRight() + QPoint(anchorShift(dx, item.bottomRight.x()),
                                              anchorShift(dy, item.bottomRight.y()));
        item.control->setGeometry(QRect(topLeft, bottomRight));
    }
}

} // namespace kvx
