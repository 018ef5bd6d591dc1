#pragma once

// CFieldOwnerChanges: the fields that came to be kept per box in one batch, as one walk of a
// sub-chart hands them to each box (CScenarioNotices::FieldOwnersChangingFrom). A box that
// enters an empty value in its table for every one of them records them as one undo item that
// shares the walk's list of field ids (counted: each record holds the list until it is freed),
// instead of one item a field.

#include <cstdint>
#include <optional>
#include <vector>

namespace kvx {

class CDataUnknown;
class XObj;

/// One field's change of owner: the field, its id, its new owner and the owner it had.
struct CFieldOwnerChange
{
    XObj *fieldDef;
    int fieldDefId;
    int newOwner;
    int oldOwner;
    bool isFieldDef; ///< whether `fieldDef` is a field definition (else the change does nothing)
};

class CFieldOwnerChanges
{
public:
    explicit CFieldOwnerChanges(std::vector<CFieldOwnerChange> changes);
    ~CFieldOwnerChanges();
    CFieldOwnerChanges(const CFieldOwnerChanges &) = delete;
    CFieldOwnerChanges &operator=(const CFieldOwnerChanges &) = delete;

    const std::vector<CFieldOwnerChange> &Changes() const { return m_changes; }
    /// Whether no field comes twice (a box may then take them all as one item).
    bool Distinct() const { return m_distinct; }
    /// The lowest field id of the changes.
    int LowestId() const { return m_lowestId; }
    /// Whether new values take a link from the design, asked of the first box's factory once a
    /// walk (the design does not change while the boxes take the fields).
    std::optional<bool> &DesignLink() { return m_designLink; }

    /// The data of a box's undo item entering empty values for `ids`, held once for the
    /// caller: the walk's shared list when they are all of the changes, else a list of their
    /// own. The caller lets it go (Let) once the item is recorded, which holds it again.
    std::intptr_t Hold(const std::vector<int> &ids);
    static void Let(std::intptr_t data);
    /// The undo item's action: 1024 recorded (the list counted once more), 2 redo (the empty
    /// values entered again), 1 undo (the box's values of the fields taken out), 0 freed.
    static std::intptr_t Replay(int code, CDataUnknown *object, std::int32_t context,
                                std::intptr_t data);

private:
    struct List;

    std::vector<CFieldOwnerChange> m_changes;
    bool m_distinct = true;
    int m_lowestId = 0;
    std::optional<bool> m_designLink;
    List *m_shared = nullptr;
};

} // namespace kvx
