#pragma once

// A generated organisation in a new project for the down-level writer's tests, its first
// chart's main sub-chart, and the projects taken apart (history first) after each test.

#include "ChartFileFixture.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::DownLevelOrganisationFixture {

using namespace chart_file;

/// The main sub-chart of the generated organisation's first chart.
inline CSubChart *mainSubChartOf(COrgGenerator &generator)
{
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main))
        return nullptr;
    return dynamic_cast<CSubChart *>(main.Get());
}

class DownLevelOrganisation : public ::testing::Test
{
protected:
    /// A new project with what a new document holds, and in it a generated organisation of
    /// `boxes` record boxes in `treeShape`, bound to persons only when asked.
    COrgGenerator &generate(int boxes,
                            COrgGenerator::EShape treeShape = COrgGenerator::EShape::Organisation,
                            bool withPersons = false)
    {
        project = organisationProject();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetWithPersons(withPersons);
        generator->SetShape(treeShape);
        EXPECT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        return *generator;
    }

    /// The main sub-chart of the organisation's first chart, made the one the document shows:
    /// the one a save writes.
    CSubChart *showMainSubChart()
    {
        CSubChart *subChart = generator ? mainSubChartOf(*generator) : nullptr;
        if (subChart)
            project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
        return subChart;
    }

    XPtr<CProject> organisationProject()
    {
        XProject *made = nullptr;
        EXPECT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        XPtr<CProject> own;
        own.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        return own;
    }

    void TearDown() override
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
        if (readBack)
            readBack->ClearHistory(true, true);
    }

    Host host;
    XPtr<CProject> project;
    XPtr<CProject> readBack;
    std::unique_ptr<COrgGenerator> generator;
};

} // namespace kvx::test::DownLevelOrganisationFixture
