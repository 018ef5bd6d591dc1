// The reports of a down-level save: the block the host converts the project's reports into,
// with the writer naming the fields by their numbers in the written field list, in records
// of at most 65,280 bytes, handed back whole to the host by the older readers; an empty
// group for a project without reports, a host without backing services or a conversion that
// gives no block.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelReportsTest {

using namespace chart_file;

/// The records inside group 0x4022 of a saved file; `found` tells whether the group is there.
std::vector<Record> reportRecords(const QByteArray &bytes, bool &found)
{
    std::vector<Record> out;
    found = false;
    bool inside = false;
    for (const Record &record : ChartFile(bytes).records) {
        if (record.tag == 0x4022 && record.data.isEmpty()) {
            found = inside = true;
        } else if (record.tag == 0x6022 && record.data.isEmpty()) {
            inside = false;
        } else if (inside) {
            out.push_back(record);
        }
    }
    return out;
}

class DownLevelReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = organisation(host, 6);
        ASSERT_TRUE(project);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
        if (reopened)
            reopened->ClearHistory(true, true);
    }

    void addReport()
    {
        XPtr<XChReport> report;
        ASSERT_NE(project->NewReport(&report), -1);
        ASSERT_TRUE(report);
    }
    /// The first field definition of the project.
    XObj *firstField()
    {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        XPtr<XObj> first;
        if (!all || !all->Next(first))
            return nullptr;
        return first.Get(); // held by the project
    }
    /// The number the body writer gives `field`.
    int writtenNumberOf(XObj *field)
    {
        auto *subChart = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        if (!subChart)
            return -3;
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        ZTX::CDownLevelWriter writer(records, *project, *subChart);
        writer.WriteDownLevelBody();
        return writer.GetFieldIndex(field);
    }

    Host host;
    Host reading;
    XPtr<CProject> project;
    XPtr<CProject> reopened;
};

TEST_F(DownLevelReports, AProjectWithoutReportsWritesAnEmptyGroupAndAsksNothing)
{
    host.backing.reportsBlock = QByteArray("never asked");
    bool found = false;
    EXPECT_TRUE(reportRecords(saved(*project, 1), found).empty());
    EXPECT_TRUE(found) << "the group is written in every case";
    EXPECT_TRUE(host.backing.reportExports.empty());
}

TEST_F(DownLevelReports, TheHostsBlockIsChunkedAndReachesTheOlderReadersWhole)
{
    addReport();
    QByteArray block(130000, '\0');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char(i * 13 + 1);
    host.backing.reportsBlock = block;
    XObj *field = firstField();
    ASSERT_NE(field, nullptr);
    host.backing.numberedFields = {field, nullptr};
    const int expected = writtenNumberOf(field);
    EXPECT_GE(expected, 0);
    host.backing.reportExports.clear();

    bool found = false;
    const QByteArray bytes = saved(*project, 1);
    const std::vector<Record> records = reportRecords(bytes, found);
    ASSERT_TRUE(found);
    ASSERT_EQ(host.backing.reportExports.size(), 1u);
    const auto &call = host.backing.reportExports.front();
    EXPECT_EQ(call.project, static_cast<XProject *>(project.Get()));
    ASSERT_NE(call.fieldMap, nullptr) << "the writer hands itself as the field map";
    EXPECT_EQ(call.numbers, (std::vector<int>{expected, -1}))
        << "fields by their written numbers, none for no field";

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].tag, 0x00A8);
    EXPECT_EQ(longAt(records[0].data, 0), 130000u) << "the block's length";
    EXPECT_EQ(records[1].tag, 0x00A7);
    EXPECT_EQ(records[1].data.size(), 65280);
    EXPECT_EQ(records[2].tag, 0x00A7);
    EXPECT_EQ(records[2].data.size(), 64720);
    EXPECT_EQ(records[1].data + records[2].data, block);

    reopened = emptyProject(reading);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(readInto(reading, *reopened, bytes), prOk);
    ASSERT_EQ(reading.backing.reportConversions.size(), 1u);
    EXPECT_EQ(reading.backing.reportConversions.front().project,
              static_cast<XProject *>(reopened.Get()));
    EXPECT_EQ(reading.backing.reportConversions.front().bytes, block);
}

TEST_F(DownLevelReports, NoBlockOrNoBackingLeavesTheGroupEmpty)
{
    addReport();
    struct Case
    {
        const char *what;
        QByteArray block;
        bool backing;
    };
    const Case cases[] = {
        {"a conversion that gives no block", QByteArray(), true},
        {"a conversion that gives an empty block", QByteArray(""), true},
        {"a host without backing services", QByteArray("unused"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.backing.reportExports.clear();
        host.backing.reportsBlock = c.block;
        host.app.backing = c.backing ? &host.backing : nullptr;
        bool found = false;
        EXPECT_TRUE(reportRecords(saved(*project, 1), found).empty());
        EXPECT_TRUE(found);
        EXPECT_EQ(host.backing.reportExports.size(), c.backing ? 1u : 0u);
    }
    host.app.backing = &host.backing;
}

} // namespace kvx::test::DownLevelReportsTest
