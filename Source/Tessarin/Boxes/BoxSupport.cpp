#include "Tessarin/Boxes/BoxSupport.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

namespace kvx {

namespace {
/// The kind code of a drawing that is a comment.
constexpr int boxSupportCommentKind = 7;
} // namespace

CDPoint MovedPoint(const CDPoint &point, double dx, double dy)
{
    return {point.x + dx, point.y + dy};
}

CDRect InflatedRect(const CDRect &rect, double left, double top, double right, double bottom)
{
    return {rect.left - left, rect.top - top, rect.right + right, rect.bottom + bottom};
}

void CompleteBoxStyle(CBoxStyle &target, const CBoxStyle &source)
{
    const std::int32_t missing = source.m_members & ~target.m_members & CBoxStyle::AllMembers;
    if (missing == 0 || &target == &source)
        return;
    target.CopyMemberValues(source, missing);
    target.m_members |= missing;
}

long IteratorCount(XIterator *iterator)
{
    return iterator ? iterator->xiGetSize() : 0;
}

bool IsAssistantBranchStyle(std::int32_t style)
{
    return IsAssistantStyle(style);
}

bool HasPosFlag(std::uint32_t flags, EPosFlagTest test)
{
    return (flags & static_cast<std::uint32_t>(test)) != 0;
}

void SetContourExtents(nsLayout::IContour &contour, const CDRect &rect)
{
    contour.Extents(rect.left, rect.top, rect.right, rect.bottom);
}

bool IsCommentAnnotation(XObj *annotation)
{
    auto *drawing = annotation ? ExactCast<CDrawing>(annotation->AsDataUnknown()) : nullptr;
    return drawing && drawing->Type() == boxSupportCommentKind;
}

CDrawing *PositionComment(XChPosition *position)
{
    auto *record = position ? ExactCast<CPosition>(position) : nullptr;
    XPtr<XIterator> drawings;
    if (record)
        record->GetDrawings(&drawings);
    if (!drawings)
        return nullptr;
    drawings->Reset();
    for (XPtr<XObj> next; drawings->Next(next);) {
        if (next && IsCommentAnnotation(next.Get()))
            return ExactCast<CDrawing>(next->AsDataUnknown());
    }
    return nullptr;
}

bool BoxLayoutMargins(kvxl6::ILSBoxLayout *layout, CDRect &out)
{
    XPropAuto<CL6BoxLayoutStyleProp> style(
        CL6BoxLayoutStyle::mLeftMargin | CL6BoxLayoutStyle::mTopMargin |
        CL6BoxLayoutStyle::mRightMargin | CL6BoxLayoutStyle::mBottomMargin);
    if (!layout || !layout->GetStyle(&style))
        return false;
    out = CDRect(style.m_margins.left, style.m_margins.top, style.m_margins.right,
                 style.m_margins.bottom);
    return true;
}

bool ReadObjectProp(XObj *object, XProperty &property, bool conditionalFormats)
{
    CDataUnknown *holder = object ? object->AsDataUnknown() : nullptr;
    if (!holder) {
        property.SetMembers(0);
        return false;
    }
    return holder->GetProp(&property, conditionalFormats);
}

} // namespace kvx
