// A profile item's looks: the caption's and the value's text look or picture look from the
// shared formats it refers to, the item style (numbers, backgrounds, texts, icons), the defaults
// a new item takes, and the value side following its field's type.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ItemDefaultStyle.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <iterator>

namespace kvx {

namespace profile_item_props {

constexpr int textItemPropIds[] = {xpProfileItemStyle, xpTextStyle2, xpTextStyle, xpTextShadow};
constexpr int pictureItemPropIds[] = {xpProfileItemStyle, xpTextStyle2, xpImageStyle,
                                      xpPictureShadow};
/// The type of a field whose value is a picture, and the type word of an item without a field.
constexpr int pictureFieldType = 5;
constexpr int noFieldTypeWord = 257;

/// A look of the item of `kind` with the members `style` asks for, the owning profile's
/// conditions of that side applied for a box of a record, copied into `style`.
template <class Style>
void itemLook(CProfileItem &item, int kind, bool caption, Style &style, XChPosition *position)
{
    XPtr<XProperty> look = profile_looks::MakeLook(kind, style.m_members);
    if (!look) {
        style.m_members = 0;
        return;
    }
    item.GetProp(look.Get(), false);
    CProfile *profile = item.Profile();
    CDataUnknown *conditions =
        profile ? (caption ? profile->CaptionConditions() : profile->ValueConditions()) : nullptr;
    profile_looks::ApplyConditions(*look, position, conditions, item.GetId());
    profile_looks::CopyInto(style, look.Get());
}

/// A default look of the project, or the class defaults of the kind when it keeps none.
XPtr<XProperty> itemDefaultLook(CDataUnknown *object, int kind, std::int32_t members)
{
    XPtr<XProperty> look = profile_looks::ProjectDefault(object, kind, members);
    return look ? look : profile_looks::MakeLook(kind, members);
}

/// A box-style property that defines only `background`.
XPropAuto<CBoxStyleProp> backgroundLook(const CBackground &background)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    look.m_background = background;
    return look;
}

/// The background a shared background format holds into `out`.
void readBackground(CDataUnknown *format, CBackground &out)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    profile_looks::FillFrom(look, CBoxStyle::mBackground, CBoxStyle::mBackground, {format});
    if (look.m_members & CBoxStyle::mBackground)
        out = look.m_background;
}

} // namespace profile_item_props

// ---- XChProfileItem ------------------------------------------------------------------------

void CProfileItem::GetItemStyle(CProfileItemStyle &style, XChPosition *position)
{
    profile_item_props::itemLook(*this, xpProfileItemStyle, false, style, position);
}

void CProfileItem::GetPictureShadow(bool caption, CShadowStyle &style, XChPosition *position)
{
    profile_item_props::itemLook(*this, xpPictureShadow, caption, style, position);
}

void CProfileItem::GetImageStyle(bool caption, CZtImageStyle &style, XChPosition *position)
{
    profile_item_props::itemLook(*this, xpImageStyle, caption, style, position);
}

void CProfileItem::GetShadow(bool caption, CShadowStyle &style, XChPosition *position)
{
    profile_item_props::itemLook(*this, caption ? xpProjectShadow : xpTextShadow, caption, style,
                                 position);
}

void CProfileItem::GetTextStyle(bool caption, CTextStyle &style, XChPosition *position)
{
    profile_item_props::itemLook(*this, caption ? xpTextStyle2 : xpTextStyle, caption, style,
                                 position);
}

int CProfileItem::GetPropIds(const int **ids)
{
    CDataUnknown *fieldObject = FieldDef();
    XChFieldDef *fieldDef = fieldObject ? fieldObject->AsFieldDef() : nullptr;
    const int typeWord = fieldDef ? fieldDef->TypeWord() : profile_item_props::noFieldTypeWord;
    const bool picture = (typeWord & 0xFF) == profile_item_props::pictureFieldType;
    if (ids)
        *ids =
            picture ? profile_item_props::pictureItemPropIds : profile_item_props::textItemPropIds;
    return static_cast<int>(std::size(profile_item_props::textItemPropIds));
}

// ---- properties ----------------------------------------------------------------------------

bool CProfileItem::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    property->SetApplicableMembers(0);
    const bool picture = IsPicture();
    auto fill = [&](bool fits, std::int32_t all, std::initializer_list<ESlot> slotList) {
        if (!fits) {
            property->SetMembers(0);
            return false;
        }
        for (ESlot slot : slotList)
            profile_looks::FillFrom(*property, all, all, {m_slots[slot].Get()});
        return true;
    };
    switch (property->GetPropId()) {
    case xpTextStyle:
        return fill(!picture, CTextStyle::AllMembers, {slValue1, slValue2});
    case xpTextShadow:
        return fill(!picture, CShadowStyle::AllMembers, {slValue3});
    case xpImageStyle:
        return fill(picture, CZtImageStyle::AllMembers, {slPictureFormat, slValue1, slValue2});
    case xpPictureShadow:
        return fill(picture, CShadowStyle::AllMembers, {slValue3});
    case xpTextStyle2:
        return fill(true, CTextStyle::AllMembers, {slCaptionFont, slCaptionTextFormat});
    case xpProjectShadow:
        return fill(true, CShadowStyle::AllMembers, {slCaptionShadow});
    case xpProfileItemStyle:
        return fillItemStyle(property);
    default:
        return CDataTNamed::GetProp(property, mode);
    }
}

bool CProfileItem::fillItemStyle(XProperty *property)
{
    auto *style = ExactCast<CProfileItemStyle>(property);
    if (!style)
        return false;
    const std::int32_t asked =
        profile_looks::AskedMembers(*property, CProfileItemStyle::AllMembers);
    style->m_itemFlag = m_flag ? 1 : 0;
    style->m_itemValue = m_number;
    style->m_lastFlag = 0;
    if (asked & CProfileItemStyle::mFirstBackground)
        profile_item_props::readBackground(m_slots[slFirstBackground].Get(),
                                           style->m_firstBackground);
    if (asked & CProfileItemStyle::mSecondBackground)
        profile_item_props::readBackground(m_slots[slSecondBackground].Get(),
                                           style->m_secondBackground);
    style->m_firstText.SetText(m_captionText);
    style->m_secondText.SetText(m_secondText);
    auto sourceOf = [](CDataUnknown *source) {
        return XPtr<XObj>(source ? static_cast<XDataUnknown *>(source) : nullptr);
    };
    style->m_firstSource = sourceOf(m_firstSource.Get());
    style->m_secondSource = sourceOf(m_secondSource.Get());
    struct IconLook
    {
        std::int32_t imageMember;
        std::int32_t shadowMember;
        XPtr<CProfileItemStyle::PictureStyleProp> &image;
        XPtr<CProfileItemStyle::PictureShadowProp> &shadow;
        ESlot picture;
    };
    const IconLook icons[] = {
        {CProfileItemStyle::mFirstPictureStyle, CProfileItemStyle::mFirstPictureShadow,
         style->m_firstPictureStyle, style->m_firstPictureShadow, slFirstIconImage},
        {CProfileItemStyle::mSecondPictureStyle, CProfileItemStyle::mSecondPictureShadow,
         style->m_secondPictureStyle, style->m_secondPictureShadow, slSecondIconImage},
    };
    for (const IconLook &icon : icons) {
        const int first = icon.picture;
        if (asked & icon.imageMember) {
            if (!icon.image)
                icon.image.Assign(new CProfileItemStyle::PictureStyleProp());
            icon.image->SetMembers(0);
            profile_looks::FillFrom(
                *icon.image, CZtImageStyle::AllMembers, CZtImageStyle::AllMembers,
                {m_slots[first].Get(), m_slots[first + 1].Get(), m_slots[first + 2].Get()});
        }
        if (asked & icon.shadowMember) {
            if (!icon.shadow)
                icon.shadow.Assign(new CProfileItemStyle::PictureShadowProp());
            icon.shadow->SetMembers(0);
            profile_looks::FillFrom(*icon.shadow, CShadowStyle::AllMembers,
                                    CShadowStyle::AllMembers, {m_slots[first + 3].Get()});
        }
    }
    property->SetMembers(asked);
    property->SetApplicableMembers(CProfileItemStyle::AllMembers & ~CProfileItemStyle::mLastFlag);
    return true;
}

void CProfileItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    struct FormatPart
    {
        ESlot slot;
        int tag;
        int classId;
        std::uint32_t members;
    };
    auto apply = [&](bool fits, std::initializer_list<FormatPart> parts) {
        for (const FormatPart &part : parts) {
            if (fits)
                ApplyFormatProp(property, m_slots[part.slot].Get(), part.tag, part.classId,
                                part.members);
        }
    };
    const bool picture = IsPicture();
    switch (property->GetPropId()) {
    case xpTextStyle:
        apply(!picture, {{slValue1, tagValueFont, fciLogFont, CLogFont::Covered},
                         {slValue2, tagValueTextFormat, fciTextFmt, CTextFmt::Covered}});
        break;
    case xpTextShadow:
        apply(!picture, {{slValue3, tagValueShadow, fciShadow, CShadow::Covered}});
        break;
    case xpImageStyle:
        apply(picture, {{slPictureFormat, tagPictureFormat, fciPictureFmt, CPictureFmt::Covered},
                        {slValue1, tagPictureBackground, fciBckFmt, 0x80},
                        {slValue2, tagPictureBoxFormat, fciBoxFmt, CBoxFmt::ImageCovered}});
        break;
    case xpPictureShadow:
        apply(picture, {{slValue3, tagPictureShadow, fciShadow, CShadow::Covered}});
        break;
    case xpTextStyle2:
        apply(true, {{slCaptionFont, tagCaptionFont, fciLogFont, CLogFont::Covered},
                     {slCaptionTextFormat, tagCaptionTextFormat, fciTextFmt, CTextFmt::Covered}});
        break;
    case xpProjectShadow:
        apply(true, {{slCaptionShadow, tagCaptionShadow, fciShadow, CShadow::Covered}});
        break;
    case xpProfileItemStyle:
        applyItemStyle(property);
        break;
    default:
        CDataTNamed::SetProp(property);
        break;
    }
}

void CProfileItem::applyItemStyle(XProperty *property)
{
    const auto *style = dynamic_cast<const CProfileItemStyle *>(property);
    if (!style)
        return;
    const std::int32_t given = style->m_members;
    if (given & CProfileItemStyle::mItemFlag) {
        const std::int32_t flag = style->m_itemFlag ? 1 : 0;
        SetFieldValue(tagFlag, &flag, 0);
    }
    if (given & CProfileItemStyle::mItemValue)
        SetFieldValue(tagNumber, &style->m_itemValue, 0);
    if (given & CProfileItemStyle::mFirstBackground) {
        auto look = profile_item_props::backgroundLook(style->m_firstBackground);
        ApplyFormatProp(&look, m_slots[slFirstBackground].Get(), tagFirstBackground, fciBckFmt,
                        CBoxStyle::mBackground);
    }
    if (given & CProfileItemStyle::mSecondBackground) {
        auto look = profile_item_props::backgroundLook(style->m_secondBackground);
        ApplyFormatProp(&look, m_slots[slSecondBackground].Get(), tagSecondBackground, fciBckFmt,
                        CBoxStyle::mBackground);
    }
    auto applyText = [this](int tag, const XVariant &value) {
        const QString text = value.GetKind() == xvText ? value.GetText() : QString();
        SetFieldValue(tag, text.utf16(), static_cast<int>(text.size()));
    };
    if (given & CProfileItemStyle::mFirstText)
        applyText(tagCaptionText, style->m_firstText);
    if (given & CProfileItemStyle::mSecondText)
        applyText(tagSecondText, style->m_secondText);
    if (given & CProfileItemStyle::mFirstSource)
        applyIconSource(false, style->m_firstSource.Get());
    if (given & CProfileItemStyle::mSecondSource)
        applyIconSource(true, style->m_secondSource.Get());
    struct IconParts
    {
        std::int32_t imageMember;
        std::int32_t shadowMember;
        XProperty *image;
        XProperty *shadow;
        ESlot first;
        int firstTag;
    };
    const IconParts icons[] = {
        {CProfileItemStyle::mFirstPictureStyle, CProfileItemStyle::mFirstPictureShadow,
         style->m_firstPictureStyle.Get(), style->m_firstPictureShadow.Get(), slFirstIconImage,
         tagFirstIconImage},
        {CProfileItemStyle::mSecondPictureStyle, CProfileItemStyle::mSecondPictureShadow,
         style->m_secondPictureStyle.Get(), style->m_secondPictureShadow.Get(), slSecondIconImage,
         tagSecondIconImage},
    };
    for (const IconParts &icon : icons) {
        auto slotAt = [&](int offset) { return m_slots[icon.first + offset].Get(); };
        if ((given & icon.imageMember) && icon.image) {
            ApplyFormatProp(icon.image, slotAt(0), icon.firstTag, fciPictureFmt,
                            CPictureFmt::Covered);
            ApplyFormatProp(icon.image, slotAt(1), icon.firstTag + 16, fciBckFmt, 0x80);
            ApplyFormatProp(icon.image, slotAt(2), icon.firstTag + 32, fciBoxFmt,
                            CBoxFmt::ImageCovered);
        }
        if ((given & icon.shadowMember) && icon.shadow)
            ApplyFormatProp(icon.shadow, slotAt(3), icon.firstTag + 48, fciShadow,
                            CShadow::Covered);
    }
}

void CProfileItem::applyIconSource(bool second, XObj *source)
{
    CDataUnknown *object = source ? source->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == fciPictureUrl) {
        // The project's own picture reference equal to the one given (found or made).
        const std::int32_t id = CachedIdOf(source, fciPictureUrl);
        if (id != -1)
            SetFieldValue(second ? tagSecondIconPicture : tagFirstIconPicture, &id, 0);
        return;
    }
    const std::int32_t id = object && object->GetClassId() == ciFieldDef ? object->GetId() : -1;
    SetFieldValue(second ? tagSecondIconField : tagFirstIconField, &id, 0);
}

// ---- lifecycle -----------------------------------------------------------------------------

void CProfileItem::takeDefaults()
{
    XPtr<XProperty> items = profile_item_props::itemDefaultLook(this, xpProfileItemStyle,
                                                                CProfileItemStyle::AllMembers);
    if (const auto *style = dynamic_cast<const CProfileItemStyle *>(items.Get())) {
        m_flag = style->m_itemFlag ? 1 : 0;
        m_number = style->m_itemValue;
        auto first = profile_item_props::backgroundLook(style->m_firstBackground);
        auto second = profile_item_props::backgroundLook(style->m_secondBackground);
        m_slots[slFirstBackground] = profile_looks::SharedFormat(this, &first, fciBckFmt);
        m_slots[slSecondBackground] = profile_looks::SharedFormat(this, &second, fciBckFmt);
        const std::pair<XProperty *, ESlot> images[] = {
            {style->m_firstPictureStyle.Get(), slFirstIconImage},
            {style->m_secondPictureStyle.Get(), slSecondIconImage}};
        for (const auto &[image, slot] : images) {
            m_slots[slot] = profile_looks::SharedFormat(this, image, fciPictureFmt);
            m_slots[slot + 1] = profile_looks::SharedFormat(this, image, fciBckFmt);
            m_slots[slot + 2] = profile_looks::SharedFormat(this, image, fciBoxFmt);
        }
        m_slots[slFirstIconShadow] =
            profile_looks::SharedFormat(this, style->m_firstPictureShadow.Get(), fciShadow);
        m_slots[slSecondIconShadow] =
            profile_looks::SharedFormat(this, style->m_secondPictureShadow.Get(), fciShadow);
    }
    XPtr<XProperty> caption =
        profile_item_props::itemDefaultLook(this, xpTextStyle2, CTextStyle::AllMembers);
    m_slots[slCaptionFont] = profile_looks::SharedFormat(this, caption.Get(), fciLogFont);
    m_slots[slCaptionTextFormat] = profile_looks::SharedFormat(this, caption.Get(), fciTextFmt);
    XPtr<XProperty> shadow =
        profile_item_props::itemDefaultLook(this, xpProjectShadow, CShadowStyle::AllMembers);
    m_slots[slCaptionShadow] = profile_looks::SharedFormat(this, shadow.Get(), fciShadow);

    CDataUnknown *fieldDef = FieldDef();
    takeFieldLooks(fieldDef);
    const int *ids = nullptr;
    const int count = GetPropIds(&ids);
    for (int at = count - 1; at >= 0; --at)
        applyItemDefaults(fieldDef ? fieldDef->AsFieldDef() : nullptr, {ids[at]});
    m_firstSource.Release();
    m_secondSource.Release();
}

void CProfileItem::takeFieldLooks(CDataUnknown *fieldDef)
{
    CFieldDef *definition = fieldDef ? fieldDef->AsFieldDefinition() : nullptr;
    if (!definition) {
        m_slots[slPictureFormat].Release();
        m_slots[slValue1] = m_slots[slCaptionFont];
        m_slots[slValue2] = m_slots[slCaptionTextFormat];
        m_slots[slValue3] = m_slots[slCaptionShadow];
        return;
    }
    const bool picture = definition->FieldType() == profile_item_props::pictureFieldType;
    m_slots[slPictureFormat] = picture ? pictureFormatOf(*definition) : XPtr<CDataUnknown>();
    // A format the field does not give is taken from the caption side (a text item) or the
    // class defaults (a picture item): writing needs every one.
    const int fallbackKinds[3] = {picture ? xpImageStyle : xpTextStyle,
                                  picture ? xpImageStyle : xpTextStyle,
                                  picture ? xpPictureShadow : xpTextShadow};
    const int fallbackClasses[3] = {picture ? fciBckFmt : fciLogFont,
                                    picture ? fciBoxFmt : fciTextFmt, fciShadow};
    for (int which = 0; which < 3; ++which) {
        XPtr<CDataUnknown> format(definition->FormatReference(which));
        if (!format && !picture)
            format = m_slots[slCaptionFont + which];
        if (!format) {
            XPtr<XProperty> look = profile_looks::MakeLook(fallbackKinds[which], 0);
            format = profile_looks::SharedFormat(this, look.Get(), fallbackClasses[which]);
        }
        m_slots[slValue1 + which] = format;
    }
}

XPtr<CDataUnknown> CProfileItem::pictureFormatOf(CFieldDef &fieldDef)
{
    // A picture field without a picture format of its own shows with the class defaults: an
    // item is a picture item exactly when it holds one.
    if (CDataUnknown *own = fieldDef.FormatObject())
        return XPtr<CDataUnknown>(own);
    XPtr<XProperty> look = profile_looks::MakeLook(xpImageStyle, 0);
    return profile_looks::SharedFormat(this, look.Get(), fciPictureFmt);
}

void CProfileItem::applyItemDefaults(XChFieldDef *fieldDef, std::initializer_list<int> kinds)
{
    for (int kind : kinds) {
        XPtr<XProperty> look = profile_looks::MakeLook(kind, 0);
        if (look && XGetItemDefaultStyle(look.Get(), kind, fieldDef))
            SetProp(look.Get());
    }
}

bool CProfileItem::Attach()
{
    XPtr<CDataUnknown> keep(this);
    if (!replaying())
        takeDefaults();
    return CDataTNamed::Attach();
}

void CProfileItem::Detach()
{
    XPtr<CDataUnknown> keep(this);
    if (!replaying()) {
        if (CDataUnknown *profile = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            profile->SetFieldValue(CProfile::tagPlaceBefore, pair, ciProfileItem);
        }
        const std::int32_t none = -1;
        SetFieldValue(tagFirstIconField, &none, 0);
        SetFieldValue(tagSecondIconField, &none, 0);
    }
    CDataTNamed::Detach();
}

void CProfileItem::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    CFieldDef *definition = CFieldDef::Of(fieldDef);
    if (!definition || definition->GetId() != GetId())
        return;
    const bool nowPicture = definition->FieldType() == profile_item_props::pictureFieldType;
    const bool wasPicture = (oldType & 0xFF) == profile_item_props::pictureFieldType;
    if (nowPicture == wasPicture)
        return;
    auto replace = [this](int tag, ESlot slot, CDataUnknown *now) {
        model_services::ReplaceReference(this, tag, m_slots[slot], now);
    };
    const int valueTags[3][2] = {{tagValueFont, tagPictureBackground},
                                 {tagValueTextFormat, tagPictureBoxFormat},
                                 {tagValueShadow, tagPictureShadow}};
    for (int which = 0; which < 3; ++which)
        replace(valueTags[which][wasPicture ? 1 : 0], ESlot(slValue1 + which), nullptr);
    replace(tagPictureFormat, slPictureFormat,
            nowPicture ? pictureFormatOf(*definition).Get() : nullptr);
    for (int which = 0; which < 3; ++which)
        replace(valueTags[which][nowPicture ? 1 : 0], ESlot(slValue1 + which),
                definition->FormatReference(which));
    if (nowPicture)
        applyItemDefaults(definition, {xpImageStyle, xpPictureShadow});
    else
        applyItemDefaults(definition, {xpTextStyle, xpTextShadow});
    changed();
}

} // namespace kvx
