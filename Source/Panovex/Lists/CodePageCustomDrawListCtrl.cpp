#include "Panovex/Lists/CodePageCustomDrawListCtrl.h"

#include <climits>
#include <vector>

namespace kvx {

using namespace nsCodePageFonts;

CCodePageCustomDrawListCtrl::CCodePageCustomDrawListCtrl(QWidget *parent)
    : CCustomDecoratedListCtrl(nullptr, false, parent)
{
    QAbstractItemModel *items = model();
    connect(
        items, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
               const QList<int> &roles) {
            if (topLeft.parent().isValid())
                return;
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                dropCells(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
        });
    connect(items, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                dropCells(first, last, 0, INT_MAX);
                moveRows(last + 1, -(last - first + 1));
            });
    connect(items, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    moveRows(first, last - first + 1);
            });
    connect(items, &QAbstractItemModel::modelReset, this, [this] { m_cellCodePages.clear(); });
}

CCodePageCustomDrawListCtrl::~CCodePageCustomDrawListCtrl()
{
    // The base empties the list after these members are gone.
    disconnect(model(), nullptr, this, nullptr);
}

void CCodePageCustomDrawListCtrl::dropCells(int firstRow, int lastRow, int firstColumn,
                                            int lastColumn)
{
    for (auto at = m_cellCodePages.lower_bound({firstRow, firstColumn});
         at != m_cellCodePages.end() && at->first.first <= lastRow;) {
        if (at->first.second >= firstColumn && at->first.second <= lastColumn)
            at = m_cellCodePages.erase(at);
        else
            ++at;
    }
}

void CCodePageCustomDrawListCtrl::moveRows(int from, int by)
{
    std::vector<std::pair<std::pair<int, int>, std::uint32_t>> moved;
    for (auto at = m_cellCodePages.lower_bound({from, INT_MIN}); at != m_cellCodePages.end();) {
        moved.emplace_back(std::make_pair(at->first.first + by, at->first.second), at->second);
        at = m_cellCodePages.erase(at);
    }
    for (const auto &entry : moved)
        m_cellCodePages[entry.first] = entry.second;
}

const QFont *CCodePageCustomDrawListCtrl::InsertCodePageFont(std::uint32_t mask,
                                                             const zt::platform::LogFontW &font,
                                                             bool recreate)
{
    return CacheCodePageFont(m_fontCache, mask, font, recreate);
}

void CCodePageCustomDrawListCtrl::SetItemCodePage(int item, int subItem, std::uint32_t mask)
{
    m_cellCodePages[{item, subItem}] = mask;
}

bool CCodePageCustomDrawListCtrl::GetItemCodePage(int item, int subItem, std::uint32_t &mask) const
{
    const auto found = m_cellCodePages.find({item, subItem});
    if (found == m_cellCodePages.end()) {
        mask = kNoSpecialFont;
        return false;
    }
    mask = found->second;
    return true;
}

const QFont *CCodePageCustomDrawListCtrl::FontForSubItem(int item, int subItem, unsigned state,
                                                         long data)
{
    if (const QFont *decorated =
            CCustomDecoratedListCtrl::FontForSubItem(item, subItem, state, data))
        return decorated;
    std::uint32_t mask = 0;
    if (GetItemCodePage(item, subItem, mask)) {
        if (mask == kNoSpecialFont)
            return nullptr;
        const auto cached = m_fontCache.find(mask);
        return cached == m_fontCache.end() ? nullptr : cached->second.get();
    }
    mask = CodePagesOf(GetItemText(item, subItem));
    zt::platform::LogFontW font;
    if (!FillCodePageLogFont(font, mask))
        return nullptr; // examined again at the next paint
    const QFont *result = nullptr;
    if (font.lfCharSet != 0)
        result = InsertCodePageFont(mask, font, false);
    SetItemCodePage(item, subItem, font.lfCharSet != 0 ? mask : kNoSpecialFont);
    return result;
}

} // namespace kvx
