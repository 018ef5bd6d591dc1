// Feeds arbitrary stored undo data to the undo keeper over a small project (a chart with a
// few boxes and a person, made anew for each input so that an input that breaks it breaks it
// alone). The first byte picks what the rest is:
//   0: a stored form, loaded and rebuilt into a step: no step unless the version byte is 1,
//      every rebuilt record names its object, and its records converted to identities and
//      back (through a mapping that never follows an address) give the stored records again;
//   1: a flat identity table given to a keeper that holds two objects: it never enters an
//      object it did not hold before.
// Reading past the buffer is caught by the sanitizers.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/UndoKeeper.h"
#include "Corvalin/Tracking/UndoKeeperConvert.h"
#include "Corvalin/Undo/Doing.h"
#include "FuzzProject.h"
#include "FuzzScenarioChart.h"
#include "Smorvale/Model/XChChart.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

using kvx::CDataUnknown;
using kvx::CUndoKeeper;
using kvx::Unid;
using kvx::XPtr;

struct KeeperFixture
{
    XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    std::vector<XPtr<CDataUnknown>> boxes;
    XPtr<kvx::XChPerson> person;

    KeeperFixture()
    {
        kvx::fuzz_support::ScenarioChart stage;
        ZT_FUZZ_REQUIRE(kvx::fuzz_support::NewScenarioChart(*project, stage));
        CDataUnknown *root = stage.root;
        project->BeginBatch();
        boxes.push_back(project->CreateObject(root, kvx::ciPosition, 10, nullptr));
        boxes.push_back(project->CreateObject(boxes.back().Get(), kvx::ciPosition, 11, nullptr));
        project->EndBatch();
        stage.scenario->CreatePerson(&person);
        ZT_FUZZ_REQUIRE(boxes[0] && boxes[1] && person);
    }
    ~KeeperFixture()
    {
        boxes.clear();
        person = nullptr;
        project->ClearHistory(true, true);
        project->Detach();
    }
    KeeperFixture(const KeeperFixture &) = delete;
    KeeperFixture &operator=(const KeeperFixture &) = delete;
};

/// Hands out a made-up address per identity and back: the conversion's round trip without
/// ever following an address.
class AddressBook final : public CUndoKeeper::IGetData
{
public:
    void ObjectToUnid(CDataUnknown *object, Unid &out) override
    {
        const auto at = reinterpret_cast<std::uintptr_t>(object);
        out = at == 0 ? Unid() : m_unids.at(at / 16 - 1);
    }
    CDataUnknown *UnidToObject(const Unid &unid) override
    {
        if (unid == Unid())
            return nullptr;
        auto [entry, made] = m_index.try_emplace(unid, m_unids.size());
        if (made)
            m_unids.push_back(unid);
        return reinterpret_cast<CDataUnknown *>((entry->second + 1) * 16);
    }

private:
    std::vector<Unid> m_unids;
    std::map<Unid, std::size_t> m_index;
};

/// Counts the records of a rebuilt step that name no object of their own.
class OwnObjects final : public kvx::IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return kvx::drfOld | kvx::drfNew; }
    bool Visit(CDataUnknown **slot, int, std::uint32_t, int role) override
    {
        if (role == 1 && !*slot)
            ++missing;
        return true;
    }
    int missing = 0;
};

void fuzzStoredForm(KeeperFixture &fixture, const std::uint8_t *bytes, std::size_t size)
{
    // The records alone, converted both ways through made-up addresses.
    if (size > 1) {
        const auto *records = bytes + 1;
        const int length = static_cast<int>(size - 1);
        AddressBook book;
        QByteArray pointers;
        if (kvx::ConvertToPointers(records, length, pointers, book) > 0) {
            QByteArray again;
            ZT_FUZZ_REQUIRE(
                kvx::ConvertToUnids(reinterpret_cast<const unsigned char *>(pointers.constData()),
                                    static_cast<int>(pointers.size()), again, book) == length);
            ZT_FUZZ_REQUIRE(again == QByteArray(reinterpret_cast<const char *>(records), length));
        }
    }
    CUndoKeeper keeper;
    keeper.SetProject(fixture.project.Get());
    keeper.Load(bytes, static_cast<int>(size));
    kvx::CSelfDestroyDoing step = keeper.GetStep();
    if (size == 0 || bytes[0] != 1)
        ZT_FUZZ_REQUIRE(!step && keeper.StoredForm().isEmpty());
    if (step) {
        OwnObjects own;
        kvx::CDoing::EnumObjects(step.Get(), own);
        ZT_FUZZ_REQUIRE(own.missing == 0);
        ZT_FUZZ_REQUIRE(!keeper.Refused());
    }
}

void fuzzIdTable(KeeperFixture &fixture, const std::uint8_t *bytes, std::size_t size)
{
    CUndoKeeper keeper;
    keeper.SetProject(fixture.project.Get());
    Unid unid;
    keeper.RememberObject(fixture.boxes[0].Get(), unid);
    keeper.RememberObject(fixture.person->AsDataUnknown(), unid);
    QByteArray own;
    ZT_FUZZ_REQUIRE(keeper.SaveIdTable(own) == 2 * CUndoKeeper::tableEntrySize);
    ZT_FUZZ_REQUIRE(keeper.LoadIdTable(bytes, static_cast<int>(size)));
    for (const auto &[key, object] : keeper.Ids()) {
        ZT_FUZZ_REQUIRE(object.Get() == fixture.boxes[0].Get() ||
                        object.Get() == fixture.person->AsDataUnknown());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    KeeperFixture fixture;
    if (data[0] % 2 == 0)
        fuzzStoredForm(fixture, data + 1, size - 1);
    else
        fuzzIdTable(fixture, data + 1, size - 1);
    return 0;
}
