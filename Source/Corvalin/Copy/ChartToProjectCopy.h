#pragma once

// CChartToProjectCopy: one chart copied into a new project, the clipboard form of copying a chart.
// The new project holds the chart's scenario and hierarchy (their own fields and the shared formats
// they use, none of their other content), the hierarchy's rule set, the project's design maps and
// criteria, and the chart with its boxes and the records and persons they show; the other charts of
// the scenario stay behind.

#include "Corvalin/Copy/CopyStorage.h"

namespace kvx {

class CChartToProjectCopy : public CCopyStorage
{
public:
    explicit CChartToProjectCopy(XObj *sourceProject);
    ~CChartToProjectCopy() override;

    /// A chart brings what it needs first; the project's collections (criteria, constants,
    /// expression groups, profiles, reports, directories, summaries) are added as they are;
    /// other objects of the engine's own classes are not added.
    void Add(XObj *object) override;

    bool BeginObject(int classId, int id, bool nested) override;

private:
    void addChart(CDataUnknown *chart);
};

} // namespace kvx
