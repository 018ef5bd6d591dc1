#pragma once

// CClampingItem: one rule of a rule set, answering to one criteria (the item's id is the
// criteria's). It holds a reference group to that criteria (whose expression is the rule's
// condition), the look the rule gives (a box design, or for a hierarchy's chart rules a design
// list), and its flags, bit 0 saying whether the rule is on. What a rule may give depends on
// where its rule set sits; the item's matter carries that difference.

#include "Corvalin/Designs/DesignListKinds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChDesign.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class IItemMatter;
class CDataFactory;
class CDesignItem;
class CRefGroup;
template <class T> class TClassCreator;

class CClampingItem final : public XChClampingItem, public CDataHolded, public IDesignListKinds
{
public:
    friend class TClassCreator<CClampingItem>;

    /// Stored records and the records the holder is asked to run.
    enum ETag : int {
        tagFlags = 16,     ///< byte: bit 0 the rule is on
        tagLineMask = 36,  ///< the line look's presence mask
        tagLineRef1 = 58,  ///< the line look's first format reference
        tagLineRef2 = 74,  ///< second
        tagLineRef3 = 90,  ///< third
        tagMoveLast = 108, ///< no data: the item goes to the end of its set
    };
    static constexpr std::uint8_t onFlag = 0x1;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    // XChClampingItem
    bool GetBoxDesign(XPtr<XChBoxDesign> *out) override;

    /// The reference group of the item's criteria; null while it has none.
    CRefGroup *ExpGroup() const { return m_expGroup.Get(); }
    /// The look the item gives (a box design or a design list); null while it has none.
    CDataUnknown *Design() const { return m_design.Get(); }
    std::uint8_t Flags() const { return m_flags; }
    bool IsOn() const { return (m_flags & onFlag) != 0; }
    // IDesignListKinds: the property ids a list of the item's look may hold (the list's id is
    // its key).
    int GetPropIds(CDataUnknown *list, std::vector<int> &out) override;
    /// The rule set the item belongs to; null when the project or a profile holds it directly.
    CDataUnknown *Clamping() const;
    /// Gives the item its matter when it has none (an item brought back by a file or by undo).
    void EnsureMatter();

    // Persistent base
    int GetClassId() override;
    void Finalize() override;
    int GetId() override { return CDataHolded::GetId(); }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    /// The shared formats of the line look, whose ids the rule's own records name, so that
    /// they stand ahead of the rule.
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    friend struct CClampingItemFields;

    CClampingItem(CDataUnknown *holder, int id);
    ~CClampingItem() override;

    CDataFactory *factory() const;
    /// The line look of the box design's whole-box list, whose values the item stores itself.
    CDesignItem *lineItem() const;
    void chooseMatter();
    int setFlags(std::uint8_t flags);
    void tellChartsOfFlags();

    std::uint8_t m_flags = 0;
    XPtr<CRefGroup> m_expGroup;
    XPtr<CDataUnknown> m_design;
    std::unique_ptr<IItemMatter> m_matter;
};

} // namespace kvx
