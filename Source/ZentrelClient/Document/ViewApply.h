#pragma once
// CViewApply: the program's answer to the Views panel (IViewTemplates). A view file applied to
// a chart is taken without a dialog, as one undo step "Apply Template": a chart template gives
// the chart its box layouts, constants, groups, profiles, reports, directories, conditional
// formats, chart rules and stored searches (the chart's elements of the same names
// overwritten), and its box design when the application's template options say so (bit 1),
// its fields paired with the chart's without a question, and first the reports, constants,
// profiles, directories, stored search and criteria the previous template left removed when the
// options say so (bit 2), smart fields keeping their rules' criteria; a design or branch template gives
// the whole chart its box design or its branch formats. A file that is no template, a chart
// that cannot be changed or a refused warning about tracked changes leave the chart as it was.
// Before the first view a chart takes its own layout is kept in the chart (a copy of the chart
// as a template, in its chart style), in the same step; "Original Layout" writes it out to
// "userLayoutTempl.ztxt" of a folder of the program's own (readable by its user alone) and
// applies it, which empties it again and removes the file; the chart saved before its first
// view goes through such a folder too, removed with it.
// A chart saved as a view is a copy in the view file: the document keeps its own file.

#include "ZentrelClient/View/ViewTemplates.h"

#include <functional>
#include <memory>

class QTemporaryDir;

namespace kvx {

class CViewApply final : public IViewTemplates
{
public:
    /// `options` answers the application's template options when a view is applied.
    explicit CViewApply(std::function<int()> options = {});
    ~CViewApply();

    bool CanApplyView(CZentrelView *view) const override;
    bool ApplyView(CZentrelView &view, const QString &path) override;
    bool SaveChartAsView(CZentrelView &view, const QString &path) override;
    bool WriteOriginalLayout(CZentrelView &view, QString &path) override;

    /// The file the chart's stored layout is written to, to be applied (empty when the
    /// program's own folder cannot be made).
    QString OriginalLayoutPath();

private:
    std::function<int()> m_options;
    /// The folder of the written-out layout, made at its first use, removed with this.
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace kvx
