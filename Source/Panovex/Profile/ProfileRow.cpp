#include "Panovex/Profile/ProfileRow.h"

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ImageHelper/ImgPainter.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Grid/GridWnd.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <cstdlib>

namespace kvx {
namespace {

/// The bit of a definition's type word that marks a smart field (its values are computed).
constexpr int kSmartFieldBit = 0x40000;
/// The kind of a definition whose values a formula computes.
constexpr int kFormulaKind = 3;

QString rowTextOf(const XVariant &value)
{
    return value.GetKind() == xvText ? value.GetText() : QString();
}

QString rowNameOf(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named)
        return {};
    XVariant name;
    named->GetDisplayName(name);
    return rowTextOf(name);
}

/// The item's caption or value look for `position`, its font height turned from points into
/// screen pixels, on the cell background `background`.
CZTGridCellProps rowCellProps(XChProfileItem &item, bool caption, XChPosition *position,
                           const CBackground &background, bool backgroundValid)
{
    CTextStyle style(0);
    item.GetTextStyle(caption, style, position);
    const int points = style.m_font.lfHeight;
    style.m_font.lfHeight = -std::abs(points * CZTGridWnd::kScreenDpi / 72);
    CZTGridCellProps props(&style);
    if (backgroundValid && background.m_type != bkTransparent && background.m_color != noColor)
        props.SetBackgroundColor(background.m_color);
    return props;
}

/// The value the person of `position` holds for the field `fieldId`; none when it holds none.
XPtr<XChFieldVal> rowValueOf(XChPosition *position, int fieldId)
{
    CPosition *box = CPosition::Of(position);
    XPtr<XChPerson> person;
    if (!box || !box->Record() || !box->Record()->GetPerson(&person) || !person)
        return {};
    CDataUnknown *data = person->AsDataUnknown();
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XObj> held;
    if (!own || !own->GetFieldValue(fieldId, &held) || !held)
        return {};
    return XPtr<XChFieldVal>(held.Get());
}

/// The value of the field `fieldId` as the box shows it, in the field's format.
QString rowFieldText(XChPosition *position, XChFieldDef &definition)
{
    const XPtr<XChFieldVal> value = rowValueOf(position, int(definition.GetId()));
    auto *element = value ? dynamic_cast<XObject *>(value.Get()) : nullptr;
    XVariant shown;
    if (!element || !element->GetValueWatched(shown) || shown.IsEmpty())
        return {};
    if (CFieldDef *engine = CFieldDef::Of(&definition))
        engine->FormatValue(shown);
    return rowTextOf(shown);
}

bool rowHasPerson(XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) && person;
}

/// Whether the definition's values are links (the link flag of its look).
bool rowIsLinkField(XChFieldDef &definition)
{
    constexpr std::int32_t linkFlag = 0x8;
    CFieldDef *engine = CFieldDef::Of(&definition);
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return engine && engine->GetProp(&style, false) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & linkFlag) != 0;
}

/// The address of a link field's value: its own link, else its text.
QString rowLinkOf(XChPosition *position, XChFieldDef &definition, const QString &text)
{
    const XPtr<XChFieldVal> value = rowValueOf(position, int(definition.GetId()));
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
    if (value && value->GetStyle(style) && (style.m_members & CFieldValStyle::mLink)) {
        const QString link = rowTextOf(style.m_link);
        if (!link.trimmed().isEmpty())
            return link;
    }
    return text;
}

} // namespace

CProfileRow CProfileRow::Make(XChProfileItem *item, XChPosition *position, XProject *project)
{
    CProfileRow row;
    row.m_item = item;
    row.m_position = position;
    if (!item)
        return row;
    CProfileItemStyle style(CProfileItemStyle::AllMembers);
    item->GetItemStyle(style, position);
    row.m_fullWidth = (style.m_members & CProfileItemStyle::mItemFlag) && style.m_itemFlag == 1;
    row.m_hidden = (style.m_members & CProfileItemStyle::mLastFlag) && style.m_lastFlag == 1;
    row.m_caption = rowNameOf(item);
    row.m_captionProps =
        rowCellProps(*item, true, position, style.m_firstBackground,
                  (style.m_members & CProfileItemStyle::mFirstBackground) != 0);

    XPtr<XChFieldDef> definition;
    if (project && item->GetId() >= 0)
        project->GetFieldDef(item->GetId(), &definition);
    if (definition) {
        row.m_fieldId = int(definition->GetId());
        row.m_fieldType = definition->FieldType();
        row.m_writable = definition->GetKind() != kFormulaKind &&
                         !(definition->TypeWord() & kSmartFieldBit);
    }
    row.m_hasPerson = rowHasPerson(position);
    if (row.IsPictureRow())
        return row;
    row.m_valueProps =
        rowCellProps(*item, false, position, style.m_secondBackground,
                  (style.m_members & CProfileItemStyle::mSecondBackground) != 0);
    if (definition && position) {
        row.m_valueText = rowFieldText(position, *definition);
        row.m_linkField = rowIsLinkField(*definition);
        if (row.m_linkField)
            row.m_linkTarget = rowLinkOf(position, *definition, row.m_valueText).trimmed();
    } else if (!definition) {
        // An item of no field shows its own text, and its own link when it has one.
        row.m_valueText = rowTextOf(style.m_firstText);
        row.m_linkTarget = rowTextOf(style.m_secondText).trimmed();
    }
    row.m_link = !row.m_linkTarget.isEmpty();
    if (row.m_link)
        row.m_valueProps.SetHoverCursor(Qt::PointingHandCursor + 1);
    return row;
}

XPtr<kvxpu::IPUPicture> CProfileRow::PictureObject() const
{
    const XPtr<XChFieldVal> value = IsPictureRow() ? rowValueOf(m_position.Get(), m_fieldId)
                                                   : XPtr<XChFieldVal>();
    XVariant held;
    if (CDataUnknown *data = value ? static_cast<XObj *>(value.Get())->AsDataUnknown() : nullptr)
        data->GetValue(held);
    return XPtr<kvxpu::IPUPicture>(held.GetKind() == xvObject
                                       ? dynamic_cast<kvxpu::IPUPicture *>(held.GetObject())
                                       : nullptr);
}

QImage CProfileRow::Picture(int size) const
{
    constexpr std::uint32_t white = 0xFFFFFF;
    const XPtr<kvxpu::IPUPicture> picture = PictureObject();
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return {};
    return zt::CZtImgPainter(*image).makeThumbnailBitmap(size, size, true, white);
}

XPtr<XChFieldVal> CProfileRow::FieldValue(XChPosition *position, int fieldId)
{
    return rowValueOf(position, fieldId);
}

QString CProfileRow::FieldText(XChPosition *position, XChFieldDef &definition)
{
    return rowFieldText(position, definition);
}

bool CProfileRow::IsLinkField(XChFieldDef &definition)
{
    return rowIsLinkField(definition);
}

QString CProfileRow::FieldLink(XChPosition *position, XChFieldDef &definition,
                               const QString &text)
{
    return rowLinkOf(position, definition, text);
}

bool CProfileRow::CanEdit(bool caption) const
{
    if (!m_item || (caption && !m_fullWidth))
        return false;
    if (m_fieldId < 0 || !m_writable || IsPictureRow())
        return false;
    return m_position && m_hasPerson;
}

} // namespace kvx
