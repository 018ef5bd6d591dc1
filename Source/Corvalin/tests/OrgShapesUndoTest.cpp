// The generator's plain shapes at sizes no recursion over the tree would survive: a chain of
// 20,000 boxes (each below the one before) and a flat branch of 10,000 (every box below the top
// box, one long list of children) built as one step, undone and redone, every box back in its
// place in both charts.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::OrgShapesUndoTest {

class OrgShapesUndo : public ProjectTeardownFixture
{
protected:
    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(OrgShapesUndo, ChainsAndFlatBranchesAreBuiltUndoneAndRedone)
{
    struct Row
    {
        const char *what;
        COrgGenerator::EShape shape;
        int boxes;
        int depth; ///< of the deepest box below the top box
    };
    // Far deeper than a walk nested once per level survives under the sanitizers.
    for (const Row &row : {Row{"chain", COrgGenerator::EShape::Chain, 20000, 19999},
                           Row{"flat", COrgGenerator::EShape::Flat, 10000, 1}}) {
        SCOPED_TRACE(row.what);
        generator = std::make_unique<COrgGenerator>(Project(), row.boxes);
        generator->SetWithPersons(false);
        generator->SetShape(row.shape);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        const std::vector<CPosition *> &boxes = generator->Boxes();
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(row.boxes));
        int depth = 0;
        for (CPosition *up = boxes.back(); up && up != boxes.front(); up = up->ParentBox())
            ++depth;
        EXPECT_EQ(depth, row.depth);
        const COrgCensus built = COrgCensus::Take(Project());
        EXPECT_EQ(built.boxesPerChart, (std::vector<int>{row.boxes, row.boxes}));

        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_EQ(COrgCensus::Take(Project()).records, 0) << "undone";
        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_EQ(COrgCensus::Take(Project()), built) << "redone";
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        Project().ClearHistory(true, true);
        generator.reset();
    }
}

TEST_F(OrgShapesUndo, PlainTreesHaveOnlySubordinatesThreeToTwelveAManager)
{
    constexpr int boxes = 3000;
    generator = std::make_unique<COrgGenerator>(Project(), boxes);
    generator->SetWithPersons(false);
    generator->SetShape(COrgGenerator::EShape::PlainTree);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    ASSERT_EQ(generator->Boxes().size(), static_cast<std::size_t>(boxes));
    EXPECT_EQ(generator->AssistantCount(), 0);
    EXPECT_EQ(generator->CoWorkerCount(), 0);
    // Breadth first from the top box: every box is a subordinate straight below its manager
    // (no group between them), and every manager but the last one has 3 to 12 of them.
    std::vector<CPosition *> queue{generator->Boxes().front()};
    int managers = 0, outOfSpan = 0, notSubordinates = 0;
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const auto &children = queue[at]->Children();
        if (children.empty())
            continue;
        ++managers;
        const int count = static_cast<int>(children.size());
        // The manager of the last box made may have had fewer when the size was reached.
        const bool last = children.back().Get() == generator->Boxes().back();
        if (!last &&
            (count < COrgGenerator::fewestPerManager || count > COrgGenerator::mostPerManager))
            ++outOfSpan;
        for (const XPtr<CPosition> &child : children) {
            notSubordinates += child->GetKind() == CPosition::pkSubordinate ? 0 : 1;
            queue.push_back(child.Get());
        }
    }
    EXPECT_EQ(queue.size(), static_cast<std::size_t>(boxes));
    EXPECT_GT(managers, boxes / 13);
    EXPECT_EQ(outOfSpan, 0);
    EXPECT_EQ(notSubordinates, 0);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    Project().ClearHistory(true, true);
    generator.reset();
}

} // namespace kvx::test::OrgShapesUndoTest
