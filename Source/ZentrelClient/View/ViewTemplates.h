#pragma once
// IViewTemplates: what the Views panel and a chart view that takes a dragged view ask of the
// program's documents (found through the application's service context): a view file applied
// to the whole chart of a chart view as one undo step "Apply Template", and the chart of a view
// saved as a new view file (a copy: the document keeps its own file).

#include <QtCore/QString>

namespace kvx {

class CZentrelView;

class IViewTemplates
{
public:
    /// Whether `view` (may be null) shows a chart a view may be applied to.
    virtual bool CanApplyView(CZentrelView *view) const = 0;
    /// The view file `path` applied to the whole chart of `view`; false when nothing was
    /// applied (the chart as it was).
    virtual bool ApplyView(CZentrelView &view, const QString &path) = 0;
    /// The chart of `view` saved to `path` as a view template; false when it was not saved.
    virtual bool SaveChartAsView(CZentrelView &view, const QString &path) = 0;
    /// The layout the chart of `view` had before its first view, written to a file whose path
    /// goes into `path`; false when the chart keeps none or the file could not be written.
    virtual bool WriteOriginalLayout(CZentrelView &view, QString &path) = 0;

protected:
    ~IViewTemplates() = default;
};

} // namespace kvx
