// Auxiliary lines: their records written and read back, a line without the format of its ends,
// the displacement compared within the tolerance, and malformed records refused.

#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx::test::AuxLineTest {

class AuxLineFixture : public ChartPageFixture
{
protected:
    CAuxLine *NewLine(int id)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made = project->CreateObject(page.Get(), ciAuxLine, id, nullptr);
        return dynamic_cast<CAuxLine *>(made.Get());
    }
    void PutDisplacement(CAuxLine &line, const std::vector<double> &values)
    {
        CDoingScope step(project.Get());
        line.SetFieldValue(CAuxLine::tagDisplacement, values.data(),
                           static_cast<int>(values.size()));
    }
};

TEST_F(AuxLineFixture, WithoutTheFormatOfItsEndsItAttachesWithFreeEnds)
{
    CAuxLine *line = NewLine(7);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EndsFormat(), nullptr);
    XPtr<CAuxLineStyleProp> style(new CAuxLineStyleProp());
    EXPECT_TRUE(line->GetProp(style.Get(), false));
    EXPECT_EQ(style->m_members, CAuxLineStyle::mLineFlag | CAuxLineStyle::mDisplacement);
    style->m_members = CAuxLineStyle::mFirstEnd | CAuxLineStyle::mLineFlag;
    style->m_lineFlag = 1;
    {
        CDoingScope step(project.Get());
        line->SetProp(style.Get());
    }
    EXPECT_EQ(line->Flag(), 1);
}

TEST_F(AuxLineFixture, WrittenRecordsReadBackIntoAnEqualLine)
{
    CAuxLine *first = NewLine(7);
    CAuxLine *second = NewLine(8);
    ASSERT_TRUE(first && second);
    PutDisplacement(*first, {0.25, 1.5, -2.0});
    {
        CDoingScope step(project.Get());
        const std::uint8_t flag = 1;
        first->SetFieldValue(CAuxLine::tagFlag, &flag, 0);
    }
    const std::vector<FormatRecord> written = AnnotationRecords(*first);
    ApplyAnnotationRecords(*project, *second, written);
    EXPECT_EQ(AnnotationRecords(*second), written);
    EXPECT_EQ(second->Displacement().GetNumbersCount(), 3u);
    EXPECT_EQ(second->Flag(), 1);
}

TEST_F(AuxLineFixture, ADisplacementWithinTheToleranceIsNoChange)
{
    CAuxLine *line = NewLine(7);
    ASSERT_NE(line, nullptr);
    PutDisplacement(*line, {1.0, 2.0});
    const long steps = AnnotationUndoSteps(*project);
    PutDisplacement(*line, {1.0 + 1e-10, 2.0});
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
    PutDisplacement(*line, {1.0, 2.5});
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(line->Displacement().GetNumbers()[1], 2.0);
}

struct MalformedAuxRecord
{
    const char *what;
    int tag;
    bool withData;
    int count;
};

class AuxLineMalformed : public AuxLineFixture,
                         public ::testing::WithParamInterface<MalformedAuxRecord>
{};

TEST_P(AuxLineMalformed, IsRefusedWithoutAChange)
{
    CAuxLine *line = NewLine(7);
    ASSERT_NE(line, nullptr);
    PutDisplacement(*line, {1.0, 2.0});
    const std::vector<FormatRecord> before = AnnotationRecords(*line);
    const MalformedAuxRecord &record = GetParam();
    const double values[4] = {9.0, 9.0, 9.0, 9.0};
    {
        CDoingScope step(project.Get());
        line->SetFieldValue(record.tag, record.withData ? values : nullptr, record.count);
    }
    EXPECT_EQ(AnnotationRecords(*line), before) << record.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, AuxLineMalformed,
    ::testing::Values(
        MalformedAuxRecord{"negative displacement count", CAuxLine::tagDisplacement, true, -1},
        MalformedAuxRecord{"a billion displacements", CAuxLine::tagDisplacement, true, 1000000000},
        MalformedAuxRecord{"displacements without data", CAuxLine::tagDisplacement, false, 3},
        MalformedAuxRecord{"flag without data", CAuxLine::tagFlag, false, 0},
        MalformedAuxRecord{"shadow without data", CAuxLine::tagShadow, false, 0}));

} // namespace kvx::test::AuxLineTest
