#include "Panovex/Grid/GridSelectionModel.h"

namespace kvx {

CGridSelectionModel::CGridSelectionModel(QAbstractItemModel *model, QObject *parent)
    : QItemSelectionModel(model, parent)
{
    const auto shapeChanged = [this] { takeViewRanges(); };
    connect(model, &QAbstractItemModel::rowsRemoved, this, shapeChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, shapeChanged);
    connect(model, &QAbstractItemModel::modelReset, this, shapeChanged);
    // A sort moves the rows: the view's ranges have followed them (the base class keeps them
    // through the change before this runs).
    connect(model, &QAbstractItemModel::layoutChanged, this, shapeChanged);
}

void CGridSelectionModel::select(const QItemSelection &selection,
                                 QItemSelectionModel::SelectionFlags command)
{
    QItemSelectionModel::select(selection, command);
    if (command & (Toggle | Deselect)) {
        takeViewRanges();
        return;
    }
    if (command & Clear) {
        m_areas.clear();
        m_currentFrom = -1;
    }
    if (!(command & Select))
        return;
    // As in the view's own selection, a select with the Current flag replaces what the
    // select before it added (a drag growing the area its press made); any other starts anew.
    if ((command & Current) && m_currentFrom >= 0
        && m_currentFrom <= static_cast<int>(m_areas.size()))
        m_areas.resize(static_cast<std::size_t>(m_currentFrom));
    else
        m_currentFrom = static_cast<int>(m_areas.size());
    const int lastColumn = model()->columnCount() - 1;
    const int lastRow = model()->rowCount() - 1;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        QRect area(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
        if (command & Rows) {
            area.setLeft(0);
            area.setRight(lastColumn);
        }
        if (command & Columns) {
            area.setTop(0);
            area.setBottom(lastRow);
        }
        m_areas.push_back(area);
    }
}

void CGridSelectionModel::reset()
{
    QItemSelectionModel::reset();
    m_areas.clear();
    m_currentFrom = -1;
}

void CGridSelectionModel::takeViewRanges()
{
    m_areas.clear();
    m_currentFrom = -1;
    for (const QItemSelectionRange &range : selection())
        m_areas.emplace_back(QPoint(range.left(), range.top()),
                             QPoint(range.right(), range.bottom()));
}

} // namespace kvx
