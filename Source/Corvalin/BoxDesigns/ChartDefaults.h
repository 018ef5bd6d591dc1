#pragma once

// CChartDefaults: the default looks a chart offers and changes by kind: the project's
// drawing defaults per drawing type, the box item of the chart's level-0 box design, the
// items of the chart's box designs per field and the items of its sub-chart design. Reads
// hand the looks to a sink; every change is a property command, so it is one undoable step.

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CChart;
class CDataUnknown;
class IXPropSelector;
class IXPropSink;

class CChartDefaults
{
public:
    /// The drawing type that stands for every drawing.
    static constexpr int allDrawings = -1;
    /// The field id that stands for the box itself.
    static constexpr int wholeBox = -1;
    /// The level that stands for every box design of the chart.
    static constexpr int everyLevel = -1;

    explicit CChartDefaults(CChart &chart)
        : m_chart(chart)
    {}

    /// Hands the looks the project's drawing defaults keep for drawings of `type` to `sink`,
    /// as `filter` lets them; nothing without such defaults.
    void EnumDrawingDefaultProps(int type, IXPropSink *sink, IXPropSelector *filter);
    void EnumAllDrawingDefaultProps(IXPropSink *sink, IXPropSelector *filter);
    /// Hands the looks of the box item of the level-0 box design (made when missing) to `sink`.
    void EnumBoxDefaultProps(IXPropSink *sink, IXPropSelector *filter);

    /// Gives `property` to the item of field `fieldId` (wholeBox: the box) of the box design of
    /// `level` (everyLevel: of every box design) where that item holds the property's kind.
    /// False for a null property or a kind such an item may not hold; true otherwise, whether
    /// or not an item took it.
    bool SetDesignFieldProp(int level, int fieldId, XProperty *property);
    /// Gives `property` to the sub-chart design's item for the sub-chart (`which` -1) or for
    /// the titles of type `which`. True only when an item took it.
    bool SetSubChartDesignProp(int which, XProperty *property);
    /// Gives `property` to the project's drawing default for drawings of `type`. True only
    /// when an item took it.
    bool SetDrawingDefaultProp(int type, XProperty *property);
    bool SetAllDrawingsDefaultProp(XProperty *property);

private:
    /// Applies `property` to `item` as one property command; false when nothing ran.
    bool applyTo(CDataUnknown *item, XProperty *property);

    CChart &m_chart;
};

} // namespace kvx
