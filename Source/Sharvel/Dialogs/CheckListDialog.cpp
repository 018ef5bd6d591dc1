#include "Sharvel/Dialogs/CheckListDialog.h"

#include "Panovex/Resources/DialogUnits.h"
#include "Platform/Prompter/Prompter.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace kvx {

namespace {

/// Puts `control` at a rectangle given in dialog units and names it by its id.
void checkListPlace(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, control->parentWidget()->font()));
}

} // namespace

CCheckListDialog::CCheckListDialog(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    checkListPlace(m_list, kCheckList, QRect(7, 7, 102, 114));
    auto *checkAll = new QPushButton(QStringLiteral("&Check All"), this);
    checkListPlace(checkAll, kCheckAllButton, QRect(115, 7, 50, 14));
    auto *clearAll = new QPushButton(QStringLiteral("Cl&ear All"), this);
    checkListPlace(clearAll, kClearAllButton, QRect(115, 25, 50, 14));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    checkListPlace(ok, zt::platform::IDOK, QRect(61, 127, 50, 14));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    checkListPlace(cancel, zt::platform::IDCANCEL, QRect(115, 127, 50, 14));
    connect(checkAll, &QPushButton::clicked, this, [this] { OnBnClickedButtonSelectAll(); });
    connect(clearAll, &QPushButton::clicked, this, [this] { OnBnClickedButtonUnselectAll(); });
    connect(ok, &QPushButton::clicked, this, &CCheckListDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CCheckListDialog::reject);
    setFixedSize(mapDialogRect(QRect(0, 0, 172, 148), font()).size());
}

CCheckListDialog::~CCheckListDialog() = default;

int CCheckListDialog::DoModal()
{
    const int result = zt::platform::prompter().RunModal(this);
    return result == QDialog::Accepted ? zt::platform::IDOK : zt::platform::IDCANCEL;
}

QWidget *CCheckListDialog::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CCheckListDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    setWindowTitle(m_strTitle);
}

int CCheckListDialog::AddItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, m_list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return m_list->row(item);
}

void CCheckListDialog::SetCheck(int row, bool checked)
{
    if (QListWidgetItem *item = m_list->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CCheckListDialog::GetCheck(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item && item->checkState() == Qt::Checked;
}

void CCheckListDialog::OnBnClickedButtonSelectAll()
{
    SetAllChecks(true);
}

void CCheckListDialog::OnBnClickedButtonUnselectAll()
{
    SetAllChecks(false);
}

void CCheckListDialog::SetAllChecks(bool checked)
{
    for (int row = 0; row < m_list->count(); ++row)
        SetCheck(row, checked);
}

} // namespace kvx
