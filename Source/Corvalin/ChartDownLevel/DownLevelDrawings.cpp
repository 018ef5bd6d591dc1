#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelLines.h"
#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace ZTX {

namespace {

constexpr std::uint16_t drawingsFrameTag = 0x0083;
constexpr std::uint16_t drawingsFillTag = 0x0084;
constexpr std::uint16_t drawingsBackgroundTag = 0x00A1;
constexpr int drawingsFrameSize = 22;
constexpr int drawingsFillSize = 10;
constexpr std::uint16_t drawingsAnchorTag = 0x0097;
constexpr int drawingsAnchorSize = 14;
/// The fill code that names no colour of the palette.
constexpr std::uint16_t drawingsNoFill = 0xFF;

/// The drawings the sub-chart's body holds, in the chart's order: its page list whole, then
/// those of its bound list that are bound to the sub-chart or to a box in it.
std::vector<kvx::XPtr<kvx::CDrawing>> drawingsOf(kvx::CSubChart &subChart)
{
    kvx::CChart *chart = subChart.OwnerChart();
    std::vector<kvx::XPtr<kvx::CDrawing>> out;
    if (!chart)
        return out;
    for (kvx::CDataUnknown *drawing : chart->FreeDrawings())
        if (kvx::CDrawing *own = drawing ? drawing->AsDrawing() : nullptr)
            out.emplace_back(own);
    std::vector<kvx::XObj *> here;
    kvx::XPtr<kvx::XIterator> anchored;
    if (subChart.GetDrawings(&anchored) && anchored) {
        kvx::XPtr<kvx::XObj> element;
        while (anchored->Next(element))
            here.push_back(element.Get());
    }
    for (kvx::CDataUnknown *drawing : chart->BoundDrawings()) {
        kvx::CDrawing *own = drawing ? drawing->AsDrawing() : nullptr;
        auto *object = own ? static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(own))
                           : nullptr;
        if (own && std::find(here.begin(), here.end(), object) != here.end())
            out.emplace_back(own);
    }
    return out;
}

/// The text a drawing stores: the written date of a date drawing, the stored text of the
/// others (rich text for the rich-text kinds).
QString drawingsTextOf(kvx::CDrawing &drawing, kvx::CSubChart &subChart)
{
    kvx::XVariant value;
    if (drawing.Type() == kvx::CDrawing::typeDate)
        drawing.GetPlainText(value, static_cast<kvx::XDataUnknown *>(&subChart));
    else
        drawing.GetValue(value);
    return value.GetKind() == kvx::xvText ? value.GetText() : QString();
}

} // namespace

CDownLevelDrawings::CDownLevelDrawings(CDownLevelWriter &writer, const CDownLevelBoxTree *boxes)
    : m_writer(writer)
    , m_boxes(boxes)
{}

CFixedRecord CDownLevelDrawings::AnchorRecordOf(int boxNumber, const kvx::CDRect &rect)
{
    CFixedRecord record = CFixedRecord::SelfSized(drawingsAnchorTag, drawingsAnchorSize);
    record.Set16(4, std::uint16_t(boxNumber));
    record.Set32(6, std::uint32_t(ToDownLevelUnits((rect.left + rect.right) / 2)));
    record.Set32(10, std::uint32_t(ToDownLevelUnits((rect.top + rect.bottom) / 2)));
    return record;
}

int CDownLevelDrawings::anchorNumberOf(const kvx::CDrawingStyle &style) const
{
    if (!m_boxes || !(style.m_members & kvx::CDrawingStyle::mAnchor) ||
        style.m_anchorMode != kvx::drawingAnchoredToPosition)
        return -1;
    auto *box = dynamic_cast<kvx::XChPosition *>(style.m_anchor.Get());
    // The root (0) is no box the reader can tie a drawing to.
    const int number = box ? m_boxes->BoxNumberOf(box) : -1;
    return number > 0 ? number : -1;
}

std::uint16_t CDownLevelDrawings::ObjectCodeOf(int type, std::int32_t direction, bool hasText)
{
    switch (type) {
    case kvx::CDrawing::typeLine:
        switch (direction) {
        case 1:
        case 2:
        case 7:
        case 8: return ocSlantedLine;
        case 3:
        case 4: return ocHorizontalLine;
        case 5:
        case 6: return ocVerticalLine;
        default: return ocNone;
        }
    case kvx::CDrawing::typeBox: return ocFramed;
    case kvx::CDrawing::typeFreeText:
    case kvx::CDrawing::typeLabel:
    case kvx::CDrawing::typeDate:
    case kvx::CDrawing::typeComment:
    case kvx::CDrawing::typeLineLabel: return hasText ? ocText : ocFramed;
    case kvx::CDrawing::typePicture: return ocPicture;
    default: return ocNone;
    }
}

bool CDownLevelDrawings::ReversedLine(std::int32_t direction)
{
    return direction >= 1 && direction <= 8 && direction % 2 == 0;
}

kvx::CPictureStyle CDownLevelDrawings::PictureStyleOf(const kvx::CZtImageStyle &image)
{
    kvx::CPictureStyle picture(0);
    if (image.m_members & kvx::CZtImageStyle::mSize) {
        if (image.m_sizeMode == kvx::ismAutoFrame) {
            picture.m_sizeX = image.m_scale.cx;
            picture.m_sizeY = image.m_scale.cy;
            picture.m_picture |= kvx::CPictureStyle::bitScaleMode;
        } else {
            picture.m_sizeX = image.m_rect.right - image.m_rect.left;
            picture.m_sizeY = image.m_rect.bottom - image.m_rect.top;
        }
        picture.m_members |= kvx::CPictureStyle::mScaleMode | kvx::CPictureStyle::mSize;
    }
    if (image.m_members & kvx::CZtImageStyle::mKeepAspect) {
        if (!image.m_keepAspect)
            picture.m_picture |= kvx::CPictureStyle::bitStretched;
        picture.m_members |= kvx::CPictureStyle::mStretched;
    }
    if (image.m_members & kvx::CZtImageStyle::mSecondFlag) {
        if (!image.m_secondFlag)
            picture.m_picture |= kvx::CPictureStyle::bitFrameUnlocked;
        picture.m_members |= kvx::CPictureStyle::mFrameUnlocked;
    }
    if (image.m_members & kvx::CZtImageStyle::mAlignment) {
        picture.m_picture |= image.m_alignment & kvx::CPictureStyle::alignmentMask;
        picture.m_members |= kvx::CPictureStyle::mAlignment;
    }
    return picture;
}

void CDownLevelDrawings::CollectFonts()
{
    for (const kvx::XPtr<kvx::CDrawing> &drawing : drawingsOf(m_writer.SubChart())) {
        if (!kvx::CDrawing::IsTextKind(drawing->Type()))
            continue;
        const QString text = drawingsTextOf(*drawing, m_writer.SubChart());
        if (text.isEmpty())
            continue;
        kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
        drawing->GetTextStyle(style);
        if (kvx::CDrawing::IsRichTextKind(drawing->Type()))
            m_writer.CollectTextFonts(style, text);
        else
            m_writer.FindOrAddFont(style, true);
    }
}

bool CDownLevelDrawings::WriteDrawings()
{
    kvx::CSubChartStyle page(kvx::CSubChartStyle::mChartOffset);
    if (!m_writer.SubChart().GetSubChartStyle(page) ||
        !(page.m_members & kvx::CSubChartStyle::mChartOffset))
        page.m_chartOffset = {0.0, 0.0};
    bool written = true;
    for (const kvx::XPtr<kvx::CDrawing> &drawing : drawingsOf(m_writer.SubChart()))
        written = writeDrawing(*drawing, page.m_chartOffset[0], page.m_chartOffset[1]) && written;
    return written;
}

bool CDownLevelDrawings::writeDrawing(kvx::CDrawing &drawing, double left, double top)
{
    kvx::CDrawingStyle style(kvx::CDrawingStyle::AllMembers);
    drawing.GetDrawingStyle(style);
    const int type = drawing.Type();
    kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
    if (type == kvx::CDrawing::typeLine)
        drawing.GetLineStyle(line);
    const bool hasText = kvx::CDrawing::IsTextKind(type) &&
                         !drawingsTextOf(drawing, m_writer.SubChart()).isEmpty();
    const std::uint16_t code = ObjectCodeOf(type, line.m_direction, hasText);

    kvx::CDRect rect = style.m_rect;
    if (code == ocFramed || code == ocText) {
        // The reader takes a framed drawing's text room inside its border and shape.
        kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
        drawing.GetBoxStyle(box);
        rect = FrameAroundTextInset(box, rect);
    }
    // Summed as doubles (exact for two 32-bit numbers) and clamped like each length.
    auto sum = [](std::int32_t a, std::int32_t b) { return DownLevelUnitsInRange(double(a) + b); };
    std::int32_t frameTop = sum(ToDownLevelUnits(rect.top), ToDownLevelUnits(top));
    std::int32_t frameLeft = sum(ToDownLevelUnits(rect.left), ToDownLevelUnits(left));
    std::int32_t frameRight = sum(frameLeft, ToDownLevelUnits(rect.right - rect.left));
    std::int32_t frameBottom = sum(frameTop, ToDownLevelUnits(rect.bottom - rect.top));
    const bool reversed = type == kvx::CDrawing::typeLine && ReversedLine(line.m_direction);
    if (code == ocSlantedLine && (line.m_direction == 7 || line.m_direction == 8)) {
        // Lines that run to the left: the reader finds that direction in the order of the ends.
        std::swap(frameLeft, frameRight);
        std::swap(frameTop, frameBottom);
    }
    CFixedRecord frame = CFixedRecord::SelfSized(drawingsFrameTag, drawingsFrameSize);
    frame.Set16(2, code);
    frame.Set32(4, std::uint32_t(frameTop));
    frame.Set32(8, std::uint32_t(frameLeft));
    frame.Set32(12, std::uint32_t(frameRight));
    frame.Set32(16, std::uint32_t(frameBottom));
    frame.Set16(20, reversed ? 1 : 0);
    bool written = frame.Write(m_writer.Stream());
    if (const int anchor = anchorNumberOf(style); anchor > 0)
        written = AnchorRecordOf(anchor, style.m_rect).Write(m_writer.Stream()) && written;

    if (type == kvx::CDrawing::typeLine)
        return writeLineRecords(drawing, line) && written;
    written = writeFrameRecords(drawing) && written;
    if (code == ocText)
        written = writeText(drawing) && written;
    else if (code == ocPicture)
        written = writePicture(drawing) && written;
    return written;
}

bool CDownLevelDrawings::writeLineRecords(kvx::CDrawing &drawing, const kvx::CLineStyle &line)
{
    CRecordStream &stream = m_writer.Stream();
    bool written = CDownLevelLines::LineRecordOf(line, m_writer.Palette()).Write(stream);
    written = CDownLevelLines::WriteArrows(stream, line) && written;
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (drawing.GetLineShadowStyle(shadow) && shadow.m_style != 0)
        written = CDownLevelLines::LineShadowRecordOf(shadow, m_writer.Palette()).Write(stream) &&
                  written;
    return written;
}

bool CDownLevelDrawings::writeFrameRecords(kvx::CDrawing &drawing)
{
    CRecordStream &stream = m_writer.Stream();
    kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
    drawing.GetBoxStyle(box);
    CFixedRecord border = CDownLevelBoxRecords::BorderRecordOf(box);
    m_writer.PutColour(border, 10, box.m_borderColor);
    bool written = border.Write(stream);

    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!drawing.GetBoxShadowStyle(shadow))
        shadow.m_style = 0;
    written = CDownLevelBoxRecords::ShadowRecordOf(shadow, m_writer.Palette()).Write(stream) &&
              written;

    const bool solid = (box.m_members & kvx::CBoxStyle::mBackground) &&
                       box.m_background.m_type == kvx::bkSimple;
    CFixedRecord fill = CFixedRecord::SelfSized(drawingsFillTag, drawingsFillSize);
    if (solid) {
        m_writer.PutColour(fill, 4, box.m_background.m_color);
    } else {
        fill.Set32(4, 0xFFFFFFFFu);
        fill.Set16(8, drawingsNoFill);
    }
    written = fill.Write(stream) && written;
    if (!solid && (box.m_members & kvx::CBoxStyle::mBackground)) {
        // The background table is written after the drawings: an entry added here is written.
        const int number = m_writer.FindOrAddBackground(box, true);
        if (number >= 0)
            written = stream.WriteValue32(drawingsBackgroundTag, std::uint32_t(number)) && written;
    }
    return written;
}

bool CDownLevelDrawings::writeText(kvx::CDrawing &drawing)
{
    kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
    drawing.GetTextStyle(text);
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!drawing.GetTextShadowStyle(shadow))
        shadow.m_style = 0;
    const QString value = drawingsTextOf(drawing, m_writer.SubChart());
    if (kvx::CDrawing::IsRichTextKind(drawing.Type()))
        m_writer.WriteFormattedText(text, value, shadow);
    else
        m_writer.WritePlainTextRun(value, text, shadow);
    return m_writer.Stream().Holds();
}

bool CDownLevelDrawings::writePicture(kvx::CDrawing &drawing)
{
    kvx::CZtImageStyle image(kvx::CZtImageStyle::AllMembers);
    drawing.GetImageStyle(image);
    kvx::XPtr<kvxpu::IPUPicture> picture;
    drawing.GetPicture(picture);
    const std::unique_ptr<IDownLevelPicture> own = DownLevelPictureOf(picture.Get());
    return m_writer.WritePicture(own.get(), PictureStyleOf(image));
}

} // namespace ZTX
