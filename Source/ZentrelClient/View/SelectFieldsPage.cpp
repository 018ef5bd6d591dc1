#include "ZentrelClient/View/SelectFieldsPage.h"

#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Texts/SpellTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx::nmZTUI {
namespace {

QListWidget *selectFieldsList(QWidget *parent, int id)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void selectFieldsAppend(QListWidget *list, const QString &text, std::int32_t id, bool selected)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    item->setSelected(selected);
}

/// The selected rows of `list`, ascending.
std::vector<int> selectFieldsRows(const QListWidget *list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

} // namespace

CSelectFieldsPage::CSelectFieldsPage(ISelectFieldsProvider *provider)
    : CExtPropertyPage(kTemplateId, spellString(nmSpellText::kSelectFieldsCaption))
    , m_pProvider(provider)
{
    SetTemplate(QSize(300, 160), spellString(nmSpellText::kSelectFieldsCaption));
}

CSelectFieldsPage::~CSelectFieldsPage() = default;

void CSelectFieldsPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    const auto label = [this](std::uint32_t text, int id) {
        auto *shown = new QLabel(spellString(text), this);
        shown->setObjectName(QString::number(id));
        return shown;
    };
    const auto button = [this](std::uint32_t text, int id, void (CSelectFieldsPage::*act)()) {
        auto *pushed = new QPushButton(spellString(text), this);
        pushed->setObjectName(QString::number(id));
        pushed->setAutoDefault(false);
        connect(pushed, &QPushButton::clicked, this, [this, act] { (this->*act)(); });
        return pushed;
    };
    m_available = selectFieldsList(this, kIdAvailable);
    m_chosen = selectFieldsList(this, kIdChosen);
    QLabel *availableLabel = label(nmSpellText::kAvailableFields, kIdAvailableLabel);
    QLabel *chosenLabel = label(nmSpellText::kFieldsToCompare, kIdChosenLabel);
    availableLabel->setBuddy(m_available);
    chosenLabel->setBuddy(m_chosen);
    m_add = button(nmSpellText::kAdd, kIdAdd, &CSelectFieldsPage::Add);
    m_remove = button(nmSpellText::kRemove, kIdRemove, &CSelectFieldsPage::Remove);
    m_addAll = button(nmSpellText::kAddAll, kIdAddAll, &CSelectFieldsPage::AddAll);
    m_removeAll = button(nmSpellText::kRemoveAll, kIdRemoveAll, &CSelectFieldsPage::RemoveAll);
    m_up = button(nmSpellText::kMoveUp, kIdMoveUp, &CSelectFieldsPage::MoveUp);
    m_down = button(nmSpellText::kMoveDown, kIdMoveDown, &CSelectFieldsPage::MoveDown);
    auto *middle = new QVBoxLayout;
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch();
    middle->addWidget(m_addAll);
    middle->addWidget(m_removeAll);
    auto *right = new QVBoxLayout;
    right->addWidget(m_up);
    right->addWidget(m_down);
    right->addStretch();
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(chosenLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_chosen, 1, 2);
    grid->addLayout(right, 1, 3);
    connect(m_available, &QListWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
    connect(m_available, &QListWidget::itemDoubleClicked, this, [this] { Add(); });
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
    Fill();
}

void CSelectFieldsPage::Fill()
{
    if (!m_available)
        return;
    m_available->clear();
    m_chosen->clear();
    std::vector<std::int32_t> chosen;
    XProject *project = nullptr;
    if (m_pProvider) {
        m_pProvider->GetSelectedFieldIds(chosen);
        project = m_pProvider->GetProject();
    }
    const CCmnFieldDefList fields(project);
    const auto offered = [](const CCmnFieldDef &field) {
        return (field.getSchema() & 0xff) != CFieldValueText::ftPicture;
    };
    for (const auto &field : fields.Items()) {
        const auto id = std::int32_t(field->getID());
        if (offered(*field) && std::ranges::find(chosen, id) == chosen.end())
            selectFieldsAppend(m_available, field->GetName(), id, false);
    }
    std::vector<std::int32_t> listed;
    for (std::int32_t id : chosen) {
        const CCmnFieldDef *field = fields.Find(id); // a field that is gone is dropped
        if (!field || !offered(*field) || std::ranges::find(listed, id) != listed.end())
            continue;
        listed.push_back(id);
        selectFieldsAppend(m_chosen, field->GetName(), id, false);
    }
    RefreshButtons();
}

void CSelectFieldsPage::Move(QListWidget *from, QListWidget *to)
{
    if (!from)
        return;
    from->setUpdatesEnabled(false);
    to->setUpdatesEnabled(false);
    const std::vector<int> rows = selectFieldsRows(from);
    for (int row : rows) {
        const QListWidgetItem *item = from->item(row);
        if (!item->text().isEmpty())
            selectFieldsAppend(to, item->text(), item->data(Qt::UserRole).toInt(), false);
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        delete from->takeItem(*row);
    RefreshButtons();
    from->setUpdatesEnabled(true);
    to->setUpdatesEnabled(true);
}

void CSelectFieldsPage::Add()
{
    Move(m_available, m_chosen);
}

void CSelectFieldsPage::Remove()
{
    Move(m_chosen, m_available);
}

void CSelectFieldsPage::AddAll()
{
    if (!m_available)
        return;
    m_available->selectAll();
    Add();
    m_chosen->setFocus();
}

void CSelectFieldsPage::RemoveAll()
{
    if (!m_chosen)
        return;
    m_chosen->selectAll();
    Remove();
    m_available->setFocus();
}

void CSelectFieldsPage::MoveUp()
{
    if (!m_chosen)
        return;
    for (int row : selectFieldsRows(m_chosen)) {
        if (row == 0 || m_chosen->item(row - 1)->isSelected())
            continue;
        QListWidgetItem *item = m_chosen->takeItem(row);
        m_chosen->insertItem(row - 1, item);
        item->setSelected(true);
    }
    RefreshButtons();
}

void CSelectFieldsPage::MoveDown()
{
    if (!m_chosen)
        return;
    const std::vector<int> rows = selectFieldsRows(m_chosen);
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        const int row = *at;
        if (row == m_chosen->count() - 1 || m_chosen->item(row + 1)->isSelected())
            continue;
        QListWidgetItem *item = m_chosen->takeItem(row);
        m_chosen->insertItem(row + 1, item);
        item->setSelected(true);
    }
    RefreshButtons();
}

std::vector<std::int32_t> CSelectFieldsPage::ChosenIds() const
{
    std::vector<std::int32_t> ids;
    for (int row = 0; m_chosen && row < m_chosen->count(); ++row)
        ids.push_back(m_chosen->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

void CSelectFieldsPage::RefreshButtons()
{
    if (!m_available)
        return;
    const bool availableSelected = !m_available->selectedItems().isEmpty();
    const bool chosenSelected = !m_chosen->selectedItems().isEmpty();
    m_add->setEnabled(availableSelected);
    m_addAll->setEnabled(m_available->count() > 0);
    m_remove->setEnabled(chosenSelected);
    m_removeAll->setEnabled(m_chosen->count() > 0);
    m_up->setEnabled(chosenSelected);
    m_down->setEnabled(chosenSelected);
    // With no field to offer there is nothing to choose: OK is disabled.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
        if (auto *sheet = dynamic_cast<CExtPropertySheet *>(parent)) {
            if (QWidget *ok = sheet->Control(CExtPropertySheet::kOkId))
                ok->setEnabled(m_available->count() + m_chosen->count() > 0);
            break;
        }
}

int CSelectFieldsPage::OnApply()
{
    if (m_pProvider && m_chosen)
        m_pProvider->SetSelectedFieldIds(ChosenIds());
    return CExtPropertyPage::OnApply();
}

} // namespace kvx::nmZTUI
