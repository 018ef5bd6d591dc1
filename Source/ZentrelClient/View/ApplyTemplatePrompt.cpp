#include "ZentrelClient/View/ApplyTemplatePrompt.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CApplyTemplatePrompt::CApplyTemplatePrompt(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Apply Template"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(
        QStringLiteral("The template file and the current project both have elements of the "
                       "same name."),
        this));
    auto *ignore =
        new QRadioButton(QStringLiteral("&Ignore duplicate elements in the template file"), this);
    ignore->setObjectName(QString::number(kIgnore));
    ignore->setChecked(true);
    m_overwrite =
        new QRadioButton(QStringLiteral("&Overwrite the elements in the current project"), this);
    m_overwrite->setObjectName(QString::number(kOverwrite));
    column->addWidget(ignore);
    column->addWidget(m_overwrite);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CApplyTemplatePrompt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CApplyTemplatePrompt::reject);
    column->addWidget(buttons);
}

CApplyTemplatePrompt::~CApplyTemplatePrompt() = default;

bool CApplyTemplatePrompt::Overwrite() const
{
    return m_overwrite->isChecked();
}

} // namespace kvx
