#include "Widgora/Profiles/StandartProfDlg.h"

#include "Widgora/Pickers/ColorRef.h"

#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Profiles/AdvProfileOptions.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

namespace kvx {

namespace pt = nmProfileDlgText;

namespace {

constexpr int kFieldRole = Qt::UserRole;

CProfileItemStyle *itemStyleOf(XProfDirItem *item)
{
    return item ? dynamic_cast<CProfileItemStyle *>(item->Props().Find(xpProfileItemStyle))
                : nullptr;
}

XPtr<XChFieldDef> fieldOf(XProject *project, int id)
{
    XPtr<XChFieldDef> field;
    if (project && id >= 0)
        project->GetFieldDef(id, &field);
    return field;
}

QString displayNameOf(XChFieldDef *field)
{
    auto *object = field ? dynamic_cast<XObject *>(static_cast<XObj *>(field)) : nullptr;
    XVariant name;
    if (object)
        object->GetDisplayName(name);
    return name.GetText();
}

} // namespace

CStandartProfDlg::CStandartProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner)
    : m_copy(copy)
    , m_project(project)
    , m_owner(owner)
{
    if (m_copy)
        for (const XPtr<XProfDirItem> &item : m_copy->Items())
            if (item && fieldOf(project, item->FieldId()))
                m_cache.emplace(item->FieldId(), item);
}

CStandartProfDlg::~CStandartProfDlg() = default;

bool CStandartProfDlg::CreatePage(QWidget *host)
{
    m_page = MakePageWindow(host, kTemplateId);
    auto *grid = new QGridLayout(m_page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *availableLabel = new QLabel(pt::profileDlgString(pt::kAvailableFields), m_page);
    m_available = new QListWidget(m_page);
    m_available->setObjectName(QStringLiteral("list%1").arg(kAvailableId));
    m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    availableLabel->setBuddy(m_available);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(m_available, 1, 0);
    auto *middle = new QVBoxLayout;
    auto button = [this](QBoxLayout *into, int id, std::uint32_t text) {
        auto *made = new QPushButton(pt::profileDlgString(text), m_page);
        made->setObjectName(QStringLiteral("button%1").arg(id));
        made->setAutoDefault(false);
        into->addWidget(made);
        m_buttons[id] = made;
        return made;
    };
    button(middle, kAddId, pt::kAdd);
    button(middle, kRemoveId, pt::kRemove);
    middle->addSpacing(16);
    button(middle, kAddAllId, pt::kAddAll);
    button(middle, kRemoveAllId, pt::kRemoveAll);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    auto *selectedLabel = new QLabel(pt::profileDlgString(pt::kSelectedFields), m_page);
    m_grid = new QTableWidget(0, 2, m_page);
    m_grid->setObjectName(QStringLiteral("grid%1").arg(kGridId));
    m_grid->setHorizontalHeaderLabels(
        {pt::profileDlgString(pt::kLabelColumn), pt::profileDlgString(pt::kFieldColumn)});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_grid->setShowGrid(true);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    selectedLabel->setBuddy(m_grid);
    grid->addWidget(selectedLabel, 0, 2);
    grid->addWidget(m_grid, 1, 2);
    auto *below = new QHBoxLayout;
    m_merge = new QCheckBox(pt::profileDlgString(pt::kMergeColumns), m_page);
    m_merge->setObjectName(QStringLiteral("check%1").arg(kMergeId));
    below->addWidget(m_merge);
    auto *fillLabel = new QLabel(pt::profileDlgString(pt::kFillColor), m_page);
    m_picker = new CColorPicker(m_page);
    m_picker->setObjectName(QStringLiteral("picker%1").arg(kFillId));
    fillLabel->setBuddy(m_picker);
    below->addWidget(fillLabel);
    below->addWidget(m_picker);
    below->addStretch(1);
    button(below, kMoveUpId, pt::kMoveUp);
    button(below, kMoveDownId, pt::kMoveDown);
    button(below, kFormatId, pt::kFormat);
    button(below, kConditionsId, pt::kConditions);
    button(below, kAdvancedId, pt::kAdvanced);
    grid->addLayout(below, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);

    const std::pair<int, void (CStandartProfDlg::*)()> clicks[] = {
        {kAddId, &CStandartProfDlg::OnAdd},           {kRemoveId, &CStandartProfDlg::OnRemove},
        {kAddAllId, &CStandartProfDlg::OnAddAll},     {kRemoveAllId, &CStandartProfDlg::OnRemoveAll},
        {kMoveUpId, &CStandartProfDlg::OnMoveUp},     {kMoveDownId, &CStandartProfDlg::OnMoveDown},
        {kConditionsId, &CStandartProfDlg::OnConditions},
        {kAdvancedId, &CStandartProfDlg::OnAdvanced}};
    QObject::connect(m_buttons[kFormatId], &QPushButton::clicked, m_page, [this] { OnFormat(); });
    for (const auto &[id, handler] : clicks)
        QObject::connect(m_buttons[id], &QPushButton::clicked, m_page,
                         [this, run = handler] { (this->*run)(); });
    QObject::connect(m_merge, &QCheckBox::clicked, m_page, [this] { OnMerge(); });
    QObject::connect(m_picker, &CColorPicker::selEndOk, m_page,
                     [this](std::uintptr_t value, int) { OnFillColor(std::uint32_t(value)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, m_page, [this](QPoint at) {
        const QModelIndex hit = m_grid->indexAt(at);
        if (hit.isValid() && !m_grid->selectionModel()->isSelected(hit))
            m_grid->setCurrentCell(hit.row(), hit.column(), QItemSelectionModel::ClearAndSelect);
        ShowMenu(m_grid->viewport()->mapToGlobal(at));
    });
    QObject::connect(m_available, &QListWidget::itemSelectionChanged, m_page,
                     [this] { UpdateButtons(); });
    QObject::connect(m_available, &QListWidget::itemDoubleClicked, m_page, [this] { OnAdd(); });
    QObject::connect(m_grid, &QTableWidget::itemSelectionChanged, m_page,
                     [this] { UpdateButtons(); });
    QObject::connect(m_grid, &QTableWidget::itemChanged, m_page, [this](QTableWidgetItem *cell) {
        if (m_filling || !cell)
            return;
        const int row = cell->row();
        if (!SetCellText(row, cell->column(), cell->text()))
            fillRow(row);
    });
    FillAvailable();
    FillGrid();
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    UpdateButtons();
    return true;
}

bool CStandartProfDlg::ActivatePage()
{
    UpdateButtons();
    return true;
}

bool CStandartProfDlg::GetMinTrackSize(QSize *out) const
{
    return MinTrackSizeOf(m_page, QSize(600, 600), out);
}

QPushButton *CStandartProfDlg::Button(int id) const
{
    auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second.data();
}

XProfDirItem *CStandartProfDlg::rowAt(int row) const
{
    if (!m_copy || row < 0 || row >= int(m_copy->Items().size()))
        return nullptr;
    return m_copy->Items()[std::size_t(row)].Get();
}

bool CStandartProfDlg::IsTextRow(int row) const
{
    XProfDirItem *item = rowAt(row);
    return item && !fieldOf(m_project.Get(), item->FieldId());
}

bool CStandartProfDlg::IsMergedRow(int row) const
{
    const CProfileItemStyle *style = itemStyleOf(rowAt(row));
    return style && (style->m_members & CProfileItemStyle::mItemFlag) && style->m_itemFlag == 1;
}

int CStandartProfDlg::NextTextKey()
{
    m_textKey = m_textKey <= kLastTextKey ? 0 : m_textKey - 1;
    return m_textKey;
}

void CStandartProfDlg::FillAvailable()
{
    if (!m_available)
        return;
    QListWidgetItem *was = m_available->currentItem();
    const int wasRow = m_available->currentRow();
    const QVariant wasField = was ? was->data(kFieldRole) : QVariant();
    m_available->clear();
    std::set<int> shown;
    if (m_copy)
        for (const XPtr<XProfDirItem> &item : m_copy->Items())
            if (item)
                shown.insert(item->FieldId());
    auto *chProject = dynamic_cast<XChProject *>(m_project.Get());
    XPtr<XIterator> fields;
    if (chProject)
        chProject->GetFieldDefs(&fields);
    if (fields) {
        fields->Reset();
        for (XPtr<XObj> next; fields->Next(next);) {
            XPtr<XChFieldDef> field(next.Get());
            if (!field || shown.count(int(field->GetId())))
                continue;
            auto *entry = new QListWidgetItem(displayNameOf(field.Get()), m_available);
            entry->setData(kFieldRole, int(field->GetId()));
        }
    }
    auto *text = new QListWidgetItem(pt::profileDlgString(pt::kTextRow), m_available);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    int select = -1;
    for (int i = 0; wasField.isValid() && i < m_available->count(); ++i)
        if (m_available->item(i)->data(kFieldRole) == wasField)
            select = i;
    if (select < 0 && was && !wasField.isValid() && wasRow > 0)
        select = m_available->count() - 1;
    if (select < 0 && wasRow >= 0)
        select = std::min(wasRow, m_available->count() - 1);
    if (select >= 0)
        m_available->setCurrentRow(select);
}

void CStandartProfDlg::fillRow(int row)
{
    XProfDirItem *item = rowAt(row);
    if (!item || !m_grid)
        return;
    const bool text = IsTextRow(row);
    const QString value = text ? item->Text1() : item->FieldName();
    const bool merged = IsMergedRow(row);
    const bool filling = m_filling;
    m_filling = true;
    auto cell = [&](int col, const QString &shown, bool editable) {
        auto *made = new QTableWidgetItem(shown);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editable)
            flags |= Qt::ItemIsEditable;
        made->setFlags(flags);
        m_grid->setItem(row, col, made);
    };
    cell(0, merged ? value : item->Label(), merged ? text : true);
    cell(1, value, text);
    if (const CProfileItemStyle *style = itemStyleOf(item))
        for (int col : {0, 1}) {
            const CBackground &fill =
                col == 1 || merged ? style->m_secondBackground : style->m_firstBackground;
            if (fill.m_color != noColor)
                m_grid->item(row, col)->setBackground(nmZTUI::Popup::qColorOf(fill.m_color));
        }
    if (merged)
        m_grid->setSpan(row, 0, 1, 2);
    else if (m_grid->columnSpan(row, 0) > 1)
        m_grid->setSpan(row, 0, 1, 1);
    m_filling = filling;
}

void CStandartProfDlg::FillGrid()
{
    if (!m_grid)
        return;
    m_filling = true;
    m_grid->clearSpans();
    m_grid->setRowCount(0);
    m_grid->setRowCount(m_copy ? int(m_copy->Items().size()) : 0);
    for (int row = 0; row < m_grid->rowCount(); ++row)
        fillRow(row);
    m_filling = false;
    UpdateButtons();
}

std::vector<int> CStandartProfDlg::selectedRows() const
{
    std::set<int> rows;
    if (m_grid)
        for (const QModelIndex &index : m_grid->selectionModel()->selectedIndexes())
            rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

void CStandartProfDlg::UpdateButtons()
{
    if (!m_page)
        return;
    const bool rows = !selectedRows().empty();
    for (int id : {kMoveUpId, kMoveDownId, kRemoveId})
        Button(id)->setEnabled(rows);
    Button(kFormatId)->setEnabled(rows && CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
    Button(kConditionsId)->setEnabled(rows && m_copy && m_copy->HasCondFormat());
    Button(kAddId)->setEnabled(!m_available->selectedItems().isEmpty());
    Button(kAddAllId)->setEnabled(m_available->count() > 0);
    Button(kRemoveAllId)->setEnabled(m_copy && !m_copy->Items().empty());
    const int focus = m_grid->currentRow();
    m_merge->setChecked(focus >= 0 && IsMergedRow(focus));
    m_merge->setEnabled(rows);
    if (m_owner)
        m_owner->EnableOk(m_copy && !m_copy->Items().empty(), XProfile::eStandard);
}

void CStandartProfDlg::addField(XChFieldDef *field)
{
    const int id = int(field->GetId());
    XPtr<XProfDirItem> &cached = m_cache[id];
    if (!cached)
        cached = new XProfDirItem(field, m_project.Get(), false, m_copy->Items());
    ProfDirVector &rows = m_copy->Items();
    for (auto at = rows.size(); at-- > 0;)
        if (rows[at] && rows[at]->FieldId() == id)
            rows.erase(rows.begin() + std::ptrdiff_t(at));
    rows.push_back(cached);
    m_copy->SetModified();
}

void CStandartProfDlg::addTextRow()
{
    XPtr<XProfDirItem> made(new XProfDirItem(nullptr, m_project.Get(), false, m_copy->Items()));
    m_cache[NextTextKey()] = made;
    m_copy->Items().push_back(made);
    m_copy->SetModified();
}

void CStandartProfDlg::OnAdd()
{
    if (!m_copy || !m_available)
        return;
    std::vector<QVariant> chosen;
    for (int i = 0; i < m_available->count(); ++i)
        if (m_available->item(i)->isSelected())
            chosen.push_back(m_available->item(i)->data(kFieldRole));
    if (chosen.empty())
        return;
    for (const QVariant &each : chosen) {
        if (!each.isValid())
            addTextRow();
        else if (XPtr<XChFieldDef> field = fieldOf(m_project.Get(), each.toInt()))
            addField(field.Get());
    }
    FillAvailable();
    FillGrid();
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
    UpdateButtons();
}

void CStandartProfDlg::OnAddAll()
{
    if (!m_copy || !m_available)
        return;
    bool added = false;
    for (int i = 0; i < m_available->count(); ++i) {
        const QVariant id = m_available->item(i)->data(kFieldRole);
        if (!id.isValid())
            continue;
        if (XPtr<XChFieldDef> field = fieldOf(m_project.Get(), id.toInt())) {
            addField(field.Get());
            added = true;
        }
    }
    if (!added)
        return;
    FillAvailable();
    FillGrid();
}

void CStandartProfDlg::OnRemove()
{
    if (!m_copy)
        return;
    std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    ProfDirVector &items = m_copy->Items();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row < int(items.size()))
            items.erase(items.begin() + *row);
    m_copy->SetModified();
    FillAvailable();
    FillGrid();
}

void CStandartProfDlg::OnRemoveAll()
{
    if (!m_copy || m_copy->Items().empty())
        return;
    m_copy->Items().clear();
    m_copy->SetModified();
    FillAvailable();
    FillGrid();
}

void CStandartProfDlg::moveRows(bool up)
{
    if (!m_copy)
        return;
    std::vector<int> rows = selectedRows();
    if (!up)
        std::reverse(rows.begin(), rows.end());
    ProfDirVector &items = m_copy->Items();
    std::vector<int> moved;
    for (int row : rows) {
        const int to = up ? row - 1 : row + 1;
        if (to < 0 || to >= int(items.size()))
            continue;
        std::swap(items[std::size_t(row)], items[std::size_t(to)]);
        moved.push_back(to);
    }
    if (moved.empty())
        return;
    m_copy->SetModified();
    const int column = std::max(0, m_grid->currentColumn());
    FillGrid();
    m_grid->clearSelection();
    for (int row : moved)
        m_grid->selectionModel()->select(m_grid->model()->index(row, column),
                                         QItemSelectionModel::Select);
    m_grid->setCurrentCell(moved.front(), column, QItemSelectionModel::Select);
    UpdateButtons();
}

void CStandartProfDlg::OnMoveUp()
{
    moveRows(true);
}

void CStandartProfDlg::OnMoveDown()
{
    moveRows(false);
}

void CStandartProfDlg::OnMerge()
{
    std::vector<int> rows;
    for (int row : selectedRows())
        if (itemStyleOf(rowAt(row)))
            rows.push_back(row);
    if (rows.empty())
        return;
    int merged = 0;
    for (int row : rows)
        merged += IsMergedRow(row) ? 1 : 0;
    const bool merge = merged == 0; // none merged: merge them all; else split them all
    for (int row : rows) {
        CProfileItemStyle *style = itemStyleOf(rowAt(row));
        style->m_itemFlag = merge ? 1 : 0;
        style->m_members |= CProfileItemStyle::mItemFlag;
        rowAt(row)->SetModified();
    }
    m_copy->SetModified();
    FillGrid();
    for (int row : rows)
        m_grid->selectionModel()->select(m_grid->model()->index(row, 0),
                                         QItemSelectionModel::Select);
    m_merge->setChecked(merge);
}

bool CStandartProfDlg::SetCellText(int row, int col, const QString &text)
{
    XProfDirItem *item = rowAt(row);
    if (!item || col < 0 || col > 1)
        return false;
    if (IsMergedRow(row))
        col = 1;
    if (col == 0)
        item->SetLabel(text);
    else if (IsTextRow(row))
        item->SetText1(text);
    else
        return false;
    item->SetModified();
    m_copy->SetModified();
    return true;
}

void CStandartProfDlg::OnConditions()
{
    if (m_copy)
        m_copy->DoCallCondFormat(m_page);
}

void CStandartProfDlg::OnAdvanced()
{
    if (!m_copy)
        return;
    CAdvProfileOptions options(m_page, m_copy.Get());
    if (zt::platform::prompter().RunModal(&options) == QDialog::Accepted && m_grid)
        m_grid->setShowGrid(m_copy->m_bShowGrid);
}

} // namespace kvx
