#include "Marquelle/Reader/ValueLookApplier.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/PersonReader.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/TextReader.h"
#include "Smorvale/Model/XChField.h"

namespace ZT4 {

namespace {

/// Sets `wanted` on `field` when the field does not already show it so.
template <class Prop, class Style>
void valueLookApplierSet(kvx::CProject &project, kvx::XChField &field, const Style &wanted,
                         bool (kvx::XChField::*current)(Style &, bool))
{
    if (wanted.m_members == 0)
        return;
    Style now(wanted.m_members);
    if ((field.*current)(now, true) && (now.m_members & wanted.m_members) == wanted.m_members &&
        now.EqualMembers(wanted))
        return;
    kvx::XPropAuto<Prop> property;
    property.AssignMembers(wanted);
    CBoxCommand::SetOn(project, *static_cast<kvx::XObj *>(&field), property);
}

} // namespace

void CValueLookApplier::Apply(kvx::CProject &project, const CPrs &person, kvx::CPosition &box)
{
    for (const CPrs::Value &value : person.Values()) {
        if (!value.look || !value.definition)
            continue;
        kvx::XPtr<kvx::XObj> object;
        box.FindField(int(value.definition->GetId()), &object);
        auto *field = dynamic_cast<kvx::XChField *>(object.Get());
        if (!field)
            continue;
        valueLookApplierSet<kvx::CTextStyleProp>(project, *field,
                                                 static_cast<const kvx::CTextStyle &>(*value.look),
                                                 &kvx::XChField::GetTextStyle);
        if (const CShd *shadow = value.look->Shadow())
            valueLookApplierSet<kvx::CTextShadowProp>(project, *field,
                                                      static_cast<const kvx::CShadowStyle &>(*shadow),
                                                      &kvx::XChField::GetShadowStyle);
    }
}

} // namespace ZT4
