#pragma once
// IXPropEvent: the sink a property list carries for the format sheets: applying the list's
// properties, and the caption of the undo step an apply makes.

#include <QtCore/QString>

namespace kvx {

class CStdPropList;

class IXPropEvent
{
public:
    /// Applies the properties of `list`; false when nothing took them.
    virtual bool ApplyPropList(CStdPropList *list) = 0;
    /// The name of the step an apply makes.
    virtual QString UndoCaption() const { return {}; }

protected:
    ~IXPropEvent() = default;
};

} // namespace kvx
