#pragma once
// A large chart for the benchmarks of boxes and their fields: a project whose scenario holds
// one hierarchy with one chart, formula fields (their values are kept by each box), and a tree
// of boxes, each with its record, of 3 to 12 subordinates per box from a fixed seed.

#include "../../Source/Corvalin/tests/FieldTestSupport.h"
#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"

#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace kvx::bench {

class BoxTreeChart
{
public:
    BoxTreeChart()
    {
        project->Attach();
        scenario = kvx::test::field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
        board = std::make_unique<kvx::test::position_board::Board>(*project, scenario.Get());
    }
    ~BoxTreeChart()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }
    BoxTreeChart(const BoxTreeChart &) = delete;
    BoxTreeChart &operator=(const BoxTreeChart &) = delete;

    /// Adds `count` formula fields; answers their ids.
    std::vector<int> AddFormulaFields(int count)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            const std::int16_t formulaOwner = CFieldDef::formulaOwner;
            field->SetFieldValue(CFieldDef::tagOwner, &formulaOwner, 0);
            ids.push_back(field->CDataTNamed::GetId());
        }
        return ids;
    }

    /// Adds `count` boxes below the top, breadth first; answers them in the order made.
    std::vector<CPosition *> AddBoxes(int count)
    {
        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> span(3, 12);
        std::deque<CPosition *> waiting{board->top};
        std::vector<CPosition *> made;
        while (static_cast<int>(made.size()) < count && !waiting.empty()) {
            CPosition *parent = waiting.front();
            waiting.pop_front();
            const int children = span(random);
            for (int child = 0; child < children && static_cast<int>(made.size()) < count;
                 ++child) {
                made.push_back(board->Add(parent));
                waiting.push_back(made.back());
            }
        }
        return made;
    }

    XPtr<CProject> project = CProject::MakeProject();
    XPtr<kvx::test::field_test_support::ScenarioHolder> scenario;
    std::unique_ptr<kvx::test::position_board::Board> board;
};

} // namespace kvx::bench
