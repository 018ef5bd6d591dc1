#include "Corvalin/BoxLayouts/L5Cell.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L5Separator.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>

namespace kvx {

using namespace l5records;

class CRowsCell::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciRowsCell, sizeof(CRowsCell), "CRowsCell")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        // A cell lives only in a layout.
        XPtr<CRowsCell> made = CBoxLayout::Of(holder) ? CRowsCell::Make(holder, id) : nullptr;
        return Deliver(made.Get(), out);
    }
};

namespace {

CRowsCell::Creator g_l5CellCreator;

} // namespace

CRowsCell::CRowsCell(CDataUnknown *holder, int id)
    : CL5Element(holder, id)
{}

CRowsCell::~CRowsCell() = default;

XPtr<CRowsCell> CRowsCell::Make(CDataUnknown *layout, int key)
{
    // The placeholder is made when it is first shown.
    return XPtr<CRowsCell>(new (CL5Element::PlaceUnder(layout)) CRowsCell(layout, key));
}

CRowsCell *CRowsCell::Of(CDataUnknown *object)
{
    return object && object->GetClassId() == ciRowsCell ? static_cast<CRowsCell *>(object)
                                                        : nullptr;
}

int CRowsCell::GetClassId()
{
    return ciRowsCell;
}

bool CRowsCell::IsEqual(XObj *other)
{
    CRowsCell *cell = Of(other ? other->AsDataUnknown() : nullptr);
    if (!cell || cell->m_rows.size() != m_rows.size())
        return false;
    return EqualChildren(m_rows, cell->m_rows);
}

bool CRowsCell::CopyFrom(XObj *other)
{
    CRowsCell *cell = Of(other ? other->AsDataUnknown() : nullptr);
    if (!cell)
        return false;
    if (cell == this)
        return true;
    Clear();
    for (const XPtr<CDataUnknown> &row : ChildList(cell->m_rows)) {
        XPtr<kvxls::ILSRow> made;
        const int kind = row->GetClassId() == ciItemsRow ? 1 : 0;
        if (InsertRow(static_cast<int>(m_rows.size()), kind, &made) && made)
            made->CopyFrom(static_cast<XObject *>(row.Get()));
    }
    return true;
}

int CRowsCell::GetRowCount()
{
    if (m_rows.empty())
        return IsUnsealed() ? 1 : 0;
    return static_cast<int>(m_rows.size());
}

bool CRowsCell::GetRow(int index, kvxls::ILSRow **out)
{
    CDataUnknown *row = nullptr;
    if (m_rows.empty()) {
        if (index == 0 && IsUnsealed()) {
            if (!m_placeholder) {
                XPtr<CItemsRow> made = CItemsRow::Make(this, placeholderId);
                if (made)
                    made->Attach();
            }
            row = m_placeholder.Get();
        }
    } else if (index >= 0 && index < static_cast<int>(m_rows.size())) {
        row = m_rows[static_cast<std::size_t>(index)].Get();
    }
    return HandOut(row, out);
}

bool CRowsCell::InsertRow(int index, int kind, kvxls::ILSRow **out)
{
    const int place = std::clamp(index, 0, static_cast<int>(m_rows.size()));
    XPtr<CDataUnknown> made;
    if (kind == 1)
        made = XPtr<CDataUnknown>(CItemsRow::Make(this, place).Get());
    else if (kind == 0)
        made = XPtr<CDataUnknown>(CSeparator::Make(this, place).Get());
    if (!made || !made->Attach())
        return HandOut(nullptr, out) && false;
    return HandOut(made.Get(), out);
}

int CRowsCell::RemoveRow(int index)
{
    if (index >= 0 && index < static_cast<int>(m_rows.size())) {
        XPtr<CDataUnknown> row = m_rows[static_cast<std::size_t>(index)];
        CDataUnknown::Delete(row.Get());
    }
    return static_cast<int>(m_rows.size());
}

void CRowsCell::Clear()
{
    while (!m_rows.empty()) {
        const std::size_t before = m_rows.size();
        RemoveRow(static_cast<int>(before) - 1);
        if (m_rows.size() == before)
            m_rows.pop_back();
    }
}

void CRowsCell::WriteChildren(XAction &action)
{
    WriteChildList(action, m_rows);
}

bool CRowsCell::FindChild(int classId, int id, XPtr<XObj> *out)
{
    return FindInList(m_rows, classId, id, out);
}

bool CRowsCell::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (classId != ciItemsRow && classId != ciSeparator)
        return false;
    const int id = child->GetId();
    if (id == placeholderId) {
        if (classId != ciItemsRow)
            return false;
        m_placeholder = XPtr<CDataUnknown>(child);
        return true;
    }
    const int place = std::clamp(id, 0, static_cast<int>(m_rows.size()));
    m_rows.insert(static_cast<std::size_t>(place), XPtr<CDataUnknown>(child));
    // A row read in order lands at the end under the id of its place: nothing to renumber.
    RenumberFrom(m_rows, static_cast<std::size_t>(place) + (place == id ? 1 : 0));
    return true;
}

void CRowsCell::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> keep(child);
    if (child == m_placeholder.Get()) {
        m_placeholder.Release();
    } else {
        const int id = child->GetId();
        if (id < 0 || id >= static_cast<int>(m_rows.size()) ||
            m_rows[static_cast<std::size_t>(id)].Get() != child)
            return;
        m_rows.erase(static_cast<std::size_t>(id));
        RenumberFrom(m_rows, static_cast<std::size_t>(id));
    }
    CDataUnknown::Delete(child);
}

void CRowsCell::Finalize()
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
