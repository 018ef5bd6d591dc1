// The palette of a version 6 layout in edit mode and the operations on the items of field
// definitions: one field item per definition, placed at most once; a label, a picture and a
// sub-box template.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <utility>

namespace kvx {

namespace {

int l6PaletteFieldId(XObj *def)
{
    XChFieldDef *field = def ? def->AsFieldDef() : nullptr;
    return field ? static_cast<int>(field->GetId()) : -1;
}

XObj *l6PaletteAsObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

} // namespace

// The palette's entries are made when they are first asked for (an item by its key, or the
// whole list), so that a layout that is only read or copied makes just the items it places.
void CL6Root::SetPalette(bool on)
{
    if (IsNested() || m_editable == on)
        return;
    m_keysPlacedByReading.clear();
    if (on) {
        m_editable = true;
        m_paletteComplete = false;
        return;
    }
    if (std::exchange(m_readStandIns, false))
        dropPlaceholders();
    while (!m_palette.empty()) {
        XPtr<CDataUnknown> entry = m_palette.begin()->second;
        CDataUnknown::Delete(entry.Get());
        if (!m_palette.empty() && m_palette.begin()->second.Get() == entry.Get())
            m_palette.erase(m_palette.begin());
    }
    m_editable = false;
}

void CL6Root::ensurePalette()
{
    if (!m_editable || m_paletteComplete || IsNested())
        return;
    m_paletteComplete = true;
    for (int key : {labelKey, pictureKey, subBoxKey})
        GetItemByKey(key, nullptr);
    for (const XPtr<XObj> &def : l6services::ProjectFieldDefs(*this)) {
        if (const int id = l6PaletteFieldId(def.Get()); id >= 0)
            GetItemByKey(id, nullptr);
    }
}

CDataUnknown *CL6Root::makePaletteEntry(int key)
{
    if (key == labelKey || key == pictureKey) {
        XPtr<CL6Item> made = CL6Item::Make(this, key, nullptr, key == pictureKey);
        return made && made->Attach() ? made.Get() : nullptr;
    }
    if (key == subBoxKey) {
        XPtr<CL6Root> made = CL6Root::Make(this, subBoxKey);
        return made && made->Attach() ? static_cast<CDataUnknown *>(made.Get()) : nullptr;
    }
    XProject *project = GetProject();
    XChFieldDef *def = nullptr;
    if (!project || !project->GetFieldDef(key, &def) || !def)
        return nullptr;
    XPtr<XObj> held(static_cast<XObj *>(def));
    def->Release();
    XPtr<CL6Item> made = CL6Item::Make(this, key, held.Get());
    return made && made->Attach() ? made.Get() : nullptr;
}

const std::map<int, XPtr<CDataUnknown>> &CL6Root::Palette()
{
    ensurePalette();
    return m_palette;
}

void CL6Root::dropPlaceholders()
{
    for (const auto &[key, cell] : m_cells)
        cell->DropPlaceholders();
}

bool CL6Root::GetPaletteItems(XIterator **out)
{
    if (out)
        *out = nullptr;
    CL6Root *top = TopLevel();
    if (top != this)
        return top->GetPaletteItems(out);
    XPtr<CStdListIterator> list(new CStdListIterator());
    ensurePalette();
    if (m_editable) {
        for (int key : {labelKey, pictureKey, subBoxKey}) {
            const auto found = m_palette.find(key);
            if (found != m_palette.end())
                list->append(l6PaletteAsObj(found->second.Get()));
        }
        for (const XPtr<XObj> &def : l6services::ProjectFieldDefs(*this)) {
            const auto found = m_palette.find(l6PaletteFieldId(def.Get()));
            if (found != m_palette.end() && found->first >= 0)
                list->append(l6PaletteAsObj(found->second.Get()));
        }
    }
    if (out) {
        list->AddRef();
        *out = list.Get();
    }
    return true;
}

bool CL6Root::searchCells(int key, CL6Root *&subBox, XPtr<CDataUnknown> &found)
{
    // A reader asks this for every field item it makes: each entry's class is asked once, and
    // only a field item's key is worked out.
    for (const auto &[cellKey, cell] : m_cells) {
        for (const auto &item : cell->Items()) {
            CDataUnknown *entry = item.Get();
            const int classId = entry ? entry->GetClassId() : ciNone;
            if (classId == ciBoxLayout6) {
                if (key == subBoxKey) {
                    found = item;
                    return true;
                }
                subBox = static_cast<CL6Root *>(entry);
            } else if (classId == ciL6Item) {
                auto *own = static_cast<CL6Item *>(entry);
                if (own->isFieldItem() && own->PaletteKey() == key) {
                    found = item;
                    return true;
                }
            }
        }
    }
    return false;
}

bool CL6Root::GetItemByKey(int key, kvxl6::ILSItem **out)
{
    if (out)
        *out = nullptr;
    CL6Root *top = TopLevel();
    if (top != this)
        return top->GetItemByKey(key, out);
    XPtr<CDataUnknown> found;
    if (key == labelKey || key == pictureKey) {
        const auto entry = m_palette.find(key);
        if (entry != m_palette.end())
            found = entry->second;
        else if (m_editable)
            found = makePaletteEntry(key);
    } else if (key == subBoxKey || key >= 0) {
        if (key >= 0) {
            XProject *project = GetProject();
            XChFieldDef *def = nullptr;
            if (!project || !project->GetFieldDef(key, &def) || !def)
                return false;
            def->Release();
        }
        const auto entry = m_palette.find(key);
        if (entry != m_palette.end()) {
            found = entry->second;
        } else {
            CL6Root *subBox = nullptr;
            if (!searchCells(key, subBox, found) && subBox) {
                CL6Root *ignored = nullptr;
                subBox->searchCells(key, ignored, found);
            }
            // Neither in the palette nor placed: its palette entry is made now.
            if (!found && m_editable)
                found = makePaletteEntry(key);
        }
    }
    kvxl6::ILSItem *face =
        l6PaletteAsObj(found.Get()) ? l6PaletteAsObj(found.Get())->AsLayoutItem() : nullptr;
    if (!face)
        return false;
    if (out) {
        face->AddRef();
        *out = face;
    }
    return true;
}

bool CL6Root::GetFieldDefs(XIterator **out)
{
    if (out)
        *out = nullptr;
    CL6Root *top = TopLevel();
    if (top != this)
        return top->GetFieldDefs(out);
    ensurePalette();
    XPtr<CStdListIterator> list(new CStdListIterator());
    const auto add = [&list](CDataUnknown *object) {
        auto *item = CL6Item::Of(object);
        CDataUnknown *def = item && item->GetType() == 0 ? item->FieldDefObject() : nullptr;
        if (def && def->GetId() >= 0)
            list->append(l6PaletteAsObj(def));
    };
    for (const auto &[key, entry] : m_palette)
        add(entry.Get());
    CL6Root *subBox = nullptr;
    for (const auto &[key, cell] : m_cells) {
        for (const auto &item : cell->Items()) {
            add(item.Get());
            if (auto *nested = CL6Root::Of(item.Get()))
                subBox = nested;
        }
    }
    if (subBox) {
        for (const auto &[key, cell] : subBox->m_cells) {
            for (const auto &item : cell->Items())
                add(item.Get());
        }
    }
    if (out) {
        list->AddRef();
        *out = list.Get();
    }
    return list->xiGetSize() > 0;
}

bool CL6Root::PlaceFieldDef(XObj *fieldDef, int *cellKey)
{
    if (cellKey)
        *cellKey = -1;
    const int id = l6PaletteFieldId(fieldDef);
    XPtr<kvxl6::ILSItem> item;
    if (id < 0 || !GetItemByKey(id, &item) || !item || !IsEditable())
        return false;
    CDataUnknown *object = item->AsDataUnknown();
    if (!object || CL6Cell::Of(object->GetHolder()))
        return false;
    CL6Cell *target = nullptr;
    if (m_rowCount > 0) {
        const int row = m_rowCount - 1;
        for (int column = m_columnCount - 1; column >= 0; --column) {
            CL6Cell *cell = CellAt(row, column);
            if (!cell || !cell->IsFree() || cell->ColumnSpan() == 0 || cell->RowSpan() == 0)
                break;
            target = cell;
        }
    }
    if (!target) {
        if (m_columnCount == 0 && !InsertColumn(0))
            return false;
        if (!InsertRow(m_rowCount, 0))
            return false;
        target = CellAt(m_rowCount - 1, 0);
    }
    XPtr<kvxl6::ILSItem> placed;
    if (!target || !target->InsertItem(0, item.Get(), &placed))
        return false;
    if (cellKey)
        *cellKey = target->GetId();
    return true;
}

bool CL6Root::RemoveFieldDefItems(XObj *fieldDef, bool remove)
{
    if (!fieldDef || !fieldDef->AsFieldDef())
        return false;
    CDataUnknown *defObject = fieldDef->AsDataUnknown();
    bool found = false;
    CL6Root *subBox = nullptr;
    for (const auto &[key, cell] : CellList(m_cells)) {
        for (std::size_t i = 0; i < cell->Items().size(); ++i) {
            CDataUnknown *entry = cell->Items()[i].Get();
            if (auto *nested = CL6Root::Of(entry)) {
                subBox = nested;
                continue;
            }
            auto *item = CL6Item::Of(entry);
            if (!item || item->GetType() == 0 || item->FieldDefObject() != defObject)
                continue;
            found = true;
            if (remove) {
                if (item->RemoveFromCell())
                    i = static_cast<std::size_t>(-1); // scan the cell again from its start
            } else {
                QString caption;
                item->GetCaption(caption);
                item->SetLabelText(caption);
            }
        }
    }
    XPtr<kvxl6::ILSItem> own;
    if (GetItemByKey(l6PaletteFieldId(fieldDef), &own) && own) {
        found = true;
        CDataUnknown *object = own->AsDataUnknown();
        auto *cell = object ? CL6Cell::Of(object->GetHolder()) : nullptr;
        if (cell && cell->Root() != subBox && own->RemoveFromCell())
            tidyAfterRemoval(cell);
    }
    if (subBox && subBox != this && subBox->RemoveFieldDefItems(fieldDef, remove))
        found = true;
    return found;
}

bool CL6Root::RemoveItem(kvxl6::ILSItem *item)
{
    if (!item)
        return false;
    if (item->GetType() == 0) {
        XPtr<XChFieldDef> def;
        item->GetFieldDef(&def);
        return def && RemoveFieldDefItems(static_cast<XObj *>(def.Get()), false);
    }
    CDataUnknown *object = item->AsDataUnknown();
    auto *cell = object ? CL6Cell::Of(object->GetHolder()) : nullptr;
    if (!cell || !item->RemoveFromCell())
        return false;
    tidyAfterRemoval(cell);
    return true;
}

int CL6Root::FindFieldAbove(int cellKey)
{
    const int row = kvxl6::RowOfKey(cellKey);
    const int column = kvxl6::ColumnOfKey(cellKey);
    for (int above = row - 1; above >= 0; --above) {
        CL6Cell *cell = CellAt(above, column);
        if (!cell)
            continue;
        const auto &items = cell->Items();
        for (std::size_t i = items.size(); i-- > 0;) {
            auto *item = CL6Item::Of(items[i].Get());
            CDataUnknown *def = item && item->GetType() == 0 ? item->FieldDefObject() : nullptr;
            XChFieldDef *field = def ? l6PaletteAsObj(def)->AsFieldDef() : nullptr;
            if (field && field->FieldType() != 5)
                return def->GetId();
        }
    }
    return -1;
}

bool CL6Root::ForEachItem(const std::function<bool(CL6Item &)> &visit)
{
    bool any = false;
    std::vector<CL6Root *> subBoxes;
    for (const auto &[key, cell] : m_cells) {
        for (const auto &entry : cell->Items().Copy()) {
            if (auto *item = CL6Item::Of(entry.Get()))
                any = visit(*item) || any;
            else if (auto *nested = CL6Root::Of(entry.Get()))
                subBoxes.push_back(nested);
        }
    }
    for (CL6Root *nested : subBoxes)
        any = nested->ForEachItem(visit) || any;
    return any;
}

bool CL6Root::RemoveRefs(IRemover &remover)
{
    return ForEachItem([&remover](CL6Item &item) { return remover.Remove(item); });
}

bool CL6Root::RemoveProfileRefs(XObj *profile)
{
    struct ProfileRemover final : IRemover
    {
        XObj *profile;
        bool Remove(CL6Item &item) override { return item.DropProfile(profile); }
    } remover;
    remover.profile = profile;
    return profile && IsEditable() && RemoveRefs(remover);
}

bool CL6Root::RemoveCriteriaRefs(XObj *criteria)
{
    struct CriteriaRemover final : IRemover
    {
        XObj *criteria;
        bool Remove(CL6Item &item) override { return item.DropCriteria(criteria); }
    } remover;
    remover.criteria = criteria;
    return criteria && IsEditable() && RemoveRefs(remover);
}

} // namespace kvx
