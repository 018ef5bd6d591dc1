#include "Corvalin/ChartDownLevel/DownLevelTexts.h"

#include "Corvalin/ChartDownLevel/DownLevelSettings.h"
#include "Corvalin/ChartDownLevel/DownLevelStyleTable.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdlib>

namespace ZTX {

namespace {

enum : std::uint16_t {
    dlTextsTextTag = 0x0060,
    dlTextsAttributeTag = 0x0061,
    dlTextsListTag = 0x4010,
    dlTextsListEndTag = 0x6010,
    dlTextsFontsTag = 0x400B,
    dlTextsFontsEndTag = 0x600B,
    dlTextsMoreFontsTag = 0x4019,
    dlTextsMoreFontsEndTag = 0x6019,
    dlTextsFontCharSetTag = 0x009C,
    dlTextsFontFaceTag = 0x0025,
    dlTextsTitlesTag = 0x4009,
    dlTextsTitlesEndTag = 0x6009,
    dlTextsTitleSelectorTag = 0x0026,
};

enum : std::uint16_t {
    dlAttributeStyleBits = 1,
    dlAttributeFont = 2,
    dlAttributeColour = 3,
    dlAttributeLayoutItem = 5,
    dlAttributeWordWrap = 6,
    dlAttributeAlignment = 7,
    dlAttributeNameFormat = 8,
    dlAttributeSize = 9,
    dlAttributeShadowColour = 10,
    dlAttributeShadowSecondColour = 11,
    dlAttributeShadowVertical = 12,
    dlAttributeShadowHorizontal = 13,
    dlAttributeShadowType = 14,
};

/// Fonts from this number on stand in the second font group.
constexpr int dlTextsFirstGroupFonts = 30;
constexpr int dlTextsBoldWeight = 550;
constexpr int dlTextsTitleCount = 6;

std::uint32_t dlTextsSize(const kvx::CTextStyle &style)
{
    return std::uint32_t(std::abs(style.m_font.lfHeight));
}

} // namespace

CDownLevelTexts::CDownLevelTexts(CDownLevelWriter &writer)
    : m_writer(writer)
{}

std::uint32_t CDownLevelTexts::StyleBits(const kvx::CTextStyle &style)
{
    std::uint32_t bits = 0;
    if (style.m_font.lfWeight >= dlTextsBoldWeight)
        bits |= 0x1;
    if (style.m_font.lfItalic)
        bits |= 0x2;
    if (style.m_font.lfUnderline)
        bits |= 0x4;
    if (style.m_font.lfStrikeOut)
        bits |= 0x400;
    return bits;
}

std::uint32_t CDownLevelTexts::AlignmentCode(const kvx::CTextStyle &style)
{
    const int bits = style.m_alignment & kvx::CTextStyle::alignHorzMask;
    return bits == 0 ? 0 : bits == kvx::CTextStyle::alignRight ? 2 : 1;
}

void CDownLevelTexts::shadowAttributes(const kvx::CShadowStyle &shadow,
                                       std::vector<CDownLevelAttribute> &out)
{
    const int type = CDownLevelSettings::ShadowType(shadow);
    out.push_back({dlAttributeShadowType, std::uint32_t(type), 0});
    if (type == 0)
        return;
    out.push_back({dlAttributeShadowHorizontal, std::uint32_t(CDownLevelSettings::HorizontalOffset(shadow)), 0});
    out.push_back({dlAttributeShadowVertical, std::uint32_t(CDownLevelSettings::VerticalOffset(shadow)), 0});
    out.push_back({dlAttributeShadowSecondColour, m_writer.PaletteColour(shadow.m_highlight), 0});
    out.push_back({dlAttributeShadowColour, m_writer.PaletteColour(shadow.m_color), 0});
}

std::vector<CDownLevelAttribute> CDownLevelTexts::AttributesOf(const kvx::CTextStyle &text,
                                                               const kvx::CShadowStyle &shadow)
{
    std::vector<CDownLevelAttribute> list = {
        {dlAttributeWordWrap, text.m_wordWrap ? 1u : 0u, 0},
        {dlAttributeAlignment, AlignmentCode(text), 0},
        {dlAttributeFont, std::uint32_t(m_writer.FindOrAddFont(text, false)), 0},
        {dlAttributeSize, dlTextsSize(text), 0},
        {dlAttributeStyleBits, StyleBits(text), 0},
        {dlAttributeColour, text.m_color, 0},
    };
    shadowAttributes(shadow, list);
    return list;
}

std::vector<CDownLevelAttribute> CDownLevelTexts::RunsOf(const kvx::CTextStyle &style,
                                                         const QString &text, QByteArray &flat)
{
    std::vector<CDownLevelAttribute> queue;
    flat.clear();
    kvx::XIFHolder *holder = m_writer.Project().GetHolder();
    kvx::XRichText *richText = holder ? holder->getRichText() : nullptr;
    if (!richText ||
        !richText->SetRichText(style, text, static_cast<kvx::XChSubChart *>(&m_writer.SubChart())))
        return queue;
    // The last value queued of each id that later characters compare with.
    std::uint32_t last[dlAttributeShadowType + 1] = {};
    kvx::CTextStyle held(kvx::CTextStyle::AllMembers);
    QString character;
    for (int i = 0;; ++i) {
        held = style;
        character.clear();
        if (!richText->GetCharOrRelease(i, held, character))
            break;
        const std::uint16_t p = std::uint16_t(std::min<qsizetype>(flat.size(), 0xFFFF));
        const std::uint32_t values[] = {
            std::uint32_t(m_writer.FindOrAddFont(held, false)),
            dlTextsSize(held),
            StyleBits(held),
            held.m_color,
        };
        const std::uint16_t ids[] = {dlAttributeFont, dlAttributeSize, dlAttributeStyleBits, dlAttributeColour};
        if (i == 0) {
            queue.push_back({dlAttributeAlignment, AlignmentCode(held), p});
            last[dlAttributeAlignment] = AlignmentCode(held);
        }
        for (int k = 0; k < 4; ++k) {
            if (i == 0 || last[ids[k]] != values[k]) {
                queue.push_back({ids[k], values[k], p});
                last[ids[k]] = values[k];
            }
        }
        QByteArray narrow;
        if (character == QStringLiteral("\x0B")) {
            narrow = "\r";
        } else if (character == QStringLiteral("\x08")) {
            narrow = QByteArray(8, ' ');
        } else {
            const unsigned codePage = zt::platform::codePageOfCharSet(held.m_font.lfCharSet);
            narrow = zt::platform::unicodeToCodePage(character, codePage);
            if (narrow.isNull())
                narrow = zt::platform::unicodeToAnsi(character);
        }
        flat.append(narrow);
    }
    return queue;
}

void CDownLevelTexts::CollectFonts(const kvx::CTextStyle &style, const QString &text)
{
    kvx::XIFHolder *holder = m_writer.Project().GetHolder();
    kvx::XRichText *richText = holder ? holder->getRichText() : nullptr;
    if (!richText ||
        !richText->SetRichText(style, text, static_cast<kvx::XChSubChart *>(&m_writer.SubChart())))
        return;
    kvx::CTextStyle held(kvx::CTextStyle::AllMembers);
    QString character;
    for (int i = 0;; ++i) {
        held = style;
        if (!richText->GetCharOrRelease(i, held, character))
            break;
        m_writer.FindOrAddFont(held, true);
    }
}

void CDownLevelTexts::WriteList(const std::vector<CDownLevelAttribute> &attributes)
{
    CRecordStream &stream = m_writer.Stream();
    stream.WriteMarker(dlTextsListTag);
    for (const CDownLevelAttribute &attribute : attributes) {
        CFixedRecord record = CFixedRecord::Plain(dlTextsAttributeTag, 8);
        record.Set16(0, attribute.id);
        record.Set32(2, attribute.value);
        record.Set16(6, attribute.position);
        record.Write(stream);
    }
    stream.WriteMarker(dlTextsListEndTag);
}

void CDownLevelTexts::WritePlainRun(const QString &text, const kvx::CTextStyle &style,
                                    const kvx::CShadowStyle &shadow)
{
    WriteDownLevelText(m_writer.Stream(), dlTextsTextTag, text);
    WriteList(AttributesOf(style, shadow));
}

void CDownLevelTexts::WriteFormattedText(const kvx::CTextStyle &style, const QString &text,
                                         const kvx::CShadowStyle &shadow)
{
    QByteArray flat;
    const std::vector<CDownLevelAttribute> runs = RunsOf(style, text, flat);
    WriteDownLevelNarrow(m_writer.Stream(), dlTextsTextTag, flat);
    std::vector<CDownLevelAttribute> list = {{dlAttributeWordWrap, style.m_wordWrap ? 1u : 0u, 0}};
    shadowAttributes(shadow, list);
    // A run that starts past the text a record can hold starts nowhere the reader finds.
    for (const CDownLevelAttribute &run : runs) {
        if (run.position <= downLevelTextLimit)
            list.push_back(run);
    }
    WriteList(list);
}

void CDownLevelTexts::WriteDefaultList()
{
    WriteList({{dlAttributeNameFormat, 0, 0},
               {dlAttributeLayoutItem, 0, 0},
               {dlAttributeWordWrap, 0, 0},
               {dlAttributeAlignment, 1, 0},
               {dlAttributeFont, 0, 0},
               {dlAttributeSize, 10, 0},
               {dlAttributeStyleBits, 0, 0},
               {dlAttributeColour, 0, 0},
               {dlAttributeShadowType, 0, 0}});
}

void CDownLevelTexts::WriteFonts()
{
    CRecordStream &stream = m_writer.Stream();
    stream.WriteMarker(dlTextsFontsTag);
    std::uint16_t end = dlTextsFontsEndTag;
    const CDownLevelStyleTable &fonts = m_writer.Fonts();
    for (int v = 0; v < fonts.Count(); ++v) {
        const auto *font = dynamic_cast<const kvx::CTextStyle *>(&fonts.At(v));
        if (!font)
            continue;
        if (v == dlTextsFirstGroupFonts) {
            stream.WriteMarker(end);
            stream.WriteMarker(dlTextsMoreFontsTag);
            end = dlTextsMoreFontsEndTag;
        }
        CFixedRecord charSet = CFixedRecord::Plain(dlTextsFontCharSetTag, 4);
        charSet.Set16(0, std::uint16_t(v));
        charSet.Set16(2, font->m_font.lfCharSet);
        charSet.Write(stream);
        // The face name as 32 narrow bytes: at most 31 characters and the NUL.
        QByteArray face = DownLevelNarrowText(font->FaceName()).left(31);
        face.append('\0');
        CFixedRecord name = CFixedRecord::Plain(dlTextsFontFaceTag, 2);
        name.Set16(0, std::uint16_t(v));
        name.WriteWithTail(stream, face.constData(), std::uint32_t(face.size()));
    }
    stream.WriteMarker(end);
}

void CDownLevelTexts::WriteTitles()
{
    CRecordStream &stream = m_writer.Stream();
    stream.WriteMarker(dlTextsTitlesTag);
    for (int k = 0; k < dlTextsTitleCount; ++k) {
        kvx::XPtr<kvx::CSubTitle> title;
        kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
        kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
        QString text;
        if (m_writer.SubChart().GetSubTitle(k + 1, &title) && title) {
            if (!title->GetTextStyle(style))
                style = kvx::CTextStyle(0);
            if (!title->GetShadowStyle(shadow))
                shadow = kvx::CShadowStyle(0);
            kvx::XVariant value;
            if (title->GetValue(value) && value.GetKind() == kvx::xvText)
                text = value.GetText();
        } else {
            style = kvx::CTextStyle(0);
            shadow = kvx::CShadowStyle(0);
        }
        stream.WriteValue16(dlTextsTitleSelectorTag, std::uint16_t(k));
        if (!text.isEmpty())
            WriteFormattedText(style, text, shadow);
        else
            WritePlainRun(QString(), style, shadow);
    }
    stream.WriteMarker(dlTextsTitlesEndTag);
}

} // namespace ZTX
