#pragma once

// What the record harnesses compare: the stored records an object writes, each with its tag,
// count and as many bytes as the tag's type and count take (the end mark left out).

#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace kvx::fuzz_support {

struct StoredRecord
{
    int tag;
    int count;
    QByteArray data;
    bool operator==(const StoredRecord &) const = default;
};

class StoredRecordWriter final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        int size = AttrElementSize(type);
        if (AttrIsCounted(type))
            size *= count;
        records.push_back({tag, count, QByteArray(static_cast<const char *>(data), size)});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *child) override { children.push_back(child); }
    const int *GetVersion() override { return version ? &*version : nullptr; }

    std::vector<StoredRecord> records;
    std::vector<XObj *> children; ///< not counted
    /// The file version the writer offers; none (the current version) by default.
    std::optional<int> version;
};

} // namespace kvx::fuzz_support
