#include "Widgora/Ftp/FtpProfileDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Ftp/FtpAddress.h"
#include "Widgora/Ftp/FtpList.h"
#include "Widgora/Texts/FtpTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using nmFtpText::ftpString;

namespace {

bool onlySlashes(const QString &path)
{
    for (const QChar c : path)
        if (c != u'/' && c != u'\\')
            return false;
    return true;
}

} // namespace

IFtpConnect *g_fnCreateFtpConnection(bool fileRequired, bool showConnectionType, QWidget *parent,
                                     int helpId)
{
    return new CFtpProfile(fileRequired, showConnectionType, parent, helpId);
}

CFtpProfile::CFtpProfile(bool fileRequired, bool showConnectionType, QWidget *parent, int helpId)
    : CZTDialog(kTemplateId, parent)
    , m_bFileRequired(fileRequired)
    , m_bShowConnectionType(showConnectionType)
    , m_nHelpId(helpId)
{
    BuildControls();
}

CFtpProfile::~CFtpProfile() = default;

void CFtpProfile::BuildControls()
{
    setWindowTitle(ftpString(nmFtpText::kCaption));
    auto *grid = new QGridLayout;
    auto row = [&](int at, std::uint32_t label, QWidget *field) {
        auto *caption = new QLabel(ftpString(label), this);
        caption->setBuddy(field);
        grid->addWidget(caption, at, 0);
        grid->addWidget(field, at, 1);
        return caption;
    };
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_host = new QLineEdit(this);
    m_host->setMinimumWidth(260);
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_connection = new QComboBox(this);
    m_portCheck = new QCheckBox(ftpString(nmFtpText::kPort), this);
    m_port = new QLineEdit(this);
    row(0, nmFtpText::kProfileName, m_name);
    row(1, nmFtpText::kHostName, m_host);
    row(2, nmFtpText::kUserId, m_user);
    row(3, nmFtpText::kPassword, m_password);
    m_connectionLabel = row(4, nmFtpText::kConnection, m_connection);
    grid->addWidget(m_portCheck, 5, 0);
    grid->addWidget(m_port, 5, 1);

    m_anonymous = new QCheckBox(ftpString(nmFtpText::kAnonymous), this);
    m_savePassword = new QCheckBox(ftpString(nmFtpText::kSavePassword), this);
    m_autoSave = new QCheckBox(ftpString(nmFtpText::kAutoSave), this);
    grid->addWidget(m_anonymous, 6, 1);
    grid->addWidget(m_savePassword, 7, 1);
    grid->addWidget(m_autoSave, 8, 1);

    auto *side = new QVBoxLayout;
    m_new = new QPushButton(ftpString(nmFtpText::kNew), this);
    m_delete = new QPushButton(ftpString(nmFtpText::kDelete), this);
    m_browse = new QPushButton(ftpString(nmFtpText::kBrowse), this);
    side->addWidget(m_new);
    side->addWidget(m_delete);
    side->addWidget(m_browse);
    side->addStretch();

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_apply = new QPushButton(ftpString(nmFtpText::kApply), this);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);

    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addLayout(side);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);

    for (QWidget *hidden : {static_cast<QWidget *>(m_connectionLabel),
                            static_cast<QWidget *>(m_connection),
                            static_cast<QWidget *>(m_portCheck), static_cast<QWidget *>(m_port)})
        hidden->setVisible(false);

    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { SaveFields(); });
    connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_name, &QComboBox::activated, this, [this](int) { FillFromSelected(); });
    for (QLineEdit *edit : {m_host, m_user, m_password, m_port})
        connect(edit, &QLineEdit::textEdited, this, [this] { Changed(); });
    for (QCheckBox *check : {m_anonymous, m_savePassword, m_autoSave})
        connect(check, &QCheckBox::clicked, this, [this] { Changed(); });
    connect(m_portCheck, &QCheckBox::clicked, this, [this] {
        m_bUsePort = m_portCheck->isChecked() ? 1 : 0;
        m_port->setEnabled(m_bUsePort != 0);
        Changed();
    });
    connect(m_connection, &QComboBox::activated, this, [this](int index) {
        m_nConnectionType = m_connection->itemData(index).toInt();
        Changed();
    });
}

int CFtpProfile::GetPort() const
{
    return m_bUsePort ? m_nPort : -1;
}

int CFtpProfile::FieldPort() const
{
    return m_portCheck->isChecked() ? m_port->text().toInt() : -1;
}

QString CFtpProfile::BuildAddress(const QString &host, const QString &user,
                                  const QString &password, bool anonymous, bool connectForm)
{
    QString address = QStringLiteral("ftp://");
    if (connectForm && !anonymous) {
        address += user;
        if (!password.isEmpty())
            address += QLatin1Char(':') + password;
        if (!user.isEmpty() || !password.isEmpty())
            address += QLatin1Char('@');
    }
    return address + host;
}

int CFtpProfile::ShowDialog(const QString &address)
{
    m_bPreset = false;
    if (const std::optional<sm::FtpAddress> parts = sm::FtpAddress::parse(address)) {
        m_presetHost = parts->host;
        if (!onlySlashes(parts->path))
            m_presetHost += parts->path;
        m_presetUser = parts->user;
        m_presetPassword = parts->password;
        m_bPreset = true;
    }
    ResetInitialisation();
    const int result = zt::platform::prompter().RunModal(this);
    return result == QDialog::Accepted ? 1 : 2;
}

void CFtpProfile::Release()
{
    delete this;
}

void CFtpProfile::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_bNewProfile = false;
    m_name->clear();
    if (m_bShowConnectionType) {
        for (QWidget *shown : {static_cast<QWidget *>(m_connectionLabel),
                               static_cast<QWidget *>(m_connection),
                               static_cast<QWidget *>(m_portCheck),
                               static_cast<QWidget *>(m_port)})
            shown->setVisible(true);
        m_connection->clear();
        m_connection->addItem(ftpString(nmFtpText::kSimpleFtp), int(EFtpConnectionType::SimpleFtp));
        m_connection->addItem(ftpString(nmFtpText::kExplicitSsl),
                              int(EFtpConnectionType::ExplicitSsl));
        m_connection->addItem(ftpString(nmFtpText::kImplicitSsl),
                              int(EFtpConnectionType::ImplicitSsl));
        m_connection->setCurrentIndex(0);
        m_port->setText(QString::number(m_nPort));
        m_portCheck->setChecked(m_bUsePort != 0);
        m_apply->setEnabled(true);
        m_port->setEnabled(m_portCheck->isChecked());
    }
    ReadList();
    for (const auto &profile : m_list.Profiles())
        AddName(profile->m_strName);
    if (!m_bPreset) {
        if (m_list.Profiles().empty())
            return;
        QString chosen;
        for (const auto &profile : m_list.Profiles())
            if (profile->m_bLastUsed)
                chosen = profile->m_strName;
        if (chosen.isEmpty())
            chosen = m_name->itemText(0);
        SelectName(chosen);
        FillFromSelected();
        return;
    }
    for (const auto &profile : m_list.Profiles()) {
        if (profile->m_strHost == m_presetHost && profile->m_strUser == m_presetUser) {
            SelectName(profile->m_strName);
            FillFromSelected();
            if (!m_presetPassword.isEmpty()) {
                m_password->setText(m_presetPassword);
                profile->m_strPassword = m_presetPassword;
            }
            return;
        }
    }
    m_host->setText(m_presetHost);
    m_user->setText(m_presetUser);
    m_password->setText(m_presetPassword);
    m_savePassword->setChecked(true);
}

void CFtpProfile::ReadList()
{
    QString error;
    if (m_file.Load(m_list, error) == CFtpProfileFile::ELoad::Damaged)
        zt::platform::prompter().Message(this, error, ftpString(nmFtpText::kSessionProfile),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

void CFtpProfile::WriteList()
{
    QString error;
    if (!m_file.Save(m_list, error))
        zt::platform::prompter().Message(this, error, ftpString(nmFtpText::kSessionProfile),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

void CFtpProfile::AddName(const QString &name)
{
    int at = 0;
    while (at < m_name->count() &&
           QString::compare(m_name->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_name->insertItem(at, name);
}

void CFtpProfile::SelectName(const QString &name)
{
    const int index = m_name->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_name->setCurrentIndex(index);
    if (index < 0)
        m_name->setEditText(name);
}

void CFtpProfile::SetConnectionType(int type)
{
    if (type == m_nConnectionType)
        return;
    const int index = m_connection->findData(type);
    if (index >= 0)
        m_connection->setCurrentIndex(index);
    m_nConnectionType = type;
}

void CFtpProfile::FillFromSelected()
{
    const STProfile *profile = m_list.Find(m_name->currentText());
    if (!profile)
        return;
    m_host->setText(profile->m_strHost);
    m_user->setText(profile->m_strUser);
    if (profile->m_bSavePassword) {
        m_password->setText(profile->m_strPassword);
        m_savePassword->setChecked(true);
    } else {
        m_password->clear();
        m_savePassword->setChecked(false);
    }
    m_anonymous->setChecked(profile->m_bAnonymous);
    m_autoSave->setChecked(profile->m_bAutoSave);
    SetConnectionType(profile->m_nConnectionType);
    m_nPort = profile->m_nPort;
    m_bUsePort = profile->m_bUsePort;
    m_port->setText(QString::number(m_nPort));
    m_portCheck->setChecked(m_bUsePort != 0);
    m_port->setEnabled(m_bUsePort != 0);
    m_apply->setEnabled(false);
}

int CFtpProfile::Tell(std::uint32_t text, std::uint32_t caption, unsigned buttons)
{
    return zt::platform::prompter().Message(
        this, ftpString(text), ftpString(caption), zt::platform::PromptButtons(buttons),
        buttons == zt::platform::MB_YESNO ? zt::platform::MB_ICONQUESTION
                                          : zt::platform::MB_ICONWARNING);
}

void CFtpProfile::TakePort()
{
    m_nPort = m_port->text().toInt(); // text that is no number gives 0
    m_bUsePort = m_portCheck->isChecked() ? 1 : 0;
}

bool CFtpProfile::SaveFields()
{
    TakePort();
    const QString name = m_name->currentText();
    if (name.isEmpty()) {
        Tell(nmFtpText::kEnterName, nmFtpText::kSessionProfile, zt::platform::MB_OK);
        return false;
    }
    STProfile *profile = m_list.Find(name);
    if (profile && m_bNewProfile &&
        Tell(nmFtpText::kOverwriteQuestion, nmFtpText::kFtpProfileCaption,
             zt::platform::MB_YESNO) == zt::platform::IDNO)
        return false;
    m_bNewProfile = false;
    m_bModified = true;
    const bool anonymous = m_anonymous->isChecked();
    for (QLineEdit *field : {m_host, m_password, m_user}) {
        if (field != m_host && anonymous)
            continue;
        if (field->text().isEmpty()) {
            Tell(nmFtpText::kFullInformation, nmFtpText::kSessionProfile, zt::platform::MB_OK);
            field->setFocus();
            return false;
        }
    }
    std::unique_ptr<STProfile> made;
    if (!profile) {
        made = std::make_unique<STProfile>(1);
        made->m_strName = name;
        profile = made.get();
    }
    profile->m_strHost = m_host->text();
    profile->m_strPassword = anonymous ? QString() : m_password->text();
    profile->m_strUser = anonymous ? QString() : m_user->text();
    profile->m_bAutoSave = m_autoSave->isChecked();
    profile->m_bAnonymous = anonymous;
    profile->m_bSavePassword = m_savePassword->isChecked();
    profile->m_nConnectionType = m_nConnectionType;
    profile->m_nPort = m_nPort;
    profile->m_bUsePort = m_bUsePort;
    m_apply->setEnabled(false);
    if (made) {
        m_list.Profiles().push_back(std::move(made));
        AddName(name);
        SelectName(name);
    }
    return true;
}

void CFtpProfile::OnNew()
{
    m_name->setEditText(QString());
    m_name->setCurrentIndex(-1);
    m_host->clear();
    m_password->clear();
    m_user->clear();
    m_savePassword->setChecked(false);
    m_autoSave->setChecked(false);
    m_anonymous->setChecked(false);
    m_savePassword->setChecked(true);
    m_apply->setEnabled(true);
    m_bNewProfile = true;
}

void CFtpProfile::OnDelete()
{
    const QString name = m_name->currentText();
    if (name.isEmpty())
        return;
    if (Tell(nmFtpText::kDeleteQuestion, nmFtpText::kSessionProfile, zt::platform::MB_YESNO) ==
        zt::platform::IDNO)
        return;
    m_list.Remove(name);
    const int index = m_name->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_name->removeItem(index);
    m_apply->setEnabled(true);
    if (m_name->count() > 0) {
        m_name->setCurrentIndex(0);
        FillFromSelected();
    } else {
        OnNew();
    }
    m_bModified = true;
}

void CFtpProfile::OnBrowse()
{
    CFtpList::Browse(*this);
}

void CFtpProfile::SetHostText(const QString &host)
{
    m_host->setText(host);
}

void CFtpProfile::Changed()
{
    m_apply->setEnabled(true);
}

void CFtpProfile::accept()
{
    if (m_bFileRequired && m_strFileName.isEmpty()) {
        Tell(nmFtpText::kSelectFile, nmFtpText::kSessionProfile, zt::platform::MB_OK);
        return;
    }
    if (m_autoSave->isChecked() && !SaveFields())
        return;
    const bool anonymous = m_anonymous->isChecked();
    m_strPassword = anonymous ? QString() : m_password->text();
    m_strUser = anonymous ? QString() : m_user->text();
    m_strHost = m_host->text();
    TakePort();
    m_strConnectUrl = BuildAddress(m_strHost, m_strUser, m_strPassword, anonymous, true);
    m_strLocationUrl = BuildAddress(m_strHost, m_strUser, m_strPassword, anonymous, false);
    const QString chosen = m_name->currentText();
    if (m_name->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        for (auto &profile : m_list.Profiles())
            profile->m_bLastUsed = profile->m_strName == chosen;
    }
    WriteList();
    CZTDialog::accept();
}

void CFtpProfile::reject()
{
    if (m_bModified)
        WriteList();
    CZTDialog::reject();
}

} // namespace kvx
