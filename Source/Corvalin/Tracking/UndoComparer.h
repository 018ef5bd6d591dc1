#pragma once

// CUndoComparer, CItemUndoComparer: find the earlier tracked change that a new edit or move
// continues. A comparer takes a key (property, object, record operation) from the first
// matching record of its item's doings: for an edit the first field value a record changed,
// for a move the first box whose manager reference changed. Another item matches when it is a
// plain change (its doings, one per chart the change reached, all of the change's own kind)
// and its first doing's first matching record names the same object.

#include "Corvalin/Undo/Doing.h"

#include <QString>

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CTrackDoing;
class CTrackItem;

class CUndoComparer
{
public:
    /// What a comparer looks for: a record's (property, object, operation); set once it has an
    /// object.
    struct SKey
    {
        int property = 0;
        CDataUnknown *object = nullptr;
        int operation = 0;
        bool IsSet() const { return object != nullptr; }
    };

    /// Picks the first record of a step that a comparer of `kind` keys on (only records'
    /// own objects count): a field value for an edit, a box's manager reference for a move.
    class CCmp final : public IBufObjEnumer
    {
    public:
        explicit CCmp(int kind)
            : m_kind(kind)
        {}
        std::uint32_t GetMask() override { return drfOld | drfNew; }
        bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override;
        const SKey &Found() const { return m_found; }

    private:
        int m_kind;
        SKey m_found;
    };

    explicit CUndoComparer(int kind)
        : m_kind(kind)
    {}
    virtual ~CUndoComparer() = default;
    CUndoComparer(const CUndoComparer &) = delete;
    CUndoComparer &operator=(const CUndoComparer &) = delete;

    virtual bool Matches(CTrackItem *item) = 0;

    int Kind() const { return m_kind; }
    const SKey &Key() const { return m_key; }
    /// The key `doing`'s live step gives a comparer of `kind`; unset without a step or a match.
    static SKey KeyOf(CTrackDoing *doing, int kind);
    /// The key recorded step `step` gives a comparer of `kind`; unset without a match.
    static SKey KeyOfStep(CDoing *step, int kind);
    /// Whether `found` names what `wanted` names for changes of `kind`: the same object, and
    /// for edits the same property where either is property 99.
    static bool SameTarget(const SKey &found, const SKey &wanted, int kind);

protected:
    std::int32_t m_kind;
    QString m_text;
    SKey m_key;
};

class CItemUndoComparer final : public CUndoComparer
{
public:
    /// Keyed on the first of `item`'s doings (in list order) that gives a key.
    explicit CItemUndoComparer(CTrackItem *item);
    /// Keyed on `key` for an item of flags `kind` not made yet (its recorded steps gave the
    /// key): matches what that item would match.
    CItemUndoComparer(int kind, const SKey &key);

    /// True for another plain item of the same change kind (edit or move) whose first doing's
    /// key names the same target.
    bool Matches(CTrackItem *other) override;

private:
    CTrackItem *m_item;
};

} // namespace kvx
