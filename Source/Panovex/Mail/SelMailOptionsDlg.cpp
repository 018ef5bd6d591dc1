#include "Panovex/Mail/SelMailOptionsDlg.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/IMailAddress.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::MailAddress {

namespace {

const zt::platform::StringTableRegistration selMailOptionsTexts(
    "Panovex", {{13061, "Select E-mail Select Fields"}});

constexpr int selMailOptionsIdRole = Qt::UserRole;

std::vector<int> selMailOptionsSelectedRows(const QListWidget &list)
{
    std::vector<int> rows;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

QListWidgetItem *selMailOptionsItem(const QString &text, long id)
{
    auto *item = new QListWidgetItem(text);
    item->setData(selMailOptionsIdRole, QVariant::fromValue<qlonglong>(id));
    return item;
}

long selMailOptionsId(const QListWidgetItem *item)
{
    return static_cast<long>(item->data(selMailOptionsIdRole).toLongLong());
}

} // namespace

CSelMailOptionsDlg::CSelMailOptionsDlg(IMailAddress *mailAddress, QWidget *parent)
    : CZTDialog(kTemplateId, parent), m_mailAddress(mailAddress)
{
    setWindowTitle(panovexString(kTemplateId));
    m_available = new QListWidget(this);
    m_available->setObjectName(QString::number(kAvailableList));
    m_displayed = new QListWidget(this);
    m_displayed->setObjectName(QString::number(kDisplayedList));
    for (QListWidget *list : {m_available, m_displayed}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    }
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Available &fields:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Fields to display:"), this), 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addWidget(m_displayed, 1, 2);
    auto *moves = new QVBoxLayout;
    auto *order = new QVBoxLayout;
    const struct
    {
        int id;
        const char *text;
        QVBoxLayout *column;
    } buttons[] = {{kAddButton, "&Add >", moves},          {kAddAllButton, "A&dd All >>", moves},
                   {kRemoveButton, "< &Remove", moves},    {kRemoveAllButton, "<< R&emove All", moves},
                   {kMoveUpButton, "Move U&p", order},     {kMoveDownButton, "Move Dow&n", order}};
    for (const auto &spec : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(spec.text), this);
        button->setObjectName(QString::number(spec.id));
        button->setAutoDefault(false);
        spec.column->addWidget(button);
    }
    moves->addStretch();
    order->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addLayout(order, 1, 3);
    connect(Button(kAddButton), &QPushButton::clicked, this,
            [this] { moveColumns(m_available, m_displayed, false); });
    connect(Button(kAddAllButton), &QPushButton::clicked, this,
            [this] { moveColumns(m_available, m_displayed, true); });
    connect(Button(kRemoveButton), &QPushButton::clicked, this,
            [this] { moveColumns(m_displayed, m_available, false); });
    connect(Button(kRemoveAllButton), &QPushButton::clicked, this,
            [this] { moveColumns(m_displayed, m_available, true); });
    connect(Button(kMoveUpButton), &QPushButton::clicked, this, [this] { moveDisplayed(msUp); });
    connect(Button(kMoveDownButton), &QPushButton::clicked, this,
            [this] { moveDisplayed(msDown); });
    connect(m_available, &QListWidget::itemDoubleClicked, this,
            [this] { moveColumns(m_available, m_displayed, false); });
    connect(m_displayed, &QListWidget::itemDoubleClicked, this,
            [this] { moveColumns(m_displayed, m_available, false); });
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &CSelMailOptionsDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CSelMailOptionsDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(box);
    updateButtons();
}

CSelMailOptionsDlg::~CSelMailOptionsDlg() = default;

QPushButton *CSelMailOptionsDlg::Button(int id) const
{
    return findChild<QPushButton *>(QString::number(id));
}

void CSelMailOptionsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (m_mailAddress) {
        std::vector<long> ids;
        m_mailAddress->getColumnIds(ids);
        // Unplaced columns take the keys -1, -2, ... in id order, so the later ones come
        // first; a later column of the same place replaces an earlier one.
        std::map<int, long> byPlace;
        int unplaced = 0;
        for (long id : ids) {
            const int place = m_mailAddress->getColumnPlace(id);
            byPlace[place == -1 ? -(++unplaced) : place] = id;
        }
        for (const auto &[key, id] : byPlace) {
            (void)key;
            QString name;
            if (!m_mailAddress->getColumnNameById(id, name))
                continue;
            (m_mailAddress->isColumnVisible(id) ? m_displayed : m_available)
                ->addItem(selMailOptionsItem(name, id));
        }
    }
    updateButtons();
}

bool CSelMailOptionsDlg::MoveString(QListWidget *list, EMoveString direction, int index)
{
    if (!list)
        return false;
    const int target = index + int(direction);
    if (index < 0 || index >= list->count() || target < 0 || target >= list->count())
        return false;
    QListWidgetItem *item = list->takeItem(index);
    list->insertItem(target, item);
    item->setSelected(true);
    return true;
}

void CSelMailOptionsDlg::moveColumns(QListWidget *from, QListWidget *to, bool all)
{
    std::vector<long> ids;
    for (int row = 0; row < from->count(); ++row)
        if (all || from->item(row)->isSelected())
            ids.push_back(selMailOptionsId(from->item(row)));
    for (long id : ids) {
        for (int row = 0; row < from->count(); ++row) {
            if (selMailOptionsId(from->item(row)) != id)
                continue;
            QListWidgetItem *item = from->takeItem(row);
            to->addItem(selMailOptionsItem(item->text(), id));
            delete item;
            break;
        }
    }
    updateButtons();
}

void CSelMailOptionsDlg::moveDisplayed(EMoveString direction)
{
    std::vector<int> rows = selMailOptionsSelectedRows(*m_displayed);
    if (direction == msDown)
        std::reverse(rows.begin(), rows.end());
    for (int row : rows)
        if (!MoveString(m_displayed, direction, row))
            break;
    updateButtons();
}

void CSelMailOptionsDlg::updateButtons()
{
    const bool anyAvailable = m_available->count() > 0;
    const bool anyDisplayed = m_displayed->count() > 0;
    const bool availableSelected = !selMailOptionsSelectedRows(*m_available).empty();
    const bool displayedSelected = !selMailOptionsSelectedRows(*m_displayed).empty();
    Button(kAddAllButton)->setEnabled(anyAvailable);
    Button(kRemoveAllButton)->setEnabled(anyDisplayed);
    Button(kAddButton)->setEnabled(availableSelected);
    Button(kRemoveButton)->setEnabled(displayedSelected);
    Button(kMoveUpButton)->setEnabled(displayedSelected);
    Button(kMoveDownButton)->setEnabled(displayedSelected);
}

void CSelMailOptionsDlg::accept()
{
    if (m_mailAddress) {
        for (int row = 0; row < m_available->count(); ++row)
            m_mailAddress->SetColumnVisible(selMailOptionsId(m_available->item(row)), false);
        for (int row = 0; row < m_displayed->count(); ++row) {
            const long id = selMailOptionsId(m_displayed->item(row));
            m_mailAddress->SetColumnVisible(id, true);
            m_mailAddress->setColumnPlace(id, row);
        }
    }
    CZTDialog::accept();
}

} // namespace kvx::MailAddress
