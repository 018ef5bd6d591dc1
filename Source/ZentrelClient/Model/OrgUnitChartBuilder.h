#pragma once
// COrgUnitChartBuilder: an org-unit chart built in a fresh project: one box per sub-chart of a
// chart (an organisational unit) down to a depth below its top sub-chart, each box carrying the
// sub-chart's name in the text field "OrgUnit Field" and, on request, its "Headcount": the
// number of positions of the sub-chart and of the sub-charts below it that the chart takes
// (a child's top box is counted once, in the sub-chart it hangs from).
//
// The source is read once, on the user-interface thread (Snapshot); the build (BuildOrgUnitChart,
// the progress dialog's worker) then touches only the new project. An abort in the dialog stops
// the build at the next sub-chart; the caller then drops the project.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace DProgress {
class IProgressDlg;
}

namespace kvx {

class CPosition;
class XChSubChart;
class XProject;

class COrgUnitChartBuilder
{
public:
    /// One sub-chart of the source: its name, the positions it shows, the sub-charts below.
    struct SUnit
    {
        QString name;
        int positions = 0;
        std::vector<SUnit> children;
    };

    /// The sub-charts from `top` down to `depth` levels below it (read on the caller's
    /// thread; null `top`: an empty unit).
    static SUnit Snapshot(XChSubChart *top, int depth);
    /// The number of levels of sub-charts below `top` (0 without any).
    static int DepthBelow(XChSubChart *top);

    /// A build of `source` into `project` (one reference held): no boxes yet.
    COrgUnitChartBuilder(XProject *project, SUnit source, int depth, bool headcount);
    ~COrgUnitChartBuilder();

    /// The fields of the new project: every field it came with removed, then "OrgUnit Field"
    /// (and "Headcount" with a headcount); false when they cannot be made.
    bool PrepareFields();
    /// The progress worker (`builder` is the builder): -1 without dialog or builder, else 0;
    /// the dialog is finished and closed at the end.
    static int BuildOrgUnitChart(DProgress::IProgressDlg *dialog, void *builder);
    /// Builds the boxes below the new chart's top (whose template subordinates go first),
    /// leaving the project no undo history; whether it ran to its end (false: aborted, or no
    /// chart to build in).
    bool Build(DProgress::IProgressDlg *dialog);

    XProject *Project() const { return m_project.Get(); }
    long OrgUnitFieldId() const { return m_orgUnitField; }
    long HeadcountFieldId() const { return m_headcountField; }
    /// The number of units the build makes.
    static int UnitCount(const SUnit &unit, int depth);

private:
    /// The box of `unit` below `parent` and, recursively, those of its children: the
    /// headcount minus 1 with a headcount, else 0; -1 when the user aborted.
    int BuildOrgUnitBranch(CPosition *parent, const SUnit &unit, int depth,
                           DProgress::IProgressDlg *dialog);
    long NewField(const QString &name, int typeWord);

    XPtr<XProject> m_project;
    SUnit m_source;
    int m_depth;
    bool m_headcount;
    long m_orgUnitField = -1;
    long m_headcountField = -1;
    bool m_aborted = false;
};

} // namespace kvx
