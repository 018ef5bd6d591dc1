#include "ZentrelClient/App/OptionsSmtpPage.h"

#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/App/MailSender.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

#include <QtCore/QStringList>
#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using namespace nmOptionsText;

template <class W> W *smtpNamed(W *widget, unsigned id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

/// The leading integer of a text (0 when it has none).
int smtpLeadingInt(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

COptionsSMTPPropPage::COptionsSMTPPropPage(CZTOptions &options)
    : CExtPropertyPage(kTemplateId, optionsString(kSmtpPage)), m_options(options)
{
    SetTemplate(QSize(300, 230), optionsString(kSmtpPage));
}

bool COptionsSMTPPropPage::IsPlausibleAddress(const QString &text)
{
    if (text.isEmpty())
        return false;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == text.size() - 1)
        return false;
    if (at == 1 && text[0] == QLatin1Char(' '))
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'), at + 1);
    return dot > at + 1 && dot != text.size() - 1;
}

void COptionsSMTPPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *layout = new QVBoxLayout(this);
    auto group = [this, layout](std::uint32_t title) {
        auto *box = new QGroupBox(optionsString(title), this);
        auto *form = new QFormLayout(box);
        layout->addWidget(box);
        return form;
    };
    auto edit = [this](unsigned id) { return smtpNamed(new QLineEdit(this), id); };
    QFormLayout *user = group(kUserGroup);
    user->addRow(optionsString(kSenderName), m_name = edit(kNameId));
    user->addRow(optionsString(kEmailAddress), m_address = edit(kAddressId));
    QFormLayout *server = group(kServerGroup);
    server->addRow(optionsString(kServer), m_server = edit(kServerId));
    server->addRow(optionsString(kPort), m_port = edit(kPortId));
    server->addRow(optionsString(kMaxRecipients), m_maxRecipients = edit(kMaxRecipientsId));
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_maxRecipients->setValidator(new QIntValidator(0, 1000000, m_maxRecipients));
    QFormLayout *logon = group(kLogonGroup);
    logon->addRow(optionsString(kLogonUser), m_user = edit(kUserId));
    logon->addRow(optionsString(kPassword), m_password = edit(kPasswordId));
    m_password->setEchoMode(QLineEdit::Password);
    m_remember = smtpNamed(new QCheckBox(optionsString(kRememberPassword), this), kRememberId);
    logon->addRow(m_remember);
    m_place = smtpNamed(new QLabel(this), kPlaceId);
    m_place->setWordWrap(true);
    logon->addRow(m_place);
    m_test = smtpNamed(new QPushButton(optionsString(kTestSettings), this), kTestId);
    m_test->setEnabled(false);
    layout->addWidget(m_test, 0, Qt::AlignRight);
    layout->addStretch(1);

    QString text;
    m_options.GetMailSenderName(&text);
    m_name->setText(text);
    m_options.GetMailAddress(&text);
    m_address->setText(text);
    m_options.GetMailServer(&text);
    m_server->setText(text);
    m_port->setText(QString::number(m_options.GetMailPort()));
    const int most = m_options.GetMaxRecipients();
    m_maxRecipients->setText(most > 0 ? QString::number(most) : QString());
    m_options.GetMailUserName(&text);
    m_user->setText(text);
    m_options.GetMailPassword(&text);
    m_password->setText(text);
    m_remember->setChecked(m_options.GetRememberPassword());
    const CSmtpPasswordKeeper &keeper = m_options.PasswordKeeper();
    QString place = keeper.Note().isEmpty() ? keeper.PlaceText() : keeper.Note();
    if (place.isEmpty())
        place = optionsString(kNoPasswordKept);
    // What the last read met (a damaged record) comes first.
    QStringList lines = m_options.LoadNotes();
    lines.removeAll(keeper.Note());
    lines.append(place);
    m_place->setText(lines.join(QLatin1Char('\n')));

    for (QLineEdit *watched : {m_address, m_server, m_maxRecipients})
        connect(watched, &QLineEdit::textChanged, this, [this] { UpdateTestButton(); });
    connect(m_test, &QPushButton::clicked, this, [this] { SendTestMessage(); });
    UpdateTestButton();
}

void COptionsSMTPPropPage::UpdateTestButton()
{
    const QString most = m_maxRecipients->text();
    m_test->setEnabled(IsPlausibleAddress(m_address->text()) && !m_server->text().isEmpty() &&
                       !most.isEmpty() && !most.startsWith(QLatin1Char('0')));
}

void COptionsSMTPPropPage::ReadFields(CSmtpProp &settings) const
{
    settings.m_strSenderName = m_name->text();
    settings.m_strEmailAddress = m_address->text();
    settings.m_strServer = m_server->text();
    settings.m_nPort = smtpLeadingInt(m_port->text());
    const int most = smtpLeadingInt(m_maxRecipients->text());
    settings.m_nMaxRecipients = most > 0 ? most : -1;
    settings.m_strUserName = m_user->text();
    settings.m_strPassword = m_password->text();
    settings.m_bRememberPassword = m_remember->isChecked();
}

bool COptionsSMTPPropPage::SendTestMessage()
{
    CSmtpProp settings;
    ReadFields(settings);
    // The test carries the typed password, whatever remember password says.
    settings.m_nMaxRecipients = 2;
    settings.m_bRememberPassword = true;
    QString text;
    EncodeSmtpSettings(settings, text);
    const std::uint32_t result = SendEmailSProcess(
        nullptr, settings.m_strEmailAddress, optionsString(kTestSubject),
        optionsString(kTestBody), nullptr, nullptr, QString(), nullptr, nmMail::kSendThroughSmtp,
        false, text, m_programFolder);
    const bool sent = result == nmMail::kSent;
    // A message that went says nothing (the recipient's mail box shows it); one that could not
    // be handed to the mail program says so.
    if (!sent)
        zt::platform::prompter().Message(
            this, optionsString(kTestNotSent).arg(MailProgramPath(m_programFolder)),
            clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
            zt::platform::MB_ICONERROR);
    return sent;
}

int COptionsSMTPPropPage::OnApply()
{
    CSmtpProp settings;
    ReadFields(settings);
    m_options.SetMailSenderName(&settings.m_strSenderName);
    m_options.SetMailAddress(&settings.m_strEmailAddress);
    m_options.SetMailServer(&settings.m_strServer);
    m_options.SetMailPort(settings.m_nPort);
    m_options.SetMaxRecipients(settings.m_nMaxRecipients);
    m_options.SetMailUserName(&settings.m_strUserName);
    m_options.SetMailPassword(&settings.m_strPassword);
    m_options.SetRememberPassword(settings.m_bRememberPassword);
    return 0;
}

} // namespace kvx
