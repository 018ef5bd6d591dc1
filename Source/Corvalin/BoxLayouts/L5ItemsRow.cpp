#include "Corvalin/BoxLayouts/L5ItemsRow.h"

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5Label.h"
#include "Corvalin/BoxLayouts/L5RecordRows.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>

namespace kvx {

using namespace l5records;

class CItemsRow::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciItemsRow, sizeof(CItemsRow), "CItemsRow")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CItemsRow> made = CItemsRow::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CItemsRow::Creator g_l5ItemsRowCreator;

// The weight an item added to a proportional row receives: the smaller of 1 and the mean of
// the weights there, rounded half up (so every weight is at least 1 and a row of ones stays
// a row of ones).
std::int32_t l5RowNewWeight(const std::vector<std::int32_t> &weights)
{
    if (weights.empty())
        return 1;
    std::int64_t sum = 0;
    for (std::int32_t weight : weights)
        sum += weight;
    const std::int64_t count = static_cast<std::int64_t>(weights.size());
    const std::int64_t mean = (2 * sum + count) / (2 * count);
    return static_cast<std::int32_t>(std::min<std::int64_t>(mean, 1));
}

} // namespace

CItemsRow::CItemsRow(CDataUnknown *holder, int id)
    : CL5Element(holder, id)
{}

CItemsRow::~CItemsRow() = default;

XPtr<CItemsRow> CItemsRow::Make(CDataUnknown *holder, int id)
{
    // The placeholder is made when it is first shown.
    return XPtr<CItemsRow>(new (CL5Element::PlaceUnder(holder)) CItemsRow(holder, id));
}

CItemsRow *CItemsRow::Of(CDataUnknown *object)
{
    return object && object->GetClassId() == ciItemsRow ? static_cast<CItemsRow *>(object)
                                                        : nullptr;
}

int CItemsRow::GetClassId()
{
    return ciItemsRow;
}

bool CItemsRow::IsEqual(XObj *other)
{
    CItemsRow *row = Of(other ? other->AsDataUnknown() : nullptr);
    if (!row || row->m_items.size() != m_items.size() || row->m_proportional != m_proportional)
        return false;
    if (m_proportional) {
        if (row->m_weights != m_weights)
            return false;
    }
    return EqualChildren(m_items, row->m_items);
}

bool CItemsRow::CopyFrom(XObj *other)
{
    CItemsRow *row = Of(other ? other->AsDataUnknown() : nullptr);
    if (!row)
        return false;
    if (row == this)
        return true;
    m_proportional = 0;
    m_weights.clear();
    Clear();
    for (const XPtr<CDataUnknown> &item : ChildList(row->m_items)) {
        XPtr<kvxls::ILSItem> made;
        const int kind = item->GetClassId() == ciItemLabel ? 1 : 0;
        if (InsertItem(static_cast<int>(m_items.size()), kind, &made) && made)
            made->CopyFrom(static_cast<XObject *>(item.Get()));
    }
    m_proportional = row->m_proportional;
    m_weights = row->m_weights;
    return true;
}

int CItemsRow::GetWeight(int index)
{
    if (!m_proportional || m_items.empty() || index < 0 ||
        index >= static_cast<int>(m_weights.size()))
        return 1;
    return m_weights[static_cast<std::size_t>(index)];
}

int CItemsRow::GetItemCount()
{
    if (m_items.empty())
        return IsUnsealed() ? 1 : 0;
    return static_cast<int>(m_items.size());
}

bool CItemsRow::GetItem(int index, kvxls::ILSItem **out)
{
    CDataUnknown *item = nullptr;
    if (m_items.empty()) {
        if (index == 0 && IsUnsealed()) {
            if (!m_placeholder) {
                XPtr<CItemField> made = CItemField::Make(this, placeholderId);
                if (made)
                    made->Attach();
            }
            item = m_placeholder.Get();
        }
    } else if (index >= 0 && index < static_cast<int>(m_items.size())) {
        item = m_items[static_cast<std::size_t>(index)].Get();
    }
    return HandOut(item, out);
}

bool CItemsRow::InsertItem(int index, int kind, kvxls::ILSItem **out)
{
    if (GetId() == placeholderId) {
        // Acting on a placeholder row makes it a real row of its cell first.
        CRowsCell *cell = CRowsCell::Of(GetHolder());
        XPtr<kvxls::ILSRow> made;
        if (!cell || !cell->InsertRow(0, 1, &made) || !made)
            return HandOut(nullptr, out);
        auto *row = dynamic_cast<kvxls::ILSItemsRow *>(made.Get());
        return row ? row->InsertItem(index, kind, out) : HandOut(nullptr, out);
    }
    const int place = std::clamp(index, 0, static_cast<int>(m_items.size()));
    XPtr<CDataUnknown> made;
    if (kind == 0)
        made = XPtr<CDataUnknown>(CItemField::Make(this, place).Get());
    else if (kind == 1)
        made = XPtr<CDataUnknown>(CItemLabel::Make(this, place).Get());
    if (!made || !made->Attach())
        return HandOut(nullptr, out);
    return HandOut(made.Get(), out);
}

int CItemsRow::RemoveItem(int index)
{
    if (index >= 0 && index < static_cast<int>(m_items.size())) {
        XPtr<CDataUnknown> item = m_items[static_cast<std::size_t>(index)];
        CDataUnknown::Delete(item.Get());
    }
    return static_cast<int>(m_items.size());
}

void CItemsRow::Clear()
{
    while (!m_items.empty()) {
        const std::size_t before = m_items.size();
        RemoveItem(static_cast<int>(before) - 1);
        if (m_items.size() == before) {
            m_items.pop_back();
            if (m_weights.size() > m_items.size())
                m_weights.resize(m_items.size());
        }
    }
}

void CItemsRow::SetProportional(bool on)
{
    const unsigned char flag = on ? 1 : 0;
    if (flag == m_proportional)
        return;
    m_weights.clear();
    m_proportional = flag;
    if (on)
        m_weights.assign(m_items.size(), 1);
}

void CItemsRow::SetWeight(int index, int weight)
{
    if (m_proportional && index >= 0 && index < static_cast<int>(m_weights.size()))
        m_weights[static_cast<std::size_t>(index)] = weight;
}

// The one record of an items row: whether its items share its width by weight (each item
// keeps its weight in a record of its own).
struct CItemsRowFields
{
    static bool readProportional(CItemsRow &row, int, const void *data, int)
    {
        row.SetProportional((static_cast<const unsigned char *>(data)[0] & 1) != 0);
        return true;
    }
    static constexpr fieldtable::FieldRow<CItemsRow> proportionalRow()
    {
        auto row = l5rows::flagByte<CItemsRow, &CItemsRow::m_proportional>(tagRowProportional,
                                                                           "proportional");
        row.read = &readProportional;
        return row;
    }
    static const fieldtable::FieldRow<CItemsRow> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CItemsRow> CItemsRowFields::rows[] = {proportionalRow()};

void CItemsRow::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CItemsRow>(CItemsRowFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
}

void CItemsRow::WriteChildren(XAction &action)
{
    WriteChildList(action, m_items);
}

int CItemsRow::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CItemsRow>(CItemsRowFields::rows, *this, tag, data, count,
                                                   mask))
        return mask;
    return CL5Element::ExchAttr(tag, data, count);
}

ERecordFault CItemsRow::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CItemsRow>(CItemsRowFields::rows, tag))
        return fieldtable::CheckFieldRecord<CItemsRow>(CItemsRowFields::rows, tag, data, count);
    return CL5Element::CheckField(tag, data, count);
}

bool CItemsRow::FindChild(int classId, int id, XPtr<XObj> *out)
{
    return FindInList(m_items, classId, id, out);
}

bool CItemsRow::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (classId != ciItemLabel && classId != ciItemField)
        return false;
    const int id = child->GetId();
    if (id == placeholderId) {
        m_placeholder = XPtr<CDataUnknown>(child);
        return true;
    }
    const int place = std::clamp(id, 0, static_cast<int>(m_items.size()));
    if (m_proportional) {
        const std::int32_t weight = l5RowNewWeight(m_weights);
        m_weights.insert(m_weights.begin() + std::min<std::size_t>(static_cast<std::size_t>(place),
                                                                   m_weights.size()),
                         weight);
    }
    m_items.insert(static_cast<std::size_t>(place), XPtr<CDataUnknown>(child));
    // An item read in order lands at the end under the id of its place: nothing to renumber.
    RenumberFrom(m_items, static_cast<std::size_t>(place) + (place == id ? 1 : 0));
    return true;
}

void CItemsRow::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> keep(child);
    if (child == m_placeholder.Get()) {
        m_placeholder.Release();
    } else {
        const int id = child->GetId();
        if (id < 0 || id >= static_cast<int>(m_items.size()) ||
            m_items[static_cast<std::size_t>(id)].Get() != child)
            return;
        m_items.erase(static_cast<std::size_t>(id));
        if (static_cast<std::size_t>(id) < m_weights.size())
            m_weights.erase(m_weights.begin() + id);
        RenumberFrom(m_items, static_cast<std::size_t>(id));
    }
    CDataUnknown::Delete(child);
}

void CItemsRow::Finalize()
{
    XPtr<CDataUnknown> self(this);
    Clear();
    if (XPtr<CDataUnknown> placeholder = m_placeholder) {
        CDataUnknown::Delete(placeholder.Get());
        m_placeholder.Release();
    }
    CL5Element::Finalize();
}

} // namespace kvx
