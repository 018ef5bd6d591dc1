#include "Panovex/Grid/GridWnd.h"

#include "Panovex/Grid/GridCellDelegate.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridCopy.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridSelectionModel.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>

#include <memory>
#include <unordered_set>

namespace kvx {

namespace {

QString gridSingleLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

CZTGridWnd::CZTGridWnd(QWidget *parent)
    : CZTGridBase(parent)
    , m_model(new CZTGridModel(this))
{
    setModel(m_model);
    QItemSelectionModel *viewOwn = selectionModel();
    setSelectionModel(new CGridSelectionModel(m_model, this));
    delete viewOwn;
    setItemDelegate(new CGridCellDelegate(*this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setWordWrap(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

CZTGridWnd::~CZTGridWnd() = default;

std::uint32_t CZTGridWnd::OnGbwQueryBackColor(long, long, unsigned) const
{
    return 0xFFFFFFFF;
}

long CZTGridWnd::GetRowCount() const
{
    return m_model->rowCount();
}

void CZTGridWnd::SetRowCount(long count)
{
    m_model->SetRowCount(static_cast<int>(count));
    OnSwUpdateScrollBars();
    OnSwDoRedraw();
}

long CZTGridWnd::GetColCount() const
{
    return m_model->columnCount();
}

void CZTGridWnd::SetColCount(long count)
{
    m_model->SetColCount(static_cast<int>(count));
    if (!IsLocked())
        Redraw();
}

int CZTGridWnd::GetColWidth(long column)
{
    CZTGridModel::CHeaderCell *cell = m_model->TakeHeaderCell(static_cast<int>(column));
    return cell ? cell->extent : 0;
}

int CZTGridWnd::SetColWidth(long firstColumn, long lastColumn, int width)
{
    if (!m_model->HasHeaderRow()) {
        m_model->EnsureHeaderRow(0);
        syncHeaderRow();
    }
    for (long column = firstColumn; column <= lastColumn; ++column) {
        CZTGridModel::CHeaderCell *cell = m_model->TakeHeaderCell(static_cast<int>(column));
        if (!cell)
            return 0;
        cell->extent = width;
        const int at = static_cast<int>(column);
        setColumnHidden(at, width <= 0);
        if (width > 0)
            horizontalHeader()->resizeSection(at, width);
    }
    return 1;
}

int CZTGridWnd::GetRowHeight(long /*row*/)
{
    return verticalHeader()->defaultSectionSize();
}

int CZTGridWnd::SetRowHeight(long firstRow, long lastRow, int height)
{
    if (!m_model->HasHeaderColumn()) {
        m_model->EnsureHeaderColumn();
        if (!IsLocked())
            Redraw();
    }
    for (long row = firstRow; row <= lastRow; ++row) {
        const int at = static_cast<int>(row);
        if (!m_model->SetRowHeaderExtent(at, height))
            return 0;
        setRowHidden(at, height <= 0);
        if (height > 0)
            verticalHeader()->resizeSection(at, height);
    }
    return 1;
}

bool CZTGridWnd::SetInnerText(long column, long row, const QString &text)
{
    if (column < 0 || row < 0)
        return false;
    if (row >= m_model->rowCount())
        m_model->SetRowCount(static_cast<int>(row) + 1);
    if (column >= m_model->columnCount())
        m_model->SetColCount(static_cast<int>(column) + 1);
    CZTGridCell *cell = m_model->TakeCell(static_cast<int>(column), static_cast<int>(row));
    if (!cell)
        return false;
    cell->text = text;
    m_model->CellChanged(static_cast<int>(column), static_cast<int>(row));
    return true;
}

bool CZTGridWnd::GetInnerText(long column, long row, QString &text) const
{
    CZTGridCell *cell = m_model->TakeCell(static_cast<int>(column), static_cast<int>(row));
    if (!cell)
        return false;
    text = cell->text;
    return true;
}

void CZTGridWnd::SetHeaderText(long column, const QString &text)
{
    if (column < 0)
        return;
    if (!m_model->HasHeaderRow()) {
        m_model->EnsureHeaderRow(horizontalHeader()->sizeHint().height());
        syncHeaderRow();
        if (!IsLocked())
            Redraw();
    }
    if (column >= m_model->columnCount())
        m_model->SetColCount(static_cast<int>(column) + 1);
    if (CZTGridModel::CHeaderCell *cell = m_model->TakeHeaderCell(static_cast<int>(column))) {
        cell->text = text;
        m_model->HeaderChanged(static_cast<int>(column));
    }
}

bool CZTGridWnd::GetHeaderText(long column, QString &text)
{
    text.clear();
    const CZTGridModel::CHeaderCell *cell = m_model->HeaderCell(static_cast<int>(column));
    if (!cell)
        return false;
    text = cell->text;
    return true;
}

void CZTGridWnd::SetHeaderHeight(int height)
{
    m_model->EnsureHeaderRow(height);
    m_model->SetHeaderRowHeight(height);
    syncHeaderRow();
}

void CZTGridWnd::syncHeaderRow()
{
    const int height = m_model->HeaderRowHeight();
    horizontalHeader()->setVisible(m_model->HasHeaderRow() && height > 0);
    if (height > 0)
        horizontalHeader()->setFixedHeight(height);
}

int CZTGridWnd::HideRows(long firstRow, long lastRow, int hide)
{
    if (hide) {
        SetRowHeight(firstRow, lastRow, 0);
    } else {
        for (long row = firstRow; row <= lastRow; ++row) {
            setRowHidden(static_cast<int>(row), false);
            resizeRowToContents(static_cast<int>(row));
            SetRowHeight(row, row, rowHeight(static_cast<int>(row)));
        }
        if (!IsLocked())
            Redraw();
    }
    return 1;
}

int CZTGridWnd::HideCols(long firstColumn, long lastColumn, int hide)
{
    if (hide) {
        SetColWidth(firstColumn, lastColumn, 0);
    } else {
        for (long column = firstColumn; column <= lastColumn; ++column) {
            setColumnHidden(static_cast<int>(column), false);
            resizeColumnToContents(static_cast<int>(column));
            SetColWidth(column, column, columnWidth(static_cast<int>(column)));
        }
        if (!IsLocked())
            Redraw();
    }
    return 1;
}

int CZTGridWnd::IsColHidden(long column)
{
    return GetColWidth(column) == 0 ? 1 : 0;
}

void CZTGridWnd::Redraw()
{
    OnSwDoRedraw();
}

bool CZTGridWnd::IsLockUpdate()
{
    return IsLocked();
}

bool CZTGridWnd::hasSelection() const
{
    return !SelectionAreas().empty();
}

bool CZTGridWnd::GetCurrentCell(long &row, long &column, bool /*ignored*/)
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return false;
    row = at.row();
    column = at.column();
    return true;
}

int CZTGridWnd::SetCurrentCell(long row, long column, unsigned flags)
{
    const QModelIndex at = m_model->index(static_cast<int>(row), static_cast<int>(column));
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    if (flags & 0x8)
        scrollTo(at);
    if (!IsLocked())
        Redraw();
    return 1;
}

void CZTGridWnd::SelectRow(long row, bool ensureVisible)
{
    const int at = static_cast<int>(row);
    if (m_model->columnCount() < 1 || at < 0 || at >= m_model->rowCount())
        return;
    selectionModel()->select(QItemSelection(m_model->index(at, 0),
                                            m_model->index(at, m_model->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
    if (ensureVisible)
        scrollTo(m_model->index(at, 0));
}

std::vector<QRect> CZTGridWnd::SelectionAreas() const
{
    if (auto *areas = qobject_cast<CGridSelectionModel *>(selectionModel()))
        return areas->Areas();
    return {};
}

long CZTGridWnd::GetSelectedRows(std::vector<std::uint32_t> &rows, bool, bool)
{
    rows.clear();
    std::unordered_set<std::uint32_t> seen;
    for (const QRect &area : SelectionAreas()) {
        for (int row = area.top(); row <= area.bottom(); ++row) {
            if (seen.insert(static_cast<std::uint32_t>(row)).second)
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    }
    return static_cast<long>(rows.size());
}

long CZTGridWnd::GetSelectedCols(std::vector<std::uint32_t> &columns, bool, bool)
{
    columns.clear();
    std::unordered_set<std::uint32_t> seen;
    for (const QRect &area : SelectionAreas()) {
        for (int column = area.left(); column <= area.right(); ++column) {
            if (seen.insert(static_cast<std::uint32_t>(column)).second)
                columns.push_back(static_cast<std::uint32_t>(column));
        }
    }
    return static_cast<long>(columns.size());
}

void CZTGridWnd::SetImageList(const std::vector<QIcon> &images, int /*ignored*/)
{
    m_model->SetIcons(images);
}

void CZTGridWnd::SetCellIcon(long row, long column, int iconIndex)
{
    if (CZTGridCell *cell = m_model->Cell(static_cast<int>(column), static_cast<int>(row))) {
        cell->iconIndex = iconIndex;
        m_model->CellChanged(static_cast<int>(column), static_cast<int>(row));
    }
}

void CZTGridWnd::SetRowData(long row, long data)
{
    if (CZTGridCell *cell = m_model->Cell(0, static_cast<int>(row)))
        cell->itemParam = static_cast<std::int32_t>(data);
}

long CZTGridWnd::GetRowData(long row) const
{
    const CZTGridCell *cell = std::as_const(*m_model).Cell(0, static_cast<int>(row));
    return cell ? cell->itemParam : 0;
}

void CZTGridWnd::SetCellProps(long row, long column, const CZTGridCellProps &props)
{
    CZTGridCell *cell = m_model->Cell(static_cast<int>(column), static_cast<int>(row));
    if (!cell)
        return;
    SetCellProps(cell, &props);
    m_model->CellChanged(static_cast<int>(column), static_cast<int>(row));
}

void CZTGridWnd::StSetCellAlignment(CZTGridCell *cell, int code)
{
    if (!cell)
        return;
    static constexpr Qt::Alignment horizontal[4] = {Qt::AlignLeft, Qt::AlignRight,
                                                    Qt::AlignLeft, Qt::AlignHCenter};
    static constexpr Qt::Alignment vertical[4] = {Qt::AlignTop, Qt::AlignBottom,
                                                  Qt::AlignVCenter, Qt::AlignVCenter};
    cell->Format().alignment = horizontal[(code / 2) % 4] | vertical[(code / 8) % 4];
}

void CZTGridWnd::SetCellProps(CZTGridCell *cell, const CZTGridCellProps *props)
{
    if (!cell || !props)
        return;
    CZTGridCellFormat &format = cell->Format();
    if (props->IsValid(CZTGridCellProps::pTextAlign))
        StSetCellAlignment(cell, props->GetTextAlign());
    if (props->IsValid(CZTGridCellProps::pTextFont)) {
        const zt::platform::LogFontW &logFont = props->GetTextFont();
        QFont font(QString::fromUtf16(logFont.lfFaceName,
                                      static_cast<qsizetype>(std::char_traits<char16_t>::length(
                                          logFont.lfFaceName))));
        if (logFont.lfHeight != 0)
            font.setPixelSize(std::abs(logFont.lfHeight));
        if (logFont.lfWeight > 0)
            font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.lfWeight / 1, 1, 1000)));
        font.setItalic(logFont.lfItalic != 0);
        font.setStrikeOut(logFont.lfStrikeOut != 0);
        font.setUnderline(logFont.lfUnderline != 0);
        format.font = font;
    }
    if (props->IsValid(CZTGridCellProps::pTextColor))
        format.textColor = props->GetTextColor();
    if (props->IsValid(CZTGridCellProps::pBackgroundColor))
        format.backgroundColor = props->GetBackgroundColor();
    if (props->IsValid(CZTGridCellProps::pSelectedTextColor))
        format.selectedTextColor = props->GetSelectedTextColor();
    if (props->IsValid(CZTGridCellProps::pSelectedBackgroundColor))
        format.selectedBackgroundColor = props->GetSelectedBackgroundColor();
    if (props->IsValid(CZTGridCellProps::pHoverCursor))
        format.hoverCursor = props->GetHoverCursor();
    if (props->IsValid(CZTGridCellProps::pWordWrap))
        format.wordWrap = props->GetWordWrap();
    if (!(props->IsValid(CZTGridCellProps::pWordWrap) && props->GetWordWrap())
        && (cell->text.contains(QLatin1Char('\r')) || cell->text.contains(QLatin1Char('\n'))))
        cell->text = gridSingleLine(cell->text);
    format.noEditor = true;
}

bool CZTGridWnd::Copy(bool withHeader, long firstColumn, long firstRow, bool wholeRange)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(CGridCopy::Text(*m_model, SelectionAreas(), withHeader,
                                       static_cast<int>(firstColumn), static_cast<int>(firstRow),
                                       wholeRange));
    return true;
}

bool CZTGridWnd::isNonContinuousSelection(bool &hasSelection)
{
    const std::vector<QRect> areas = SelectionAreas();
    if (!areas.empty())
        hasSelection = true;
    if (areas.size() < 2)
        return false;
    std::vector<std::uint32_t> columns, rows;
    GetSelectedCols(columns);
    GetSelectedRows(rows);
    const auto selected = [&](int column, int row) {
        for (const QRect &area : areas) {
            if (area.contains(column, row))
                return true;
        }
        return false;
    };
    for (std::uint32_t row : rows) {
        for (std::uint32_t column : columns) {
            if (!selected(static_cast<int>(column), static_cast<int>(row)))
                return true;
        }
    }
    return false;
}

void CZTGridWnd::Clear()
{
    m_model->SetRowCount(0);
    m_model->SetColCount(0);
    if (!IsLocked())
        Redraw();
}

void CZTGridWnd::JoinCells(long column, long row, int columns, int rows)
{
    m_model->SetCellJoin(static_cast<int>(column), static_cast<int>(row), columns, rows);
    if (columns >= 1 && rows >= 1 && (columns > 1 || rows > 1))
        setSpan(static_cast<int>(row), static_cast<int>(column), rows, columns);
}

void CZTGridWnd::SetCellEditable(long column, long row, bool editable)
{
    if (CZTGridCell *cell = m_model->Cell(static_cast<int>(column), static_cast<int>(row)))
        cell->Format().noEditor = !editable;
}

bool CZTGridWnd::SetInputCompleteType(bool posted)
{
    const bool before = m_inputCompletePosted;
    m_inputCompletePosted = posted;
    return before;
}

void CZTGridWnd::OnInplaceTextVerify(const QString &initialText, const QString &newText,
                                     long column, long row)
{
    auto *changes = new CTextChanges{initialText, newText, column, row};
    if (!m_inputCompletePosted) {
        deliverInputComplete(changes);
        return;
    }
    // Posted: delivered after the edit has been applied; a grid gone by then lets it go.
    std::shared_ptr<CTextChanges> held(changes);
    QTimer::singleShot(0, this, [this, held] { deliverInputComplete(new CTextChanges(*held)); });
}

void CZTGridWnd::deliverInputComplete(CTextChanges *changes)
{
    std::unique_ptr<CTextChanges> owned(changes);
    if (owned)
        OnCellInputComplete(owned.get());
}

// The grid's table keeps no sort order of its own, so there is none to apply again after
// the edit; derived grids that sort store the edit in their model and sort there.
void CZTGridWnd::OnCellInputComplete(CTextChanges *changes)
{
    if (CZTGridCell *cell = m_model->Cell(static_cast<int>(changes->column),
                                          static_cast<int>(changes->row))) {
        cell->text = changes->newText;
        m_model->CellChanged(static_cast<int>(changes->column), static_cast<int>(changes->row));
    }
}

bool CZTGridWnd::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            moveFocusByTab();
            return true;
        }
    }
    return CZTGridBase::event(event);
}

void CZTGridWnd::moveFocusByTab()
{
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (rows < 1 || columns < 1)
        return;
    QModelIndex at = currentIndex();
    int row = at.isValid() ? at.row() : 0;
    int column = at.isValid() ? at.column() + 1 : 0;
    if (column >= columns) {
        column = 0;
        row = row + 1 >= rows ? 0 : row + 1;
    }
    const QModelIndex next = m_model->index(row, column);
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    scrollTo(next);
    viewport()->update();
}

void CZTGridWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid()
        && viewport()->rect().contains(event->position().toPoint())) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    CZTGridBase::mousePressEvent(event);
}

void CZTGridWnd::mouseMoveEvent(QMouseEvent *event)
{
    const int cursor =
        indexAt(event->position().toPoint()).data(CZTGridModel::HoverCursorRole).toInt();
    if (cursor > 0)
        viewport()->setCursor(static_cast<Qt::CursorShape>(cursor - 1));
    else
        viewport()->unsetCursor();
    CZTGridBase::mouseMoveEvent(event);
}

} // namespace kvx
