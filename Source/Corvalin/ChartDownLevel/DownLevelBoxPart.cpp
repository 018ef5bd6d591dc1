#include "Corvalin/ChartDownLevel/DownLevelBoxPart.h"

#include "Corvalin/ChartDownLevel/DownLevelBackgrounds.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldValues.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelLines.h"
#include "Corvalin/ChartDownLevel/DownLevelReports.h"
#include "Corvalin/ChartDownLevel/DownLevelShownTexts.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstring>
#include <utility>

namespace ZTX {

namespace {

constexpr std::uint16_t boxPartShortFields = 0x4008;
constexpr std::uint16_t boxPartLongFields = 0x4017;
constexpr std::uint16_t boxPartFieldNumber = 0x0011;
constexpr std::uint16_t boxPartText = 0x0060;
constexpr std::uint16_t boxPartAmount = 0x0070;
/// The field type of person names, the one text a box writes otherwise than it is stored.
constexpr int boxPartPersonNameType = 2;
/// The title items the body writes: types 1 to 6.
constexpr int boxPartFirstTitle = 1;
constexpr int boxPartLastTitle = 6;

constexpr std::uint16_t boxPartEndOf(std::uint16_t start)
{
    return std::uint16_t(start | 0x2000);
}

std::unique_ptr<IDownLevelBoxPart> makeDownLevelBoxPart()
{
    return std::make_unique<CDownLevelBoxPart>();
}

const CDownLevelBoxPartRegistration downLevelBoxPartRegistration(&makeDownLevelBoxPart);

/// The stored amount that stands for no amount at all.
constexpr std::int64_t boxPartEmptyMoney = std::int64_t(0x8000000000000000ull);
constexpr double boxPartMoneyScale = 10000.0;

/// The amount record of a value the layout stores as a double: an amount as it is, a money
/// value from its fixed point. False for any other value and for the empty amount.
bool boxPartAmountOf(const kvx::XVariant &value, double &amount)
{
    if (value.GetKind() == kvx::xvAmount) {
        amount = value.GetDouble();
        return true;
    }
    if (value.GetKind() == kvx::xvMoney && value.GetMoney() != boxPartEmptyMoney) {
        amount = double(value.GetMoney()) / boxPartMoneyScale;
        return true;
    }
    return false;
}

/// A value's text as one line: the layout's text records keep no line breaks.
QString boxPartOneLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

CDownLevelBoxPart::CDownLevelBoxPart() = default;
CDownLevelBoxPart::~CDownLevelBoxPart() = default;

void CDownLevelBoxPart::Collect(CDownLevelWriter &writer)
{
    m_writer = &writer;
    m_shown = std::make_unique<CDownLevelShownTexts>();
    m_records = std::make_unique<CDownLevelBoxRecords>(writer.Stream(), *this);
    m_tree = std::make_unique<CDownLevelBoxTree>(writer.Stream(), writer.SubChart(), *m_records,
                                                 *this);
    m_tree->CollectForDownLevel();
    collectTitleFonts(writer);
    CDownLevelDrawings(writer).CollectFonts();
}

void CDownLevelBoxPart::collectTitleFonts(CDownLevelWriter &writer)
{
    // The titles' fonts are numbered before the font table is written: a formatted title
    // enters the font of every run, any other one its own text style.
    for (int type = boxPartFirstTitle; type <= boxPartLastTitle; ++type) {
        kvx::XPtr<kvx::CSubTitle> title;
        if (!writer.SubChart().GetSubTitle(type, &title) || !title)
            continue;
        kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
        if (!title->GetTextStyle(style))
            continue;
        kvx::XVariant value;
        if (title->GetValue(value) && value.GetKind() == kvx::xvText &&
            !value.GetText().isEmpty())
            writer.CollectTextFonts(style, value.GetText());
        else
            writer.FindOrAddFont(style, true);
    }
}

int CDownLevelBoxPart::BoxCount() const
{
    if (!m_tree)
        return 0;
    const long count = m_tree->BoxCount();
    return count > CDownLevelBoxTree::boxLimit ? CDownLevelBoxTree::boxLimit : int(count);
}

void CDownLevelBoxPart::WriteBoxTree(CDownLevelWriter &writer)
{
    if (!m_tree || m_writer != &writer)
        Collect(writer);
    // A tree that cannot be written whole refuses the stream: the save fails at its trailer.
    m_tree->WriteBoxTree();
}

void CDownLevelBoxPart::WriteLines(CDownLevelWriter &writer)
{
    // The lines name their ends by the numbers the box tree gave: without a written tree
    // there is nothing to join.
    if (!m_tree || m_writer != &writer)
        return;
    CDownLevelLines lines(writer.Stream(), writer.SubChart(), *m_tree, writer.Palette());
    lines.WriteLines();
}

void CDownLevelBoxPart::WriteDrawings(CDownLevelWriter &writer)
{
    // A record the stream refuses fails the save at its trailer. Drawings anchored to a box
    // name it by the number the box tree gave.
    CDownLevelDrawings(writer, m_tree && m_writer == &writer ? m_tree.get() : nullptr)
        .WriteDrawings();
}

void CDownLevelBoxPart::CollectBox(kvx::XChPosition *box)
{
    // The layouts the boxes show and the fonts of their own value looks are numbered before
    // the layout and font tables are written.
    auto *own = kvx::CPosition::Of(box);
    if (!own || !m_writer)
        return;
    m_writer->FindOrAddLayout(m_writer->Version5LayoutOf(*own), true);
    CDownLevelFieldValues(*m_writer).CollectFonts(*own);
}

int CDownLevelBoxPart::LayoutNumberOf(kvx::XChPosition *box)
{
    auto *own = kvx::CPosition::Of(box);
    return own && m_writer ? m_writer->FindOrAddLayout(m_writer->Version5LayoutOf(*own), false)
                           : -1;
}

int CDownLevelBoxPart::BackgroundNumberOf(kvx::XChPosition *box)
{
    auto *own = kvx::CPosition::Of(box);
    if (!own || !m_writer)
        return -1;
    kvx::CBoxStyle style(kvx::CBoxStyle::AllMembers);
    own->GetBoxStyle(style, false);
    if (!(style.m_members & kvx::CBoxStyle::mBackground) ||
        style.m_background.m_type == kvx::bkSimple)
        return -1;
    // The table is written after the box tree: an entry added here still reaches the file.
    return m_writer->FindOrAddBackground(style, true);
}

void CDownLevelBoxPart::WriteBackgrounds(CDownLevelWriter &writer)
{
    CDownLevelBackgrounds backgrounds(writer.Stream(), &writer.Project().Services(),
                                      writer.Backgrounds());
    backgrounds.WriteBackgrounds();
}

void CDownLevelBoxPart::WriteReports(CDownLevelWriter &writer)
{
    // A record the stream refuses fails the save at its trailer.
    CDownLevelReports(writer).WriteReports();
}

bool CDownLevelBoxPart::WriteFieldValues(kvx::XChPosition *box)
{
    CRecordStream &stream = m_writer->Stream();
    auto *own = kvx::CPosition::Of(box);
    const CDownLevelFieldList &fields = m_writer->FieldList();
    CDownLevelFieldValues formatting(*m_writer);
    bool written = stream.WriteMarker(boxPartShortFields);
    std::uint16_t end = boxPartEndOf(boxPartShortFields);
    for (int i = 0; i < fields.Count(); ++i) {
        if (i == shortFieldEntries) {
            written = stream.WriteMarker(end) && written;
            written = stream.WriteMarker(boxPartLongFields) && written;
            end = boxPartEndOf(boxPartLongFields);
        }
        // The continuation's field numbers are 32 bits wide: its reader takes 32 there.
        written = (end == boxPartEndOf(boxPartShortFields)
                       ? stream.WriteValue16(boxPartFieldNumber, std::uint16_t(i))
                       : stream.WriteValue32(boxPartFieldNumber, std::uint32_t(i))) &&
                  written;
        kvx::CFieldDef *field = fields.At(i);
        if (!field && i > 0 && own && fields.At(i - 1)) {
            // The link entry of the linked picture before it.
            written = formatting.WriteLinkEntry(*own, *fields.At(i - 1)) && written;
            continue;
        }
        kvx::XVariant scratch;
        const kvx::XVariant *stored =
            own && field ? kvx::box_field_value::StoredValueOf(box, field, scratch) : nullptr;
        if (stored) {
            const kvx::XVariant &value = *stored;
            double amount = 0;
            if (value.GetKind() == kvx::xvText) {
                // Only a person name is written otherwise than as it is stored.
                const QStringView stored(value.GetTextData(), qsizetype(value.GetTextLength()));
                if (field && field->FieldType() == boxPartPersonNameType)
                    written = WriteDownLevelText(stream, boxPartText,
                                                 boxPartOneLine(CDownLevelFieldValues::TextOf(
                                                     *field, value))) &&
                              written;
                else if (stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n')))
                    written = WriteDownLevelText(stream, boxPartText,
                                                 boxPartOneLine(stored.toString())) &&
                              written;
                else
                    written = WriteDownLevelText(stream, boxPartText, stored) && written;
            } else if (boxPartAmountOf(value, amount)) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &amount, sizeof bits);
                written = stream.WriteValue64(boxPartAmount, bits) && written;
            } else if (QByteArray shown; field && m_shown->NarrowShown(*field, value, shown)) {
                // A date (or another value the layout has no record for) is kept as the text
                // the box shows: the layout holds such a field as a text field.
                written = WriteDownLevelNarrow(stream, boxPartText, std::move(shown)) && written;
            }
        }
        if (own && field)
            written = formatting.WriteFormatting(*own, *field) && written;
    }
    return stream.WriteMarker(end) && written;
}

} // namespace ZTX
