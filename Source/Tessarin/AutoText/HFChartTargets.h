#pragma once

// The tags that read the chart and its sub-charts: the page number and page count (the
// sub-chart's place among its chart's sub-charts, unless the expansion gives the printed
// page), the sub-chart's name, path and outline number, the chart's name and its group.

#include "Tessarin/AutoText/HFTarget.h"

namespace kvx {

#define KVX_HF_TARGET(Class)                                                                   \
    class Class final : public CHFTarget                                                       \
    {                                                                                          \
    public:                                                                                    \
        Class();                                                                               \
        void GetTagValue(QString &out, unsigned short format,                                  \
                         XChSubChart *subChart) const override;                                \
    };

KVX_HF_TARGET(CHFPageNumberTarget)
KVX_HF_TARGET(CHFPagesTarget)
KVX_HF_TARGET(CHFSubchartTarget)
/// The names from the top sub-chart down to this one, joined by "/".
KVX_HF_TARGET(CHFSubchartPathTarget)
KVX_HF_TARGET(CHFChartTarget)
/// The chart's group; the model keeps no chart groups yet, so every chart shows the
/// placeholder of a chart without one, twelve no-break spaces.
KVX_HF_TARGET(CHFGroupTarget)
/// The outline number ("1.2.3"): the chart style's numbering start for the top sub-chart,
/// then each sub-chart's position under its parent times the numbering step.
KVX_HF_TARGET(CHFSubchartNumTarget)

} // namespace kvx
