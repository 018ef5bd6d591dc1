#pragma once

// The chart a generated organisation made: the benchmarks of the chart view open its first
// chart's sub-chart.

#include "Corvalin/Model/DataUnknown.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <cstddef>

namespace kvx::bench {

/// The sub-chart of the first chart `generator` built, in `subChart`; false where it built none.
inline bool GeneratedSubChart(const test::COrgGenerator &generator, XPtr<XChSubChart> &subChart)
{
    if (generator.Charts().empty())
        return false;
    auto *owner = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
    return owner && owner->GetChartSubChart(&subChart);
}

/// The share of `chart`'s boxes that show at least one field; `boxCount` gets their number.
inline double TextShare(CTessarin &chart, std::size_t &boxCount)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::size_t shown = 0, all = 0;
    for (CZTBox *box : list) {
        ++all;
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo())
            for (CZTBoxElement *element : info->GetElementList())
                if (element->GetType() == zteField) {
                    ++shown;
                    break;
                }
    }
    boxCount = all;
    return all ? double(shown) / double(all) : 0;
}

} // namespace kvx::bench
