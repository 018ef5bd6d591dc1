#include "Corvalin/Tracking/ItemInspector.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/InspectorMerges.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"

namespace kvx {

namespace item_inspector_impl {

constexpr int managerReference = -4;
constexpr int personReference = 26;

/// Finds the first own object of class `classId` in a step's records with the wanted
/// property and operation (records holding an old state; life events hold both).
class CKeeperObjSearcher final : public IBufObjEnumer
{
public:
    CKeeperObjSearcher(int classId, int property, std::uint32_t operation)
        : m_classId(classId)
        , m_property(property)
        , m_operation(operation)
    {}
    std::uint32_t GetMask() override { return drfOld; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override
    {
        constexpr int ownObjectRole = 1;
        CDataUnknown *object = slot ? *slot : nullptr;
        if (object && (role & ownObjectRole) && property == m_property &&
            operation == m_operation && object->GetClassId() == m_classId)
            found = object;
        return found == nullptr;
    }

    CDataUnknown *found = nullptr;

private:
    int m_classId;
    int m_property;
    std::uint32_t m_operation;
};

CDataUnknown *findInStep(CTrackDoing *doing, int classId, int property, std::uint32_t operation)
{
    if (!doing || !doing->Step())
        return nullptr;
    CKeeperObjSearcher searcher(classId, property, operation);
    CDoing::EnumObjects(doing->Step(), searcher);
    return searcher.found;
}

/// Whether the tracking that follows `followed` follows `hierarchy`: the hierarchy holds the
/// followed chart (or is named by that id itself).
bool follows(XObj *hierarchy, int followed)
{
    CDataUnknown *data = hierarchy ? hierarchy->AsDataUnknown() : nullptr;
    if (!data)
        return true;
    if (data->GetId() == followed)
        return true;
    auto *charts = dynamic_cast<XChHierarchy *>(hierarchy);
    XPtr<XChart> chart;
    return charts && followed != -1 && charts->GetChart(followed, &chart) && chart;
}

} // namespace item_inspector_impl

CTracking::CItemInspector::CItemInspector(CTracking &tracking)
    : m_tracking(tracking)
{
    Fill(1, std::make_unique<CPositionRecordMergeCreator>(*this));
    Fill(2, std::make_unique<CEditMoveMerge>(tracking));
}

CTracking::CItemInspector::~CItemInspector() = default;

bool CTracking::CItemInspector::Fill(std::size_t slot, std::unique_ptr<IBitInspect> inspector)
{
    if (slot >= m_slots.size() || m_slots[slot] || !inspector)
        return false;
    m_slots[slot] = std::move(inspector);
    return true;
}

CTrackItem *CTracking::CItemInspector::Pending() const
{
    return m_slots[pendingSlot] ? m_slots[pendingSlot]->GetMerged() : nullptr;
}

XPtr<CTrackItem> CTracking::CItemInspector::TakePending()
{
    XPtr<CTrackItem> pending(Pending());
    m_slots[pendingSlot].reset();
    return pending;
}

CTrackItem *CTracking::CItemInspector::Inspect(CTrackItem *item)
{
    XPtr<CTrackItem> result(item);
    for (std::unique_ptr<IBitInspect> &slot : m_slots) {
        if (!slot)
            continue;
        // The slot may be emptied (and its inspector ended) below: the merged item is taken
        // first.
        const std::uint16_t answer = slot->DoInspect(item);
        if (answer & iaMerged)
            result = XPtr<CTrackItem>(slot->GetMerged());
        if (answer & iaRelease)
            slot.reset();
        if (answer & iaStop)
            break;
    }
    if (!result || result->IsDeleted())
        return nullptr;
    if (!inScope(*result)) {
        if (CDataFactory *factory = model_services::FactoryOf(&m_tracking))
            factory->DeleteObject(result.Get());
        return nullptr;
    }
    return result.Get();
}

bool CTracking::CItemInspector::inScope(CTrackItem &item) const
{
    using namespace item_inspector_impl;
    namespace tk = track_kind;
    if (item.GetHolder() != &m_tracking || item.Doings().empty())
        return true;
    CTrackDoing *newest = item.Doings().back();
    const int flags = item.GetFlags();
    CDataUnknown *position = nullptr;
    CDataUnknown *record = nullptr;
    switch (tk::ChangeOf(flags)) {
    case tk::tkAdd:
    case tk::tkDelete: {
        const int life = tk::ChangeOf(flags) == tk::tkAdd ? lcCreated : lcDeleted;
        if (flags & tk::tkRecords)
            record = findInStep(newest, ciRecord, life, drkLife);
        else if (flags & tk::tkBoxes)
            position = findInStep(newest, ciPosition, life, drkLife);
        break;
    }
    case tk::tkMove:
        position = findInStep(newest, ciPosition, managerReference, drkReference);
        break;
    case tk::tkAssign:
        record = findInStep(newest, ciRecord, personReference, drkReference);
        break;
    default:
        return true;
    }
    if (position) {
        auto *box = dynamic_cast<XChPosition *>(static_cast<XDataUnknown *>(position));
        XPtr<XObj> hierarchy;
        if (!box || !box->GetHierarchy(&hierarchy) || !hierarchy)
            return true;
        return follows(hierarchy.Get(), m_tracking.TrackedChart());
    }
    if (record) {
        CDataUnknown *holder = record->GetHolder();
        if (holder && holder->GetClassId() == ciHierarchy)
            return follows(static_cast<XObject *>(holder), m_tracking.TrackedChart());
    }
    return true;
}

} // namespace kvx
