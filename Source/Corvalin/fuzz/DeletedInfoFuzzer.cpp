// Feeds arbitrary information buffers of tracked deletions to the readers that reserve the
// saved ids and bring the saved objects back, over a small project (a chart with two boxes)
// made anew for each input, so that an input that breaks it breaks it alone.
// Checks: a buffer the entry reader refuses (another version, an entry cut short, a length past
// the end) makes nothing and reserves nothing; one it reads is read the same again, its saved
// ids are reserved, and its objects are made again under the holders that can be found.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/ObjectStream/InfoCollector.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "FuzzScenarioChart.h"
#include "Smorvale/Model/XChChart.h"

#include <QByteArray>

#include <climits>
#include <cstdint>

namespace {

using kvx::CDataUnknown;
using kvx::XPtr;

struct InfoFixture
{
    XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    CDataUnknown *root = nullptr;

    InfoFixture()
    {
        kvx::fuzz_support::ScenarioChart stage;
        ZT_FUZZ_REQUIRE(kvx::fuzz_support::NewScenarioChart(*project, stage));
        root = stage.root;
        project->BeginBatch();
        XPtr<CDataUnknown> box = project->CreateObject(root, kvx::ciPosition, 10, nullptr);
        project->CreateObject(box.Get(), kvx::ciPosition, 11, nullptr);
        project->EndBatch();
    }
    ~InfoFixture()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    InfoFixture(const InfoFixture &) = delete;
    InfoFixture &operator=(const InfoFixture &) = delete;
};

/// The number of objects below `root` (each counted once).
int objectCount(CDataUnknown *root)
{
    struct Count final : kvx::XDataAction
    {
        void Apply(CDataUnknown *) override { ++count; }
        int count = 0;
    } count;
    root->forAllData(count);
    return count.count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    InfoFixture fixture;
    const int length = static_cast<int>(size);
    const auto entries = kvx::CInfoCollector::ReadEntries(data, length);
    kvx::CDataHolder *factory = fixture.project->GetFactory();
    ZT_FUZZ_REQUIRE(factory != nullptr);
    if (!entries) {
        objectCount(fixture.project.Get()); // a first walk may make lazily kept parts
        const int before = objectCount(fixture.project.Get());
        const int nextBox = factory->NextId(kvx::ciPosition);
        ZT_FUZZ_REQUIRE(!kvx::CInfoCollector::ReserveInfoIds(fixture.project.Get(), data, length));
        ZT_FUZZ_REQUIRE(
            !kvx::CInfoCollector::ReadInfo(fixture.project.Get(), data, length, nullptr));
        ZT_FUZZ_REQUIRE(objectCount(fixture.project.Get()) == before);
        ZT_FUZZ_REQUIRE(factory->NextId(kvx::ciPosition) == nextBox);
        return 0;
    }
    // Read twice alike; the entries written again give the buffer back when no length was
    // negative (a negative length reads as no bytes and is written as 0).
    const auto again = kvx::CInfoCollector::ReadEntries(data, length);
    ZT_FUZZ_REQUIRE(again && again->size() == entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        ZT_FUZZ_REQUIRE(again->at(i).key == entries->at(i).key);
        ZT_FUZZ_REQUIRE(again->at(i).holder == entries->at(i).holder);
        ZT_FUZZ_REQUIRE(again->at(i).objectBytes == entries->at(i).objectBytes);
    }
    ZT_FUZZ_REQUIRE(kvx::CInfoCollector::ReserveInfoIds(fixture.project.Get(), data, length));
    for (const auto &entry : *entries) {
        const int classId = kvx::Unid::ClassOf(entry.key);
        const int id = kvx::Unid::IdOf(entry.key);
        const int next = factory->NextId(classId);
        ZT_FUZZ_REQUIRE(next == -1 || id == INT32_MAX || id < 0 || next > id);
    }
    // Objects made from the entries go with the batch's end state.
    fixture.project->BeginBatch();
    ZT_FUZZ_REQUIRE(kvx::CInfoCollector::ReadInfo(fixture.project.Get(), data, length, nullptr));
    fixture.project->EndBatch();
    return 0;
}
