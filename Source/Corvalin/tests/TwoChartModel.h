#pragma once

// A real project whose real hierarchy has two real charts (each with its own sub-chart and
// root box) drawing the same organisation, built box by box in both. For the tests of edits
// that reach every chart, over the engine's own classes.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Record.h"
#include "SubChartTestSupport.h"
#include "TreeEditBoard.h"

#include <array>
#include <functional>
#include <string>

namespace kvx::test::two_chart_model {

class TwoChartModel
{
public:
    TwoChartModel()
    {
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> second =
            project->CreateObject(model.hierarchy.Get(), ciChart, 11, nullptr);
        project->CloseStep(0, false);
        charts = {model.chart, XPtr<CChart>(dynamic_cast<CChart *>(second.Get()))};
        project->ClearHistory(true, true);
    }
    ~TwoChartModel()
    {
        project->ClearHistory(true, true);
        charts = {};
    }
    TwoChartModel(const TwoChartModel &) = delete;
    TwoChartModel &operator=(const TwoChartModel &) = delete;

    /// The root box of the chart of that index (0: the home chart).
    CPosition *Root(std::size_t chart) const
    {
        XPtr<XChSubChart> own;
        if (!charts[chart] || !charts[chart]->GetChartSubChart(&own))
            return nullptr;
        auto *subChart = dynamic_cast<CSubChart *>(own.Get());
        return subChart ? subChart->Root() : nullptr;
    }
    /// The box of `id` in the chart of that index; null when there is none.
    CPosition *At(int id, std::size_t chart = 0) const
    {
        CPosition *found = nullptr;
        CChartTree::ForEachBox(
            Root(chart),
            [&found, id](CPosition &box) {
                if (!found && box.GetId() == id)
                    found = &box;
            },
            false, false);
        return found;
    }
    /// A record with `id` and its box under the box `parentId` (-1: the root) in both charts.
    void Box(int parentId, int id, bool coManager = false)
    {
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> record =
            project->CreateObject(model.hierarchy.Get(), ciRecord, id, nullptr);
        if (auto *typed = dynamic_cast<CRecord *>(record.Get()))
            typed->SetOwnKindFlag(coManager);
        for (std::size_t chart = 0; chart < charts.size(); ++chart) {
            CPosition *parent = parentId == -1 ? Root(chart) : At(parentId, chart);
            project->CreateObject(parent, ciPosition, id, nullptr);
        }
        project->CloseStep(0, false);
    }
    /// The tree of the chart of that index in text form (see TreeEditBoard.h).
    std::string Tree(std::size_t chart = 0) const
    {
        return tree_edit_board::TreeBoard::Text(Root(chart));
    }
    /// Runs `edit` as one undoable step.
    void Step(const std::function<void()> &edit)
    {
        project->OpenStep(0, 0, true);
        edit();
        project->CloseStep(0, false);
    }

    sub_chart_test::SubChartProject model;
    XPtr<CProject> &project = model.project;
    std::array<XPtr<CChart>, 2> charts;
};

} // namespace kvx::test::two_chart_model
