// The drawings group of older chart files read into the chart: the frames' kinds, rectangles
// and line directions, the page margins taken off, borders, lines, fills, backgrounds and
// pictures, texts built by the host's rich-text builder, anchors to boxes, and the order the
// chart keeps its drawings in once the group ends.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/UocfBackground.h"
#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::LegacyDrawingsTest {

using namespace chart_file;

QByteArray u16(int value)
{
    return marker(std::uint16_t(value));
}

QByteArray i32(std::int32_t value)
{
    return u16(int(std::uint32_t(value) & 0xFFFF)) + u16(int(std::uint32_t(value) >> 16));
}

/// A record that starts with its declared size (the whole record's length), then `rest`.
QByteArray sized(std::uint16_t tag, const QByteArray &rest)
{
    return record(tag, u16(int(rest.size()) + 2) + rest);
}

/// The frame record 0x83: object code, top, left, right, bottom (file units), the flag.
QByteArray frame(int code, std::int32_t top, std::int32_t left, std::int32_t right,
                 std::int32_t bottom, int flag = 0)
{
    return sized(0x83, u16(code) + i32(top) + i32(left) + i32(right) + i32(bottom) + u16(flag));
}

QByteArray attribute(int id, std::int32_t value, int run = 0)
{
    return record(0x61, u16(id) + i32(value) + u16(run));
}

QByteArray fonts()
{
    return marker(0x400B) + record(0x25, u16(2) + "Arial") + record(0x9C, u16(2) + u16(161)) +
           marker(0x600B);
}

QByteArray drawings(const QByteArray &inside, const QByteArray &before = QByteArray())
{
    return stream(documentRecords(fonts() + before + marker(0x400E) + inside + marker(0x600E)));
}

/// Inches of `units` file units at the default scale (1/144 inch).
constexpr double inches(double units)
{
    return units / 144.0;
}

constexpr double headerRoom = 14.0 / 72.0;
constexpr double margin = 0.25;

class LegacyDrawings : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    int read(const QByteArray &bytes)
    {
        project = emptyProject(host);
        host.richText.given.clear();
        host.richText.formats.clear();
        // A file is read in one batch, as an open reads it (the chart sorts its drawings then).
        project->BeginBatch();
        const int result = readInto(host, *project, bytes);
        project->EndBatch();
        return result;
    }
    CChart *chart()
    {
        auto *own = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        XPtr<XChart> found;
        if (!own || own->GetChart(&found) == -1)
            return nullptr;
        return dynamic_cast<CChart *>(found.Get());
    }
    /// The chart's drawings in its order: those on the page, then those bound to a box.
    std::vector<CDrawing *> all()
    {
        std::vector<CDrawing *> out;
        CChart *own = chart();
        if (!own)
            return out;
        for (const auto *list : {&own->FreeDrawings(), &own->BoundDrawings()}) {
            for (CDataUnknown *drawing : *list)
                out.push_back(dynamic_cast<CDrawing *>(drawing));
        }
        return out;
    }
    CDrawing *only()
    {
        const std::vector<CDrawing *> found = all();
        return found.size() == 1 ? found[0] : nullptr;
    }

    Host host;
    XPtr<CProject> project;
};

TEST(LegacyDrawingFrames, KindsRectanglesAndDirections)
{
    using ZTX::DrawingFrameFromLegacy;
    struct Row
    {
        const char *what;
        int code;
        std::int32_t top, left, right, bottom;
        bool reversed;
        CDRect rect;
        std::int32_t direction;
    };
    const Row rows[] = {
        {"a horizontal line drawn right to left", 3, 10, 200, 100, 30, false,
         {100, 20, 200, 20}, 4},
        {"the same line with the flag", 3, 10, 200, 100, 30, true, {100, 20, 200, 20}, 3},
        {"a vertical line drawn upwards", 4, 90, 10, 31, 40, false, {20, 40, 20, 90}, 6},
        {"a vertical line with the flag", 4, 90, 10, 31, 40, true, {20, 40, 20, 90}, 5},
        {"a slanted line to the left and up", 5, 90, 50, 10, 40, false, {10, 40, 50, 90}, 7},
        {"to the left only", 5, 40, 50, 10, 90, false, {10, 40, 50, 90}, 8},
        {"up only", 5, 90, 10, 50, 40, false, {10, 40, 50, 90}, 2},
        {"down to the right", 5, 40, 10, 50, 90, false, {10, 40, 50, 90}, 1},
        {"down to the right, flagged: up", 5, 40, 10, 50, 90, true, {10, 40, 50, 90}, 2},
        {"a box spans its corners", 7, 90, 50, 10, 40, false, {10, 40, 50, 90}, 0},
        {"extreme coordinates", 3, INT32_MIN, 0, 1, INT32_MAX, false, {0, 0, 1, 0}, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ZTX::CLegacyDrawingFrame frame = DrawingFrameFromLegacy(
            row.code, row.top, row.left, row.right, row.bottom, row.reversed);
        EXPECT_DOUBLE_EQ(frame.rect.left, row.rect.left);
        EXPECT_DOUBLE_EQ(frame.rect.top, row.rect.top);
        EXPECT_DOUBLE_EQ(frame.rect.right, row.rect.right);
        EXPECT_DOUBLE_EQ(frame.rect.bottom, row.rect.bottom);
        EXPECT_EQ(frame.direction, row.direction);
    }
    for (const auto &[code, kind, text] : {std::tuple{2, 2, true}, {3, 1, false}, {4, 1, false},
                                           {5, 1, false}, {6, 6, false}, {8, 6, false},
                                           {7, 2, false}, {0, 2, false}}) {
        EXPECT_EQ(ZTX::DrawingKindFromLegacy(code).kind, kind) << code;
        EXPECT_EQ(ZTX::DrawingKindFromLegacy(code).takesText, text) << code;
    }
}

TEST(LegacyDrawingFrames, TheOrderOfTheKinds)
{
    using ZTX::DrawingOrder;
    const int order[] = {0, CDrawing::typePicture, CDrawing::typeBox, CDrawing::typeLine,
                         CDrawing::typeLabel, CDrawing::typeDate};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_LT(DrawingOrder(order[i], order[i + 1]), 0) << order[i];
    EXPECT_EQ(DrawingOrder(CDrawing::typeFreeText, CDrawing::typeLabel), 0);
    EXPECT_EQ(DrawingOrder(CDrawing::typeComment, 0), 0) << "kinds without a rank";
    EXPECT_GT(DrawingOrder(CDrawing::typeDate, CDrawing::typePicture), 0);
}

TEST(LegacyDrawingFrames, TextInsetByBorderAndShape)
{
    const CDRect rect{0, 0, 2, 1};
    struct Row
    {
        std::int32_t border, shape;
        double inset;
    };
    const double p = 1.0 / 72.0;
    for (const Row &row : {Row{2, 1, p}, Row{3, 1, 2 * p}, Row{6, 1, 4 * p}, Row{10, 1, 5 * p},
                           Row{12, 1, 7 * p}, Row{0, 1, 0}, Row{1, 1, 0},
                           Row{0, 2, 0.29289321881345254 / 4}, Row{0, 3, 0.125}}) {
        CBoxStyle box(CBoxStyle::AllMembers);
        box.m_borderStyle = row.border;
        box.m_shape = row.shape;
        const CDRect inset = ZTX::TextInsetFromBorder(box, rect);
        EXPECT_DOUBLE_EQ(inset.left, row.inset) << row.border << ' ' << row.shape;
        EXPECT_DOUBLE_EQ(inset.top, row.inset);
        EXPECT_DOUBLE_EQ(inset.right, 2 - row.inset);
        EXPECT_DOUBLE_EQ(inset.bottom, 1 - row.inset);
    }
}

TEST_F(LegacyDrawings, FramesMakeDrawingsInTheOrderOfTheirKinds)
{
    const QByteArray inside = frame(3, 288, 144, 432, 288) +         // a line
                              frame(2, 288, 144, 432, 576) +         // a text box
                              record(0x60, "Note") + frame(6, 144, 72, 144, 216) + // a picture
                              frame(7, 720, 288, 576, 1008) +        // a box
                              frame(4, 144, 144, 144, 432);          // a vertical line
    ASSERT_EQ(read(drawings(inside)), prOk);
    const std::vector<CDrawing *> made = all();
    ASSERT_EQ(made.size(), 5u);
    for (CDrawing *drawing : made)
        ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(made[0]->Type(), CDrawing::typePicture) << "pictures first";
    EXPECT_EQ(made[1]->Type(), CDrawing::typeBox);
    EXPECT_EQ(made[2]->Type(), CDrawing::typeLine);
    EXPECT_EQ(made[3]->Type(), CDrawing::typeLine);
    EXPECT_EQ(made[4]->Type(), CDrawing::typeLabel) << "a text box is a text, after the lines";
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";

    // The margins are taken off; a frame below the page's top room moves down by it.
    const CDRect &box = made[1]->Rect();
    EXPECT_DOUBLE_EQ(box.left, inches(288) - margin);
    EXPECT_DOUBLE_EQ(box.top, inches(720) - margin + headerRoom);
    EXPECT_DOUBLE_EQ(box.right, inches(576) - margin);
    EXPECT_DOUBLE_EQ(box.bottom, inches(1008) - margin + headerRoom);
    const CDRect &picture = made[0]->Rect();
    EXPECT_DOUBLE_EQ(picture.left, inches(72) - margin);
    EXPECT_DOUBLE_EQ(picture.top, inches(144) - margin + headerRoom);

    CDrawing *horizontal = made[2]->Rect().top == made[2]->Rect().bottom ? made[2] : made[3];
    CDrawing *vertical = horizontal == made[2] ? made[3] : made[2];
    XPropAuto<CLineStyleProp> line(CLineStyle::mDirection);
    ASSERT_TRUE(horizontal->GetProp(&line, false));
    EXPECT_EQ(line.m_direction, 3);
    ASSERT_TRUE(vertical->GetProp(&line, false));
    EXPECT_EQ(line.m_direction, 5);
    EXPECT_DOUBLE_EQ(vertical->Rect().left, 1.0 - margin);

    ASSERT_FALSE(host.richText.given.empty());
    EXPECT_EQ(host.richText.given[0].text, QStringLiteral("Note"));
    XVariant text;
    made[4]->GetValue(text);
    EXPECT_EQ(text.GetText(), QStringLiteral("<built>Note"));
}

TEST_F(LegacyDrawings, TheMarginsAndTheTopRoom)
{
    // 10 units lie above the top margin: the frame ends at the page's top, without the room.
    ASSERT_EQ(read(drawings(frame(7, 10, 10, 100, 100))), prOk);
    ASSERT_NE(only(), nullptr);
    EXPECT_DOUBLE_EQ(only()->Rect().top, 0.0);
    EXPECT_DOUBLE_EQ(only()->Rect().left, 0.0);
    EXPECT_DOUBLE_EQ(only()->Rect().bottom, inches(90));
    // One inch below the margin: the room is added.
    ASSERT_EQ(read(drawings(frame(7, 180, 36, 288, 288))), prOk);
    ASSERT_NE(only(), nullptr);
    EXPECT_DOUBLE_EQ(only()->Rect().top, 1.0 + headerRoom);
    EXPECT_DOUBLE_EQ(only()->Rect().left, 0.0);
}

TEST_F(LegacyDrawings, BordersLinesShadowsAndFills)
{
    const QByteArray border = sized(0x53, u16(0) + u16(2) + u16(0) + u16(0) + "\x10\x20\x30");
    const QByteArray colour("\x10\x20\x30\0", 4);
    const QByteArray fill = sized(0x84, u16(0) + colour + u16(5));
    const QByteArray noFill = sized(0x84, u16(0) + colour + u16(69));
    const QByteArray line = sized(0x56, u16(4) + u16(144) + u16(0) + "\x01\x02\x03");
    const QByteArray arrow = sized(0x94, u16(1) + u16(72) + u16(144) + u16(1) + u16(36));
    const QByteArray shadow =
        sized(0x92, u16(3) + u16(std::uint16_t(-144)) + u16(72) + QByteArray("\x01\x02\x03\0", 4) +
                        "\x04\x05\x06");
    ASSERT_EQ(read(drawings(frame(7, 180, 36, 288, 288) + border + fill + shadow +
                            frame(3, 180, 36, 288, 288) + line + arrow + noFill)),
              prOk);
    const std::vector<CDrawing *> made = all();
    ASSERT_EQ(made.size(), 2u);
    CDrawing *box = made[0];
    CDrawing *lineDrawing = made[1];
    XPropAuto<CBoxStyleProp> style(CBoxStyle::AllMembers);
    ASSERT_TRUE(box->GetProp(&style, false));
    EXPECT_EQ(style.m_borderStyle, 0) << "pen code 0 draws no border";
    EXPECT_EQ(style.m_borderPattern, 0x12000);
    EXPECT_EQ(style.m_shape, 3);
    EXPECT_EQ(style.m_borderColor, 0x203010u);
    EXPECT_EQ(style.m_background.m_type, bkSimple);
    EXPECT_EQ(style.m_background.m_color, 0x203010u);
    // A box's text stands inside its border: an oval keeps an eighth of its smaller side.
    const double side = inches(288 - 180);
    EXPECT_DOUBLE_EQ(box->Rect().left, side * 0.125);
    XPropAuto<CBoxShadowProp> boxShadow(CShadowStyle::AllMembers);
    ASSERT_TRUE(box->GetProp(&boxShadow, false));
    EXPECT_EQ(boxShadow.m_style, 3);
    EXPECT_DOUBLE_EQ(boxShadow.m_offsetY, 1.0);
    EXPECT_EQ(boxShadow.m_direction, sdVertNegated);

    XPropAuto<CLineStyleProp> lineStyle(CLineStyle::AllMembers);
    ASSERT_TRUE(lineDrawing->GetProp(&lineStyle, false));
    EXPECT_EQ(lineStyle.m_pattern, 0x12001);
    EXPECT_DOUBLE_EQ(lineStyle.m_width, 1.0);
    EXPECT_EQ(lineStyle.m_color, 0x020301u) << "stored red, blue, green";
    EXPECT_EQ(lineStyle.m_endArrow.m_kind, CArrowSpec::akArrow);
    EXPECT_DOUBLE_EQ(lineStyle.m_endArrow.m_height, 0.5);
    EXPECT_DOUBLE_EQ(lineStyle.m_endArrow.m_offset, 0.25);
}

TEST_F(LegacyDrawings, TextLooksRunsAndIgnoredAttributes)
{
    const QByteArray text = record(0x60, "Hello\r\nWorld") + marker(0x4010) +
                            attribute(3, 0x123456) + attribute(9, 20) + attribute(14, 1) +
                            attribute(13, -144) +
                            marker(0x6010) + attribute(2, 2, 6) + attribute(3, 0xFF, 2) +
                            attribute(1, 1, 1);
    const QByteArray ignored = attribute(20, 5) + attribute(21, 5) + attribute(22, 5);
    ASSERT_EQ(read(drawings(frame(2, 180, 36, 288, 288) + text)), prOk);
    ASSERT_FALSE(host.richText.given.empty());
    EXPECT_EQ(host.richText.given[0].text, QStringLiteral("Hello\r\nWorld"))
        << "a drawing's text keeps its line breaks";
    const auto formats = host.richText.formats;
    ASSERT_GE(formats.size(), 4u);
    EXPECT_EQ(formats[0].position, 0) << "the drawing's own font first";
    EXPECT_EQ(formats[1].position, 6);
    EXPECT_EQ(formats[1].face, QStringLiteral("Arial"));
    EXPECT_EQ(formats[1].charSet, 161);
    EXPECT_EQ(formats[2].position, 2);
    EXPECT_EQ(formats[2].members, CTextStyle::mColor);
    EXPECT_EQ(formats[3].position, 1);
    ASSERT_NE(only(), nullptr);
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    ASSERT_TRUE(only()->GetProp(&look, false));
    EXPECT_EQ(look.m_font.lfHeight, -20);
    EXPECT_EQ(look.FaceName(), QStringLiteral("Built")) << "the builder's look is the drawing's";
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    ASSERT_TRUE(only()->GetProp(&shadow, false));
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 1.0);
    EXPECT_EQ(only()->Type(), CDrawing::typeLabel);

    ASSERT_EQ(read(drawings(frame(2, 180, 36, 288, 288) + text + ignored)), prOk);
    EXPECT_EQ(host.richText.formats.size(), formats.size()) << "ids 20 to 22 change nothing";
    XPropAuto<CTextStyleProp> again(CTextStyle::AllMembers);
    ASSERT_NE(only(), nullptr);
    ASSERT_TRUE(only()->GetProp(&again, false));
    EXPECT_EQ(again.m_font.lfHeight, look.m_font.lfHeight);
    EXPECT_EQ(again.m_color, look.m_color);

    // A frame that takes no text reads none.
    ASSERT_EQ(read(drawings(frame(7, 180, 36, 288, 288) + text)), prOk);
    EXPECT_TRUE(host.richText.given.empty());
}

TEST_F(LegacyDrawings, AnAnchorTiesTheDrawingToItsBoxAndCentresIt)
{
    using namespace legacy_boxes;
    const QByteArray boxes = boxGroup(box(0, {{1, 0}}) + box(1, {}));
    const QByteArray anchor = record(0x97, u16(0) + u16(0) + u16(1) + i32(288) + i32(432));
    const QByteArray toTop = record(0x97, u16(0) + u16(0) + u16(0) + i32(288) + i32(432));
    ASSERT_EQ(read(drawings(frame(7, 180, 36, 180, 288) + anchor + frame(7, 180, 36, 180, 288) +
                                toTop + frame(7, 180, 36, 180, 288) +
                                record(0x97, u16(0) + u16(0) + u16(9) + i32(288) + i32(432)),
                            boxes)),
              prOk);
    auto *own = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
    ASSERT_NE(own, nullptr);
    XPtr<XChPosition> top;
    ASSERT_TRUE(own->GetTopPosition(&top));
    auto *root = dynamic_cast<CPosition *>(top.Get());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Children().size(), 1u);
    CPosition *boxOne = root->Children()[0].Get();
    const std::vector<CDrawing *> made = all();
    ASSERT_EQ(made.size(), 3u);
    const auto anchored =
        std::find_if(made.begin(), made.end(), [&](CDrawing *d) { return d->Anchor() == boxOne; });
    ASSERT_NE(anchored, made.end());
    const CDRect &rect = (*anchored)->Rect();
    const double width = inches(180 - 36);
    const double height = inches(288 - 180);
    EXPECT_DOUBLE_EQ(rect.left, 2.0 - width / 2);
    EXPECT_DOUBLE_EQ(rect.right - rect.left, width);
    EXPECT_DOUBLE_EQ(rect.top, 3.0 - height / 2);
    EXPECT_DOUBLE_EQ(rect.bottom - rect.top, height);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                       CDrawingStyle::mAnchor);
    ASSERT_TRUE((*anchored)->GetProp(&style, false));
    EXPECT_EQ(style.m_options1, 1);
    EXPECT_EQ(style.m_options2, 32);
    EXPECT_EQ(style.m_anchorMode, drawingAnchoredToPosition);
    EXPECT_EQ(std::count_if(made.begin(), made.end(),
                            [&](CDrawing *d) { return d->Anchor() == boxOne; }),
              1)
        << "the sub-chart's top and an unknown box anchor nothing";
    for (CDrawing *drawing : made) {
        if (drawing != *anchored) {
            EXPECT_EQ(dynamic_cast<CPosition *>(drawing->Anchor()), nullptr);
        }
    }
}

TEST_F(LegacyDrawings, PicturesAndBackgrounds)
{
    XPtr<CProject> scratch = emptyProject(host);
    CBackground black;
    black.SetType(bkSimple);
    black.m_color = 0;
    const ZTX::CUocfBackground blob(&scratch->Services(), black);
    const QByteArray bytes(blob.BufPtr(), int(blob.BufLen()));
    const QByteArray table = marker(0x4016) + marker(0x4020) +
                             record(0xA4, i32(std::int32_t(bytes.size()) + 4)) +
                             record(0xA3, i32(7) + bytes) + marker(0x6020) + marker(0x6016);
    const QByteArray raw = QByteArray("\xFF") + QByteArray(40, 'p');
    const auto picture = [](std::int16_t chunks, const QByteArray &chunk) {
        return record(0x85, u16(0) + u16(int(chunk.size())) + u16(chunks) + u16(0) +
                                QByteArray(8, '\0') + chunk);
    };
    const QByteArray inside = frame(6, 180, 36, 180, 288) + sized(0x80, QByteArray(40, '\0')) +
                              picture(2, raw.left(20)) + picture(0, raw.mid(20)) +
                              frame(7, 180, 36, 180, 288) + record(0xA1, i32(7)) +
                              frame(7, 180, 36, 180, 288) + record(0xA1, i32(8));
    scratch->ClearHistory(true, true);
    ASSERT_EQ(read(drawings(inside, table)), prOk);
    const std::vector<CDrawing *> made = all();
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(made[0]->Type(), CDrawing::typePicture);
    XPtr<kvxpu::IPUPicture> image;
    ASSERT_TRUE(made[0]->GetPicture(image));
    ASSERT_TRUE(image);
    zt::platform::MemoryStream saved;
    std::int32_t format = 0;
    ASSERT_TRUE(image->SaveToStream(&saved, format));
    EXPECT_EQ(saved.bytes(), raw) << "both chunks reach the drawing";
    XPropAuto<CImageStyleProp> look(CZtImageStyle::AllMembers);
    ASSERT_TRUE(made[0]->GetProp(&look, false));
    EXPECT_EQ(look.m_alignment, 30);

    int black_ = 0;
    for (CDrawing *drawing : {made[1], made[2]}) {
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        ASSERT_TRUE(drawing->GetProp(&fill, false));
        if (fill.m_background.m_type == bkSimple && fill.m_background.m_color == 0)
            ++black_;
    }
    EXPECT_EQ(black_, 1) << "background 7 fills one box; the unknown 8 changes nothing";
}

TEST_F(LegacyDrawings, ShortRecordsFailTheRead)
{
    struct Row
    {
        const char *what;
        QByteArray records;
        int result;
    };
    const Row rows[] = {
        {"a frame shorter than its fields", sized(0x83, u16(7) + i32(0)), prBrokenRecords},
        {"a frame declaring more than it holds", record(0x83, u16(40) + QByteArray(20, '\0')),
         prBrokenRecords},
        {"a short border", frame(7, 0, 0, 9, 9) + sized(0x53, u16(0)), prBrokenRecords},
        {"a short anchor", frame(7, 0, 0, 9, 9) + record(0x97, u16(0) + u16(0) + u16(1)),
         prBrokenRecords},
        {"a short background number", frame(7, 0, 0, 9, 9) + record(0xA1, u16(7)),
         prBrokenRecords},
        {"a short attribute of a text", frame(2, 0, 0, 9, 9) + record(0x61, "1234567"),
         prBrokenRecords},
        {"records without a drawing are ignored",
         sized(0x53, u16(0)) + record(0x97, QByteArray()) + record(0x61, "1"), prOk},
        {"a text of a frame that takes none is not read", frame(7, 0, 0, 9, 9) +
         record(0x61, "1"), prOk},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(read(drawings(row.records)), row.result);
        EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";
    }
    host.app.richText = nullptr;
    EXPECT_EQ(read(drawings(frame(2, 0, 0, 9, 9))), prReadFailed) << "a host without a builder";
}

} // namespace kvx::test::LegacyDrawingsTest
