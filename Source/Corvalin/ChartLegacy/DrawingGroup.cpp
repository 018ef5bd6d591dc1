#include "Corvalin/ChartLegacy/DrawingGroup.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/FontGroup.h"
#include "Corvalin/ChartLegacy/BoxGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"
#include "Corvalin/ChartLegacy/LegacyPictures.h"
#include "Corvalin/ChartLegacy/LegacyRichText.h"
#include "Corvalin/ChartLegacy/LegacyStyleRecords.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <algorithm>

namespace ZTX {

namespace {

enum : std::uint16_t {
    dgText = 0x60,
    dgAttribute = 0x61,
    dgBorder = 0x53,
    dgLine = 0x56,
    dgPictureSettings = 0x80,
    dgPictureA = 0x81,
    dgPictureB = 0x82,
    dgFrame = 0x83,
    dgFill = 0x84,
    dgPicture = 0x85,
    dgBoxShadow = 0x92,
    dgLineShadow = 0x93,
    dgArrow = 0x94,
    dgAnchor = 0x97,
    dgBackground = 0xA1,
    dgTextFormat = 0x4010,
    dgTextFormatEnd = 0x6010,
    dgGroupEnd = 0x600E,
};

constexpr int drawingFrameSize = 22;
constexpr int drawingAnchorSize = 14;
constexpr int drawingBackgroundSize = 4;
/// The room a drawing keeps below the page's top edge once it lies past it.
constexpr double drawingHeaderRoom = 14.0 / 72.0;
constexpr std::int32_t drawingRectMembers = kvx::CDrawingStyle::mTop | kvx::CDrawingStyle::mLeft |
                                            kvx::CDrawingStyle::mRight |
                                            kvx::CDrawingStyle::mBottom;
constexpr std::int32_t drawingTextKind = kvx::dkText;
constexpr std::int32_t drawingPictureKind = kvx::dkPicture;
constexpr std::int32_t drawingBoxKind = kvx::dkBox;
/// The picture settings every older drawing of a picture has: centred, stretched.
constexpr std::uint32_t drawingPicturePlacement = 30;
/// The options an anchored drawing takes.
constexpr std::int32_t drawingAnchoredOptions1 = 1;
constexpr std::int32_t drawingAnchoredOptions2 = 32;

const CGroupHandlerRegistration drawingGroupRegistration(
    CDrawingGroup::group, []() -> std::unique_ptr<IGroupHandler> {
        return std::make_unique<CDrawingGroup>();
    });

/// The chart's drawings put in the order of their kinds, each list (on the page, bound) of
/// its own, by moving each drawing to its list's end in that order: the chart offers its
/// lists to no sort command.
void drawingSortByKind(CReader &reader, kvx::CChart &chart)
{
    kvx::CProject *project = reader.Project();
    if (!project)
        return;
    for (const std::vector<kvx::CDataUnknown *> *list :
         {&chart.FreeDrawings(), &chart.BoundDrawings()}) {
        std::vector<kvx::XPtr<kvx::CDrawing>> sorted;
        for (kvx::CDataUnknown *drawing : *list)
            sorted.emplace_back(drawing ? drawing->AsDrawing() : nullptr);
        std::erase_if(sorted, [](const kvx::XPtr<kvx::CDrawing> &drawing) { return !drawing; });
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const kvx::XPtr<kvx::CDrawing> &a, const kvx::XPtr<kvx::CDrawing> &b) {
                             return DrawingOrder(a->Type(), b->Type()) < 0;
                         });
        for (const kvx::XPtr<kvx::CDrawing> &drawing : sorted) {
            auto *target = static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(drawing.Get()));
            project->ExecuteCommand(kvx::XCommand(kvx::ckMoveBefore, nullptr, target));
        }
    }
}

kvx::CChart *drawingChartOf(CReader &reader)
{
    kvx::CSubChart *subChart = reader.SubChart();
    return subChart ? subChart->OwnerChart() : nullptr;
}

void drawingMove(kvx::CDRect &rect, double x, double y)
{
    rect.left += x;
    rect.right += x;
    rect.top += y;
    rect.bottom += y;
}

} // namespace

CDrawingGroup::~CDrawingGroup() = default;

void CDrawingGroup::OnDrawingGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                   const char *data)
{
    if (reader.Pass() != 1)
        return;
    switch (tag) {
    case group:
        m_designMode.Enter(reader);
        m_drawing.Release();
        m_textPending = false;
        return;
    case dgGroupEnd: {
        if (m_textPending)
            finishText(reader);
        m_drawing.Release();
        m_designMode.Leave(reader);
        if (kvx::CChart *chart = drawingChartOf(reader))
            drawingSortByKind(reader, *chart);
        return;
    }
    case dgFrame:
        if (data)
            onFrame(reader, length, data);
        return;
    default:
        break;
    }
    if (!m_drawing)
        return; // the records of a drawing that could not be made
    if (tag == dgText || tag == dgAttribute || tag == dgTextFormat || tag == dgTextFormatEnd) {
        if (m_textPending)
            onTextRecord(reader, tag, length, data);
        return;
    }
    if (data)
        onStyleRecord(reader, tag, length, data);
}

void CDrawingGroup::onFrame(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, drawingFrameSize);
    if (m_textPending)
        finishText(reader);
    m_drawing.Release();

    kvx::CChart *chart = drawingChartOf(reader);
    kvx::XPtr<kvx::CDrawing> made;
    if (!chart || chart->AddDrawing({&made, reader.SubChart(), kvx::CDrawing::childNone}) == -1 ||
        !made)
        return;
    m_drawing = made;
    const int code = LegacyU16(data, 2);
    const CLegacyDrawingKind kind = DrawingKindFromLegacy(code);
    m_kind = kind.kind;
    m_textPending = kind.takesText;

    const CLegacyDrawingFrame frame =
        DrawingFrameFromLegacy(code, LegacyS32(data, 4), LegacyS32(data, 8), LegacyS32(data, 12),
                               LegacyS32(data, 16), LegacyU16(data, 20) != 0);
    kvx::CDRect rect(LegacyDistance(reader, frame.rect.left), LegacyDistance(reader, frame.rect.top),
                     LegacyDistance(reader, frame.rect.right),
                     LegacyDistance(reader, frame.rect.bottom));
    // Page coordinates of the file counted the margins in; the page of the model does not.
    static const CLegacyPageSetup defaultPage;
    const CChartSettingsGroup *settings = CChartSettingsGroup::Of(reader);
    const CLegacyPageSetup &page = settings ? settings->PageSetup() : defaultPage;
    drawingMove(rect, -std::min(page.margins[0], rect.left), -std::min(page.margins[1], rect.top));
    if (rect.top >= drawingHeaderRoom)
        drawingMove(rect, 0, drawingHeaderRoom);

    kvx::XPropAuto<kvx::CDrawingStyleProp> style(kvx::CDrawingStyle::mKind |
                                                 kvx::CDrawingStyle::mOptions1 |
                                                 kvx::CDrawingStyle::mOptions2 | drawingRectMembers);
    style.m_kind = m_kind;
    style.m_options1 = 0;
    style.m_options2 = 0;
    style.m_rect = rect;
    LegacyApply(reader, m_drawing.Get(), &style);
    if (frame.direction != 0) {
        kvx::XPropAuto<kvx::CLineStyleProp> line(kvx::CLineStyle::mDirection);
        line.m_direction = frame.direction;
        LegacyApply(reader, m_drawing.Get(), &line);
    }
    if (m_kind == drawingPictureKind) {
        kvx::XPropAuto<kvx::CBoxStyleProp> box(kvx::CBoxStyle::mBackground);
        box.m_background.SetType(kvx::bkTransparent);
        box.m_background.m_flags = 0;
        box.m_background.m_color = kvx::noColor;
        LegacyApply(reader, m_drawing.Get(), &box);
    }
}

bool CDrawingGroup::onStyleRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                  const char *data)
{
    kvx::CDrawing *drawing = m_drawing.Get();
    switch (tag) {
    case dgBorder: {
        LegacyNeedSized(length, data, legacyBoxRecordSize);
        kvx::XPropAuto<kvx::CBoxStyleProp> box;
        LegacyBoxRecord(data, box);
        LegacyApply(reader, drawing, &box);
        if (m_kind == drawingBoxKind) {
            // A box's text stands inside its border.
            kvx::XPropAuto<kvx::CDrawingStyleProp> style(drawingRectMembers);
            drawing->GetProp(&style, false);
            style.m_members = drawingRectMembers;
            style.m_rect = TextInsetFromBorder(box, style.m_rect);
            LegacyApply(reader, drawing, &style);
        }
        return true;
    }
    case dgLine: {
        LegacyNeedSized(length, data, legacyLineRecordSize);
        kvx::XPropAuto<kvx::CLineStyleProp> line(0);
        LegacyLineRecord(reader, data, line);
        LegacyApply(reader, drawing, &line);
        return true;
    }
    case dgArrow: {
        LegacyNeedSized(length, data, legacyArrowRecordSize);
        kvx::XPropAuto<kvx::CLineStyleProp> line(0);
        LegacyArrowRecord(reader, data, line);
        LegacyApply(reader, drawing, &line);
        return true;
    }
    case dgBoxShadow: {
        LegacyNeedSized(length, data, legacyShadowRecordSize);
        kvx::XPropAuto<kvx::CBoxShadowProp> shadow;
        LegacyShadowRecord(reader, data, shadow);
        LegacyApply(reader, drawing, &shadow);
        return true;
    }
    case dgLineShadow: {
        LegacyNeedSized(length, data, legacyShadowRecordSize);
        kvx::XPropAuto<kvx::CLineShadowProp> shadow;
        LegacyShadowRecord(reader, data, shadow);
        LegacyApply(reader, drawing, &shadow);
        return true;
    }
    case dgFill: {
        LegacyNeedSized(length, data, legacyFillRecordSize);
        kvx::XPropAuto<kvx::CBoxStyleProp> box(0);
        LegacyFillRecord(data, box);
        LegacyApply(reader, drawing, &box);
        return true;
    }
    case dgBackground: {
        LegacyNeed(length, drawingBackgroundSize);
        kvx::XPropAuto<kvx::CBoxStyleProp> box(0);
        if (LegacyBackgroundFill(reader, LegacyU32(data, 0), box))
            LegacyApply(reader, drawing, &box);
        return true;
    }
    case dgAnchor:
        onAnchor(reader, length, data);
        return true;
    case dgPictureSettings: {
        LegacyNeedSized(length, data, 2);
        kvx::CPictureStyle picture(kvx::CPictureStyle::mStretched | kvx::CPictureStyle::mScaleMode |
                                   kvx::CPictureStyle::mAlignment |
                                   kvx::CPictureStyle::mFrameUnlocked);
        picture.m_picture = drawingPicturePlacement | kvx::CPictureStyle::bitStretched;
        kvx::XPropAuto<kvx::CImageStyleProp> image(0);
        kvx::ImageStyleFromPicture(picture, image);
        LegacyApply(reader, drawing, &image);
        return true;
    }
    case dgPictureA:
    case dgPictureB:
        return true;
    case dgPicture:
        LegacyPictureRecord(reader, drawing, tag, length, data);
        return true;
    default:
        return false;
    }
}

void CDrawingGroup::onAnchor(CReader &reader, std::uint16_t length, const char *data)
{
    // The box number and the centre the drawing keeps beside the box.
    LegacyNeed(length, drawingAnchorSize);
    const CBoxGroup *boxes = CBoxGroup::Of(reader);
    kvx::XChPosition *position = boxes ? boxes->Positions().Find(LegacyU16(data, 4)) : nullptr;
    if (!position || position->GetKind() == 5 || position->GetKind() == 6)
        return;
    kvx::XPropAuto<kvx::CDrawingStyleProp> style(drawingRectMembers);
    m_drawing->GetProp(&style, false);
    const double width = style.m_rect.right - style.m_rect.left;
    const double height = style.m_rect.bottom - style.m_rect.top;
    style.m_members = drawingRectMembers | kvx::CDrawingStyle::mOptions1 |
                      kvx::CDrawingStyle::mOptions2 | kvx::CDrawingStyle::mAnchor;
    style.m_options1 = drawingAnchoredOptions1;
    style.m_options2 = drawingAnchoredOptions2;
    style.m_anchorMode = kvx::drawingAnchoredToPosition;
    style.m_anchor = kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(position));
    style.m_rect.left = LegacyDistance(reader, LegacyS32(data, 6)) - width / 2;
    style.m_rect.right = style.m_rect.left + width;
    style.m_rect.top = LegacyDistance(reader, LegacyS32(data, 10)) - height / 2;
    style.m_rect.bottom = style.m_rect.top + height;
    LegacyApply(reader, m_drawing.Get(), &style);
}

void CDrawingGroup::onTextRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                 const char *data)
{
    switch (tag) {
    case dgText:
        if (data)
            m_text = QByteArray(reader.RecordText(data, length, 0));
        return;
    case dgTextFormat:
        m_collected.ClearMasks();
        return;
    case dgTextFormatEnd:
        if (m_collected.Shadow().m_members != 0) {
            m_collected.NormaliseShadow();
            setTextKind(reader);
            LegacyApply(reader, m_drawing.Get(), &m_collected.Shadow());
            m_collected.Shadow().m_members = 0;
        }
        if (m_collected.Text().m_members != 0) {
            setTextKind(reader);
            LegacyApply(reader, m_drawing.Get(), &m_collected.Text());
            m_collected.Text().m_members = 0;
        }
        return;
    default:
        break;
    }
    if (!data)
        return;
    // Ids 20 to 22 are written for texts of other kinds too and change nothing here.
    LegacyTakeTextAttribute(reader, ReadLegacyAttribute(length, data), m_collected, m_fontRuns,
                            m_attributeRuns);
}

void CDrawingGroup::setTextKind(CReader &reader)
{
    kvx::XPropAuto<kvx::CDrawingStyleProp> style(kvx::CDrawingStyle::mKind |
                                                 kvx::CDrawingStyle::mFlag2);
    style.m_kind = drawingTextKind;
    style.m_flag2 = 1;
    LegacyApply(reader, m_drawing.Get(), &style);
}

void CDrawingGroup::finishText(CReader &reader)
{
    setTextKind(reader);
    CommitDrawingText(reader);
    m_textPending = false;
}

void CDrawingGroup::CommitDrawingText(CReader &reader)
{
    LegacyCommitRichText(reader, m_drawing.Get(), m_text, m_fontRuns, m_attributeRuns,
                         m_collected);
    m_drawing.Release();
}

} // namespace ZTX
