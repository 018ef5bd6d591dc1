#include "Corvalin/Drawings/DrawingLegend.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/LegendEditScope.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace drawing_legend {

/// A criterion: the items standing for its rule go with it.
constexpr int legendCriteriaClassId = ciCriteria;

// Hands the records one object writes to another object, as a copy does; children and
// references are left to the caller. The general object copy refuses a target that lies
// within its source, which an edit copy always does.
class LegendRecordCopy final : public XAction
{
public:
    explicit LegendRecordCopy(CDataUnknown *target)
        : m_target(target)
    {}
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag != endOfAttributesTag)
            m_target->ExchAttr(tag, data, count);
    }
    void OnLazyValue(XOnDmnd *part) override
    {
        if (part)
            part->Deliver(*this);
    }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    CDataUnknown *m_target;
};

/// Gives `target` as many items as `source` has, then each item the records of the source's
/// item at the same position.
void copyLegendRecords(CDrawingLegend &source, CDrawingLegend &target)
{
    LegendRecordCopy legendCopy(&target);
    source.WriteFields(legendCopy);
    const auto &from = source.Items();
    const auto &to = target.Items();
    for (std::size_t at = 0; at < from.size() && at < to.size(); ++at) {
        LegendRecordCopy itemCopy(to[at].Get());
        from[at]->WriteFields(itemCopy);
    }
}

} // namespace drawing_legend

using namespace drawing_legend;

CDrawingLegend::CDrawingLegend(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CDrawingLegend::~CDrawingLegend() = default;

XPtr<CDrawingLegend> CDrawingLegend::Make(CDataUnknown *holder, int id)
{
    XPtr<CDrawingLegend> made;
    made.Assign(new CDrawingLegend(holder, id));
    return made;
}

CDataFactory *CDrawingLegend::factory()
{
    return GetDataFactory();
}

bool CDrawingLegend::IsEditCopy() const
{
    return GetHolder() && GetHolder()->GetClassId() == classId;
}

bool CDrawingLegend::isOwnEditCopy(XChDrawingLegend *copy) const
{
    return copy && m_editCopy && static_cast<XChDrawingLegend *>(m_editCopy.Get()) == copy;
}

void CDrawingLegend::notifyDrawing()
{
    drawing_formats::NotifyOwningDrawing(this);
}

void CDrawingLegend::renumber()
{
    int position = 0;
    for (const XPtr<CDrawingLegendItem> &item : m_items)
        item->SetPosition(position++);
}

void CDrawingLegend::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--DrawingLegend--"));
}

// ---- items ---------------------------------------------------------------------------------

void CDrawingLegend::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CListIterator<CDrawingLegendItem, std::vector<XPtr<CDrawingLegendItem>>>(
            static_cast<XDataUnknown *>(this), m_items));
}

bool CDrawingLegend::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    auto found =
        std::find_if(m_items.begin(), m_items.end(),
                     [id](const XPtr<CDrawingLegendItem> &item) { return item->GetId() == id; });
    CDrawingLegendItem *item = found == m_items.end() ? nullptr : found->Get();
    if (out)
        *out = XPtr<XObj>(item ? static_cast<XDataUnknown *>(item) : nullptr);
    return item != nullptr;
}

void CDrawingLegend::GetItems(XPtr<XIterator> *out)
{
    GetChildrenWatched(CDrawingLegendItem::classId, out);
}

bool CDrawingLegend::FindItem(int id, XPtr<XChDrawingLegendItem> *out)
{
    XPtr<XObj> found;
    QueryNotified(CDrawingLegendItem::classId, id, &found);
    auto *item = dynamic_cast<XChDrawingLegendItem *>(found.Get());
    if (out)
        *out = XPtr<XChDrawingLegendItem>(item);
    return item != nullptr;
}

bool CDrawingLegend::AddItem(XPtr<XChDrawingLegendItem> *out)
{
    if (out)
        out->Release();
    if (static_cast<int>(m_items.size()) >= maxItems)
        return false; // a legend its own reader could not take back
    CLegendEditScope scope(this, IsEditCopy());
    CDoingScope step(ProjectOf(this));
    XPtr<CDrawingLegendItem> item = CDrawingLegendItem::Make(this);
    CDataFactory *own = factory();
    const bool added = own && own->InsertObject(item.Get());
    if (out)
        *out = XPtr<XChDrawingLegendItem>(added ? item.Get() : nullptr);
    return added;
}

bool CDrawingLegend::RemoveItem(XChDrawingLegendItem *item)
{
    CLegendEditScope scope(this, IsEditCopy());
    CDoingScope step(ProjectOf(this));
    CDataUnknown *data = item ? item->AsDataUnknown() : nullptr;
    CDataFactory *own = factory();
    auto *legendItem = ExactCast<CDrawingLegendItem>(data);
    if (!legendItem || legendItem->GetHolder() != this || legendItem->IsDeleted() || !own)
        return false;
    legendItem->RecordLeaving();
    own->DeleteObject(legendItem);
    return true;
}

void CDrawingLegend::createItems(std::int32_t count)
{
    // Counts add up over records: a damaged one that would pass the limit makes nothing.
    CDataFactory *own = factory();
    if (!own || count <= 0 || count > maxItems - static_cast<std::int32_t>(m_items.size()))
        return;
    for (std::int32_t made = 0; made < count; ++made) {
        // Made with the next position as its id, the item is appended without a search.
        XPtr<CDrawingLegendItem> item = CDrawingLegendItem::Make(this);
        item->SetPosition(static_cast<int>(m_items.size()));
        own->InsertObject(item.Get());
    }
    renumber();
}

void CDrawingLegend::deleteAllItems()
{
    CDataFactory *own = factory();
    while (!m_items.empty()) {
        XPtr<CDrawingLegendItem> first = m_items.front();
        first->RecordLeaving();
        if (own)
            own->DeleteObject(first.Get());
        else
            Delete(first.Get());
        if (!m_items.empty() && m_items.front() == first)
            m_items.erase(m_items.begin()); // a deletion that did not take it out must not loop
    }
}

// ---- records -------------------------------------------------------------------------------

void CDrawingLegend::moveItem(int tag, const void *data, int count)
{
    if (count != CDrawingLegendItem::classId || !data)
        return;
    CLegendEditScope scope(this, IsEditCopy());
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    auto inList = [this](CDataUnknown *object) {
        return std::find_if(m_items.begin(), m_items.end(),
                            [object](const XPtr<CDrawingLegendItem> &item) {
                                return static_cast<CDataUnknown *>(item.Get()) == object;
                            });
    };
    auto at = inList(pair[0]);
    if (!pair[0] || at == m_items.end() || pair[0] == pair[1])
        return;
    CDataUnknown *reference = pair[1] && inList(pair[1]) != m_items.end() ? pair[1] : nullptr;
    CDataUnknown *previous = at == m_items.begin() ? nullptr : (at - 1)->Get();
    CDataUnknown *next = at + 1 == m_items.end() ? nullptr : (at + 1)->Get();
    if (tag == tagPlaceAfter && previous == reference)
        return;
    if (tag == tagPlaceBefore && next == reference)
        return;
    XPtr<CDrawingLegendItem> item = *at;
    m_items.erase(at);
    auto target = reference ? inList(reference) : m_items.end();
    if (tag == tagPlaceBefore)
        m_items.insert(target, item);
    else
        m_items.insert(reference ? target + 1 : m_items.begin(), item);
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordRefSwapped(item.Get(), tag, reference, previous);
    notifyDrawing();
    renumber();
}

// The one record of a legend: how many entries it holds, each then read as a child of its own.
// A count makes that many new entries (counts of several records add up); one that would take
// the legend past what it holds makes none, and a count outside 0 to that limit is a damaged
// record. The moves of entries are never stored.
struct CDrawingLegendFields
{
    using Row = fieldtable::FieldRow<CDrawingLegend>;

    static std::int32_t countOf(const void *data)
    {
        std::int32_t count = 0;
        std::memcpy(&count, data, sizeof count);
        return count;
    }
    static void writeCount(const CDrawingLegend &legend, int tag, XAction &action)
    {
        const auto count = static_cast<std::int32_t>(legend.m_items.size());
        action.OnField(tag, &count, 0);
    }
    static bool readCount(CDrawingLegend &legend, int, const void *data, int)
    {
        if (data)
            legend.createItems(countOf(data));
        return false;
    }
    static ERecordFault checkCount(const void *data, int)
    {
        const std::int32_t count = countOf(data);
        return count < 0 || count > CDrawingLegend::maxItems ? ERecordFault::OutOfRange
                                                             : ERecordFault::None;
    }
    static constexpr Row countRow()
    {
        Row row{CDrawingLegend::tagItemCount, 0, nullptr, &writeCount, &readCount};
        row.xmlName = "item-count";
        row.check = &checkCount;
        return row;
    }

    static const Row rows[];
};

const CDrawingLegendFields::Row CDrawingLegendFields::rows[] = {countRow()};

int CDrawingLegend::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagPlaceAfter || tag == tagPlaceBefore) {
        moveItem(tag, data, count);
        return 0;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CDrawingLegend>(CDrawingLegendFields::rows, *this, tag,
                                                        data, count, mask))
        return 0;
    mask = CDataHolded::ExchAttr(tag, data, count);
    if (CDataFactory *recorder = model_services::FactoryOf(this); recorder && mask)
        recorder->RecordObjectChange(this, mask);
    return 0;
}

ERecordFault CDrawingLegend::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CDrawingLegend>(CDrawingLegendFields::rows, tag))
        return fieldtable::CheckFieldRecord<CDrawingLegend>(CDrawingLegendFields::rows, tag, data,
                                                            count);
    return CDataHolded::CheckField(tag, data, count);
}

void CDrawingLegend::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDrawingLegend>(CDrawingLegendFields::rows, *this, action,
                                                  fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CDrawingLegend::WriteChildren(XAction &action)
{
    for (const XPtr<CDrawingLegendItem> &item : m_items)
        action.OnChild(static_cast<XDataUnknown *>(item.Get()));
    CDataHolded::WriteChildren(action);
}

// ---- children and lifecycle ---------------------------------------------------------------

bool CDrawingLegend::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    if (child->GetClassId() == classId) {
        if (IsEditCopy() || m_editCopy)
            return false; // one edit copy, and none of an edit copy
        m_editCopy = XPtr<CDrawingLegend>(static_cast<CDrawingLegend *>(child));
        return true;
    }
    auto *item = ExactCast<CDrawingLegendItem>(child);
    if (!item)
        return false;
    notifyDrawing();
    const int id = item->GetId();
    if (id == static_cast<int>(m_items.size())) {
        // Ids are positions, so the next position is free and every other id stays.
        m_items.emplace_back(item);
        return true;
    }
    if (std::any_of(m_items.begin(), m_items.end(),
                    [id](const XPtr<CDrawingLegendItem> &each) { return each->GetId() == id; }))
        return false;
    m_items.emplace_back(item);
    renumber();
    return true;
}

void CDrawingLegend::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> held(child);
    if (child->GetClassId() == classId) {
        if (m_editCopy.Get() == child) {
            m_editCopy.Release();
            Delete(child);
        }
        return;
    }
    if (child->GetClassId() != CDrawingLegendItem::classId)
        return;
    notifyDrawing();
    const auto removed = std::erase_if(m_items, [child](const XPtr<CDrawingLegendItem> &item) {
        return static_cast<CDataUnknown *>(item.Get()) == child;
    });
    if (removed)
        Delete(child);
    renumber();
}

void CDrawingLegend::Detach()
{
    if (m_editCopy)
        DiscardEditCopy(m_editCopy.Get());
    if (!model_services::IsReplayingHistory(this))
        deleteAllItems();
    CDataHolded::Detach();
}

void CDrawingLegend::Finalize()
{
    m_editCopy.Release();
    m_items.clear();
    CDataHolded::Finalize();
}

void CDrawingLegend::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (!object || object->GetClassId() != legendCriteriaClassId)
        return;
    const int criterion = object->GetId();
    std::vector<XPtr<CDrawingLegendItem>> doomed;
    for (const XPtr<CDrawingLegendItem> &item : m_items) {
        if (item->Rule() && item->Rule()->GetId() == criterion)
            doomed.push_back(item);
    }
    CDataFactory *own = factory();
    for (const XPtr<CDrawingLegendItem> &item : doomed) {
        item->RecordLeaving();
        if (own)
            own->DeleteObject(item.Get());
    }
    if (m_editCopy)
        m_editCopy->OnObjectDeleted(subject);
}

// ---- the edit copy -------------------------------------------------------------------------

bool CDrawingLegend::CreateEditCopy(XPtr<XChDrawingLegend> *out)
{
    if (out)
        out->Release();
    if (IsEditCopy())
        return false;
    CLegendEditScope scope(this, true);
    CDataFactory *own = factory();
    if (!own)
        return false;
    if (m_editCopy)
        own->DeleteObject(XPtr<CDrawingLegend>(m_editCopy).Get());
    XPtr<CDrawingLegend> copy = Make(this, GetId());
    if (!own->InsertObject(copy.Get()) || m_editCopy.Get() != copy.Get())
        return false;
    copyLegendRecords(*this, *copy);
    if (out)
        *out = XPtr<XChDrawingLegend>(copy.Get());
    return true;
}

bool CDrawingLegend::DiscardEditCopy(XChDrawingLegend *copy)
{
    if (!isOwnEditCopy(copy))
        return false;
    CLegendEditScope scope(this, true);
    XPtr<CDrawingLegend> held = m_editCopy;
    if (CDataFactory *own = factory())
        own->DeleteObject(held.Get());
    else
        Delete(held.Get());
    return true;
}

bool CDrawingLegend::ApplyEditCopy(XChDrawingLegend *copy)
{
    if (!isOwnEditCopy(copy))
        return false;
    XPtr<CDrawingLegend> source = m_editCopy;
    deleteAllItems();
    copyLegendRecords(*source, *this);
    return true;
}

} // namespace kvx
