// The program's own registration with the desktop, as a user runs it: `zentrel -Register`
// writes for that user the same desktop entry and MIME package that the package installs for
// everyone (one set of MIME types: charts, templates, viewer files and XML chart documents),
// so that the user's entry never hides types the system's names; `-Unregister` takes them
// away again.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelDesktopTest {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int runProgram(const QTemporaryDir &home, const QStringList &arguments, QByteArray *errors)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    program.setProcessEnvironment(env);
    program.start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), arguments);
    if (!program.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = program.readAllStandardError();
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

TEST(ZentrelDesktop, TheUsersRegistrationIsTheSystemsEntryWithEveryType)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QByteArray errors;
    ASSERT_EQ(runProgram(home, {QStringLiteral("-Register")}, &errors), 0) << errors.constData();

    // The build tree is laid out as the installed one: bin/ beside share/.
    const QDir share(QFileInfo(QString::fromLatin1(ZT_ZENTREL_PROGRAM)).absolutePath() +
                     QStringLiteral("/../share"));
    const QByteArray systemEntry =
        fileBytes(share.filePath(QStringLiteral("applications/zentrel.desktop")));
    const QByteArray systemTypes =
        fileBytes(share.filePath(QStringLiteral("mime/packages/zentrel.xml")));
    ASSERT_FALSE(systemEntry.isEmpty());
    ASSERT_FALSE(systemTypes.isEmpty());
    const QDir data(home.filePath(QStringLiteral("data")));
    EXPECT_EQ(fileBytes(data.filePath(QStringLiteral("applications/zentrel.desktop"))), systemEntry);
    EXPECT_EQ(fileBytes(data.filePath(QStringLiteral("mime/packages/zentrel.xml"))), systemTypes);
    for (const char *type : {"application/x-zentrel-chart;", "application/x-zentrel-template;",
                             "application/x-zentrel-viewer;", "application/x-zentrel-chart-xml;"})
        EXPECT_TRUE(systemEntry.contains(type)) << type;
    EXPECT_FALSE(systemEntry.toLower().contains("veltrane")) << "one set of MIME type names";
    EXPECT_TRUE(systemTypes.contains("<glob pattern=\"*.ztml\""));
    const QByteArray defaults = fileBytes(home.filePath(QStringLiteral("config/mimeapps.list")));
    EXPECT_TRUE(defaults.contains("application/x-zentrel-chart-xml=zentrel.desktop;"));

    ASSERT_EQ(runProgram(home, {QStringLiteral("-Unregister")}, &errors), 0) << errors.constData();
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("applications/zentrel.desktop"))));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("mime/packages/zentrel.xml"))));
    EXPECT_FALSE(fileBytes(home.filePath(QStringLiteral("config/mimeapps.list"))).contains("zentrel"));
}

} // namespace kvx::test::ZentrelDesktopTest
