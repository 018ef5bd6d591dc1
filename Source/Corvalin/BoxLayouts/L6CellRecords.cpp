// The cell's stored form: its spans and the keys of its items, described in a record table,
// written and read back; items named by key are made where they go, placeholders of keys the
// layout could not resolve dropped.

#include "Corvalin/BoxLayouts/L6Cell.h"

#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/FieldTable.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvx {

using namespace l6records;

void CL6Cell::WriteChildren(XAction &action)
{
    for (const auto &item : m_items.Copy())
        action.OnChild(static_cast<XObj *>(static_cast<XObject *>(item.Get())));
}

// A copy of a template is a new item like the template, and a field item that is neither in
// the palette nor placed would be made in the palette only to move here: both are made where
// they go, which is what reading many layouts spends most on.
bool CL6Cell::makeReadItem(CL6Root &top, int key, std::size_t position)
{
    XPtr<XObj> def;
    if (key >= 0) {
        if (top.m_palette.count(key))
            return false;
        XProject *project = GetProject();
        XChFieldDef *found = nullptr;
        if (!project || !project->GetFieldDef(key, &found) || !found)
            return false;
        def = XPtr<XObj>(static_cast<XObj *>(found));
        found->Release();
        CL6Root *subBox = nullptr;
        XPtr<CDataUnknown> placed;
        if (top.searchCells(key, subBox, placed))
            return false;
        CL6Root *ignored = nullptr;
        if (subBox && subBox->searchCells(key, ignored, placed))
            return false;
    } else if (key != CL6Root::labelKey && key != CL6Root::pictureKey) {
        return false;
    }
    XPtr<CL6Item> made =
        CL6Item::Make(this, static_cast<int>(position), def.Get(), key == CL6Root::pictureKey);
    if (!made)
        return false;
    made->clearStateBits(dsDeleted);
    made->setStateBits(dsAttached | dsUnmarked);
    m_items.insert(position, XPtr<CDataUnknown>(made.Get()));
    renumber();
    return true;
}

void CL6Cell::readItemKeys(const std::int32_t *keys, int count)
{
    CL6Root *root = Root();
    CL6Root *top = root ? root->TopLevel() : nullptr;
    // IsEditable, with the top-level layout found once.
    if (!top || m_columnSpan == 0 || m_rowSpan == 0 || !top->IsEditable())
        return;
    // A field item and the sub-box are placed once; a key named again gets a stand-in. The
    // keys placed so far are remembered, so that a file naming one key in every cell is not
    // read in time in the square of its cells.
    const auto placedOnce = [](int key) { return key >= 0 || key == CL6Root::subBoxKey; };
    std::vector<int> &placedKeys = top->m_keysPlacedByReading;
    const auto wasPlaced = [&placedKeys](int key) {
        return std::find(placedKeys.begin(), placedKeys.end(), key) != placedKeys.end();
    };
    // Every key makes or moves one item here: room for them all at once.
    m_items.reserve(m_items.size() + static_cast<std::size_t>(count));
    if (placedKeys.capacity() == 0)
        placedKeys.reserve(32);
    for (int i = 0; i < count; ++i) {
        const int key = keys[i];
        const std::size_t position = std::min(static_cast<std::size_t>(i), m_items.size());
        const bool namedAgain =
            placedOnce(key) && wasPlaced(key) && !top->m_palette.count(key);
        if (!namedAgain && makeReadItem(*top, key, position)) {
            if (placedOnce(key) && !wasPlaced(key))
                placedKeys.push_back(key);
            continue;
        }
        if (!namedAgain) {
            XPtr<kvxl6::ILSItem> fetched;
            bool found = top->GetItemByKey(key, &fetched) && fetched;
            // An item that is placed already (a key named twice) would move, not join.
            if (found && placedOnce(key)) {
                CDataUnknown *object = fetched->AsDataUnknown();
                found = object && CL6Root::Of(object->GetHolder());
            }
            XPtr<kvxl6::ILSItem> placed;
            if (found && InsertItem(static_cast<int>(position), fetched.Get(), &placed) &&
                placed) {
                if (placedOnce(key) && !wasPlaced(key))
                    placedKeys.push_back(key);
                continue;
            }
        }
        // The key named nothing (a deleted field definition) or something placed already: a
        // stand-in keeps the following item records on their own items.
        XPtr<CL6Item> standIn = CL6Item::Make(this, static_cast<int>(position), nullptr);
        if (!standIn)
            continue;
        standIn->SetPlaceholder();
        for (CL6Root *holder = root; holder; holder = CL6Item::RootOf(holder->GetHolder()))
            holder->m_readStandIns = true;
        standIn->clearStateBits(dsDeleted);
        standIn->setStateBits(dsAttached | dsUnmarked);
        m_items.insert(position, XPtr<CDataUnknown>(standIn.Get()));
        renumber();
        ReportStatus(-4);
    }
}

void CL6Cell::DropPlaceholders()
{
    for (std::size_t i = m_items.size(); i-- > 0;) {
        auto *item = CL6Item::Of(m_items[i].Get());
        if (item && item->IsPlaceholder())
            CDataUnknown::Delete(item);
    }
    // Dropping a nested layout's stand-ins leaves this list as it is.
    for (const auto &item : m_items) {
        if (auto *subBox = CL6Root::Of(item.Get())) {
            for (const auto &[key, cell] : subBox->Cells())
                cell->DropPlaceholders();
        }
    }
}

// The cell's rows, in the order they are written: its column and row spans (beyond the grid's
// reach they mean nothing; a negative one is read as covered) and, while it holds any, the keys
// of its items. Every record reports change 4 when read.
struct CL6CellFields
{
    using Row = fieldtable::FieldRow<CL6Cell>;

    static constexpr int changeMask = 4;

    template <bool Columns> static constexpr Row span(int tag, const char *xmlName)
    {
        return {tag,
                0,
                nullptr,
                [](const CL6Cell &cell, int spanTag, XAction &action) {
                    const std::int32_t value = Columns ? cell.m_columnSpan : cell.m_rowSpan;
                    action.OnField(spanTag, &value, 0);
                },
                [](CL6Cell &cell, int, const void *data, int) {
                    std::int32_t value = 0;
                    std::memcpy(&value, data, sizeof value);
                    value = std::clamp(value, 0, maxGridCount);
                    if (Columns)
                        cell.SetSpans(value, cell.m_rowSpan);
                    else
                        cell.SetSpans(cell.m_columnSpan, value);
                    return true;
                },
                fieldtable::EFieldValue::Scalar,
                changeMask,
                xmlName};
    }
    static constexpr Row itemKeys()
    {
        return {tagItemKeys,
                0,
                nullptr,
                [](const CL6Cell &cell, int tag, XAction &action) {
                    if (cell.m_items.empty())
                        return;
                    auto &self = const_cast<CL6Cell &>(cell);
                    std::vector<std::int32_t> keys;
                    keys.reserve(cell.m_items.size());
                    for (const auto &item : cell.m_items)
                        keys.push_back(self.keyOf(item.Get()));
                    action.OnField(tag, keys.data(), static_cast<int>(keys.size()));
                },
                [](CL6Cell &cell, int, const void *data, int count) {
                    cell.readItemKeys(static_cast<const std::int32_t *>(data), std::max(count, 0));
                    return true;
                },
                fieldtable::EFieldValue::Array,
                changeMask,
                "items"};
    }

    static const Row rows[];
};

// Defined in the class's scope, which may name the cell's members.
const CL6CellFields::Row CL6CellFields::rows[] = {
    span<true>(tagColumnSpan, "column-span"),
    span<false>(tagRowSpan, "row-span"),
    itemKeys(),
};

void CL6Cell::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CL6Cell>(CL6CellFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
}

int CL6Cell::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    // As fieldtable::ReadFieldRecord reads a record; the three rows are looked at in turn,
    // which costs less than the table's search with its hint for every record of every cell.
    for (const CL6CellFields::Row &row : CL6CellFields::rows) {
        if (row.tag != tag)
            continue;
        if (row.present && !row.present(*this))
            return 0;
        return row.read(*this, tag, data, count) ? row.changeMask : 0;
    }
    return CDataHolded::ExchAttr(tag, data, count);
}

ERecordFault CL6Cell::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CL6Cell>(CL6CellFields::rows, tag))
        return fieldtable::CheckFieldRecord<CL6Cell>(CL6CellFields::rows, tag, data, count);
    return CDataHolded::CheckField(tag, data, count);
}

} // namespace kvx
