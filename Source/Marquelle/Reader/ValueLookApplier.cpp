#include "Marquelle/Reader/ValueLookApplier.h"

#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Marquelle/Reader/BoxCommand.h"
#include "Marquelle/Reader/PersonReader.h"
#include "Marquelle/Reader/PhotoReader.h"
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

/// Shows the picture of `field` as `photo` says (its size, whether it keeps its aspect and
/// where it stands across its place), where the field does not already show it so as the
/// document tells it: a picture keeping the look its chart gives it gains none of its own.
/// A picture standing left and keeping its aspect is how a document writes one without a look
/// of its own: it gains none either, whatever its design shows.
void valueLookApplierPicture(kvx::CProject &project, kvx::XChField &field, const CPht &photo)
{
    constexpr std::uint32_t told = kvx::CPictureStyle::bitStretched | kvx::alignHorzMask;
    if ((photo.m_picture & told) == 0)
        return;
    kvx::XPropAuto<kvx::CImageStyleProp> now(kvx::CZtImageStyle::AllMembers);
    if (!field.GetPictureStyle(now, true))
        return;
    const kvx::CPictureStyle shown = ZTX::CDownLevelDrawings::PictureStyleOf(now);
    if ((shown.m_picture & told) == (photo.m_picture & told))
        return;
    kvx::XPropAuto<kvx::CImageStyleProp> wanted(0);
    kvx::ImageStyleFromPicture(photo, wanted);
    // A picture field takes its place whole; the document does not carry the second flag.
    if (!(wanted.m_members & kvx::CZtImageStyle::mSecondFlag)) {
        wanted.m_secondFlag = (now.m_members & kvx::CZtImageStyle::mSecondFlag) ? now.m_secondFlag : 1;
        wanted.m_members |= kvx::CZtImageStyle::mSecondFlag;
    }
    CBoxCommand::SetOn(project, *static_cast<kvx::XObj *>(&field), wanted);
}

} // namespace

void CValueLookApplier::Apply(kvx::CProject &project, const CPrs &person, kvx::CPosition &box)
{
    for (const CPrs::Value &value : person.Values()) {
        if ((!value.look && !value.photo) || !value.definition)
            continue;
        kvx::XPtr<kvx::XObj> object;
        box.FindField(int(value.definition->GetId()), &object);
        auto *field = dynamic_cast<kvx::XChField *>(object.Get());
        if (!field)
            continue;
        if (value.photo) {
            valueLookApplierPicture(project, *field, *value.photo);
            continue;
        }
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
