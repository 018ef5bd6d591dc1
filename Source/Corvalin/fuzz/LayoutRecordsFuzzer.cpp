// Feeds arbitrary stored records, as a chart file would, to a project's easy design of a
// position layout (id 18 << 16 | 5), whose record 298 names the version-5 layout of an older
// file and makes the partner that keeps its version-6 layout; then writes the design for an
// older file (with a writer that keeps its converted layouts) and for the current one, and
// reads the current records into a twin made bare, as a reader makes one. Besides the
// sanitizers, it checks that the twin writes what the design wrote, that writing for an older
// file changes nothing the design writes for the current one, and that two writes for an
// older file give the same records.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Smorvale/Model/XProperty.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int layoutFuzzDesignId = (kvx::xpPosLayout << 16) | 5;
constexpr int layoutFuzzTwinId = (kvx::xpPosLayout << 16) | 6;
constexpr int layoutFuzzOlderVersion = 0x5FFFF;

// A writer of an older file that keeps the layouts it converted and the records it was given.
class LayoutFuzzOldWriter final : public kvx::XAction
{
public:
    void OnReference(kvx::XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag != kvx::endOfAttributesTag)
            records.push_back(kvx::fuzz_support::StoredRecordOf(tag, data, count));
    }
    void OnLazyValue(kvx::XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(kvx::XObj *) override {}
    const int *GetVersion() override { return &m_version; }
    kvx::XConvertedLayouts *GetConvertedLayouts() override { return &m_converted; }

    std::vector<kvx::fuzz_support::StoredRecord> records;

private:
    int m_version = layoutFuzzOlderVersion;
    kvx::XConvertedLayouts m_converted;
};

kvx::CDesignItem *layoutFuzzDesign(kvx::CProject &project, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    if (project.Creation().NewEasyDesign(&made, kvx::xpPosLayout, id) == -1 || !made)
        return nullptr;
    return dynamic_cast<kvx::CDesignItem *>(made.Get()); // the project holds it
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    kvx::CDesignItem *design = layoutFuzzDesign(*project, layoutFuzzDesignId);
    // The twin is made as a reader makes a design: bare, its kind coming from the records, so
    // that whatever kind the design ends with (none among them) is one a reader can give.
    kvx::XPtr<kvx::CDataUnknown> bare =
        project->CreateObject(project.Get(), kvx::ciEasyDesign, layoutFuzzTwinId, nullptr);
    auto *twin = dynamic_cast<kvx::CDesignItem *>(bare.Get());
    if (design && twin) {
        kvx::fuzz_support::ApplyRecords(*project, *design,
                                        kvx::fuzz_support::ReadInputRecords(data, size));
        kvx::fuzz_support::StoredRecordWriter before;
        design->WriteFields(before);
        LayoutFuzzOldWriter older;
        design->WriteFields(older);
        LayoutFuzzOldWriter olderAgain;
        design->WriteFields(olderAgain);
        if (olderAgain.records != older.records)
            std::abort();
        kvx::fuzz_support::StoredRecordWriter written;
        design->WriteFields(written);
        if (written.records != before.records)
            std::abort();
        kvx::fuzz_support::ApplyRecords(*project, *twin, written.records);
        kvx::fuzz_support::StoredRecordWriter again;
        twin->WriteFields(again);
        if (again.records != written.records)
            std::abort();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
