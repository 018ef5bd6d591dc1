#include "Widgora/ReportWizard/RepGroupPg.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/ReportTreeItems.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmReportWizardText;
using namespace nmReportTreeItems;

CRepGroupPg::CRepGroupPg(CReportWrap &report, XProject *project)
    : CReportPage(kTemplateId, reportWizardString(kGroupingTab), report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200), reportWizardString(kGroupingTab));
}

CRepGroupPg::~CRepGroupPg() = default;

bool CRepGroupPg::InitControls()
{
    auto *grid = new QGridLayout(this);
    auto *narrative = new QLabel(reportWizardString(kGroupNarrative), this);
    narrative->setObjectName(QString::number(kNarrativeId));
    narrative->setWordWrap(true);
    grid->addWidget(narrative, 0, 0, 1, 2);
    m_tree = MakeTree(this, kTreeId);
    grid->addWidget(m_tree, 1, 0, 2, 1);
    auto *buttons = new QVBoxLayout;
    const auto make = [this, buttons](unsigned id, std::uint32_t text) {
        auto *made = new QPushButton(reportWizardString(text), this);
        made->setObjectName(QString::number(id));
        buttons->addWidget(made);
        return made;
    };
    m_add = make(kAddId, kAddGroup);
    m_remove = make(kRemoveId, kRemoveGroup);
    m_up = make(kUpId, kMoveUp);
    m_down = make(kDownId, kMoveDown);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    auto *box = new QGroupBox(reportWizardString(kIncludeCount), this);
    auto *radios = new QVBoxLayout(box);
    const std::uint32_t texts[] = {kCountNo, kCountBefore, kCountAfter};
    const unsigned ids[] = {kNoCountId, kBeforeId, kAfterId};
    for (int option = 0; option < 3; ++option) {
        m_counts[option] = new QRadioButton(reportWizardString(texts[option]), box);
        m_counts[option]->setObjectName(QString::number(ids[option]));
        m_counts[option]->setAutoExclusive(false);
        radios->addWidget(m_counts[option]);
        connect(m_counts[option], &QRadioButton::clicked, this,
                [this, option] { OnCount(option); });
    }
    grid->addWidget(box, 2, 1);
    grid->setRowStretch(1, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAddGroup(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemoveGroup(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateGroupControls(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { OnDoubleClick(item); });
    return true;
}

int CRepGroupPg::OnSetActive()
{
    for (const XPtr<CRepGroupWrap> &group : m_report.m_groups)
        if (group)
            m_memory[group->m_field.Get()] = group;
    RebuildTree();
    UpdateGroupControls();
    return CReportPage::OnSetActive();
}

int CRepGroupPg::GroupIndex(const XChFieldDef *field) const
{
    for (std::size_t i = 0; i < m_report.m_groups.size(); ++i)
        if (m_report.m_groups[i] && m_report.m_groups[i]->m_field.Get() == field)
            return int(i);
    return -1;
}

CRepGroupWrap *CRepGroupPg::SelectedGroup(int *index) const
{
    if (index)
        *index = -1;
    QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
    if (!item)
        return nullptr;
    const void *data = DataOf(item);
    if (data && data == m_report.m_totals.Get())
        return m_report.m_totals.Get();
    if (!IsGroupItem(item))
        return nullptr;
    const int at = GroupIndex(static_cast<const XChFieldDef *>(data));
    if (index)
        *index = at;
    return at < 0 ? nullptr : m_report.m_groups[std::size_t(at)].Get();
}

void CRepGroupPg::RebuildTree()
{
    if (!m_tree)
        return;
    QTreeWidgetItem *current = m_tree->currentItem();
    const bool hadSelection = current != nullptr;
    const void *remembered = hadSelection ? DataOf(current) : nullptr;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QTreeWidgetItem *parent = AddItem(m_tree, nullptr, reportWizardString(kCaption),
                                      m_report.m_totals.Get(), false);
    bool relationshipGroup = false;
    for (const XPtr<CRepGroupWrap> &group : m_report.m_groups) {
        const bool relationship = !group->m_field;
        relationshipGroup = relationshipGroup || relationship;
        parent = AddItem(m_tree, parent,
                         relationship ? reportWizardString(kRelationship)
                                      : nmReportFields::FieldName(group->m_field.Get()),
                         group->m_field.Get(), true);
    }
    for (const XPtr<XChFieldDef> &field : nmReportFields::ProjectFields(m_project))
        if (field->FieldType() != nmReportFields::kPicture && GroupIndex(field.Get()) < 0)
            AddItem(m_tree, parent, nmReportFields::FieldName(field.Get()), field.Get(), false);
    if (!relationshipGroup)
        AddItem(m_tree, parent, reportWizardString(kRelationship), nullptr, false);
    m_tree->expandAll();
    // Items that are neither the report nor one of its columns are grey.
    const QBrush grey = m_tree->palette().brush(QPalette::Disabled, QPalette::Text);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const void *data = DataOf(*it);
        const bool plain = (data && data == m_report.m_totals.Get()) ||
                           m_report.IsSelected(static_cast<const XChFieldDef *>(data));
        if (!plain)
            (*it)->setForeground(0, grey);
    }
    if (hadSelection)
        if (QTreeWidgetItem *again = FindItem(m_tree, remembered))
            m_tree->setCurrentItem(again);
    m_tree->setUpdatesEnabled(true);
}

void CRepGroupPg::UpdateGroupControls()
{
    if (!m_tree)
        return;
    QTreeWidgetItem *item = m_tree->currentItem();
    int index = -1;
    CRepGroupWrap *group = SelectedGroup(&index);
    const bool isRoot = group && group == m_report.m_totals.Get();
    const int count = int(m_report.m_groups.size());
    m_add->setEnabled(item && !group);
    m_remove->setEnabled(index >= 0);
    m_up->setEnabled(index > 0);
    m_down->setEnabled(index >= 0 && index < count - 1);
    m_counts[0]->setEnabled(group != nullptr);
    m_counts[1]->setEnabled(group && !isRoot);
    m_counts[2]->setEnabled(group != nullptr);
    for (int option = 0; option < 3; ++option)
        m_counts[option]->setChecked(group && group->m_groupType == option);
}

void CRepGroupPg::OnAddGroup()
{
    QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
    if (!item || SelectedGroup() || IsRootItem(item))
        return;
    auto *field = static_cast<XChFieldDef *>(DataOf(item));
    XPtr<CRepGroupWrap> &kept = m_memory[field];
    if (!kept) {
        kept = XPtr<CRepGroupWrap>(
            new CRepGroupWrap(m_project, field ? rftField : rftRelationship));
        kept->m_field = XPtr<XChFieldDef>(field);
        kept->m_groupType = 0;
        kept->m_members |= CRepGroupStyle::mGroupType;
    }
    m_report.m_groups.push_back(kept);
    RebuildTree();
    UpdateGroupControls();
    UpdateFinish();
}

void CRepGroupPg::OnRemoveGroup()
{
    int index = -1;
    if (SelectedGroup(&index) && index >= 0) {
        m_report.m_groups.erase(m_report.m_groups.begin() + index);
        RebuildTree();
        UpdateGroupControls();
    }
    UpdateFinish();
}

void CRepGroupPg::OnMove(int step)
{
    int index = -1;
    if (!SelectedGroup(&index) || index < 0)
        return;
    const int to = index + step;
    if (to < 0 || to >= int(m_report.m_groups.size()))
        return;
    XPtr<CRepGroupWrap> moved = m_report.m_groups[std::size_t(index)];
    m_report.m_groups.erase(m_report.m_groups.begin() + index);
    m_report.m_groups.insert(m_report.m_groups.begin() + to, moved);
    RebuildTree();
    UpdateGroupControls();
}

void CRepGroupPg::OnCount(int option)
{
    CRepGroupWrap *group = SelectedGroup();
    if (group && !(option == 1 && group == m_report.m_totals.Get())) {
        group->m_groupType = option;
        group->m_members |= CRepGroupStyle::mGroupType;
    }
    UpdateGroupControls();
}

void CRepGroupPg::OnDoubleClick(QTreeWidgetItem *item)
{
    if (!item || IsRootItem(item))
        return;
    m_tree->setCurrentItem(item);
    if (IsGroupItem(item))
        OnRemoveGroup();
    else
        OnAddGroup();
}

} // namespace kvx
