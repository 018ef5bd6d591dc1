// The drawings of a down-level save as written: the object codes, flags and picture styles of
// every kind of drawing, the frame around a text room, and each kind's frame with its line,
// border, shadow and fill records. Drawings read back are DownLevelDrawingsReadBackTest's.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "DownLevelDrawingsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelDrawingsTest {

using namespace chart_file;
using namespace DownLevelDrawingsFixture;
using ZTX::CDownLevelDrawings;

TEST(DownLevelDrawingCodes, ObjectCodesFlagsAndPictureStyles)
{
    struct Row
    {
        int type;
        std::int32_t direction;
        bool text;
        std::uint16_t code;
    };
    const Row rows[] = {
        {CDrawing::typeLine, 1, false, 5},    {CDrawing::typeLine, 2, false, 5},
        {CDrawing::typeLine, 3, false, 3},    {CDrawing::typeLine, 4, false, 3},
        {CDrawing::typeLine, 5, false, 4},    {CDrawing::typeLine, 6, false, 4},
        {CDrawing::typeLine, 7, false, 5},    {CDrawing::typeLine, 8, false, 5},
        {CDrawing::typeLine, 9, false, 0},    {CDrawing::typeBox, 0, true, 1},
        {CDrawing::typeFreeText, 0, true, 2}, {CDrawing::typeFreeText, 0, false, 1},
        {CDrawing::typeLabel, 0, true, 2},    {CDrawing::typeDate, 0, true, 2},
        {CDrawing::typeComment, 0, true, 2},  {CDrawing::typeLineLabel, 0, false, 1},
        {CDrawing::typePicture, 0, false, 8}, {CDrawing::typeNone, 0, false, 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CDownLevelDrawings::ObjectCodeOf(row.type, row.direction, row.text), row.code)
            << "type " << row.type << " direction " << row.direction;
    EXPECT_TRUE(CDownLevelDrawings::ReversedLine(2));
    EXPECT_FALSE(CDownLevelDrawings::ReversedLine(7));
    EXPECT_FALSE(CDownLevelDrawings::ReversedLine(10)) << "no line runs that way";

    // The picture style stands for the image style it came from.
    CPictureStyle picture(CPictureStyle::AllMembers);
    picture.m_picture = CPictureStyle::bitStretched | CPictureStyle::bitScaleMode | 26;
    picture.m_sizeX = 1.5;
    picture.m_sizeY = 0.75;
    CZtImageStyle image(0);
    ImageStyleFromPicture(picture, image);
    const CPictureStyle back = CDownLevelDrawings::PictureStyleOf(image);
    EXPECT_EQ(back.m_members, CPictureStyle::AllMembers);
    EXPECT_EQ(back.m_picture, picture.m_picture);
    EXPECT_DOUBLE_EQ(back.m_sizeX, 1.5);
    EXPECT_DOUBLE_EQ(back.m_sizeY, 0.75);
    EXPECT_EQ(CDownLevelDrawings::PictureStyleOf(CZtImageStyle(0)).m_members, 0);
}

TEST(DownLevelDrawingCodes, TheFrameAroundATextRoomIsWhatTheReaderShrinksBack)
{
    struct Row
    {
        std::int32_t shape, border;
        double grownBy; ///< on every side, for a room 1 inch wide and 0.5 high
    };
    const Row rows[] = {
        {1, 1, 0.0},
        {2, 1, 0.5 * 0.0857864376},
        {2, 3, 0.5 * 0.0857864376 + 2.0 / 72.0},
        {3, 12, 0.5 / 6 + 7.0 / 72.0},
        {1, 7, 5.0 / 72.0},
    };
    for (const Row &row : rows) {
        CBoxStyle box(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
        box.m_shape = row.shape;
        box.m_borderStyle = row.border;
        const CDRect room{2.0, 1.0, 3.0, 1.5};
        const CDRect frame = ZTX::FrameAroundTextInset(box, room);
        EXPECT_NEAR(room.left - frame.left, row.grownBy, 1e-9) << row.shape << "/" << row.border;
        EXPECT_NEAR(frame.bottom - room.bottom, row.grownBy, 1e-9);
        const CDRect again = ZTX::TextInsetFromBorder(box, frame);
        EXPECT_NEAR(again.left, room.left, 1e-12);
        EXPECT_NEAR(again.top, room.top, 1e-12);
        EXPECT_NEAR(again.right, room.right, 1e-12);
        EXPECT_NEAR(again.bottom, room.bottom, 1e-12);
    }
}

TEST_F(DownLevelDrawings, EveryKindWritesItsFrameAndRecords)
{
    const Made drawings[] = {
        made("a line to the left and up", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 7),
        made("a box", CDrawing::typeBox, {1.0, 2.0, 2.0, 2.5}, 0, QString(), 2, 3),
        made("a text", CDrawing::typeFreeText, {3.0, 2.0, 4.0, 2.5}, 0, "Plain", 1, 1, noColor),
        made("a text without text", CDrawing::typeFreeText, {3.0, 3.0, 4.0, 3.5}),
        made("a label", CDrawing::typeLabel, {4.0, 1.0, 5.0, 1.5}, 0, "Rich"),
    };
    for (const Made &one : drawings)
        ASSERT_NE(add(one), nullptr) << one.what;

    const std::vector<Record> records = drawingRecords(saved(*project, 1));
    std::vector<std::uint16_t> tags;
    for (const Record &record : records)
        tags.push_back(record.tag);
    const std::vector<std::uint16_t> expected = {
        0x83, 0x56, 0x94, 0x93,                           // the line
        0x83, 0x53, 0x92, 0x84,                           // the box
        0x83, 0x53, 0x92, 0x84, 0xA1, 0x60, 0x4010, 0x61, // the text, no fill
    };
    ASSERT_GE(tags.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint16_t>(tags.begin(), tags.begin() + 16), expected);

    const QByteArray &line = records[0].data;
    EXPECT_EQ(wordAt(line, 2), 5);
    EXPECT_EQ(wordAt(line, 20), 0) << "odd direction";
    EXPECT_EQ(signedLongAt(line, 8), 288) << "left: the line starts at its right end";
    EXPECT_EQ(signedLongAt(line, 12), 144);
    EXPECT_EQ(signedLongAt(line, 4), 216) << "top: it starts at its bottom";
    EXPECT_EQ(signedLongAt(line, 16), 144);
    EXPECT_EQ(wordAt(records[2].data, 8), 0) << "the start arrow";

    const QByteArray &box = records[4].data;
    EXPECT_EQ(wordAt(box, 2), 1);
    // A rounded box 1 inch by 0.5 with border kind 3: grown by 0.0428932 + 2/72 inch.
    const double grown = 0.5 * 0.0857864376 + 2.0 / 72.0;
    EXPECT_EQ(signedLongAt(box, 8), std::int32_t(std::floor((1.0 - grown) * 144 + 0.5)));
    EXPECT_EQ(signedLongAt(box, 4), std::int32_t(std::floor((2.0 - grown) * 144 + 0.5)));
    const QByteArray &fill = records[7].data;
    EXPECT_EQ(fill.mid(4, 3), QByteArray::fromHex("ff00ff")) << "yellow: red, blue, green";
    EXPECT_EQ(wordAt(fill, 8), 0);
    EXPECT_EQ(wordAt(records[8].data, 2), 2) << "a text";
    EXPECT_EQ(wordAt(records[11].data, 8), 0xFF) << "no fill";

    // The text without text is a framed drawing without a text run.
    std::size_t at = 16;
    while (at < records.size() && records[at].tag != 0x83)
        ++at;
    ASSERT_LT(at + 4, records.size());
    EXPECT_EQ(wordAt(records[at].data, 2), 1);
    EXPECT_EQ(records[at + 4].tag, 0x83) << "border, shadow and fill only";
}

} // namespace kvx::test::DownLevelDrawingsTest
