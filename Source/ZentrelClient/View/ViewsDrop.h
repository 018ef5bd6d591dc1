#pragma once
// CViewsDrop: a view of the Views panel dragged over a chart view (the panel answers for its
// drags, IViewsDragSource). It is offered a copy wherever the view shows a chart that a view
// may be applied to, not on the master page; dropped, the view file is applied to the whole
// chart as one undo step (IViewTemplates).

#include <QtCore/Qt>

class QMimeData;

namespace kvx {

class CZentrelView;
class CZentrelViewBase;

class CViewsDrop
{
public:
    explicit CViewsDrop(CZentrelViewBase &view)
        : m_view(view)
    {}

    /// Whether `data` is a drag of the Views panel.
    bool Offers(const QMimeData *data) const;
    /// Copy when the view takes the dragged view, none otherwise.
    Qt::DropAction Effect(const QMimeData *data) const;
    /// The dragged view applied to the chart; false when nothing was applied.
    bool Drop(const QMimeData *data);

private:
    CZentrelView *chartView() const;

    CZentrelViewBase &m_view;
};

} // namespace kvx
