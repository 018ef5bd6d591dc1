#pragma once

// The detail records of a hit on a box (made by CZTBox::CreateElHitTestInfo): which part of
// the box the point lies on, the label or field found there with its rectangle and hot-spot
// id, and for the dotted-report list the row; for a multi-record box also the record box
// (the head box itself for its head part) and the part of that record that was hit.

#include "Tessarin/Elements/ElHitTestInfo.h"

namespace kvx {

class CZTBox;
class CZTLabel;

/// Hit types of a box's parts.
inline constexpr EHitTestType htPicture = EHitTestType(13);
inline constexpr EHitTestType htRecord = EHitTestType(16);
inline constexpr EHitTestType htExpand = EHitTestType(17);
inline constexpr EHitTestType htCollapse = EHitTestType(18);
inline constexpr EHitTestType htDownDrill = EHitTestType(19);
inline constexpr EHitTestType htUpDrill = EHitTestType(20);
inline constexpr EHitTestType htDotReport = EHitTestType(24);
inline constexpr EHitTestType htCommentMark = EHitTestType(25);

class CBoxHitTestInfo : public CElHitTestInfo
{
public:
    explicit CBoxHitTestInfo(EHitTestType type = htBody)
        : CElHitTestInfo(type)
    {}

    int GetHotSpotID() const override { return m_hotSpotId; }
    int GetDotReportOrder() const override { return m_dotReportRow; }

    /// The label or field under the point; null for none.
    CZTLabel *m_element = nullptr;
    CDRect m_elementRect;
    int m_hotSpotId = -1;
    int m_dotReportRow = 0;
};

class CMRBChildHitTestInfo : public CBoxHitTestInfo
{
public:
    CMRBChildHitTestInfo()
        : CBoxHitTestInfo(htRecord)
    {}

    /// A link when the record itself or the part of the record under the point is one.
    bool IsLink() const override { return GetType() == htLink || m_innerType == htLink; }

    /// The record box hit, or the head box for its head part.
    CZTBox *m_record = nullptr;
    /// The part of the record hit (a label type: 0, 9, 11 or 13).
    EHitTestType m_innerType = htBody;
};

} // namespace kvx
