#include "Tessarin/Boxes/ZTBoxDropRules.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Model/ChartModel_p.h"

namespace kvx {

namespace {
bool dropHolds(const CDRect &rect, const CDPoint &point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

/// Branch styles whose members stand one under the other (before above, after below): the
/// vertical styles 6 to 19 and the assistant styles that list assistants in a column.
bool dropVerticalStyle(int style)
{
    if (style >= 6 && style <= 19)
        return true;
    switch (style) {
    case 21:
    case 53:
    case 85:
    case 117:
    case 149:
    case 181:
    case 213:
    case 245: return true;
    default: return false;
    }
}
} // namespace

bool CZTBoxDropRules::IsInsertBeforeEnable() const
{
    return m_box.IsHitPosition() && !m_box.IsClone();
}

bool CZTBoxDropRules::IsInsertAfterEnable() const
{
    return m_box.IsHitPosition() && !m_box.IsClone();
}

bool CZTBoxDropRules::IsInsertMRBChildEnable() const
{
    return !m_box.IsMRBInnerBox() && m_box.IsMultiRecord() && m_box.IsHitPosition() &&
           !m_box.IsClone();
}

bool CZTBoxDropRules::IsInsertAsChildEnable() const
{
    // A box whose children live in another sub-chart takes none here. A co-manager's new
    // children go to the node its co-managers share, which refuses them while the branch it
    // holds continues on a sub-chart of its own.
    if (m_box.GetChildSubChart() || !m_box.IsHitPosition())
        return false;
    XChPosition *related = ChartModelRelatedNode(m_box.GetRecord());
    return !(related && ChartModelNodeRefusesChild(related));
}

bool CZTBoxDropRules::IsHorizontalBeforeAfter() const
{
    // The style lives in the parent; the top box of a tree has none and counts as style 0.
    const int style = m_box.GetParent() ? m_box.GetGroupStyle() : 0;
    return !dropVerticalStyle(style);
}

CZTBoxDropRules::EDropAction CZTBoxDropRules::GetDropAction(const CDPoint &point,
                                                           bool noRecords) const
{
    const CDRect r = m_box.GetRect(false);
    const double w = r.Width(), h = r.Height();
    if (!dropHolds(r, point))
        return daNone;
    if (!noRecords) {
        if (IsInsertMRBChildEnable()) {
            if (m_box.IsSubboxMode()) {
                const CDRect s = m_box.Rects().GetFirstSubBoxRect();
                const double half = s.Height() / 2;
                if (s.top + half >= point.y)
                    return daBeforeUpper;
                if (point.y > s.bottom - half)
                    return daAfterLower;
            } else {
                const CDRect inner(r.left + w / 4, r.top, r.right - w / 4, r.bottom - h / 4);
                if (dropHolds(inner, point))
                    return daNewRecord;
            }
        }
        if (m_box.IsMRBInnerBox()) {
            if (r.top + h / 2 >= point.y)
                return daBeforeUpper;
            if (point.y > r.bottom - h / 2)
                return daAfterLower;
        }
    }
    const bool before = IsInsertBeforeEnable();
    const bool after = IsInsertAfterEnable();
    const bool child = IsInsertAsChildEnable();
    const bool across = IsHorizontalBeforeAfter();
    // Along the axis siblings follow each other: x across, y down.
    const double at = across ? point.x : point.y;
    const double low = across ? r.left : r.top;
    const double high = across ? r.right : r.bottom;
    const double span = across ? w : h;
    const EDropAction beforeAction = across ? daBeforeLeft : daBeforeAbove;
    const EDropAction afterAction = across ? daAfterRight : daAfterBelow;
    if (child) {
        const double quarter = span / 4;
        if (before && low + quarter > at)
            return beforeAction;
        if (!after)
            return daChild;
        if (at > high - quarter)
            return afterAction;
        return daChild;
    }
    if (before && after) {
        if (low + span / 2 >= at)
            return beforeAction;
        if (at > high - span / 2)
            return afterAction;
    } else if (before) {
        return beforeAction;
    } else if (after) {
        return afterAction;
    }
    return daNone;
}

} // namespace kvx
