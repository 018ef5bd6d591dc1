#include "Marquelle/Reader/SpaceApplier.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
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

} // namespace

void CSpaceApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    const CSpc *spacing = object.m_spacing;
    if (!spacing || (spacing->m_members & spaceApplierOwn) != spaceApplierOwn)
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
