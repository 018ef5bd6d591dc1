#include "Corvalin/ChartDownLevel/DownLevelWriter.h"

#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelLayoutProgram.h"
#include "Corvalin/ChartDownLevel/DownLevelLayouts.h"
#include "Corvalin/ChartDownLevel/DownLevelPicture.h"
#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"
#include "Corvalin/ChartDownLevel/DownLevelSettings.h"
#include "Corvalin/ChartDownLevel/DownLevelStyleTable.h"
#include "Corvalin/ChartDownLevel/DownLevelTexts.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/DownLevelHooks.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XLayout5.h"

#include <cmath>
#include <vector>

namespace ZTX {

namespace {

constexpr std::uint16_t downLevelFieldGroup = 0x4005;
constexpr std::uint16_t downLevelChartGroup = 0x4003;
constexpr std::uint16_t downLevelLayoutGroup = 0x400A;
constexpr std::uint16_t downLevelRootBox = 0x0024;
constexpr std::uint16_t downLevelBoxGroup = 0x4006;
constexpr std::uint16_t downLevelLineGroup = 0x4012;
constexpr std::uint16_t downLevelDrawingGroup = 0x400E;
constexpr std::uint16_t downLevelBackgroundGroup = 0x4016;
constexpr std::uint16_t downLevelReportGroup = 0x4022;
/// Fonts agree on face name and character set; backgrounds on the background.
constexpr std::int32_t downLevelFontSelector = 0x41;
constexpr std::int32_t downLevelBackgroundSelector = 0x2;

constexpr std::uint16_t downLevelEndOf(std::uint16_t start)
{
    return std::uint16_t(start | 0x2000);
}

// Set while the library loads (before any save), read afterwards.
DownLevelBoxPartMaker &downLevelBoxPartSlot()
{
    static DownLevelBoxPartMaker make = nullptr;
    return make;
}

template <typename Style>
bool downLevelSameUnder(const kvx::CStyle &a, const kvx::CStyle &b, std::int32_t selector)
{
    const auto *left = dynamic_cast<const Style *>(&a);
    const auto *right = dynamic_cast<const Style *>(&b);
    if (!left || !right)
        return false;
    Style first(*left);
    Style second(*right);
    first.m_members &= selector;
    second.m_members &= selector;
    return first.EqualMembers(second);
}

template <typename Style>
std::unique_ptr<kvx::CStyle> downLevelCopyOf(const kvx::CStyle &style)
{
    const auto *own = dynamic_cast<const Style *>(&style);
    return own ? std::make_unique<Style>(*own) : std::make_unique<Style>(0);
}

bool downLevelWriteBody(CRecordStream &stream, kvx::CProject &project)
{
    return CDownLevelWriter::WriteBodyOf(stream, project);
}

const CDownLevelBodyRegistration downLevelBodyRegistration(&downLevelWriteBody);

} // namespace

IDownLevelBoxPart::~IDownLevelBoxPart() = default;

CDownLevelBoxPartRegistration::CDownLevelBoxPartRegistration(DownLevelBoxPartMaker make)
{
    downLevelBoxPartSlot() = make;
}

bool CDownLevelWriter::WriteBodyOf(CRecordStream &stream, kvx::CProject &project)
{
    kvx::CDataUnknown *own = project.Document().OwnSubChart();
    auto *subChart = own ? own->AsSubChart() : nullptr;
    if (!subChart)
        return false;
    CDownLevelWriter writer(stream, project, *subChart);
    writer.WriteDownLevelBody();
    return true;
}

CDownLevelWriter::CDownLevelWriter(CRecordStream &stream, kvx::CProject &project,
                                   kvx::CSubChart &subChart)
    : m_stream(stream)
    , m_project(project)
    , m_subChart(subChart)
    , m_fieldList(std::make_unique<CDownLevelFieldList>())
    , m_fonts(std::make_unique<CDownLevelStyleTable>(downLevelFontSelector,
                                                     &downLevelSameUnder<kvx::CTextStyle>,
                                                     &downLevelCopyOf<kvx::CTextStyle>))
    , m_backgrounds(std::make_unique<CDownLevelStyleTable>(
          downLevelBackgroundSelector, &downLevelSameUnder<kvx::CBoxStyle>,
          &downLevelCopyOf<kvx::CBoxStyle>))
    , m_version5(std::make_unique<CDownLevelLayouts>(project))
    , m_texts(std::make_unique<CDownLevelTexts>(*this))
{
    if (DownLevelBoxPartMaker make = downLevelBoxPartSlot())
        m_boxPart = make();
}

CDownLevelWriter::~CDownLevelWriter() = default;

std::int32_t CDownLevelWriter::ToDownLevelUnits(double inches)
{
    return DownLevelUnitsInRange(std::floor(inches * downLevelUnitsPerInch + 0.5));
}

std::uint32_t CDownLevelWriter::PaletteColour(std::uint32_t colour) const
{
    sm::ColorRef mapped = colour & 0x00FFFFFFu;
    m_palette.GetZT4SEColor(mapped);
    return mapped;
}

void CDownLevelWriter::PutColour(CFixedRecord &record, int at, std::uint32_t colour) const
{
    const std::uint32_t mapped = PaletteColour(colour);
    record.Set8(at, std::uint8_t(mapped & 0xFF));
    record.Set8(at + 1, std::uint8_t((mapped >> 16) & 0xFF));
    record.Set8(at + 2, std::uint8_t((mapped >> 8) & 0xFF));
}

void CDownLevelWriter::WriteTextAttributes(const kvx::CTextStyle &text,
                                           const kvx::CShadowStyle &shadow)
{
    m_texts->WriteList(m_texts->AttributesOf(text, shadow));
}

void CDownLevelWriter::WritePlainTextRun(const QString &text, const kvx::CTextStyle &style,
                                         const kvx::CShadowStyle &shadow)
{
    m_texts->WritePlainRun(text, style, shadow);
}

void CDownLevelWriter::WriteFormattedText(const kvx::CTextStyle &style, const QString &text,
                                          const kvx::CShadowStyle &shadow)
{
    m_texts->WriteFormattedText(style, text, shadow);
}

void CDownLevelWriter::CollectTextFonts(const kvx::CTextStyle &style, const QString &text)
{
    m_texts->CollectFonts(style, text);
}

bool CDownLevelWriter::WritePicture(zt::IZtImage *picture, const kvx::CPictureStyle &style)
{
    const std::unique_ptr<IDownLevelPicture> own = DownLevelPictureOf(picture);
    return WritePicture(own.get(), style);
}

bool CDownLevelWriter::WritePicture(IDownLevelPicture *picture, const kvx::CPictureStyle &style)
{
    return CDownLevelPicture(m_stream).Write(picture, style);
}

void CDownLevelWriter::WriteDownLevelBody()
{
    m_fieldList->Collect(m_project);
    if (m_boxPart)
        m_boxPart->Collect(*this);
    m_fieldList->Write(m_stream, m_project);
    writeChartGroup();
}

int CDownLevelWriter::GetFieldIndex(kvx::XObj *fieldDef)
{
    return m_fieldList->IndexOf(fieldDef);
}

int CDownLevelWriter::GetFieldType(kvx::XObj *fieldDef)
{
    return m_fieldList->DownLevelType(fieldDef);
}

bool CDownLevelWriter::FindFieldType(kvx::XObj *fieldDef, int &fieldType)
{
    fieldType = GetFieldType(fieldDef);
    return true;
}

bool CDownLevelWriter::FindVariableKind(std::int32_t, std::int32_t &)
{
    return false;
}

int CDownLevelWriter::FindOrAddFont(const kvx::CTextStyle &style, bool add)
{
    return m_fonts->FindOrAdd(style, add);
}

int CDownLevelWriter::FindOrAddBackground(const kvx::CBoxStyle &style, bool add)
{
    return m_backgrounds->FindOrAdd(style, add);
}

int CDownLevelWriter::FindOrAddLayout(kvxls::ILSBoxLayout *layout, bool add)
{
    for (std::size_t i = 0; i < m_layouts.size(); ++i) {
        if (m_layouts[i].Get() == layout)
            return int(i);
    }
    if (!add || !layout)
        return -1;
    m_layouts.emplace_back(layout);
    return int(m_layouts.size()) - 1;
}

kvxls::ILSBoxLayout *CDownLevelWriter::Version5LayoutOf(kvx::CPosition &box)
{
    return m_version5->Version5Of(box);
}

void CDownLevelWriter::writeChartGroup()
{
    m_stream.WriteMarker(downLevelChartGroup);
    CDownLevelSettings settings(*this);
    settings.WriteSettings(m_boxPart ? m_boxPart->BoxCount() : 0);
    m_stream.WriteMarker(downLevelLayoutGroup);
    for (std::size_t j = 0; j < m_layouts.size(); ++j) {
        CDownLevelLayoutProgram program(*m_layouts[j], *m_fieldList);
        program.Write(m_stream, std::uint16_t(j));
    }
    m_stream.WriteMarker(downLevelEndOf(downLevelLayoutGroup));
    m_texts->WriteFonts();
    m_texts->WriteDefaultList();
    m_texts->WriteTitles();
    settings.WriteChartLook();
    m_stream.WriteValue16(downLevelRootBox, 0);
    writeBoxPartGroups();
    m_stream.WriteMarker(downLevelEndOf(downLevelChartGroup));
}

void CDownLevelWriter::writeBoxPartGroups()
{
    const std::uint16_t groups[] = {downLevelBoxGroup, downLevelLineGroup, downLevelDrawingGroup,
                                    downLevelBackgroundGroup, downLevelReportGroup};
    for (std::uint16_t group : groups) {
        m_stream.WriteMarker(group);
        if (m_boxPart) {
            switch (group) {
            case downLevelBoxGroup:
                m_boxPart->WriteBoxTree(*this);
                break;
            case downLevelLineGroup:
                m_boxPart->WriteLines(*this);
                break;
            case downLevelDrawingGroup:
                m_boxPart->WriteDrawings(*this);
                break;
            case downLevelBackgroundGroup:
                m_boxPart->WriteBackgrounds(*this);
                break;
            default:
                m_boxPart->WriteReports(*this);
                break;
            }
        }
        m_stream.WriteMarker(downLevelEndOf(group));
    }
}

} // namespace ZTX
