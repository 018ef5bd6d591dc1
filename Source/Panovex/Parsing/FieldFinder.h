#pragma once
// IFieldFinder: how the criteria text parser resolves a bracketed name when its caller keeps
// its own list of names (a report's columns, a criteria editor's named items) instead of the
// chart's field definitions.

#include <QtCore/QString>

namespace kvx {

class XObj;

class IFieldFinder
{
public:
    /// The object that `name` stands for (a field definition or an item standing in for one),
    /// valid while the caller's list lives; null when the name is unknown.
    virtual XObj *FindField(const QString &name) = 0;

protected:
    ~IFieldFinder() = default;
};

} // namespace kvx
