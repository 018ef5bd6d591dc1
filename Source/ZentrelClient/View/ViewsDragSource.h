#pragma once
// IViewsDragSource: the Views panel as a chart view finds it (through the application's service
// context) when something is dragged over it: whether a drag carries one of the panel's views,
// and the view file it names.

#include <QtCore/QString>

class QMimeData;

namespace kvx {

class IViewsDragSource
{
public:
    /// Whether `data` is a drag of a view out of the panel's own list.
    virtual bool IsViewDrag(const QMimeData *data) const = 0;
    /// The view file the drag of `data` names; false when it names none.
    virtual bool GetViewFile(const QMimeData *data, QString &file) const = 0;

protected:
    ~IViewsDragSource() = default;
};

} // namespace kvx
