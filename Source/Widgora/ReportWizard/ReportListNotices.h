#pragma once
// What the report settings sheet's grids tell their page (INotifiedDlg), and what a list that
// moves its own rows by dragging tells its controller afterwards (IDragInfoController).

#include <QtCore/QString>

namespace kvx {

class INotifiedDlg
{
public:
    /// The grid `id`'s selection changed.
    virtual void OnListSelChanged(unsigned id) = 0;
    /// A row of grid `id` was dropped at `target` (the row count: after the last row).
    virtual void OnListRowMoved(unsigned id, long source, long target) = 0;
    /// An in-place edit of grid `id` ended with `text`; the page may change the text.
    virtual void OnListCellEdited(unsigned id, long column, long row, QString &text) = 0;

protected:
    ~INotifiedDlg() = default;
};

class IDragInfoController
{
public:
    /// A drag list has moved its rows.
    virtual void OnDragEnd() = 0;

protected:
    ~IDragInfoController() = default;
};

} // namespace kvx
