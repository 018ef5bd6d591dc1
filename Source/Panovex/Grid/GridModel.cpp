#include "Panovex/Grid/GridModel.h"

#include <QtCore/QCollator>
#include <QtGui/QBrush>
#include <QtGui/QColor>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace kvx {

namespace {

QColor gridModelColour(std::uint32_t colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

} // namespace

CZTGridModel::CZTGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

CZTGridModel::~CZTGridModel() = default;

int CZTGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CZTGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

const CZTGridCell *CZTGridModel::Cell(int column, int row) const
{
    if (row < 0 || column < 0 || row >= static_cast<int>(m_rows.size()) || column >= m_columns)
        return nullptr;
    const CRow &line = m_rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(line.cells.size()))
        return nullptr;
    const CZTGridCell &cell = line.cells[static_cast<std::size_t>(column)];
    return cell.exists ? &cell : nullptr;
}

CZTGridCell *CZTGridModel::Cell(int column, int row)
{
    return const_cast<CZTGridCell *>(std::as_const(*this).Cell(column, row));
}

CZTGridCell *CZTGridModel::TakeCell(int column, int row)
{
    if (row < 0 || column < 0 || row >= static_cast<int>(m_rows.size()) || column >= m_columns)
        return nullptr;
    CRow &line = m_rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(line.cells.size()))
        line.cells.resize(static_cast<std::size_t>(column) + 1);
    CZTGridCell &cell = line.cells[static_cast<std::size_t>(column)];
    cell.exists = true;
    return &cell;
}

void CZTGridModel::CellChanged(int column, int row)
{
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

QVariant CZTGridModel::data(const QModelIndex &at, int role) const
{
    const CZTGridCell *cell = Cell(at.column(), at.row());
    if (role == ExistsRole)
        return cell != nullptr;
    if (!cell)
        return {};
    const CZTGridCellFormat *format = cell->format.get();
    switch (role) {
    case Qt::CheckStateRole:
        return cell->checkState >= 0 ? QVariant(cell->checkState) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell->text;
    case Qt::DecorationRole:
        if (cell->iconIndex >= 0 && cell->iconIndex < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<std::size_t>(cell->iconIndex)];
        return {};
    case IconIndexRole:
        return cell->iconIndex;
    case ItemParamRole:
        return cell->itemParam;
    case Qt::TextAlignmentRole:
        return format ? QVariant(static_cast<int>(format->alignment)) : QVariant();
    case Qt::FontRole:
        return format && format->font ? QVariant(*format->font) : QVariant();
    case Qt::ForegroundRole:
        return format && format->textColor ? QVariant(QBrush(gridModelColour(*format->textColor)))
                                           : QVariant();
    case Qt::BackgroundRole:
        return format && format->backgroundColor
                   ? QVariant(QBrush(gridModelColour(*format->backgroundColor)))
                   : QVariant();
    case SelectedTextColorRole:
        return format && format->selectedTextColor ? QVariant(*format->selectedTextColor)
                                                   : QVariant();
    case SelectedBackgroundColorRole:
        return format && format->selectedBackgroundColor
                   ? QVariant(*format->selectedBackgroundColor)
                   : QVariant();
    case WordWrapRole:
        return format ? format->wordWrap : false;
    case HoverCursorRole:
        return format ? format->hoverCursor : 0;
    default:
        return {};
    }
}

bool CZTGridModel::setData(const QModelIndex &at, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole) {
        CZTGridCell *cell = Cell(at.column(), at.row());
        if (!cell || cell->checkState < 0)
            return false;
        cell->checkState = value.toInt() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        emit dataChanged(at, at, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    CZTGridCell *cell = TakeCell(at.column(), at.row());
    if (!cell)
        return false;
    cell->text = value.toString();
    emit dataChanged(at, at);
    return true;
}

Qt::ItemFlags CZTGridModel::flags(const QModelIndex &at) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(at);
    const CZTGridCell *cell = Cell(at.column(), at.row());
    if (!(cell && cell->format && cell->format->noEditor))
        result |= Qt::ItemIsEditable;
    if (cell && cell->checkState >= 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant CZTGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const CHeaderCell *cell = HeaderCell(section);
        if (role == Qt::DisplayRole)
            return cell ? QVariant(cell->text) : QVariant(QString());
        if (role == Qt::FontRole)
            return cell && cell->font ? QVariant(*cell->font) : QVariant();
        if (role == Qt::InitialSortOrderRole)
            return int(m_initialSortOrder);
        return {};
    }
    return {};
}

void CZTGridModel::SetRowCount(int count)
{
    count = std::max(count, 0);
    const int now = static_cast<int>(m_rows.size());
    if (count > now) {
        beginInsertRows({}, now, count - 1);
        m_rows.resize(static_cast<std::size_t>(count));
        endInsertRows();
    } else if (count < now) {
        beginRemoveRows({}, count, now - 1);
        m_rows.resize(static_cast<std::size_t>(count));
        endRemoveRows();
    }
}

void CZTGridModel::SetColCount(int count)
{
    count = std::max(count, 0);
    if (count > m_columns) {
        beginInsertColumns({}, m_columns, count - 1);
        m_columns = count;
        endInsertColumns();
    } else if (count < m_columns) {
        beginRemoveColumns({}, count, m_columns - 1);
        m_columns = count;
        for (CRow &line : m_rows) {
            if (static_cast<int>(line.cells.size()) > count)
                line.cells.resize(static_cast<std::size_t>(count));
        }
        if (static_cast<int>(m_headerCells.size()) > count)
            m_headerCells.resize(static_cast<std::size_t>(count));
        endRemoveColumns();
    }
}

bool CZTGridModel::InsertRowsAt(int at, int count)
{
    if (at < 0 || at > static_cast<int>(m_rows.size()) || count < 1)
        return false;
    beginInsertRows({}, at, at + count - 1);
    std::vector<CRow> fresh(static_cast<std::size_t>(count));
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    endInsertRows();
    return true;
}

bool CZTGridModel::RemoveRowsAt(int at, int count)
{
    if (at < 0 || count < 1 || at + count > static_cast<int>(m_rows.size()))
        return false;
    beginRemoveRows({}, at, at + count - 1);
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
    endRemoveRows();
    return true;
}

bool CZTGridModel::InsertColumnsAt(int at, int count)
{
    if (at < 0 || at > m_columns || count < 1)
        return false;
    beginInsertColumns({}, at, at + count - 1);
    m_columns += count;
    for (CRow &line : m_rows) {
        if (static_cast<int>(line.cells.size()) > at) {
            std::vector<CZTGridCell> fresh(static_cast<std::size_t>(count));
            line.cells.insert(line.cells.begin() + at, std::make_move_iterator(fresh.begin()),
                              std::make_move_iterator(fresh.end()));
        }
    }
    if (static_cast<int>(m_headerCells.size()) > at)
        m_headerCells.insert(m_headerCells.begin() + at, static_cast<std::size_t>(count),
                             std::nullopt);
    endInsertColumns();
    return true;
}

bool CZTGridModel::RemoveColumnsAt(int at, int count)
{
    if (at < 0 || count < 1 || at + count > m_columns)
        return false;
    beginRemoveColumns({}, at, at + count - 1);
    m_columns -= count;
    const auto cut = [&](auto &cells) {
        const int size = static_cast<int>(cells.size());
        if (size > at)
            cells.erase(cells.begin() + at, cells.begin() + std::min(size, at + count));
    };
    for (CRow &line : m_rows)
        cut(line.cells);
    cut(m_headerCells);
    endRemoveColumns();
    return true;
}

void CZTGridModel::Clear()
{
    SetRowCount(0);
    SetColCount(0);
}

void CZTGridModel::EnsureHeaderRow(int height)
{
    if (m_hasHeaderRow)
        return;
    m_hasHeaderRow = true;
    m_headerRowHeight = height;
}

void CZTGridModel::SetHeaderRowHeight(int height)
{
    if (m_hasHeaderRow)
        m_headerRowHeight = std::max(height, 0);
}

const CZTGridModel::CHeaderCell *CZTGridModel::HeaderCell(int column) const
{
    if (!m_hasHeaderRow || column < 0 || column >= static_cast<int>(m_headerCells.size()))
        return nullptr;
    const auto &cell = m_headerCells[static_cast<std::size_t>(column)];
    return cell ? &*cell : nullptr;
}

CZTGridModel::CHeaderCell *CZTGridModel::TakeHeaderCell(int column)
{
    if (!m_hasHeaderRow || column < 0 || column >= m_columns)
        return nullptr;
    if (column >= static_cast<int>(m_headerCells.size()))
        m_headerCells.resize(static_cast<std::size_t>(column) + 1);
    auto &cell = m_headerCells[static_cast<std::size_t>(column)];
    if (!cell)
        cell.emplace();
    return &*cell;
}

void CZTGridModel::HeaderChanged(int column)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CZTGridModel::EnsureHeaderColumn()
{
    m_hasHeaderColumn = true;
}

std::optional<int> CZTGridModel::RowHeaderExtent(int row) const
{
    if (!m_hasHeaderColumn || row < 0 || row >= static_cast<int>(m_rows.size()))
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)].headerExtent;
}

bool CZTGridModel::SetRowHeaderExtent(int row, int extent)
{
    if (!m_hasHeaderColumn || row < 0 || row >= static_cast<int>(m_rows.size()))
        return false;
    m_rows[static_cast<std::size_t>(row)].headerExtent = extent;
    return true;
}

void CZTGridModel::SetCellJoin(int column, int row, int columns, int rows)
{
    if (CZTGridCell *cell = Cell(column, row)) {
        cell->joinColumns = columns;
        cell->joinRows = rows;
    }
}

void CZTGridModel::sort(int column, Qt::SortOrder order)
{
    const int count = static_cast<int>(m_rows.size());
    if (column < 0 || column >= m_columns || count < 2)
        return;
    for (const CRow &line : m_rows)
        for (const CZTGridCell &cell : line.cells)
            if (cell.exists && cell.joinRows > 1)
                return;
    std::vector<QString> texts(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        if (const CZTGridCell *cell = Cell(column, row))
            texts[static_cast<std::size_t>(row)] = cell->text;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<int> sorted(static_cast<std::size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const int compared =
            collator.compare(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    bool moved = false;
    for (int at = 0; at < count && !moved; ++at)
        moved = sorted[static_cast<std::size_t>(at)] != at;
    if (!moved)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<std::size_t>(count));
    std::vector<CRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        const int from = sorted[static_cast<std::size_t>(at)];
        newRowOf[static_cast<std::size_t>(from)] = at;
        rows.push_back(std::move(m_rows[static_cast<std::size_t>(from)]));
    }
    m_rows = std::move(rows);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &at : before)
        after.append(at.isValid() && at.row() < count
                         ? index(newRowOf[static_cast<std::size_t>(at.row())], at.column())
                         : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace kvx
