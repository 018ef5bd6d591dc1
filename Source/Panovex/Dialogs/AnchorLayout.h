#pragma once
// CAnchorLayout: the resizing of a dialog's controls by anchors. Each control's top-left and
// bottom-right corners follow a resize of the dialog by a percentage (0 to 100) of the change
// of the client width and height: (0, 0) keeps a corner where it is, (100, 100) keeps it at
// the same distance from the bottom-right corner. The rectangles the controls have when the
// layout starts are the ones the anchors move from.

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <vector>

class QWidget;

namespace kvx {

class CAnchorLayout
{
public:
    /// Adds `control` with the percentages of its two corners (clamped to 0 to 100).
    void AddAnchor(QWidget *control, QPointF topLeft, QPointF bottomRight);
    /// Takes the present rectangles and `client` as the size the anchors move from.
    void Start(QSize client);
    /// Places every control for the client size `client`; nothing before Start.
    void Apply(QSize client) const;
    /// Forgets every control; the layout is not started again until Start.
    void Clear();
    bool IsStarted() const { return m_started; }
    std::size_t Count() const { return m_items.size(); }

private:
    struct Item
    {
        QPointer<QWidget> control;
        QPointF topLeft;
        QPointF bottomRight;
        QRect start;
    };
    std::vector<Item> m_items;
    QSize m_start;
    bool m_started = false;
};

} // namespace kvx
