#pragma once

// A real chart under a hierarchy whose boxes stand in sub-charts that only hold a top box, for
// the tests of the chart's own tree services.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "RecordingProject.h"

namespace kvx::test::chart_box_board {

// A sub-chart that holds the top box of the chart's boxes.
class BoxSubChart final : public CDataHolded, public XChSubChart
{
public:
    BoxSubChart(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciSubChart; }
    bool GetTopPosition(XPtr<XChPosition> *out) override
    {
        *out = XPtr<XChPosition>(top ? static_cast<XChPosition *>(top.Get()) : nullptr);
        return top != nullptr;
    }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (child->GetClassId() != ciPosition || top)
            return false;
        top = XPtr<CPosition>(static_cast<CPosition *>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        if (static_cast<CDataUnknown *>(top.Get()) == child)
            top.Release();
    }
    void Finalize() override
    {
        top.Release();
        CDataHolded::Finalize();
    }
    XPtr<CPosition> top;

private:
    ~BoxSubChart() override = default;
};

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
        XPtr<BoxSubChart> subChart;
        subChart.Assign(new BoxSubChart(chart.Get(), id));
        CPosition *top = NewBox(subChart.Get(), -1);
        m_project.InsertObject(subChart.Get());
        subCharts.push_back(subChart);
        return top;
    }
    /// A record with `id` and its box under `holder`.
    CPosition *AddBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        XPtr<CDataUnknown> record;
        CDataHolder::CreateByClass(hierarchy.Get(), ciRecord, id, &record);
        m_project.InsertObject(record.Get());
        return NewBox(holder, id, flags);
    }
    CPosition *NewBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciPosition, id, &made);
        auto *box = static_cast<CPosition *>(made.Get());
        box->SetFlagBits(flags, true);
        m_project.InsertObject(box);
        return box;
    }

    XPtr<CHierarchy> hierarchy;
    XPtr<CChart> chart;
    std::vector<XPtr<BoxSubChart>> subCharts;

private:
    RecordingProject &m_project;
};

} // namespace kvx::test::chart_box_board
