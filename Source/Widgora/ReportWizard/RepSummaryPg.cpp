#include "Widgora/ReportWizard/RepSummaryPg.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/ReportTreeItems.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

namespace kvx {

using namespace nmReportWizardText;
using namespace nmReportTreeItems;

namespace {

constexpr int kFieldRole = Qt::UserRole;

XChFieldDef *fieldOf(const QListWidgetItem *item)
{
    return item ? reinterpret_cast<XChFieldDef *>(item->data(kFieldRole).value<quintptr>())
                : nullptr;
}

} // namespace

CRepSummaryPg::CInnerTabCtrl::CInnerTabCtrl(CRepSummaryPg &page, QWidget *parent)
    : QTabBar(parent)
    , m_page(page)
{
    setObjectName(QString::number(kTabsId));
    for (std::uint32_t text : {kSum, kAvg, kMin, kMax})
        addTab(reportWizardString(text));
    setCurrentIndex(0);
    connect(this, &QTabBar::currentChanged, this, [this] { m_page.RefreshChecks(); });
}

CRepSummaryPg::CRepSummaryPg(CReportWrap &report, XProject *project)
    : CReportPage(kTemplateId, reportWizardString(kSummaryTab), report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200), reportWizardString(kSummaryTab));
}

CRepSummaryPg::~CRepSummaryPg() = default;

bool CRepSummaryPg::InitControls()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(reportWizardString(kSummaryNarrative), this), 0, 0, 1, 2);
    m_tree = MakeTree(this, kTreeId);
    grid->addWidget(m_tree, 2, 0);
    grid->addWidget(new QLabel(reportWizardString(kSummaryFields), this), 1, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kListId));
    grid->addWidget(m_list, 2, 1);
    m_tabs = new CInnerTabCtrl(*this, this);
    grid->addWidget(m_tabs, 3, 0, 1, 2);
    auto *box = new QGroupBox(reportWizardString(kShow), this);
    auto *radios = new QHBoxLayout(box);
    m_detail = new QRadioButton(reportWizardString(kDetailAndSummary), box);
    m_detail->setObjectName(QString::number(kDetailId));
    m_summaryOnly = new QRadioButton(reportWizardString(kSummaryOnly), box);
    m_summaryOnly->setObjectName(QString::number(kSummaryOnlyId));
    radios->addWidget(m_detail);
    radios->addWidget(m_summaryOnly);
    grid->addWidget(box, 4, 0, 1, 2);
    grid->setRowStretch(2, 1);

    m_filling = true;
    for (const XPtr<XChFieldDef> &field : nmReportFields::ProjectFields(m_project)) {
        if (!nmReportFields::IsNumeric(field.Get()))
            continue;
        auto *item = new QListWidgetItem(nmReportFields::FieldName(field.Get()), m_list);
        item->setData(kFieldRole, QVariant::fromValue(quintptr(field.Get())));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { RefreshChecks(); });
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { OnItemChanged(item); });
    connect(m_detail, &QRadioButton::clicked, this, [this] { SetDetail(true); });
    connect(m_summaryOnly, &QRadioButton::clicked, this, [this] { SetDetail(false); });
    return true;
}

int CRepSummaryPg::OnSetActive()
{
    if (m_tree) {
        QTreeWidgetItem *current = m_tree->currentItem();
        const void *remembered = current ? DataOf(current) : m_report.m_totals.Get();
        m_tree->setUpdatesEnabled(false);
        m_tree->clear();
        QTreeWidgetItem *parent = AddItem(m_tree, nullptr, reportWizardString(kReportRoot),
                                          m_report.m_totals.Get(), false);
        for (const XPtr<CRepGroupWrap> &group : m_report.m_groups)
            parent = AddItem(m_tree, parent,
                             group->m_field ? nmReportFields::FieldName(group->m_field.Get())
                                            : reportWizardString(kRelationship),
                             group.Get(), true);
        m_tree->expandAll();
        QTreeWidgetItem *again = FindItem(m_tree, remembered);
        m_tree->setCurrentItem(again ? again : m_tree->topLevelItem(0));
        m_tree->setUpdatesEnabled(true);
        m_detail->setChecked(m_report.m_expand != 0);
        m_summaryOnly->setChecked(m_report.m_expand == 0);
        RefreshChecks();
    }
    return CReportPage::OnSetActive();
}

CRepGroupWrap *CRepSummaryPg::SelectedGroup() const
{
    QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
    return item ? static_cast<CRepGroupWrap *>(DataOf(item)) : nullptr;
}

void CRepSummaryPg::RefreshChecks()
{
    if (!m_tree || !m_list)
        return;
    if (!m_tree->currentItem()) {
        m_list->setEnabled(false);
        return;
    }
    CRepGroupWrap *group = SelectedGroup();
    if (!group)
        return;
    m_list->setEnabled(true);
    const int kind = std::clamp(m_tabs->currentIndex(), 0, summaryKindCount - 1);
    m_filling = true;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        item->setCheckState(group->m_summaries[std::size_t(kind)].Contains(fieldOf(item))
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    m_filling = false;
}

void CRepSummaryPg::OnItemChanged(QListWidgetItem *item)
{
    CRepGroupWrap *group = SelectedGroup();
    XChFieldDef *field = fieldOf(item);
    if (m_filling || !group || !field)
        return;
    const int kind = std::clamp(m_tabs->currentIndex(), 0, summaryKindCount - 1);
    CRepSumWrap &summary = group->m_summaries[std::size_t(kind)];
    const bool ticked = item->checkState() == Qt::Checked;
    if (ticked == summary.Contains(field))
        return;
    if (ticked) {
        summary.Add(field);
    } else {
        auto &fields = summary.m_fields;
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [field](const XPtr<XChFieldDef> &held) {
                                        return held.Get() == field;
                                    }),
                     fields.end());
    }
}

void CRepSummaryPg::SetDetail(bool detail)
{
    m_report.m_expand = detail ? 1 : 0;
    m_report.m_members |= CReportStyle::mExpand;
    if (m_detail) {
        m_detail->setChecked(detail);
        m_summaryOnly->setChecked(!detail);
    }
}

} // namespace kvx
