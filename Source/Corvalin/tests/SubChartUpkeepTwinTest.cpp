// The sub-chart upkeep when one hierarchy is drawn by two charts: a record's box in each chart
// links a sub-chart of its own chart. Moving the record takes both boxes out of their place, and
// the close of the step makes each chart's link again with that chart's former name and look.
// Undo gives both former sub-charts and links back; redo the edited state again.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XVariant.h"
#include "UpkeepSubChart.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace kvx::test::SubChartUpkeepTwinTest {

/// What one chart shows of the moved record: its parent, its link, whether its former
/// sub-chart lives.
struct TwinState
{
    int parentId = 0;
    std::string linked; ///< name/options of the linked sub-chart; "-" without one
    bool formerLive = false;

    bool operator==(const TwinState &) const = default;
};

void PrintTo(const TwinState &state, std::ostream *out)
{
    *out << "parent=" << state.parentId << " linked=" << state.linked
         << " former=" << (state.formerLive ? "live" : "deleted");
}

using TwinStates = std::array<TwinState, 2>;

class SubChartUpkeepTwin : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        made = std::make_unique<COrgGenerator>(Project(), 12);
        COrgGenerator &generator = *made;
        generator.SetWithPersons(false);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        ASSERT_EQ(generator.Charts().size(), 2u);
        // The first boxes after the top are its first two subordinates.
        moved = generator.Boxes().at(1);
        target = generator.Boxes().at(2);
        const char *names[] = {"East", "West"};
        for (std::size_t i = 0; i < 2; ++i) {
            CPosition *box = Twin(moved, i);
            ASSERT_NE(box, nullptr);
            formers[i] = upkeep_sub_chart::MakeNamedSubChartIn(
                Project(), made->Charts()[i], box->GetId(), QString::fromLatin1(names[i]),
                static_cast<std::uint32_t>(i + 2));
            ASSERT_TRUE(formers[i]);
            ASSERT_EQ(Linked(box), formers[i].Get());
        }
    }

    void TearDown() override
    {
        formers = {};
        made.reset();
        ProjectTeardownFixture::TearDown();
    }

    CPosition *Twin(CPosition *box, std::size_t chart)
    {
        return box->FindTwin(made->Charts()[chart]);
    }

    static CSubChart *Linked(CPosition *box)
    {
        XPtr<XChSubChart> linked;
        return box->GetLinkedSubChart(&linked) ? dynamic_cast<CSubChart *>(linked.Get()) : nullptr;
    }

    TwinStates State()
    {
        TwinStates states;
        for (std::size_t i = 0; i < 2; ++i) {
            CPosition *box = Twin(moved, i);
            TwinState &state = states[i];
            XPtr<XChPosition> parent;
            if (box && box->GetParent(&parent) && parent)
                state.parentId = static_cast<XObj *>(parent.Get())->AsDataUnknown()->GetId();
            state.linked = "-";
            if (CSubChart *subChart = box ? Linked(box) : nullptr) {
                XVariant name;
                subChart->GetValue(name);
                state.linked =
                    name.GetText().toStdString() + "/" + std::to_string(subChart->Options());
            }
            state.formerLive = !formers[i]->IsDeleted();
        }
        return states;
    }

    std::unique_ptr<COrgGenerator> made;
    CPosition *moved = nullptr;
    CPosition *target = nullptr;
    std::array<XPtr<CSubChart>, 2> formers;
};

TEST_F(SubChartUpkeepTwin, AMoveRemakesEachChartsLinkAndUndoRedoReplayExactly)
{
    const TwinStates before = State();
    CPosition *top = made->Boxes().front();
    ASSERT_NE(Twin(top, 1), nullptr);
    ASSERT_NE(Twin(target, 1), nullptr);
    ASSERT_EQ(before[0], (TwinState{top->GetId(), "East/2", true}));
    ASSERT_EQ(before[1], (TwinState{Twin(top, 1)->GetId(), "West/3", true}));

    {
        CDoingScope step(&Project());
        made->Hierarchy()->MoveUnder(moved, target);
    }
    const TwinStates after = State();
    EXPECT_EQ(after[0], (TwinState{target->GetId(), "East/2", false}));
    EXPECT_EQ(after[1], (TwinState{Twin(target, 1)->GetId(), "West/3", false}))
        << "the move shows in the second chart, whose link keeps its own name and look";
    EXPECT_EQ(Project().StepEndWorker().NotedCount(), 0u);

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(State(), before) << "undo gives both former links back";
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(State(), after) << "redo moves and links again";
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(State(), before);
}

} // namespace kvx::test::SubChartUpkeepTwinTest
