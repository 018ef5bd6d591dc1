#include "Marquelle/Reader/BranchApplier.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/BranchReader.h"
#include "Marquelle/Reader/PositionReader.h"

#include <algorithm>

namespace ZT4 {

void CBranchApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box,
                           bool coManager)
{
    const CBrn *branch = object.m_branch;
    if (!branch)
        return;
    std::int32_t wanted = branch->m_members & (kvx::CBranchLayout::mBranchStyle |
                                               kvx::CBranchLayout::mDisplacement);
    const bool grouped = std::any_of(object.m_children.begin(), object.m_children.end(),
                                     [](const kvx::XPtr<CPos> &child) {
                                         return child->m_kind == CPos::group &&
                                                child->m_type != QLatin1String("assistants");
                                     });
    if ((grouped || coManager) && object.m_kind != CPos::group)
        wanted &= ~kvx::CBranchLayout::mBranchStyle;
    // An assistants group takes only an arrangement of assistants (another would make it a
    // group of its manager's subordinates), a department group only one of subordinates.
    if (object.m_kind == CPos::group &&
        kvx::IsAssistantStyle(branch->m_branchStyle) != (object.m_type == QLatin1String("assistants")))
        wanted &= ~kvx::CBranchLayout::mBranchStyle;
    if (wanted == 0)
        return;
    kvx::CBranchLayout now(wanted);
    box.GetBranchLayout(now);
    std::int32_t differing = 0;
    if ((wanted & kvx::CBranchLayout::mBranchStyle) &&
        (!(now.m_members & kvx::CBranchLayout::mBranchStyle) || now.m_branchStyle != branch->m_branchStyle))
        differing |= kvx::CBranchLayout::mBranchStyle;
    if ((wanted & kvx::CBranchLayout::mDisplacement) &&
        (!(now.m_members & kvx::CBranchLayout::mDisplacement) ||
         now.m_displacement.x != branch->m_displacement.x || now.m_displacement.y != branch->m_displacement.y))
        differing |= kvx::CBranchLayout::mDisplacement;
    if (differing == 0)
        return;
    kvx::XPropAuto<kvx::CBranchLayoutProp> property(differing);
    property.m_branchStyle = branch->m_branchStyle;
    property.m_displacement = branch->m_displacement;
    CBoxCommand::Set(project, box, property);
}

} // namespace ZT4
