// The project's attribute input (the header records through their table, the project blob,
// the designated and own objects, moves inside its ordered collections) and its upkeep of field
// definitions: their dependency order, the designated definitions and the expression groups that go
// with criteria.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Project/FieldDependencyOrder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

namespace kvx {

namespace {

// Change bits the project reports about itself and about moved children.
constexpr int chMoved = 16;
constexpr int chOwnSubChart = 0x4000;
constexpr int chDesignated = 0x200000;

// The document mode in which the designated field definitions follow every field move.
constexpr int designatingDocumentMode = 3;

template <typename T> void copyValue(T &target, const void *data)
{
    if (data)
        std::memcpy(&target, data, sizeof(T));
}

std::ptrdiff_t indexOf(const std::vector<XPtr<CDataUnknown>> &list, const CDataUnknown *object)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [object](const auto &entry) { return entry.Get() == object; });
    return it == list.end() ? -1 : it - list.begin();
}

// Inserts `object` next to `partner` into a list that no longer holds it: after the partner for
// -36 (first without a partner), before it for -20 (last without a partner). A partner that
// is not listed sends the object to `missingFront` ? the front : the end.
void insertNextTo(std::vector<XPtr<CDataUnknown>> &list, int tag, CDataUnknown *object,
                  CDataUnknown *partner, bool missingFront)
{
    XPtr<CDataUnknown> held(object);
    if (!partner) {
        list.insert(tag == lcCreated ? list.begin() : list.end(), held);
        return;
    }
    const std::ptrdiff_t at = indexOf(list, partner);
    if (at < 0)
        list.insert(missingFront ? list.begin() : list.end(), held);
    else
        list.insert(list.begin() + at + (tag == lcCreated ? 1 : 0), held);
}

// The old and the new block of the project blob, kept by an undo record.
struct BlobChange
{
    QByteArray before;
    QByteArray after;
    bool hadBefore = true; ///< false: the project held no blob before the change
    bool hasAfter = true;  ///< false: the change cleared the blob
};

std::intptr_t replayBlob(int code, CDataUnknown *object, std::int32_t, std::intptr_t data)
{
    switch (code) {
    case 1024: // recorded: the record keeps its own copy of the caller's blocks
        return reinterpret_cast<std::intptr_t>(
            new (std::nothrow) BlobChange(*reinterpret_cast<const BlobChange *>(data)));
    case 0:
        delete reinterpret_cast<BlobChange *>(data);
        return 0;
    case 1:
    case 2:
        if (const auto *change = reinterpret_cast<const BlobChange *>(data); change && object) {
            const bool undo = code == 1;
            const QByteArray &block = undo ? change->before : change->after;
            if (undo ? change->hadBefore : change->hasAfter)
                object->ExchAttr(-111, block.constData(), static_cast<int>(block.size()));
            else
                object->ExchAttr(-111, nullptr, -1);
        }
        return data;
    default:
        return data;
    }
}

QByteArray blobBytes(const XVariant &blob)
{
    if (blob.GetKind() != xvBytes || blob.GetBytesLength() == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(blob.GetBytes()),
                      static_cast<qsizetype>(blob.GetBytesLength()));
}

// Scenarios, hierarchies, charts and their sub-charts: the candidates for the own sub-chart.
constexpr int ownSubChartCandidatePath[] = {ciScenario, ciHierarchy, ciChart, ciSubChart};

struct OwnSubChartSearch
{
    CDataUnknown *leaving;
    CDataUnknown *found = nullptr;
};

// Another live sub-chart of the project to take the place of `leaving`; null when none.
CDataUnknown *nextOwnSubChartOf(CProject &project, CDataUnknown *leaving)
{
    OwnSubChartSearch search{leaving};
    const NoticePath path{static_cast<int>(std::size(ownSubChartCandidatePath)),
                          ownSubChartCandidatePath};
    project.ForEachOnPath(
        path,
        [](CDataUnknown *object, void *context) {
            auto &state = *static_cast<OwnSubChartSearch *>(context);
            if (!state.found && object != state.leaving && object->GetId() != -1 &&
                !object->IsDeleted())
                state.found = object;
        },
        &search);
    return search.found;
}

// The project observes created and deleted field definitions and criteria (once per
// process).
void registerProjectFieldObservers()
{
    static const int projectOnly[] = {ciProject};
    static const NoticePath path{1, projectOnly};
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (int classId : {int(ciFieldDef), int(ciCriteria)}) {
        CDataFactory::RegisterCreationNotice(classId, &path);
        CDataFactory::RegisterDeletionNotice(classId, &path);
    }
}

// Registered while the engine loads.
const bool g_fieldObserversRegistered = (registerProjectFieldObservers(), true);

// The project blob (attribute -111): no data with length -1 clears it; a change is recorded
// as one callback that swaps the blocks.
void setProjectBlob(CProject &project, CProjectImpl &impl, const void *data, int count)
{
    const bool hadBlob = impl.projectBlob.GetKind() == xvBytes;
    const QByteArray before = blobBytes(impl.projectBlob);
    if (count == -1 && !data) {
        // No data with length -1 clears the blob.
        if (!hadBlob)
            return;
        BlobChange change{before, {}, true, false};
        project.RecordCallbackFront(&project, -111, &replayBlob,
                                    reinterpret_cast<std::intptr_t>(&change));
        impl.projectBlob = XVariant();
        return;
    }
    if (count < 0 || (count > 0 && !data))
        return; // no block to take
    const QByteArray after =
        count == 0 ? QByteArray() : QByteArray(static_cast<const char *>(data), count);
    if (hadBlob && before == after)
        return;
    XVariant stored;
    if (!stored.SetBytes(static_cast<std::uint32_t>(after.size()), after.constData()))
        return;
    BlobChange change{before, after, hadBlob, true};
    project.RecordCallbackFront(&project, -111, &replayBlob,
                                reinterpret_cast<std::intptr_t>(&change));
    impl.projectBlob = stored;
}

// A move inside the field order, which holds only this project's field definitions.
int placeInFieldOrder(CProject &project, CProjectImpl &impl, int tag, CDataUnknown *object,
                      CDataUnknown *partner)
{
    // Only this project's field definitions stand in its field order.
    if (object->GetClassId() != ciFieldDef || object->GetHolder() != &project ||
        object->IsDeleted())
        return 0;
    XPtr<CDataUnknown> held(object);
    std::vector<XPtr<CDataUnknown>> order = impl.collections.FieldOrder();
    const std::ptrdiff_t at = indexOf(order, object);
    CDataUnknown *predecessor = at > 0 ? order[at - 1].Get() : nullptr;
    if (at >= 0)
        order.erase(order.begin() + at);
    insertNextTo(order, tag, object, partner, false);
    if (order == impl.collections.FieldOrder())
        return 0; // the move changes nothing
    impl.collections.FieldOrder() = std::move(order);
    project.RecordRefSwapped(object, tag, partner, predecessor);
    project.RecordObjectChange(object, chMoved);
    if (impl.documentMode == designatingDocumentMode)
        impl.fields.ChooseDesignatedFields();
    return 0;
}

} // namespace

// ---- attributes ----

int CProject::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case -111:
        setProjectBlob(*this, *m_impl, data, count);
        break;
    case -86: {
        if (!data)
            break;
        std::int32_t id = -1;
        copyValue(id, data);
        XPtr<XObj> found;
        CDataUnknown *fieldDef = nullptr;
        if (QueryNotified(ciFieldDef, id, &found) && found)
            fieldDef = found->AsDataUnknown();
        if (fieldDef == m_impl->designated[2].Get())
            break;
        RecordChangeShort(this, -86, m_impl->designated[2].Get(), fieldDef);
        m_impl->designated[2] = XPtr<CDataUnknown>(fieldDef);
        RecordObjectChange(this, chDesignated);
        break;
    }
    case -68: {
        if (count != ciSubChart)
            break;
        auto *subChart = static_cast<CDataUnknown *>(const_cast<void *>(data));
        if (subChart && subChart->GetClassId() != ciSubChart)
            break; // only a sub-chart can be the project's own
        if (subChart == m_impl->ownSubChart.Get())
            break;
        RecordChangeShort(this, -68, m_impl->ownSubChart.Get(), subChart);
        m_impl->ownSubChart = XPtr<CDataUnknown>(subChart);
        if (!m_impl->steps.IsInBatch())
            RecordObjectChange(this, chOwnSubChart);
        break;
    }
    case -52: {
        std::vector<XPtr<CDataUnknown>> targets;
        for (int classId : {int(ciEasyDesign), int(ciBoxDesign), int(ciScenario)}) {
            if (const auto *it = m_impl->collections.FindList(classId))
                targets.insert(targets.end(), it->begin(), it->end());
        }
        for (auto &target : targets)
            target->ExchAttr(-52, data, count);
        break;
    }
    case lcCreated:   // place after
    case lcDeleted: { // place before
        if (!data)
            break;
        CDataUnknown *const *pair = static_cast<CDataUnknown *const *>(data);
        if (!pair[0] || pair[0] == pair[1])
            break;
        if (count == ciFieldDef)
            placeInFieldOrder(*this, *m_impl, tag, pair[0], pair[1]);
        else if (CTopLevelCollections::IsOrderedListClass(count))
            m_impl->PlaceInList(*this, m_impl->collections.List(count), tag, pair[0], pair[1]);
        break;
    }
    default:
        // The header records go through the record table (ProjectRecords.cpp).
        if (readOwnRecord(tag, data, count))
            return 0;
        return CDataFactory::ExchAttr(tag, data, count);
    }
    return 0;
}

int CProjectImpl::PlaceInList(CProject &project, std::vector<XPtr<CDataUnknown>> &list, int tag,
                              CDataUnknown *object, CDataUnknown *partner)
{
    const bool replaying = steps.IsInUndoRedo() || steps.Mode().Has(EProjectMode::TrackReplay);
    // Places left by a replay are stale outside one.
    if (!replaying)
        pendingPlaces.clear();
    const std::ptrdiff_t at = indexOf(list, object);
    if (at < 0) {
        if (replaying)
            pendingPlaces.push_back({XPtr<CDataUnknown>(object), tag, XPtr<CDataUnknown>(partner)});
        return 0;
    }
    XPtr<CDataUnknown> held(object);
    std::vector<XPtr<CDataUnknown>> order = list;
    CDataUnknown *predecessor = at > 0 ? order[at - 1].Get() : nullptr;
    order.erase(order.begin() + at);
    insertNextTo(order, tag, object, partner, tag == lcCreated);
    if (order == list)
        return 0; // already in place
    list = std::move(order);
    project.RecordRefSwapped(object, tag, partner, predecessor);
    project.RecordObjectChange(object, chMoved);
    return 0;
}

// ---- created and deleted field definitions and criteria ----

void CProject::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (!object)
        return;
    XPtr<CDataUnknown> held(object);
    const int classId = object->GetClassId();
    if (classId == ciFieldDef) {
        for (int slot :
             {int(CTopLevelCollections::slotIndex3), int(CTopLevelCollections::slotIndex2),
              int(CTopLevelCollections::slotIndex1)}) {
            if (XPtr<CDataUnknown> index = m_impl->collections.Slot(slot))
                index->OnObjectCreated(subject);
        }
    } else if (classId == ciCriteria) {
        // While undo or redo plays, the group comes back through its own record.
        const int id = object->GetId();
        XPtr<XObj> existing;
        if (!m_impl->steps.History().IsReplaying() && !FindChild(ciRefGroup, id, &existing)) {
            XPtr<CDataUnknown> group;
            if (CreateByClass(this, ciRefGroup, id, &group) && group)
                InsertObject(group.Get());
        }
        std::vector<XPtr<CDataUnknown>> clampings;
        for (auto &entry : m_impl->collections.Map(ciClamping))
            clampings.push_back(entry.second);
        for (auto &clamping : clampings)
            clamping->OnObjectCreated(subject);
    } else if (classId == ciSubChart) {
        // The first sub-chart made becomes the project's own until it goes.
        if (!m_impl->ownSubChart && object->GetId() != -1 && !m_impl->steps.History().IsReplaying())
            ExchAttr(-68, object, ciSubChart);
    }
}

void CProject::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (!object)
        return;
    XPtr<CDataUnknown> held(object);
    const int classId = object->GetClassId();
    const int id = object->GetId();
    if (classId == ciFieldDef) {
        for (int slot :
             {int(CTopLevelCollections::slotIndex2), int(CTopLevelCollections::slotIndex3),
              int(CTopLevelCollections::slotIndex1)}) {
            if (XPtr<CDataUnknown> index = m_impl->collections.Slot(slot))
                index->OnObjectDeleted(subject);
        }
        XPtr<XObj> clamping;
        if (!m_impl->steps.History().IsReplaying() && FindChild(ciClamping, id, &clamping) &&
            clamping)
            DeleteObject(clamping->AsDataUnknown());
    } else if (classId == ciCriteria) {
        std::vector<XPtr<CDataUnknown>> clampings;
        for (auto &entry : m_impl->collections.Map(ciClamping))
            clampings.push_back(entry.second);
        for (auto &clamping : clampings)
            clamping->OnObjectDeleted(subject);
        XPtr<XObj> group;
        if (!m_impl->steps.History().IsReplaying() && FindChild(ciRefGroup, id, &group) && group)
            DeleteObject(group->AsDataUnknown());
    } else if (classId == ciSubChart && m_impl->ownSubChart.Get() == object &&
               !m_impl->steps.History().IsReplaying()) {
        ExchAttr(-68, nextOwnSubChartOf(*this, object), ciSubChart);
    }
}

} // namespace kvx
