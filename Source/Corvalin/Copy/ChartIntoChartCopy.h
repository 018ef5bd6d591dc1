#pragma once

// CChartIntoChartCopy: a chart copied into another chart of the same scenario. When the target
// chart draws another hierarchy, the records, auxiliary-line formats and rule set of the source's
// hierarchy come along first, so every box of the copy shows a record of the same id.

#include "Corvalin/Copy/FullCopy.h"

namespace kvx {

class CChartIntoChartCopy : public CFullCopy
{
public:
    enum class EResult {
        Copied,
        NothingToCopy, ///< no source or target chart, or charts of different scenarios
    };

    explicit CChartIntoChartCopy(XObj *targetChart);

    EResult CopyFromChart(XObj *sourceChart);
};

} // namespace kvx
