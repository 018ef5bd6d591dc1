#pragma once
// The find callback of a chart view: what the find engine asks of the chart a view shows while
// it searches and replaces. Derived views that search their chart make one; the extended view
// keeps it. The engine brackets the changes of a replacement in begin and end pairs (which
// nest), and hands its hits over to be selected; each answer here does nothing.

#include <QtCore/QString>

namespace kvx {
class XChPosition;
class XChSubChart;
} // namespace kvx

namespace nsFind {

class IFindCallback
{
public:
    virtual ~IFindCallback() = default;

    /// The changes up to the matching end form one step named `name` (pairs nest).
    virtual void BeginTransaction(const QString &name) { (void)name; }
    virtual void EndTransaction() {}
    /// A hit in `subChart`: the view shows it. False when it cannot.
    virtual bool SelectSubChart(kvx::XChSubChart *subChart) { return (void)subChart, false; }
    /// A hit in the box of `position`: the view selects it. False when it cannot.
    virtual bool SelectPosition(kvx::XChPosition *position) { return (void)position, false; }
    /// What the engine tells the user (nothing found, the count replaced).
    virtual void ShowMessage(const QString &text) { (void)text; }
};

} // namespace nsFind
