// The format kinds of a field definition's properties: the shared format objects it refers to
// (font, text format, shadow; picture format, frame background and frame box; money and
// amount formats) and the format values it keeps itself (date format text, name format code).
// Which kinds a field has is decided by the category defaults of its schema.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XVariant.h"

#include <array>

namespace kvx {

namespace field_def_formats {

/// One shared format object a kind of property is filled from and stored into.
struct FormatPart
{
    int slot;             ///< 0 to 2 the format references, 3 the format value's object
    int tag;              ///< the record that stores its id
    int classId;          ///< the class of the shared format object
    std::int32_t covered; ///< the members of the kind it carries
};

constexpr int formatValueSlot = 3;

struct KindShape
{
    int fieldType; ///< the field type whose members hold the kind (0: any but pictures)
    int count;
    std::array<FormatPart, 3> parts;
};

/// The shape of a kind held in shared format objects; count 0 for other kinds.
KindShape ShapeOf(int kind)
{
    switch (kind) {
    case xpTextStyle:
        return {0,
                2,
                {FormatPart{0, CFieldDef::tagFont, fciLogFont, CLogFont::Covered},
                 FormatPart{1, CFieldDef::tagTextFormat, fciTextFmt, CTextFmt::Covered}}};
    case xpTextShadow:
        return {0, 1, {FormatPart{2, CFieldDef::tagTextShadow, fciShadow, CShadow::Covered}}};
    case xpPictureShadow:
        return {5, 1, {FormatPart{2, CFieldDef::tagPictureShadow, fciShadow, CShadow::Covered}}};
    case xpImageStyle:
        return {5,
                3,
                {FormatPart{formatValueSlot, CFieldDef::tagFormatValue, fciPictureFmt,
                            CPictureFmt::Covered},
                 FormatPart{0, CFieldDef::tagFrameBack, fciBckFmt, CZtImageStyle::mBackground},
                 FormatPart{1, CFieldDef::tagFrameBox, fciBoxFmt, CBoxFmt::ImageCovered}}};
    case xpAmountStyle:
        return {4,
                1,
                {FormatPart{formatValueSlot, CFieldDef::tagFormatValue, fciAmountFmt,
                            CAmountFmt::Covered}}};
    case xpMoneyStyle:
        return {3,
                1,
                {FormatPart{formatValueSlot, CFieldDef::tagFormatValue, fciMoneyFmt,
                            CMoneyFmt::Covered}}};
    default:
        return {0, 0, {}};
    }
}

/// Whether the field's type holds the members of a shape.
bool FitsType(const KindShape &shape, int fieldType)
{
    return shape.fieldType == 0 ? fieldType != 5 : shape.fieldType == fieldType;
}

void FillFromFormat(CDataUnknown *format, XProperty *property)
{
    XVariant carrier;
    carrier.SetObject(property);
    format->GetValue(carrier);
}

/// The positive money format that goes with a negative one, for locales whose defaults give
/// only the negative order.
std::int16_t PositiveFormatFor(std::int16_t negative, std::int16_t &adjustedNegative)
{
    adjustedNegative = negative;
    if (negative > 15) {
        adjustedNegative = 5;
        return 1;
    }
    switch (negative) {
    case 0:
    case 1:
    case 2:
    case 3:
        return 0;
    case 8:
    case 10:
    case 13:
    case 15:
        return 3;
    case 9:
    case 11:
    case 12:
    case 14:
        return 2;
    default:
        return 1; // 4 to 7
    }
}

} // namespace field_def_formats

bool CFieldDef::GetNameStyle(CNameStyle &style)
{
    return annot::FillTypedStyle<CNameStyleProp>(*this, style);
}

bool CFieldDef::GetMoneyStyle(CMoneyStyle &style)
{
    return annot::FillTypedStyle<CMoneyStyleProp>(*this, style);
}

bool CFieldDef::GetAmountStyle(CAmountStyle &style)
{
    return annot::FillTypedStyle<CAmountStyleProp>(*this, style);
}

bool CFieldDef::GetDateTimeStyle(CDateTimeStyle &style)
{
    return annot::FillTypedStyle<CDateTimeStyleProp>(*this, style);
}

bool CFieldDef::GetImageStyle(CZtImageStyle &style)
{
    return annot::FillTypedStyle<CImageStyleProp>(*this, style);
}

bool CFieldDef::GetPictureShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CPictureShadowProp>(*this, style);
}

bool CFieldDef::categoryOffers(int kind, XPtr<XProperty> *defaultOut)
{
    CProjectServices *project = ProjectOf(this);
    XPtr<XProperty> property;
    if (!project || !XCreateProp(&property, static_cast<EXProperty>(kind)) || !property)
        return false;
    property->SetMembers(0);
    if (!project->Defaults().GetFieldCategoryDefault(m_schema & 0xffff, property.Get()))
        return false;
    if (defaultOut)
        *defaultOut = property;
    return true;
}

bool CFieldDef::getFormatProp(XProperty *property, std::int32_t requested)
{
    namespace fdf = field_def_formats;
    const int kind = property->GetPropId();
    XPtr<XProperty> fallback;
    if (!categoryOffers(kind, &fallback))
        return false;
    const std::int32_t applicable = fallback->GetApplicableMembers();
    const std::int32_t all = property->GetAllMembers();
    const std::int32_t wanted = (requested ? requested : all) & all;
    if (kind == xpDateTimeStyle || kind == xpNameStyle) {
        if (kind == xpDateTimeStyle && FieldType() == 6) {
            if (auto *style = ExactCast<CDateTimeStyle>(property))
                style->m_format.SetText(m_dateFormat);
        } else if (kind == xpNameStyle && FieldType() == 2) {
            if (auto *style = ExactCast<CNameStyle>(property))
                style->m_nameFormat = m_nameFormat;
        } else {
            return false;
        }
        property->SetMembers(wanted & 0x1);
        property->SetApplicableMembers(applicable);
        return true;
    }
    const fdf::KindShape shape = fdf::ShapeOf(kind);
    if (!shape.count || !fdf::FitsType(shape, FieldType()))
        return false;
    std::int32_t filled = 0;
    for (int at = 0; at < shape.count; ++at) {
        const fdf::FormatPart &part = shape.parts[static_cast<std::size_t>(at)];
        CDataUnknown *format =
            part.slot == fdf::formatValueSlot ? m_formatObject.Get() : m_formats[part.slot].Get();
        if (!format || !(wanted & part.covered))
            continue;
        property->SetMembers(wanted & part.covered);
        fdf::FillFromFormat(format, property);
        filled |= property->GetMembers() & part.covered;
    }
    property->SetMembers(filled);
    property->SetApplicableMembers(applicable);
    return true;
}

void CFieldDef::setFormatProp(XProperty *property)
{
    namespace fdf = field_def_formats;
    const int kind = property->GetPropId();
    XPtr<XProperty> fallback;
    if (!categoryOffers(kind, &fallback))
        return;
    const std::int32_t members = property->GetMembers();
    if (kind == xpDateTimeStyle) {
        auto *style = ExactCast<CDateTimeStyle>(property);
        if (style && (members & CDateTimeStyle::mFormat) && FieldType() == 6 &&
            style->m_format.GetKind() == xvText) {
            const QString text = style->m_format.GetText();
            SetFieldValue(tagDateFormat, text.utf16(), static_cast<int>(text.size()));
        }
        return;
    }
    if (kind == xpNameStyle) {
        auto *style = ExactCast<CNameStyle>(property);
        if (style && (members & CNameStyle::mNameFormat) && FieldType() == 2)
            SetFieldValue(tagFormatValue, &style->m_nameFormat, 0);
        return;
    }
    const fdf::KindShape shape = fdf::ShapeOf(kind);
    if (!shape.count || !fdf::FitsType(shape, FieldType()))
        return;
    XProperty *given = property;
    XPropAuto<CMoneyStyleProp> money;
    if (kind == xpMoneyStyle) {
        // Only the members the category offers are taken; without a positive format of its
        // own, the positive format follows from the negative one.
        auto *style = ExactCast<CMoneyStyle>(property);
        if (!style)
            return;
        money.AssignMembers(*style);
        std::int32_t taken = members & fallback->GetApplicableMembers();
        if (!(fallback->GetApplicableMembers() & CMoneyStyle::mPositiveFormat)) {
            taken &= ~CMoneyStyle::mPositiveFormat;
            if (taken & CMoneyStyle::mNegativeFormat) {
                money.m_positiveFormat =
                    fdf::PositiveFormatFor(style->m_negativeFormat, money.m_negativeFormat);
                taken |= CMoneyStyle::mPositiveFormat;
            }
        }
        money.m_members = taken;
        given = &money;
    }
    for (int at = 0; at < shape.count; ++at) {
        const fdf::FormatPart &part = shape.parts[static_cast<std::size_t>(at)];
        CDataUnknown *current =
            part.slot == fdf::formatValueSlot ? m_formatObject.Get() : m_formats[part.slot].Get();
        // The members not given are taken from the format held now.
        ApplyFormatProp(given, current, part.tag, part.classId,
                        static_cast<std::uint32_t>(part.covered));
    }
}

} // namespace kvx
