#include "Panovex/Search/SearchGrid.h"

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Persons/IdxCtlNew_p.h"
#include "Panovex/Search/SearchPanel.h"
#include "Panovex/Search/SearchRowHeader.h"
#include "Panovex/Search/SearchTexts.h"
#include "Panovex/Transfer/DragController.h"
#include "Panovex/Transfer/DropTarget.h"
#include "Panovex/Transfer/OleDataSourceEx.h"
#include "Panovex/Transfer/XDropSource.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QMimeData>
#include <QtGui/QFontMetrics>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <memory>

namespace kvx {
namespace {

namespace st = nmSearchText;
using namespace idx_detail;

constexpr std::uint32_t kKitColor = 0xFFFFFFFF;

/// What the results do with a drag over them: nothing is taken.
class CRefusingDrops final : public IDropHandler
{
public:
    void DragEnter(QWidget &, QDragEnterEvent &event) override { event.ignore(); }
    void DragMove(QWidget &, QDragMoveEvent &event) override { event.ignore(); }
    void DragLeave(QWidget &, QDragLeaveEvent &event) override { event.accept(); }
    void Drop(QWidget &, QDropEvent &event) override { event.ignore(); }
};

} // namespace

CSearchGrid::CSearchGrid(CSearchPanel &owner, QWidget *parent)
    : CZTPanelGridWnd(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("SearchGrid"));
    setVerticalHeader(new CSearchRowHeader(*this));
    verticalHeader()->show();
    verticalHeader()->setFixedWidth(2 * kIconColumnWidth);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetGridLinesColor(0xCFCAC0);
}

CSearchGrid::~CSearchGrid()
{
    g_fnReleaseOleDropTarget(m_dropTarget);
}

void CSearchGrid::InitializeDropTarget()
{
    CUpdateLocker lock(this);
    if (m_dropTarget || m_owner.isReadOnlyApp())
        return;
    m_dropHandler = std::make_unique<CRefusingDrops>();
    m_dropTarget = g_fnCreateOleDropTarget();
    if (!m_dropTarget)
        return;
    m_dropTarget->SetHandler(m_dropHandler.get());
    if (!g_fnRegisterOleDropTarget(m_dropTarget, viewport())) {
        g_fnReleaseOleDropTarget(m_dropTarget);
        m_dropTarget = nullptr;
    }
}

void CSearchGrid::SetColumns(const std::vector<SColumn> &columns)
{
    CUpdateLocker lock(this);
    m_columns = columns;
    RemoveAllRows();
    SetColCount(static_cast<long>(m_columns.size()));
    for (std::size_t at = 0; at < m_columns.size(); ++at) {
        SetHeaderText(static_cast<long>(at), m_columns[at].caption.isEmpty()
                                                 ? searchString(st::kInvalidName)
                                                 : m_columns[at].caption);
        SetColWidth(static_cast<long>(at), static_cast<long>(at), kColumnWidth);
        if (!m_columns[at].header)
            continue;
        // The header's font as a written cell would take it.
        CZTGridCell look;
        SetCellProps(&look, &*m_columns[at].header);
        if (look.format && look.format->font)
            if (CZTGridModel::CHeaderCell *cell = Model().TakeHeaderCell(int(at))) {
                cell->font = look.format->font;
                Model().HeaderChanged(int(at));
            }
    }
    // The header row as high as its tallest font asks.
    int height = Model().HeaderRowHeight();
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        height = std::max(height, QFontMetrics(HeaderFont(long(at))).height() + 8);
    if (height > Model().HeaderRowHeight())
        SetHeaderHeight(height);
}

void CSearchGrid::ApplyColumnLook(CZTGridCell *cell, long column)
{
    if (cell && column >= 0 && column < static_cast<long>(m_columns.size()) &&
        m_columns[std::size_t(column)].body)
        SetCellProps(cell, &*m_columns[std::size_t(column)].body);
}

QFont CSearchGrid::HeaderFont(long column) const
{
    const CZTGridModel::CHeaderCell *cell = Model().HeaderCell(int(column));
    return cell && cell->font ? *cell->font : horizontalHeader()->font();
}

void CSearchGrid::SetRowColors(std::uint32_t even, std::uint32_t odd)
{
    m_evenColor = even;
    m_oddColor = odd;
    viewport()->update();
}

void CSearchGrid::SetGridLines(bool on)
{
    m_gridLines = on;
    if (!m_noResults)
        setShowGrid(on);
}

void CSearchGrid::RemoveAllRows()
{
    CUpdateLocker lock(this);
    clearSpans();
    SetRowCount(0);
    m_states.clear();
    m_noResults = false;
    setShowGrid(m_gridLines);
}

void CSearchGrid::SetResultRowCount(long count)
{
    CUpdateLocker lock(this);
    RemoveAllRows();
    SetRowCount(count);
    m_states.assign(static_cast<std::size_t>(std::max(0L, count)), rsNone);
}

void CSearchGrid::SetRowState(long row, ERowState state)
{
    if (row >= 0 && row < static_cast<long>(m_states.size()))
        m_states[std::size_t(row)] = state;
}

CSearchGrid::ERowState CSearchGrid::RowState(long row) const
{
    return row >= 0 && row < static_cast<long>(m_states.size()) ? m_states[std::size_t(row)]
                                                                  : rsNone;
}

void CSearchGrid::ShowNoResults()
{
    CUpdateLocker lock(this);
    RemoveAllRows();
    m_noResults = true;
    setShowGrid(false);
    SetRowCount(1);
    m_states.assign(1, rsNone);
    const long columns = std::max(1L, GetColCount());
    if (GetColCount() < 1)
        SetColCount(1);
    for (long column = 1; column < columns; ++column)
        SetInnerText(column, 0, QString());
    SetInnerText(0, 0, searchString(st::kNoResults));
    if (CZTGridCell *cell = Model().TakeCell(0, 0))
        StSetCellAlignment(cell, 3);
    if (columns > 1)
        JoinCells(0, 0, static_cast<int>(columns), 1);
}

XChPerson *CSearchGrid::PersonOfRow(long row) const
{
    XObj *result = nullptr;
    if (m_noResults || !m_owner.getXObj(row + 1, &result))
        return nullptr;
    return CSearchPanel::PersonOfResult(result);
}

// ---- clicks ----

bool CSearchGrid::SelectBoxOfRow(long row)
{
    XChPerson *person = PersonOfRow(row);
    // A person that is an orphan in any chart has no box to select.
    if (!person || CSearchPanel::IsOrphanIn(person, nullptr))
        return false;
    return m_owner.SelectBoxOf(person);
}

QString CSearchGrid::LinkOf(long column, long row) const
{
    if (column < 0 || column >= static_cast<long>(m_columns.size()) ||
        !m_columns[std::size_t(column)].isLink)
        return {};
    XChPerson *person = PersonOfRow(row);
    CPerson *own = idxPersonOf(person);
    XPtr<XObj> held;
    if (!own || !own->GetFieldValue(m_columns[std::size_t(column)].fieldId, &held) || !held)
        return {};
    const XVariant value = idxRawValue(dynamic_cast<XChFieldVal *>(held.Get()));
    return value.GetKind() == xvText ? value.GetText().trimmed() : QString();
}

bool CSearchGrid::OpenLink(long column, long row)
{
    const QString link = LinkOf(column, row);
    if (link.isEmpty())
        return false; // nothing to open, nothing to say
    if (OpenLinkThroughOpener(link, m_launcher))
        return true;
    zt::platform::prompter().Message(this, searchString(st::kUnableToOpenLink), QString(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONERROR);
    return false;
}

void CSearchGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_owner.OnRButtonDown(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() &&
        !LinkOf(at.column(), at.row()).isEmpty()) {
        const long column = at.column();
        const long row = at.row();
        // Opened once the click is over, as a posted message.
        QMetaObject::invokeMethod(this, [this, column, row] { OpenLink(column, row); },
                                  Qt::QueuedConnection);
        event->accept();
        return;
    }
    CZTPanelGridWnd::mousePressEvent(event);
}

// ---- dragging ----

bool CSearchGrid::CanStartDrag(long row, int x) const
{
    return x >= kIconColumnWidth && x < 2 * kIconColumnWidth && PersonOfRow(row) != nullptr;
}

QMimeData *CSearchGrid::MakeDragData(long row) const
{
    XChPerson *person = PersonOfRow(row);
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(person));
    if (!element)
        return nullptr;
    const TSearchPersonCfInfo info(m_owner.getTimeStamp(),
                                   m_owner.DragCreatesCopy() ? TSearchPersonCfInfo::hcCopyAllowed
                                                             : TSearchPersonCfInfo::hcNoCopy,
                                   element->GetKey64());
    return info.MakeMimeData();
}

bool CSearchGrid::DoDrag(long row)
{
    std::unique_ptr<QMimeData> record(MakeDragData(row));
    if (!record)
        return false;
    // The record goes as the data of the drag-and-drop layer, with the state icon as its
    // picture; copy, move and link are offered.
    auto *data = new COleDataSourceEx;
    data->CacheGlobalData(TSearchPersonCfInfo::MimeType(),
                          record->data(TSearchPersonCfInfo::MimeType()));
    CXDropSource source(CSearchRowHeader::StateIcon(RowState(row), 24), QPoint(), QPoint());
    source.SetDragImage(*data);
    ++m_dragsStarted;
    source.DoDragDrop(this, data, nsDropEffect::kCopy | nsDropEffect::kMove | nsDropEffect::kLink);
    clearSelection();
    return true;
}

// ---- the menu ----

QMenu *CSearchGrid::TrackContextMenu(const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SearchMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<std::uint32_t, std::uint32_t> items[] = {
        {kPrint, st::kMenuPrint},
        {kPrintPreview, st::kMenuPrintPreview},
        {kCopy, st::kMenuCopy},
        {kSendToSpreadsheet, st::kMenuSendToSpreadsheet},
        {kModify, st::kMenuModify},
    };
    for (const auto &[command, text] : items) {
        if ((command == kPrint || command == kPrintPreview) && m_owner.PrintDisabled())
            continue;
        if (command == kSendToSpreadsheet && m_owner.SendToSpreadsheetDisabled())
            continue;
        if (command == kModify && m_owner.isReadOnlyApp())
            continue;
        QAction *action = menu->addAction(searchString(text));
        action->setData(command);
        action->setEnabled(m_owner.CanRunCommand(command));
    }
    QObject::connect(menu, &QMenu::triggered, this, [this](QAction *action) {
        const std::uint32_t command = action->data().toUInt();
        QMetaObject::invokeMethod(
            &m_owner, [this, command] { m_owner.RunCommand(command); }, Qt::QueuedConnection);
    });
    menu->popup(globalPos);
    return menu;
}

// ---- printing ----

bool CSearchGrid::PrintGrid(QWidget *owner, bool preview)
{
    (void)owner;
    QPrinter printer;
    // The preview draws the pages straight into its window: no print job, no progress dialog
    // turning the event loop while the preview records them.
    return preview ? CGridPrintPreview::Run(*this, printer) : DoPrintDoc(true, printer) == 1;
}

// ---- colours ----

std::uint32_t CSearchGrid::OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const
{
    const bool innerRow = row >= 0 && !m_noResults;
    const std::uint32_t own = row % 2 == 1 ? m_oddColor : m_evenColor;
    if (innerRow && own != kKitColor) {
        if ((paintFlags & (kPaintForPrinting | kPaintForPreview)) != 0)
            return own;
        if (column >= 0 && (paintFlags & ~0x40u) == 0) {
            const QItemSelectionModel *selection = selectionModel();
            const bool selected =
                selection && selection->isSelected(Model().index(int(row), int(column)));
            if (!selected)
                return own;
        }
    }
    return CZTPanelGridWnd::OnGbwQueryBackColor(column, row, paintFlags);
}

} // namespace kvx
