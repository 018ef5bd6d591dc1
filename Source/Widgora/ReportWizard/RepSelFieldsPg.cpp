#include "Widgora/ReportWizard/RepSelFieldsPg.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/RepSelectList.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmReportWizardText;

namespace {

QPushButton *button(QWidget *page, unsigned id, std::uint32_t text)
{
    auto *made = new QPushButton(reportWizardString(text), page);
    made->setObjectName(QString::number(id));
    return made;
}

} // namespace

CRepSelFieldsPg::CRepSelFieldsPg(CReportWrap &report, XProject *project)
    : CReportPage(kTemplateId, reportWizardString(kSelectFieldsTab), report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200), reportWizardString(kSelectFieldsTab));
}

CRepSelFieldsPg::~CRepSelFieldsPg() = default;

bool CRepSelFieldsPg::InitControls()
{
    auto *grid = new QGridLayout(this);
    auto *nameLabel = new QLabel(reportWizardString(kReportName), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QString::number(kNameId));
    nameLabel->setBuddy(m_name);
    grid->addWidget(new QLabel(reportWizardString(kSelectNarrative), this), 0, 0, 1, 3);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 2);

    m_available = new CRepAvailList(kAvailableId, this, this);
    m_selected = new CRepSelectList(kSelectedId, this, this, this);
    m_available->SetColCount(1);
    m_available->SetHeaderText(0, reportWizardString(kFieldsColumn));
    m_selected->SetColCount(2);
    m_selected->SetHeaderText(0, reportWizardString(kLabelColumn));
    m_selected->SetHeaderText(1, reportWizardString(kFieldNameColumn));
    grid->addWidget(new QLabel(reportWizardString(kAvailableFields), this), 2, 0);
    grid->addWidget(new QLabel(reportWizardString(kSelectedFields), this), 2, 2);
    grid->addWidget(m_available, 3, 0);
    grid->addWidget(m_selected, 3, 2);

    auto *buttons = new QVBoxLayout;
    m_add = button(this, kAddId, kAdd);
    m_remove = button(this, kRemoveId, kRemove);
    m_addAll = button(this, kAddAllId, kAddAll);
    m_removeAll = button(this, kRemoveAllId, kRemoveAll);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_addAll);
    buttons->addWidget(m_removeAll);
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(3, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_addAll, &QPushButton::clicked, this, [this] { OnAddAll(); });
    connect(m_removeAll, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    connect(m_available, &QAbstractItemView::doubleClicked, this, [this] { OnAdd(); });
    m_initialised = true;
    return true;
}

bool CRepSelFieldsPg::GetTipText(unsigned id, QString &text)
{
    std::uint32_t string = 0;
    switch (id) {
    case kAddId: string = kAddTip; break;
    case kRemoveId: string = kRemoveTip; break;
    case kAddAllId: string = kAddAllTip; break;
    case kRemoveAllId: string = kRemoveAllTip; break;
    default: return false;
    }
    text = reportWizardString(string);
    return true;
}

int CRepSelFieldsPg::OnSetActive()
{
    for (const CRepSelWrap &column : m_report.m_selected)
        m_memory[column.m_field.Get()] = column;
    RefreshLists();
    if (m_name)
        m_name->setText(m_report.m_name);
    if (m_initialised) {
        if (m_available->GetRowCount() > 0)
            m_available->SelectRows({0});
        if (m_selected->GetRowCount() > 0)
            m_selected->SelectRows({0});
    }
    return CReportPage::OnSetActive();
}

bool CRepSelFieldsPg::StoreToReport()
{
    if (m_name)
        m_report.m_name = m_name->text();
    return true;
}

void CRepSelFieldsPg::RefreshLists()
{
    if (!m_available || !m_selected)
        return;
    CZTGridWnd::CUpdateLocker lockAvailable(m_available);
    CZTGridWnd::CUpdateLocker lockSelected(m_selected);
    const std::vector<std::uint32_t> availableRows = m_available->SelectedRows();
    const std::vector<std::uint32_t> selectedRows = m_selected->SelectedRows();

    m_availableFields.clear();
    for (const XPtr<XChFieldDef> &field : nmReportFields::ProjectFields(m_project))
        if (field->FieldType() != nmReportFields::kPicture && !m_report.IsSelected(field.Get()))
            m_availableFields.push_back(field);
    const bool relationship = !m_report.IsSelected(nullptr);
    if (relationship)
        m_availableFields.emplace_back();
    m_available->SetRowCount(long(m_availableFields.size()));
    for (std::size_t row = 0; row < m_availableFields.size(); ++row) {
        XChFieldDef *field = m_availableFields[row].Get();
        m_available->SetInnerText(0, long(row),
                                  field ? nmReportFields::FieldName(field)
                                        : reportWizardString(kRelationship));
        m_available->SetRowData(long(row), long(row));
    }
    m_available->RestoreSelection(availableRows);

    m_selected->SetRowCount(long(m_report.m_selected.size()));
    for (std::size_t row = 0; row < m_report.m_selected.size(); ++row) {
        const CRepSelWrap &column = m_report.m_selected[row];
        m_selected->SetInnerText(0, long(row), column.m_caption);
        m_selected->SetInnerText(1, long(row),
                                 column.m_field ? nmReportFields::FieldName(column.m_field.Get())
                                                : reportWizardString(kRelationshipCell));
        m_selected->SetCellEditable(0, long(row), true);
        m_selected->SetCellEditable(1, long(row), false);
        m_selected->SetRowData(long(row), long(row));
    }
    m_selected->RestoreSelection(selectedRows);
    FitColumns();
    UpdateButtons();
}

void CRepSelFieldsPg::UpdateButtons()
{
    if (!m_initialised)
        return;
    m_addAll->setEnabled(m_available->GetRowCount() > 0);
    m_add->setEnabled(!m_available->SelectedRows().empty());
    m_removeAll->setEnabled(m_selected->GetRowCount() > 0);
    m_remove->setEnabled(!m_selected->SelectedRows().empty());
}

void CRepSelFieldsPg::FitColumns()
{
    if (m_available)
        m_available->SetColWidth(0, 0, std::max(40, m_available->viewport()->width()));
    if (m_selected) {
        const int half = std::max(40, m_selected->viewport()->width() / 2);
        m_selected->SetColWidth(0, 1, half);
    }
}

void CRepSelFieldsPg::resizeEvent(QResizeEvent *event)
{
    CReportPage::resizeEvent(event);
    FitColumns();
}

void CRepSelFieldsPg::AddRow(long row)
{
    if (row < 0 || std::size_t(row) >= m_availableFields.size())
        return;
    XChFieldDef *field = m_availableFields[std::size_t(row)].Get();
    CRepSelWrap column;
    if (const auto kept = m_memory.find(field); field && kept != m_memory.end()) {
        column = kept->second;
    } else {
        column.m_field = XPtr<XChFieldDef>(field);
        column.m_font = m_report.m_columnFont;
        column.m_caption = field ? nmReportFields::FieldName(field)
                                 : reportWizardString(kRelationship);
        m_memory[field] = column;
    }
    m_report.m_selected.push_back(column);
}

void CRepSelFieldsPg::OnAdd()
{
    for (std::uint32_t row : m_available->SelectedRows())
        AddRow(long(row));
    RefreshLists();
    UpdateFinish();
}

void CRepSelFieldsPg::OnAddAll()
{
    for (long row = 0; row < long(m_availableFields.size()); ++row)
        AddRow(row);
    RefreshLists();
    UpdateFinish();
}

void CRepSelFieldsPg::OnRemove()
{
    std::vector<const XChFieldDef *> gone;
    for (std::uint32_t row : m_selected->SelectedRows())
        if (row < m_report.m_selected.size())
            gone.push_back(m_report.m_selected[row].m_field.Get());
    for (const XChFieldDef *field : gone) {
        auto &columns = m_report.m_selected;
        for (auto at = columns.begin(); at != columns.end(); ++at) {
            if (at->m_field.Get() == field) {
                columns.erase(at);
                break;
            }
        }
    }
    RefreshLists();
    UpdateFinish();
}

void CRepSelFieldsPg::OnRemoveAll()
{
    m_report.m_selected.clear();
    RefreshLists();
    UpdateFinish();
}

void CRepSelFieldsPg::OnListSelChanged(unsigned)
{
    UpdateButtons();
}

void CRepSelFieldsPg::OnListRowMoved(unsigned id, long source, long target)
{
    auto &columns = m_report.m_selected;
    if (id != kSelectedId || source == target || source < 0 ||
        std::size_t(source) >= columns.size() || target < 0 ||
        std::size_t(target) > columns.size())
        return;
    const CRepSelWrap moved = columns[std::size_t(source)];
    columns.insert(columns.begin() + target, moved);
    columns.erase(columns.begin() + (target < source ? source + 1 : source));
    RefreshLists();
}

void CRepSelFieldsPg::OnListCellEdited(unsigned id, long column, long row, QString &text)
{
    if (id != kSelectedId || column != 0 || row < 0 ||
        std::size_t(row) >= m_report.m_selected.size())
        return;
    CRepSelWrap &edited = m_report.m_selected[std::size_t(row)];
    if (text.isEmpty())
        text = edited.m_field ? nmReportFields::FieldName(edited.m_field.Get())
                              : reportWizardString(kRelationship);
    edited.m_caption = text;
    RefreshLists();
}

} // namespace kvx
