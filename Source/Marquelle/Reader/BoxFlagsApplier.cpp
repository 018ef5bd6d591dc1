#include "Marquelle/Reader/BoxFlagsApplier.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/BranchReader.h"
#include "Marquelle/Reader/PositionReader.h"

namespace ZT4 {

namespace {

/// The flag bits of a box's element with the members that set them.
struct BoxFlagsApplierBit
{
    std::uint32_t bit;
    std::int32_t member;
};

constexpr BoxFlagsApplierBit boxFlagsApplierBits[] = {
    {kvx::poCollapsed, kvx::CPosLayout::mCollapsed},
    {kvx::poHidden, kvx::CPosLayout::mHidden},
    {kvx::poPictureHidden, kvx::CPosLayout::mPictureHidden},
    {kvx::poAutoWidth, kvx::CPosLayout::mAutoWidth},
    {kvx::poAutoHeight, kvx::CPosLayout::mAutoHeight},
};

/// The members of the position layout in which `box` differs from `object`.
std::int32_t boxFlagsApplierDiffering(const CPos &object, kvx::CPosition &box)
{
    if (object.m_kind != CPos::box)
        return 0;
    std::int32_t out = 0;
    const std::uint32_t flags = box.GetFlags(false);
    for (const BoxFlagsApplierBit &entry : boxFlagsApplierBits) {
        if ((flags ^ object.m_flags) & entry.bit)
            out |= entry.member;
    }
    if (const CBrn *branch = object.m_branch) {
        kvx::CPosLayout layout(kvx::CPosLayout::mOffset);
        const bool answered = box.GetPosLayout(layout, false) && (layout.m_members & kvx::CPosLayout::mOffset);
        const double x = answered ? layout.m_offset.x : 0.0;
        const double y = answered ? layout.m_offset.y : 0.0;
        if (x != branch->BoxX() || y != branch->BoxY())
            out |= kvx::CPosLayout::mOffset;
    }
    return out;
}

} // namespace

bool CBoxFlagsApplier::Needed(const CPos &object, kvx::CPosition &box)
{
    return boxFlagsApplierDiffering(object, box) != 0;
}

void CBoxFlagsApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    const std::int32_t differing = boxFlagsApplierDiffering(object, box);
    if (differing == 0)
        return;
    kvx::XPropAuto<kvx::CPosLayoutProp> property(differing);
    property.m_options = object.m_flags;
    if (object.m_branch) {
        property.m_offset.x = object.m_branch->BoxX();
        property.m_offset.y = object.m_branch->BoxY();
    }
    CBoxCommand::Set(project, box, property);
}

} // namespace ZT4
