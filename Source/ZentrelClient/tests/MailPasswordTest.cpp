// Where the mail password is kept: the desktop's keyring (a Secret Service of its own on a
// private session bus) or, with no session bus, sealed under the user's key file. Each run of
// the program is a process of its own (this test program started in the child mode below), so
// that "survives a restart" means a new process. No file under the settings folder may hold
// the password, its UTF-16 form or the codec's text of a record that carries it.

#include "ZentrelClient/tests/OptionsSupport.h"

#include "Platform/Secrets/KeyFileSeal.h"
#include "Platform/Secrets/SecretStore.h"
#include "ZentrelClient/App/SmtpProp.h"
#include "ZentrelClient/App/ZTOptions.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace kvx {
namespace {

constexpr const char *kChildAction = "ZT_MAIL_PASSWORD_CHILD";
constexpr const char *kChildResult = "ZT_MAIL_PASSWORD_RESULT";
constexpr const char *kChildConfig = "ZT_MAIL_PASSWORD_CONFIG";
const QString kPassword = QStringLiteral("Kw-7\u00e4r!pass");

/// The child: one run of the options. "save" types the password and saves with remember on;
/// "forget" saves with remember off; "resave" saves what it read; "load" only reads. Each
/// writes what it found.
TEST(MailPasswordChild, Run)
{
    const QString action = qEnvironmentVariable(kChildAction);
    if (action.isEmpty())
        GTEST_SKIP() << "run by the MailPassword tests in a process of its own";
    // The test program's start gave the child a settings folder of its own: the runs share one.
    zt::test::ScopedEnv settings("XDG_CONFIG_HOME", qgetenv(kChildConfig));
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                        QStringLiteral("Zentrel Password Tests"));
    CZTOptions options;
    options.LoadOptions();
    if (action == QLatin1String("save") || action == QLatin1String("forget")) {
        options.SetMailPassword(&kPassword);
        options.SetRememberPassword(action == QLatin1String("save"));
        options.SaveOptions();
    } else if (action == QLatin1String("resave")) {
        options.SaveOptions();
    }
    QString password;
    options.GetMailPassword(&password);
    QFile out(qEnvironmentVariable(kChildResult));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Append));
    out.write(QStringLiteral("%1 place=%2 password=%3 notes=%4 told=%5\n")
                  .arg(action)
                  .arg(int(options.PasswordKeeper().Place()))
                  .arg(password, options.LoadNotes().join(QLatin1Char('|')),
                       options.PasswordKeeper().PlaceText())
                  .toUtf8());
    zt::platform::setProfileRegistryKey({}, {});
}

class MailPassword : public ::testing::Test
{
protected:
    MailPassword()
    {
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QString::fromLatin1(kChildResult), results());
        env.insert(QString::fromLatin1(kChildConfig), config());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("GTEST_SHUFFLE"));
        // The keyring's libraries keep what they allocate until the process ends.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }

    QString config() const { return home.filePath(QStringLiteral("config")); }
    QString results() const { return home.filePath(QStringLiteral("results.txt")); }
    QString keyFile() const { return config() + QStringLiteral("/zentrel/secrets.key"); }

    /// The children's lines.
    QStringList Results() const
    {
        QFile in(results());
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    /// Runs `program` with `arguments` in the test's environment; its output.
    QString Run(const QString &program, const QStringList &arguments, int *exitCode)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    }

    /// A child run of `action` (without a session bus).
    QString RunChild(const QString &action, int *exitCode)
    {
        env.insert(QString::fromLatin1(kChildAction), action);
        return Run(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=MailPasswordChild.Run")}, exitCode);
    }

    /// No file under the settings folder holds the password in any form the program has.
    void ExpectNoPasswordInFiles() const
    {
        const QByteArray utf16(reinterpret_cast<const char *>(kPassword.utf16()),
                               kPassword.size() * 2);
        CSmtpProp carried;
        carried.m_strPassword = kPassword;
        carried.m_bRememberPassword = true;
        for (const QByteArray &form :
             {kPassword.toUtf8(), utf16, SmtpCodecText(utf16),
              SmtpCodecText(carried.Record()).mid(24, 15)}) {
            EXPECT_EQ(test::FilesHolding(config(), form), QStringList()) << form.toStdString();
        }
    }

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

TEST_F(MailPassword, WithoutASessionBusItIsSealedUnderAKeyFileAndSurvivesARestart)
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=%1/no-bus").arg(home.path()));
    int code = 0;
    QString output = RunChild(QStringLiteral("save"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("sealed under your key"))) << output.toStdString();
    output = RunChild(QStringLiteral("load"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    const QStringList lines = Results();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("save place=2 password=%1 ").arg(kPassword)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("load place=2 password=%1 notes= told=No "
                                                   "keyring answered")
                                        .arg(kPassword)))
        << lines[1].toStdString();
    const QFileInfo key(keyFile());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), zt::platform::KeyFileSeal::kKeyLength);
    EXPECT_EQ(key.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner |
                                    QFile::WriteOwner),
              QFile::Permissions());
    ExpectNoPasswordInFiles();

    // Remember password off: nothing is kept any more, and the next run reads none.
    output = RunChild(QStringLiteral("forget"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    output = RunChild(QStringLiteral("load"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    ASSERT_EQ(Results().size(), 4);
    EXPECT_TRUE(Results()[3].startsWith(QStringLiteral("load place=0 password= notes= ")))
        << Results()[3].toStdString();
}

TEST_F(MailPassword, AMissingOrDamagedKeyLeavesThePasswordEmptyAndTheRestLoaded)
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=%1/no-bus").arg(home.path()));
    int code = 0;
    const QString output = RunChild(QStringLiteral("save"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    const QByteArray key = zt::test::readFile(keyFile());
    ASSERT_EQ(key.size(), zt::platform::KeyFileSeal::kKeyLength);
    QByteArray otherKey = key;
    otherKey[0] = char(otherKey[0] ^ 1);
    struct Case
    {
        const char *what;
        QByteArray key; ///< empty: the file is removed
    };
    const Case cases[] = {{"missing", {}}, {"short", key.left(10)}, {"another key", otherKey}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(keyFile());
        if (!c.key.isEmpty()) {
            ASSERT_TRUE(zt::test::writeFile(keyFile(), c.key));
        }
        QFile::setPermissions(keyFile(), QFile::ReadOwner | QFile::WriteOwner);
        zt::test::ScopedEnv settings("XDG_CONFIG_HOME", config().toLocal8Bit());
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Password Tests"));
        zt::platform::writeProfileInt(QStringLiteral("Options"), QStringLiteral("ZTUIStyle"), 2);
        CZTOptions options;
        options.LoadOptions();
        QString password;
        options.GetMailPassword(&password);
        EXPECT_TRUE(password.isEmpty());
        ASSERT_EQ(options.LoadNotes().size(), 1);
        EXPECT_TRUE(options.LoadNotes()[0].startsWith(QStringLiteral("The mail password could not")));
        EXPECT_TRUE(options.GetRememberPassword());
        EXPECT_EQ(options.GetUIStyle(), 2);
        zt::platform::setProfileRegistryKey({}, {});
    }
}

TEST_F(MailPassword, APlainRecordOfAnEarlierProgramLoadsAndIsSealedAtTheNextSave)
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=%1/no-bus").arg(home.path()));
    CSmtpProp legacy;
    legacy.m_strServer = QStringLiteral("mail.example.org");
    legacy.m_strPassword = kPassword;
    legacy.m_bRememberPassword = true;
    {
        zt::test::ScopedEnv settings("XDG_CONFIG_HOME", config().toLocal8Bit());
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Password Tests"));
        zt::platform::writeProfileString(
            QStringLiteral("Options"), QStringLiteral("SmtpData"),
            QString::fromLatin1(SmtpCodecText(legacy.Record())));
        zt::platform::setProfileRegistryKey({}, {});
    }
    int code = 0;
    // A run that only reads, then saves as the exit does.
    QString output = RunChild(QStringLiteral("load"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    output = RunChild(QStringLiteral("load"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    const QStringList lines = Results();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("load place=0 password=%1 ").arg(kPassword)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("load place=0 password=%1 ").arg(kPassword)))
        << lines[1].toStdString();
    // The child that saves moves the password out of the record.
    output = RunChild(QStringLiteral("resave"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    output = RunChild(QStringLiteral("load"), &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(Results().last().startsWith(QStringLiteral("load place=2 password=%1 ").arg(kPassword)))
        << Results().last().toStdString();
    ExpectNoPasswordInFiles();
}

TEST_F(MailPassword, TheDesktopKeyringKeepsItAcrossARestartWhereTheSecretToolFindsIt)
{
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("secret-tool"));
    ASSERT_FALSE(session.isEmpty() || daemon.isEmpty() || tool.isEmpty())
        << "scripts/install-deps.sh installs dbus-bin, gnome-keyring and libsecret-tools";
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("ZT_TEST_BINARY"), QCoreApplication::applicationFilePath());
    env.insert(QStringLiteral("ZT_SECRET_KEY"),
               zt::platform::SecretStore::keyringKey(QStringLiteral("SMTP password")));
    // One session: the keyring unlocked with a password of the test's, then three runs of the
    // program and the desktop's own look-ups between them.
    const QString script = QStringLiteral(
        "printf 'keyring-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
        "|| exit 10\n"
        "run() { ZT_MAIL_PASSWORD_CHILD=$1 \"$ZT_TEST_BINARY\" "
        "--gtest_filter=MailPasswordChild.Run || exit $2; }\n"
        "run save 11\n"
        "run load 12\n"
        "secret-tool lookup server zentrel user \"$ZT_SECRET_KEY\" > \"$HOME/lookup-1\" || exit 13\n"
        "run forget 14\n"
        "if secret-tool lookup server zentrel user \"$ZT_SECRET_KEY\"; then exit 15; fi\n"
        "run load 16\n");
    int code = 0;
    const QString output =
        Run(session, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script},
            &code);
    ASSERT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("kept in the desktop's keyring")))
        << output.toStdString();
    const QStringList lines = Results();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("save place=1 password=%1 ").arg(kPassword)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("load place=1 password=%1 notes= told=The "
                                                   "mail password is kept in the desktop's")
                                        .arg(kPassword)))
        << lines[1].toStdString();
    EXPECT_EQ(QString::fromUtf8(zt::test::readFile(home.filePath(QStringLiteral("lookup-1")))),
              kPassword);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("load place=0 password= notes= ")))
        << lines[3].toStdString();
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
    ExpectNoPasswordInFiles();
}

} // namespace
} // namespace kvx
