// The end of a chart-file read: a file of older records alone takes its chart's box-level
// designs from the boxes it gave (cancelled, with the read, by a stop request of the host) and
// counts as a down-level file; the end of the document group makes the hierarchy the file
// information record names the current one and hands it the file's author block.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/ChartFile/ReadCompletion.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/HierarchyRestore.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace kvx::test::ChartFileReadEndTest {

using namespace chart_file;
using namespace legacy_boxes;

/// A chain of boxes below the root box, `depth` boxes deep.
QByteArray chain(int depth)
{
    QByteArray boxes;
    for (int number = 0; number < depth; ++number)
        boxes += box(std::uint16_t(number), {{std::uint16_t(number + 1), 0}});
    return boxGroup(boxes + box(std::uint16_t(depth), {}));
}

/// How many records a pass of `bytes` walks: the host is asked once for each.
int recordsPerPass(const QByteArray &bytes)
{
    struct Counter final : ZTX::IRecordVisitor
    {
        void OnRecord(const ZTX::CStreamRecord &) override { ++count; }
        int count = 0;
    } counter;
    ZTX::WalkRecordStream(bytes.constData(), long(bytes.size()), &counter);
    return counter.count;
}

QByteArray bytesOf(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

QByteArray bytesOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bytesOf(std::uint32_t(bits)) + bytesOf(std::uint32_t(bits >> 32));
}

/// The file information record naming `key`, with `block` after its first 24 bytes unless
/// null.
QByteArray fileInformation(std::int64_t key, const CAuthorBlock *block)
{
    QByteArray data = bytesOf(std::uint32_t(0)) + bytesOf(std::uint32_t(1)) +
                      bytesOf(std::uint32_t(0x100F2)) + bytesOf(std::uint32_t(key)) +
                      bytesOf(std::uint32_t(std::uint64_t(key) >> 32)) + bytesOf(std::uint32_t(3));
    if (block)
        data += bytesOf(std::uint32_t(block->first)) + bytesOf(std::uint32_t(block->second)) +
                bytesOf(block->firstDate) + bytesOf(block->secondDate);
    return record(0x0004, data);
}

CSubChart *ownSubChart(CProject &project)
{
    CDataUnknown *own = project.Document().OwnSubChart();
    return own ? dynamic_cast<CSubChart *>(own) : nullptr;
}

/// The ids of the box designs of the chart that holds the project's own sub-chart.
std::set<int> designLevels(CProject &project)
{
    std::set<int> levels;
    CSubChart *subChart = ownSubChart(project);
    CDataUnknown *chart = subChart ? subChart->GetHolder() : nullptr;
    if (!chart)
        return levels;
    XPtr<XIterator> designs;
    chart->GetChildren(ciBoxDesign, &designs);
    if (!designs)
        return levels;
    designs->xiRestart();
    for (XPtr<XObj> element; designs->Next(element);) {
        XPtr<XChBoxDesign> design;
        if (QueryFrom(element.Get(), &design) && design)
            levels.insert(design->GetDesignId());
    }
    return levels;
}

class ChartFileReadEnd : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    int read(const QByteArray &bytes)
    {
        if (!project)
            project = emptyProject(host);
        return readInto(host, *project, bytes);
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(ChartFileReadEnd, AnOlderFileTakesItsBoxDesignsFromItsBoxesAndCountsAsDownLevel)
{
    struct Row
    {
        const char *name;
        QByteArray groups;
        int deepest; ///< the id of the deepest level design the boxes call for
    };
    const Row rows[] = {
        {"an empty box group", boxGroup(QByteArray()), -1},
        {"a root box alone", chain(0), -1},
        {"a chain two deep", chain(2), 2},
        {"a chain five deep", chain(5), 5},
        {"a root box with three boxes below it",
         boxGroup(box(0, {{1, 0}, {2, 0}, {3, 0}}) + box(1, {}) + box(2, {}) + box(3, {})), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        project.Release();
        ASSERT_EQ(read(stream(documentRecords(row.groups))), prOk);
        EXPECT_EQ(project->VersionInfo().FileType(), 1) << "read from a down-level file";
        const std::set<int> levels = designLevels(*project);
        ASSERT_FALSE(levels.empty()) << "the designs of all levels and of assistants at least";
        EXPECT_EQ(*levels.begin(), -1);
        if (row.deepest >= 1) {
            EXPECT_EQ(*levels.rbegin(), row.deepest) << "one design a level the boxes reach";
            for (int level = -1; level <= row.deepest; ++level)
                EXPECT_EQ(levels.count(level), 1u) << "level " << level;
        }
        project->ClearHistory(true, true);
    }
}

TEST_F(ChartFileReadEnd, AFileWhoseGroupsFilledNoSubChartGetsNoneForTheDesigns)
{
    project = emptyProject(host);
    ASSERT_TRUE(project);
    ASSERT_EQ(ownSubChart(*project), nullptr);
    ASSERT_EQ(read(stream(documentRecords())), prOk);
    EXPECT_EQ(ownSubChart(*project), nullptr) << "nothing to take designs from";
    EXPECT_EQ(project->VersionInfo().FileType(), 1) << "still a down-level file";
}

TEST_F(ChartFileReadEnd, AStopRequestWhileTheDesignsAreSetStopsTheRead)
{
    const QByteArray withBoxes = stream(documentRecords(chain(4)));
    const int passes = 2 * recordsPerPass(withBoxes); // the host is asked in passes 0 and 1

    // Read once without a stop: the designs ask the host too.
    ASSERT_EQ(read(withBoxes), prOk);
    const int polls = host.backing.abortPolls;
    ASSERT_GT(polls, passes) << "setting the designs listens for a stop request";
    const std::set<int> levels = designLevels(*project);
    project->ClearHistory(true, true);
    project.Release();

    // A request from the first poll after the passes on: the designs are cancelled, and so
    // is the read.
    host.backing.stopFromPoll = passes + 1;
    EXPECT_EQ(read(withBoxes), prStopped);
    EXPECT_NE(project->VersionInfo().FileType(), 1) << "a stopped read is no down-level file";
    EXPECT_NE(designLevels(*project), levels) << "the cancelled designs are taken back";
    project->ClearHistory(true, true);
    project.Release();

    // The same request with no box to take a design from is never heard.
    const QByteArray withoutBoxes = stream(documentRecords());
    host.backing.stopFromPoll = 2 * recordsPerPass(withoutBoxes) + 1;
    EXPECT_EQ(read(withoutBoxes), prOk);
    EXPECT_EQ(project->VersionInfo().FileType(), 1);
    project->ClearHistory(true, true);
    project.Release();

    // A file with an embedded copy sets no designs at its end: the copy carries them, and the
    // project keeps the copy's file type.
    host.backing.stopFromPoll = 0;
    XPtr<CProject> current = organisation(host, 20);
    ASSERT_TRUE(current);
    XPtr<KeepingFilter> filter;
    filter.Assign(new KeepingFilter);
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(filter.Get(), 29));
    writer->Begin(nullptr);
    ASSERT_EQ(writer->WriteProject(current.Get()), 0);
    current->ClearHistory(true, true);
    EXPECT_EQ(read(filter->bytes), prOk);
    EXPECT_EQ(project->VersionInfo().FileType(), 29);
}

/// A project with two hierarchies: the one the reader fills (`filled`, current) and a second
/// one the file may name.
class ChartFileHierarchyRestore : public ChartFileReadEnd
{
protected:
    void SetUp() override
    {
        project = emptyProject(host);
        ASSERT_TRUE(project);
        XPtr<XChScenario> scenario;
        ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario), -1);
        CSubChart *own = ownSubChart(*project);
        ASSERT_NE(own, nullptr);
        chart = own->GetHolder();
        ASSERT_NE(chart, nullptr);
        filled = dynamic_cast<CHierarchy *>(chart->GetHolder());
        ASSERT_NE(filled, nullptr);
        {
            CDoingScope step(project.Get());
            XPtr<XChHierarchy> made;
            ASSERT_NE(scenario->AddHierarchy(&made), -1);
            second = made ? dynamic_cast<CHierarchy *>(made->AsDataUnknown()) : nullptr;
        }
        ASSERT_NE(second, nullptr);
        CHierarchyRestore(*filled).Run(nullptr);
        ASSERT_TRUE(filled->IsCurrent());
        ASSERT_FALSE(second->IsCurrent());
    }

    CDataUnknown *chart = nullptr;
    CHierarchy *filled = nullptr;
    CHierarchy *second = nullptr;
};

TEST_F(ChartFileHierarchyRestore, TheNamedHierarchyBecomesCurrentWithTheAuthorBlock)
{
    const CAuthorBlock block{7, 9, 45000.5, 45001.25};
    ASSERT_EQ(read(stream(documentRecords(fileInformation(second->GetKey64(), &block) +
                                          chain(2)))),
              prOk);
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_FALSE(filled->IsCurrent());
    EXPECT_EQ(second->AuthorBlock(), block);
    EXPECT_EQ(filled->AuthorBlock(), CAuthorBlock()) << "the other hierarchy keeps none";
    EXPECT_EQ(project->VersionInfo().FileType(), 1);
}

TEST_F(ChartFileHierarchyRestore, OnlyAHierarchyTheFileNamesAtTheEndOfItsDocumentIsRestored)
{
    const CAuthorBlock block{1, 2, 3.0, 4.0};
    struct Row
    {
        const char *name;
        QByteArray bytes;
        bool secondCurrent;
        CAuthorBlock secondBlock;
    };
    const Row rows[] = {
        {"a record of 24 bytes names the hierarchy without a block",
         stream(documentRecords(fileInformation(second->GetKey64(), nullptr))), true,
         CAuthorBlock()},
        {"the current one named keeps the block and stays current",
         stream(documentRecords(fileInformation(filled->GetKey64(), &block))), false,
         CAuthorBlock()},
        {"no key", stream(documentRecords(fileInformation(-1, &block))), false, CAuthorBlock()},
        {"the key of a chart", stream(documentRecords(fileInformation(chart->GetKey64(), &block))),
         false, CAuthorBlock()},
        {"a key nothing has",
         stream(documentRecords(fileInformation(second->GetKey64() + 1000, &block))), false,
         CAuthorBlock()},
        {"no file information record", stream(documentRecords()), false, CAuthorBlock()},
        {"a document group never closed",
         stream(record(0x0003, hex("08 00 e9 03 1a 0c 5c 00")) + marker(0x4001) +
                record(0x0002, hex("0a 00 02 00 f2 03 1a 0c 5c 00")) +
                fileInformation(second->GetKey64(), &block)),
         false, CAuthorBlock()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CHierarchyRestore(*filled).Run(nullptr);
        ASSERT_TRUE(filled->IsCurrent());
        ASSERT_EQ(read(row.bytes), prOk);
        EXPECT_EQ(second->IsCurrent(), row.secondCurrent);
        EXPECT_EQ(filled->IsCurrent(), !row.secondCurrent);
        EXPECT_EQ(second->AuthorBlock(), row.secondBlock);
    }
    EXPECT_EQ(filled->AuthorBlock(), block) << "named while current: it keeps the block";
}

TEST_F(ChartFileHierarchyRestore, OnlyACurrentHierarchyKeepsAnAuthorBlock)
{
    CHierarchyRestore restore(*second);
    const CAuthorBlock block{5, 6, 7.5, 8.5};
    EXPECT_FALSE(restore.HandAuthorBlock(block));
    EXPECT_EQ(second->AuthorBlock(), CAuthorBlock()) << "not current: nothing kept";
    EXPECT_EQ(restore.Run(nullptr), CHierarchyRestore::ERestore::MadeCurrent);
    EXPECT_FALSE(filled->IsCurrent());
    EXPECT_EQ(restore.Run(nullptr), CHierarchyRestore::ERestore::AlreadyCurrent);
    EXPECT_TRUE(restore.HandAuthorBlock(block));
    EXPECT_EQ(second->AuthorBlock(), block);
}

TEST(ReadCompletion, TheKeyAndTheBlockAsTheFileInformationRecordGivesThem)
{
    EXPECT_EQ(ZTX::CReadCompletion::HierarchyKey(-1, -1), -1);
    EXPECT_EQ(ZTX::CReadCompletion::HierarchyKey(5, -48), std::int64_t(-48) << 32 | 5);
    EXPECT_EQ(ZTX::CReadCompletion::HierarchyKey(-2, 1), std::int64_t(0x1FFFFFFFE));
    const CAuthorBlock block{-7, 123456, 45000.5, -1.0e300};
    const QByteArray bytes = bytesOf(std::uint32_t(block.first)) +
                             bytesOf(std::uint32_t(block.second)) + bytesOf(block.firstDate) +
                             bytesOf(block.secondDate);
    ASSERT_EQ(bytes.size(), CAuthorBlock::byteCount);
    EXPECT_EQ(ZTX::CReadCompletion::AuthorBlockFrom(bytes.constData()), block);
}

} // namespace kvx::test::ChartFileReadEndTest
