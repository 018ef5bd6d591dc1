#include "Panovex/Dialogs/OrgUnitDialog.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration orgUnitDialogTexts("Panovex",
                                                                {{13044, "Create OrgUnit Chart"}});

} // namespace

COrgUnitDialog::COrgUnitDialog(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(panovexString(kTemplateId));
    m_levels = new QComboBox(this);
    m_levels->setObjectName(QString::number(kLevelList));
    m_headcounts = new QCheckBox(QStringLiteral("&Include Headcounts"), this);
    m_headcounts->setObjectName(QString::number(kHeadcountsBox));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &COrgUnitDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COrgUnitDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Levels:"), m_levels);
    form->addRow(m_headcounts);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

COrgUnitDialog::~COrgUnitDialog() = default;

void COrgUnitDialog::SetLevelCount(int count)
{
    m_levelCount = count;
    FillLevels();
}

void COrgUnitDialog::FillLevels()
{
    // As the window's list: only once the dialog is up, and never emptied first.
    if (!IsInitialised() || m_levelCount < 0)
        return;
    for (int level = 1; level <= m_levelCount; ++level)
        m_levels->addItem(QString::number(level), level);
    if (m_levels->count() > 0)
        m_levels->setCurrentIndex(m_levels->count() - 1);
}

void COrgUnitDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    FillLevels();
}

void COrgUnitDialog::accept()
{
    m_includeHeadcounts = m_headcounts->isChecked();
    m_levelIndex = m_levels->currentIndex();
    CZTDialog::accept();
}

} // namespace kvx
