#pragma once

// A real chart with two sub-charts and record boxes, for the tests of what drawings are bound
// to: a project, its hierarchy, the chart (id 10), sub-charts 10 and 11 (stand-ins that list
// their bound drawings) each with a top box, and boxes of record 100 in both sub-charts.

#include "AnnotationTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::drawing_board {

class SubChartStandIn final : public CDataHolded, public XChSubChart, public CDrawingBind
{
public:
    SubChartStandIn(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciSubChart; }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (child->GetClassId() != ciPosition)
            return false;
        tops.emplace_back(child);
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        std::erase_if(tops, [child](const XPtr<CDataUnknown> &top) { return top.Get() == child; });
    }
    void Finalize() override
    {
        tops.clear();
        CDataHolded::Finalize();
    }
    std::vector<XPtr<CDataUnknown>> tops;

private:
    ~SubChartStandIn() override = default;
};

class DrawingBoardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = AnnotationProject();
        scenario = MakeNode(project.Get(), 1);
        scenario->reportedClassId = ciScenario;
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciHierarchy, 2, nullptr);
        hierarchy = made;
        ASSERT_TRUE(hierarchy);
        made = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        chart = XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
        ASSERT_TRUE(chart);
        for (int id : {10, 11}) {
            XPtr<SubChartStandIn> subChart;
            subChart.Assign(new SubChartStandIn(chart.Get(), id));
            ASSERT_TRUE(project->InsertObject(subChart.Get()));
            subCharts.push_back(subChart);
        }
        XPtr<CDataUnknown> record;
        CDataHolder::CreateByClass(hierarchy.Get(), ciRecord, 100, &record);
        ASSERT_TRUE(project->InsertObject(record.Get()));
        for (auto &subChart : subCharts) {
            CPosition *top = NewBox(subChart.Get(), -1);
            boxes.push_back(NewBox(top, 100));
        }
        project->ClearHistory(true, true);
    }
    void TearDown() override
    {
        {
            CDoingScope flush(project.Get()); // changes an undo left pending are sorted now
        }
        boxes.clear();
        subCharts.clear();
        chart.Release();
        hierarchy.Release();
        scenario.Release();
        project->ClearHistory(true, true); // steps keep deleted objects and their holders
        project->Detach();
        project.Release();
    }

    CPosition *NewBox(CDataUnknown *holder, int id)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciPosition, id, &made);
        EXPECT_TRUE(project->InsertObject(made.Get()));
        return static_cast<CPosition *>(made.Get());
    }
    CDrawing *NewDrawing(int id, std::int16_t type = CDrawing::typeBox)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made = project->CreateObject(chart.Get(), ciDrawing, id, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        if (drawing && type != CDrawing::typeBox)
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        return drawing;
    }
    /// Applies one binding record as an undo step.
    void Bind(CDrawing &drawing, int tag, std::int32_t id)
    {
        CDoingScope step(project.Get());
        drawing.SetFieldValue(tag, tag == CDrawing::tagUnbound ? nullptr : &id, 0);
    }
    static bool Lists(const CDrawingBind &list, CDrawing *drawing)
    {
        return std::find(list.BoundDrawings().begin(), list.BoundDrawings().end(), drawing) !=
               list.BoundDrawings().end();
    }
    static bool Holds(const std::vector<CDataUnknown *> &list, CDrawing *drawing)
    {
        return std::find(list.begin(), list.end(), drawing) != list.end();
    }

    TopLevelDoubles doubles;
    XPtr<CProject> project;
    XPtr<TestNode> scenario;
    XPtr<CDataUnknown> hierarchy;
    XPtr<CChart> chart;
    std::vector<XPtr<SubChartStandIn>> subCharts;
    std::vector<CPosition *> boxes; ///< record 100 in sub-charts 10 and 11
};

} // namespace kvx::test::drawing_board
