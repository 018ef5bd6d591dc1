// E-mail Group of the program's main window on a chart of a generated organisation in its
// designed form: three selected boxes give the send-to dialog three To recipients (with none
// selected, the people of the group the chart shows, each once), the
// people's primary addresses; OK hands the mail to a stand-in mail-sending program that
// records its standard input and what the private mail folder holds while it reads; the
// attached chart is a copy under a name of its own in the private folder (mode 0700), which
// goes once the program has ended. Cancel, the mail server chosen without a server and a mail
// without recipients send nothing; the document stays as it was.

#include "ZentrelClient/tests/ProgramFrameTestSupport.h"
#include "ZentrelClient/tests/UndoStepsSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Mail/SendToDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/App/AppMailGroupCommand.h"
#include "ZentrelClient/App/ChartMailAddress.h"
#include "ZentrelClient/App/MailSender.h"
#include "ZentrelClient/App/SmtpProp.h"
#include "Widgora/Misc/PwdDlg.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/Document/ChartMailer.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace kvx::test::AppMailGroupTest {

/// The lists and texts of a message block as the mail-sending program reads them.
struct SReadMessage
{
    QStringList lists[5]; ///< to, cc, bcc, attachments, attachment names
    QString subject;
    QString settings; ///< the mail server's settings text
    int sendMode = -1;
    bool read = false;
};

SReadMessage readBlock(const QByteArray &bytes)
{
    SReadMessage message;
    qsizetype at = 4;
    const auto word = [&](std::uint32_t &value) {
        if (at + 4 > bytes.size())
            return false;
        value = std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8 |
                std::uint8_t(bytes[at + 2]) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
        at += 4;
        return true;
    };
    const auto text = [&](QString &out) {
        std::uint32_t units = 0;
        if (!word(units) || at + 2 * qsizetype(units) > bytes.size())
            return false;
        out = QString(reinterpret_cast<const QChar *>(bytes.constData() + at), qsizetype(units));
        at += 2 * qsizetype(units);
        return true;
    };
    for (QStringList &list : message.lists) {
        std::uint32_t count = 0;
        if (!word(count))
            return message;
        for (std::uint32_t i = 0; i < count; ++i) {
            QString item;
            if (!text(item))
                return message;
            list << item;
        }
    }
    QString body, extra;
    std::uint32_t mode = 0;
    if (!text(message.subject) || !text(body) || !text(extra) || !word(mode))
        return message;
    message.sendMode = int(mode);
    // A flag byte, then the mail server's settings text.
    ++at;
    if (at > bytes.size() || !text(message.settings))
        return message;
    message.read = true;
    return message;
}

class AppMailGroup : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(programFolder.isValid());
        recorded = programFolder.filePath(QStringLiteral("stdin.bin"));
        const QString standIn = MailProgramPath(programFolder.path());
        // It records the folder's listing and a copy of what it holds while it reads, then its
        // input, and stays a moment.
        ASSERT_TRUE(zt::test::writeFile(
            standIn,
            QStringLiteral("#!/bin/sh\nls -l '%2' > '%1.ls'\nmkdir -p '%1.copy' && cp '%2'/* "
                           "'%1.copy'/ 2>/dev/null\ncat > '%1.part' && mv '%1.part' '%1'\n"
                           "sleep 1\n")
                .arg(recorded, CChartMailer::PrivateFolder())
                .toUtf8()));
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CAppMailGroupCommand::SetProgramFolder(programFolder.path());
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        formerServer = app->SmtpSettings().m_strServer;
        formerUser = app->SmtpSettings().m_strUserName;
        formerPassword = app->SmtpSettings().m_strPassword;
    }
    void TearDown() override
    {
        CAppMailGroupCommand::SetProgramFolder({});
        if (app) {
            app->SmtpSettings().m_strServer = formerServer;
            app->SmtpSettings().m_strUserName = formerUser;
            app->SmtpSettings().m_strPassword = formerPassword;
        }
        CProgramFrameFixture::TearDown();
    }
    /// The organisation's "E-mail" field made an e-mail field and the primary address, as
    /// Define Fields with its "E-mail Format" does.
    void MakeMailFieldPrimary()
    {
        CCmnFieldDefList list(document->GetProject());
        CCmnFieldDef *mail = list.FindByName(QStringLiteral("E-mail"));
        ASSERT_NE(mail, nullptr);
        mail->SetSchema(kMailSchema);
        CFieldDefStyleProp *style = nmDefineFields::StyleOf(*mail);
        ASSERT_NE(style, nullptr);
        style->m_flags |= nmDefineFields::kPrimaryMailFlag;
        style->m_members |= CFieldDefStyle::mMailOption;
        mail->SetChangedFlag();
        ASSERT_EQ(document->GetModel().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    }
    static constexpr std::int32_t kMailSchema = 0xD01;
    /// The first `count` record boxes of the view's chart.
    std::vector<CPosition *> RecordBoxes(std::size_t count) const
    {
        std::vector<CPosition *> boxes;
        auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(view->GetXChart()));
        if (!chart)
            return boxes;
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                if (box.IsRecordBox() && boxes.size() < count)
                    boxes.push_back(&box);
            },
            false, false);
        return boxes;
    }
    /// Selects `boxes` as a click with Ctrl on each does.
    void Select(const std::vector<CPosition *> &boxes)
    {
        CZTElementList list;
        for (CPosition *box : boxes)
            if (CZTGroupBox *node = CControllerChart::FindBox(view, box))
                list.AddTail(node);
        view->SelectElements(list, true);
    }
    /// The e-mail value of the person of `box`, read by the field's name.
    QString MailOf(CPosition *box) const
    {
        return ValueOf(box, CChartMailAddress::PrimaryEmailIdOf(document->GetProject()));
    }
    /// The text value of the person of `box` in the field `id`.
    QString ValueOf(CPosition *box, long id) const
    {
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return {};
        auto *own = static_cast<XObj *>(person.Get())->AsDataUnknown()->AsPerson();
        XPtr<XObj> held;
        if (!own || id < 0 || !own->GetFieldValue(int(id), &held) || !held)
            return {};
        XVariant text;
        auto *value = dynamic_cast<XChFieldVal *>(held.Get());
        return value && value->AsDataUnknown()->GetValue(text) ? text.GetText() : QString();
    }
    /// Sends E-mail Group through the main window with the dialog answered by `answer`.
    void Send(const std::function<void(MailAddress::CSendToDlg &)> &answer)
    {
        prompter.OnModal([answer](QDialog &dialog) {
            auto *sendTo = dynamic_cast<MailAddress::CSendToDlg *>(&dialog);
            ASSERT_NE(sendTo, nullptr);
            answer(*sendTo);
        });
        ASSERT_TRUE(main->SendCommand(nmCommand::kEMailGroup));
    }
    /// Creates a group of the people of `department` through the chart window's Create
    /// Group, shown in the chart.
    void ShowDepartmentGroup(const QString &department)
    {
        prompter.OnModal([department](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGroupDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            CExpressionCtrl *editor = sheet->ExpressionPage()->Editor();
            ASSERT_NE(editor, nullptr);
            sheet->ExpressionPage()->ViewGroupCheck()->setChecked(true);
            editor->manualButton()->click();
            editor->manualText()->setText(QStringLiteral("[Department] = \"%1\"").arg(department));
            sheet->accept();
        });
        ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kCreateGroup));
        XPtr<XObj> shown;
        ASSERT_TRUE(view->GetXChart()->GetOwnGroupExpr(&shown) && shown);
    }
    bool WaitForRecord() const
    {
        return zt::test::pumpEventsUntil([this] { return QFile::exists(recorded); }, 20000);
    }

    QTemporaryDir programFolder;
    QString recorded;
    CZentrelView *view = nullptr;
    QString formerServer;
    QString formerUser;
    QString formerPassword;
};

TEST_F(AppMailGroup, ThreeSelectedBoxesAreTheRecipientsAndTheAttachedCopyGoesAfterTheSend)
{
    EXPECT_LT(CChartMailAddress::PrimaryEmailIdOf(document->GetProject()), 0)
        << "a chart of text fields has no primary address";
    MakeMailFieldPrimary();
    ASSERT_GE(CChartMailAddress::PrimaryEmailIdOf(document->GetProject()), 0);
    const std::vector<CPosition *> boxes = RecordBoxes(3);
    ASSERT_EQ(boxes.size(), 3u);
    QStringList expected;
    for (CPosition *box : boxes)
        expected << MailOf(box);
    ASSERT_EQ(std::count_if(expected.begin(), expected.end(),
                            [](const QString &mail) { return mail.contains(u'@'); }),
              3);
    Select(boxes);
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 3);
    const bool modified = document->IsModified();
    const std::vector<QString> undoBefore = undoNames(document->GetProject());
    ASSERT_FALSE(undoBefore.empty()) << "the field definitions were one step";
    int shownRecipients = -1;
    bool attachOffered = false;
    Send([&](MailAddress::CSendToDlg &dialog) {
        shownRecipients = dialog.m_mailAddress->getAddrsCount(0);
        attachOffered = dialog.AttachBox() && dialog.AttachBox()->isVisibleTo(&dialog);
        dialog.AttachBox()->setChecked(true);
        dialog.accept();
    });
    EXPECT_EQ(shownRecipients, 3) << "the To field holds the three people";
    EXPECT_TRUE(attachOffered);
    ASSERT_TRUE(WaitForRecord());
    const SReadMessage message = readBlock(zt::test::readFile(recorded));
    ASSERT_TRUE(message.read);
    QStringList to = message.lists[0];
    to.sort();
    expected.sort();
    EXPECT_EQ(to, expected);
    EXPECT_EQ(message.sendMode, nmMail::kSendThroughClient);
    ASSERT_EQ(message.lists[3].size(), 1);
    const QString attachment = message.lists[3].front();
    EXPECT_EQ(message.lists[4], QStringList{QFileInfo(path).fileName()}) << "shown by its name";
    const QFileInfo where(attachment);
    EXPECT_EQ(where.absolutePath(), QFileInfo(CChartMailer::PrivateFolder()).absoluteFilePath());
    EXPECT_NE(where.fileName(), QFileInfo(path).fileName());
    EXPECT_FALSE(where.fileName().startsWith(QLatin1String("snd")));
    EXPECT_EQ(QFile::permissions(where.absolutePath()) & 0x0077, QFileDevice::Permissions())
        << "only the user may enter the folder";
    EXPECT_TRUE(zt::test::readFile(recorded + QStringLiteral(".ls")).contains(where.fileName().toUtf8()))
        << "the copy was there while the program read";
    const XPtr<CProject> copy =
        engineRead(app.get(), QDir(recorded + QStringLiteral(".copy")).filePath(where.fileName()));
    ASSERT_TRUE(copy) << "the attachment is a chart file";
    copy->ClearHistory(true, true);
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return !QFile::exists(attachment); }, 20000))
        << "the copy goes once the program has ended";
    EXPECT_EQ(document->IsModified(), modified);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(undoNames(document->GetProject()), undoBefore) << "writing the copy is no step";
}

TEST_F(AppMailGroup, WithNoBoxSelectedThePeopleOfTheShownGroupAreTheRecipients)
{
    MakeMailFieldPrimary();
    CCmnFieldDefList list(document->GetProject());
    CCmnFieldDef *departmentField = list.FindByName(QStringLiteral("Department"));
    ASSERT_NE(departmentField, nullptr);
    const long departmentId = departmentField->getId();
    // The department most of the chart's people work in, and their addresses.
    const std::vector<CPosition *> boxes = RecordBoxes(1000);
    std::map<QString, QStringList> byDepartment;
    for (CPosition *box : boxes)
        if (const QString mail = MailOf(box); mail.contains(u'@'))
            byDepartment[ValueOf(box, departmentId)] << mail;
    auto most = std::max_element(byDepartment.begin(), byDepartment.end(), [](auto &a, auto &b) {
        return a.second.size() < b.second.size();
    });
    ASSERT_NE(most, byDepartment.end());
    ASSERT_FALSE(most->first.isEmpty());
    QStringList expected = most->second;
    expected.removeDuplicates();
    expected.sort();
    ASSERT_GE(expected.size(), 2) << "a group of several people";
    ASSERT_GE(byDepartment.size(), 2u) << "people outside the group too";

    struct Row
    {
        const char *what;
        bool groupShown;
        bool selectOne;
    };
    const Row rows[] = {
        {"no group shown, nothing selected: no recipient", false, false},
        {"the group shown, nothing selected: its people", true, false},
        {"the group shown, one box selected: that box's person", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.groupShown)
            ShowDepartmentGroup(most->first);
        view->ClearSelection(true, true, true);
        if (row.selectOne)
            Select({boxes.front()});
        ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), row.selectOne ? 1 : 0);
        QStringList shown;
        Send([&](MailAddress::CSendToDlg &dialog) {
            MailAddress::AddrBitList bits;
            dialog.m_mailAddress->getAddrs(&bits, 0);
            for (const MailAddress::IAddrBit *bit : bits) {
                QString text;
                bit->GetAddressString(text);
                shown << text;
            }
            MailAddress::DeleteAddrBits(bits);
            dialog.reject();
        });
        shown.sort();
        if (row.selectOne)
            EXPECT_EQ(shown, QStringList{MailOf(boxes.front())});
        else if (row.groupShown)
            EXPECT_EQ(shown, expected) << "each of the group's people once";
        else
            EXPECT_TRUE(shown.isEmpty());
    }
    checkedPrompts = prompter.Prompts().size();
}

TEST_F(AppMailGroup, CancelTheServerWithoutSettingAndNoRecipientSendNothing)
{
    struct Row
    {
        const char *what;
        bool select;
        std::function<void(MailAddress::CSendToDlg &)> answer;
        bool told;
    };
    const Row rows[] = {
        {"cancelled", true,
         [](MailAddress::CSendToDlg &dialog) { dialog.reject(); }, false},
        {"the mail server chosen, its setting then emptied", true,
         [this](MailAddress::CSendToDlg &dialog) {
             ASSERT_TRUE(dialog.SmtpRadio()->isEnabled());
             dialog.SmtpRadio()->click();
             app->SmtpSettings().m_strServer.clear();
             dialog.accept();
         },
         false},
        {"no box selected and no address typed", false,
         [](MailAddress::CSendToDlg &dialog) { dialog.accept(); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        app->SmtpSettings().m_strServer = QStringLiteral("mail.example.org");
        Select(row.select ? RecordBoxes(2) : std::vector<CPosition *>{});
        const std::size_t promptsBefore = prompter.Prompts().size();
        Send(row.answer);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFile::exists(recorded)) << "nothing reached the mail-sending program";
        EXPECT_TRUE(QDir(CChartMailer::PrivateFolder()).isEmpty()) << "no copy was left";
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), promptsBefore + (row.told ? 1 : 0));
        if (row.told) {
            EXPECT_EQ(prompts.back().text, clientString(CAppMailGroupCommand::kNoRecipientText));
        }
        checkedPrompts = prompts.size();
    }
}

TEST_F(AppMailGroup, AServerThatTakesAUserNameWithNoPasswordKeptAsksForOneForThisMailOnly)
{
    MakeMailFieldPrimary();
    struct Row
    {
        const char *what;
        const char *user;
        const char *kept;  ///< the password the options hold
        const char *typed; ///< typed into the prompt, then Return; none: Escape
        bool asked;
        const char *sent; ///< the password the mail went with; none: nothing sent
    };
    const Row rows[] = {
        {"typed and Return", "kim", "", "Kw-7 pass", true, "Kw-7 pass"},
        {"Return without typing", "kim", "", "", true, ""},
        {"Escape", "kim", "", nullptr, true, nullptr},
        {"a password kept", "kim", "kept-1", nullptr, false, "kept-1"},
        {"no user name", "", "", nullptr, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(recorded);
        app->SmtpSettings().m_strServer = QStringLiteral("mail.example.org");
        app->SmtpSettings().m_strUserName = QString::fromUtf8(row.user);
        app->SmtpSettings().m_strPassword = QString::fromUtf8(row.kept);
        Select(RecordBoxes(2));
        int asked = 0;
        QString title;
        bool hidden = false;
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *sendTo = dynamic_cast<MailAddress::CSendToDlg *>(&dialog)) {
                sendTo->SmtpRadio()->click();
                sendTo->accept();
                return;
            }
            auto *prompt = dynamic_cast<CPwdDlg *>(&dialog);
            ASSERT_NE(prompt, nullptr) << "only the password prompt follows the send-to dialog";
            ++asked;
            title = prompt->windowTitle();
            hidden = prompt->PasswordEdit()->echoMode() == QLineEdit::Password;
            prompt->PasswordEdit()->setFocus();
            if (!row.typed) {
                QTest::keyClick(prompt->PasswordEdit(), Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(prompt->PasswordEdit(), QString::fromUtf8(row.typed));
            QTest::keyClick(prompt->PasswordEdit(), Qt::Key_Return);
        });
        ASSERT_TRUE(main->SendCommand(nmCommand::kEMailGroup));
        EXPECT_EQ(asked, row.asked ? 1 : 0);
        if (row.asked) {
            EXPECT_EQ(title, QStringLiteral("Enter E-mail Password"));
            EXPECT_TRUE(hidden) << "the typed characters are hidden";
        }
        if (!row.sent) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(QFile::exists(recorded)) << "nothing reached the mail-sending program";
            EXPECT_TRUE(zt::test::pumpEventsUntil(
                [] { return QDir(CChartMailer::PrivateFolder()).isEmpty(); }, 20000));
        } else {
            ASSERT_TRUE(WaitForRecord());
            const SReadMessage message = readBlock(zt::test::readFile(recorded));
            ASSERT_TRUE(message.read);
            EXPECT_EQ(message.sendMode, nmMail::kSendThroughSmtp);
            CSmtpProp sent;
            ASSERT_GT(sent.SetRecord(SmtpCodecBytes(message.settings.toLatin1())), 0);
            EXPECT_EQ(sent.m_strUserName, QString::fromUtf8(row.user));
            EXPECT_EQ(sent.m_strPassword, QString::fromUtf8(row.sent));
        }
        EXPECT_EQ(app->SmtpSettings().m_strPassword, QString::fromUtf8(row.kept))
            << "the options keep no typed password";
        EXPECT_TRUE(zt::test::pumpEventsUntil(
            [] { return QDir(CChartMailer::PrivateFolder()).isEmpty(); }, 20000));
    }
}

} // namespace kvx::test::AppMailGroupTest
