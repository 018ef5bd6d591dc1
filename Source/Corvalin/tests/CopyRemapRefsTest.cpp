// The references boxes, records and sub-charts hold, remapped after a copy between projects:
// each follows the map's answer, and an object the map does not know is dropped rather than
// kept pointing where it was.

#include "CopyChartProject.h"
#include "Corvalin/Model/RecacheMap.h"

#include <gtest/gtest.h>

namespace kvx::test::CopyRemapRefsTest {

using copy_chart_project::ChartProject;

class RemapRefs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(chart.root, nullptr);
        box = chart.Box(chart.root, 10);
        line = chart.LineFormat(3);
        otherLine = chart.LineFormat(4);
        chart.SetLine(box, line);
    }
    ChartProject chart;
    CPosition *box = nullptr;
    CDataUnknown *line = nullptr;
    CDataUnknown *otherLine = nullptr;
};

TEST_F(RemapRefs, ABoxsFormatsFollowTheMapAndUnknownOnesAreDropped)
{
    CRecacheMap map(CRecacheMap::EUnknown::drop);
    map.Add(line, otherLine);
    box->RemapRefs(map);
    EXPECT_EQ(box->Format(CPosition::fsLine), otherLine);
    CRecacheMap empty(CRecacheMap::EUnknown::drop);
    box->RemapRefs(empty);
    EXPECT_EQ(box->Format(CPosition::fsLine), nullptr);
    EXPECT_EQ(box->Record()->GetId(), 10) << "the record is the hierarchy's, found by id";
}

TEST_F(RemapRefs, ARecordLinksThePersonTheMapAnswersAndDropsAnUnknownOne)
{
    CPerson *first = chart.PersonFor(box);
    XPtr<XChPerson> made;
    chart.scenario->CreatePerson(&made);
    auto *second = dynamic_cast<CPerson *>(made.Get());
    ASSERT_TRUE(first && second);
    CRecacheMap map(CRecacheMap::EUnknown::drop);
    map.Add(first, second);
    box->Record()->RemapRefs(map);
    EXPECT_EQ(box->Record()->PersonId(), second->GetId());
    XPtr<XIterator> records;
    first->GetRecords(&records);
    EXPECT_EQ(records ? records->Count() : 0, 0) << "the first person lets the record go";
    CRecacheMap empty(CRecacheMap::EUnknown::drop);
    box->Record()->RemapRefs(empty);
    EXPECT_EQ(box->Record()->PersonId(), -1);
}

TEST_F(RemapRefs, ASubChartDropsFormatsTheMapDoesNotKnowAndKeepsThoseItMaps)
{
    auto *subChart = dynamic_cast<CSubChart *>(chart.root->GetHolder());
    ASSERT_NE(subChart, nullptr);
    CRecacheMap keep(CRecacheMap::EUnknown::keep);
    for (CDataUnknown *format : {subChart->BoxFormat(), subChart->Background(), subChart->Shadow()})
        if (format)
            keep.Add(format, format);
    CDataUnknown *boxFormat = subChart->BoxFormat();
    ASSERT_NE(boxFormat, nullptr) << "a sub-chart takes its box format when it is made";
    subChart->RemapRefs(keep);
    EXPECT_EQ(subChart->BoxFormat(), boxFormat);
    CRecacheMap empty(CRecacheMap::EUnknown::drop);
    subChart->RemapRefs(empty);
    EXPECT_EQ(subChart->BoxFormat(), nullptr);
    EXPECT_EQ(subChart->Background(), nullptr);
    EXPECT_EQ(subChart->Shadow(), nullptr);
}

} // namespace kvx::test::CopyRemapRefsTest
