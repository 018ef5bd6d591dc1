#pragma once
// A rule of a generated chart, made as a user makes one: its criteria with a condition, and the
// list of its box design in which a test then sets the looks the rule gives.

#include "ChartTestSupport.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>

namespace kvx {
class CClampingItem;
class CDesignList;
} // namespace kvx

namespace kvx::test {

/// Makes the criteria of id `id`, whose condition is `condition` (none, so that it holds
/// everywhere, when empty; set in a step of its own), and takes the chart's rule for it into
/// `item` and its box design's default list into `list`. A fatal failure when one is missing.
void MakeChartRule(CGeneratedChart &org, int id, const QByteArray &condition,
                   XPtr<CClampingItem> &item, XPtr<CDesignList> &list);

} // namespace kvx::test
