#pragma once

// CClamping: a rule set. It holds one rule (a CClampingItem) for every criteria of the project,
// in the order the rules are applied; a rule that is on gives its look to every box for which
// its criteria holds. Charts, hierarchies, profiles (two each) and conditional field
// definitions (through the project) hold rule sets; every rule set gains a rule when a criteria
// is made and loses it when the criteria goes.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChClamping.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CClampingItem;
class CDataFactory;
template <class T> class TClassCreator;

class CClamping final : public XChClamping, public CDataTNamed
{
public:
    friend class TClassCreator<CClamping>;

    enum ETag : int {
        tagItemCount = 20,    ///< 4 bytes: the number of rules (old files only; never read)
        tagPlaceBefore = -20, ///< (item, anchor), count -52: the item goes before the anchor
        tagPlaceAfter = -36,  ///< (item, anchor), count -52: the item goes after the anchor
    };
    /// The first file version that no longer stores the rule count.
    static constexpr std::int32_t versionWithoutCount = fileVersion7;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // XChClamping
    bool HoldsNoRules() override { return IsEmpty(); }
    int ApplyConditions(XProperty *property, XChPosition *box, long key,
                        EConditionMode mode) override;

    /// The rules in the order they are applied.
    const std::vector<XPtr<CClampingItem>> &Items() const { return m_items; }
    void GetItems(XPtr<XIterator> *out);
    bool GetItem(int id, XPtr<CClampingItem> *out) const;
    /// Makes a criteria (and so a rule in every rule set) and places this set's new rule before
    /// `before` (at the end for null); false when no rule came.
    bool NewItem(XPtr<CClampingItem> *out, CClampingItem *before);
    bool IsEmpty() const { return m_items.empty(); }
    /// True for the rule set of a field definition.
    bool IsFieldDefClamping() const { return m_fieldDefFlag; }

    // Persistent base
    int GetClassId() override;
    CClamping *AsClamping() override { return this; }
    /// The engine's rule set that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CClamping *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsClamping() : nullptr;
    }
    void Finalize() override;
    int GetId() override { return CDataTNamed::GetId(); }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    friend struct CClampingFields;

    CClamping(CDataUnknown *holder, int id);
    ~CClamping() override;

    CDataFactory *factory() const;
    void addItemFor(int criteriaId);
    int moveItem(int tag, const void *data, int count);
    void tellHolder();

    const bool m_fieldDefFlag;
    std::vector<XPtr<CClampingItem>> m_items;
};

} // namespace kvx
