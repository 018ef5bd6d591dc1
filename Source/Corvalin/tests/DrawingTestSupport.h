#pragma once

// A chart in a project for the tests of drawings and auxiliary lines: the project with a
// scenario and a hierarchy made by their stand-ins, and a chart under them.

#include "AnnotationTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <gtest/gtest.h>

namespace kvx::test {

class ChartPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = AnnotationProject();
        scenario = MakeNode(project.Get(), 1);
        scenario->reportedClassId = ciScenario;
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        hierarchy = MakeNode(scenario.Get(), 2);
        hierarchy->reportedClassId = ciHierarchy;
        ASSERT_TRUE(project->InsertObject(hierarchy.Get()));
        XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        page = XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
        ASSERT_TRUE(page);
        project->ClearHistory(true, true);
    }
    void TearDown() override
    {
        page.Release();
        hierarchy.Release();
        scenario.Release();
        project->Detach();
        project.Release();
    }

    CDrawing *NewDrawing(int id)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made = project->CreateObject(page.Get(), ciDrawing, id, nullptr);
        return dynamic_cast<CDrawing *>(made.Get());
    }
    template <class T> void Put(CDrawing &drawing, int tag, T value)
    {
        CDoingScope step(project.Get());
        drawing.SetFieldValue(tag, &value, 0);
    }
    void PutText(CDrawing &drawing, int tag, const char16_t *text)
    {
        CDoingScope step(project.Get());
        drawing.SetFieldValue(tag, text, 0);
    }

    TopLevelDoubles doubles;
    XPtr<CProject> project;
    XPtr<TestNode> scenario;
    XPtr<TestNode> hierarchy;
    XPtr<CChart> page; ///< the chart the drawings lie in
};

} // namespace kvx::test
