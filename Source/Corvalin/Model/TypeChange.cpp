#include "Corvalin/Model/TypeChange.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XAction.h"

#include <utility>

namespace kvx {

namespace typechange {

XObj *objectPart(CDataUnknown *object)
{
    return static_cast<XObj *>(static_cast<XDataUnknown *>(object));
}

// Hands one change to each object of a walk.
class CNotifyTypeChg final : public XDataAction
{
public:
    CNotifyTypeChg(CDataUnknown *object, const CTypeChange &change)
    {
        m_changes.emplace(objectPart(object), &change);
    }
    void Apply(CDataUnknown *object) override { object->ApplyTypeChanges(m_changes); }

private:
    TypeChangeMap m_changes;
};

// Only charts, field definitions and reports answer a type change (CChart, CFieldDef and
// CReport override ApplyTypeChanges); none of them stands below a box, a record or a person,
// whose subtrees (connectors, values, formats, subordinates) are most of a large chart's
// objects.
bool holdsTypeChangeReaders(CDataUnknown *object)
{
    const int classId = object->GetClassId();
    return classId != ciPosition && classId != ciRecord && classId != ciPerson;
}

} // namespace typechange

bool CTypeChange::GetRecordedValue(XVariant &out) const
{
    out = m_value;
    return out.GetKind() != xvEmpty;
}

const CTypeChange &CTypeChangeLog::Record(CDataUnknown *object, const XVariant &value, bool removed)
{
    auto found = m_changes.find(object);
    if (found == m_changes.end()) {
        object->AddRef();
        found = m_changes.emplace(object, CTypeChange()).first;
        found->second.m_value = value;
    }
    found->second.m_removed = removed;
    return found->second;
}

bool CTypeChangeLog::Fill(TypeChangeMap &out) const
{
    for (const auto &[object, change] : m_changes)
        out.emplace(typechange::objectPart(object), &change);
    return !m_changes.empty();
}

void CTypeChangeLog::Clear()
{
    // Taken out first: releasing an object may report again.
    auto changes = std::exchange(m_changes, {});
    for (auto &[object, change] : changes) {
        change.m_value.Clear();
        object->Release();
    }
}

void CTypeChangeLog::Broadcast(CDataUnknown &root, CDataUnknown *object, const CTypeChange &change)
{
    typechange::CNotifyTypeChg notify(object, change);
    root.forAllData(notify, typechange::holdsTypeChangeReaders);
}

} // namespace kvx
