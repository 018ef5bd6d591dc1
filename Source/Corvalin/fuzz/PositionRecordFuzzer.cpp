// Feeds arbitrary stored records to boxes as a chart file would: a sub-chart top, a record box
// and a group box, each record naming one of the box's stored fields, a count and its bytes.
// Besides the sanitizers it checks what readers rely on: whatever was read, each box writes
// records that a fresh box of its kind reads back into the very same records.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkPosition(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr int positionTags[] = {20,  41,  57,  73,  84,  100, 122, 138, 154, 170, 186, 202,
                                218, 234, 250, 260, 276, 298, 314, 324, 348, 360, 378};

using kvx::fuzz_support::StoredRecord;
using kvx::fuzz_support::StoredRecordWriter;

// A chart that holds the top boxes.
class PositionFuzzChart final : public kvx::CDataHolded
{
public:
    PositionFuzzChart(kvx::CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return kvx::ciChart; }
    bool AcceptChild(kvx::CDataUnknown *child) override
    {
        if (child->GetClassId() != kvx::ciPosition)
            return false;
        tops.emplace_back(child);
        return true;
    }
    void RemoveChild(kvx::CDataUnknown *child) override
    {
        std::erase_if(tops, [child](auto &top) { return top.Get() == child; });
    }
    std::vector<kvx::XPtr<kvx::CDataUnknown>> tops;

private:
    ~PositionFuzzChart() override = default;
};

kvx::XPtr<kvx::CPosition> makeBox(kvx::CDataUnknown *holder, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(holder, kvx::ciPosition, id, &made);
    kvx::XPtr<kvx::CPosition> box(dynamic_cast<kvx::XChPosition *>(
        made ? static_cast<kvx::XDataUnknown *>(made.Get()) : nullptr));
    checkPosition(box && box->Attach());
    return box;
}

/// What the box writes, its flag words narrowed to the bits its kind reads back (the others
/// belong to their owners: the tree, the clone pairing, the views) and its reals within the
/// engine's tolerance of zero taken as zero.
std::vector<StoredRecord> writtenByBox(kvx::CPosition &box)
{
    StoredRecordWriter writer;
    box.WriteFields(writer);
    std::uint32_t kept = 0;
    switch (box.GetKind()) {
    case kvx::CPosition::pkCoManager:
        kept = kvx::CPosition::coManagerFlagMask;
        break;
    case kvx::CPosition::pkGroupBox:
        kept = kvx::CPosition::groupFlagMask;
        break;
    case kvx::CPosition::pkSubChartTop:
        break;
    default:
        kept = kvx::CPosition::recordBoxFlagMask;
        break;
    }
    for (StoredRecord &record : writer.records) {
        // A fresh box keeps its zeros for values within the engine's tolerance of them.
        if (record.tag == 41 || record.tag == 57 || record.tag == 73 || record.tag == 360) {
            for (qsizetype at = 0; at + 8 <= record.data.size(); at += 8) {
                double value = 0;
                std::memcpy(&value, record.data.constData() + at, sizeof value);
                if (std::abs(value) <= 1e-9)
                    value = 0;
                std::memcpy(record.data.data() + at, &value, sizeof value);
            }
        }
        if ((record.tag == 20 || record.tag == 324) && record.data.size() >= 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, record.data.constData(), sizeof word);
            word &= kept;
            std::memcpy(record.data.data(), &word, sizeof word);
        }
    }
    return writer.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    project->BeginBatch();
    {
        kvx::XPtr<kvx::CDataUnknown> hierarchy;
        kvx::CDataHolder::CreateByClass(project.Get(), kvx::ciHierarchy, 1, &hierarchy);
        checkPosition(!hierarchy.IsNull());
        kvx::XPtr<PositionFuzzChart> chart;
        chart.Assign(new PositionFuzzChart(hierarchy.Get(), 2));
        checkPosition(chart->Attach());
        for (int recordId : {10, 12}) {
            kvx::XPtr<kvx::CDataUnknown> record;
            kvx::CDataHolder::CreateByClass(hierarchy.Get(), kvx::ciRecord, recordId, &record);
            checkPosition(record && record->Attach());
        }
        kvx::XPtr<kvx::CPosition> top = makeBox(chart.Get(), -1);
        kvx::XPtr<kvx::CPosition> boxes[] = {top, makeBox(top.Get(), 10), makeBox(top.Get(), 11)};

        // Records: a box and tag byte, a count byte, then as many bytes as the tag's type and
        // count take.
        std::size_t at = 0;
        while (at + 2 <= size) {
            kvx::CPosition &box = *boxes[(data[at] >> 5) % std::size(boxes)];
            const int tag = positionTags[data[at] % std::size(positionTags)];
            const int count = data[at + 1];
            at += 2;
            const int type = kvx::AttrTypeOf(tag);
            std::size_t wanted = kvx::AttrElementSize(type);
            if (kvx::AttrIsCounted(type))
                wanted *= count;
            const std::size_t given = std::min(wanted, size - at);
            // A record is never shorter than its type says: missing bytes read as zero.
            // Nothing lies beyond it, so a reader reading past it is caught.
            const auto bytes = kvx::fuzz_support::ExactRecordBytes(
                data + at, given, wanted, type == kvx::atText && count == 0);
            at += given;
            box.ExchAttr(tag, bytes.get(), count);
        }

        // A fresh box of the same kind: the top of a second tree, a box of the second record,
        // a group of another id.
        const int freshIds[] = {-1, 12, 13};
        for (std::size_t i = 0; i < std::size(boxes); ++i) {
            const std::vector<StoredRecord> first = writtenByBox(*boxes[i]);
            kvx::XPtr<kvx::CPosition> again = makeBox(
                i == 0 ? static_cast<kvx::CDataUnknown *>(chart.Get()) : top.Get(), freshIds[i]);
            checkPosition(again->GetKind() == boxes[i]->GetKind());
            for (const StoredRecord &written : first)
                again->ExchAttr(written.tag, written.data.constData(), written.count);
            checkPosition(writtenByBox(*again) == first);
        }
        chart->tops.clear();
        // What the run made goes again, with its history: a process runs the harness
        // millions of times, and a project that kept every run's objects would grow without end.
        project->DeleteObject(hierarchy.Get());
    }
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
