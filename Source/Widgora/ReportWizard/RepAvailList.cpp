#include "Widgora/ReportWizard/RepAvailList.h"

#include "Panovex/Grid/GridModel.h"
#include "Widgora/ReportWizard/ReportListNotices.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace kvx {

CRepAvailList::CRepAvailList(unsigned id, INotifiedDlg *notified, QWidget *parent)
    : CZTGridWnd(parent)
    , m_notified(notified)
    , m_id(id)
{
    setObjectName(QString::number(id));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_notified)
            m_notified->OnListSelChanged(m_id);
    });
}

CRepAvailList::~CRepAvailList() = default;

std::vector<std::uint32_t> CRepAvailList::SelectedRows()
{
    std::vector<std::uint32_t> rows;
    GetSelectedRows(rows);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CRepAvailList::SelectRows(const std::vector<std::uint32_t> &rows)
{
    QItemSelection selection;
    const int last = Model().columnCount() - 1;
    for (std::uint32_t row : rows)
        if (last >= 0 && long(row) < GetRowCount())
            selection.select(Model().index(int(row), 0), Model().index(int(row), last));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty() && long(rows.front()) < GetRowCount())
        selectionModel()->setCurrentIndex(Model().index(int(rows.front()), 0),
                                          QItemSelectionModel::NoUpdate);
}

void CRepAvailList::RestoreSelection(const std::vector<std::uint32_t> &rows)
{
    const long count = GetRowCount();
    if (!rows.empty() && long(*std::max_element(rows.begin(), rows.end())) < count)
        SelectRows(rows);
    else if (count > 0)
        SelectRows({std::uint32_t(count - 1)});
    else
        selectionModel()->clearSelection();
}

} // namespace kvx
