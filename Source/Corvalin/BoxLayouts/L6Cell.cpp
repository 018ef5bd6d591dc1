#include "Corvalin/BoxLayouts/L6Cell.h"

#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace kvx {

using namespace l6records;

class CL6Cell::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciL6Cell, sizeof(CL6Cell), "CL6Cell")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        auto *root = CL6Root::Of(holder);
        if (!root) {
            // A cell lives only in a layout.
            return Deliver(nullptr, out);
        }
        XPtr<CL6Cell> made = CL6Cell::Make(root, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CL6Cell::Creator g_l6CellCreator;

// The palette key that names `item` in a stored item list.
int l6CellKeyOfItem(CDataUnknown *item)
{
    if (auto *own = CL6Item::Of(item))
        return own->PaletteKey();
    if (CL6Root::Of(item))
        return CL6Root::subBoxKey;
    return -1;
}

kvxl6::ILSItem *l6CellFace(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object))->AsLayoutItem() : nullptr;
}

} // namespace

CL6Cell::CL6Cell(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CL6Cell::~CL6Cell() = default;

XPtr<CL6Cell> CL6Cell::Make(CL6Root *root, int key)
{
    // The format item is made when it is first asked for (FormatItem).
    return XPtr<CL6Cell>(new (root ? root->blockFor(sizeof(CL6Cell)) : nullptr) CL6Cell(root, key));
}

void *CL6Cell::operator new(std::size_t size, CL6ObjectBlock *block) noexcept
{
    return CL6ObjectBlock::Allocate(size, block);
}

void CL6Cell::operator delete(void *object) noexcept
{
    CL6ObjectBlock::Free(object);
}

void CL6Cell::operator delete(void *object, CL6ObjectBlock *) noexcept
{
    CL6ObjectBlock::Free(object);
}

void CL6Cell::AttachFiled()
{
    clearStateBits(dsDeleted | dsNew);
    setStateBits(dsAttached | dsUnmarked);
    if (m_columnSpan == 0 && m_rowSpan == 0)
        m_columnSpan = m_rowSpan = 1;
}

int CL6Cell::GetClassId()
{
    return ciL6Cell;
}

CL6Root *CL6Cell::Root() const
{
    return CL6Root::Of(GetHolder());
}

CL6Item *CL6Cell::FormatItem()
{
    if (!m_formatItem && !(GetState() & (dsDeleted | dsFinalized))) {
        // It lands in its slot through AcceptChild.
        if (XPtr<CL6Item> made = CL6Item::Make(this, -1, nullptr))
            made->Attach();
    }
    return static_cast<CL6Item *>(m_formatItem.Get());
}

bool CL6Cell::IsEditable()
{
    CL6Root *root = Root();
    return m_columnSpan != 0 && m_rowSpan != 0 && root && root->IsEditable();
}

kvxl6::ILSInfo *CL6Cell::GetParent()
{
    return Root();
}

kvxl6::ILSBoxLayout *CL6Cell::GetPosition(int *row, int *column)
{
    if (row)
        *row = kvxl6::RowOfKey(GetId());
    if (column)
        *column = kvxl6::ColumnOfKey(GetId());
    return Root();
}

bool CL6Cell::IsEqual(XObj *other)
{
    auto *cell = CL6Cell::Of(other);
    if (!cell)
        return false;
    if (m_columnSpan != cell->m_columnSpan || m_rowSpan != cell->m_rowSpan ||
        m_items.size() != cell->m_items.size())
        return false;
    for (std::size_t i = m_items.size(); i-- > 0;) {
        kvxl6::ILSItem *own = l6CellFace(m_items[i].Get());
        if (!own || !own->IsEqual(cell->m_items[i].Get()))
            return false;
    }
    return true;
}

void CL6Cell::Empty()
{
    while (!m_items.empty()) {
        const std::size_t before = m_items.size();
        RemoveItemAt(static_cast<int>(before) - 1);
        if (m_items.size() == before) {
            // Not editable: the items go with the cell.
            XPtr<CDataUnknown> last = m_items.back();
            CDataUnknown::Delete(last.Get());
            if (m_items.size() == before)
                m_items.pop_back();
        }
    }
}

bool CL6Cell::Assign(XObj *other)
{
    auto *cell = CL6Cell::Of(other);
    if (!cell || !IsEditable())
        return false;
    if (cell == this)
        return true;
    for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i) {
        if (kvxl6::ILSItem *item = l6CellFace(m_items[static_cast<std::size_t>(i)].Get()))
            item->RemoveFromCell();
    }
    m_columnSpan = cell->m_columnSpan;
    m_rowSpan = cell->m_rowSpan;
    CL6Root *top = Root() ? Root()->TopLevel() : nullptr;
    if (!top)
        return true;
    // The items placed here are this layout's own: a cell of another layout (a copy's source)
    // keeps its list as it is and is read in place. A cell of this layout may lose an item
    // that moves here, so its list is copied first.
    CL6Root *theirRoot = cell->Root();
    const bool sameLayout = !theirRoot || theirRoot->TopLevel() == top;
    std::optional<CLayoutChildList> copied;
    if (sameLayout)
        copied.emplace(cell->m_items);
    const CLayoutChildList &theirs = copied ? *copied : cell->m_items;
    for (std::size_t i = theirs.size(); i-- > 0;) {
        const int key = l6CellKeyOfItem(theirs[i].Get());
        // An item that needs nothing from the palette is made here, as a reader makes it; the
        // other item's values replace all a template would have given it.
        if (CL6Item::Of(theirs[i].Get()) && makeReadItem(*top, key, 0)) {
            auto *made = static_cast<CL6Item *>(m_items.front().Get());
            if (key >= 0)
                made->clearStateBits(dsNew); // as a palette entry that moved here
            made->Assign(theirs[i].Get());
            continue;
        }
        XPtr<kvxl6::ILSItem> fetched;
        if (!top->GetItemByKey(key, &fetched) || !fetched)
            continue;
        XPtr<kvxl6::ILSItem> placed;
        if (InsertItem(0, fetched.Get(), &placed) && placed)
            placed->Assign(theirs[i].Get());
    }
    return true;
}

void CL6Cell::CopyFrom(CL6Cell &source, kvxl6::IL6KeyMapper *mapper)
{
    for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i) {
        if (kvxl6::ILSItem *item = l6CellFace(m_items[static_cast<std::size_t>(i)].Get()))
            item->RemoveFromCell();
    }
    m_columnSpan = source.m_columnSpan;
    m_rowSpan = source.m_rowSpan;
    CL6Root *top = Root() ? Root()->TopLevel() : nullptr;
    if (!top)
        return;
    const CLayoutChildList theirs = source.m_items;
    for (std::size_t i = theirs.size(); i-- > 0;) {
        int key = l6CellKeyOfItem(theirs[i].Get());
        if (auto *item = CL6Item::Of(theirs[i].Get()); item && item->GetType() != 0)
            key = -1;
        if (mapper) {
            // A free item keeps key -1 whatever the mapper says about other keys.
            const int mapped = key == -1 ? -1 : mapper->MapKey(key);
            if (key != -1 && mapped == -1)
                continue;
            key = mapped;
        }
        XPtr<kvxl6::ILSItem> fetched;
        if (!top->GetItemByKey(key, &fetched) || !fetched)
            continue;
        XPtr<kvxl6::ILSItem> placed;
        if (!InsertItem(0, fetched.Get(), &placed) || !placed)
            continue;
        if (auto *subBox = CL6Root::Of(theirs[i].Get())) {
            subBox->CopyGridTo(dynamic_cast<kvxl6::ILSBoxLayout *>(placed.Get()), mapper);
            continue;
        }
        auto *to = CL6Item::Of(placed.Get());
        auto *from = CL6Item::Of(theirs[i].Get());
        if (!to || !from)
            continue;
        to->CopyLooksFrom(*from);
        if (from->GetType() != 0) {
            if (CDataUnknown *def = from->FieldDefObject()) {
                XObj *counterpart = mapper ? mapper->MapFieldDef(def) : def;
                if (counterpart && counterpart->AsFieldDef()) {
                    XVariant content;
                    content.SetObject(counterpart);
                    to->m_content = content;
                } else {
                    QString caption;
                    from->GetCaption(caption);
                    to->SetLabelText(caption);
                }
            } else {
                to->m_content = from->Content();
            }
        } else {
            QString prefix;
            from->GetPrefixText(prefix);
            to->SetPrefixText(prefix);
        }
    }
}

bool CL6Cell::GetStyle(XProperty *style)
{
    return style && style->GetPropId() == xpL6CellStyle && GetProp(style, false);
}

bool CL6Cell::SetStyle(XProperty *style)
{
    if (!style || style->GetPropId() != xpL6CellStyle)
        return false;
    SetProp(style);
    return true;
}

bool CL6Cell::GetProp(XProperty *property, bool)
{
    CL6CellStyle *style = property && property->GetPropId() == xpL6CellStyle
                              ? l6records::StyleOf<CL6CellStyle>(property)
                              : nullptr;
    if (!style)
        return false;
    const std::int32_t asked = style->m_members ? style->m_members : CL6CellStyle::AllMembers;
    style->m_members = asked;
    style->m_cellSetting = static_cast<std::int32_t>(m_items.size());
    style->m_columnSpan = m_columnSpan;
    style->m_rowSpan = m_rowSpan;
    return true;
}

void CL6Cell::SetProp(XProperty *property)
{
    const CL6CellStyle *style = property && property->GetPropId() == xpL6CellStyle
                                    ? l6records::StyleOf<CL6CellStyle>(property)
                                    : nullptr;
    constexpr std::int32_t spans = CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan;
    if (!style || (style->m_members & spans) != spans || !IsEditable())
        return;
    if (CL6Root *root = Root())
        root->SetCellExtent(kvxl6::RowOfKey(GetId()), kvxl6::ColumnOfKey(GetId()),
                            style->m_columnSpan, style->m_rowSpan);
}

void CL6Cell::SetSpans(int columns, int rows)
{
    if (columns == 0 || rows == 0) {
        while (!m_items.empty()) {
            const std::size_t before = m_items.size();
            takeOut(before - 1);
            if (m_items.size() == before)
                m_items.pop_back();
        }
    }
    m_columnSpan = columns;
    m_rowSpan = rows;
}

bool CL6Cell::GetItem(int index, kvxl6::ILSItem **out)
{
    if (out)
        *out = nullptr;
    CDataUnknown *found = nullptr;
    if (m_items.empty() && index == 0 && IsEditable())
        found = FormatItem();
    else if (index >= 0 && static_cast<std::size_t>(index) < m_items.size())
        found = m_items[static_cast<std::size_t>(index)].Get();
    kvxl6::ILSItem *face = l6CellFace(found);
    if (!face)
        return false;
    if (out) {
        face->AddRef();
        *out = face;
    }
    return true;
}

int CL6Cell::GetSpans(int *columns, int *rows)
{
    if (columns)
        *columns = m_columnSpan;
    if (rows)
        *rows = m_rowSpan;
    return m_rowSpan;
}

int CL6Cell::GetItemCount()
{
    if (m_items.empty())
        return IsEditable() ? 1 : 0;
    return static_cast<int>(m_items.size());
}

nsLayoutBox::ITerm *CL6Cell::GetTermAt(int index)
{
    CDataUnknown *found = nullptr;
    if (m_items.empty() && index == 0 && IsEditable())
        found = FormatItem();
    else if (index >= 0 && static_cast<std::size_t>(index) < m_items.size())
        found = m_items[static_cast<std::size_t>(index)].Get();
    return l6CellFace(found);
}

void CL6Cell::renumber()
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CDataUnknown *item = m_items[i].Get();
        if (auto *own = CL6Item::Of(item))
            own->setObjectId(static_cast<int>(i));
        else if (auto *subBox = CL6Root::Of(item))
            subBox->setObjectId(static_cast<int>(i));
    }
}

bool CL6Cell::InsertItem(int index, kvxl6::ILSItem *item, kvxl6::ILSItem **out)
{
    if (out)
        *out = nullptr;
    if (!item || !IsEditable() || index < 0 || static_cast<std::size_t>(index) > m_items.size())
        return false;
    CDataUnknown *object = item->AsDataUnknown();
    if (!object)
        return false;
    const int type = item->GetType();
    XPtr<CDataUnknown> inserting;
    CDataUnknown *holder = object->GetHolder();
    auto *own = CL6Item::Of(object);
    auto *subBox = CL6Root::Of(object);
    if (holder == this && object != m_formatItem.Get()) {
        inserting = object;
    } else if (CL6Cell::Of(holder) &&
               object != static_cast<CL6Cell *>(holder)->m_formatItem.Get()) {
        if (!own && !subBox)
            return false;
        inserting = object;
        adopt(own, subBox, this, static_cast<int>(m_items.size()));
    } else if (type == -1 && own) {
        XPtr<CL6Item> made = CL6Item::Make(this, 0, nullptr);
        if (!made)
            return false;
        // Assign asks for an editable item, which the new one is only once it sits here.
        m_items.push_back(XPtr<CDataUnknown>(made.Get()));
        made->clearStateBits(dsDeleted);
        made->setStateBits(dsAttached | dsUnmarked);
        made->m_itemType = -1;
        made->Assign(own);
        inserting = made.Get();
    } else if ((type == 0 && own) || (type == -2 && subBox)) {
        inserting = object;
        adopt(own, subBox, this, static_cast<int>(m_items.size()));
    } else {
        return false;
    }
    // The item now sits in the list (appended, or where it was); put it at `index`.
    const auto at = std::find_if(m_items.rbegin(), m_items.rend(),
                                 [&](const auto &entry) { return entry.Get() == inserting.Get(); });
    if (at != m_items.rend())
        m_items.erase(static_cast<std::size_t>(std::next(at).base() - m_items.begin()));
    const std::size_t position = std::min(static_cast<std::size_t>(index), m_items.size());
    m_items.insert(position, inserting);
    renumber();
    if (out) {
        kvxl6::ILSItem *face = l6CellFace(inserting.Get());
        if (face)
            face->AddRef();
        *out = face;
    }
    return true;
}

void CL6Cell::adopt(CL6Item *own, CL6Root *subBox, CDataUnknown *holder, int id,
                    std::uint32_t marks)
{
    // No step is recorded: items move only inside a layout in edit mode, a detached copy.
    if (own) {
        own->setStateBits(marks);
        own->moveToHolder(holder, id);
        own->clearStateBits(marks);
    } else if (subBox) {
        subBox->setStateBits(marks);
        subBox->moveToHolder(holder, id);
        subBox->clearStateBits(marks);
    }
}

bool CL6Cell::RemoveItemAt(int index)
{
    if (!IsEditable() || index < 0 || static_cast<std::size_t>(index) >= m_items.size())
        return false;
    takeOut(static_cast<std::size_t>(index));
    return true;
}

void CL6Cell::takeOut(std::size_t index)
{
    XPtr<CDataUnknown> item = m_items[index];
    CL6Root *top = Root() ? Root()->TopLevel() : nullptr;
    // A layout going with its last reference need not file a field item in its palette, only
    // to delete it there with the rest: one that nobody else holds (the list and `item` do)
    // goes with its cell, as a free item does. One held elsewhere goes the palette's way, which
    // leaves it standing detached from the layout.
    const bool layoutGoing = top && (top->GetState() & dsLastRelease);
    if (auto *own = CL6Item::Of(item.Get());
        own && (own->GetType() != 0 || (layoutGoing && own->GetRefCount() <= 2))) {
        CDataUnknown::Delete(own);
        return;
    }
    // Field items and the sub-box go back to the palette under their key.
    constexpr std::uint32_t handOver = 0x4000000u;
    auto *own = CL6Item::Of(item.Get());
    auto *subBox = own ? nullptr : CL6Root::Of(item.Get());
    if (!own && !subBox)
        return;
    adopt(own, subBox, top, own ? own->PaletteKey() : CL6Root::subBoxKey, handOver);
}

bool CL6Cell::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    if (id < 0 || static_cast<std::size_t>(id) >= m_items.size())
        return false;
    CDataUnknown *item = m_items[static_cast<std::size_t>(id)].Get();
    if (classId != -1 && item->GetClassId() != classId)
        return false;
    if (out)
        *out = XPtr<XObj>(static_cast<XObj *>(static_cast<XObject *>(item)));
    return true;
}

bool CL6Cell::Attach()
{
    if (!CDataHolded::Attach())
        return false;
    if (m_columnSpan == 0 && m_rowSpan == 0)
        m_columnSpan = m_rowSpan = 1;
    return true;
}

void CL6Cell::Detach()
{
    SetSpans(0, 0);
    CDataHolded::Detach();
}

bool CL6Cell::AcceptChild(CDataUnknown *child)
{
    if (auto *item = CL6Item::Of(child)) {
        if (!m_formatItem && item->GetId() == -1) {
            m_formatItem = item;
            return true;
        }
        m_items.push_back(XPtr<CDataUnknown>(item));
        return true;
    }
    if (auto *subBox = CL6Root::Of(child)) {
        m_items.push_back(XPtr<CDataUnknown>(static_cast<CDataUnknown *>(subBox)));
        return true;
    }
    return false;
}

void CL6Cell::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    const bool deleted = (child->GetState() & dsDeleted) != 0;
    if (child == m_formatItem.Get()) {
        XPtr<CDataUnknown> keep = std::move(m_formatItem);
        if (deleted)
            CDataUnknown::Delete(child);
        return;
    }
    const auto at = std::find_if(m_items.begin(), m_items.end(),
                                 [child](const auto &entry) { return entry.Get() == child; });
    if (at == m_items.end())
        return;
    XPtr<CDataUnknown> keep = *at;
    m_items.erase(static_cast<std::size_t>(at - m_items.begin()));
    renumber();
    if (deleted)
        CDataUnknown::Delete(child);
}

void CL6Cell::Finalize()
{
    if (m_formatItem)
        CDataUnknown::Delete(m_formatItem.Get());
    m_formatItem.Release();
    for (auto &item : m_items.Copy())
        CDataUnknown::Delete(item.Get());
    m_items.clear();
    CDataHolded::Finalize();
}

void CL6Cell::GetDisplayName(XVariant &out)
{
    out.SetText(u"--CL6Cell--");
}

int CL6Cell::keyOf(CDataUnknown *item)
{
    return l6CellKeyOfItem(item);
}

} // namespace kvx
