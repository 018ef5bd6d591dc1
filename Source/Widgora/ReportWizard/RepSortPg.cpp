#include "Widgora/ReportWizard/RepSortPg.h"

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Lists/DragList.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/XDragList.h"
#include "Widgora/Texts/ReportPagesTexts.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace kvx {

using namespace nmReportWizardText;
using namespace nmReportPagesText;

namespace {

constexpr int kAscendingImage = 0;
constexpr int kDescendingImage = 1;

/// A 16 by 16 triangle pointing up (ascending) or down (descending).
QIcon triangle(bool down)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (down) {
        path.moveTo(3, 5);
        path.lineTo(13, 5);
        path.lineTo(8, 11);
    } else {
        path.moveTo(3, 11);
        path.lineTo(13, 11);
        path.lineTo(8, 5);
    }
    path.closeSubpath();
    painter.fillPath(path, QColor(64, 64, 64));
    return QIcon(picture);
}

std::uint32_t colourWord(const QColor &colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
           std::uint32_t(colour.blue()) << 16;
}

} // namespace

CRepSortPg::CRepSortPg(CReportWrap &report, XProject *project)
    : CReportPage(kTemplateId, reportWizardString(kSortingTab), report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200), reportWizardString(kSortingTab));
}

CRepSortPg::~CRepSortPg() = default;

bool CRepSortPg::InitControls()
{
    auto *grid = new QGridLayout(this);
    auto *narrative = new QLabel(reportPagesString(kSortNarrative), this);
    narrative->setWordWrap(true);
    grid->addWidget(narrative, 0, 0, 1, 3);

    m_available = new CDragList(false, this);
    m_available->setObjectName(QString::number(kAvailableId));
    m_sortList = new CXDragList(this, this);
    m_sortList->setObjectName(QString::number(kSortListId));
    m_sortList->SetImageList({triangle(false), triangle(true)}, 0);
    for (CDragList *list : {m_available, static_cast<CDragList *>(m_sortList)}) {
        list->PostSubclassWindow(nsListView::kNoColumnHeader | nsListView::kShowSelectionAlways,
                                 nsListView::kExFullRowSelect);
        list->InsertColumn(0, QLatin1String(""), 0);
    }
    auto *availableLabel = new QLabel(reportWizardString(kAvailableFields), this);
    availableLabel->setBuddy(m_available);
    auto *sortLabel = new QLabel(reportPagesString(kSortByFields), this);
    sortLabel->setObjectName(QString::number(kSortByFieldsId));
    sortLabel->setBuddy(m_sortList);
    grid->addWidget(availableLabel, 1, 0);
    grid->addWidget(sortLabel, 1, 2);
    grid->addWidget(m_available, 2, 0, 2, 1);
    grid->addWidget(m_sortList, 2, 2);

    auto *buttons = new QVBoxLayout;
    m_add = new QPushButton(reportWizardString(kAdd), this);
    m_add->setObjectName(QString::number(kAddId));
    m_remove = new QPushButton(reportWizardString(kRemove), this);
    m_remove->setObjectName(QString::number(kRemoveId));
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 1);

    auto *direction = new QVBoxLayout;
    auto *heading = new QHBoxLayout;
    auto *sortBy = new QLabel(reportPagesString(kSortBy), this);
    sortBy->setObjectName(QString::number(kSortById));
    auto *separator = new QFrame(this);
    separator->setObjectName(QString::number(kSeparatorId));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    heading->addWidget(sortBy);
    heading->addWidget(separator, 1);
    direction->addLayout(heading);
    m_ascending = new QRadioButton(reportPagesString(kAscending), this);
    m_ascending->setObjectName(QString::number(kAscendingId));
    m_descending = new QRadioButton(reportPagesString(kDescending), this);
    m_descending->setObjectName(QString::number(kDescendingId));
    for (QRadioButton *radio : {m_ascending, m_descending}) {
        // The page decides which is set: a mixed selection sets neither.
        radio->setAutoExclusive(false);
        direction->addWidget(radio);
    }
    grid->addLayout(direction, 3, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_ascending, &QRadioButton::clicked, this, [this] { OnDirection(false); });
    connect(m_descending, &QRadioButton::clicked, this, [this] { OnDirection(true); });
    connect(m_available, &QAbstractItemView::doubleClicked, this, [this] { OnAdd(); });
    connect(m_sortList, &QAbstractItemView::doubleClicked, this, [this] { OnRemove(); });
    connect(m_available, &CZTExtListCtrl::notify, this, [this](const CListNotify &notice, bool *) {
        if (notice.code == nsListView::kItemChanged)
            UpdateButtons();
    });
    connect(m_sortList, &CZTExtListCtrl::notify, this, [this](const CListNotify &notice, bool *) {
        if (notice.code != nsListView::kItemChanged)
            return;
        UpdateDirection();
        UpdateButtons();
    });
    return true;
}

bool CRepSortPg::GetTipText(unsigned id, QString &text)
{
    if (id == kAddId)
        text = reportWizardString(kAddTip);
    else if (id == kRemoveId)
        text = reportWizardString(kRemoveTip);
    else
        return false;
    return true;
}

int CRepSortPg::OnSetActive()
{
    for (const CRepSortWrap &key : m_report.m_sorts)
        m_memory[key.m_field.Get()] = key;
    RefreshSortLists();
    UpdateDirection();
    return CReportPage::OnSetActive();
}

XChFieldDef *CRepSortPg::FieldOf(const CZTExtListCtrl &list, int row) const
{
    const long data = list.GetItemData(row);
    return data > 0 && std::size_t(data) <= m_fields.size() ? m_fields[std::size_t(data - 1)].Get()
                                                            : nullptr;
}

long CRepSortPg::DataOf(const XChFieldDef *field) const
{
    for (std::size_t i = 0; field && i < m_fields.size(); ++i)
        if (m_fields[i].Get() == field)
            return long(i + 1);
    return 0;
}

void CRepSortPg::RefreshSortLists()
{
    if (!m_available || !m_sortList)
        return;
    m_fields = nmReportFields::ProjectFields(m_project);
    const auto refill = [](CDragList &list, auto fill) {
        std::vector<int> selected = list.SelectedRows();
        if (selected.empty())
            selected.push_back(0);
        const QSignalBlocker quiet(list);
        list.DeleteAllItems();
        fill(list);
        std::vector<int> again;
        for (int row : selected)
            if (row < list.GetItemCount())
                again.push_back(row);
        list.SelectRows(again);
    };
    refill(*m_available, [this](CDragList &list) {
        bool relationshipKey = false;
        for (const CRepSortWrap &key : m_report.m_sorts)
            relationshipKey = relationshipKey || !key.m_field;
        for (const XPtr<XChFieldDef> &field : m_fields) {
            if (field->FieldType() == nmReportFields::kPicture)
                continue;
            const bool used = std::any_of(
                m_report.m_sorts.begin(), m_report.m_sorts.end(),
                [&field](const CRepSortWrap &key) { return key.m_field.Get() == field.Get(); });
            if (!used)
                list.AddText(nmReportFields::FieldName(field.Get()), DataOf(field.Get()));
        }
        if (!relationshipKey)
            list.AddText(reportWizardString(kRelationship), 0);
    });
    refill(*m_sortList, [this](CDragList &list) {
        for (const CRepSortWrap &key : m_report.m_sorts) {
            const int row =
                list.AddText(key.m_field ? nmReportFields::FieldName(key.m_field.Get())
                                         : reportWizardString(kRelationship),
                             DataOf(key.m_field.Get()));
            list.SetCellIcon(row, 0, key.m_descending ? kDescendingImage : kAscendingImage);
        }
    });
    GreyOthers(*m_available);
    GreyOthers(*m_sortList);
    FitColumns();
    UpdateButtons();
}

void CRepSortPg::GreyOthers(CZTExtListCtrl &list)
{
    const std::uint32_t grey = colourWord(palette().color(QPalette::Disabled, QPalette::Text));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (m_report.IsSelected(FieldOf(list, row)))
            continue;
        CZTGridCellProps props;
        props.SetTextColor(grey);
        list.SetCellProps(row, 0, props);
    }
}

void CRepSortPg::UpdateButtons()
{
    if (!m_add)
        return;
    m_add->setEnabled(m_available->GetSelectedCount() > 0);
    m_remove->setEnabled(m_sortList->GetSelectedCount() > 0);
}

CRepSortPg::EDirection CRepSortPg::Direction() const
{
    if (!m_sortList)
        return EDirection::None;
    bool ascending = false;
    bool descending = false;
    for (int row : m_sortList->SelectedRows()) {
        if (std::size_t(row) >= m_report.m_sorts.size())
            continue;
        (m_report.m_sorts[std::size_t(row)].m_descending ? descending : ascending) = true;
    }
    if (ascending && descending)
        return EDirection::Mixed;
    if (ascending)
        return EDirection::Ascending;
    return descending ? EDirection::Descending : EDirection::None;
}

void CRepSortPg::UpdateDirection()
{
    if (!m_ascending)
        return;
    const EDirection direction = Direction();
    m_ascending->setEnabled(direction != EDirection::None);
    m_descending->setEnabled(direction != EDirection::None);
    m_ascending->setChecked(direction == EDirection::Ascending);
    m_descending->setChecked(direction == EDirection::Descending);
}

void CRepSortPg::OnDirection(bool descending)
{
    if (m_sortList)
        for (int row : m_sortList->SelectedRows()) {
            if (std::size_t(row) >= m_report.m_sorts.size())
                continue;
            m_report.m_sorts[std::size_t(row)].m_descending = descending;
            m_sortList->SetCellIcon(row, 0, descending ? kDescendingImage : kAscendingImage);
        }
    UpdateDirection();
}

void CRepSortPg::OnAdd()
{
    if (!m_available)
        return;
    for (int row : m_available->SelectedRows()) {
        XChFieldDef *field = FieldOf(*m_available, row);
        auto kept = m_memory.find(field);
        if (kept == m_memory.end()) {
            CRepSortWrap key;
            key.m_field = XPtr<XChFieldDef>(field);
            kept = m_memory.emplace(field, key).first;
        }
        m_report.m_sorts.push_back(kept->second);
    }
    RefreshSortLists();
    UpdateDirection();
}

void CRepSortPg::OnRemove()
{
    if (!m_sortList)
        return;
    std::vector<int> rows = m_sortList->SelectedRows();
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) {
        if (row < 0 || std::size_t(row) >= m_report.m_sorts.size())
            continue;
        const CRepSortWrap &key = m_report.m_sorts[std::size_t(row)];
        m_memory[key.m_field.Get()] = key;
        m_report.m_sorts.erase(m_report.m_sorts.begin() + row);
    }
    RefreshSortLists();
    UpdateDirection();
}

void CRepSortPg::OnDragEnd()
{
    if (!m_sortList)
        return;
    std::vector<CRepSortWrap> ordered;
    for (int row = 0; row < m_sortList->GetItemCount(); ++row) {
        const XChFieldDef *field = FieldOf(*m_sortList, row);
        for (const CRepSortWrap &key : m_report.m_sorts)
            if (key.m_field.Get() == field) {
                ordered.push_back(key);
                break;
            }
    }
    if (ordered.size() == m_report.m_sorts.size())
        m_report.m_sorts = std::move(ordered);
    UpdateDirection();
    UpdateButtons();
}

void CRepSortPg::FitColumns()
{
    for (CDragList *list : {m_available, static_cast<CDragList *>(m_sortList)})
        if (list)
            list->SetColumnWidth(0, std::max(40, list->viewport()->width()));
}

void CRepSortPg::resizeEvent(QResizeEvent *event)
{
    CReportPage::resizeEvent(event);
    FitColumns();
}

} // namespace kvx
