#pragma once

// CDesignList: the design items of one subject, one item per property kind, keyed by kind.
// Lists live in design maps: the list of id -1 carries the look of the element itself, every
// further list the look of one field (its id is the field definition's id). Lists under a
// rule item, or under a box design that a rule item or the project holds, hold easy designs
// and get a key number from the project.

#include "Corvalin/Model/ChildContainers.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/DesignDefaultItems.h"
#include "Smorvale/Model/XChDesignMap.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDesignItem;

class CDesignList : public CDataTNamed, public XChDesignEntry, public IDesignDefaultItems
{
public:
    CDesignList(CDataUnknown *holder, int id);

    /// The class of the items the list holds: easy designs or plain design items.
    int ItemClass() const { return m_itemClass; }
    /// The list's key number in the project; -1 without one.
    std::int32_t KeyNumber() const { return m_keyNumber; }

    /// The item of that kind into `out`; false and null when there is none.
    bool FindItem(int kind, XPtr<CDesignItem> *out) const;
    /// The item of that kind, made (holding the kind's defaults) when the list has none; null
    /// when the kind cannot be made or the item is refused.
    XPtr<CDesignItem> EnsureItem(EXProperty kind);
    /// For a design fill: a new item of `kind`, not attached yet and holding no kind; null when
    /// the list holds an item of that kind or is deleted. Attaching files it under its kind.
    XPtr<CDesignItem> NewUnattachedItem(EXProperty kind);
    // IDesignDefaultItems: EnsureItem for a box
    XPtr<CDataUnknown> EnsureItemOf(EXProperty kind) override;
    /// Makes sure the list holds an item of `kind` and sets the members it defines, as one
    /// undoable step. False, `out` emptied and nothing changed, for a kind the list may not
    /// hold (see AllowedKinds) or when no item can be made. `out` may be null.
    bool SetItem(XPtr<CDesignItem> *out, EXProperty kind, std::int32_t members);
    /// The kinds the list may hold: a default list those of a position (of a profile, inside
    /// one), a field list those of its field's type; a list under a rule those the rule names.
    std::vector<int> AllowedKinds();

    // XChDesignEntry
    bool FindProp(EXProperty kind, XPtr<CDataUnknown> *out) override;

    // XProped
    /// A list answers no property itself: it hands on a copy of what each of its items holds,
    /// in kind order, through the selector and the filter. The mode is not used.
    void EnumProps(bool mode, IXPropSink *sink, IXPropSelector *selector,
                   IXPropFilter *filter) override;

    // XDataUnknown
    int GetClassId() override;
    CDesignList *AsDesignList() override { return this; }
    /// The engine's design list that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CDesignList *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsDesignList() : nullptr;
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    /// Takes a design item under its kind. A different item under a kind already held is
    /// refused: the one held stays, and nothing is left attached outside the list.
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    /// Attaching and detaching are recorded for undo.
    bool Attach() override;
    void Detach() override;
    std::int64_t GetKey64() override;
    /// A list of rules' looks takes the key number its record stored; other lists have none.
    void SetKeyNumber(int number) override;

    // CDataHolded
    /// The items in kind order, those the target file version knows.
    void WriteChildren(XAction &action) override;

protected:
    ~CDesignList() override;

private:
    CChildMap<CDesignItem> m_items;
    int m_itemClass;
    std::int32_t m_keyNumber = -1;
};

} // namespace kvx
