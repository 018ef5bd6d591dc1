// The directory design dialog's buttons: adding and removing entries, moving a selection of
// rows as one block, the grid lines and the row colours. Each edit goes to the directory copy
// at once and marks it modified.

#include "Widgora/Directories/DirectoryDlg.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/Directories/NoTrackListCtrl.h"
#include "Widgora/EditCopies/XProfDirItem.h"

#include <QtWidgets/QCheckBox>

#include <algorithm>
#include <unordered_set>

namespace kvx {

using namespace nsListView;

namespace {

/// Moves the entry at `from` to `to`; the entries between shift one place towards `from`.
void moveEntry(ProfDirVector &items, std::size_t from, std::size_t to)
{
    if (from < to)
        std::rotate(items.begin() + std::ptrdiff_t(from), items.begin() + std::ptrdiff_t(from) + 1,
                    items.begin() + std::ptrdiff_t(to) + 1);
    else if (to < from)
        std::rotate(items.begin() + std::ptrdiff_t(to), items.begin() + std::ptrdiff_t(from),
                    items.begin() + std::ptrdiff_t(from) + 1);
}

/// The selected rows of `grid` that stand for one of its `count` entries.
std::vector<std::uint32_t> selectedEntryRows(CZTGridWnd &grid, std::size_t count)
{
    std::vector<std::uint32_t> rows;
    grid.GetSelectedRows(rows);
    std::erase_if(rows, [count](std::uint32_t row) { return row >= count; });
    return rows;
}

} // namespace

void CDirectoryDlg::entriesChanged()
{
    RefillAvailable();
    RefillGrid(true);
    markModified();
}

void CDirectoryDlg::OnAdd()
{
    if (!m_directory)
        return;
    ProfDirVector &items = m_directory->Items();
    for (int at = m_available->GetNextItem(-1, kNextSelected); at >= 0;
         at = m_available->GetNextItem(at, kNextSelected)) {
        // An entry whose field the dialog does not know is passed over; the others are added.
        XProfDirItem *cached = CachedItem(fieldOf(int(m_available->GetItemData(at))));
        if (!cached)
            continue;
        XPtr<XProfDirItem> held(cached);
        items.erase(std::remove(items.begin(), items.end(), held), items.end());
        items.push_back(held);
    }
    entriesChanged();
}

void CDirectoryDlg::OnAddAll()
{
    if (!m_directory)
        return;
    ProfDirVector &items = m_directory->Items();
    std::unordered_set<XProfDirItem *> present;
    for (const XPtr<XProfDirItem> &item : items)
        present.insert(item.Get());
    for (const XPtr<XChFieldDef> &field : m_fields)
        if (XProfDirItem *cached = CachedItem(field.Get()); cached && !present.count(cached)) {
            items.emplace_back(cached);
            present.insert(cached);
        }
    entriesChanged();
}

void CDirectoryDlg::OnRemove()
{
    if (!m_directory)
        return;
    ProfDirVector &items = m_directory->Items();
    std::vector<std::uint32_t> rows = selectedEntryRows(*m_grid, items.size());
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::uint32_t row : rows)
        items.erase(items.begin() + std::ptrdiff_t(row));
    entriesChanged();
}

void CDirectoryDlg::OnRemoveAll()
{
    if (!m_directory)
        return;
    m_directory->Items().clear();
    entriesChanged();
}

void CDirectoryDlg::OnMoveUp()
{
    if (!m_directory)
        return;
    ProfDirVector &items = m_directory->Items();
    std::vector<std::uint32_t> rows = selectedEntryRows(*m_grid, items.size());
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    long currentRow = 0, currentCol = 0;
    if (!m_grid->GetCurrentCell(currentRow, currentCol, false))
        currentCol = 0;
    // The selection becomes one block that starts a row above its first row.
    std::size_t target = rows.front() > 0 ? rows.front() - 1 : 0;
    for (std::uint32_t row : rows) {
        if (row != target)
            moveEntry(items, row, target);
        ++target;
    }
    RefillGrid(false);
    m_grid->SetCurrentCell(long(target) - 1, currentCol, 0);
    markModified();
}

void CDirectoryDlg::OnMoveDown()
{
    if (!m_directory)
        return;
    ProfDirVector &items = m_directory->Items();
    std::vector<std::uint32_t> rows = selectedEntryRows(*m_grid, items.size());
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<>());
    long currentRow = 0, currentCol = 0;
    if (!m_grid->GetCurrentCell(currentRow, currentCol, false))
        currentCol = 0;
    const std::size_t last = items.size() - 1;
    long target = long(std::min<std::size_t>(rows.front() + 1, last));
    for (std::uint32_t row : rows) {
        if (long(row) != target)
            moveEntry(items, row, std::size_t(target));
        --target;
    }
    RefillGrid(false);
    m_grid->SetCurrentCell(target + 1, currentCol, 0);
    markModified();
}

void CDirectoryDlg::OnShowGrid()
{
    if (!m_directory)
        return;
    m_directory->SetShowGrid(!m_directory->ShowGrid());
    m_showGrid->setChecked(m_directory->ShowGrid());
    m_grid->setShowGrid(m_directory->ShowGrid());
    markModified();
}

int CDirectoryDlg::OnColorSelected(std::uint32_t colour, int controlId)
{
    if (!m_directory)
        return -1;
    if (controlId == kOddPickerId)
        m_directory->SetRowColors(m_directory->EvenRows(), colour);
    else if (controlId == kEvenPickerId)
        m_directory->SetRowColors(colour, m_directory->OddRows());
    else
        return -1;
    m_grid->RefreshCells();
    markModified();
    return 0;
}

} // namespace kvx
