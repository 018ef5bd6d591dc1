#pragma once
// What the chart window's tests read back from a chart: the names of its undo steps.

#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QString>

#include <vector>

namespace kvx::test {

/// The names of the undo steps of `project`, the newest first.
inline std::vector<QString> undoNames(XProject *project)
{
    std::vector<QString> names;
    auto *chart = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> steps;
    if (!chart || !chart->GetUndoSteps(&steps) || !steps)
        return names;
    for (XPtr<XObj> step; steps->Next(step);) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        names.push_back(doing && doing->GetName() ? QString::fromUtf16(doing->GetName())
                                                  : QString());
    }
    return names;
}

} // namespace kvx::test
