#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"

#include "Panovex/Resources/CommandIds.h"
#include "Platform/Gdi/Geometry.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Outputs/ChartPreviews.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"
#include "ZentrelClient/Frame/Templates/TemplListDragController.h"
#include "ZentrelClient/Frame/Templates/TemplPaletteHost.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/View/TemplateApplyMode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <numeric>

namespace kvx {
namespace {

using namespace nmTemplatePaletteText;

/// The thumbnail is drawn this many times larger than it shows.
constexpr int kDrawnScale = 3;
/// The room around a thumbnail in its row.
constexpr int kRowMargin = 8;

/// The placeholder a template without a thumbnail shows: an empty sheet.
QIcon placeholderIcon(QSize size)
{
    QPixmap sheet(size);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(4, 2, -5, -3));
    return QIcon(sheet);
}

QString canonicalFolderOf(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

} // namespace

CTmplListCtrl::CTmplListCtrl(CTmplShortcutBar &bar, int kind, QWidget *parent)
    : CXOleDragListCtrl(parent)
    , m_bar(bar)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("TemplateList%1").arg(kind));
    PostSubclassWindow(nsListView::kSingleSelection | nsListView::kShowSelectionAlways |
                       nsListView::kNoColumnHeader);
    InsertColumn(0, QString(), 0, 200);
    setIconSize(m_thumbnail);
    setNonDragImage();
    // The list is only a source: nothing is dropped onto it.
    setDragController(new CTemplListDragController(this));
    RegisterDragDrop();
    Reset();
}

CTmplListCtrl::~CTmplListCtrl() = default;

void CTmplListCtrl::Reset()
{
    DeleteAllItems();
    m_entries.clear();
    m_icons.assign(1, placeholderIcon(m_thumbnail));
    SetImageList(m_icons, 0);
}

std::unique_ptr<CTmplListCtrl::STemplateItem>
CTmplListCtrl::BuildTemplateItem(const QString &path, XIFHolder *host, int &counter) const
{
    const QFileInfo file(path);
    if (file.suffix().compare(QLatin1String("ztxt"), Qt::CaseInsensitive) != 0 ||
        !file.isFile() || m_kind < 0 ||
        !nmUtils::Load::CLoadedTemplateList::IsTemplateOfType(file.absoluteFilePath(), m_kind))
        return nullptr;
    auto item = std::make_unique<STemplateItem>();
    item->path = file.absoluteFilePath();
    item->name = file.completeBaseName();
    item->sequence = counter++;
    if (host) {
        const std::unique_ptr<CZTBitmap> drawn = CChartPreviews::createThumbnail(
            host, item->path, m_kind,
            zt::platform::Size{m_thumbnail.width() * kDrawnScale,
                               m_thumbnail.height() * kDrawnScale},
            false, nullptr);
        if (drawn && !drawn->IsNull())
            item->thumbnail = drawn->GetImage().scaled(m_thumbnail, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation);
    }
    return item;
}

void CTmplListCtrl::appendRow(const STemplateItem &item)
{
    m_entries.push_back({item.path, item.name});
    int image = 0;
    if (!item.thumbnail.isNull()) {
        m_icons.emplace_back(QPixmap::fromImage(item.thumbnail));
        image = int(m_icons.size()) - 1;
    }
    const int row = GetItemCount();
    InsertItem(row, item.name);
    SetItemData(row, long(m_entries.size() - 1));
    SetCellIcon(row, 0, image);
}

void CTmplListCtrl::FillFromBatch(Batch batch)
{
    Reset();
    for (const std::unique_ptr<STemplateItem> &item : batch)
        if (item)
            appendRow(*item);
    SetImageList(m_icons, 0);
    sortRows();
}

int CTmplListCtrl::AddTemplateItem(std::unique_ptr<STemplateItem> item)
{
    if (!item)
        return -1;
    const QString path = item->path;
    const int found = FindItemByPath(path);
    if (found < 0) {
        appendRow(*item);
    } else {
        // The file was replaced: its row shows the new thumbnail.
        if (!item->thumbnail.isNull()) {
            m_icons.emplace_back(QPixmap::fromImage(item->thumbnail));
            SetImageList(m_icons, 0);
            SetCellIcon(found, 0, int(m_icons.size()) - 1);
        }
    }
    SetImageList(m_icons, 0);
    sortRows();
    return FindItemByPath(path);
}

void CTmplListCtrl::sortRows()
{
    // The rows rebuilt in the order of their names; the selection kept.
    std::vector<long> order;
    std::vector<int> icons;
    QStringList selected;
    for (int row = 0; row < GetItemCount(); ++row) {
        order.push_back(GetItemData(row));
        const CZTGridCell *cell = GetCell(row);
        icons.push_back(cell ? cell->iconIndex : 0);
        if (GetItemState(row, nsListView::kStateSelected))
            selected << PathOf(row);
    }
    std::vector<std::size_t> ranks(order.size());
    std::iota(ranks.begin(), ranks.end(), std::size_t(0));
    std::stable_sort(ranks.begin(), ranks.end(), [&](std::size_t a, std::size_t b) {
        return QString::localeAwareCompare(m_entries[std::size_t(order[a])].name,
                                           m_entries[std::size_t(order[b])].name) < 0;
    });
    DeleteAllItems();
    for (std::size_t rank : ranks) {
        const int row = GetItemCount();
        InsertItem(row, m_entries[std::size_t(order[rank])].name);
        SetItemData(row, order[rank]);
        SetCellIcon(row, 0, icons[rank]);
        SetRowHeight(row, row, m_thumbnail.height() + kRowMargin);
        if (selected.contains(m_entries[std::size_t(order[rank])].path))
            SelectItem(row);
    }
    SetColumnWidth(0, std::max(120, viewport()->width()));
}

int CTmplListCtrl::FindItemByPath(const QString &path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int row = 0; row < GetItemCount(); ++row)
        if (PathOf(row) == wanted)
            return row;
    return -1;
}

QString CTmplListCtrl::PathOf(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return {};
    const long entry = GetItemData(row);
    return entry >= 0 && std::size_t(entry) < m_entries.size() ? m_entries[std::size_t(entry)].path
                                                               : QString();
}

QString CTmplListCtrl::TipText(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return {};
    const long entry = GetItemData(row);
    return entry >= 0 && std::size_t(entry) < m_entries.size() ? m_entries[std::size_t(entry)].name
                                                               : QString();
}

QString CTmplListCtrl::GetTemplatePath(bool fromDrag) const
{
    if (fromDrag) {
        const CDragInfo *info = GetDragInfo();
        if (!info)
            return {};
        for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
            if (std::uint32_t(entry) == info->startData)
                return m_entries[entry].path;
        return {};
    }
    if (getSelectedCount() != 1)
        return {};
    return PathOf(getFirstSelectedIndex());
}

bool CTmplListCtrl::DeleteSelectedTemplates()
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, nsListView::kNextSelected); row >= 0;
         row = GetNextItem(row, nsListView::kNextSelected))
        rows.push_back(row);
    if (rows.empty())
        return false;
    if (zt::platform::numberedMessage(kDeleteQuestion, this, templatePaletteString(kDeleteQuestion),
                                      clientString(nmClientText::kAppTitle),
                                      zt::platform::MB_YESNO, zt::platform::MB_ICONWARNING) !=
        zt::platform::IDYES)
        return false;
    QString folder;
    const bool known = m_bar.Host().TemplatesFolder(m_kind, folder, false);
    const QString canonical = known ? QFileInfo(folder).canonicalFilePath() : QString();
    bool removed = false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const QString path = PathOf(*row);
        // Only a template file lying in the page's own folder is deleted.
        if (canonical.isEmpty() || canonicalFolderOf(path) != canonical ||
            QFileInfo(path).isSymLink()) {
            zt::platform::numberedMessage(
                kOutsideFolder, this,
                templatePaletteString(kOutsideFolder).arg(QDir::toNativeSeparators(path)),
                clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                zt::platform::MB_ICONWARNING);
            continue;
        }
        if (QFile::remove(path) && DeleteItem(*row))
            removed = true;
    }
    return removed;
}

int CTmplListCtrl::DoubleClickMode() const
{
    if (m_kind == 0)
        return nmTemplateApply::kEntireChart;
    return m_bar.Host().IsBoxSelected() ? nmTemplateApply::kSelectedBoxes
                                        : nmTemplateApply::kEntireChart;
}

QMenu *CTmplListCtrl::SelectAndShowMenu(int row, bool exec)
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    ClearSelection();
    SelectItem(row);
    QRect cell;
    GetItemRect(row, &cell, 0);
    return m_bar.ShowContextMenu(viewport()->mapToGlobal(cell.bottomLeft()), exec);
}

bool CTmplListCtrl::canBeginDrag(int row)
{
    return getSelectedCount() == 1 && row >= 0 && row < GetItemCount() &&
           m_bar.Host().HasActiveChartView();
}

void CTmplListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || event->button() != Qt::LeftButton) {
        CXOleDragListCtrl::mouseDoubleClickEvent(event);
        return;
    }
    ClearSelection();
    SelectItem(at.row());
    m_bar.Apply(DoubleClickMode());
    event->accept();
}

bool CTmplListCtrl::event(QEvent *event)
{
    // Delete in the list is the list's own: the window's Delete (of the chart's selection)
    // does not take the key from it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return CXOleDragListCtrl::event(event);
}

void CTmplListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Delete removes the selected templates, as the panel's Delete does.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_bar.SendCommand(nmCommand::kTemplateDelete);
        event->accept();
        return;
    }
    CXOleDragListCtrl::keyPressEvent(event);
}

void CTmplListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    if (at.isValid()) {
        ClearSelection();
        SelectItem(at.row());
    }
    m_bar.ShowContextMenu(event->globalPos(), true);
    event->accept();
}

} // namespace kvx
