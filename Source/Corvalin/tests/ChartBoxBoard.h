#pragma once

// A real chart under a hierarchy whose boxes stand in sub-charts that only hold a top box, for
// the tests of the chart's own tree services.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

namespace kvx::test::chart_box_board {

/// A hierarchy (1) with one chart (2), ready for sub-charts, records and boxes.
class ChartBoxBoard
{
public:
    explicit ChartBoxBoard(RecordingProject &project)
        : m_project(project)
    {
        XPtr<CDataUnknown> made = project.CreateObject(&project, ciHierarchy, 1, nullptr);
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(made.Get()));
        XPtr<CDataUnknown> chartMade;
        CDataHolder::CreateByClass(hierarchy.Get(), ciChart, 2, &chartMade);
        chart = XPtr<CChart>(static_cast<XObj *>(static_cast<XDataUnknown *>(chartMade.Get())));
        project.InsertObject(chart.Get());
    }

    /// A sub-chart with `id` whose top box (id -1) is made before the chart takes it, so that
    /// the chart finds the top of its main sub-chart (the one with the chart's id).
    CPosition *AddSubChart(int id)
    {
        XPtr<position_board::TopBoxes> subChart;
        subChart.Assign(new position_board::TopBoxes(chart.Get(), id, ciSubChart));
        CPosition *top = NewBox(subChart.Get(), -1);
        m_project.InsertObject(subChart.Get());
        subCharts.push_back(subChart);
        return top;
    }
    /// A record with `id` and its box under `holder`.
    CPosition *AddBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        position_board::MakeRecord(m_project, hierarchy.Get(), id);
        return NewBox(holder, id, flags);
    }
    CPosition *NewBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        return position_board::MakeBox(m_project, holder, id, flags);
    }

    XPtr<CHierarchy> hierarchy;
    XPtr<CChart> chart;
    std::vector<XPtr<position_board::TopBoxes>> subCharts;

private:
    RecordingProject &m_project;
};

} // namespace kvx::test::chart_box_board
