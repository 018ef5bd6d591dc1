#pragma once

// CBoxDesign: a named set of box formats, held by a chart (one per level), a profile, a rule
// item or the project. Its design lists follow what the box is made of: one list per field
// definition (or per profile item for a profile's design, or the fixed parts of a rule's
// box), and list -1 for the box as a whole. The lists are made when the design is attached,
// and one is added or removed whenever a field definition or profile item comes or goes.

#include "Corvalin/Designs/DesignMap.h"
#include "Smorvale/Model/XChDesign.h"

#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CDesignList;

class CBoxDesign : public CDesignMap, public XChBoxDesign
{
public:
    friend class TClassCreator<CBoxDesign>;
    class Creator;
    friend class Creator;

    /// The record a design applies to itself when a criteria, field definition or profile
    /// it may refer to changed (count 0) or was deleted (count 1); the data is that object.
    static constexpr int tagReferenceChanged = -52;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    CBoxDesign *AsBoxDesign() override { return this; }
    /// The engine's box design that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CBoxDesign *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsBoxDesign() : nullptr;
    }
    unsigned long AddRef() override { return CDesignMap::AddRef(); }
    unsigned long Release() override { return CDesignMap::Release(); }

    // XChBoxDesign
    int GetDesignId() override;
    /// The design itself as a box (its looks from list -1, its fields from the other lists),
    /// so that a sample box is drawn from it: always true.
    bool AsPosition(XPtr<XChPosition> *out) override;
    void GetLists(XPtr<XIterator> *out) override;
    bool FindList(int id, XPtr<XObj> *out) override;
    using CDesignMap::FindList;

    // XDataUnknown
    int GetClassId() override;
    /// The design's name.
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    bool Attach() override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;

    // XObject
    std::int64_t GetKey64() override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    /// The ids of the lists a new design gets where it is held, in the order they are made.
    std::vector<int> ListIdsForHolder();

protected:
    CBoxDesign(CDataUnknown *holder, int id);
    ~CBoxDesign() override;

private:
    void addList(int id);
    void deleteList(int id);
    void followReferenceChange(CDataUnknown *object, bool deleted);
    void takeMappedFieldLook(int fieldId, int mappedId);
};

} // namespace kvx
