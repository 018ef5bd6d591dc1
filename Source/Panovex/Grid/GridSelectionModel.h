#pragma once
// The grid's selection model: besides the view's selection it keeps the selection areas as
// they were made, in order and overlapping where the user or a caller made them overlap (the
// view's own ranges split an area added over selected cells and reorder them). A drag that
// grows the area its press made replaces that area; a toggle or a deselection, and a change of
// the table's shape or of its rows' order (a sort), take the view's ranges as the areas.

#include <QtCore/QItemSelectionModel>
#include <QtCore/QRect>

#include <vector>

namespace kvx {

class CGridSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    explicit CGridSelectionModel(QAbstractItemModel *model, QObject *parent = nullptr);

    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
    void reset() override;

    /// The areas as (left, top, right, bottom) rectangles, inclusive, in order.
    const std::vector<QRect> &Areas() const { return m_areas; }

private:
    void takeViewRanges();

    std::vector<QRect> m_areas;
    /// Where the areas that a select with the Current flag replaces start (-1: none).
    int m_currentFrom = -1;
};

} // namespace kvx
