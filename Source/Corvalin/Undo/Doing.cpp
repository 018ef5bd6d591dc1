#include "Corvalin/Undo/Doing.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XAction.h"

namespace kvx {

namespace {

constexpr std::size_t wordSize = sizeof(std::uint32_t);
constexpr std::size_t pointerSize = sizeof(void *);

// The project is never counted by its own history.
bool isCounted(CDataUnknown *object)
{
    return object && object->GetClassId() != ciProject;
}

void hold(CDataUnknown *object)
{
    if (isCounted(object))
        object->AddRef();
}

void drop(CDataUnknown *object)
{
    if (isCounted(object))
        object->Release();
}

template <typename T> T readAt(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// One side of a value record.
struct ValueSide
{
    bool present = false;
    const unsigned char *data = nullptr;
    int count = 0;        // element count as stored (0 for the uncounted types)
    std::size_t size = 0; // bytes of data
};

// A record taken apart; every offset is checked against the record's length.
struct Parsed
{
    std::uint32_t header = 0;
    std::uint32_t kind = 0;
    std::uint32_t flags = 0;
    std::size_t objectAt = 0; // offsets (from the record's start) of the pointer slots
    std::size_t oldRefAt = 0;
    std::size_t newRefAt = 0;
    std::size_t linkedAt = 0;
    int tag = 0;
    ValueSide oldSide;
    ValueSide newSide;
    std::int32_t state = 0;
    std::int32_t context = 0;
    DoingActionFn fn = nullptr;
    std::intptr_t data = 0;
};

class Reader
{
public:
    Reader(const unsigned char *start, std::size_t length)
        : m_start(start)
        , m_end(length - wordSize) // the trailing length word is not content
    {}
    bool has(std::size_t bytes) const { return m_pos + bytes <= m_end; }
    template <typename T> bool take(T &out)
    {
        if (!has(sizeof(T)))
            return false;
        out = readAt<T>(m_start + m_pos);
        m_pos += sizeof(T);
        return true;
    }
    bool skip(std::size_t bytes, std::size_t &at)
    {
        if (!has(bytes))
            return false;
        at = m_pos;
        m_pos += bytes;
        return true;
    }
    bool atEnd() const { return m_pos == m_end; }
    const unsigned char *at(std::size_t offset) const { return m_start + offset; }

private:
    const unsigned char *m_start;
    std::size_t m_end;
    std::size_t m_pos = 0;
};

bool readSide(Reader &reader, int tag, ValueSide &side)
{
    side.present = true;
    const int type = AttrTypeOf(tag);
    const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
    if (AttrIsCounted(type)) {
        std::int32_t count = 0;
        if (!reader.take(count) || count < 0)
            return false;
        side.count = count;
        side.size = element * static_cast<std::size_t>(count);
    } else {
        side.size = element;
    }
    std::size_t at = 0;
    if (!reader.skip(side.size, at))
        return false;
    side.data = reader.at(at);
    return true;
}

// `fieldSize` is the width of the object fields: a pointer's in a doing's own buffer, another
// one in a converted buffer.
std::optional<Parsed> parseRecord(const unsigned char *start, std::size_t length,
                                  std::size_t fieldSize = pointerSize)
{
    if (length < 2 * wordSize + fieldSize)
        return std::nullopt;
    if (readAt<std::uint32_t>(start + length - wordSize) != length)
        return std::nullopt;
    Reader reader(start, length);
    Parsed p;
    if (!reader.take(p.header) || !reader.skip(fieldSize, p.objectAt))
        return std::nullopt;
    p.kind = p.header & 0xFF00u;
    p.flags = p.header & 0xFFu;
    if ((p.header & ~0xFFFFu) != 0 || (p.flags & ~3u) != 0)
        return std::nullopt;
    switch (p.kind) {
    case drkValue:
        if (!reader.take(p.tag))
            return std::nullopt;
        if ((p.flags & drfOld) && !readSide(reader, p.tag, p.oldSide))
            return std::nullopt;
        if ((p.flags & drfNew) && !readSide(reader, p.tag, p.newSide))
            return std::nullopt;
        break;
    case drkReference:
        if (!reader.take(p.tag))
            return std::nullopt;
        if ((p.flags & drfOld) && !reader.skip(fieldSize, p.oldRefAt))
            return std::nullopt;
        if ((p.flags & drfNew) && !reader.skip(fieldSize, p.newRefAt))
            return std::nullopt;
        break;
    case drkLife:
        if (!reader.take(p.tag))
            return std::nullopt;
        if (p.tag == lcRuleLink && (!reader.skip(fieldSize, p.linkedAt) || !reader.take(p.state)))
            return std::nullopt;
        break;
    case drkAction:
        if (!reader.take(p.context) || !reader.take(p.fn) || !reader.take(p.data))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (!reader.atEnd())
        return std::nullopt;
    return p;
}

CDataUnknown *pointerAt(const unsigned char *start, std::size_t offset)
{
    return offset ? readAt<CDataUnknown *>(start + offset) : nullptr;
}

// Hands one side of a value record to the object. The data is copied into aligned storage
// first (records are packed), and a text gets its terminating zero, so that the object may
// read the value in place whatever the record's position.
void writeSide(CDataUnknown *object, int tag, const ValueSide &side)
{
    if (!object || (side.size == 0 && AttrElementSize(AttrTypeOf(tag)) == 0))
        return; // a member without data, or a structural tag: nothing to write
    std::vector<std::uint64_t> aligned((side.size + sizeof(std::uint64_t)) / sizeof(std::uint64_t) +
                                       1);
    if (side.size)
        std::memcpy(aligned.data(), side.data, side.size);
    object->ExchAttr(tag, aligned.data(), side.count);
}

int classIdOf(CDataUnknown *object)
{
    return object ? object->GetClassId() : ciNone;
}

} // namespace

CDoing::CDoing() = default;

CDoing::~CDoing()
{
    Execute(dmFree);
}

const char16_t *CDoing::GetName()
{
    return reinterpret_cast<const char16_t *>(m_name.utf16());
}

const char16_t *CDoing::GetDescription()
{
    return reinterpret_cast<const char16_t *>(m_description.utf16());
}

void CDoing::SetTexts(const QString &name, const QString &description)
{
    m_name = name;
    m_description = description;
}

template <typename T> void CDoing::put(const T &value)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
}

void CDoing::putData(int tag, const void *data, int count)
{
    const int type = AttrTypeOf(tag);
    const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
    std::size_t size = element;
    if (AttrIsCounted(type)) {
        if (!data || count < 0)
            count = 0;
        // A text given without a count ends at its terminating zero.
        if (type == atText && count == 0 && data) {
            const auto *text = static_cast<const char16_t *>(data);
            while (text[count])
                ++count;
        }
        put<std::int32_t>(count);
        size = element * static_cast<std::size_t>(count);
    }
    if (size == 0)
        return;
    const auto *bytes = static_cast<const unsigned char *>(data);
    if (bytes)
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    else
        m_bytes.insert(m_bytes.end(), size, 0);
}

void CDoing::endRecord(std::size_t start)
{
    const auto length = static_cast<std::uint32_t>(m_bytes.size() - start + wordSize);
    put<std::uint32_t>(length);
}

void CDoing::RecordValue(CDataUnknown *object, int tag, const void *oldData, int oldCount,
                         const void *newData, int newCount)
{
    const std::uint32_t flags = (oldData ? drfOld : 0u) | (newData ? drfNew : 0u);
    if (m_sealed || !object || !flags)
        return;
    const std::size_t start = m_bytes.size();
    put<std::uint32_t>(drkValue | flags);
    put(object);
    put<std::int32_t>(tag);
    if (oldData)
        putData(tag, oldData, oldCount);
    if (newData)
        putData(tag, newData, newCount);
    endRecord(start);
    hold(object);
}

void CDoing::RecordReference(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                             CDataUnknown *newRef, std::uint32_t flags)
{
    flags &= drfOld | drfNew;
    if (m_sealed || !object || !flags)
        return;
    const std::size_t start = m_bytes.size();
    put<std::uint32_t>(drkReference | flags);
    put(object);
    put<std::int32_t>(tag);
    if (flags & drfOld)
        put(oldRef);
    if (flags & drfNew)
        put(newRef);
    endRecord(start);
    hold(object);
    if (flags & drfOld)
        hold(oldRef);
    if (flags & drfNew)
        hold(newRef);
}

void CDoing::RecordLife(CDataUnknown *object, int code)
{
    if (m_sealed || !object || (code != lcCreated && code != lcDeleted))
        return;
    const std::size_t start = m_bytes.size();
    put<std::uint32_t>(drkLife | drfOld | drfNew);
    put(object);
    put<std::int32_t>(code);
    endRecord(start);
    hold(object);
}

void CDoing::RecordRuleLink(CDataUnknown *holder, CDataUnknown *linked, std::int32_t state)
{
    if (m_sealed || !holder)
        return;
    const std::size_t start = m_bytes.size();
    put<std::uint32_t>(drkLife | drfOld | drfNew);
    put(holder);
    put<std::int32_t>(lcRuleLink);
    put(linked);
    put(state);
    endRecord(start);
    hold(holder);
    hold(linked);
}

void CDoing::RecordAction(CDataUnknown *object, std::int32_t context, DoingActionFn fn,
                          std::intptr_t data)
{
    if (m_sealed || !fn)
        return;
    const std::intptr_t kept = fn(drkAction, object, context, data);
    const std::size_t start = m_bytes.size();
    put<std::uint32_t>(drkAction | drfOld | drfNew);
    put(object);
    put(context);
    put(fn);
    put(kept);
    endRecord(start);
    hold(object);
}

void CDoing::RecordComputed(CDataUnknown *object, int tag, std::int32_t status, double value,
                            double auxiliary)
{
    if (!m_sealed)
        RememberComputed(object, tag, status, value, auxiliary);
}

void CDoing::RememberComputed(CDataUnknown *object, int tag, std::int32_t status, double value,
                              double auxiliary)
{
    if (!object)
        return;
    XVariant computed;
    computed.SetComputed(status, value, auxiliary);
    auto found = m_computedIndex.find(object);
    if (found == m_computedIndex.end()) {
        hold(object);
        m_computedIndex.emplace(object, m_computed.size());
        m_computed.push_back({object, {}});
        m_computed.back().values.emplace_back(tag, computed);
        return;
    }
    auto &values = m_computed[found->second].values;
    for (const auto &entry : values) {
        if (entry.first == tag)
            return; // the first value of the step is the one undo restores
    }
    values.emplace_back(tag, computed);
}

bool CDoing::Seal()
{
    m_sealed = true;
    m_bytes.shrink_to_fit();
    return !m_bytes.empty();
}

template <typename Fn> bool CDoing::walkBackwards(Fn &&handle) const
{
    std::size_t end = m_bytes.size();
    while (end > 0) {
        if (end < wordSize)
            return false;
        const std::uint32_t length = readAt<std::uint32_t>(m_bytes.data() + end - wordSize);
        if (length == 0 || length > end)
            return false;
        end -= length;
        if (!handle(end, static_cast<std::size_t>(length)))
            break;
    }
    return true;
}

void CDoing::replay(std::size_t start, std::size_t length, int mode)
{
    const unsigned char *record = m_bytes.data() + start;
    const std::optional<Parsed> parsed = parseRecord(record, length);
    if (!parsed)
        return;
    const Parsed &p = *parsed;
    CDataUnknown *object = pointerAt(record, p.objectAt);
    CDataUnknown *oldRef = pointerAt(record, p.oldRefAt);
    CDataUnknown *newRef = pointerAt(record, p.newRefAt);
    const bool forwards = mode == dmRedo;

    if (mode == dmFree) {
        if (p.kind == drkAction && p.fn)
            p.fn(0, object, p.context, p.data);
        drop(object);
        drop(oldRef);
        drop(newRef);
        drop(pointerAt(record, p.linkedAt));
        return;
    }

    switch (p.kind) {
    case drkValue:
        if (forwards && p.newSide.present)
            writeSide(object, p.tag, p.newSide);
        else if (!forwards && p.oldSide.present)
            writeSide(object, p.tag, p.oldSide);
        break;
    case drkReference: {
        if ((forwards && !(p.flags & drfNew)) || (!forwards && !(p.flags & drfOld)))
            break;
        CDataUnknown *target = forwards ? newRef : oldRef;
        CDataUnknown *other = forwards ? oldRef : newRef;
        if (p.tag == -68) {
            object->ExchAttr(-68, target, classIdOf(target ? target : other));
        } else if (p.tag == lcCreated || p.tag == lcDeleted) {
            if (CDataUnknown *holder = object->GetHolder()) {
                CDataUnknown *pair[2] = {object, target};
                holder->ExchAttr(forwards ? p.tag : lcCreated, pair, object->GetClassId());
            }
        } else if (p.tag == -4) {
            object->ExchAttr(-4, target, 0);
        } else {
            const std::int32_t id = target ? target->GetId() : -1;
            object->ExchAttr(p.tag, &id, 0);
        }
        break;
    }
    case drkLife: {
        CDataHolder *factory = object->GetFactory();
        if (p.tag == lcRuleLink) {
            const std::int32_t state = forwards ? p.state : (p.state == 0 ? 1 : 0);
            object->ExchAttr(lcRuleLink, pointerAt(record, p.linkedAt), state);
        } else if (factory) {
            // Redo of a creation and undo of a deletion bring the object back.
            if ((p.tag == lcCreated) == forwards)
                factory->AttachObject(object);
            else
                factory->DetachObject(object);
        }
        break;
    }
    case drkAction:
        if (p.fn)
            p.fn(forwards ? 2 : 1, object, p.context, p.data);
        break;
    default:
        break;
    }
}

void CDoing::Execute(int mode)
{
    if (mode == dmUndo) {
        for (auto &entry : m_computed) {
            for (auto &value : entry.values)
                entry.object->ExchAttr(value.first, &value.second, 2);
        }
    }
    if (mode == dmFree) {
        std::vector<Computed> computed = std::move(m_computed);
        m_computed.clear();
        m_computedIndex.clear();
        for (auto &entry : computed)
            drop(entry.object);
    }

    if (mode == dmRedo) {
        std::vector<std::pair<std::size_t, std::size_t>> records;
        walkBackwards([&records](std::size_t start, std::size_t length) {
            records.emplace_back(start, length);
            return true;
        });
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            replay(it->first, it->second, mode);
        return;
    }
    if (mode != dmUndo && mode != dmFree)
        return;
    walkBackwards([this, mode](std::size_t start, std::size_t length) {
        replay(start, length, mode);
        return true;
    });
    if (mode == dmFree) {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
    }
}

void CDoing::EnumChanges(XDoingVisitor &visitor)
{
    for (auto &entry : m_computed) {
        for (auto &value : entry.values)
            visitor.OnMemberChanged(entry.object, value.first);
    }
    walkBackwards([this, &visitor](std::size_t start, std::size_t length) {
        const unsigned char *record = m_bytes.data() + start;
        const std::optional<Parsed> p = parseRecord(record, length);
        if (!p)
            return true;
        CDataUnknown *object = pointerAt(record, p->objectAt);
        if (p->kind == drkValue || p->kind == drkReference)
            visitor.OnMemberChanged(object, p->tag);
        else if (p->kind == drkLife && p->tag == lcRuleLink)
            visitor.OnMemberChanged(object, lcRuleLink);
        else if (p->kind == drkLife)
            visitor.OnObjectLife(object, p->tag == lcCreated);
        return true;
    });
}

void CDoing::EnumObjects(CDoing *doing, IBufObjEnumer &enumer)
{
    if (!doing)
        return;
    const std::uint32_t mask = enumer.GetMask();
    auto &bytes = doing->m_bytes;
    doing->walkBackwards([&](std::size_t start, std::size_t length) {
        unsigned char *record = bytes.data() + start;
        const std::optional<Parsed> p = parseRecord(record, length);
        if (!p || !(p->header & mask))
            return true;
        // The enumerator sees an aligned copy of each slot; what it writes there goes back.
        auto visit = [&](std::size_t offset, int role) {
            CDataUnknown *slot = readAt<CDataUnknown *>(record + offset);
            const bool goOn = enumer.Visit(&slot, p->tag, p->kind, role);
            std::memcpy(record + offset, &slot, pointerSize);
            return goOn;
        };
        if (p->kind == drkReference) {
            if (p->oldRefAt && !visit(p->oldRefAt, 4))
                return false;
            if (p->newRefAt && !visit(p->newRefAt, 2))
                return false;
        } else if (p->kind == drkLife && p->linkedAt && !visit(p->linkedAt, 4)) {
            return false;
        }
        return visit(p->objectAt, 1);
    });
}

bool CDoing::InitFromBuffer(CDoing *doing, const unsigned char *bytes, int length)
{
    if (!doing || !bytes || length < 1 || !doing->m_bytes.empty() || !doing->m_computed.empty())
        return false;
    CDoing candidate;
    candidate.m_bytes.assign(bytes, bytes + length);
    bool wellFormed = true;
    const bool walked = candidate.walkBackwards([&](std::size_t start, std::size_t size) {
        wellFormed = parseRecord(candidate.m_bytes.data() + start, size).has_value();
        return wellFormed;
    });
    if (!walked || !wellFormed) {
        candidate.m_bytes.clear();
        return false;
    }
    doing->m_bytes = std::move(candidate.m_bytes);
    candidate.m_bytes.clear();
    doing->m_sealed = true;

    class Counter final : public IBufObjEnumer
    {
    public:
        std::uint32_t GetMask() override { return drfOld | drfNew; }
        bool Visit(CDataUnknown **slot, int, std::uint32_t, int) override
        {
            hold(*slot);
            return true;
        }
    } counter;
    EnumObjects(doing, counter);
    return true;
}

} // namespace kvx

namespace kvx {

namespace {

// One record of a buffer taken apart for conversion.
struct SourceRecord
{
    const unsigned char *start;
    std::size_t length;
    Parsed parsed;
};

// Splits `bytes` into its records, last record first, each parsed with object fields of
// `fieldSize` bytes; nothing when the bytes are not a well-formed record sequence.
std::optional<std::vector<SourceRecord>> splitBackwards(const unsigned char *bytes,
                                                        std::size_t size, std::size_t fieldSize)
{
    std::vector<SourceRecord> records;
    std::size_t end = size;
    while (end > 0) {
        if (end < wordSize)
            return std::nullopt;
        const std::uint32_t length = readAt<std::uint32_t>(bytes + end - wordSize);
        if (length == 0 || length > end)
            return std::nullopt;
        end -= length;
        std::optional<Parsed> parsed = parseRecord(bytes + end, length, fieldSize);
        if (!parsed)
            return std::nullopt;
        records.push_back({bytes + end, length, *parsed});
    }
    return records;
}

std::shared_ptr<CUndoBuf> copySide(const ValueSide &side)
{
    return std::make_shared<CUndoBuf>(side.data, static_cast<int>(side.size));
}

std::shared_ptr<CUndoBuf> copyPointer(const unsigned char *record, std::size_t offset)
{
    return std::make_shared<CUndoBuf>(record + offset, static_cast<int>(pointerSize));
}

} // namespace

bool CDoing::GetChangedValues(CDoing *doing, ChangedValues &changes, std::uint32_t mask)
{
    if (!doing || doing->m_bytes.empty())
        return false;
    // Walking newest first, every record replaces the old data of its member, so the oldest
    // record's old data stays; the new data is taken from the first (newest) record only.
    std::vector<CPduAidData> newTaken;
    auto takeNew = [&newTaken](const CPduAidData &key) {
        for (const auto &taken : newTaken) {
            if (taken == key)
                return false;
        }
        newTaken.push_back(key);
        return true;
    };
    const auto &bytes = doing->m_bytes;
    doing->walkBackwards([&](std::size_t start, std::size_t length) {
        const unsigned char *record = bytes.data() + start;
        const std::optional<Parsed> p = parseRecord(record, length);
        if (!p || !(p->header & mask) || p->kind == drkAction)
            return true;
        const CPduAidData key{p->tag, pointerAt(record, p->objectAt), p->kind};
        SMemberChanges &entry = changes[key];
        const bool wantOld = (mask & drfOld) && (p->flags & drfOld);
        const bool wantNew = (mask & drfNew) && (p->flags & drfNew) && takeNew(key);
        if (p->kind == drkValue) {
            if (wantOld)
                entry.oldData = copySide(p->oldSide);
            if (wantNew)
                entry.newData = copySide(p->newSide);
        } else if (p->kind == drkReference) {
            if (wantOld)
                entry.oldData = copyPointer(record, p->oldRefAt);
            if (wantNew)
                entry.newData = copyPointer(record, p->newRefAt);
        }
        return true;
    });
    return true;
}

bool CDoing::ConvertRecords(IBufObjConverter &converter, const unsigned char *bytes, int length)
{
    if (!bytes || length < 1)
        return false;
    const int sourceSize = converter.GetFieldSize(0);
    const int targetSize = converter.GetFieldSize(1);
    if (sourceSize < 1 || targetSize < 1)
        return false;
    // The whole buffer is checked before anything is written.
    const std::optional<std::vector<SourceRecord>> records =
        splitBackwards(bytes, static_cast<std::size_t>(length), static_cast<std::size_t>(sourceSize));
    if (!records)
        return false;

    auto write = [&converter](const unsigned char *from, std::size_t size) {
        return size == 0 || converter.Write(from, static_cast<int>(size)) == static_cast<int>(size);
    };
    std::vector<unsigned char> target(static_cast<std::size_t>(targetSize));
    for (const SourceRecord &record : *records) {
        const Parsed &p = record.parsed;
        std::size_t fields[4];
        std::size_t count = 0;
        for (std::size_t at : {p.objectAt, p.oldRefAt, p.newRefAt, p.linkedAt}) {
            if (at)
                fields[count++] = at;
        }
        const std::int64_t grown = static_cast<std::int64_t>(record.length) +
                                   static_cast<std::int64_t>(count) * (targetSize - sourceSize);
        if (grown < static_cast<std::int64_t>(2 * wordSize) || grown > INT32_MAX)
            return false;
        // The fields lie in increasing order: object, old, new reference, linked object.
        std::size_t copied = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!write(record.start + copied, fields[i] - copied))
                return false;
            if (!converter.ConvertField(record.start + fields[i], target.data()) ||
                !write(target.data(), target.size()))
                return false;
            copied = fields[i] + static_cast<std::size_t>(sourceSize);
        }
        if (!write(record.start + copied, record.length - wordSize - copied))
            return false;
        const auto newLength = static_cast<std::uint32_t>(grown);
        if (!write(reinterpret_cast<const unsigned char *>(&newLength), wordSize))
            return false;
    }
    return true;
}

bool CDoing::ConvertRecords(CDoing *doing, IBufObjConverter &converter)
{
    if (!doing || doing->m_bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    return ConvertRecords(converter, doing->m_bytes.data(), static_cast<int>(doing->m_bytes.size()));
}

} // namespace kvx
