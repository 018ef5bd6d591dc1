#include "Corvalin/Position/FieldFmt.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/EffectiveStyleCache.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx {

namespace {
const TClassCreator<CFieldFmt> g_fieldFmtCreator(ciFieldFmt, "CFieldFmt");
}

namespace field_fmt {
constexpr int pictureType = 5;
constexpr std::int32_t valueStyleMembers = 0xf;

/// One format of a look: the slot it is in and the members it fills.
struct LookPart
{
    CFieldFmt::ESlot slot;
    std::int32_t covered;
};

/// What a look of a kind is made of; empty for a kind that is no look of a field.
struct LookShape
{
    std::int32_t mask = 0;
    std::array<LookPart, 3> parts{};
    int count = 0;
    bool picture = false;
};

LookShape shapeOf(int kind)
{
    switch (kind) {
    case xpTextStyle:
        return {CTextStyle::AllMembers,
                {{{CFieldFmt::slotSecond, CLogFont::Covered},
                  {CFieldFmt::slotThird, CTextFmt::Covered}}},
                2,
                false};
    case xpTextShadow:
        return {CShadowStyle::AllMembers, {{{CFieldFmt::slotFourth, CShadow::Covered}}}, 1, false};
    case xpImageStyle:
        return {CZtImageStyle::AllMembers,
                {{{CFieldFmt::slotFirst, CPictureFmt::Covered},
                  {CFieldFmt::slotSecond, CZtImageStyle::mBackground},
                  {CFieldFmt::slotThird, CBoxFmt::ImageCovered}}},
                3,
                true};
    case xpPictureShadow:
        return {CShadowStyle::AllMembers, {{{CFieldFmt::slotFourth, CShadow::Covered}}}, 1, true};
    default:
        return {};
    }
}

void fillFromFormat(CDataUnknown *format, XProperty *property)
{
    XVariant carrier;
    carrier.SetObject(property);
    format->GetValue(carrier);
}
} // namespace field_fmt

CFieldFmt::CFieldFmt(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
    , m_fieldDef(this, id)
    , m_stamp(nextStamp())
{}

CFieldFmt::~CFieldFmt()
{
    if (m_standIn)
        holdStandInBox(false);
}

std::uint64_t CFieldFmt::nextStamp()
{
    return CEffectiveStyleCache::NewStamp();
}

CDataFactory *CFieldFmt::factory() const
{
    return model_services::FactoryOf(const_cast<CFieldFmt *>(this));
}

CPosition *CFieldFmt::box() const
{
    // Asked on every look.
    CDataUnknown *holder = GetHolder();
    return holder ? holder->AsBox() : nullptr;
}

bool CFieldFmt::replaying() const
{
    return model_services::IsReplayingHistory(const_cast<CFieldFmt *>(this));
}

bool CFieldFmt::IsPictureField() const
{
    return m_fieldDef && m_fieldDef->FieldType() == field_fmt::pictureType;
}

bool CFieldFmt::GetFieldDef(XPtr<XChFieldDef> *out)
{
    return m_fieldDef.Give(out);
}

std::int32_t CFieldFmt::GetSchema()
{
    return m_fieldDef.Schema();
}

int CFieldFmt::GetType()
{
    return m_fieldDef.Type();
}

int CFieldFmt::GetValueKind()
{
    return m_fieldDef.ValueKind();
}

CFieldVal *CFieldFmt::OwnFieldVal() const
{
    return box_field_value::ValueOf(box(), m_fieldDef.Get());
}

bool CFieldFmt::ShownValue(XVariant &out) const
{
    return box_field_value::ShownValueOf(box(), m_fieldDef.Get(), out);
}

bool CFieldFmt::GetFieldVal(XPtr<XChFieldVal> *out)
{
    CFieldVal *value = OwnFieldVal();
    if (out)
        *out = XPtr<XChFieldVal>(static_cast<XChFieldVal *>(value));
    return value != nullptr;
}

int CFieldFmt::GetId()
{
    return CDataHolded::GetId();
}

template <class Style, class Prop> bool CFieldFmt::styleOf(Style &style, bool effective)
{
    XPropAuto<Prop> property(style.m_members);
    if (!GetProp(&property, effective))
        return false;
    style = property;
    return true;
}

bool CFieldFmt::GetPictureShadowStyle(CShadowStyle &style, bool effective)
{
    return styleOf<CShadowStyle, CPictureShadowProp>(style, effective);
}

bool CFieldFmt::GetPictureStyle(CZtImageStyle &style, bool effective)
{
    return styleOf<CZtImageStyle, CImageStyleProp>(style, effective);
}

bool CFieldFmt::GetShadowStyle(CShadowStyle &style, bool effective)
{
    return styleOf<CShadowStyle, CTextShadowProp>(style, effective);
}

bool CFieldFmt::GetTextStyle(CTextStyle &style, bool effective)
{
    return styleOf<CTextStyle, CTextStyleProp>(style, effective);
}

bool CFieldFmt::GetPosition(XPtr<XChPosition> *out)
{
    CPosition *holder = box();
    if (out)
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(holder));
    return holder != nullptr;
}

int CFieldFmt::GetClassId()
{
    return ciFieldFmt;
}

int CFieldFmt::GetPropIds(const int **ids)
{
    // The kinds a box design gives a field of this type.
    return XGetFieldPropIds(ids, IsPictureField() ? field_fmt::pictureType : 0);
}

bool CFieldFmt::HasName()
{
    return m_fieldDef.HasName();
}

void CFieldFmt::GetDisplayName(XVariant &out)
{
    m_fieldDef.DisplayName(out);
}

bool CFieldFmt::fillStored(XProperty *property)
{
    const field_fmt::LookShape shape = field_fmt::shapeOf(property->GetPropId());
    if (!shape.count || shape.picture != IsPictureField())
        return false;
    const std::int32_t asked = property->GetMembers();
    const std::int32_t wanted = (asked ? asked : shape.mask) & shape.mask;
    std::int32_t filled = 0;
    for (int i = 0; i < shape.count; ++i) {
        const field_fmt::LookPart &part = shape.parts[static_cast<std::size_t>(i)];
        CDataUnknown *format = m_formats[part.slot].Get();
        if (!format || !(wanted & part.covered))
            continue;
        property->SetMembers(wanted & part.covered);
        field_fmt::fillFromFormat(format, property);
        filled |= property->GetMembers() & part.covered;
    }
    property->SetMembers(filled);
    property->SetApplicableMembers(shape.mask);
    return true;
}

bool CFieldFmt::ChartRulesOf(CPosition *holder, XPtr<XObj> &out)
{
    XFieldConditions *conditions = FieldConditions();
    if (!holder || !conditions || (holder->Flags() & boxWithoutRules))
        return false;
    XPtr<XChart> chart;
    holder->GetChart(&chart);
    if (!chart || (chart->GetChartFlags() & chartWithoutRules))
        return false;
    return conditions->GetChartRules(chart.Get(), &out) && out && !conditions->IsEmpty(out.Get());
}

XPtr<XProperty> CFieldFmt::effectiveLook(int kind)
{
    const field_fmt::LookShape shape = field_fmt::shapeOf(kind);
    CEffectiveStyleCache *cache = CEffectiveStyleCache::Of(GetFactory());
    XPtr<XObj> rules;
    const bool conditional = chartRules(rules);
    CEffectiveStyleCache::StoredKey key{kind, {}};
    for (int i = 0; i < shape.count; ++i)
        key.formats[static_cast<std::size_t>(i)] =
            m_formats[shape.parts[static_cast<std::size_t>(i)].slot].Get();
    if (cache) {
        const XProperty *found =
            conditional ? cache->FindConditional(m_stamp, kind) : cache->FindStored(key);
        if (found)
            return XPtr<XProperty>(const_cast<XProperty *>(found));
    }
    XPtr<XProperty> look;
    if (!XCreateProp(&look, static_cast<EXProperty>(kind)) || !look)
        return {};
    look->SetMembers(shape.mask);
    fillStored(look.Get());
    if (conditional) {
        XFieldConditions *conditions = FieldConditions();
        CPosition *holder = box();
        conditions->DoConditions(look.Get(), holder, rules.Get(), GetId());
        XPtr<XObj> ownRules;
        CDataHolder *holderFactory = GetFactory();
        if (holderFactory &&
            conditions->GetFieldRules(holderFactory->GetRoot(), GetId(), &ownRules) && ownRules)
            conditions->DoConditions(look.Get(), holder, ownRules.Get(), shape.picture ? -2 : -1);
    }
    if (cache) {
        if (conditional)
            cache->PutConditional(m_stamp, kind, look);
        else
            cache->PutStored(key, look);
    }
    return look;
}

bool CFieldFmt::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    const int kind = property->GetPropId();
    if (kind == xpFieldValStyle) {
        auto *style = ExactCast<CFieldValStyle>(property);
        if (!style)
            return false;
        std::int32_t requested = property->GetMembers();
        if (!requested)
            requested = field_fmt::valueStyleMembers;
        std::int32_t filled = 0;
        if (requested & CFieldValStyle::mFlag) {
            style->m_flag = m_flags & 0x1;
            filled |= CFieldValStyle::mFlag;
        }
        if (requested & CFieldValStyle::mLink) {
            XPtr<XChFieldVal> value;
            XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
            if (GetFieldVal(&value) && value)
                value->AsDataUnknown()->GetProp(&link, mode);
            style->m_link = link.m_link;
            filled |= CFieldValStyle::mLink;
        }
        property->SetMembers(filled);
        property->SetApplicableMembers(field_fmt::valueStyleMembers);
        return true;
    }
    const field_fmt::LookShape shape = field_fmt::shapeOf(kind);
    if (!shape.count || shape.picture != IsPictureField()) {
        property->SetMembers(0);
        property->SetApplicableMembers(0);
        return false;
    }
    if (!mode)
        return fillStored(property);
    const std::int32_t asked = property->GetMembers();
    const std::int32_t wanted = (asked ? asked : shape.mask) & shape.mask;
    XPtr<XProperty> look = effectiveLook(kind);
    property->SetMembers(0);
    if (look)
        property->CompleteFrom(*look, wanted);
    property->SetMembers(look ? wanted & look->GetMembers() : 0);
    property->SetApplicableMembers(shape.mask);
    return true;
}

void CFieldFmt::SetProp(XProperty *property)
{
    if (!property)
        return;
    const bool picture = IsPictureField();
    switch (property->GetPropId()) {
    case xpTextStyle:
        if (picture)
            return;
        ApplyFormatProp(property, m_formats[slotSecond].Get(), tagFont, fciLogFont,
                        CLogFont::Covered);
        ApplyFormatProp(property, m_formats[slotThird].Get(), tagTextFormat, fciTextFmt,
                        CTextFmt::Covered);
        return;
    case xpTextShadow:
        if (!picture)
            ApplyFormatProp(property, m_formats[slotFourth].Get(), tagTextShadow, fciShadow,
                            CShadow::Covered);
        return;
    case xpImageStyle:
        if (!picture)
            return;
        ApplyFormatProp(property, m_formats[slotFirst].Get(), tagPictureFormat, fciPictureFmt,
                        CPictureFmt::Covered);
        ApplyFormatProp(property, m_formats[slotSecond].Get(), tagBackground, fciBckFmt,
                        CZtImageStyle::mBackground);
        ApplyFormatProp(property, m_formats[slotThird].Get(), tagBoxFormat, fciBoxFmt,
                        CBoxFmt::ImageCovered);
        return;
    case xpPictureShadow:
        if (picture)
            ApplyFormatProp(property, m_formats[slotFourth].Get(), tagPictureShadow, fciShadow,
                            CShadow::Covered);
        return;
    case xpFieldValStyle: {
        auto *style = ExactCast<CFieldValStyle>(property);
        if (!style)
            return;
        const std::int32_t members = property->GetMembers();
        if (members & CFieldValStyle::mLink) {
            XPtr<XChFieldVal> value;
            if (GetFieldVal(&value) && value)
                value->AsDataUnknown()->ReadNotified(property);
        }
        if (members & CFieldValStyle::mFlag) {
            const auto flags =
                static_cast<std::uint8_t>((m_flags & ~0x1u) | (style->m_flag & 0x1u));
            SetFieldValue(tagFlags, &flags, 0);
        }
        return;
    }
    default:
        return;
    }
}

bool CFieldFmt::GetValue(XVariant &out)
{
    XPtr<XChFieldVal> value;
    if (!GetFieldVal(&value) || !value) {
        out.Clear();
        return false;
    }
    value->AsDataUnknown()->GetValue(out);
    return true;
}

void CFieldFmt::SetValue(const XVariant &value)
{
    XPtr<XChFieldVal> held;
    if (GetFieldVal(&held) && held)
        held->AsDataUnknown()->WriteNotified(value);
}

bool CFieldFmt::Attach()
{
    CDataUseGuard pin(this);
    renewStamp();
    if (!replaying()) {
        m_flags = 0;
        takeDesignDefaults(false);
    }
    return CDataHolded::Attach();
}

void CFieldFmt::Detach()
{
    CDataUseGuard pin(this);
    CDataHolded::Detach();
    renewStamp();
}

} // namespace kvx
