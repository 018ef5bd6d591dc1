#pragma once

// CDesignItem: the smallest unit of a design, one persistent object that holds one property of
// one kind (the box style of a box design, the text style of a field...). Its id is the kind
// it designs, so that a design list keys its items by kind. Seen from outside, its head is a
// design-item style (kind 26): the kind it holds (-1 for none) and that property's
// defined-members word.
//
// Every change arrives as a record through ExchAttr (record 26 the kind, record 36 the member
// mask, the kind's own records for its values), which records it for undo before it takes
// effect. Members the item's property marks as not changeable (its changeable mask, which a
// design fill narrows) are neither offered by GetProp nor changed by SetProp. How each kind's
// values travel is told by its entry in CDesignKinds; values that the
// project shares as format objects are held as references to those objects. A kind without an
// entry is refused there, so no later step meets an item whose kind has no handling.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChEasyDesign.h"

#include <cstdint>
#include <utility>

namespace kvx {

class CDataFactory;

class CDesignItem : public CDataTNamed, public XChEasyDesign
{
public:
    static constexpr int kindTag = 26;
    static constexpr int membersTag = 36;
    /// The records of the three references to shared formats.
    static constexpr int refTags[3] = {58, 74, 90};
    static constexpr int refCount = 3;

    CDesignItem(CDataUnknown *holder, int id);

    /// The kind held (-1 for none) and its defined-members word (0 for none).
    EXProperty HeldKind() const;
    std::int32_t HeldMembers() const;
    /// The item's own property (null while it holds none), to read: an item made as a copy of
    /// another shares the other's property until one of them changes it.
    const XProperty *HeldProp() const { return m_prop.Get(); }
    /// The item's own property (null while it holds none), to change: one shared with another
    /// item is copied first, so that the change stays this item's. Every writer goes through it.
    XProperty *OwnProp();
    /// The shared format held in reference `index` (0 to 2); null for none.
    XObj *HeldRef(int index) const;

    // For the kind handlers: the item's state as its records set it.
    /// Makes the property of `kind` with the kind's defaults when the item holds none.
    void EnsureHeldProp(EXProperty kind);
    /// Holds `object` (or none) in reference `index`.
    void HoldRef(int index, XObj *object);
    /// Holds `property` as the item's own (a kept start of its kind).
    void HoldProp(XPtr<XProperty> property) { m_prop = std::move(property); }
    /// Takes the values of every member of `values` (a property of the held kind) into the
    /// item's property, its defined-members word left alone, and raises the item's change
    /// notification. For kinds without records of their own, which record such a change as a
    /// whole.
    void ApplyValues(const XProperty &values);
    /// Runs the kind's Init again (after the property was filled directly), so that the
    /// references follow the property.
    void Reinit();

    // For a design fill, which makes an item whole before it attaches, so that its creation is
    // its only record and undo and redo take it out and bring it back as it was made.
    /// Takes the start of `kind` into an item that holds none and is not attached yet, as a
    /// kind record would, with nothing recorded or announced. False for a kind no item may
    /// hold.
    bool StartUnattached(EXProperty kind);
    /// Takes what `source` holds (its property, shared until either item changes it, and the
    /// shared formats it refers to) into an item that holds no kind and is not attached yet.
    /// False, nothing taken, when the source holds nothing, leaves members undefined, or holds
    /// a kind whose items keep more than their property and references.
    bool CopyUnattached(const CDesignItem &source);
    /// Tells the object that shows the item that the item holds a new look.
    void AnnounceLook() { notifyChanged(HeldKind()); }

    // XChEasyDesign
    int GetId() override;

    // XDataUnknown
    int GetClassId() override;
    CDesignItem *AsDesignItem() override { return this; }
    /// The engine's design item that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CDesignItem *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsDesignItem() : nullptr;
    }
    /// Kind 26 (the head) or the item's own kind; false and both words 0 otherwise.
    bool GetProp(XProperty *property, bool mode) override;
    /// Kind 26 changes the kind and member mask, the item's own kind its values.
    void SetProp(XProperty *property) override;
    /// Records 26 and 36 and the kind's own records; a name is never taken. Always 0.
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    /// Attaching and detaching are recorded for undo; an item the project holds tells the
    /// project when it leaves.
    bool Attach() override;
    void Detach() override;

    // CDataHolded
    /// The shared formats the item's records name, so that they stand ahead of it.
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    /// Records 26 and 36, then the kind's records for the writer's file version.
    void WriteOwnFields(XAction &action) override;

protected:
    ~CDesignItem() override;

private:
    friend struct CDesignItemFields;

    void changeKind(std::int32_t kind);
    void changeMembers(std::int32_t word);
    void changeValues(XProperty &given);
    /// Records what the item holds as old values, before its kind or member mask changes.
    void snapshot();
    void clearRefs();
    /// Whether the item lies in a list that keeps every member of its items defined.
    bool keepsAllMembers() const;
    /// Tells the object that shows the item that it changed (for `kind`, the kind changed).
    void notifyChanged(std::int32_t kind);
    /// The notice to a chart that holds the item; false when no chart or rule item holds it.
    bool notifyChart(CDataFactory &factory, std::int32_t kind);

    XPtr<XProperty> m_prop;
    XPtr<XObj> m_refs[refCount];
};

} // namespace kvx
