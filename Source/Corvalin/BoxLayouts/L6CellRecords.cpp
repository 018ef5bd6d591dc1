// The cell's stored form: its spans and the keys of its items, written and read back; items
// named by key are made where they go, placeholders of keys the layout could not resolve dropped.

#include "Corvalin/BoxLayouts/L6Cell.h"

#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvx {

using namespace l6records;

void CL6Cell::WriteOwnFields(XAction &action)
{
    const std::int32_t columns = m_columnSpan;
    const std::int32_t rows = m_rowSpan;
    action.OnField(tagColumnSpan, &columns, 0);
    action.OnField(tagRowSpan, &rows, 0);
    if (m_items.empty())
        return;
    std::vector<std::int32_t> keys;
    keys.reserve(m_items.size());
    for (const auto &item : m_items)
        keys.push_back(keyOf(item.Get()));
    action.OnField(tagItemKeys, keys.data(), static_cast<int>(keys.size()));
}

void CL6Cell::WriteChildren(XAction &action)
{
    for (const auto &item : std::vector<XPtr<CDataUnknown>>(m_items))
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
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position),
                   XPtr<CDataUnknown>(made.Get()));
    renumber();
    return true;
}

void CL6Cell::readItemKeys(const std::int32_t *keys, int count)
{
    CL6Root *top = Root() ? Root()->TopLevel() : nullptr;
    if (!top || !IsEditable())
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
        standIn->clearStateBits(dsDeleted);
        standIn->setStateBits(dsAttached | dsUnmarked);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position),
                       XPtr<CDataUnknown>(standIn.Get()));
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

int CL6Cell::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    switch (tag) {
    case tagColumnSpan:
    case tagRowSpan: {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        // Spans beyond the grid's reach mean nothing; a negative one is read as covered.
        value = std::clamp(value, 0, maxGridCount);
        if (tag == tagColumnSpan)
            SetSpans(value, m_rowSpan);
        else
            SetSpans(m_columnSpan, value);
        return 4;
    }
    case tagItemKeys:
        readItemKeys(static_cast<const std::int32_t *>(data), std::max(count, 0));
        return 4;
    default:
        return CDataHolded::ExchAttr(tag, data, count);
    }
}

} // namespace kvx
