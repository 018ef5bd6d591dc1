// "FTP Properties" in real windows on an X server, against a local FTP server: a profile typed
// with its password and saved, the server's folders browsed to one that is selected (the
// dialog accepted with that folder), and a new dialog, as after a restart, showing the profile
// with its password again. Runs only on the xcb platform (ctest's WidgoraFtpWindow runs it
// under a virtual X server).

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Secrets/SecretStore.h"
#include "Widgora/Ftp/FtpList.h"
#include "Widgora/Ftp/FtpProfileDlg.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvx::test::FtpWindowTest {

class FtpWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R WidgoraFtpWindow)";
        }
        ASSERT_TRUE(server.start()) << server.errorText().toStdString();
        ASSERT_TRUE(QDir(server.rootFolder()).mkpath(QStringLiteral("site/www")));
    }
    IFtpConnect *Make()
    {
        IFtpConnect *connect = g_fnCreateFtpConnection(false, true, nullptr, 290);
        static_cast<CFtpProfile *>(connect)->SetProfileFile(CFtpProfileFile(
            zt::platform::SecretStore(QStringLiteral("zentrel-tests"),
                                      QDir(home.path()).filePath(QStringLiteral("key")), 1000)));
        return connect;
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QTemporaryDir home;
    zt::test::ScopedEnv data{"XDG_DATA_HOME", home.path().toLocal8Bit()};
    zt::test::ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS",
                            ("unix:path=" + home.path() + "/no-bus").toLocal8Bit()};
    zt::test::FtpTestServer server;
    zt::test::RecordingPrompter prompter;
};

TEST_F(FtpWindow, AProfileSavedWithItsPasswordBrowsesToAFolderAndComesBackAfterARestart)
{
    bool shownOnScreen = false;
    QString location;
    prompter.OnModal([&](QDialog &shown) {
        if (auto *browser = dynamic_cast<CFtpList *>(&shown)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(browser));
            QTreeWidget *list = browser->FolderList();
            const auto found = list->findItems(QStringLiteral("www"), Qt::MatchExactly);
            if (found.size() == 1) {
                const QPoint at = list->visualItemRect(found.front()).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                location = browser->LocationBox()->currentText();
                QTest::mouseClick(browser->SelectButton(), Qt::LeftButton);
            } else {
                ADD_FAILURE() << "the browser lists no www";
            }
            if (browser->isVisible())
                browser->reject();
            return;
        }
        auto &dialog = dynamic_cast<CFtpProfile &>(shown);
        shownOnScreen = QTest::qWaitForWindowExposed(&dialog);
        QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
        dialog.NameBox()->lineEdit()->setFocus();
        QTest::keyClicks(dialog.NameBox()->lineEdit(), QStringLiteral("Local"));
        Type(dialog.HostEdit(), QStringLiteral("127.0.0.1/site/"));
        Type(dialog.UserEdit(), server.user());
        Type(dialog.PasswordEdit(), server.password());
        QTest::mouseClick(dialog.PortCheck(), Qt::LeftButton, {}, QPoint(4, dialog.PortCheck()->height() / 2));
        Type(dialog.PortEdit(), QString::number(server.port()));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        if (dialog.isVisible())
            dialog.reject();
    });
    IFtpConnect *connect = Make();
    EXPECT_EQ(connect->ShowDialog({}), 1);
    EXPECT_TRUE(shownOnScreen);
    EXPECT_EQ(location, QStringLiteral("127.0.0.1/site/www/"));
    EXPECT_EQ(connect->GetHostName(), QStringLiteral("127.0.0.1/site/www/"));
    EXPECT_EQ(connect->GetConnectUrl(),
              QStringLiteral("ftp://%1:%2@127.0.0.1/site/www/").arg(server.user(), server.password()));
    connect->Release();
    for (const auto &prompt : prompter.Prompts())
        ADD_FAILURE() << prompt.text.toStdString();

    // A new dialog, as after a restart: the profile with its password.
    QString name, password;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CFtpProfile &>(shown);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        name = dialog.NameBox()->currentText();
        password = dialog.PasswordEdit()->text();
        dialog.reject();
    });
    connect = Make();
    EXPECT_EQ(connect->ShowDialog({}), 2);
    connect->Release();
    EXPECT_EQ(name, QStringLiteral("Local"));
    EXPECT_EQ(password, server.password());
}

} // namespace kvx::test::FtpWindowTest
