#include "Corvalin/Undo/Doing.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/DoingRecord_p.h"
#include "Corvalin/Undo/DoingWalk_p.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace kvx {

namespace {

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

// Hands one side of a value record to the object. The data is copied into aligned storage
// first (records are packed), and a text gets its terminating zero, so that the object may
// read the value in place whatever the record's position.
void writeSide(CDataUnknown *object, int tag, const doingrecord::ValueSide &side)
{
    if (!object || (side.size == 0 && AttrElementSize(AttrTypeOf(tag)) == 0))
        return; // a member without data, or a structural tag: nothing to write
    const std::size_t words = (side.size + sizeof(std::uint64_t)) / sizeof(std::uint64_t) + 1;
    // Most values are numbers and short texts: those need no allocation.
    std::uint64_t small[32];
    std::vector<std::uint64_t> large;
    std::uint64_t *aligned = small;
    if (words > std::size(small)) {
        large.resize(words);
        aligned = large.data();
    }
    std::memset(aligned, 0, words * sizeof(std::uint64_t));
    if (side.size)
        std::memcpy(aligned, side.data, side.size);
    object->ExchAttr(tag, aligned, side.count);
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

namespace doing_chunks {

// The first chunk is small, as most steps record a few changes; each next one doubles, up to
// a size whose allocation the system serves from fresh pages.
constexpr std::size_t firstChunk = 256;
constexpr std::size_t largestChunk = std::size_t{1} << 20;
// A sealed doing gives back the unused end of its last chunk when it is at least this large.
constexpr std::size_t keptSlack = 4096;

} // namespace doing_chunks

std::size_t CDoing::HeldBytes() const
{
    std::size_t count = 0;
    for (const Chunk &chunk : m_chunks)
        count += chunk.size;
    return count;
}

void CDoing::beginRecord()
{
    m_recordStart = m_chunks.empty() ? 0 : m_chunks.back().size;
}

void CDoing::reserve(std::size_t size)
{
    if (!m_chunks.empty() && m_chunks.back().capacity - m_chunks.back().size >= size)
        return;
    // The record begun so far moves to the new chunk, so that no record spans two.
    const std::size_t begun = m_chunks.empty() ? 0 : m_chunks.back().size - m_recordStart;
    const std::size_t next =
        m_chunks.empty() ? doing_chunks::firstChunk
                         : std::min(m_chunks.back().capacity * 2, doing_chunks::largestChunk);
    Chunk chunk;
    chunk.capacity = std::max(next, begun + size);
    chunk.bytes = std::make_unique_for_overwrite<unsigned char[]>(chunk.capacity);
    if (begun) {
        Chunk &last = m_chunks.back();
        std::memcpy(chunk.bytes.get(), last.bytes.get() + m_recordStart, begun);
        last.size = m_recordStart;
        chunk.size = begun;
    }
    if (!m_chunks.empty() && m_chunks.back().size == 0)
        m_chunks.back() = std::move(chunk);
    else
        m_chunks.push_back(std::move(chunk));
    m_recordStart = 0;
}

void CDoing::putBytes(const void *bytes, std::size_t size)
{
    reserve(size);
    Chunk &last = m_chunks.back();
    if (bytes)
        std::memcpy(last.bytes.get() + last.size, bytes, size);
    else
        std::memset(last.bytes.get() + last.size, 0, size);
    last.size += size;
}

void CDoing::putVarint(std::uint64_t value)
{
    unsigned char bytes[10];
    putBytes(bytes, doingrecord::putVarint(value, bytes));
}

std::size_t CDoing::putData(int tag, const void *data, int count)
{
    const int type = AttrTypeOf(tag);
    const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
    std::size_t size = element;
    std::size_t stored = 0;
    if (AttrIsCounted(type)) {
        if (!data || count < 0)
            count = 0;
        // A text given without a count ends at its terminating zero.
        if (type == atText && count == 0 && data) {
            const auto *text = static_cast<const char16_t *>(data);
            while (text[count])
                ++count;
        }
        putVarint(static_cast<std::uint32_t>(count));
        stored = doingrecord::wordSize;
        size = element * static_cast<std::size_t>(count);
    }
    if (size != 0)
        putBytes(data, size);
    return stored + size;
}

void CDoing::endRecord(std::size_t storedLength)
{
    const std::size_t body = m_chunks.back().size - m_recordStart;
    const std::size_t trailer = doingrecord::trailerSize(body);
    unsigned char bytes[5];
    doingrecord::putTrailer(body + trailer, trailer, bytes);
    putBytes(bytes, trailer);
    m_storedBytes += storedLength;
}

void CDoing::RecordValue(CDataUnknown *object, int tag, const void *oldData, int oldCount,
                         const void *newData, int newCount)
{
    const std::uint32_t flags = (oldData ? drfOld : 0u) | (newData ? drfNew : 0u);
    if (m_sealed || !object || !flags)
        return;
    beginRecord();
    put(doingrecord::heldHead(doingrecord::hfValue, flags));
    put(object);
    putVarint(doingrecord::zigzag(tag));
    // Header, object, tag and length in the stored form, then each side's count and data.
    std::size_t stored = 3 * doingrecord::wordSize + doingrecord::pointerSize;
    if (oldData)
        stored += putData(tag, oldData, oldCount);
    if (newData)
        stored += putData(tag, newData, newCount);
    endRecord(stored);
    hold(object);
}

void CDoing::RecordReference(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                             CDataUnknown *newRef, std::uint32_t flags)
{
    flags &= drfOld | drfNew;
    if (m_sealed || !object || !flags)
        return;
    // A side that is null holds no pointer (a link made from nothing, or let go).
    const bool oldNull = (flags & drfOld) && !oldRef;
    const bool newNull = (flags & drfNew) && !newRef;
    beginRecord();
    put(static_cast<unsigned char>(doingrecord::heldHead(doingrecord::hfReference, flags) |
                                   (oldNull ? doingrecord::heldOldNull : 0) |
                                   (newNull ? doingrecord::heldNewNull : 0)));
    put(object);
    putVarint(doingrecord::zigzag(tag));
    std::size_t stored = 3 * doingrecord::wordSize + doingrecord::pointerSize;
    if (flags & drfOld) {
        if (!oldNull)
            put(oldRef);
        stored += doingrecord::pointerSize;
    }
    if (flags & drfNew) {
        if (!newNull)
            put(newRef);
        stored += doingrecord::pointerSize;
    }
    endRecord(stored);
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
    // An object's own Attach (or Detach) notes its arrival (departure), and the factory that
    // inserts (deletes) it notes it again right after: one record is the whole creation.
    if (repeatsNewestLife(object, code))
        return;
    beginRecord();
    put(doingrecord::heldHead(code == lcCreated ? doingrecord::hfCreated : doingrecord::hfDeleted,
                              drfOld | drfNew));
    put(object);
    endRecord(3 * doingrecord::wordSize + doingrecord::pointerSize);
    hold(object);
}

bool CDoing::repeatsNewestLife(const CDataUnknown *object, int code) const
{
    // No record spans two chunks, and a chunk is only made for a record: the newest record
    // ends the last chunk. A held creation or deletion is its head, its object and its
    // one-byte length.
    constexpr std::size_t lifeSize = doingrecord::heldLifeSize;
    if (m_chunks.empty() || m_chunks.back().size < lifeSize)
        return false;
    const unsigned char *record = m_chunks.back().bytes.get() + m_chunks.back().size - lifeSize;
    if (record[lifeSize - 1] != lifeSize)
        return false;
    const CDataUnknown *named = nullptr;
    std::memcpy(&named, record + 1, sizeof named);
    const unsigned form = code == lcCreated ? doingrecord::hfCreated : doingrecord::hfDeleted;
    return record[0] == doingrecord::heldHead(form, drfOld | drfNew) && named == object;
}

void CDoing::RecordRuleLink(CDataUnknown *holder, CDataUnknown *linked, std::int32_t state)
{
    if (m_sealed || !holder)
        return;
    beginRecord();
    put(doingrecord::heldHead(doingrecord::hfRuleLink, drfOld | drfNew));
    put(holder);
    put(linked);
    putVarint(doingrecord::zigzag(state));
    endRecord(4 * doingrecord::wordSize + 2 * doingrecord::pointerSize);
    hold(holder);
    hold(linked);
}

void CDoing::RecordAction(CDataUnknown *object, std::int32_t context, DoingActionFn fn,
                          std::intptr_t data)
{
    if (m_sealed || !fn)
        return;
    const std::intptr_t kept = fn(drkAction, object, context, data);
    beginRecord();
    put(doingrecord::heldHead(doingrecord::hfAction, drfOld | drfNew));
    put(object);
    put(context);
    put(fn);
    put(kept);
    endRecord(3 * doingrecord::wordSize + doingrecord::pointerSize + sizeof fn + sizeof kept);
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

void CDoing::Defer(CDataUnknown *object, DoingDeferredFn fn)
{
    if (m_sealed || !object || !fn)
        return;
    hold(object);
    m_deferred.emplace_back(object, fn);
}

void CDoing::settleDeferred(CDoing *into)
{
    // A deferred writer may put off nothing more, but it must not walk a list that grows.
    while (!m_deferred.empty()) {
        for (const auto &[object, fn] : std::exchange(m_deferred, {})) {
            fn(object, into);
            drop(object);
        }
    }
}

bool CDoing::Seal()
{
    if (!m_sealed)
        settleDeferred(this);
    m_sealed = true;
    if (!m_chunks.empty() && m_chunks.back().size == 0)
        m_chunks.pop_back();
    if (!m_chunks.empty() &&
        m_chunks.back().capacity - m_chunks.back().size >= doing_chunks::keptSlack) {
        // Only the last chunk is copied, never what came before it.
        Chunk &last = m_chunks.back();
        auto trimmed = std::make_unique_for_overwrite<unsigned char[]>(last.size);
        std::memcpy(trimmed.get(), last.bytes.get(), last.size);
        last.bytes = std::move(trimmed);
        last.capacity = last.size;
    }
    m_chunks.shrink_to_fit();
    return !m_chunks.empty();
}

bool CDoing::Absorb(CDoing &later)
{
    if (&later == this || !m_sealed || !later.m_sealed)
        return false;
    // Records never span chunks: the later chunks walk on from where these end.
    for (Chunk &chunk : later.m_chunks)
        m_chunks.push_back(std::move(chunk));
    later.m_chunks.clear();
    m_storedBytes += std::exchange(later.m_storedBytes, 0);
    for (Computed &entry : later.m_computed) {
        auto found = m_computedIndex.find(entry.object);
        if (found == m_computedIndex.end()) {
            // Its hold comes with it.
            m_computedIndex.emplace(entry.object, m_computed.size());
            m_computed.push_back(std::move(entry));
            continue;
        }
        auto &values = m_computed[found->second].values;
        for (auto &value : entry.values) {
            const bool known = std::any_of(values.begin(), values.end(), [&](const auto &kept) {
                return kept.first == value.first;
            });
            if (!known)
                values.push_back(std::move(value));
        }
        drop(entry.object);
    }
    later.m_computed.clear();
    later.m_computedIndex.clear();
    return true;
}

void CDoing::replay(unsigned char *record, std::size_t length, int mode)
{
    const std::optional<doingrecord::Parsed> parsed = doingrecord::parseHeld(record, length);
    if (!parsed)
        return;
    const doingrecord::Parsed &p = *parsed;
    CDataUnknown *object = doingrecord::pointerAt(record, p.objectAt);
    CDataUnknown *oldRef = doingrecord::pointerAt(record, p.oldRefAt);
    CDataUnknown *newRef = doingrecord::pointerAt(record, p.newRefAt);
    const bool forwards = mode == dmRedo;

    if (mode == dmFree) {
        if (p.kind == drkAction && p.fn)
            p.fn(0, object, p.context, p.data);
        drop(object);
        drop(oldRef);
        drop(newRef);
        drop(doingrecord::pointerAt(record, p.linkedAt));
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
            object->ExchAttr(lcRuleLink, doingrecord::pointerAt(record, p.linkedAt), state);
        } else if (factory) {
            // Redo of a creation and undo of a deletion bring the object back. An arrival or a
            // departure may be noted twice in one step (by the factory and by the object's own
            // attach or detach); only the first replay changes anything, or the holder would
            // take the object twice and keep it after its next deletion.
            if ((p.tag == lcCreated) == forwards) {
                if (object->IsDeleted())
                    factory->AttachObject(object);
            } else if (!object->IsDeleted()) {
                factory->DetachObject(object);
            }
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
        settleDeferred(nullptr);
        std::vector<Computed> computed = std::move(m_computed);
        m_computed.clear();
        m_computedIndex.clear();
        for (auto &entry : computed)
            drop(entry.object);
    }

    if (mode == dmRedo) {
        // Lengths trail their records: each chunk is split backwards, then played forwards.
        std::vector<std::pair<unsigned char *, std::size_t>> records;
        for (Chunk &chunk : m_chunks) {
            records.clear();
            std::size_t end = chunk.size;
            while (end > 0) {
                const std::size_t length = doingrecord::heldLengthBefore(chunk.bytes.get(), end);
                if (length == 0)
                    return;
                end -= length;
                records.emplace_back(chunk.bytes.get() + end, length);
            }
            if (end != 0)
                return;
            for (auto it = records.rbegin(); it != records.rend(); ++it)
                replay(it->first, it->second, mode);
        }
        return;
    }
    if (mode != dmUndo && mode != dmFree)
        return;
    walkBackwards([this, mode](unsigned char *record, std::size_t length) {
        replay(record, length, mode);
        return true;
    });
    if (mode == dmFree) {
        m_chunks.clear();
        m_chunks.shrink_to_fit();
        m_storedBytes = 0;
    }
}

void CDoing::EnumChanges(XDoingVisitor &visitor)
{
    for (auto &entry : m_computed) {
        for (auto &value : entry.values)
            visitor.OnMemberChanged(entry.object, value.first);
    }
    walkBackwards([&visitor](const unsigned char *record, std::size_t length) {
        const std::optional<doingrecord::Parsed> p = doingrecord::parseHeld(record, length);
        if (!p)
            return true;
        CDataUnknown *object = doingrecord::pointerAt(record, p->objectAt);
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
    doing->walkBackwards([&](unsigned char *record, std::size_t length) {
        const std::optional<doingrecord::Parsed> p = doingrecord::parseHeld(record, length);
        if (!p || !(p->header & mask))
            return true;
        // The enumerator sees an aligned copy of each slot; what it writes there goes back.
        auto visit = [&](std::size_t offset, int role) {
            CDataUnknown *slot = doingrecord::readAt<CDataUnknown *>(record + offset);
            const bool goOn = enumer.Visit(&slot, p->tag, p->kind, role);
            std::memcpy(record + offset, &slot, doingrecord::pointerSize);
            return goOn;
        };
        // A null side the record holds no slot for is visited as a null slot of its own
        // (what the enumerator writes there stays out of the record).
        auto visitNull = [&](int role) {
            CDataUnknown *none = nullptr;
            return enumer.Visit(&none, p->tag, p->kind, role);
        };
        if (p->kind == drkReference) {
            if (p->oldRefNull ? !visitNull(4) : (p->oldRefAt && !visit(p->oldRefAt, 4)))
                return false;
            if (p->newRefNull ? !visitNull(2) : (p->newRefAt && !visit(p->newRefAt, 2)))
                return false;
        } else if (p->kind == drkLife && p->linkedAt && !visit(p->linkedAt, 4)) {
            return false;
        }
        return visit(p->objectAt, 1);
    });
}

bool CDoing::InitFromBuffer(CDoing *doing, const unsigned char *bytes, int length)
{
    if (!doing || !bytes || length < 1 || !doing->m_chunks.empty() || !doing->m_computed.empty())
        return false;
    if (!doing->holdStored(bytes, static_cast<std::size_t>(length)))
        return false;
    doing->Seal();

    // Every record is counted, a record with neither side flagged too: freeing drops the objects
    // of every record.
    class Counter final : public IBufObjEnumer
    {
    public:
        std::uint32_t GetMask() override { return ~0u; }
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
