// The FTP folder browser of "FTP Properties" against a real local server: the folder a host
// text names opened, the root with its up button disabled, another location typed with Enter,
// the file mode's "&Select" giving the profile dialog its folder and file name, an Explicit
// SSL profile browsed over TLS from its first login byte, and a refused login told.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Secrets/SecretStore.h"
#include "Widgora/Ftp/FtpList.h"
#include "Widgora/Ftp/FtpProfileDlg.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvx::test::FtpListTest {

using zt::test::FtpTestServer;

class FtpList : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FtpTestServer::Options plain;
        plain.logCommands = true;
        plainServer() = std::make_unique<FtpTestServer>(plain);
        FtpTestServer::Options tls = plain;
        tls.tls = true;
        tlsServer() = std::make_unique<FtpTestServer>(tls);
        for (FtpTestServer *server : {plainServer().get(), tlsServer().get()}) {
            if (!server->start())
                continue;
            for (const char *folder : {"docs/a", "docs/b", "other/c"})
                QDir(server->rootFolder()).mkpath(QString::fromLatin1(folder));
        }
    }
    static void TearDownTestSuite()
    {
        plainServer().reset();
        tlsServer().reset();
    }
    static std::unique_ptr<FtpTestServer> &plainServer()
    {
        static std::unique_ptr<FtpTestServer> server;
        return server;
    }
    static std::unique_ptr<FtpTestServer> &tlsServer()
    {
        static std::unique_ptr<FtpTestServer> server;
        return server;
    }

    static QStringList Names(const CFtpList &browser)
    {
        QStringList names;
        for (int i = 0; i < browser.FolderList()->topLevelItemCount(); ++i)
            names << browser.FolderList()->topLevelItem(i)->text(0);
        return names;
    }
    static void Choose(CFtpList &browser, const QString &name)
    {
        const auto found = browser.FolderList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        browser.FolderList()->setCurrentItem(found.front());
    }
    static void DoubleClick(CFtpList &browser, const QString &name)
    {
        Choose(browser, name);
        QTreeWidget *list = browser.FolderList();
        const QRect at = list->visualItemRect(list->currentItem());
        // A double click as the mouse makes it: a press and release, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
    static void TypeLocation(CFtpList &browser, const QString &text)
    {
        QLineEdit *edit = browser.LocationBox()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    /// Shows "FTP Properties" with `host` typed for `server`'s user and port, presses
    /// "&Browse..." and lets `drive` work the browser (it ends it, or the test rejects it).
    int Browse(FtpTestServer &server, const QString &host, bool fileMode, int type,
               const std::function<void(CFtpList &)> &drive, IFtpConnect **kept = nullptr)
    {
        IFtpConnect *connect = g_fnCreateFtpConnection(fileMode, true, nullptr, 290);
        auto *dialog = static_cast<CFtpProfile *>(connect);
        dialog->SetProfileFile(CFtpProfileFile(zt::platform::SecretStore(
            QStringLiteral("zentrel-tests"), QDir(home.path()).filePath(QStringLiteral("key")),
            1000)));
        dialog->SetTrustedCertificates(server.certificateFile());
        prompter.OnModal([&](QDialog &shown) {
            if (auto *browser = dynamic_cast<CFtpList *>(&shown)) {
                browserShown = true;
                drive(*browser);
                if (browser->isVisible())
                    browser->reject();
                return;
            }
            auto &profile = dynamic_cast<CFtpProfile &>(shown);
            profile.HostEdit()->setText(host);
            profile.UserEdit()->setText(server.user());
            profile.PasswordEdit()->setText(password.isEmpty() ? server.password() : password);
            profile.PortCheck()->setChecked(true);
            emit profile.PortCheck()->clicked(true);
            profile.PortEdit()->setText(QString::number(server.port()));
            profile.ConnectionList()->setCurrentIndex(type);
            emit profile.ConnectionList()->activated(type);
            QTest::mouseClick(profile.BrowseButton(), Qt::LeftButton);
            if (profile.isVisible())
                profile.reject();
        });
        const int result = connect->ShowDialog({});
        if (kept)
            *kept = connect;
        else
            connect->Release();
        return result;
    }

    void SetUp() override
    {
        ASSERT_TRUE(plainServer()->isRunning()) << plainServer()->errorText().toStdString();
    }

    QTemporaryDir home;
    zt::test::ScopedEnv data{"XDG_DATA_HOME", home.path().toLocal8Bit()};
    zt::test::ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS",
                            ("unix:path=" + home.path() + "/no-bus").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    QString password;
    bool browserShown = false;
};

TEST_F(FtpList, AHostTextWithAFolderOpensThatFolderAndTheListWalksItsFolders)
{
    QString location, inA, backUp;
    QStringList names;
    bool upEnabled = false;
    bool selectInA = false;
    Browse(*plainServer(), QStringLiteral("127.0.0.1/docs\\"), false, 0, [&](CFtpList &browser) {
        location = browser.LocationBox()->currentText();
        names = Names(browser);
        upEnabled = browser.UpButton()->isEnabled();
        DoubleClick(browser, QStringLiteral("a"));
        inA = browser.LocationBox()->currentText();
        selectInA = browser.SelectButton()->isEnabled();
        QTest::mouseClick(browser.UpButton(), Qt::LeftButton);
        backUp = browser.LocationBox()->currentText();
    });
    EXPECT_TRUE(browserShown);
    EXPECT_EQ(location, QStringLiteral("127.0.0.1/docs/"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(upEnabled);
    EXPECT_EQ(inA, QStringLiteral("127.0.0.1/docs/a/"));
    EXPECT_TRUE(selectInA) << "the folder entered may be selected";
    EXPECT_EQ(backUp, QStringLiteral("127.0.0.1/docs/"));
}

TEST_F(FtpList, ATrailingSlashOpensTheRootWithTheUpButtonDisabled)
{
    QStringList names;
    bool upEnabled = true;
    bool atRoot = false;
    Browse(*plainServer(), QStringLiteral("127.0.0.1/"), false, 0, [&](CFtpList &browser) {
        names = Names(browser);
        upEnabled = browser.UpButton()->isEnabled();
        atRoot = browser.IsAtRoot();
    });
    EXPECT_TRUE(names.contains(QStringLiteral("docs")));
    EXPECT_TRUE(names.contains(QStringLiteral("other")));
    EXPECT_FALSE(upEnabled);
    EXPECT_TRUE(atRoot);
}

TEST_F(FtpList, AnotherLocationTypedWithEnterIsListedAndTheSameOneDoesNothing)
{
    QStringList other;
    qsizetype loginsBefore = 0, loginsAfterSame = 0, loginsAfterHost = 0;
    bool stillOpen = false;
    auto logins = [] { return plainServer()->commands().filter(QStringLiteral("USER")).size(); };
    Browse(*plainServer(), QStringLiteral("127.0.0.1/docs/"), false, 0, [&](CFtpList &browser) {
        loginsBefore = logins();
        TypeLocation(browser, QStringLiteral("127.0.0.1/docs/"));
        loginsAfterSame = logins();
        TypeLocation(browser, QStringLiteral("localhost/other/"));
        loginsAfterHost = logins();
        other = Names(browser);
        stillOpen = browser.isVisible();
    });
    EXPECT_EQ(loginsAfterSame, loginsBefore);
    EXPECT_EQ(loginsAfterHost, loginsBefore + 1); // the new host is connected to
    EXPECT_EQ(other, QStringList{QStringLiteral("c")});
    EXPECT_TRUE(stillOpen) << "Enter in the location box does not close the browser";
}

TEST_F(FtpList, AHostThatCannotBeReachedIsToldAndTheBrowserCloses)
{
    bool closed = false;
    Browse(*plainServer(), QStringLiteral("127.0.0.1/docs/"), false, 0, [&](CFtpList &browser) {
        // Nothing listens there on the server's port.
        TypeLocation(browser, QStringLiteral("127.0.0.2/docs/"));
        closed = !browser.isVisible();
    });
    EXPECT_TRUE(closed);
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().caption, QStringLiteral("FTP List"));
}

TEST_F(FtpList, InFileModeSelectGivesTheProfileItsFolderAndTheFileNameAlone)
{
    bool selectAtFirst = true;
    bool selectAfterChoosing = false;
    IFtpConnect *accepted = nullptr;
    const int result =
        Browse(*plainServer(), QStringLiteral("127.0.0.1/docs/"), true, 0,
               [&](CFtpList &browser) {
                   selectAtFirst = browser.SelectButton()->isEnabled();
                   Choose(browser, QStringLiteral("b"));
                   selectAfterChoosing = browser.SelectButton()->isEnabled();
                   browser.LocationBox()->setEditText(QStringLiteral("127.0.0.1/docs/plan.ztx"));
                   QTest::mouseClick(browser.SelectButton(), Qt::LeftButton);
               },
               &accepted);
    EXPECT_FALSE(selectAtFirst);
    EXPECT_TRUE(selectAfterChoosing);
    EXPECT_EQ(result, 1) << "Select accepts the profile dialog";
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->GetRemoteFileName(), QStringLiteral("plan.ztx"));
    EXPECT_EQ(accepted->GetHostName(), QStringLiteral("127.0.0.1/docs/"));
    EXPECT_EQ(accepted->GetPort(), int(plainServer()->port()));
    accepted->Release();
}

TEST_F(FtpList, AnExplicitSslProfileIsBrowsedOverTlsBeforeTheLogin)
{
    ASSERT_TRUE(tlsServer()->isRunning()) << tlsServer()->errorText().toStdString();
    QStringList names;
    Browse(*tlsServer(), QStringLiteral("127.0.0.1/docs/"), false, 1,
           [&](CFtpList &browser) { names = Names(browser); });
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const QStringList commands = tlsServer()->commands();
    const auto auth = commands.indexOf(QRegularExpression(QStringLiteral("AUTH .*")));
    const auto user = commands.indexOf(QRegularExpression(QStringLiteral("USER .*")));
    ASSERT_GE(auth, 0) << commands.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(user, 0);
    EXPECT_LT(auth, user);
}

TEST_F(FtpList, ARefusedLoginIsToldAndNoBrowserShows)
{
    password = QStringLiteral("wrong-password");
    Browse(*plainServer(), QStringLiteral("127.0.0.1/docs/"), false, 0, [](CFtpList &) {});
    EXPECT_FALSE(browserShown);
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().caption, QStringLiteral("Session Profile"));
    EXPECT_FALSE(prompter.Prompts().back().text.contains(QStringLiteral("wrong-password")));
}

} // namespace kvx::test::FtpListTest
