#include "Panovex/Dialogs/PswdDlg.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration pswdDlgTexts(
    "Panovex",
    {{4001, "Zentrel Protection"},
     {12387, "Password cannot be empty."},
     {12388, "Invalid password.\nPlease check your password and\ntry again."},
     {12389, "Invalid user name and/or password.\nPlease check your user name and\npassword and "
             "try again."}});

QLineEdit *pswdDlgEdit(QWidget *parent, int id)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

} // namespace

CPswdDlg::CPswdDlg(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType kind,
                   QWidget *parent)
    : CZTDialog(kind == XIFHolder::pdtChartFile ? kPasswordTemplate : kUserTemplate, parent)
    , m_decryptor(decryptor)
    , m_kind(kind)
{
    setWindowTitle(panovexString(4001));
    auto *form = new QFormLayout;
    if (m_kind != XIFHolder::pdtChartFile) {
        m_userEdit = pswdDlgEdit(this, kUserEdit);
        form->addRow(QStringLiteral("User name:"), m_userEdit);
    }
    m_passwordEdit = pswdDlgEdit(this, kPasswordEdit);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(kMaxPasswordLength);
    form->addRow(QStringLiteral("Password:"), m_passwordEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPswdDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPswdDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    (m_userEdit ? m_userEdit : m_passwordEdit)->setFocus();
}

CPswdDlg::~CPswdDlg() = default;

void CPswdDlg::ReadControls()
{
    if (m_userEdit)
        m_entered = m_userEdit->text() + u'\r' + m_passwordEdit->text() + u'\r';
    else
        m_entered = m_passwordEdit->text();
}

void CPswdDlg::accept()
{
    using namespace zt::platform;
    ReadControls();
    if (m_entered.isEmpty()) {
        prompter().Message(this, panovexString(kEmptyPasswordText), windowTitle(), MB_OK,
                           MB_ICONNONE);
        return;
    }
    if (m_decryptor && m_decryptor->TryPassword(m_entered)) {
        CZTDialog::accept();
        return;
    }
    const unsigned int refused = m_userEdit ? kWrongUserText : kWrongPasswordText;
    prompter().Message(this, panovexString(refused), windowTitle(), MB_OK, MB_ICONNONE);
}

bool RunPswdDialog(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType kind)
{
    if (!decryptor)
        return false;
    CPswdDlg dialog(decryptor, kind);
    return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
}

} // namespace kvx
