#include "Marquelle/Reader/ContentLayoutApplier.h"

#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/LayoutReader.h"
#include "Marquelle/Reader/PositionReader.h"

namespace ZT4 {

namespace {

/// The layout root the read made for `object`'s layout entry; null for none.
kvx::CL6Root *contentLayoutApplierRead(const CPos &object)
{
    if (object.m_kind != CPos::box || !object.m_layout ||
        !(object.m_layout->m_members & kvx::CL6PosStyle::mBoxLayout))
        return nullptr;
    return dynamic_cast<kvx::CL6Root *>(object.m_layout->m_boxLayout.Get());
}

} // namespace

bool CContentLayoutApplier::Needed(const CPos &object, kvx::CPosition &box)
{
    kvx::CL6Root *read = contentLayoutApplierRead(object);
    if (!read)
        return false;
    kvx::XPtr<kvxl6::ILSBoxLayout> current;
    if (!box.GetBoxLayout(&current, true) || !current)
        return true;
    auto *now = dynamic_cast<kvx::CL6Root *>(current.Get());
    return !now || !now->IsEqual(static_cast<kvx::XChLayoutRoot *>(read));
}

void CContentLayoutApplier::Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box)
{
    if (!Needed(object, box))
        return;
    kvx::XPropAuto<kvx::CL6PosStyleProp> property(kvx::CL6PosStyle::mBoxLayout);
    property.m_boxLayout = object.m_layout->m_boxLayout;
    CBoxCommand::Set(project, box, property);
}

} // namespace ZT4
