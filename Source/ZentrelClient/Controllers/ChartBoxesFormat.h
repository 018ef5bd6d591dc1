#pragma once
// CChartBoxesFormat: a format sheet's list given to every box of the shown sub-chart or of
// the whole chart (the select tool's scopes "active sub-chart" and "entire chart"): the boxes
// take the list's box looks (fill, border, shadow, sizing), their fields the kinds a field
// value takes (4 text style, 5 and 6), all in one step; and the list kept as the chart's
// defaults for new boxes (the box item of every box design; the text styles as every field's
// default), inside the caller's step.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CStdPropList;
class IElementHost;
class CZTModel;
class XChart;
class XObj;
class XProject;

class CChartBoxesFormat
{
public:
    /// The floating text and picture objects (drawings of a kind neither 0 nor 8) that the
    /// view's chart `elements` shows, or, without it, every one of the model chart `whole`.
    static std::vector<XPtr<XObj>> FloatingBoxesOf(IElementHost *elements, XChart *whole);
    /// The positions of every box the view's chart `elements` shows.
    static std::vector<XPtr<XObj>> PositionsOfShownChart(IElementHost *elements);
    /// The positions of every box of `chart` (from its main root down).
    static std::vector<XPtr<XObj>> PositionsOfChart(XChart *chart);
    /// The list's box looks to `positions` and its field kinds to `fields`, one step named
    /// `caption`; false (no step) when nothing took a change.
    static bool Apply(CZTModel &model, const std::vector<XPtr<XObj>> &positions,
                      const std::vector<XPtr<XObj>> &fields, CStdPropList &list,
                      const QString &caption, void *origin);
    /// The list kept as the chart's defaults, inside the caller's open step: with `boxes` its
    /// box looks as the box designs' box look and its picture look (6) as the default of every
    /// picture field, with `texts` its text kinds (4, 5) as the default of every field of the
    /// project. False when nothing was kept.
    static bool KeepDefaults(XChart *chart, XProject *project, CStdPropList &list, bool boxes,
                             bool texts);
};

} // namespace kvx
