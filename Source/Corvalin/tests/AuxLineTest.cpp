// Auxiliary lines: their records written and read back, a line without the format of its ends,
// the default formats a new line takes, the displacement compared within the tolerance, and
// malformed records refused.

#include "ChartContentFixture.h"
#include "CopyChartProject.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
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

TEST_F(AuxLineFixture, ANewLineTakesTheProjectsDefaultLineArrowsAndShadow)
{
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciDesignMap, ciDrawing, &found) && found);
    auto *design = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    ASSERT_TRUE(design);
    XPtr<CDesignItem> line, shadow;
    {
        CDoingScope step(project.Get());
        XPtr<CDesignList> own = design->EnsureList(-1);
        ASSERT_TRUE(own);
        line = own->EnsureItem(xpLineStyle);
        shadow = own->EnsureItem(xpLineShadow);
    }
    ASSERT_TRUE(line && shadow);
    CAuxLine *made = NewLine(7);
    ASSERT_NE(made, nullptr);
    struct Row
    {
        int tag;
        XObj *expected;
        int classId;
    };
    const Row rows[] = {{CAuxLine::tagArrow1, line->HeldRef(0), fciArrowFmt},
                        {CAuxLine::tagArrow2, line->HeldRef(1), fciArrowFmt},
                        {CAuxLine::tagLineFmt, line->HeldRef(2), fciLineFmt},
                        {CAuxLine::tagShadow, shadow->HeldRef(0), fciShadow}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tag);
        ASSERT_NE(row.expected, nullptr);
        ASSERT_NE(made->Format(row.tag), nullptr);
        EXPECT_EQ(made->Format(row.tag), row.expected->AsDataUnknown());
        EXPECT_EQ(made->Format(row.tag)->GetClassId(), row.classId);
    }

    // A line undo brings back keeps the look it had, not the defaults.
    XPtr<CDataUnknown> own(made);
    {
        CDoingScope step(project.Get());
        const std::int32_t none = -1;
        made->SetFieldValue(CAuxLine::tagShadow, &none, 0);
    }
    ASSERT_EQ(made->Format(CAuxLine::tagShadow), nullptr);
    {
        CDoingScope step(project.Get());
        project->DeleteChecked(made);
    }
    project->UndoRedo(-1);
    ASSERT_FALSE(own->IsDeleted());
    EXPECT_EQ(made->Format(CAuxLine::tagShadow), nullptr) << "its own look";
    EXPECT_EQ(made->Format(CAuxLine::tagLineFmt), line->HeldRef(2)->AsDataUnknown());
}

// A line the chart's line tool makes in a project as a user has it holds all four formats: the
// two arrows and the line of the line entry and the shadow of the line shadow entry that the
// project's drawing defaults keep for auxiliary lines (a dotted line).
class NewChartLine : public ChartContentFixture
{};

TEST_F(NewChartLine, HoldsTheArrowsLineAndShadowOfTheAuxLineDefaults)
{
    XPtr<XObj> made;
    Step([&] { ASSERT_TRUE(Chart().NewAuxLine(&made) && made); });
    auto *line = made ? dynamic_cast<CAuxLine *>(made->AsDataUnknown()) : nullptr;
    ASSERT_NE(line, nullptr);
    XPtr<XObj> found;
    ASSERT_TRUE(Chart().GetFactory()->GetRoot()->FindChild(ciDesignMap, ciDrawing, &found) &&
                found);
    auto *defaults = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    ASSERT_NE(defaults, nullptr);
    const struct
    {
        int tag;
        EXProperty kind;
        int index;
        int classId;
    } rows[] = {{CAuxLine::tagArrow1, xpLineStyle, 0, fciArrowFmt},
                {CAuxLine::tagArrow2, xpLineStyle, 1, fciArrowFmt},
                {CAuxLine::tagLineFmt, xpLineStyle, 2, fciLineFmt},
                {CAuxLine::tagShadow, xpLineShadow, 0, fciShadow}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tag);
        CDataUnknown *format = line->Format(row.tag);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format, defaults->DefaultReference(-1, row.kind, row.index));
        EXPECT_EQ(format->GetClassId(), row.classId);
    }
    XPropAuto<CLineStyleProp> look(CLineStyle::mPattern);
    ASSERT_TRUE(line->GetProp(&look, false));
    EXPECT_EQ(look.m_pattern, lsDotted);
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

// The format of a line's ends is shared by the line of every chart of the hierarchy: deleting
// it takes each line along, and undo brings them back joined to it again.
TEST(AuxLineEnds, DeletingTheFormatDeletesTheLineOfEveryChartAndUndoRejoinsThem)
{
    copy_chart_project::ChartProject model;
    CPosition *top = model.Box(model.root, 100);
    ASSERT_NE(model.Box(top, 101), nullptr);
    XPtr<XChart> second;
    ASSERT_NE(model.hierarchy->CreateChart(&second), -1);
    const int id = model.AuxLineBetween(100, 101);
    ASSERT_NE(id, -1);
    XPtr<XObj> found;
    ASSERT_TRUE(model.hierarchy->FindChild(ciAuxFmt, id, &found));
    auto *format = dynamic_cast<CAuxFmt *>(found->AsDataUnknown());
    ASSERT_NE(format, nullptr);
    std::vector<CDataUnknown *> charts{model.chart,
                                       static_cast<XObj *>(second.Get())->AsDataUnknown()};
    const auto lines = [&] {
        std::vector<CAuxLine *> out;
        for (CDataUnknown *chart : charts) {
            XPtr<XObj> line;
            if (chart->FindChild(ciAuxLine, id, &line) && line)
                out.push_back(dynamic_cast<CAuxLine *>(line->AsDataUnknown()));
        }
        return out;
    };
    ASSERT_EQ(lines().size(), 2u);
    for (CAuxLine *line : lines()) {
        EXPECT_EQ(line->EndsFormat(), format);
    }
    EXPECT_EQ(format->Lines().size(), 2u);

    XPtr<CDataUnknown> held(format);
    {
        CDoingScope step(model.project.Get());
        model.project->DeleteObject(format);
    }
    EXPECT_TRUE(lines().empty()) << "no line answers a deleted format";
    EXPECT_FALSE(Holds(*model.hierarchy, ciAuxFmt, id));

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    ASSERT_TRUE(Holds(*model.hierarchy, ciAuxFmt, id));
    ASSERT_EQ(lines().size(), 2u);
    for (CAuxLine *line : lines())
        EXPECT_EQ(line->EndsFormat(), format);
    EXPECT_EQ(format->Lines().size(), 2u);
    EXPECT_EQ(format->Box(0), static_cast<CDataUnknown *>(top->Record()));

    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(format->Lines().empty());
}

} // namespace kvx::test::AuxLineTest
