// Steps that write the looks of a chart's boxes (their border colour, fill, border style),
// their values, their sizes or the chart's shape, on a chart whose boxes show their fields (the
// generator's designed form), each brought up to date from its change record as the chart's owner
// does it, then undone and redone the same way. After every one the chart is the chart made
// afresh over the same sub-chart: the boxes' places and sizes, every item of their content (its
// place and text) and the whole chart painted, pixel for pixel, so that no box keeps a look, a
// measure or a text from before. Steps of values and sizes of every box, of the own looks of
// any number of boxes and of a few boxes' sizes keep the tree; border colours alone are only
// painted again, nothing laid out; a branch style is laid out by a build.

#include "ChartGeometrySupport.h"
#include "ChartShownSupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ChartLookStepsTest {

using chartshown::shownBy;
using chartshown::SShown;
using chartshown::expectAsAFreshChart;
using chartgeometry::geometry;
using chartsteps::followStep;
using chartsteps::undoSteps;
using fieldedits::contentOf;

enum class EStep { BorderColour, Fill, BorderStyle, Surname, Size, Resize, BranchStyle, LooksAndMove };

/// Whether the chart keeps its tree through a row's step, builds it again, or may do either.
enum class ETree { Kept, Built, Either };

struct SRow
{
    const char *what;
    EStep step;
    /// The boxes the step writes, spread over the chart; 0 for every box under the top box.
    std::size_t count;
    ETree tree;
    /// The step moves nothing (border colours alone): the chart is painted again, not laid out.
    bool paintedOnly = false;
};

/// Writes the row's step on `touched` (inside the caller's step).
void writeStep(CGeneratedChart &org, const SRow &row, const std::vector<CPosition *> &touched)
{
    CProject &project = *org.project;
    CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
    for (std::size_t i = 0; i < touched.size(); ++i) {
        CPosition *box = touched[i];
        const std::uint32_t shade = 0x1020A0u + std::uint32_t(i % 7) * 0x100u;
        switch (row.step) {
        case EStep::BorderColour:
        case EStep::LooksAndMove: {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderColor);
            look.m_borderColor = shade;
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0) << row.what;
            break;
        }
        case EStep::Fill: {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
            look.m_background.m_type = bkSimple;
            look.m_background.m_color = shade;
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0) << row.what;
            break;
        }
        case EStep::BorderStyle: {
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderStyle);
            look.m_borderStyle = i % 2 ? brTriple : brDouble;
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &look)), 0) << row.what;
            break;
        }
        case EStep::Surname: {
            CFieldVal *held = box_field_value::ValueOf(box, surname);
            ASSERT_NE(held, nullptr) << row.what;
            XVariant value;
            value.SetText(i % 3 ? QStringLiteral("Ng") : QStringLiteral("Abercrombie-Kinsella"));
            ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0) << row.what;
            break;
        }
        case EStep::Size: {
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
            sizing.m_boxSize = CDSize(1.7 + 0.01 * double(i % 9), 1.1);
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &sizing)), 0) << row.what;
            break;
        }
        case EStep::BranchStyle: {
            // The box's manager lays its branch out to the right of a line.
            XPtr<XChPosition> manager;
            ASSERT_TRUE(box->GetParent(&manager) && manager) << row.what;
            XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
            layout.m_branchStyle = bsBoxRight;
            ASSERT_EQ(project.ExecuteCommand(XCommand(manager.Get(), &layout)), 0) << row.what;
            break;
        }
        case EStep::Resize: {
            // As a box's handle resizes it: a fixed size, wider or narrower by turns, the
            // height as tracked.
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
            box->GetProp(&sizing, false);
            sizing.SetMembers(CPosLayout::mBoxSize | CPosLayout::mFixedSize |
                              CPosLayout::mAutoWidth | CPosLayout::mAutoHeight);
            sizing.m_options = poFixedSize;
            sizing.m_boxSize = CDSize(i % 2 ? 0.9 : 2.6 + 0.05 * double(i % 5), 0.8 + 0.1 * double(i % 3));
            ASSERT_EQ(project.ExecuteCommand(XCommand(box, &sizing)), 0) << row.what;
            break;
        }
        }
    }
    if (row.step == EStep::LooksAndMove) {
        // One of the boxes written goes under another manager in the same step.
        const std::vector<CPosition *> &all = org.generator->Boxes();
        CPosition *leaf = nullptr;
        for (CPosition *position : touched)
            if (!leaf && position->Children().empty() && position->ParentBox() != all[1] && position != all[1])
                leaf = position;
        ASSERT_NE(leaf, nullptr) << row.what;
        CHierarchyEdit edit(*org.generator->Hierarchy());
        ASSERT_EQ(edit.MoveBoxUnder(leaf, all[1], false), CHierarchyEdit::EMove::Moved) << row.what;
    }
}

TEST(ChartLookSteps, StepsOfLooksValuesSizesAndShapeLeaveTheChartAFreshChartWouldBeThroughUndoAndRedo)
{
    const SRow rows[] = {
        {"the border colour of ten boxes", EStep::BorderColour, 10, ETree::Kept, true},
        {"the border colour of every box", EStep::BorderColour, 0, ETree::Kept, true},
        {"the fill of every box", EStep::Fill, 0, ETree::Kept},
        {"the border style of forty boxes", EStep::BorderStyle, 40, ETree::Kept},
        {"the border style of five boxes", EStep::BorderStyle, 5, ETree::Either},
        {"the surname of every box", EStep::Surname, 0, ETree::Kept},
        {"the size of every box", EStep::Size, 0, ETree::Kept},
        {"one box resized", EStep::Resize, 1, ETree::Kept},
        {"twelve boxes resized", EStep::Resize, 12, ETree::Kept},
        {"twenty boxes resized", EStep::Resize, 20, ETree::Kept},
        {"the border colour of three boxes", EStep::BorderColour, 3, ETree::Kept, true},
        {"the fill of seven boxes", EStep::Fill, 7, ETree::Kept},
        {"the branch style of three boxes' managers", EStep::BranchStyle, 3, ETree::Built},
        {"thirty borders recoloured and a box moved", EStep::LooksAndMove, 30, ETree::Either},
    };
    for (const SRow &row : rows) {
        CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true,
                            COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built) << row.what;
        CProject &project = *org.project;
        project.ClearHistory(true, true);
        const std::vector<CPosition *> &all = org.generator->Boxes();
        std::vector<CPosition *> touched;
        const std::size_t count = row.count ? row.count : all.size() - 1;
        for (std::size_t i = 0; i < count; ++i)
            touched.push_back(all[row.count ? 1 + (7 * i) % (all.size() - 1) : 1 + i]);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        const SShown before = shownBy(chart, org);

        const int stepsBefore = undoSteps(project);
        const std::uint32_t runs = chart.Outline().GetLayoutGeneration();
        const bool rebuilt = followStep(project, chart, [&] { writeStep(org, row, touched); });
        EXPECT_EQ(chart.Outline().GetLayoutGeneration() == runs, row.paintedOnly)
            << row.what << ": the chart is laid out again";
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_GE(made, 1) << row.what;
        if (row.tree != ETree::Either) {
            EXPECT_EQ(rebuilt, row.tree == ETree::Built) << row.what << ": the tree is built again";
        }
        {
            // The step shows: a chart that kept everything as it was would not pass.
            const SShown after = shownBy(chart, org);
            EXPECT_FALSE(after.places == before.places && after.contents == before.contents &&
                         after.picture == before.picture)
                << row.what << ": the step changed nothing the chart shows";
        }
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, row.what));

        for (const int steps : {-made, made}) {
            const std::string what =
                std::string(row.what) + (steps < 0 ? ", undone" : ", redone");
            const bool travelRebuilt = followStep(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0)
                    << what;
            });
            // An undone or redone sizing of every box, or a fixed size taken back from
            // several boxes at once (their sub-chart asks for a build), builds the tree again;
            // so does an undone or redone border of more boxes than are laid out one by one
            // (the step's shared box format made or taken away is no box's size or look).
            const bool manyBorders =
                (row.step == EStep::BorderColour || row.step == EStep::BorderStyle) &&
                (row.count == 0 || row.count > 20);
            if (row.tree == ETree::Kept && !(row.step == EStep::Size && row.count == 0) &&
                !(row.step == EStep::Resize && row.count > 1) && !manyBorders) {
                EXPECT_FALSE(travelRebuilt) << what << ": the tree is built again";
            }
            if (row.tree == ETree::Built) {
                EXPECT_TRUE(travelRebuilt) << what << ": the tree is kept";
            }
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
    }
}

} // namespace kvx::test::ChartLookStepsTest

namespace kvx::test::ChartLookStepsTest {

TEST(ChartLookSteps, BoxesAddedUnderLeavesAndTakenAwayAgainLeaveTheChartAFreshChartWouldBe)
{
    CGeneratedChart org(90, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    project.ClearHistory(true, true);
    std::vector<CPosition *> leaves, managers;
    for (CPosition *position : org.generator->Boxes())
        (position->Children().empty() ? leaves : managers).push_back(position);
    ASSERT_GE(leaves.size(), 8u);
    ASSERT_GE(managers.size(), 8u);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    struct SAdd
    {
        const char *what;
        std::vector<CPosition *> under;
    };
    std::vector<CPosition *> spread;
    for (std::size_t i = 0; i < 30; ++i)
        spread.push_back(org.generator->Boxes()[1 + (7 * i) % (org.generator->Boxes().size() - 1)]);
    const SAdd adds[] = {
        {"a box added under each of thirty boxes spread over the chart", spread},
        {"a box added under one leaf", {leaves[3]}},
        {"a box added under each of five leaves", {leaves.begin() + 1, leaves.begin() + 6}},
        {"a box added under each of five managers", {managers.begin() + 1, managers.begin() + 6}},
    };
    for (const SAdd &add : adds) {
        const int stepsBefore = undoSteps(project);
        followStep(project, chart, [&] {
            for (CPosition *box : add.under) {
                XPtr<XChPosition> made;
                ASSERT_TRUE(box->AddBox(CPosition::awSubordinate, &made) && made) << add.what;
            }
        });
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_GE(made, 1) << add.what;
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, add.what));
        for (const int steps : {-made, made, -made}) {
            const std::string what = std::string(add.what) + (steps < 0 ? ", undone" : ", redone");
            followStep(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0)
                    << what;
            });
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
    }
}

} // namespace kvx::test::ChartLookStepsTest
