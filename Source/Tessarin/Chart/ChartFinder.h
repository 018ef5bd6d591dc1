#pragma once

// CChartFinder: finds the element of a chart that shows a model object (IChartFinder): a
// position's node through the index of the nodes by position that the nodes keep, a field, a
// picture, a connector's segment, a free object, a comment, a legend item, a line label, the
// title or a header or footer item; and lists the chart's boxes by visibility. It keeps nothing
// but the chart it asks, which owns it and hands it out (CTessarin::Finder). Every answer is
// null, or an empty list, when nothing matches.

#include "Tessarin/Elements/ChartFinder.h"

namespace zt {
class IZtImage;
}

namespace kvx {

class CZTBox;
class CZTConnectorSegment;
class CZTElement;
class CZTField;
class CZTFreeObj;
class CZTFreeObjBox;
class CZTLegend;
class CZTLegendItem;
class IElementHost;
class XChConnector;
class XChField;
class XObj;
template <class T> class CZTElementListT;
using CZTBoxList = CZTElementListT<CZTBox>;

class CChartFinder final : public IChartFinder
{
public:
    explicit CChartFinder(IElementHost &chart)
        : m_chart(chart)
    {}
    CChartFinder(const CChartFinder &) = delete;
    CChartFinder &operator=(const CChartFinder &) = delete;

    /// The element that shows `object`: a box (its record boxes too with
    /// `includeRecordBoxes`), a field, a connector's segment, an aux line, a free object, a
    /// legend item, a line label, the title or a header or footer item.
    CZTElement *Find(XObj *object, bool includeRecordBoxes);
    CZTComment *FindComment(XChDrawing *drawing) override;
    /// The free object (the box, or any) that shows `drawing` (the master page's in
    /// master-page mode).
    CZTFreeObjBox *FindFreeObjBox(XChDrawing *drawing);
    CZTFreeObj *FindFreeObj(XChDrawing *drawing);
    /// The node of `position`, exactly as FindFirstOf with `flags` would find it.
    CZTGroupBox *FindBox(XChPosition *position, int flags) override;
    CZTGroupBox *FindBox(long positionId, int flags);
    CZTConnectorSegment *FindConnectorSegment(XChConnector *connector, bool withHidden);
    /// The element of `field` in its box's content, and of the first picture showing `image`.
    CZTField *FindField(XChField *field, int flags);
    CZTField *FindPicture(const zt::IZtImage *image);
    static CZTLegendItem *FindLegendItem(XObj *object, CZTLegend *legend);

    // Box lists by visibility; each appends and answers whether the list holds any box
    bool GetVisiblePositions(CZTBoxList &list);
    bool GetHiddenBoxes(CZTBoxList &list);
    bool IsHiddenBoxes();

private:
    CZTGroupBox *findBoxByWalk(XChPosition *position, int flags);

    IElementHost &m_chart;
};

} // namespace kvx
