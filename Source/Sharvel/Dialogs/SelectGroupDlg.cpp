#include "Sharvel/Dialogs/SelectGroupDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

/// The name of a model object; "--invalid name--" for one that is no named object.
QString selectGroupObjectName(XObj *object)
{
    XPtr<XObject> named(object);
    if (!named)
        return QStringLiteral("--invalid name--");
    XVariant name;
    named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

/// The group's id; -1 for an object that is no persistent object.
long selectGroupId(XObj *object)
{
    XPtr<XDataUnknown> data(object);
    return data ? long(data->GetId()) : -1;
}

} // namespace

CSelectGroupDlg::CSelectGroupDlg(XProject *project, long groupId, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_project(static_cast<XObj *>(project))
    , m_groupId(groupId)
{
    setWindowTitle(QStringLiteral("Select group"));
    m_groupBox = new QComboBox(this);
    m_groupBox->setObjectName(QString::number(kGroupBox));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectGroupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectGroupDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_groupBox);
    column->addWidget(buttons);
}

CSelectGroupDlg::~CSelectGroupDlg() = default;

int CSelectGroupDlg::DoModal()
{
    const int result = zt::platform::prompter().RunModal(this);
    return result == QDialog::Accepted ? zt::platform::IDOK : zt::platform::IDCANCEL;
}

void CSelectGroupDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (!m_project)
        return;
    XPtr<XIterator> groups;
    m_project->GetExpGroups(&groups);
    if (!groups)
        return;
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next)) {
        if (next)
            m_groupBox->addItem(selectGroupObjectName(next.Get()),
                                qlonglong(selectGroupId(next.Get())));
    }
    if (m_groupBox->count() == 0)
        return;
    m_groupBox->setCurrentIndex(0);
    const int found = m_groupBox->findData(qlonglong(m_groupId));
    if (found >= 0)
        m_groupBox->setCurrentIndex(found);
}

void CSelectGroupDlg::accept()
{
    const int selected = m_groupBox->currentIndex();
    if (selected >= 0)
        m_groupId = long(m_groupBox->itemData(selected).toLongLong());
    CZTDialog::accept();
}

} // namespace kvx
