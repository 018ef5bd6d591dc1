#include "Marquelle/Reader/SpaceApplier.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/PositionReader.h"
#include "Marquelle/Reader/SpaceReader.h"

namespace ZT4 {

namespace {

/// The spacings a box keeps of its own (the distance between groups is the chart's).
constexpr std::int32_t spaceApplierOwn = kvx::CSpacingStyle::mTop | kvx::CSpacingStyle::mBottom |
                                         kvx::CSpacingStyle::mHorizontal | kvx::CSpacingStyle::mVertical;

/// Gives `box` the least size and the widest width `spacing` holds, unless it answers them
/// already. Both travel in one member; where the document does not hold the widest width (it
/// was written before it held one), the box keeps the one it answers.
void spaceApplierLeastSize(kvx::CProject &project, const CSpc &spacing, kvx::CPosition &box)
{
    kvx::CPosLayout now(kvx::CPosLayout::mBoxSize);
    const bool answered =
        box.GetPosLayout(now, true) && (now.m_members & kvx::CPosLayout::mBoxSize);
    const double widest =
        spacing.MaxWidth() >= 0.0 ? spacing.MaxWidth() : (answered ? now.m_maxWidth : 0.0);
    if (answered && kvx::NearlyEqual(now.m_boxSize.cx, spacing.MinWidth()) &&
        kvx::NearlyEqual(now.m_boxSize.cy, spacing.MinHeight()) &&
        kvx::NearlyEqual(now.m_maxWidth, widest))
        return;
    kvx::XPropAuto<kvx::CPosLayoutProp> property(kvx::CPosLayout::mBoxSize);
    property.m_boxSize = kvx::CDSize(spacing.MinWidth(), spacing.MinHeight());
    property.m_maxWidth = widest;
    CBoxCommand::Set(project, box, property);
}

} // namespace

void CSpaceApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    const CSpc *spacing = object.m_spacing;
    if (!spacing)
        return;
    spaceApplierLeastSize(project, *spacing, box);
    if ((spacing->m_members & spaceApplierOwn) != spaceApplierOwn)
        return;
    kvx::CSpacingStyle now(spaceApplierOwn);
    if (box.GetSpacingStyle(now, false) && now.m_members == spaceApplierOwn &&
        now.EqualMembers(static_cast<const kvx::CSpacingStyle &>(*spacing)))
        return;
    kvx::XPropAuto<kvx::CSpacingStyleProp> property(spaceApplierOwn);
    property.CopyMemberValues(*spacing, spaceApplierOwn);
    CBoxCommand::Set(project, box, property);
}

} // namespace ZT4
