#include "ZentrelClient/App/AppMailGroupCommand.h"

#include "Corvalin/Chart/Chart.h"
#include "Panovex/Mail/SendToDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/Misc/PwdDlg.h"
#include "ZentrelClient/App/ChartMailAddress.h"
#include "ZentrelClient/App/MailAddrCreator.h"
#include "ZentrelClient/App/MailSender.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ChartMailer.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration mailGroupTexts(
    kClientStringTable, {{CAppMailGroupCommand::kNoRecipientText,
                          "The mail has no recipient: nothing was sent."}});

QString &mailProgramFolder()
{
    static QString folder;
    return folder;
}

/// A new file of a name no other file has in the private mail folder; empty when none can
/// be made.
QString mailAttachmentPath()
{
    const QString folder = CChartMailer::PrivateFolder();
    if (folder.isEmpty())
        return {};
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("chart-XXXXXX.ztx")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

void CAppMailGroupCommand::SetProgramFolder(const QString &folder)
{
    mailProgramFolder() = folder;
}

void CAppMailGroupCommand::Register(CMainFrameBase &frame, CZentrelApp &app)
{
    const auto target = [&app]() -> std::pair<CZentrelDoc *, CZentrelView *> {
        return {app.ActiveChartDocument(), dynamic_cast<CZentrelView *>(app.GetActiveZTView())};
    };
    frame.AppCommands().Register(
        nmCommand::kEMailGroup,
        [&app, target](unsigned) {
            const auto [document, view] = target();
            if (document && view)
                Run(app, *document, *view);
        },
        [target](nmZTUI::Commands::CCmdUIState &state) {
            const auto [document, view] = target();
            state.Enable(document && view && view->GetModel() && view->getXProject());
        });
}

CAppMailGroupCommand::EResult CAppMailGroupCommand::Run(CZentrelApp &app, CZentrelDoc &document,
                                                        CZentrelView &view)
{
    XProject *project = view.getXProject();
    if (!view.GetModel() || !project)
        return EResult::NoChart;
    CChartMailAddress mail(project);
    bool boxesSelected = false;
    if (CZTSelection *selection = view.GetSelection(); selection && selection->IsPositions())
        for (CZTElement *element : selection->GetSelectionList()) {
            auto *box = element && element->GetType() == zteBox
                            ? dynamic_cast<CZTGroupBox *>(element)
                            : nullptr;
            if (box) {
                boxesSelected = true;
                mail.AddPosition(box->GetRecord());
            }
        }
    // With no box selected the mail goes to the people of the group the chart shows.
    if (!boxesSelected)
        mail.AddShownGroup(dynamic_cast<CChart *>(static_cast<XObj *>(view.GetXChart())));
    CMailAddrCreator creator;
    MailAddress::CSendToDlg dialog(&view, &mail, &creator, MailAddress::sdtEmailGroup);
    if (zt::platform::prompter().RunModal(&dialog) != 1)
        return EResult::Cancelled;

    CSmtpProp settings = app.SmtpSettings();
    const int sendMode = dialog.m_transport == MailAddress::CSendToDlg::kTransportSmtp
                             ? nmMail::kSendThroughSmtp
                             : nmMail::kSendThroughClient;
    if (sendMode == nmMail::kSendThroughSmtp && settings.m_strServer.trimmed().isEmpty())
        return EResult::NoServer;
    // The settings carry the password to the mail-sending program on its input only.
    settings.m_bRememberPassword = true;
    SMailMessage message;
    message.to = mail.AddressTexts(MailAddress::IMailAddress::aaTo);
    message.cc = mail.AddressTexts(MailAddress::IMailAddress::aaCc);
    message.bcc = mail.AddressTexts(MailAddress::IMailAddress::aaBcc);
    if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty()) {
        zt::platform::prompter().Message(&view, clientString(kNoRecipientText),
                                         clientString(nmClientText::kAppTitle),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        return EResult::NoRecipient;
    }
    if (sendMode == nmMail::kSendThroughSmtp && !settings.m_strUserName.trimmed().isEmpty() &&
        settings.m_strPassword.isEmpty()) {
        // A server that asks for a logon and no password kept: asked for this mail only.
        CPwdDlg prompt(&view);
        if (zt::platform::prompter().RunModal(&prompt) != 1)
            return EResult::Cancelled;
        prompt.GetPassword(settings.m_strPassword);
    }
    message.subject = dialog.m_subject;
    message.body = dialog.m_body;
    message.sendMode = sendMode;
    EncodeSmtpSettings(settings, message.settings);
    const QString own = document.GetPathName();
    if (dialog.m_attachChart && !own.isEmpty()) {
        const QString path = mailAttachmentPath();
        if (!path.isEmpty() && document.SaveTemporaryCopy(path)) {
            message.attachments = QStringList{path};
            message.attachmentNames = QStringList{QFileInfo(own).fileName()};
        }
        if (!path.isEmpty())
            message.temporaryFiles = QStringList{path};
    }
    return SendEmailSProcess(nullptr, message, mailProgramFolder()) == nmMail::kSent
               ? EResult::Sent
               : EResult::NotHanded;
}

} // namespace kvx
