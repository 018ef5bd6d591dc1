#include "Corvalin/BoxLayouts/L6Root.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <algorithm>

namespace kvx {

using namespace l6records;

class CL6Root::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciBoxLayout6, sizeof(CL6Root), "CL6Root")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CL6Root> made = CL6Root::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CL6Root::Creator g_l6RootCreator;

} // namespace

CL6Root::CL6Root(CDataUnknown *holder, int id)
    : CDataCached(holder, id)
{
    m_columnWidths.SetNumbers(0, nullptr);
}

CL6Root::~CL6Root()
{
    if (m_objectBlock)
        m_objectBlock->Drop();
}

CL6ObjectBlock *CL6Root::blockFor(std::size_t size) noexcept
{
    // Blocks small enough to lie in the engine heap's own chunks: their memory stays with the
    // heap for the next objects, where one large block a layout came from the system and went
    // back to it.
    return CL6ObjectBlock::WithRoomFor(size, m_objectBlock, CL6ObjectBlock::SmallBlockBytes());
}

XPtr<CL6Root> CL6Root::Make(CDataUnknown *holder, int id)
{
    XPtr<CL6Root> made(new CL6Root(holder, id));
    if (!made)
        return {};
    const StartValues &starts = made->Starts();
    made->m_margins = starts.margins;
    made->m_columnWidthMode = starts.widthMode;
    if (starts.widths.GetKind() == xvNumbers)
        made->m_columnWidths = starts.widths;
    made->m_mrbColumnCount = starts.recordColumns;
    made->m_verticalAlignment = starts.verticalAlign;
    if (!made->IsNested())
        made->SetPalette(true);
    return made;
}

int CL6Root::GetClassId()
{
    return ciBoxLayout6;
}

// A parked root (count -1) is kept by its sub-box template: add-reference and release move
// its count away from and toward 0 without ever reaching it.
unsigned long CL6Root::AddRef()
{
    const std::int32_t count = plainCount();
    if (count < 0) {
        setPlainCount(count - 1);
        return static_cast<unsigned long>(-count + 1);
    }
    return CDataCached::AddRef();
}

unsigned long CL6Root::Release()
{
    const std::int32_t count = plainCount();
    if (count < 0) {
        if (count < -1)
            setPlainCount(count + 1);
        return static_cast<unsigned long>(-count);
    }
    if (count == 1) {
        if (CL6Root *parked = std::exchange(m_subBoxLink, nullptr)) {
            // The last reference of a sub-box template revives the root parked behind it,
            // whose release lets this template go with its palette.
            parked->setPlainCount(1);
            parked->Release();
            return 0;
        }
        const auto template_ = m_palette.find(subBoxKey);
        auto *subBox =
            template_ != m_palette.end() ? CL6Root::Of(template_->second.Get()) : nullptr;
        if (subBox && subBox->plainCount() > 1 && !subBox->m_subBoxLink) {
            setPlainCount(-1);
            subBox->m_subBoxLink = this;
            subBox->Release();
            return 0;
        }
    }
    return CDataCached::Release();
}

bool CL6Root::IsNested()
{
    // Held by a cell (placed sub-box) or by a layout (the palette's template).
    CDataUnknown *holder = GetHolder();
    const int holderClass = holder ? holder->GetClassId() : ciNone;
    return holderClass == ciL6Cell || holderClass == ciBoxLayout6;
}

CL6Root *CL6Root::TopLevel()
{
    CL6Root *top = this;
    for (CDataUnknown *at = GetHolder(); at; at = at->GetHolder()) {
        if (auto *root = CL6Root::Of(at))
            top = root;
        else if (!CL6Cell::Of(at))
            break;
    }
    return top;
}

bool CL6Root::IsEditable()
{
    CL6Root *top = TopLevel();
    return top == this ? m_editable : top->m_editable;
}

kvxl6::ILSInfo *CL6Root::GetParent()
{
    return dynamic_cast<kvxl6::ILSInfo *>(GetHolder());
}

CL6Cell *CL6Root::CellAt(int key) const
{
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                        [](const auto &entry, int k) { return entry.first < k; });
    return found != m_cells.end() && found->first == key ? found->second.Get() : nullptr;
}

CL6Cell *CL6Root::CellAt(int row, int column) const
{
    return CellAt(kvxl6::CellKey(row, column));
}

const std::array<XPtr<CDataUnknown>, slotCount> &CL6Root::ItemDefaults()
{
    CL6Root *top = TopLevel();
    if (top != this)
        return top->ItemDefaults();
    if (m_itemDefaultsMade)
        return m_itemDefaults;
    m_itemDefaultsMade = true;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    if (!cache)
        return m_itemDefaults;
    // Made once per project: its default layout keeps them for every other layout.
    auto *shared = ExactCast<CL6Root>(cache->DefaultOf(ciBoxLayout6));
    if (shared && shared != this && shared->GetFactory() == factory) {
        m_itemDefaults = shared->ItemDefaults();
        return m_itemDefaults;
    }
    if (CDataCached *source = cache->Find(fciPictureUrl, 0))
        m_itemDefaults[slotPictureSource] = source;
    // Borders and fill of a new item: no colour, the plain line style, no background.
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    box.m_shape = 1;
    box.m_borderColor = 0xFF000000u;
    box.m_borderPattern = 0x12000;
    box.m_background.SetType(0);
    for (int slot = slotPictureFormat; slot < slotCount; ++slot) {
        const ItemSlot &row = itemSlots[slot];
        XPtr<CDataUnknown> record;
        if (row.property == xpBoxStyle) {
            CachedIdOf(&box, row.classId, &record);
        } else {
            XPtr<XProperty> look;
            if (!XCreateProp(&look, row.property) || !look)
                continue;
            l6services::FillDefaults(this, *look);
            CachedIdOf(look.Get(), row.classId, &record);
        }
        m_itemDefaults[static_cast<std::size_t>(slot)] = record;
    }
    return m_itemDefaults;
}

const CL6ItemRecordSet::Ref &CL6Root::DefaultRecords(bool fieldItem)
{
    CL6Root *top = TopLevel();
    if (top != this)
        return top->DefaultRecords(fieldItem);
    CL6ItemRecordSet::Ref &set = m_defaultRecords[fieldItem ? 1 : 0];
    if (set)
        return set;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    auto *shared = cache ? ExactCast<CL6Root>(cache->DefaultOf(ciBoxLayout6)) : nullptr;
    if (shared && shared != this && shared->GetFactory() == factory) {
        set = shared->DefaultRecords(fieldItem);
        if (set)
            return set;
    }
    CL6ItemRecordSet::Records records = ItemDefaults();
    if (fieldItem) {
        for (int slot = 0; slot < slotCount; ++slot) {
            if (itemSlots[slot].freeItemsOnly)
                records[static_cast<std::size_t>(slot)].Release();
        }
    }
    set = CL6ItemRecordSet::Make(records);
    return set;
}

// ---- comparing and copying ----

bool CL6Root::IsEqual(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *root = ExactCast<CL6Root>(data);
    if (!root)
        return false;
    if (root == this)
        return true;
    const auto near = [](double a, double b) {
        return std::abs(a - b) <= CL6BoxLayoutStyle::marginTolerance;
    };
    if (!near(m_margins.left, root->m_margins.left) || !near(m_margins.top, root->m_margins.top) ||
        !near(m_margins.right, root->m_margins.right) ||
        !near(m_margins.bottom, root->m_margins.bottom))
        return false;
    if (m_aboveRowCount != root->m_aboveRowCount || m_belowRowCount != root->m_belowRowCount ||
        m_rowCount != root->m_rowCount || m_columnCount != root->m_columnCount ||
        m_mrbColumnCount != root->m_mrbColumnCount ||
        m_columnWidthMode != root->m_columnWidthMode || !(m_columnWidths == root->m_columnWidths) ||
        IsNested() != root->IsNested() || m_verticalAlignment != root->m_verticalAlignment ||
        m_cells.size() != root->m_cells.size())
        return false;
    for (const auto &[key, cell] : m_cells) {
        CL6Cell *theirs = root->CellAt(key);
        if (!theirs || !cell->IsEqual(static_cast<XObject *>(theirs)))
            return false;
    }
    return true;
}

bool CL6Root::Assign(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *root = ExactCast<CL6Root>(data);
    if (!root)
        return false;
    if (root == this)
        return true;
    m_rowLines.clear();
    m_columnLines.clear();
    removeAllCells();
    m_mergedRanges.clear();
    m_margins = root->m_margins;
    m_aboveRowCount = root->m_aboveRowCount;
    m_belowRowCount = root->m_belowRowCount;
    m_rowCount = root->m_rowCount;
    m_columnCount = root->m_columnCount;
    m_columnWidthMode = root->m_columnWidthMode;
    m_columnWidths = root->m_columnWidths;
    m_mrbColumnCount = root->m_mrbColumnCount;
    m_rowLines = root->m_rowLines;
    m_columnLines = root->m_columnLines;
    for (const auto &[key, theirs] : root->m_cells) {
        XPtr<CL6Cell> cell = CL6Cell::Make(this, key);
        if (!cell)
            continue;
        // The source's cells come in key order: each is filed at the end of the list.
        if (!m_cellBatch && (m_cells.empty() || m_cells.back().first < key)) {
            cell->AttachFiled();
            m_cells.emplace_back(key, cell);
        } else if (!cell->Attach()) {
            continue;
        }
        cell->Assign(static_cast<XObject *>(theirs.Get()));
    }
    m_mergedRanges = root->m_mergedRanges;
    m_verticalAlignment = root->m_verticalAlignment;
    return true;
}

// ---- faces ----

bool CL6Root::GetBorder(int edge, CBoxStyle &style)
{
    XPropAuto<CBoxStyleProp> own(CBoxStyle::AllMembers);
    GetProp(&own, false);
    const std::int32_t asked = (style.m_members ? style.m_members : 0x3C) & 0x3C;
    if (edge < 1 || edge > 4 || !asked) {
        style.m_members = 0;
        return false;
    }
    style.CopyMemberValues(own, asked);
    style.m_members = asked & own.m_members;
    return true;
}

int CL6Root::GetIndexInCell()
{
    return CL6Cell::Of(GetHolder()) ? GetId() : -1;
}

bool CL6Root::RemoveFromCell()
{
    auto *cell = CL6Cell::Of(GetHolder());
    return cell && cell->RemoveItemAt(GetId());
}

void CL6Root::GetCaption(QString &out)
{
    out = IsNested() ? QStringLiteral("Sub-box") : QString();
}

int CL6Root::GetL6Type()
{
    if (IsNested())
        return kvxl6::l6SubBox;
    for (const auto &[key, cell] : m_cells) {
        for (const auto &item : cell->Items()) {
            if (CL6Root::Of(item.Get()))
                return kvxl6::l6WithSubBox;
        }
    }
    return kvxl6::l6Plain;
}

bool CL6Root::GetCell(int row, int column, kvxl6::ILSCell **out)
{
    CL6Cell *cell = CellAt(row, column);
    if (out) {
        *out = cell;
        if (cell)
            cell->AddRef();
    }
    return cell != nullptr;
}

int CL6Root::GetCount(int area, bool rows)
{
    int count = 0;
    switch (area) {
    case 0:
        return rows ? m_rowCount : m_columnCount;
    case -1:
    case -2:
        count = m_belowRowCount;
        break;
    case -3:
    case -4:
        count = m_aboveRowCount;
        break;
    default:
        return 0;
    }
    return rows ? count : (count > 0 ? 1 : 0);
}

nsLayoutBox::ICell *CL6Root::GetCell(int row, int column)
{
    return CellAt(row, column);
}

bool CL6Root::GetColumnWidths(double *widths, bool *peer)
{
    if (widths) {
        const double *stored = m_columnWidths.GetNumbers();
        const int count = static_cast<int>(m_columnWidths.GetNumbersCount());
        for (int column = 0; column < m_columnCount; ++column)
            widths[column] = stored && column < count ? stored[column] : -1.0;
    }
    if (peer)
        *peer = m_columnWidthMode == 1;
    return m_columnWidthMode == 0;
}

// ---- life cycle ----

bool CL6Root::Attach()
{
    if (!IsNested())
        SetPalette(false);
    return CDataCached::Attach();
}

void CL6Root::Detach()
{
    if (IsNested()) {
        removeAllCells();
        m_aboveRowCount = m_belowRowCount = m_rowCount = m_columnCount = 0;
        m_mergedRanges.clear();
    }
    CDataCached::Detach();
    if (!IsNested() && !(GetState() & dsFinalized))
        SetPalette(true);
}

bool CL6Root::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (classId == ciL6Cell) {
        const int key = child->GetId();
        XPtr<CL6Cell> cell(static_cast<CL6Cell *>(child));
        if (m_cellBatch) {
            m_cells.emplace_back(key, std::move(cell));
            m_cellsUnsorted = true;
            return true;
        }
        // A grid is made in key order: a cell after the last one is filed without a search.
        if (m_cells.empty() || m_cells.back().first < key) {
            m_cells.emplace_back(key, std::move(cell));
            return true;
        }
        auto at = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                   [](const auto &entry, int k) { return entry.first < k; });
        if (at != m_cells.end() && at->first == key)
            at->second = std::move(cell);
        else
            m_cells.emplace(at, key, std::move(cell));
        return true;
    }
    if (classId == ciL6Item || classId == ciBoxLayout6) {
        m_palette[child->GetId()] = XPtr<CDataUnknown>(child);
        return true;
    }
    return false;
}

void CL6Root::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    const bool deleted = (child->GetState() & dsDeleted) != 0;
    XPtr<CDataUnknown> keep(child);
    if (child->GetClassId() == ciL6Cell) {
        const auto found = findCell(child->GetId());
        if (found != m_cells.end() && found->second.Get() == child) {
            if (m_cellBatch) {
                found->second.Release();
                m_cellsEmptied = true;
            } else {
                m_cells.erase(found);
            }
        }
    } else {
        for (auto entry = m_palette.begin(); entry != m_palette.end(); ++entry) {
            if (entry->second.Get() == child) {
                m_palette.erase(entry);
                break;
            }
        }
    }
    if (deleted)
        CDataUnknown::Delete(child);
}

bool CL6Root::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    CDataUnknown *found = nullptr;
    if (classId == ciL6Cell) {
        const std::size_t next = m_nextCellFound;
        if (next < m_cells.size() && m_cells[next].first == id) {
            found = m_cells[next].second.Get();
            m_nextCellFound = next + 1;
        } else {
            found = CellAt(id);
            m_nextCellFound = 0;
        }
    } else if (classId == ciL6Item || classId == ciBoxLayout6) {
        const auto entry = m_palette.find(id);
        if (entry != m_palette.end() && entry->second->GetClassId() == classId)
            found = entry->second.Get();
    }
    if (found && out)
        *out = XPtr<XObj>(static_cast<XObj *>(static_cast<XObject *>(found)));
    return found != nullptr;
}

void CL6Root::removeAllCells()
{
    // In a batch a deleted cell only empties its entry: erasing each from the front of the
    // list would take time in the square of the cells (a read file may hold tens of thousands).
    beginCellBatch();
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        XPtr<CL6Cell> cell = m_cells[i].second;
        if (cell)
            CDataUnknown::Delete(cell.Get());
    }
    m_cells.clear();
    endCellBatch();
}

void CL6Root::deleteChildren()
{
    m_rowLines.clear();
    m_columnLines.clear();
    removeAllCells();
    m_aboveRowCount = m_belowRowCount = m_rowCount = m_columnCount = 0;
    while (!m_palette.empty()) {
        XPtr<CDataUnknown> entry = m_palette.begin()->second;
        CDataUnknown::Delete(entry.Get());
        if (!m_palette.empty() && m_palette.begin()->second.Get() == entry.Get())
            m_palette.erase(m_palette.begin());
    }
    m_mergedRanges.clear();
}

void CL6Root::Finalize()
{
    XPtr<CDataUnknown> self(this);
    m_editable = false;
    deleteChildren();
    for (auto &record : m_itemDefaults)
        record.Release();
    m_gridLine.Release();
    for (auto &set : m_defaultRecords)
        set.Reset();
    CDataCached::Finalize();
}

std::size_t CL6Root::HashKey()
{
    std::size_t hash =
        static_cast<std::size_t>(m_rowCount) * 31u + static_cast<std::size_t>(m_columnCount);
    hash = hash * 31u + static_cast<std::size_t>(m_aboveRowCount);
    hash = hash * 31u + static_cast<std::size_t>(m_belowRowCount);
    hash = hash * 31u + static_cast<std::size_t>(m_mrbColumnCount);
    return hash * 31u + static_cast<std::size_t>(m_columnWidthMode);
}

void CL6Root::GetDisplayName(XVariant &out)
{
    out.SetText(u"--CL6Root--");
}

} // namespace kvx
