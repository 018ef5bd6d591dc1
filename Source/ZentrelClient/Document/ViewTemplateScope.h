#pragma once
// CViewTemplateScope: a design, box or branch template file applied to a part of the chart a
// chart window shows, without a dialog: to the boxes selected in it (apply mode 0), the
// sub-chart it shows (6), the sub-charts ticked in the Sub-charts panel (7) or the whole chart
// (8). A design template gives its box design and branch formats, a box template its box
// design, a branch template its branch formats; the boxes of the part take the looks of their
// own levels as their own (the whole chart's level designs for mode 8). What is taken is one
// undo step "Apply template"; a file that is no such template, an empty part or a mode of
// another value changes nothing and leaves no step. This is what the Templates panel, a
// template dropped on the chart and the box-template gallery apply through.

#include <QtCore/QString>

namespace kvx {

class CZentrelView;

class CViewTemplateScope
{
public:
    explicit CViewTemplateScope(CZentrelView &view);

    /// Applies the template at `path` to the part `mode` (nmTemplateApply) names; true when the chart took it.
    bool Apply(const QString &path, int mode);

private:
    CZentrelView &m_view;
};

} // namespace kvx
