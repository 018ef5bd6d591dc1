#include "ZentrelClient/App/NewTaskGrid.h"

#include "Panovex/Grid/GridModel.h"
#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/Texts/TaskGridTexts.h"

#include <QtCore/QItemSelectionModel>

#include <algorithm>

namespace kvx {

QString CNewTaskGrid::ColumnTitle(EColumn column, bool refresh)
{
    switch (column) {
    case kFileName:
        return taskGridString(nmTaskGridText::kFileName);
    case kFilePath:
        return taskGridString(nmTaskGridText::kFilePath);
    case kSourceFile:
        return taskGridString(nmTaskGridText::kSourceFile);
    case kPublishDate:
        return taskGridString(refresh ? nmTaskGridText::kLastUpdated : nmTaskGridText::kPublishDate);
    case kBoxCount:
        return taskGridString(nmTaskGridText::kBoxCount);
    case kColumnCount:
        break;
    }
    return {};
}

CNewTaskGrid::CNewTaskGrid(INewTaskDlg *listener, QWidget *parent)
    : CZTGridWnd(parent)
    , m_pListener(listener)
{
    if (QItemSelectionModel *selection = selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this] { OnGbwSelectionChanged(); });
}

CNewTaskGrid::~CNewTaskGrid() = default;

void CNewTaskGrid::OnGbwSelectionChanged()
{
    if (m_pListener)
        m_pListener->OnGridSelectionChanged();
}

bool CNewTaskGrid::GetSelectedRows(std::vector<std::int32_t> *rows)
{
    if (rows)
        rows->clear();
    if (GetRowCount() == 0)
        return false;
    const std::vector<QRect> areas = SelectionAreas();
    if (!rows)
        return !areas.empty();
    for (const QRect &area : areas) {
        const QRect normal = area.normalized();
        for (int row = normal.top(); row <= normal.bottom(); ++row)
            rows->push_back(row);
    }
    return !rows->empty();
}

STaskRecord *CNewTaskGrid::GetRecord(long row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    const long number = GetRowData(row);
    return number > 0 && std::size_t(number) <= m_records.size() ? m_records[std::size_t(number) - 1]
                                                                 : nullptr;
}

void CNewTaskGrid::SetRecord(long row, STaskRecord *record)
{
    if (row < 0 || row >= GetRowCount())
        return;
    long number = 0;
    if (record) {
        auto kept = std::ranges::find(m_records, record);
        if (kept == m_records.end()) {
            m_records.push_back(record);
            kept = m_records.end() - 1;
        }
        number = long(kept - m_records.begin()) + 1;
    }
    SetRowData(row, number);
}

void CNewTaskGrid::SetRowIcon(long row, int icon)
{
    if (row >= 0 && row < GetRowCount() && Model().Cell(0, int(row)))
        SetCellIcon(row, 0, icon);
}

bool CNewTaskGrid::SetInnerText(long column, long row, const QString &text)
{
    if (column == -1)
        return false;
    return CZTGridWnd::SetInnerText(column, row, text);
}

void CNewTaskGrid::SetHeaderText(long column, const QString &text)
{
    if (column == -1)
        return;
    CZTGridWnd::SetHeaderText(column, text);
}

void CNewTaskGrid::Clear()
{
    CZTGridWnd::Clear();
    m_records.clear();
}

} // namespace kvx
