#pragma once
// CZTObjLists: the element lists the view's select targets are made of: branches, direct
// reports, anchored free objects and the boxes they are anchored to, connector segments, the
// lowest level; and the two answers they rest on (a co-manager's group head, a free object's
// anchor box).

#include "Tessarin/Elements/ZTElementLists.h"

#include <vector>

namespace kvx {

class CTessarin;
class CZTBox;
class CZTFreeObj;
class CZTGroupBox;

class CZTObjLists
{
public:
    static bool GetBranchList(CZTElementList &list, CZTBoxList *boxes);
    static bool GetDirectReportList(CZTElementList &list, CZTBoxList *boxes);
    /// The boxes free objects are anchored to: `freeObject`'s alone when it is anchored to a
    /// position, else those of every visible anchored object (a box once per object).
    static bool GetPositionsWithAnchoredList(CTessarin *chart, CZTElementList &list,
                                             CZTFreeObj *freeObject);
    /// The visible free objects anchored to a position (comments left out): to one of
    /// `boxes`' positions, or to any when `boxes` is none or empty.
    static bool GetAnchoredObjList(CTessarin *chart, CZTElementList &list, CZTBoxList *boxes);
    static bool GetConnectLineSegmentList(CTessarin *chart, CZTElementList &list, bool visible);
    static bool GetLowestLevelList(CTessarin *chart, CZTElementList &list);
    static int GetLowestLevel(const CZTBoxList &boxes);
    /// The boxes of `levels` among every position of the chart, visible and hidden (not the
    /// intermediate ones), in the chart's order; `lowest`, when given, the deepest level of
    /// them all (1 for none). False when the chart cannot list its positions.
    static bool GetLevelsList(CTessarin *chart, const std::vector<int> &levels,
                              CZTElementList &list, int *lowest);

    /// A co-manager stands for its group: the group's head, the co-box beside it that holds
    /// the subordinates the co-managers share (none without one); any other box for itself.
    static CZTGroupBox *GroupHead(CZTBox *box);
    /// The box of the position a free object is anchored to; none when it is anchored to none.
    static CZTBox *AnchorBox(CTessarin *chart, CZTFreeObj *object);
};

} // namespace kvx
