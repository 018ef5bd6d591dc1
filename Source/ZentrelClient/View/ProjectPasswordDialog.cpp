#include "ZentrelClient/View/ProjectPasswordDialog.h"

#include "ZentrelClient/Texts/ViewChartTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

QLineEdit *projectPasswordEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CProjectPasswordDialog::CProjectPasswordDialog(EMode mode, QWidget *parent)
    : CZTDialog(0, parent)
    , m_mode(mode)
{
    using namespace nmViewChartText;
    setWindowTitle(viewChartString(mode == EMode::Protect ? kProtectCaption : kUnprotectCaption));
    SetContextHelp(false);
    auto *form = new QFormLayout;
    m_password = projectPasswordEdit(this, "password");
    form->addRow(viewChartString(kPasswordLabel), m_password);
    if (mode == EMode::Protect) {
        m_confirm = projectPasswordEdit(this, "confirm");
        form->addRow(viewChartString(kConfirmLabel), m_confirm);
    }
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CProjectPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_refusal);
    column->addWidget(buttons);
    m_password->setFocus();
}

QString CProjectPasswordDialog::Password() const
{
    return m_password->text();
}

QString CProjectPasswordDialog::Refusal() const
{
    return m_refusal->isHidden() ? QString() : m_refusal->text();
}

void CProjectPasswordDialog::accept()
{
    using namespace nmViewChartText;
    QString refusal;
    if (m_password->text().isEmpty())
        refusal = viewChartString(kEmptyPassword);
    else if (m_confirm && m_confirm->text() != m_password->text())
        refusal = viewChartString(kPasswordsDiffer);
    if (!refusal.isEmpty()) {
        m_refusal->setText(refusal);
        m_refusal->show();
        m_password->setFocus();
        return;
    }
    m_refusal->hide();
    m_refusal->clear();
    CZTDialog::accept();
}

} // namespace kvx
