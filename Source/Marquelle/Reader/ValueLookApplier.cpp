#include "Marquelle/Reader/ValueLookApplier.h"

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/FieldFmt.h"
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
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChField.h"

#include <cstdint>

namespace ZT4 {

namespace {

/// Sets `wanted` on `field` when the field does not already show it so; true when the field
/// showed it already (or nothing was wanted). Only the members that show count: without a
/// shadow, its offsets and colours are not drawn.
template <class Prop, class Style>
bool valueLookApplierSet(kvx::CProject &project, kvx::XChField &field, const Style &wanted,
                         bool (kvx::XChField::*current)(Style &, bool))
{
    if (wanted.m_members == 0)
        return true;
    const std::int32_t shows = wanted.m_members & wanted.GetActiveMembers();
    Style now(wanted.m_members);
    if ((field.*current)(now, true) && (now.m_members & shows) == shows) {
        Style shown(now);
        shown.m_members = shows;
        Style asked(wanted);
        asked.m_members = shows;
        if (shown.EqualMembers(asked))
            return true;
    }
    kvx::XPropAuto<Prop> property;
    property.AssignMembers(wanted);
    CBoxCommand::SetOn(project, *static_cast<kvx::XObj *>(&field), property);
    return false;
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
    // The size the document gives a picture (its place in inches; a scale is never written)
    // counts as much as its aspect and alignment: dropped, the picture took the place its
    // chart gives and the box around it another size.
    const bool sized = (photo.m_members & kvx::CPictureStyle::mSize) &&
                       !(photo.m_picture & kvx::CPictureStyle::bitScaleMode);
    const bool sameSize =
        !sized || ((shown.m_members & kvx::CPictureStyle::mSize) &&
                   !(shown.m_picture & kvx::CPictureStyle::bitScaleMode) &&
                   kvx::NearlyEqual(shown.m_sizeX, photo.m_sizeX) &&
                   kvx::NearlyEqual(shown.m_sizeY, photo.m_sizeY));
    if ((shown.m_picture & told) == (photo.m_picture & told) && sameSize)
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

CValueLookApplier::CValueLookApplier(kvx::CProject &project)
    : m_project(project)
{}

bool CValueLookApplier::ruled(kvx::CPosition &box)
{
    if (m_ruled >= 0)
        return m_ruled != 0;
    kvx::XFieldConditions *conditions = kvx::FieldConditions();
    kvx::XPtr<kvx::XChart> chart;
    box.GetChart(&chart);
    kvx::XPtr<kvx::XObj> rules;
    // Without a chart to ask, every field is asked.
    const bool ruledChart = !chart || (conditions &&
                                       !(chart->GetChartFlags() & kvx::CFieldFmt::chartWithoutRules) &&
                                       conditions->GetChartRules(chart.Get(), &rules) && rules &&
                                       !conditions->IsEmpty(rules.Get()));
    m_ruled = ruledChart ? 1 : 0;
    return ruledChart;
}

void CValueLookApplier::Apply(const CPrs &person, kvx::CPosition &box)
{
    // The design the box's fields without formats of their own show, once the box is known
    // to take its looks from it alone.
    kvx::XPtr<kvx::XChBoxDesign> design;
    bool designAsked = false;
    for (const CPrs::Value &value : person.Values()) {
        if ((!value.look && !value.photo) || !value.definition)
            continue;
        const int id = int(value.definition->GetId());
        const void *shownDesign = nullptr;
        if (!value.photo) {
            if (!designAsked) {
                designAsked = true;
                if (!ruled(box))
                    design = kvx::CBoxDesignDefaults::DesignOf(box);
            }
            kvx::XPtr<kvx::XObj> held;
            if (design && !box.FindChild(kvx::ciFieldFmt, id, &held)) {
                shownDesign = design.Get();
                if (m_shown.count({shownDesign, id, value.look}))
                    continue;
            }
        }
        kvx::XPtr<kvx::XObj> object;
        box.FindField(id, &object);
        auto *field = dynamic_cast<kvx::XChField *>(object.Get());
        if (!field)
            continue;
        if (value.photo) {
            valueLookApplierPicture(m_project, *field, *value.photo);
            continue;
        }
        bool shown = valueLookApplierSet<kvx::CTextStyleProp>(
            m_project, *field, static_cast<const kvx::CTextStyle &>(*value.look),
            &kvx::XChField::GetTextStyle);
        if (const CShd *shadow = value.look->Shadow())
            shown = valueLookApplierSet<kvx::CTextShadowProp>(
                        m_project, *field, static_cast<const kvx::CShadowStyle &>(*shadow),
                        &kvx::XChField::GetShadowStyle) &&
                    shown;
        if (shown && shownDesign)
            m_shown.insert({shownDesign, id, value.look});
    }
}

} // namespace ZT4
