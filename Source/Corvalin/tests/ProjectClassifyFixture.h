#pragma once

// A project with doubles for its scenario, hierarchy, chart, sub-chart and box, whose change
// bits the tests report in a step and whose flag words and services they read when it ends.

#include "ClassifyDoubles.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Undo/Doing.h"
#include "OperationDoubles.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::ProjectClassifyFixture {

// Bits the tests report and read, named as the classification reads them.
constexpr int everything = 0x8000;

inline std::string Hex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

class ProjectClassify : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
    }
    void TearDown() override { ReleaseAll(); }

    void ReleaseAll()
    {
        if (update)
            update->Reset();
        update = nullptr;
        box.Release();
        subChart.Release();
        chart.Release();
        hierarchy.Release();
        scenario.Release();
        project.Release();
        log.calls.clear();
    }
    /// A new project in place of the one the test had (for tables of cases).
    void Restart()
    {
        ReleaseAll();
        SetUp();
    }

    template <class T> XPtr<T> Add(T *made)
    {
        XPtr<T> held;
        held.Assign(made);
        EXPECT_TRUE(Insert(*project, made));
        return held;
    }
    XPtr<ClassifyHolder> AddHolder(CDataUnknown *holder, int classId, int id, const char *name)
    {
        return Add(new ClassifyHolder(holder, id, classId, &log, name));
    }
    XPtr<ChartDouble> AddChart(CDataUnknown *hierarchy, int id, const char *name)
    {
        return Add(new ChartDouble(hierarchy, id, &log, name));
    }
    /// A sub-chart of `chart` shown in its view.
    XPtr<ClassifyHolder> AddSubChart(ChartDouble *chart, int id, const char *name)
    {
        XPtr<ClassifyHolder> subChart = AddHolder(chart, ciSubChart, id, name);
        if (id != -1)
            chart->viewSubCharts.emplace_back(subChart.Get());
        return subChart;
    }
    XPtr<BoxDouble> AddBox(CDataUnknown *holder, int id, const char *name, CDataUnknown *drawnIn)
    {
        XPtr<BoxDouble> box = Add(new BoxDouble(holder, id, &log, name));
        box->drawnIn = drawnIn;
        return box;
    }

    /// scenario 1 -> hierarchy 1 -> chart 1 with its sub-chart 1 and a box; made in a step of
    /// their own whose information is already reset.
    void MakeOneChart()
    {
        project->OpenStep(0, 0, true);
        scenario = AddHolder(project.Get(), ciScenario, 1, "scenario");
        hierarchy = AddHolder(scenario.Get(), ciHierarchy, 1, "hierarchy");
        chart = AddChart(hierarchy.Get(), 1, "chart1");
        subChart = AddSubChart(chart.Get(), 1, "sub1");
        box = AddBox(subChart.Get(), 10, "box10", subChart.Get());
        chart->boxes.emplace_back(box.Get());
        EXPECT_EQ(project->CloseStep(0, false), 0);
        log.calls.clear();
    }

    /// Runs `body` as one step that is not kept for undo (so that it always counts as a
    /// change) and finishes it; the information stays readable until the test ends.
    XUpdator &Step(const std::function<void()> &body, bool undoable = false)
    {
        if (update)
            update->Reset();
        project->OpenStep(0, 0, undoable);
        body();
        update = project->FinishStep();
        EXPECT_NE(update, nullptr);
        EXPECT_EQ(project->GetStepDepth(), 0);
        return *update;
    }

    int Flags(CDataUnknown *object)
    {
        return update->GetObjectFlags(static_cast<XObject *>(object));
    }
    void Report(CDataUnknown *object, int bits) { project->NotifyChanged(object, bits); }

    /// The project style (kind 23) of the project's own properties, with the members given.
    void StoreProjectStyle(bool linking, bool recalcSuspended)
    {
        project->OpenStep(0, 0, true);
        XPtr<DefaultsMapNode> categories;
        categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
        ASSERT_TRUE(project->InsertObject(categories.Get()));
        XPtr<DefaultsEntry> entry;
        entry.Assign(new DefaultsEntry);
        categories->entries[-1] = entry;
        XPtr<StoredPropNode> stored;
        stored.Assign(new StoredPropNode(project.Get(), 1));
        ASSERT_TRUE(XCreateProp(&stored->value, xpProjectStyle));
        auto &style = dynamic_cast<CProjectStyle &>(*stored->value);
        style.m_setting10 = linking ? 1 : 0;
        style.m_autoRecalc = recalcSuspended ? 1 : 0;
        stored->value->SetMembers(CProjectStyle::mSetting10 | CProjectStyle::mAutoRecalc);
        entry->stored[xpProjectStyle] = stored;
        project->CloseStep(0, false);
        log.calls.clear();
    }

    HeapBalance balance;
    XPtr<CProject> project;
    ServiceLog log;
    XUpdator *update = nullptr;
    XPtr<ClassifyHolder> scenario;
    XPtr<ClassifyHolder> hierarchy;
    XPtr<ChartDouble> chart;
    XPtr<ClassifyHolder> subChart;
    XPtr<BoxDouble> box;
};

inline std::vector<std::string> ObjectsOf(XUpdator &update, int kind, int classId)
{
    std::vector<std::string> names;
    XPtr<XIterator> list;
    if (!update.GetObjects(kind, classId, &list))
        return names;
    XPtr<XObj> object;
    while (list->Next(object))
        names.push_back(std::to_string(object->AsDataUnknown()->GetId()));
    return names;
}

} // namespace kvx::test::ProjectClassifyFixture
