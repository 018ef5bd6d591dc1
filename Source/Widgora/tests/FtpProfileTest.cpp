// "FTP Properties": profiles saved, chosen and deleted through the dialog, the legacy file read
// and carried into the current one, the addresses and port the callers read, a preset
// address, the checks that keep the dialog open, a saved password kept out of the file, and
// a damaged file reported with the profiles before the damage kept.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Secrets/SecretStore.h"
#include "Widgora/Ftp/FtpProfileDlg.h"
#include "Widgora/Ftp/FtpProfileFile.h"
#include "Widgora/Ftp/FtpProfileList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace kvx::test::FtpProfileTest {

/// A profile as the user types it.
struct SProfile
{
    QString name;
    QString host;
    QString user;
    QString password;
    bool anonymous = false;
    bool savePassword = true;
    int port = -1; ///< -1: the port check off
    int type = 0;
};

class FtpProfile : public ::testing::Test
{
protected:
    QString Home(const QString &name) const { return QDir(home.path()).filePath(name); }
    CFtpProfileFile File() const
    {
        return CFtpProfileFile(zt::platform::SecretStore(QStringLiteral("zentrel-tests"),
                                                         Home(QStringLiteral("key")), 1000));
    }
    /// A dialog as the publish commands make it, keeping its list in the test's folders.
    IFtpConnect *Make(bool fileRequired = false)
    {
        IFtpConnect *connect = g_fnCreateFtpConnection(fileRequired, true, nullptr, 290);
        static_cast<CFtpProfile *>(connect)->SetProfileFile(File());
        return connect;
    }
    /// Shows a new dialog over `address`; `drive` works it and ends it; the result.
    int Show(const std::function<void(CFtpProfile &)> &drive, const QString &address = {},
             IFtpConnect **kept = nullptr)
    {
        IFtpConnect *connect = Make();
        prompter.OnModal([&](QDialog &shown) { drive(dynamic_cast<CFtpProfile &>(shown)); });
        const int result = connect->ShowDialog(address);
        if (kept)
            *kept = connect;
        else
            connect->Release();
        return result;
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }
    static void Tick(QCheckBox *check, bool on)
    {
        if (check->isChecked() != on)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    }
    static void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    /// "&New", the fields typed, "&Apply".
    static void Enter(CFtpProfile &dialog, const SProfile &profile)
    {
        Click(dialog.NewButton());
        dialog.NameBox()->setEditText(profile.name);
        Type(dialog.HostEdit(), profile.host);
        Type(dialog.UserEdit(), profile.user);
        Type(dialog.PasswordEdit(), profile.password);
        Tick(dialog.AnonymousCheck(), profile.anonymous);
        Tick(dialog.SavePasswordCheck(), profile.savePassword);
        Tick(dialog.PortCheck(), profile.port >= 0);
        if (profile.port >= 0)
            Type(dialog.PortEdit(), QString::number(profile.port));
        dialog.ConnectionList()->setCurrentIndex(profile.type);
        emit dialog.ConnectionList()->activated(profile.type);
    }
    /// Saves `profile` through the dialog and accepts it.
    void Save(const SProfile &profile)
    {
        EXPECT_EQ(Show([&](CFtpProfile &dialog) {
                      Enter(dialog, profile);
                      Click(dialog.ApplyButton());
                      Click(dialog.OkButton());
                  }),
                  1);
    }
    QByteArray FileBytes() const
    {
        QFile file(CFtpProfileFile::CurrentPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    zt::test::ScopedEnv data{"XDG_DATA_HOME", Home(QStringLiteral("data")).toLocal8Bit()};
    zt::test::ScopedEnv machine{"ZT_MACHINE_CONFIG_DIR",
                                Home(QStringLiteral("machine")).toLocal8Bit()};
    // No keyring answers: passwords are sealed under the test's key file.
    zt::test::ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS",
                            ("unix:path=" + Home(QStringLiteral("no-bus"))).toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
};

TEST_F(FtpProfile, WithoutAFileTheListIsEmptyAndOkMakesTheFile)
{
    ASSERT_FALSE(QFile::exists(CFtpProfileFile::CurrentPath()));
    int names = -1;
    EXPECT_EQ(Show([&](CFtpProfile &dialog) {
                  names = dialog.NameBox()->count();
                  Type(dialog.HostEdit(), QStringLiteral("ftp.example.org"));
                  Click(dialog.OkButton());
              }),
              1);
    EXPECT_EQ(names, 0);
    EXPECT_TRUE(QFile::exists(CFtpProfileFile::CurrentPath()));
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(FtpProfile, TheLegacyFileIsReadAsPlainFtpOnPort21AndCarriedIntoTheCurrentFile)
{
    QDir().mkpath(Home(QStringLiteral("machine")));
    {
        QFile legacy(CFtpProfileFile::LegacyPath());
        ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
        zt::platform::Archive archive(legacy, zt::platform::Archive::Mode::Store);
        archive << std::int32_t(1) << QStringLiteral("Old") << QStringLiteral("old.example.org/pub")
                << QStringLiteral("olga") << QStringLiteral("legacy-secret") << std::int32_t(0)
                << std::int32_t(1) << std::int32_t(0) << std::int32_t(1);
    }
    struct SShown
    {
        QString name, host, user, password, connection, port;
        bool portChecked = true;
    } shown;
    auto look = [&](CFtpProfile &dialog) {
        shown = {dialog.NameBox()->currentText(), dialog.HostEdit()->text(),
                 dialog.UserEdit()->text(),       dialog.PasswordEdit()->text(),
                 dialog.ConnectionList()->currentText(), dialog.PortEdit()->text(),
                 dialog.PortCheck()->isChecked()};
    };
    EXPECT_EQ(Show([&](CFtpProfile &dialog) {
                  look(dialog);
                  Click(dialog.OkButton());
              }),
              1);
    EXPECT_EQ(shown.name, QStringLiteral("Old"));
    EXPECT_EQ(shown.host, QStringLiteral("old.example.org/pub"));
    EXPECT_EQ(shown.user, QStringLiteral("olga"));
    EXPECT_EQ(shown.password, QStringLiteral("legacy-secret"));
    EXPECT_EQ(shown.connection, QStringLiteral("Simple FTP"));
    EXPECT_EQ(shown.port, QStringLiteral("21"));
    EXPECT_FALSE(shown.portChecked);
    // The current file holds the profile now, its readable password sealed.
    const QByteArray bytes = FileBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(QByteArray("l\0e\0g\0a\0c\0y\0-\0s", 16)));
    QFile::remove(CFtpProfileFile::LegacyPath());
    Show([&](CFtpProfile &dialog) {
        look(dialog);
        Click(dialog.OkButton());
    });
    EXPECT_EQ(shown.name, QStringLiteral("Old"));
    EXPECT_EQ(shown.password, QStringLiteral("legacy-secret"));
}

TEST_F(FtpProfile, TheProfileLastAcceptedOpensAndASavedPasswordNeverReachesTheFile)
{
    Save({QStringLiteral("Alpha"), QStringLiteral("alpha.example.org"), QStringLiteral("al"),
          QStringLiteral("alpha-pass-1"), false, true, 2121, 1});
    Save({QStringLiteral("Beta"), QStringLiteral("beta.example.org/site"), QStringLiteral("be"),
          QStringLiteral("beta-pass-2"), false, true});
    const QByteArray bytes = FileBytes();
    for (const char *password : {"alpha-pass-1", "beta-pass-2"}) {
        const QString text = QString::fromLatin1(password);
        EXPECT_FALSE(bytes.contains(text.toUtf8())) << password;
        EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(text.utf16()),
                                               text.size() * 2)))
            << password;
    }
    QString name, password;
    IFtpConnect *accepted = nullptr;
    EXPECT_EQ(Show(
                  [&](CFtpProfile &dialog) {
                      name = dialog.NameBox()->currentText();
                      password = dialog.PasswordEdit()->text();
                      dialog.NameBox()->setCurrentIndex(0); // Alpha sorts first
                      emit dialog.NameBox()->activated(0);
                      Click(dialog.OkButton());
                  },
                  {}, &accepted),
              1);
    EXPECT_EQ(name, QStringLiteral("Beta"));
    EXPECT_EQ(password, QStringLiteral("beta-pass-2"));
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->GetHostName(), QStringLiteral("alpha.example.org"));
    EXPECT_EQ(accepted->GetConnectUrl(), QStringLiteral("ftp://al:alpha-pass-1@alpha.example.org"));
    EXPECT_EQ(accepted->GetLocationUrl(), QStringLiteral("ftp://alpha.example.org"));
    EXPECT_EQ(accepted->GetPort(), 2121);
    EXPECT_EQ(accepted->GetConnectionType(), int(EFtpConnectionType::ExplicitSsl));
    accepted->Release();
}

TEST_F(FtpProfile, TheAddressesAndThePortTheCallersRead)
{
    struct SRow
    {
        const char *what;
        SProfile typed;
        const char *connectUrl;
        int port;
    };
    const SRow rows[] = {
        {"anonymous with text left in user and password",
         {QStringLiteral("A"), QStringLiteral("host.example.org"), QStringLiteral("left"),
          QStringLiteral("over"), true, false},
         "ftp://host.example.org", -1},
        {"a user without a password",
         {QStringLiteral("B"), QStringLiteral("host.example.org"), QStringLiteral("anna"), {},
          false, false},
         "ftp://anna@host.example.org", -1},
        {"the port check on",
         {QStringLiteral("C"), QStringLiteral("host.example.org/www"), QStringLiteral("anna"),
          QStringLiteral("pw"), false, false, 2121},
         "ftp://anna:pw@host.example.org/www", 2121},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        IFtpConnect *accepted = nullptr;
        Show(
            [&](CFtpProfile &dialog) {
                Enter(dialog, row.typed);
                Click(dialog.OkButton());
            },
            {}, &accepted);
        EXPECT_EQ(accepted->GetConnectUrl(), QString::fromLatin1(row.connectUrl));
        EXPECT_EQ(accepted->GetPort(), row.port);
        if (row.typed.anonymous) {
            EXPECT_TRUE(accepted->GetUserName().isEmpty());
            EXPECT_TRUE(accepted->GetPassword().isEmpty());
        }
        accepted->Release();
    }
}

TEST_F(FtpProfile, APresetAddressChoosesItsProfileOrFillsTheFields)
{
    Save({QStringLiteral("Site"), QStringLiteral("site.example.org/www"), QStringLiteral("anna"),
          QStringLiteral("old-pass"), false, true});
    Save({QStringLiteral("Other"), QStringLiteral("other.example.org"), QStringLiteral("olaf"),
          QStringLiteral("x"), false, true});
    QString name, password;
    bool savePassword = false;
    auto look = [&](CFtpProfile &dialog) {
        name = dialog.NameBox()->currentText();
        password = dialog.PasswordEdit()->text();
        savePassword = dialog.SavePasswordCheck()->isChecked();
        Click(dialog.OkButton());
    };
    Show(look, QStringLiteral("ftp://anna:new-pass@site.example.org/www"));
    EXPECT_EQ(name, QStringLiteral("Site"));
    EXPECT_EQ(password, QStringLiteral("new-pass"));
    QString host;
    Show(
        [&](CFtpProfile &dialog) {
            host = dialog.HostEdit()->text();
            look(dialog);
        },
        QStringLiteral("ftp://nina:pw@unknown.example.org/"));
    EXPECT_EQ(host, QStringLiteral("unknown.example.org")); // a path of slashes is no folder
    EXPECT_EQ(password, QStringLiteral("pw"));
    EXPECT_TRUE(savePassword);
}

TEST_F(FtpProfile, TheChecksKeepTheDialogOpenOnTheirField)
{
    Save({QStringLiteral("Profile1"), QStringLiteral("one.example.org"), QStringLiteral("u"),
          QStringLiteral("p"), false, true});
    const std::size_t before = prompter.Prompts().size();
    struct SRow
    {
        const char *what;
        SProfile typed;
        const char *message; ///< null: saved without a question
    };
    const SRow rows[] = {
        {"no name", {{}, QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("p")},
         "Please enter a profile name."},
        {"no host", {QStringLiteral("N"), {}, QStringLiteral("u"), QStringLiteral("p")},
         "Please enter full information"},
        {"no password", {QStringLiteral("N"), QStringLiteral("h"), QStringLiteral("u"), {}},
         "Please enter full information"},
        {"a name beside a longer one",
         {QStringLiteral("Pro"), QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("p")},
         nullptr},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        const std::size_t asked = prompter.Prompts().size();
        bool stayedOpen = false;
        Show([&](CFtpProfile &dialog) {
            Enter(dialog, row.typed);
            Click(dialog.ApplyButton());
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        EXPECT_TRUE(stayedOpen);
        const auto prompts = prompter.Prompts();
        if (row.message) {
            ASSERT_EQ(prompts.size(), asked + 1);
            EXPECT_EQ(prompts.back().text, QString::fromLatin1(row.message));
            EXPECT_EQ(prompts.back().caption, QStringLiteral("Session Profile"));
        } else {
            EXPECT_EQ(prompts.size(), asked);
        }
    }
    EXPECT_GT(prompter.Prompts().size(), before);
    // "Pro" was saved beside "Profile1" (Cancel writes the list after a save).
    int names = 0;
    Show([&](CFtpProfile &dialog) {
        names = dialog.NameBox()->count();
        dialog.reject();
    });
    EXPECT_EQ(names, 2);
}

TEST_F(FtpProfile, DeleteAsksAndRemovesTheProfileFromTheFile)
{
    Save({QStringLiteral("Gone"), QStringLiteral("g.example.org"), QStringLiteral("u"),
          QStringLiteral("p")});
    Save({QStringLiteral("Kept"), QStringLiteral("k.example.org"), QStringLiteral("u"),
          QStringLiteral("p")});
    prompter.Script({zt::platform::IDYES});
    QString shownAfter;
    Show([&](CFtpProfile &dialog) {
        dialog.NameBox()->setCurrentIndex(0);
        emit dialog.NameBox()->activated(0);
        Click(dialog.DeleteButton());
        shownAfter = dialog.NameBox()->currentText();
        dialog.reject();
    });
    EXPECT_EQ(shownAfter, QStringLiteral("Kept"));
    EXPECT_EQ(prompter.Prompts().back().text,
              QStringLiteral("Are you sure, you want to delete this item"));
    QStringList names;
    Show([&](CFtpProfile &dialog) {
        for (int i = 0; i < dialog.NameBox()->count(); ++i)
            names << dialog.NameBox()->itemText(i);
        dialog.reject();
    });
    EXPECT_EQ(names, QStringList{QStringLiteral("Kept")});
}

TEST_F(FtpProfile, AFileCutAnywhereIsReportedAndTheProfilesBeforeTheCutStay)
{
    Save({QStringLiteral("First"), QStringLiteral("one.example.org"), QStringLiteral("u"),
          QStringLiteral("p")});
    Save({QStringLiteral("Second"), QStringLiteral("two.example.org"), QStringLiteral("u"),
          QStringLiteral("p")});
    const QByteArray whole = FileBytes();
    ASSERT_GT(whole.size(), 40);
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        {
            QFile file(CFtpProfileFile::CurrentPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(whole.left(length));
        }
        FTPInfo list;
        QString error;
        ASSERT_EQ(File().Load(list, error), CFtpProfileFile::ELoad::Damaged);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_LE(list.Profiles().size(), 2u);
        for (const auto &profile : list.Profiles())
            EXPECT_TRUE(profile->m_strName == QStringLiteral("First") ||
                        profile->m_strName == QStringLiteral("Second"));
    }
    // In the dialog: the error with the caption, and the dialog goes on.
    {
        QFile file(CFtpProfileFile::CurrentPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(whole.size() - 3));
    }
    int names = -1;
    Show([&](CFtpProfile &dialog) {
        names = dialog.NameBox()->count();
        dialog.reject();
    });
    EXPECT_EQ(names, 1);
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().caption, QStringLiteral("Session Profile"));
    EXPECT_TRUE(prompter.Prompts().back().text.contains(QStringLiteral("damaged")));
}

} // namespace kvx::test::FtpProfileTest
