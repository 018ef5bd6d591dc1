// The ends of auxiliary lines: edges with their high bits, boxes found among the hierarchy's
// records (a free end answers the hierarchy), the style that sets them, and the records written
// for older file versions.

#include "AnnotationTestSupport.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

namespace kvx::test::AuxFmtTest {

using position_board::Board;

class AuxFmtFixture : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};

    CAuxFmt *NewFormat(int id)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(board.hierarchy.Get(), ciAuxFmt, id, &made);
        EXPECT_TRUE(project->InsertObject(made.Get()));
        return dynamic_cast<CAuxFmt *>(made.Get());
    }
    template <class T> static void Put(CAuxFmt &format, int tag, T value)
    {
        format.SetFieldValue(tag, &value, 0);
    }
};

TEST_F(AuxFmtFixture, EndsAreRecordsOfTheHierarchyAndAFreeEndAnswersTheHierarchy)
{
    CRecord *record = board.NewRecord(100);
    CAuxFmt *format = NewFormat(80);
    ASSERT_NE(format, nullptr);
    Put<std::int32_t>(*format, CAuxFmt::tagBox1, 100);
    Put<std::int32_t>(*format, CAuxFmt::tagBox2, 4242);
    EXPECT_EQ(format->Box(0), static_cast<CDataUnknown *>(record));
    EXPECT_EQ(format->Box(1), nullptr);

    Put<std::uint8_t>(*format, CAuxFmt::tagEdge2, 3);
    Put<std::uint8_t>(*format, CAuxFmt::tagEdgeHigh, 0x52);
    XPropAuto<CAuxLineStyleProp> style(0x1F00);
    ASSERT_TRUE(format->GetProp(&style, false));
    EXPECT_EQ(style.m_firstEnd, 0x20);
    EXPECT_EQ(style.m_secondEnd, 0x53);
    EXPECT_EQ(style.m_firstPosition.Get(),
              static_cast<XObj *>(static_cast<XDataUnknown *>(record)));
    EXPECT_EQ(style.m_secondPosition.Get(),
              static_cast<XObj *>(static_cast<XDataUnknown *>(board.hierarchy.Get())));
}

TEST_F(AuxFmtFixture, TheStyleSetsEdgesKeepingTheOtherEndsHighBitsAndTheRouteBits)
{
    CRecord *record = board.NewRecord(100);
    CAuxFmt *format = NewFormat(80);
    Put<std::uint8_t>(*format, CAuxFmt::tagEdgeHigh, 0x30);
    Put<std::uint8_t>(*format, CAuxFmt::tagRoute, 0xF0);
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mLineMode);
    style.m_firstEnd = 0x25;
    style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(record));
    style.m_lineMode = 1;
    format->SetProp(&style);
    EXPECT_EQ(format->Edge(0), 0x25);
    EXPECT_EQ(format->Edge(1), 0x30);
    EXPECT_EQ(format->Box(0), static_cast<CDataUnknown *>(record));
    EXPECT_EQ(format->Route(), 0xF1);
}

TEST_F(AuxFmtFixture, OlderVersionsGetFourEdgesAndNoRoute)
{
    CAuxFmt *format = NewFormat(80);
    Put<std::uint8_t>(*format, CAuxFmt::tagEdge1, 5);
    Put<std::uint8_t>(*format, CAuxFmt::tagEdge2, 5);
    const struct
    {
        std::int32_t version;
        std::uint8_t edge1;
        std::uint8_t edge2;
        std::size_t records;
    } rows[] = {{393000, 4, 2, 4}, {400000, 5, 5, 4}, {600000, 5, 5, 6}};
    for (const auto &row : rows) {
        const std::vector<FormatRecord> written = AnnotationRecords(*format, row.version);
        ASSERT_EQ(AnnotationTags(written).size(), row.records) << row.version;
        EXPECT_EQ(static_cast<std::uint8_t>(written[0].data[0]), row.edge1);
        EXPECT_EQ(static_cast<std::uint8_t>(written[2].data[0]), row.edge2);
    }
}

} // namespace kvx::test::AuxFmtTest
