#pragma once

// CDesignItem: the smallest unit of a design, one persistent object that holds one property of
// one kind (the box style of a box design, the text style of a field...). Its id is the kind
// it designs, so that a design list keys its items by kind. Seen from outside, its head is a
// design-item style (kind 26): the kind it holds (-1 for none) and that property's
// defined-members word.
//
// Every change arrives as a record through ExchAttr (record 26 the kind, record 36 the member
// mask), which records it for undo before it takes effect. A kind this engine cannot make a
// property of is refused there, so no later step meets an item whose kind has no handling.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChEasyDesign.h"

#include <cstdint>

namespace kvx {

class CDesignItem : public CDataTNamed, public XChEasyDesign
{
public:
    static constexpr int kindTag = 26;
    static constexpr int membersTag = 36;

    CDesignItem(CDataUnknown *holder, int id);

    /// The kind held (-1 for none) and its defined-members word (0 for none).
    EXProperty HeldKind() const;
    std::int32_t HeldMembers() const;
    /// The item's own property (null while it holds none); not a copy.
    XProperty *HeldProp() const { return m_prop.Get(); }

    // XChEasyDesign
    int GetId() override;

    // XDataUnknown
    int GetClassId() override;
    /// Kind 26 (the head) or the item's own kind; false and both words 0 otherwise.
    bool GetProp(XProperty *property, bool mode) override;
    /// Kind 26 changes the kind and member mask, the item's own kind its values.
    void SetProp(XProperty *property) override;
    /// Records 26 and 36; any other record, a name among them, is dropped. Always 0.
    int ExchAttr(int tag, const void *data, int count) override;

    // CDataHolded
    void WriteOwnFields(XAction &action) override;

protected:
    ~CDesignItem() override;

private:
    void changeKind(std::int32_t kind);
    void changeMembers(std::int32_t word);
    void changeValues(XProperty &given);
    /// Whether the item lies in a list that keeps every member of its items defined.
    bool keepsAllMembers() const;
    void notifyChanged();

    XPtr<XProperty> m_prop;
};

} // namespace kvx
