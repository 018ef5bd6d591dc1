#include "Corvalin/ChartDownLevel/DownLevelFieldValues.h"

#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelLayouts.h"
#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"
#include "Corvalin/ChartDownLevel/DownLevelSettings.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdlib>
#include <memory>

namespace ZTX {

namespace {

enum : std::uint16_t {
    dlValuesTextTag = 0x0060,
    dlValuesLinkSizeTag = 0x009E,
    dlValuesLinkTag = 0x009D,
};

enum : std::uint16_t {
    dlValueStyleBits = 1,
    dlValueNameFormat = 8,
    dlValueLayoutItem = 5,
    dlValueFont = 2,
    dlValueColour = 3,
    dlValueWordWrap = 6,
    dlValueAlignment = 7,
    dlValueSize = 9,
    dlValueShadowColour = 10,
    dlValueShadowSecondColour = 11,
    dlValueShadowVertical = 12,
    dlValueShadowHorizontal = 13,
    dlValueShadowType = 14,
};

/// The definition flag of a link field and the field type of pictures.
constexpr std::uint16_t dlValuesLinkFlag = 0x8;
constexpr int dlValuesPersonNameType = 2;
constexpr int dlValuesPictureType = 5;

int dlValuesTypeOf(const kvx::CFieldDef &field)
{
    return field.FieldType();
}

bool dlValuesIsLinkField(const kvx::CFieldDef &field)
{
    return (field.Flags() & dlValuesLinkFlag) != 0 && field.FieldType() != dlValuesPictureType;
}

} // namespace

CDownLevelFieldValues::CDownLevelFieldValues(CDownLevelWriter &writer)
    : m_writer(writer)
{}

kvx::CFieldFmt *CDownLevelFieldValues::ownFormat(kvx::CPosition &box, kvx::CFieldDef &field,
                                                 kvx::XPtr<kvx::XObj> &held)
{
    held.Release();
    // Only a format the box holds as its child is a look of its own; asking the box's field
    // lookup instead would make a stand-in for every field of every box.
    if (!box.FindChild(kvx::ciFieldFmt, int(field.GetId()), &held) || !held)
        return nullptr;
    kvx::CFieldFmt *format = kvx::CFieldFmt::Of(held.Get());
    return format && !format->IsStandIn() ? format : nullptr;
}

void CDownLevelFieldValues::CollectFonts(kvx::CPosition &box)
{
    const CDownLevelFieldList &fields = m_writer.FieldList();
    kvx::XPtr<kvx::XObj> held;
    for (int i = 0; i < fields.Count(); ++i) {
        kvx::CFieldDef *field = fields.At(i);
        kvx::CFieldFmt *format = field ? ownFormat(box, *field, held) : nullptr;
        kvx::CTextStyle own(kvx::CTextStyle::AllMembers);
        if (!format || !format->GetTextStyle(own, false))
            continue;
        kvx::CTextStyle look(kvx::CTextStyle::AllMembers);
        if (format->GetTextStyle(look, true))
            m_writer.FindOrAddFont(look, true);
    }
}

std::vector<CDownLevelAttribute>
CDownLevelFieldValues::AttributesOf(const kvx::CTextStyle &text, const kvx::CShadowStyle &shadow)
{
    std::vector<CDownLevelAttribute> list = {
        {dlValueWordWrap, text.m_wordWrap ? 1u : 0u, 0},
        {dlValueAlignment, CDownLevelTexts::AlignmentCode(text), 0},
    };
    // A font the table does not hold has no number: the reader keeps its default face.
    const int font = m_writer.FindOrAddFont(text, false);
    if (font >= 0)
        list.push_back({dlValueFont, std::uint32_t(font), 0});
    list.push_back({dlValueSize, std::uint32_t(std::abs(text.m_font.lfHeight)), 0});
    list.push_back({dlValueStyleBits, CDownLevelTexts::StyleBits(text), 0});
    list.push_back({dlValueColour, text.m_color, 0});
    const int type = CDownLevelSettings::ShadowType(shadow);
    list.push_back({dlValueShadowType, std::uint32_t(type), 0});
    if (type != 0) {
        list.push_back({dlValueShadowHorizontal,
                        std::uint32_t(CDownLevelSettings::HorizontalOffset(shadow)), 0});
        list.push_back({dlValueShadowVertical,
                        std::uint32_t(CDownLevelSettings::VerticalOffset(shadow)), 0});
        list.push_back({dlValueShadowSecondColour, m_writer.PaletteColour(shadow.m_highlight), 0});
        list.push_back({dlValueShadowColour, m_writer.PaletteColour(shadow.m_color), 0});
    }
    return list;
}

QString CDownLevelFieldValues::TextOf(kvx::CFieldDef &field, const kvx::XVariant &value)
{
    if (field.FieldType() != dlValuesPersonNameType || value.GetKind() != kvx::xvText)
        return value.GetText();
    kvx::XVariant formatted(value);
    field.FormatValue(formatted);
    return formatted.GetKind() == kvx::xvText ? formatted.GetText() : value.GetText();
}

bool CDownLevelFieldValues::WriteFormatting(kvx::CPosition &box, kvx::CFieldDef &field)
{
    if (dlValuesTypeOf(field) == dlValuesPictureType)
        return writePicture(box, field);
    const bool linked = writeLink(box, field);
    return writeLook(box, field) && linked;
}

bool CDownLevelFieldValues::writePicture(kvx::CPosition &box, kvx::CFieldDef &field)
{
    kvx::XVariant scratch;
    const kvx::XVariant *stored = kvx::box_field_value::StoredValueOf(&box, &field, scratch);
    kvx::XObj *object =
        stored && stored->GetKind() == kvx::xvObject ? stored->GetObject() : nullptr;
    auto *picture = object ? dynamic_cast<kvxpu::IPUPicture *>(object) : nullptr;
    if (!picture)
        return true;
    // The box's own look of the field, or the design's that the stand-in answers.
    kvx::XPtr<kvx::XObj> held;
    if (!box.FindField(int(field.GetId()), &held) || !held)
        return true;
    kvx::CFieldFmt *format = kvx::CFieldFmt::Of(held.Get());
    kvx::CZtImageStyle image(kvx::CZtImageStyle::AllMembers);
    if (!format || !format->GetPictureStyle(image, true))
        return true;
    const std::unique_ptr<IDownLevelPicture> source = DownLevelPictureOf(picture);
    return m_writer.WritePicture(source.get(), CDownLevelDrawings::PictureStyleOf(image));
}

bool CDownLevelFieldValues::WriteLinkEntry(kvx::CPosition &box, kvx::CFieldDef &picture)
{
    kvx::CFieldVal *value = kvx::box_field_value::ValueOf(&box, &picture);
    const QString *link = value ? value->Link() : nullptr;
    if (!link || link->isEmpty())
        return true;
    QString text = *link;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return WriteDownLevelText(m_writer.Stream(), dlValuesTextTag, text);
}

bool CDownLevelFieldValues::writeLink(kvx::CPosition &box, kvx::CFieldDef &field)
{
    if (!dlValuesIsLinkField(field))
        return true;
    kvx::CFieldVal *value = kvx::box_field_value::ValueOf(&box, &field);
    const QString *link = value ? value->Link() : nullptr;
    // A value without a link text of its own writes none: the reader would make one of it.
    if (!link || link->isEmpty())
        return true;
    const QByteArray narrow = DownLevelNarrowText(*link);
    CRecordStream &stream = m_writer.Stream();
    const bool counted = stream.WriteValue32(dlValuesLinkSizeTag, std::uint32_t(narrow.size() + 1));
    return WriteDownLevelNarrow(stream, dlValuesLinkTag, narrow) && counted;
}

bool CDownLevelFieldValues::writeLook(kvx::CPosition &box, kvx::CFieldDef &field)
{
    kvx::XPtr<kvx::XObj> held;
    kvx::CFieldFmt *format = ownFormat(box, field, held);
    kvx::CTextStyle own(kvx::CTextStyle::AllMembers);
    if (!format || !format->GetTextStyle(own, false))
        return true;
    kvx::CTextStyle look(kvx::CTextStyle::AllMembers);
    if (!format->GetTextStyle(look, true))
        look = own;
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!format->GetShadowStyle(shadow, true))
        shadow.m_style = 0;
    std::vector<CDownLevelAttribute> list = AttributesOf(look, shadow);
    // The flag of the field's item in the layout the box shows, then (first) a person name's
    // format.
    kvxls::ILSBoxLayout *layout = m_writer.Version5LayoutOf(box);
    const bool itemFlag = layout && CDownLevelLayouts::ItemFlagOf(*layout, field);
    list.insert(list.begin(), {dlValueLayoutItem, itemFlag ? 1u : 0u, 0});
    if (dlValuesTypeOf(field) == dlValuesPersonNameType)
        list.insert(list.begin(), {dlValueNameFormat, std::uint32_t(field.NameFormatCode()), 0});
    CDownLevelTexts(m_writer).WriteList(list);
    return m_writer.Stream().Holds();
}

} // namespace ZTX
