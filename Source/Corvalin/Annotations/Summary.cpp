#include "Corvalin/Annotations/Summary.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <new>

namespace kvx {

namespace summary_impl {
using RowList = std::vector<XPtr<CDataUnknown>>;
using RowIterator = CListIterator<XPtr<CDataUnknown>, RowList>;
/// The owner kind of field definitions of positions.
constexpr int positionFieldKind = 3;
} // namespace summary_impl

namespace {
const TClassCreator<CSummary> g_summaryCreator(ciSummary, "CSummary");
}

CSummary::CSummary(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CSummary::~CSummary() = default;

int CSummary::GetId()
{
    return CDataTNamed::GetId();
}

int CSummary::GetClassId()
{
    return ciSummary;
}

std::int64_t CSummary::GetKey64()
{
    return annot::KeyOf(ciSummary, GetId());
}

void CSummary::changed()
{
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordObjectChange(this, 4);
}

CDataUnknown *CSummary::findItem(int id) const
{
    for (const auto &item : m_items) {
        if (item->GetId() == id)
            return item.Get();
    }
    return nullptr;
}

CDataUnknown *CSummary::AddItem(int id, CDataUnknown *before)
{
    CDoingScope step(ProjectOf(this));
    XPtr<CDataUnknown> item(id == -1 ? nullptr : findItem(id));
    if (!item) {
        auto *factory = GetDataFactory();
        if (!factory)
            return nullptr;
        // A new row takes the next free id of its class (shared with field definitions).
        const int newId = id == -1 ? factory->NextId(ciSummaryItem) : id;
        item = factory->CreateObject(this, ciSummaryItem, newId, nullptr);
        if (!item || item->IsDeleted())
            return nullptr;
    }
    CDataUnknown *pair[2] = {item.Get(), before};
    SetFieldValue(repitem::tagMoveBefore, pair, ciSummaryItem);
    return item.Get();
}

void CSummary::GetItems(XPtr<XIterator> *out)
{
    out->Assign(new summary_impl::RowIterator(static_cast<XObject *>(this), m_items));
}

void CSummary::GetChildren(int, XPtr<XIterator> *out)
{
    GetItems(out);
}

bool CSummary::FindChild(int, int id, XPtr<XObj> *out)
{
    CDataUnknown *item = findItem(id);
    if (out)
        out->Assign(item ? static_cast<XObject *>(item) : nullptr);
    return item != nullptr;
}

bool CSummary::AcceptChild(CDataUnknown *child)
{
    changed();
    if (child->GetClassId() != ciSummaryItem || findItem(child->GetId()))
        return false;
    m_items.push_back(XPtr<CDataUnknown>(child));
    auto pending =
        std::find_if(m_pendingMoves.begin(), m_pendingMoves.end(),
                     [child](const PendingItemMove &move) { return move.item.Get() == child; });
    if (pending != m_pendingMoves.end()) {
        const PendingItemMove move = *pending;
        m_pendingMoves.erase(pending);
        moveItem(move.tag, child, move.neighbour.Get());
    }
    return true;
}

void CSummary::moveItem(int tag, CDataUnknown *item, CDataUnknown *neighbour)
{
    const bool replaying = model_services::IsReplayingHistory(this);
    // Pending moves belong to the replay that left them; outside a replay they are stale.
    if (!replaying)
        m_pendingMoves.clear();
    if (!item || item == neighbour)
        return;
    if (std::none_of(m_items.begin(), m_items.end(),
                     [item](const auto &entry) { return entry.Get() == item; })) {
        if (replaying)
            m_pendingMoves.push_back(
                {XPtr<CDataUnknown>(item), tag, XPtr<CDataUnknown>(neighbour)});
        return;
    }
    CDataUnknown *predecessor = nullptr;
    if (!repitem::MoveInList(m_items, tag, item, neighbour, &predecessor))
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordRefSwapped(item, tag, neighbour, predecessor);
    changed();
}

void CSummary::RemoveChild(CDataUnknown *child)
{
    changed();
    XPtr<CDataUnknown> kept(child);
    const auto before = m_items.size();
    std::erase_if(m_items, [child](const auto &entry) { return entry.Get() == child; });
    if (m_items.size() != before)
        CDataUnknown::Delete(child);
}

bool CSummary::GetProp(XProperty *property, bool mode)
{
    auto *style = ExactCast<CSummaryStyleProp>(property);
    if (!style)
        return CDataTNamed::GetProp(property, mode);
    const std::int32_t asked = style->m_members ? style->m_members : CSummaryStyle::AllMembers;
    style->m_members = asked & 0x1;
    style->m_gridSwitch = m_flags & flagShowGrid;
    style->SetApplicableMembers(1);
    return true;
}

void CSummary::SetProp(XProperty *property)
{
    auto *style = ExactCast<CSummaryStyleProp>(property);
    if (!style || !(style->m_members & 0x1))
        return;
    const std::uint8_t flags =
        style->m_gridSwitch ? (m_flags | flagShowGrid) : (m_flags & ~flagShowGrid);
    SetFieldValue(tagFlags, &flags, 1);
}

// The records of a summary: its flags (the grid switch), a change of the summary.
struct CSummaryFields
{
    static constexpr int changedMask = 4;
    static constexpr fieldtable::FieldRow<CSummary> rows[] = {
        fieldtable::recorded<&CSummary::m_flags, 1, true>(CSummary::tagFlags, changedMask, "flags"),
    };
};

int CSummary::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CSummary>(CSummaryFields::rows, *this, tag, data, count,
                                                  mask)) {
        if (mask != 0)
            changed();
        return 0;
    }
    if (tag == repitem::tagMoveBefore || tag == repitem::tagMoveAfter) {
        if (!data || count != ciSummaryItem)
            return 0;
        auto *const *pair = static_cast<CDataUnknown *const *>(data);
        moveItem(tag, pair[0], pair[1]);
        return 0;
    }
    if (CDataTNamed::ExchAttr(tag, data, count) != 0)
        changed();
    return 0;
}

ERecordFault CSummary::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CSummary>(CSummaryFields::rows, tag))
        return fieldtable::CheckFieldRecord<CSummary>(CSummaryFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

bool CSummary::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        CDataFactory *factory = model_services::FactoryOf(this);
        if (factory && factory->IsRecordingOff()) {
            const QString name = QStringLiteral("Directory1");
            CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
        }
        XPtr<CSummaryStyleProp> defaults;
        defaults.Assign(new (std::nothrow) CSummaryStyleProp());
        CDataHolder *holder = GetFactory();
        CDataUnknown *project = holder ? holder->GetRoot() : nullptr;
        if (defaults && project) {
            defaults->m_members = CSummaryStyle::AllMembers;
            if (project->GetProp(defaults.Get(), false) && (defaults->m_members & 0x1))
                m_flags = defaults->m_gridSwitch ? 1 : 0;
        }
    }
    return CDataTNamed::Attach();
}

void CSummary::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(repitem::tagMoveBefore, pair, ciSummary);
        }
        auto *factory = GetDataFactory();
        while (factory && !m_items.empty()) {
            XPtr<CDataUnknown> first = m_items.front();
            factory->DeleteObject(first.Get());
            if (!m_items.empty() && m_items.front().Get() == first.Get())
                m_items.erase(m_items.begin());
        }
    }
    m_pendingMoves.clear();
    CDataTNamed::Detach();
}

void CSummary::deleteItemOf(int id)
{
    XPtr<CDataUnknown> item(findItem(id));
    if (auto *factory = GetDataFactory(); item && factory)
        factory->DeleteObject(item.Get());
}

void CSummary::OnObjectDeleted(XDataUnknown *subject)
{
    auto *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == ciFieldDef)
        deleteItemOf(object->GetId());
}

void CSummary::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    CDataUnknown *object = fieldDef ? fieldDef->AsDataUnknown() : nullptr;
    XChFieldDef *typed = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    if (object && typed && oldKind == summary_impl::positionFieldKind &&
        typed->GetKind() != summary_impl::positionFieldKind)
        deleteItemOf(object->GetId());
}

void CSummary::WriteOwnFields(XAction &action)
{
    // Older files hold no records of summaries, not even the name.
    if (annot::TargetVersion(action) < versionSummaryRecords)
        return;
    fieldtable::WriteFieldRecords<CSummary>(CSummaryFields::rows, *this, action,
                                            fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CSummary::WriteChildren(XAction &action)
{
    for (const auto &item : m_items)
        action.OnChild(static_cast<XObject *>(item.Get()));
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
