#pragma once
// CConnectorDefault: line looks kept as the chart's defaults for its connectors. Of the looks
// given, only a line style, a line shadow and a line label style that define something count;
// each becomes the chart's default (its design defaults and every box without child boxes, as
// kvxutils::SetChartDefault spreads it), all in one undoable step "Change connector defaults".

#include <vector>

namespace kvx {

class CZTModel;
class XChart;
class XProperty;

class CConnectorDefault
{
public:
    /// Keeps the line looks of `properties` as `chart`'s defaults in one step; false when none
    /// of them is a line look that defines something, or without a model or chart.
    static bool Set(CZTModel *model, XChart *chart, const std::vector<XProperty *> &properties,
                    void *origin = nullptr);
    /// Whether `property` is a look Set keeps: a line kind with some member defined.
    static bool IsConnectorLook(const XProperty *property);
};

} // namespace kvx
