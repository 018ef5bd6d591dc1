#pragma once
// CViewTemplateApply: "Apply Template File" of the chart window (a command of its document,
// for the view current). The user picks a template
// file (".ztxt") in the open dialog with a chart preview (or a caller names one), the engine's
// template applier loads it and tells its type, and the apply dialog (CApplyTemplateDlg) says
// what the chart takes: a design template its box design, a branch template its branch
// formats, a chart template its look and feel (box design and branch formats: to the whole
// chart, the active sub-chart or the sub-charts selected in the Sub-charts panel) or its contents
// (constants, groups, profiles, reports, directories, conditional formats, chart rules, search,
// box layouts, master page and titles, design, branch formats; when the template and the
// project both have elements of the same name for a part taken, CApplyTemplatePrompt asks
// whether the project's are kept or overwritten). What is taken is one undo step
// "Apply Template"; a refusal on the way (the dialog, the field matching) leaves the chart as
// it was. A view file is taken as the Views panel takes it (no dialog; the chart's own layout
// kept before its first view, for "Original Layout"). A file that is missing, damaged or no
// template is said so and changes nothing.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CApplyTemplateDlg;
class CApplyTemplateFile;
class CZentrelView;
class XChart;
class XChSubChart;

class CViewTemplateApply
{
public:
    enum class EResult {
        Applied,    ///< the chart took the template, one step
        NothingDone, ///< the open dialog cancelled, no chart, nothing chosen to take
        NotATemplate, ///< the file could not be read as a template: said so, nothing changed
        Refused,    ///< a dialog or the field matching refused: nothing changed
    };

    explicit CViewTemplateApply(CZentrelView &view);

    /// Whether `view` (may be null) can take a template: it shows a chart that can be edited
    /// with a tool that is not read-only.
    static bool CanApply(CZentrelView *view);

    /// Applies the template at `path`, or the one the user picks when `path` is empty.
    EResult ApplyTemplateFile(const QString &path = {});
    /// The template file the open dialog gave; empty when it was cancelled.
    QString ChooseTemplateFile() const;
    /// The sub-charts of the view's chart selected in the Sub-charts panel (ticked, else the
    /// one the caret is on), in the chart's order; none without the panel.
    std::vector<XPtr<XChSubChart>> SelectedSubCharts() const;

private:
    EResult applyLooks(XChart *chart, CApplyTemplateFile &applier, int type,
                       const CApplyTemplateDlg &dialog);
    /// A view file: taken as the program's views are (IViewTemplates), without a dialog.
    EResult applyView(const QString &path);
    EResult applyContents(XChart *chart, CApplyTemplateFile &applier,
                          const CApplyTemplateDlg &dialog, const QString &path);

    CZentrelView &m_view;
};

} // namespace kvx
