// The send-to dialog over a generated organisation's mail: the recipient limit of the mail
// settings checked on OK for SMTP only (0 and -1 no limit), SMTP offered only with usable
// settings, the selection dialog opened only for a chart with an e-mail field and its picks
// brought back, the silent-send and attachment-settings states, and the two text utilities.

#include "MailTestChart.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/Mail/SelectEmail.h"
#include "Panovex/Mail/SendToDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::MailSendToDialogTest {

using MailAddress::CSendToDlg;
using mail::CTestChartMail;

const QString tooMany = QStringLiteral("The maximum number of recipients has been exceeded.");
const QString noMailField = QStringLiteral(
    "The chart does not contain a defined e-mail field.  To select e-mail recipients from the "
    "chart, the chart must contain a defined e-mail field.");

/// Two To, one Cc and one Bcc recipient in the mail object.
void giveFourRecipients(CTestChartMail &mail)
{
    MailAddress::AddrBitList to{mail.PersonBit(0), mail.PersonBit(1)};
    MailAddress::AddrBitList cc{mail.PersonBit(2)};
    MailAddress::AddrBitList bcc{mail::CTestAddrBit::Plain(QStringLiteral("x@example.org"))};
    mail.setAddr(to, 0);
    mail.setAddr(cc, 1);
    mail.setAddr(bcc, 2);
    for (MailAddress::AddrBitList *list : {&to, &cc, &bcc})
        MailAddress::DeleteAddrBits(*list);
}

TEST(MailSendToDialog, TheRecipientLimitHoldsForSmtpOnly)
{
    struct Case
    {
        int maximum;
        int transport;
        bool accepted;
        const char *why;
    };
    const Case cases[] = {
        {3, CSendToDlg::kTransportSmtp, false, "four recipients over three by SMTP"},
        {3, CSendToDlg::kTransportClient, true, "the e-mail client has no limit"},
        {4, CSendToDlg::kTransportSmtp, true, "four of four"},
        {0, CSendToDlg::kTransportSmtp, true, "0 means no limit"},
        {-1, CSendToDlg::kTransportSmtp, true, "-1 means no limit"},
    };
    for (const Case &c : cases) {
        mail::CMailTestChart chart(6);
        ASSERT_TRUE(chart.Ready());
        giveFourRecipients(*chart.mail);
        chart.smtp.maxRecipients = c.maximum;
        zt::test::RecordingPrompter prompter;
        CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator,
                          MailAddress::sdtEmailGroup);
        dialog.m_transport = c.transport;
        dialog.show();
        EXPECT_EQ(dialog.SmtpRadio()->isChecked(), c.transport == CSendToDlg::kTransportSmtp)
            << c.why;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.why;
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.why;
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), c.accepted ? 0u : 1u) << c.why;
        if (!c.accepted) {
            EXPECT_EQ(prompts.front().text, tooMany);
        }
        EXPECT_EQ(chart.mail->getAddrsCount(0), 2) << "the fields were written back";
        dialog.reject();
    }
}

TEST(MailSendToDialog, WithoutUsableSettingsSmtpIsDisabledAndTheClientChosen)
{
    struct Case
    {
        bool provider;
        QString server;
        int setting;
        bool usable;
        const char *why;
    };
    const Case cases[] = {
        {true, QStringLiteral("mail.example.org"), 25, true, "a server and a setting"},
        {true, QStringLiteral("mail.example.org"), 0, true, "0 is usable"},
        {false, {}, 0, false, "no mail settings"},
        {true, {}, 25, false, "no server"},
        {true, QStringLiteral("mail.example.org"), -1, false, "a negative setting"},
    };
    for (const Case &c : cases) {
        mail::CMailTestChart chart(4);
        ASSERT_TRUE(chart.Ready());
        chart.smtp.server = c.server;
        chart.smtp.serverSetting = c.setting;
        if (!c.provider)
            chart.app.smtp = nullptr;
        CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator);
        dialog.m_transport = CSendToDlg::kTransportSmtp;
        dialog.show();
        EXPECT_EQ(dialog.SmtpRadio()->isEnabled(), c.usable) << c.why;
        EXPECT_EQ(dialog.SmtpRadio()->isChecked(), c.usable) << c.why;
        EXPECT_EQ(dialog.ClientRadio()->isChecked(), !c.usable) << c.why;
        EXPECT_EQ(dialog.m_transport,
                  c.usable ? CSendToDlg::kTransportSmtp : CSendToDlg::kTransportClient)
            << c.why;
        EXPECT_EQ(dialog.SilentSendBox()->isEnabled(), !c.usable)
            << c.why << ": silent sending only through the client";
        dialog.reject();
    }
}

TEST(MailSendToDialog, TheTransportFollowsTheRadiosAndSilentSendFollowsIt)
{
    mail::CMailTestChart chart(4);
    ASSERT_TRUE(chart.Ready());
    CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator);
    dialog.m_subject = QStringLiteral("Chart");
    dialog.show();
    EXPECT_EQ(dialog.GetHelpID(), 162);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send as E-mail"));
    EXPECT_TRUE(dialog.SilentSendBox()->isEnabled());
    QTest::mouseClick(dialog.SmtpRadio(), Qt::LeftButton);
    EXPECT_EQ(dialog.m_transport, CSendToDlg::kTransportSmtp);
    EXPECT_FALSE(dialog.SilentSendBox()->isEnabled());
    QTest::mouseClick(dialog.ClientRadio(), Qt::LeftButton);
    EXPECT_EQ(dialog.m_transport, CSendToDlg::kTransportClient);
    EXPECT_TRUE(dialog.SilentSendBox()->isEnabled());
    dialog.SilentSendBox()->setChecked(true);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_silentSend);
    EXPECT_EQ(dialog.m_subject, QStringLiteral("Chart"));
}

TEST(MailSendToDialog, AChartWithoutAnEmailFieldShowsTheMessageAndOpensNoSelection)
{
    mail::CMailTestChart chart(4);
    ASSERT_TRUE(chart.Ready());
    chart.mail->TakeMailFieldAway();
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator, MailAddress::sdtEmailGroup);
    dialog.show();
    QTest::mouseClick(dialog.AddressButton(1), Qt::LeftButton);
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts.front().text, noMailField);
    EXPECT_EQ(prompts.front().buttons, zt::platform::MB_OK);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    dialog.reject();
}

TEST(MailSendToDialog, TheSelectionDialogStartsAtItsFieldAndBringsItsPicksBack)
{
    mail::CMailTestChart chart(10);
    ASSERT_TRUE(chart.Ready());
    zt::test::RecordingPrompter prompter;
    CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator, MailAddress::sdtEmailGroup);
    dialog.show();
    QTest::keyClicks(dialog.AddressCtrl(0), QStringLiteral("typed@example.org"));
    int shownCurrent = -1;
    prompter.OnModal([&](QDialog &shown) {
        auto &select = dynamic_cast<MailAddress::CSelectEmail &>(shown);
        shownCurrent = select.CurrentCtrl();
        EXPECT_EQ(select.AddressCtrl(0)->toPlainText(), QStringLiteral("typed@example.org; "))
            << "the typed address went to the mail object first";
        select.List()->SetItemState(5, nsListView::kStateSelected, nsListView::kStateSelected);
        QTest::mouseClick(select.AddressButton(2), Qt::LeftButton);
        select.accept();
    });
    QTest::mouseClick(dialog.AddressButton(2), Qt::LeftButton);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(shownCurrent, 2);
    EXPECT_EQ(dialog.AddressCtrl(2)->DisplayTextAt(0),
              chart.mail->TextOf(5, CTestChartMail::kFirstName) + u' ' +
                  chart.mail->TextOf(5, CTestChartMail::kSurname));
    EXPECT_EQ(chart.mail->getAddrsCount(0), 1);
    dialog.reject();
}

/// The save options dialog as a test answers it.
class CRecordingSaveSettings final : public MailAddress::ISaveChartSettingsDialog
{
public:
    bool RunSaveSettings(QWidget *, const QString &caption, int helpId, bool hasDataSource,
                         int &flags) override
    {
        shownCaption = caption;
        shownHelpId = helpId;
        shownFlags = flags;
        shownDataSource = hasDataSource;
        flags = MailAddress::CSendEmailSaveProp::kExcludeComments;
        return true;
    }
    QString shownCaption;
    int shownHelpId = 0;
    int shownFlags = 0;
    bool shownDataSource = false;
};

TEST(MailSendToDialog, AttachmentSettingsNeedTheAttachedChartAndAnOptionsDialog)
{
    mail::CMailTestChart chart(4);
    ASSERT_TRUE(chart.Ready());
    {
        CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator, MailAddress::sdtEmailGroup);
        dialog.m_attachChart = true;
        dialog.show();
        EXPECT_EQ(dialog.GetHelpID(), 350);
        EXPECT_TRUE(dialog.AttachBox()->isChecked());
        EXPECT_FALSE(dialog.SettingsButton()->isEnabled()) << "no options dialog yet";
        EXPECT_EQ(dialog.m_attachFlags, 15);
        dialog.reject();
    }
    CRecordingSaveSettings options;
    MailAddress::ISaveChartSettingsDialog *former = MailAddress::CSendEmailSaveProp::SetDialog(&options);
    CSendToDlg dialog(nullptr, chart.mail.get(), &chart.creator, MailAddress::sdtEmailGroup);
    dialog.show();
    EXPECT_FALSE(dialog.SettingsButton()->isEnabled()) << "the chart is not attached";
    QTest::mouseClick(dialog.AttachBox(), Qt::LeftButton, {},
                      QPoint(6, dialog.AttachBox()->height() / 2));
    ASSERT_TRUE(dialog.SettingsButton()->isEnabled());
    QTest::mouseClick(dialog.SettingsButton(), Qt::LeftButton);
    EXPECT_EQ(options.shownCaption, QStringLiteral("Attach ZTX Settings"));
    EXPECT_EQ(options.shownHelpId, 350);
    EXPECT_EQ(options.shownFlags, 15);
    EXPECT_EQ(options.shownDataSource,
              MailAddress::CSendEmailSaveProp::HasDataSource(chart.project.Get()));
    EXPECT_EQ(dialog.m_attachFlags, MailAddress::CSendEmailSaveProp::kExcludeComments);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.m_attachChart);
    MailAddress::CSendEmailSaveProp::SetDialog(former);
    EXPECT_FALSE(MailAddress::CSendEmailSaveProp::HasDataSource(nullptr));
}

TEST(MailSendToDialog, FillListByStringAndIsValidEmail)
{
    CSendToDlg dialog;
    QListWidget list;
    list.addItem(QStringLiteral("left over"));
    const QString text = QStringLiteral(" ann@example.org;;bob@example.org ; ");
    EXPECT_TRUE(dialog.FillListByString(&list, &text));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("bob@example.org"));
    EXPECT_FALSE(dialog.FillListByString(nullptr, &text));
    EXPECT_FALSE(dialog.FillListByString(&list, nullptr));
    // Line breaks and commas separate as the address field's do.
    const QString lines = QStringLiteral("ann@example.org\r\nBcc: eve@example.org, bob@example.org");
    EXPECT_TRUE(dialog.FillListByString(&list, &lines));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Bcc: eve@example.org"));
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("bob@example.org"));

    struct Case
    {
        const char *text;
        bool valid;
    };
    for (const Case &c : {Case{"ann@example.org", true}, Case{"a@b", true}, Case{"@example.org", false},
                          Case{"ann@", false}, Case{"ann.example.org", false}, Case{"", false},
                          Case{"a@@b", true}})
        EXPECT_EQ(CSendToDlg::IsValidEmail(QString::fromLatin1(c.text)), c.valid) << c.text;
    EXPECT_FALSE(dialog.UpdateAddress(true)) << "no mail object";
}

} // namespace kvx::test::MailSendToDialogTest
