// Feeds arbitrary stored records to a box design of a fresh project, to its design list for
// the box as a whole and to an easy design, as a chart reader would, then writes each of them
// and applies what it wrote to a twin. The input is a list of records, each a target byte
// (0 the design, 1 its list, 2 the easy design), a 16-bit tag, a 16-bit count and a 16-bit
// length followed by that many bytes; records with a negative tag (no reader hands those) or
// too few bytes for their type and count are passed over. Besides the sanitizers, it checks
// that each twin writes what its original wrote.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxDesigns/EasyDesign.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using kvx::fuzz_support::StoredRecord;

constexpr int boxDesignFuzzTargets = 3;

struct BoxDesignFuzzRecord
{
    int target;
    StoredRecord record;
};

std::vector<BoxDesignFuzzRecord> boxDesignFuzzRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<BoxDesignFuzzRecord> records;
    std::size_t at = 0;
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    };
    while (at + 7 <= size) {
        const int target = data[at] % boxDesignFuzzTargets;
        const int tag = static_cast<std::int16_t>(word(at + 1));
        int count = word(at + 3);
        std::size_t length = word(at + 5);
        at += 7;
        if (length > size - at)
            length = size - at;
        QByteArray bytes(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length));
        at += length;
        const int type = kvx::AttrTypeOf(tag);
        const auto element = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (tag < 0)
            continue;
        if (kvx::AttrIsCounted(type)) {
            // A reader hands a counted record with all of its elements, and a record of count
            // 0 ends with a zero element.
            if (element == 0 || static_cast<std::size_t>(count) * element > length)
                continue;
            if (count == 0)
                bytes.append(QByteArray(static_cast<qsizetype>(element), '\0'));
        } else if (element > length) {
            continue;
        }
        records.push_back({target, {tag, count, bytes}});
    }
    return records;
}

kvx::XPtr<kvx::CDataUnknown> boxDesignFuzzMake(kvx::CProject &project, kvx::CDataUnknown *holder,
                                               int classId, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    if (!kvx::CDataHolder::CreateByClass(holder, classId, id, &made) || !made ||
        !project.InsertObject(made.Get()))
        return {};
    return made;
}

/// The design, its default list and an easy design; any of them null when it could not be made.
std::array<kvx::XPtr<kvx::CDataUnknown>, boxDesignFuzzTargets>
boxDesignFuzzTargetsOf(kvx::CProject &project, int id)
{
    std::array<kvx::XPtr<kvx::CDataUnknown>, boxDesignFuzzTargets> targets;
    targets[0] = boxDesignFuzzMake(project, &project, kvx::ciBoxDesign, id);
    auto *design = dynamic_cast<kvx::CBoxDesign *>(targets[0].Get());
    kvx::XPtr<kvx::CDesignList> list;
    if (design && design->FindList(kvx::CDesignList::defaultListId, &list) && list)
        targets[1] = kvx::XPtr<kvx::CDataUnknown>(static_cast<kvx::CDataUnknown *>(list.Get()));
    targets[2] = boxDesignFuzzMake(project, &project, kvx::ciEasyDesign, id);
    return targets;
}

/// What the object writes, without its key number: the project numbers each object itself.
std::vector<StoredRecord> boxDesignFuzzWritten(kvx::CDataUnknown &object)
{
    kvx::fuzz_support::StoredRecordWriter written;
    object.WriteFields(written);
    std::erase_if(written.records, [](const StoredRecord &record) {
        return record.tag == kvx::CDataTNamed::keyNumberTag;
    });
    return written.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    {
        kvx::CDoingScope step(project.Get());
        kvx::XPtr<kvx::XChFieldDef> field;
        project->NewFieldDef(&field, -1);
        auto first = boxDesignFuzzTargetsOf(*project, 1);
        auto second = boxDesignFuzzTargetsOf(*project, 2);
        for (const BoxDesignFuzzRecord &entry : boxDesignFuzzRecords(data, size)) {
            if (kvx::CDataUnknown *target = first[entry.target].Get())
                target->SetFieldValue(entry.record.tag, entry.record.data.constData(),
                                      entry.record.count);
        }
        for (int i = 0; i < boxDesignFuzzTargets; ++i) {
            if (!first[i] || !second[i])
                continue;
            const std::vector<StoredRecord> written = boxDesignFuzzWritten(*first[i]);
            for (const StoredRecord &record : written)
                second[i]->SetFieldValue(record.tag, record.data.constData(), record.count);
            if (boxDesignFuzzWritten(*second[i]) != written)
                std::abort();
        }
    }
    project->Detach();
    return 0;
}
