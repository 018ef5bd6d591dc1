#include "ZentrelClient/Frame/ViewsListCtrl.h"

#include "Panovex/Lists/ListRecords.h"
#include "ZentrelClient/Frame/ViewsListDragController.h"
#include "ZentrelClient/Texts/ViewsPanelTexts.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

#include <algorithm>

namespace kvx {
namespace {

using namespace nsListView;

QString originalLayoutText()
{
    return viewsPanelString(nmViewsPanelText::kOriginalLayout);
}

} // namespace

CViewsListCtrl::CViewsListCtrl(QWidget *parent)
    : CZTPanelListCtrl(parent)
{
    setObjectName(QStringLiteral("ViewsList"));
}

CViewsListCtrl::~CViewsListCtrl() = default;

bool CViewsListCtrl::CreateList()
{
    PostSubclassWindow(kSingleSelection | kShowSelectionAlways | kEditLabels | kNoColumnHeader,
                       kExFullRowSelect);
    if (InsertColumn(0, QStringLiteral(" "), 0, std::max(40, width() - 3)) < 0)
        return false;
    setDragController(new CViewsListDragController(this));
    setNonDragImage();
    ResetRows();
    return true;
}

void CViewsListCtrl::ResetRows()
{
    m_entries.clear();
    rebuildRows();
}

void CViewsListCtrl::rebuildRows()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const std::unique_ptr<ViewsTemplateFile> &a,
                        const std::unique_ptr<ViewsTemplateFile> &b) {
                         return ViewsTemplateFile::Compare(a.get(), b.get()) < 0;
                     });
    setUpdatesEnabled(false);
    DeleteAllItems();
    InsertItem(0, originalLayoutText());
    SetItemData(0, 0);
    for (std::size_t at = 0; at < m_entries.size(); ++at) {
        const int row = int(at) + 1;
        InsertItem(row, m_entries[at]->GetName());
        SetItemData(row, long(row));
    }
    SetRowHeight(0, GetItemCount() - 1, kRowHeight);
    setUpdatesEnabled(true);
    viewport()->update();
}

void CViewsListCtrl::SetEntries(ViewsTemplateFileList entries)
{
    const ViewsTemplateFile *selected = SelectedEntry();
    const QString name = selected ? selected->GetName() : QString();
    m_entries = std::move(entries);
    rebuildRows();
    const int row = name.isEmpty() ? -1 : FindRowByName(name);
    if (row > 0) {
        SelectItem(row);
        EnsureVisible(row, false);
    }
}

int CViewsListCtrl::InsertEntry(std::unique_ptr<ViewsTemplateFile> entry)
{
    if (!entry)
        return -1;
    const int known = FindRowByName(entry->GetName());
    if (known > 0)
        return known;
    const ViewsTemplateFile *added = entry.get();
    m_entries.push_back(std::move(entry));
    rebuildRows();
    return RowOf(added);
}

void CViewsListCtrl::RemoveEntry(const ViewsTemplateFile *entry)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [entry](const auto &each) { return each.get() == entry; });
    if (it == m_entries.end())
        return;
    m_entries.erase(it);
    rebuildRows();
}

ViewsTemplateFile *CViewsListCtrl::EntryAt(int row) const
{
    return row >= 1 && row <= int(m_entries.size()) ? m_entries[std::size_t(row - 1)].get()
                                                    : nullptr;
}

int CViewsListCtrl::RowOf(const ViewsTemplateFile *entry) const
{
    for (std::size_t at = 0; at < m_entries.size(); ++at)
        if (m_entries[at].get() == entry)
            return int(at) + 1;
    return -1;
}

int CViewsListCtrl::FindRowByName(const QString &name) const
{
    int found = -1;
    for (std::size_t at = 0; at < m_entries.size(); ++at)
        if (m_entries[at]->GetName().compare(name, Qt::CaseInsensitive) == 0)
            found = int(at) + 1;
    return found;
}

bool CViewsListCtrl::GetRowTip(int row, QString &text) const
{
    if (const ViewsTemplateFile *entry = EntryAt(row)) {
        text = entry->GetDescription();
        return true;
    }
    if (row == 0) {
        text = viewsPanelString(nmViewsPanelText::kOriginalLayoutTip);
        return true;
    }
    return false;
}

ViewsTemplateFile *CViewsListCtrl::SelectedEntry() const
{
    return EntryAt(getFirstSelectedIndex());
}

bool CViewsListCtrl::GetViewPath(const CDragInfo *drag, QString &path) const
{
    int row = -1;
    if (drag)
        row = drag->startRow;
    else if (GetSelectedCount() == 1)
        row = getFirstSelectedIndex();
    const ViewsTemplateFile *entry = EntryAt(row);
    if (!entry || entry->IsNew() || entry->GetPath().isEmpty())
        return false;
    path = entry->GetPath();
    return true;
}

bool CViewsListCtrl::canBeginDrag(int row)
{
    // A view, or "Original Layout" (which brings back what the chart keeps, if anything).
    const bool view = row == 0 || (EntryAt(row) && !EntryAt(row)->IsNew());
    return GetSelectedCount() == 1 && view && !m_editing && m_dragAllowed && m_dragAllowed();
}

std::uint32_t CViewsListCtrl::OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const
{
    if (row < 0 || column < 0 || paintFlags != 0)
        return CZTPanelListCtrl::OnGbwQueryBackColor(column, row, paintFlags);
    if (GetItemState(int(row), kStateSelected))
        return GetSelectionBkgndColor();
    return row % 2 == 0 ? GetOddRowBackgroundColor() : GetEvenRowBackgroundColor();
}

void CViewsListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click applies the view; it never starts an edit of the row's label.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && m_apply)
        m_apply(at.row());
    event->accept();
}

bool CViewsListCtrl::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(help->pos());
        QString tip;
        if (at.isValid() && GetRowTip(at.row(), tip) && !tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(at));
        else
            QToolTip::hideText();
        return true;
    }
    return CZTPanelListCtrl::viewportEvent(event);
}

void CViewsListCtrl::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    CZTPanelListCtrl::closeEditor(editor, hint);
    // An edit that ends without its text taken (Escape, the focus gone elsewhere).
    if (m_editing) {
        const int row = m_editedRow;
        SetEditing(-1);
        if (m_editClosed)
            m_editClosed(row);
    }
}

} // namespace kvx
