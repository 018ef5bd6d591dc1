#pragma once

// CTopLevelCollections: the project's top-level children, one collection per class: field
// definitions in their order (and by id), the classes kept in insertion order, the classes kept
// by id, and the single built-in slots (tracking, the three built-in indexes, the defaults, the
// clamping item -1). Every entry holds one reference. Parameters are kept apart
// (CProjectParameters); the shared formats by the format cache.

#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataUnknown;

class CTopLevelCollections
{
public:
    using ObjectList = std::vector<XPtr<CDataUnknown>>;
    using ObjectMap = std::map<int, XPtr<CDataUnknown>>;

    enum ESlot : int {
        slotTracking,
        slotIndex1,
        slotIndex2,
        slotIndex3,
        slotFieldCtgDefaults,
        slotDrawingDefaults,
        slotClampingItem,
        slotCount
    };
    /// The slot of a built-in object of that class and id; -1 for anything else.
    static int SlotOf(int classId, int id);
    /// The classes kept by id.
    static bool IsMapClass(int classId);
    /// The classes kept in insertion order (and placed by moves).
    static bool IsListClass(int classId);
    /// The lists whose order moves may change: every list but the authors'.
    static bool IsOrderedListClass(int classId);

    /// Files a child; false when it has no place here or its place is taken (two field
    /// definitions or two list entries never share an id).
    bool Accept(CDataUnknown *child);
    /// Takes the child out of its collection; false when it was not there.
    bool Take(CDataUnknown *child);
    /// The child of that class and id, or null.
    CDataUnknown *Find(int classId, int id) const;
    /// The field definition of that id, or null: Find for field definitions, which every new
    /// field value asks for its own. The latest ones found are remembered (by id), until a
    /// field definition is filed or taken out.
    CDataUnknown *FieldDef(int id) const;
    /// Counts up whenever a box design may have been filed or taken out (its list handed out
    /// for change included), so that an answer about the box designs can be remembered.
    std::uint64_t BoxDesignChanges() const { return m_boxDesignChanges; }
    /// The children of a class in the order a listing shows them.
    ObjectList Children(int classId) const;
    std::size_t Count() const;
    /// Empties every collection and the designations of the built-in shared objects, handing
    /// out what was filed (field definitions last, in their order).
    ObjectList TakeAll();

    XPtr<CDataUnknown> &Slot(int slot) { return m_slots[slot]; }
    const XPtr<CDataUnknown> &Slot(int slot) const { return m_slots[slot]; }
    /// The field definitions in their order.
    ObjectList &FieldOrder() { return m_fieldOrder; }
    const ObjectList &FieldOrder() const { return m_fieldOrder; }
    /// The insertion-ordered list of a class (made empty when there is none).
    ObjectList &List(int classId);
    /// The list of a class, or null when the class has none.
    const ObjectList *FindList(int classId) const;
    /// The by-id map of a class, or null when the class has none.
    const ObjectMap *FindMap(int classId) const;
    ObjectMap &Map(int classId)
    {
        forgetFieldDefs(); // what the caller does with the map is not known here
        return m_maps[classId];
    }

    /// The recipients of a field definition's changes, in the order they hear of them: the
    /// field definitions (when asked), box designs, expression groups (when asked), profiles,
    /// reports (when asked), the built-in indexes, indexes, summaries and scenarios.
    ObjectList FieldEventRecipients(bool fieldDefs, bool groupsAndReports) const;

    /// The built-in criteria and expression group, which Clear keeps as the same objects.
    XPtr<CDataUnknown> &BuiltInCriteria() { return m_builtInCriteria; }
    XPtr<CDataUnknown> &BuiltInExpGroup() { return m_builtInExpGroup; }

    /// The hierarchy the user works in (null for none) and the place in it, a copy.
    CDataUnknown *CurrentHierarchy() const { return m_currentHierarchy.Get(); }
    const XVariant &CurrentPlace() const { return m_currentPlace; }
    /// A null hierarchy clears both; a null place an empty one.
    void SetCurrent(CDataUnknown *hierarchy, const XVariant *place);

private:
    struct FieldDefMemo
    {
        int id = 0;
        CDataUnknown *fieldDef = nullptr; ///< uncounted: the map holds it while it is here
    };
    /// Room for the few dozen definitions of a project numbered in a row, each in a slot of
    /// its own: the writers and readers of persons' values ask for each of them in turn.
    static constexpr std::size_t fieldDefMemoSlots = 64;

    void forgetFieldDefs() const noexcept { m_fieldDefMemo.fill(FieldDefMemo{}); }

    std::map<int, ObjectMap> m_maps; ///< class -> id -> object
    ObjectList m_fieldOrder;         ///< field definitions in order
    std::map<int, ObjectList> m_lists;
    XPtr<CDataUnknown> m_slots[slotCount];
    XPtr<CDataUnknown> m_builtInCriteria;
    XPtr<CDataUnknown> m_builtInExpGroup;
    XPtr<CDataUnknown> m_currentHierarchy;
    XVariant m_currentPlace;
    std::uint64_t m_boxDesignChanges = 0;
    /// Field definitions found lately, each in the slot of its id.
    mutable std::array<FieldDefMemo, fieldDefMemoSlots> m_fieldDefMemo{};
};

} // namespace kvx
