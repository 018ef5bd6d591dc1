#include "Tessarin/BoxSupport.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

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

} // namespace kvx
