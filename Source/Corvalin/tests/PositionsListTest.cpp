// The box lists of reports and panels: the modes, the level range around a selected box, the
// limit, the condition and the second list.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Position/Position.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace kvx::test::PositionsListTest {

using kvxutils::PosListOptions;

XPtr<CExpression> RecordLevelIs(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

class PositionsListFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 60);
        generator->SetWithPersons(false);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        top = generator->Boxes().front();
        for (CPosition *box : generator->Boxes()) {
            CPosition *parent = box->ParentBoxSkippingGroup();
            if (box->GetKind() == CPosition::pkSubordinate && parent &&
                parent->ParentBoxSkippingGroup() == top && !ChildBoxes(box).empty()) {
                grandchild = box;
                break;
            }
        }
        ASSERT_TRUE(chart && top && grandchild);
    }
    void TearDown() override
    {
        options.reset();
        positions.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    static std::vector<CPosition *> ChildBoxes(CPosition *box)
    {
        std::vector<CPosition *> boxes;
        for (const XPtr<CPosition> &child : box->Children()) {
            if (child->IsRecordBox())
                boxes.push_back(child.Get());
            else
                for (const XPtr<CPosition> &inner : child->Children())
                    if (inner->IsRecordBox())
                        boxes.push_back(inner.Get());
        }
        return boxes;
    }
    PosListOptions &Options(int choice, std::vector<CPosition *> selected = {})
    {
        options = std::make_unique<PosListOptions>();
        options->m_chart = XPtr<XChart>(static_cast<XChart *>(chart));
        options->m_positions = &positions;
        options->m_choice = choice;
        if (!selected.empty()) {
            XPtr<CStdListIterator> list;
            list.Assign(new CStdListIterator);
            for (CPosition *box : selected)
                list->append(static_cast<XChPosition *>(box));
            options->m_selection = XPtr<XIterator>(list.Get());
        }
        return *options;
    }
    std::vector<CPosition *> Listed() const
    {
        std::vector<CPosition *> listed;
        for (const XPtr<XChPosition> &box : positions)
            listed.push_back(ExactCast<CPosition>(box.Get()));
        return listed;
    }
    static int RecordLevel(CPosition *box)
    {
        int level = 0;
        for (CPosition *up = box; up && up->IsRecordBox(); up = up->ParentBoxSkippingGroup())
            ++level;
        return level;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::unique_ptr<PosListOptions> options;
    std::vector<XPtr<XChPosition>> positions;
    CChart *chart = nullptr;
    CPosition *top = nullptr;
    CPosition *grandchild = nullptr;
};

TEST_F(PositionsListFixture, ADynamicListWithoutASelectionListsTheEntireChart)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic);
    kvxutils::CreatePositionsList(asked);
    EXPECT_EQ(asked.m_choice, PosListOptions::chEntireChart);
    const std::vector<CPosition *> listed = Listed();
    EXPECT_EQ(std::set<CPosition *>(listed.begin(), listed.end()),
              std::set<CPosition *>(generator->Boxes().begin(), generator->Boxes().end()));
    EXPECT_EQ(positions.size(), generator->Boxes().size()) << "each box once";
}

TEST_F(PositionsListFixture, ALevelRangeListsTheBoxAndItsChildrenThenItsAncestorsNearestFirst)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic, {grandchild});
    asked.m_fromLevel = -2;
    asked.m_toLevel = 1;
    kvxutils::CreatePositionsList(asked);
    std::vector<CPosition *> expected{grandchild};
    for (CPosition *child : ChildBoxes(grandchild))
        expected.push_back(child);
    expected.push_back(grandchild->ParentBoxSkippingGroup());
    expected.push_back(top);
    std::vector<CPosition *> listed = Listed();
    // The children come in the chart's child order; compare them as a set between the ends.
    ASSERT_EQ(listed.size(), expected.size());
    EXPECT_EQ(listed.front(), grandchild);
    EXPECT_EQ(std::set<CPosition *>(listed.begin() + 1, listed.end() - 2),
              std::set<CPosition *>(expected.begin() + 1, expected.end() - 2));
    EXPECT_EQ(listed[listed.size() - 2], grandchild->ParentBoxSkippingGroup());
    EXPECT_EQ(listed.back(), top);
    EXPECT_EQ(asked.m_choice, PosListOptions::chDynamic);
}

TEST_F(PositionsListFixture, TheLimitHoldsTheDownwardWalkButNotTheAncestors)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic, {grandchild});
    asked.m_fromLevel = -2;
    asked.m_maxCount = 1;
    kvxutils::CreatePositionsList(asked);
    EXPECT_EQ(Listed(), (std::vector<CPosition *>{grandchild, grandchild->ParentBoxSkippingGroup(),
                                                  top}));
}

TEST_F(PositionsListFixture, TwoSelectedBoxesOfOneBranchListTheSharedBoxesOnce)
{
    CPosition *parent = grandchild->ParentBoxSkippingGroup();
    PosListOptions &asked = Options(PosListOptions::chDynamic, {parent, grandchild});
    kvxutils::CreatePositionsList(asked);
    std::vector<CPosition *> listed = Listed();
    EXPECT_EQ(std::set<CPosition *>(listed.begin(), listed.end()).size(), listed.size());
    EXPECT_NE(std::find(listed.begin(), listed.end(), grandchild), listed.end());
}

TEST_F(PositionsListFixture, TheConditionPicksTheBoxesOfEveryMode)
{
    XPtr<CExpression> second = RecordLevelIs(2);
    PosListOptions &whole = Options(PosListOptions::chEntireChart, {grandchild});
    whole.m_condition = second.Get();
    kvxutils::CreatePositionsList(whole);
    EXPECT_FALSE(whole.m_selection) << "the entire chart drops the selection";
    std::size_t atTwo = 0;
    for (CPosition *box : generator->Boxes())
        atTwo += RecordLevel(box) == 2 ? 1 : 0;
    EXPECT_EQ(positions.size(), atTwo);
    for (CPosition *box : Listed())
        EXPECT_EQ(RecordLevel(box), 2);

    positions.clear();
    CPosition *parent = grandchild->ParentBoxSkippingGroup();
    PosListOptions &selection = Options(PosListOptions::chSelectionOnly, {top, parent, grandchild});
    selection.m_condition = second.Get();
    kvxutils::CreatePositionsList(selection);
    EXPECT_EQ(Listed(), std::vector<CPosition *>{parent});
}

TEST_F(PositionsListFixture, FailedChecksListNothingAndTheSecondListFollowsTheBoxes)
{
    PosListOptions &noSelection = Options(PosListOptions::chSelectionOnly);
    kvxutils::CreatePositionsList(noSelection);
    EXPECT_TRUE(positions.empty());
    PosListOptions &noSecond = Options(PosListOptions::chAllRecords);
    kvxutils::CreatePositionsList(noSecond);
    EXPECT_TRUE(positions.empty());
    positions.emplace_back(static_cast<XChPosition *>(top));
    PosListOptions &notEmpty = Options(PosListOptions::chEntireChart);
    kvxutils::CreatePositionsList(notEmpty);
    EXPECT_EQ(positions.size(), 1u);
    positions.clear();

    std::vector<XPtr<XObj>> objects;
    PosListOptions &all = Options(PosListOptions::chAllRecords);
    all.m_objects = &objects;
    kvxutils::CreatePositionsList(all);
    ASSERT_EQ(objects.size(), positions.size());
    EXPECT_EQ(positions.size(), generator->Boxes().size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i].Get(), static_cast<XObj *>(positions[i].Get()));
}

TEST_F(PositionsListFixture, BoxesTheFilterMarksAreListedOnlyOnRequestAndNeverAsAncestors)
{
    // Every box but those of level 3 is marked not matching (0x20).
    chart->SetFilter(RecordLevelIs(3).Get(), 0);
    ASSERT_TRUE(chart->RefreshFilter());
    std::size_t atThree = 0;
    for (CPosition *box : generator->Boxes())
        atThree += RecordLevel(box) == 3 ? 1 : 0;

    PosListOptions &plain = Options(PosListOptions::chEntireChart);
    kvxutils::CreatePositionsList(plain);
    EXPECT_EQ(positions.size(), atThree);
    for (CPosition *box : Listed())
        EXPECT_EQ(box->Flags() & 0x20, 0u);

    positions.clear();
    PosListOptions &all = Options(PosListOptions::chEntireChart);
    all.m_includeFiltered = 1;
    kvxutils::CreatePositionsList(all);
    EXPECT_EQ(positions.size(), generator->Boxes().size());

    // The ancestors of a level-3 box are marked: the upward walk lists none of them.
    positions.clear();
    CPosition *deep = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (RecordLevel(box) == 3 && ChildBoxes(box).empty()) {
            deep = box;
            break;
        }
    }
    ASSERT_TRUE(deep);
    PosListOptions &upward = Options(PosListOptions::chDynamic, {deep});
    upward.m_fromLevel = -2;
    upward.m_includeFiltered = 1;
    kvxutils::CreatePositionsList(upward);
    EXPECT_EQ(Listed(), std::vector<CPosition *>{deep});
}

} // namespace kvx::test::PositionsListTest
