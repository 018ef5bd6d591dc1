#pragma once

// CStagingAreaItem: one entry of a hierarchy's staging area, where boxes and persons taken out of
// the charts wait. An item keeps a name, at most one person, two values the staging-area panel
// stores with it, and an ordered list of child items. The hierarchy holds the top items; every
// item holds its own children. Items move within their holder's list and from holder to holder
// (another item or a hierarchy), each move one undo item.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChStagingAreaItem.h"

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CHierarchy;
class CPerson;

class CStagingAreaItem final : public XChStagingAreaItem, public CDataTNamed
{
public:
    friend class TClassCreator<CStagingAreaItem>;

    static constexpr int personTag = 26;
    static constexpr int firstValueTag = 36;
    static constexpr int secondValueTag = 52;
    /// Messages: (child, neighbour) with the item class as count; the new holder.
    static constexpr int placeBeforeTag = -20;
    static constexpr int placeAfterTag = -36;
    static constexpr int newHolderTag = -4;
    /// The change mask an item and the person index report.
    static constexpr int itemChangedMask = 4;

    // XChStagingAreaItem
    int GetId() override;
    bool GetPerson(XPtr<XChPerson> *out) override;
    bool GetParentItem(XPtr<XChStagingAreaItem> *out) override;
    bool MoveUnder(XObj *parent) override;
    bool MoveBefore(XObj *sibling) override;
    bool FindItem(int id, XPtr<XChStagingAreaItem> *out) override;
    void GetItems(XPtr<XIterator> *out) override;
    int CreateItem(XPtr<XChStagingAreaItem> *out) override;
    bool GetHierarchy(XPtr<XChHierarchy> *out) override;

    // Persistent base
    int GetClassId() override;
    std::int64_t GetKey64() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    using CDataTNamed::GetProp;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

    std::int32_t FirstValue() const { return m_stagingValue1; }
    std::int32_t SecondValue() const { return m_stagingValue2; }
    const std::vector<XPtr<CDataUnknown>> &Items() const { return m_items; }
    /// The hierarchy above the item, found from its current holders.
    CHierarchy *Hierarchy() const;

private:
    friend struct CStagingAreaItemFields;
    CStagingAreaItem(CDataUnknown *holder, int id);
    ~CStagingAreaItem() override;

    void takePerson(int personId);
    void moveChild(int tag, CDataUnknown *child, CDataUnknown *neighbour);
    void changeHolder(CDataUnknown *newHolder);
    /// Whether `holder` may hold this item: another item not below this one, or a hierarchy.
    bool canMoveTo(CDataUnknown *holder) const;
    CDataUnknown *findItem(int id) const;
    void notePersonIndexChange();

    std::vector<XPtr<CDataUnknown>> m_items; ///< ids unique within the list
    XPtr<CPerson> m_person;
    std::int32_t m_stagingValue1 = 0;
    std::int32_t m_stagingValue2 = 0;
};

} // namespace kvx
