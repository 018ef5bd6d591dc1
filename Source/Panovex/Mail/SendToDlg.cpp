#include "Panovex/Mail/SendToDlg.h"

#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/Mail/SelectEmail.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/IMailAddress.h"
#include "Smorvale/Model/ISmtpDataProvider.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx::MailAddress {

namespace {

const zt::platform::StringTableRegistration sendToTexts("Panovex",
                                                         {{4578, "Send as E-mail"},
                                                          {13062, "E-mail Group"}});

const char *const sendToNoMailField =
    "The chart does not contain a defined e-mail field.  To select e-mail recipients from the "
    "chart, the chart must contain a defined e-mail field.";
const char *const sendToTooManyRecipients = "The maximum number of recipients has been exceeded.";

void sendToMessage(QWidget *parent, const char *text)
{
    zt::platform::prompter().Message(parent, QString::fromLatin1(text),
                                     QGuiApplication::applicationDisplayName(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

} // namespace

CSendToDlg::CSendToDlg(QWidget *parent, IMailAddress *mailAddress, IAddrCreator *creator,
                       ESendToDlgType type)
    : CZTDialog(type == sdtSendAsEmail ? kSendAsEmailTemplate : kEmailGroupTemplate, parent),
      m_dlgType(type), m_mailAddress(mailAddress), m_creator(creator)
{
    setWindowTitle(panovexString(TemplateId()));
    auto *recipients = new QGridLayout;
    const char *const buttonTexts[] = {"&To...", "&Cc...", "&Bcc..."};
    for (int kind = 0; kind < 3; ++kind) {
        auto *button = new QPushButton(QString::fromLatin1(buttonTexts[kind]), this);
        button->setObjectName(QString::number(kAddressButtons[std::size_t(kind)]));
        button->setAutoDefault(false);
        auto *field = new CAddressEditCtrl(nullptr, creator, this);
        field->setObjectName(QString::number(kAddressCtrls[std::size_t(kind)]));
        field->setFixedHeight(48);
        recipients->addWidget(button, kind, 0, Qt::AlignTop);
        recipients->addWidget(field, kind, 1);
        m_addressButtons[std::size_t(kind)] = button;
        m_addressCtrls[std::size_t(kind)] = field;
        connect(button, &QPushButton::clicked, this, [this, kind] { onMailButton(kind); });
    }
    m_subjectEdit = new QLineEdit(this);
    m_subjectEdit->setObjectName(QString::number(kSubjectEdit));
    m_bodyEdit = new QPlainTextEdit(this);
    m_bodyEdit->setObjectName(QString::number(kBodyEdit));
    recipients->addWidget(new QLabel(QStringLiteral("&Subject:"), this), 3, 0);
    recipients->addWidget(m_subjectEdit, 3, 1);
    recipients->addWidget(new QLabel(QStringLiteral("Bod&y:"), this), 4, 0, Qt::AlignTop);
    recipients->addWidget(m_bodyEdit, 4, 1);

    auto *sendBy = new QGroupBox(QStringLiteral("Send by"), this);
    m_clientRadio = new QRadioButton(QStringLiteral("&E-mail Client"), sendBy);
    m_clientRadio->setObjectName(QString::number(kClientRadio));
    m_smtpRadio = new QRadioButton(QStringLiteral("&SMTP"), sendBy);
    m_smtpRadio->setObjectName(QString::number(kSmtpRadio));
    auto *sendByRow = new QHBoxLayout(sendBy);
    sendByRow->addWidget(m_clientRadio);
    sendByRow->addWidget(m_smtpRadio);
    connect(m_clientRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onTransport(kTransportClient);
    });
    connect(m_smtpRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onTransport(kTransportSmtp);
    });

    auto *options = new QHBoxLayout;
    options->addWidget(sendBy);
    if (m_dlgType == sdtSendAsEmail) {
        m_silentSendBox = new QCheckBox(QStringLiteral("&Use Silent Send"), this);
        m_silentSendBox->setObjectName(QString::number(kSilentSendBox));
        options->addWidget(m_silentSendBox);
    } else {
        m_attachBox = new QCheckBox(QStringLiteral("&Attach Chart"), this);
        m_attachBox->setObjectName(QString::number(kAttachBox));
        m_settingsButton = new QPushButton(QStringLiteral("Se&ttings..."), this);
        m_settingsButton->setObjectName(QString::number(kSettingsButton));
        m_settingsButton->setAutoDefault(false);
        options->addWidget(m_attachBox);
        options->addWidget(m_settingsButton);
        connect(m_attachBox, &QCheckBox::toggled, this, [this](bool on) {
            m_attachChart = on;
            UpdateUI();
        });
        connect(m_settingsButton, &QPushButton::clicked, this, [this] { onSettings(); });
    }

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = box->button(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("1"));
    m_okButton->setDefault(true);
    connect(box, &QDialogButtonBox::accepted, this, &CSendToDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CSendToDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(recipients);
    column->addLayout(options);
    column->addWidget(box);
}

CSendToDlg::~CSendToDlg() = default;

int CSendToDlg::GetHelpID() const
{
    return m_dlgType == sdtSendAsEmail ? kSendAsEmailHelpId : kEmailGroupHelpId;
}

ISmtpDataProvider *CSendToDlg::SmtpDataProvider() const
{
    if (!m_mailAddress)
        return nullptr;
    XProject *project = m_mailAddress->GetProject();
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    XChartApp *app = holder ? holder->getApp() : nullptr;
    return app ? app->GetSmtpDataProvider() : nullptr;
}

void CSendToDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_subjectEdit->setText(m_subject);
    m_bodyEdit->setPlainText(m_body);
    if (m_silentSendBox)
        m_silentSendBox->setChecked(m_silentSend);
    if (m_attachBox && m_dlgType == sdtEmailGroup) {
        const QSignalBlocker quiet(m_attachBox);
        m_attachBox->setChecked(m_attachChart);
    }
    bool usable = false;
    if (ISmtpDataProvider *provider = SmtpDataProvider()) {
        QString server;
        usable = provider->GetSmtpServer(server) && !server.isEmpty() &&
                 provider->GetServerSetting() >= 0;
    }
    {
        // The transport is the caller's until the dialog shows.
        const QSignalBlocker quietClient(m_clientRadio);
        const QSignalBlocker quietSmtp(m_smtpRadio);
        if (usable) {
            (m_transport == kTransportSmtp ? m_smtpRadio : m_clientRadio)->setChecked(true);
        } else {
            m_smtpRadio->setEnabled(false);
            m_clientRadio->setChecked(true);
            m_transport = kTransportClient;
        }
    }
    UpdateAddress(false);
    UpdateUI();
}

bool CSendToDlg::UpdateAddress(bool fromControls)
{
    if (!m_mailAddress)
        return false;
    for (int kind = 0; kind < 3; ++kind) {
        AddrBitList bits;
        CAddressEditCtrl *field = m_addressCtrls[std::size_t(kind)];
        if (fromControls) {
            field->CollectAddresses(&bits);
            m_mailAddress->setAddr(bits, kind);
        } else {
            m_mailAddress->getTitle(&bits, kind);
            field->FillAddresses(bits);
        }
        DeleteAddrBits(bits);
    }
    return true;
}

void CSendToDlg::UpdateUI()
{
    if (m_dlgType == sdtSendAsEmail) {
        if (m_silentSendBox)
            m_silentSendBox->setEnabled(m_transport != kTransportSmtp);
    } else if (m_dlgType == sdtEmailGroup && m_settingsButton) {
        // Without an options dialog there are no settings to offer.
        m_settingsButton->setEnabled(m_attachBox->isChecked() &&
                                     CSendEmailSaveProp::Dialog() != nullptr);
    }
}

void CSendToDlg::onTransport(int transport)
{
    if (!isVisible())
        return;
    m_transport = transport;
    UpdateUI();
}

void CSendToDlg::onMailButton(int kind)
{
    if (!m_mailAddress)
        return;
    if (m_mailAddress->GetPrimaryEmailId() == -1) {
        sendToMessage(this, sendToNoMailField);
        return;
    }
    UpdateAddress(true);
    CSelectEmail select(this, m_mailAddress, m_creator);
    select.SetCurrentCtrl(kind);
    if (zt::platform::prompter().RunModal(&select) == QDialog::Accepted)
        UpdateAddress(false);
}

void CSendToDlg::onSettings()
{
    if (!m_mailAddress)
        return;
    const CSendEmailSaveProp options(CSendEmailSaveProp::HasDataSource(m_mailAddress->GetProject()));
    options.Run(this, kEmailGroupHelpId, m_attachFlags);
}

void CSendToDlg::exchangeFromControls()
{
    m_subject = m_subjectEdit->text();
    m_body = m_bodyEdit->toPlainText();
    if (m_silentSendBox)
        m_silentSend = m_silentSendBox->isChecked();
    if (m_attachBox && m_dlgType == sdtEmailGroup)
        m_attachChart = m_attachBox->isChecked();
}

void CSendToDlg::accept()
{
    if (m_mailAddress) {
        ISmtpDataProvider *provider = SmtpDataProvider();
        const int maximum = provider ? provider->GetMaxRecipients() : -1;
        exchangeFromControls();
        UpdateAddress(true);
        const int total = m_mailAddress->getAddrsCount(IMailAddress::aaBcc) +
                          m_mailAddress->getAddrsCount(IMailAddress::aaTo) +
                          m_mailAddress->getAddrsCount(IMailAddress::aaCc);
        if (maximum >= 1 && total > maximum && m_transport == kTransportSmtp) {
            sendToMessage(this, sendToTooManyRecipients);
            return;
        }
    } else {
        exchangeFromControls();
    }
    CZTDialog::accept();
}

bool CSendToDlg::IsValidEmail(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    return at > 0 && at + 1 < text.size();
}

bool CSendToDlg::FillListByString(QListWidget *list, const QString *text) const
{
    if (!list || !text)
        return false;
    list->clear();
    // Cut where the address field cuts: no piece holds a line break.
    QStringList pieces;
    SplitAddressText(text, &pieces);
    list->addItems(pieces);
    return true;
}

} // namespace kvx::MailAddress
