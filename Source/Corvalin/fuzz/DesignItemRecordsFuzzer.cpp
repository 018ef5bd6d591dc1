// Feeds arbitrary stored records to a design item of a fresh project's drawing defaults, as a
// chart reader would, then writes the item and applies what it wrote to a second item, and
// what that wrote to a third. The input is a list of records, each a 16-bit tag, a 16-bit count
// and a 16-bit length followed by that many bytes; only records whose bytes fill their tag's
// fixed-size type are fed, and a counted record's count is cut to the elements its bytes hold
// (a reader never hands shorter ones; a text without a count ends at its terminator). Besides
// the sanitizers, it checks that the third item writes what the second wrote.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using kvx::fuzz_support::StoredRecord;

std::vector<StoredRecord> designFuzzRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<StoredRecord> records;
    std::size_t at = 0;
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    };
    while (at + 6 <= size) {
        const int tag = static_cast<std::int16_t>(word(at));
        const int count = word(at + 2);
        std::size_t length = word(at + 4);
        at += 6;
        if (length > size - at)
            length = size - at;
        QByteArray bytes(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length));
        at += length;
        const int type = kvx::AttrTypeOf(tag);
        const auto element = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (tag < 0)
            continue;
        if (kvx::AttrIsCounted(type)) {
            const int held = static_cast<int>(length / element);
            if (type == kvx::atText && count == 0)
                bytes.append(2, '\0');
            records.push_back({tag, std::min(count, held), bytes});
            continue;
        }
        if (element > length)
            continue;
        records.push_back({tag, count, bytes});
    }
    return records;
}

void designFuzzApply(kvx::CDataUnknown &item, const std::vector<StoredRecord> &records)
{
    for (const StoredRecord &record : records)
        item.SetFieldValue(record.tag, record.data.constData(), record.count);
}

kvx::XPtr<kvx::CDesignItem> designFuzzItem(kvx::CDesignList &list, int id)
{
    kvx::XPtr<kvx::CDesignItem> item(new kvx::CDesignItem(&list, id));
    if (!item || !item->Attach())
        return {};
    return item;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    kvx::XPtr<kvx::XObj> found;
    auto *map = project->FindChild(kvx::ciDesignMap, kvx::ciDrawing, &found) && found
                    ? dynamic_cast<kvx::CDesignMap *>(found->AsDataUnknown())
                    : nullptr;
    kvx::XPtr<kvx::CDesignList> list = map ? map->EnsureList(-1) : nullptr;
    kvx::XPtr<kvx::CDesignItem> first = list ? designFuzzItem(*list, 1000) : nullptr;
    kvx::XPtr<kvx::CDesignItem> second = list ? designFuzzItem(*list, 1001) : nullptr;
    kvx::XPtr<kvx::CDesignItem> third = list ? designFuzzItem(*list, 1002) : nullptr;
    if (first && second && third) {
        // An item of a plain list keeps every member defined once it reads a member mask, so
        // the second item is the first one read back, and the third must write as it does.
        designFuzzApply(*first, designFuzzRecords(data, size));
        kvx::fuzz_support::StoredRecordWriter written;
        first->WriteFields(written);
        designFuzzApply(*second, written.records);
        kvx::fuzz_support::StoredRecordWriter again;
        second->WriteFields(again);
        designFuzzApply(*third, again.records);
        kvx::fuzz_support::StoredRecordWriter onceMore;
        third->WriteFields(onceMore);
        if (onceMore.records != again.records)
            std::abort();
    }
    project->Detach();
    return 0;
}
