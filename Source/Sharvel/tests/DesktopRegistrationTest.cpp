// The registration of the document types with the desktop, under the test's own
// $XDG_DATA_HOME and $XDG_CONFIG_HOME: the desktop tools accept the entry, the desktop's own
// queries (xdg-mime through gio, as on a GNOME desktop) and Qt's MIME database find our types
// for a chart, a template and a viewer file the engine wrote, the program is their default,
// nothing is rewritten when nothing changed, and unregistering leaves nothing of ours.

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "DocTestSupport.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Desktop/DesktopFiles.h"
#include "Sharvel/Desktop/ZTDocManager.h"
#include "TestShellApp.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::DesktopRegistrationTest {

namespace d = nmDesktop;

class DesktopRegistration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        m_savedData = qgetenv("XDG_DATA_HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
        for (const d::ShellFileType &type : d::standardShellFileTypes())
            manager.AddDocTemplate(type);
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QString dataHome() const { return home.filePath(QStringLiteral("data")); }
    QString configHome() const { return home.filePath(QStringLiteral("config")); }
    QString desktopFile() const
    {
        return dataHome() + QStringLiteral("/applications/zentrel.desktop");
    }
    QString mimeApps() const { return configHome() + QStringLiteral("/mimeapps.list"); }

    /// What a desktop tool prints, run on a GNOME desktop with the test's folders; empty when
    /// it fails.
    QString run(const QString &tool, const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        process.setProcessEnvironment(env);
        process.start(tool, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    static bool haveTools()
    {
        for (const char *tool : {"desktop-file-validate", "xdg-mime", "gio", "update-mime-database",
                                 "update-desktop-database"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        }
        return true;
    }

    /// The files under the test's folders that name the program or its types.
    QStringList filesOfOurs() const
    {
        QStringList ours;
        for (const QString &root : {dataHome(), configHome()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (FileBytes(path).toLower().contains("zentrel"))
                    ours.append(path);
            }
        }
        return ours;
    }

    QTemporaryDir home;
    CZTDocManager manager;

private:
    QByteArray m_savedData;
    QByteArray m_savedConfig;
};

TEST_F(DesktopRegistration, TheDesktopFindsOurTypesForFilesTheEngineWrote)
{
    if (!haveTools()) {
        if (std::getenv("CI"))
            FAIL() << "the desktop tools are missing (scripts/install-deps.sh installs them)";
        GTEST_SKIP() << "the desktop tools are missing";
    }
    ASSERT_TRUE(manager.RegisterShellFileTypes(true));
    EXPECT_EQ(manager.ChangedFiles(), 3);
    EXPECT_EQ(run(QStringLiteral("desktop-file-validate"), {desktopFile()}), QString());
    const QString entry = QString::fromUtf8(FileBytes(desktopFile()));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=zentrel -or %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral(
        "\nMimeType=application/x-zentrel-chart;application/x-zentrel-template;"
        "application/x-zentrel-viewer;application/x-zentrel-chart-xml;\n")));

    // A chart, a template and a viewer file as the engine writes them.
    CDocTestApp app;
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(10));
    QTemporaryDir charts;
    struct Row
    {
        const char *name;
        int fileType;
        const char *mime;
    };
    const std::vector<Row> rows = {
        {"Org Chart.ztx", 29, "application/x-zentrel-chart"},
        {"Org Template.ztxt", 30, "application/x-zentrel-template"},
        {"Org Viewer.qyv", 31, "application/x-zentrel-viewer"},
        {"Org Chart.ztml", 32, "application/x-zentrel-chart-xml"},
    };
    for (const Row &row : rows) {
        const QString path = charts.filePath(QString::fromLatin1(row.name));
        if (row.fileType == 30) {
            // The template the build made with the engine, from a chart of its own.
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZT_BUILD_SHARE_DIR) +
                                        QStringLiteral("/zentrel/templates/designs/Organisation.ztxt"),
                                    path));
        } else if (row.fileType == 32) {
            // An XML chart document (one of the format reader's seeds).
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZT_SOURCE_DIR) +
                                        QStringLiteral("/Source/Marquelle/fuzz/seeds/"
                                                       "ZtmlReaderFuzzer/every-section.ztml"),
                                    path));
        } else {
            ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(document.Project()),
                                       path.toStdWString().c_str(), row.fileType, false),
                      0)
                << row.name;
        }
        ASSERT_GT(QFileInfo(path).size(), 0) << row.name;
        EXPECT_EQ(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path}),
                  QString::fromLatin1(row.mime))
            << row.name;
        EXPECT_EQ(run(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(row.mime)}),
                  QStringLiteral("zentrel.desktop"))
            << row.name;
        // Qt's database in a process of its own: this process's keeps the folders it read first.
        EXPECT_EQ(run(QStringLiteral(ZT_SHARVEL_PROBE), {QStringLiteral("--mime-of"), path}),
                  QString::fromLatin1(row.mime))
            << row.name;
    }
}

TEST_F(DesktopRegistration, AnotherProgramsDefaultIsTakenOverAndUnregisteringLeavesNothing)
{
    ASSERT_TRUE(QDir().mkpath(configHome()));
    {
        QFile list(mimeApps());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\n"
                   "application/x-zentrel-chart=other.desktop\n"
                   "text/plain=editor.desktop\n"
                   "[Added Associations]\n"
                   "application/x-zentrel-chart=other.desktop;\n");
    }
    ASSERT_TRUE(manager.RegisterShellFileTypes(true));
    const QString list = QString::fromUtf8(FileBytes(mimeApps()));
    EXPECT_EQ(list, QStringLiteral("[Default Applications]\n"
                                   "application/x-zentrel-chart=zentrel.desktop;\n"
                                   "text/plain=editor.desktop\n"
                                   "application/x-zentrel-template=zentrel.desktop;\n"
                                   "application/x-zentrel-viewer=zentrel.desktop;\n"
                                   "application/x-zentrel-chart-xml=zentrel.desktop;\n"
                                   "[Added Associations]\n"
                                   "application/x-zentrel-chart=zentrel.desktop;other.desktop;\n"
                                   "application/x-zentrel-template=zentrel.desktop;\n"
                                   "application/x-zentrel-viewer=zentrel.desktop;\n"
                                   "application/x-zentrel-chart-xml=zentrel.desktop;\n"));

    // Unchanged: nothing is written again.
    const QDateTime written = QFileInfo(desktopFile()).lastModified();
    ASSERT_TRUE(manager.RegisterShellFileTypes(true));
    EXPECT_EQ(manager.ChangedFiles(), 0);
    EXPECT_EQ(QFileInfo(desktopFile()).lastModified(), written);

    ASSERT_TRUE(manager.UnregisterShellFileTypes());
    EXPECT_EQ(QString::fromUtf8(FileBytes(mimeApps())),
              QStringLiteral("[Default Applications]\n"
                             "text/plain=editor.desktop\n"
                             "[Added Associations]\n"
                             "application/x-zentrel-chart=other.desktop;\n"));
    // What is left names the other program's default only.
    QStringList left = filesOfOurs();
    left.removeAll(mimeApps());
    EXPECT_EQ(left, QStringList{});
    ASSERT_TRUE(manager.UnregisterShellFileTypes());
    EXPECT_EQ(manager.ChangedFiles(), 0);
}

TEST_F(DesktopRegistration, WithoutCompatibilityOnlyTheTypesAndTheOpenCommandAreWritten)
{
    manager.AddDocTemplate({QString(), QStringLiteral("No id"), QStringLiteral(".zzz"), QString()});
    ASSERT_TRUE(manager.RegisterShellFileTypes(false));
    const QString entry = QString::fromUtf8(FileBytes(desktopFile()));
    const QString package = QString::fromUtf8(
        FileBytes(dataHome() + QStringLiteral("/mime/packages/zentrel.xml")));
    EXPECT_FALSE(entry.contains(QStringLiteral("Icon=")));
    EXPECT_FALSE(package.contains(QStringLiteral("icon")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=zentrel -or %f")));
    // A template without a file type id is not registered.
    EXPECT_FALSE(package.contains(QStringLiteral(".zzz")));
    EXPECT_EQ(package.count(QStringLiteral("<mime-type ")), 4);
    // With it the icons come along, and the files change.
    ASSERT_TRUE(manager.RegisterShellFileTypes(true));
    EXPECT_EQ(manager.ChangedFiles(), 2);
    EXPECT_TRUE(QString::fromUtf8(FileBytes(desktopFile())).contains(QStringLiteral("Icon=zentrel")));
}

TEST_F(DesktopRegistration, TheRegisterAndUnregisterSwitchesRegisterAndUnregister)
{
    CTestShellApp app;
    auto owned = std::make_unique<CZTDocManager>();
    for (const d::ShellFileType &type : d::standardShellFileTypes())
        owned->AddDocTemplate(type);
    app.SetDocManager(std::move(owned));
    CParamParser parser;
    ASSERT_EQ(parser.ParseArguments({QStringLiteral("zentrel"), QStringLiteral("-Register")}, true),
              CParamParser::eOk);
    ASSERT_TRUE(app.ProcessShellCommand(parser));
    EXPECT_TRUE(QFile::exists(desktopFile()));
    CParamParser undo;
    ASSERT_EQ(undo.ParseArguments({QStringLiteral("zentrel"), QStringLiteral("-Unregister")}, true),
              CParamParser::eOk);
    ASSERT_TRUE(app.ProcessShellCommand(undo));
    EXPECT_FALSE(QFile::exists(desktopFile()));
    EXPECT_EQ(filesOfOurs(), QStringList{});
}

TEST_F(DesktopRegistration, TheBuildMakesTheSameFilesForTheSystemInstall)
{
    const QDir share(QStringLiteral(ZT_BUILD_SHARE_DIR));
    EXPECT_EQ(FileBytes(share.filePath(QStringLiteral("applications/zentrel.desktop"))),
              d::desktopEntryText(d::standardShellFileTypes(), true));
    EXPECT_EQ(FileBytes(share.filePath(QStringLiteral("mime/packages/zentrel.xml"))),
              d::mimePackageText(d::standardShellFileTypes(), true));
}

} // namespace kvx::test::DesktopRegistrationTest
