#pragma once
// CViewChartCommands: the chart window's commands on its chart and its project rather than on
// the selection: Delete Chart (never the last chart of the file; a chart whose changes are
// tracked asks before the tracking ends), Rename Chart (the name checked against the other
// charts), Protect Project (a password set, or taken away when typed again), Print Preview,
// Export Data and the quick export to a spreadsheet, Project Properties. The view registers
// them in its own table; each acts on the view's chart through its document's chart model, one step per
// change (protection is kept out of the undo history and marks the document modified).

#include <QtCore/QString>

namespace kvx {

class CZentrelView;
class XChart;

class CViewChartCommands
{
public:
    explicit CViewChartCommands(CZentrelView &view);

    /// Registers the commands in the view's table.
    void Register();

    /// Deletes the view's chart after asking; the deletion itself runs once the command has
    /// returned (the view goes with its chart). False when nothing is to be deleted.
    bool DeleteChart();
    /// Renames the view's chart through the rename dialog; false when nothing changed.
    bool RenameChart();
    /// The project properties sheet (CProjectProps: its Summary and Contents pages); on OK
    /// the Summary's changes in one step; false when nothing changed.
    bool ProjectProperties();
    /// Sets or takes away the project's password; false when nothing changed.
    bool ProtectProject();

    /// Whether `name` may name `chart`: not empty nor only spaces, and no other chart of the same scenario
    /// named so (letter case counts). Unless `quiet`, a refusal says why (624 or 387).
    static bool CheckChartName(XChart *chart, const QString &name, bool quiet);

private:
    CZentrelView &m_view;
};

} // namespace kvx
