// What the chart-file reader gives the readers of the older layouts: the sub-chart they fill
// (the project's own, a new chart when it has none, and nothing made for a file that never
// asks), the document mode of the read's start and the distance scale.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace kvx::test::LegacyReaderServicesTest {

using namespace chart_file;

constexpr std::uint16_t servicesGroup = probe_group::readerServices;

struct CServicesSeen
{
    int calls = 0;
    CSubChart *subChart = nullptr;
    int mark = -1;
    double scale = 0;
};

CServicesSeen &seen()
{
    static CServicesSeen log;
    return log;
}

/// Asks for the sub-chart at its group's start in the second pass.
class CServicesGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t, const char *) override
    {
        if (reader.Pass() != 1 || tag != servicesGroup)
            return;
        ++seen().calls;
        seen().subChart = reader.SubChart();
        EXPECT_EQ(reader.SubChart(), seen().subChart) << "taken once";
        seen().mark = reader.ProjectMark();
        seen().scale = reader.DistanceScale();
        reader.SetDistanceScale(1.0); // the next read starts again from 1/144
    }
};

const ZTX::CGroupHandlerRegistration servicesRegistration(servicesGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CServicesGroup);
});

int scenarioCount(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    int count = 0;
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario))
        ++count;
    return count;
}

QByteArray askingFile()
{
    return stream(documentRecords(marker(servicesGroup) + marker(servicesGroup | 0x2000)));
}

TEST(LegacyReaderServices, AProjectWithoutASubChartGetsAChartToFill)
{
    Host host;
    XPtr<CProject> project = emptyProject(host);
    ASSERT_TRUE(project);
    ASSERT_EQ(project->Document().OwnSubChart(), nullptr);
    const int before = scenarioCount(*project);
    seen() = CServicesSeen();
    EXPECT_EQ(readInto(host, *project, askingFile()), prOk);
    EXPECT_EQ(seen().calls, 1);
    ASSERT_NE(seen().subChart, nullptr);
    EXPECT_EQ(project->Document().OwnSubChart(), seen().subChart)
        << "the new chart's sub-chart is the project's own";
    EXPECT_EQ(scenarioCount(*project), before + 1);
    EXPECT_DOUBLE_EQ(seen().scale, 100.0 / 14400.0);
    EXPECT_EQ(seen().mark, project->Document().DocumentMode());

    // Read again into the same project: its own sub-chart is taken, nothing more made.
    CSubChart *own = seen().subChart;
    seen() = CServicesSeen();
    EXPECT_EQ(readInto(host, *project, askingFile()), prOk);
    EXPECT_EQ(seen().subChart, own);
    EXPECT_EQ(scenarioCount(*project), before + 1);
    EXPECT_DOUBLE_EQ(seen().scale, 100.0 / 14400.0) << "each read starts at the default scale";
    project->ClearHistory(true, true);
}

TEST(LegacyReaderServices, AFileThatNeverAsksAddsNothing)
{
    Host host;
    XPtr<CProject> project = emptyProject(host);
    ASSERT_TRUE(project);
    const int before = scenarioCount(*project);
    EXPECT_EQ(readInto(host, *project, stream(documentRecords())), prOk);
    EXPECT_EQ(scenarioCount(*project), before);
    EXPECT_EQ(project->Document().OwnSubChart(), nullptr);
    project->ClearHistory(true, true);
}

} // namespace kvx::test::LegacyReaderServicesTest
