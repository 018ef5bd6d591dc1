// The stored form of every model class a generated organisation holds, pinned at every file
// version a writer may be asked for: the records of all objects of one class, in the order a
// chart writer walks them, hashed into one digest per class and version. A change to how a
// class reads or writes itself must leave these digests as they are.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "FormatRecords.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XVersion.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::StoredFormGoldenTest {

namespace {

constexpr int goldenBoxCount = 60;

/// Every file version some class writes differently from its neighbours, oldest first.
constexpr std::int32_t writtenVersions[] = {
    fileVersion5,     fileVersion6Beta,  fileVersion6,       fileVersion601,
    fileVersion7Beta, fileVersion7,      fileVersion71Beta,  fileVersion71,
    fileVersion8Beta, fileVersion8,      fileVersion82,      fileVersion9Beta,
    fileVersion9,     fileVersion10Beta, fileVersion10,      currentFileVersion,
};

/// Records that hold the clock's time when the project or an author was made: their bytes are
/// left out of the digests (their tags and counts stay).
bool takenFromClock(int classId, int tag)
{
    constexpr int uniqueNumberTag = 20, firstDateTag = 56, creationDateTag = 72,
                  secondDateTag = 88;
    if (classId == ciProject)
        return tag == uniqueNumberTag || tag == firstDateTag || tag == creationDateTag ||
               tag == secondDateTag;
    return classId == ciAuthor && tag == CAuthor::tagDate;
}

/// The records of every object below `node`, gathered by class in walk order.
void collectByClass(const StoredTreeNode &node, std::map<int, std::vector<FormatRecord>> &out)
{
    std::vector<FormatRecord> &records = out[node.classId];
    // The object's class and id open its share, so that records moving between objects show.
    records.push_back(ValueRecord(-2, node.id));
    for (const StoredTreeRecord &record : node.records) {
        std::vector<char> bytes(record.data.begin(), record.data.end());
        if (takenFromClock(node.classId, record.tag))
            bytes.assign(bytes.size(), 0);
        records.push_back({record.tag, std::move(bytes), record.count});
    }
    for (const StoredTreeNode &child : node.children)
        collectByClass(child, out);
}

/// Digest by class id for one file version.
std::map<int, std::string> digestsAt(CProject &project, std::int32_t version)
{
    std::map<int, std::vector<FormatRecord>> byClass;
    collectByClass(WriteStoredTree(project, version), byClass);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

struct Golden
{
    std::int32_t version;
    int classId;
    const char *digest;
};

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "StoredFormGolden.inc"
};

/// The project every digest is taken from: a generated organisation and what a user adds
/// around it.
void buildGoldenProject(CProject &project)
{
    COrgGenerator generator(project, goldenBoxCount);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    XVersion &version = *project.GetVersion();
    version.AddAuthor(QStringLiteral("Ann Example"), QStringLiteral("ann@example.org"));
    version.AddAuthor(QStringLiteral("Bob"), QString());
    ASSERT_EQ(project.GetResult(), 0);
    // One object of each kind a user adds to a project beside the organisation.
    XPtr<XChConstant> constant;
    EXPECT_NE(project.Creation().NewConstant(&constant, QStringLiteral("Rate")), -1);
    XPtr<CDataUnknown> group;
    EXPECT_NE(project.Creation().NewExpGroup(&group), -1);
    XPtr<XChCriteria> criteria;
    EXPECT_NE(project.NewCriteria(&criteria, 5), -1);
    XPtr<XChProfile> profile;
    EXPECT_NE(project.NewProfile(&profile), -1);
    XPtr<XChReport> report;
    EXPECT_NE(project.NewReport(&report), -1);
    XPtr<XChSummary> summary;
    EXPECT_NE(project.NewSummary(&summary), -1);
    XPtr<XChIndex> index;
    EXPECT_NE(project.NewIndex(&index), -1);
    XPtr<XChBoxDesign> design;
    EXPECT_NE(project.NewBoxDesign(&design, 3), -1);
}

class StoredFormGolden : public ProjectTeardownFixture
{};

} // namespace

TEST_F(StoredFormGolden, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    buildGoldenProject(Project());

    std::map<std::pair<std::int32_t, int>, std::string> pinned;
    for (const Golden &golden : goldenDigests)
        pinned[{golden.version, golden.classId}] = golden.digest;

    std::string table; // the whole table, printed when something differs, to pin it anew
    bool differs = false;
    for (std::int32_t version : writtenVersions) {
        for (const auto &[classId, digest] : digestsAt(Project(), version)) {
            char row[120];
            std::snprintf(row, sizeof row, "{0x%X, %d, \"%s\"},\n", static_cast<unsigned>(version),
                          classId, digest.c_str());
            table += row;
            const auto found = pinned.find({version, classId});
            if (found == pinned.end() || found->second != digest) {
                differs = true;
                ADD_FAILURE() << "class " << classId << " at version 0x" << std::hex << version
                              << " writes " << digest << ", pinned "
                              << (found == pinned.end() ? "nothing" : found->second);
            } else {
                pinned.erase(found);
            }
        }
    }
    for (const auto &[key, digest] : pinned)
        ADD_FAILURE() << "class " << key.second << " at version 0x" << std::hex << key.first
                      << " no longer written (pinned " << digest << ")";
    if (differs)
        std::printf("%s", table.c_str());
    EXPECT_GT(sizeof goldenDigests / sizeof goldenDigests[0], 100u) << "the table is filled";
}

TEST_F(StoredFormGolden, TheSameSeedWritesTheSameDigestsInAnotherProject)
{
    // Guards the pinned digests against anything a build takes from the clock or the machine.
    buildGoldenProject(Project());
    const auto first = digestsAt(Project(), currentFileVersion);
    TakeApart();
    XPtr<CProject> other = AttachedProject();
    buildGoldenProject(*other);
    EXPECT_EQ(digestsAt(*other, currentFileVersion), first);
    other->ClearHistory(true, true);
    other->Detach();
}

} // namespace kvx::test::StoredFormGoldenTest
