#include "Common/TestSupport/TestSupport.h"
#include "Platform/Library/Library.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

using namespace zt::platform;

namespace {

/// A small real library of the system, copied to `folder` under `name`.
QString copyOfSmallLibrary(const QString &folder, const QString &name)
{
    const QString source = systemLibraryFolder() + QStringLiteral("libz.so.1");
    const QString target = folder + QLatin1Char('/') + name;
    if (!QFile::copy(source, target))
        return {};
    return target;
}

/// Runs with the current folder and LD_LIBRARY_PATH changed, restoring both.
class ScopedProcessState
{
public:
    ScopedProcessState(const QString &folder, const QByteArray &libraryPath)
        : m_folder(QDir::currentPath())
        , m_hadPath(qEnvironmentVariableIsSet("LD_LIBRARY_PATH"))
        , m_path(qgetenv("LD_LIBRARY_PATH"))
    {
        QDir::setCurrent(folder);
        qputenv("LD_LIBRARY_PATH", libraryPath);
    }
    ~ScopedProcessState()
    {
        QDir::setCurrent(m_folder);
        if (m_hadPath)
            qputenv("LD_LIBRARY_PATH", m_path);
        else
            qunsetenv("LD_LIBRARY_PATH");
    }

private:
    QString m_folder;
    bool m_hadPath;
    QByteArray m_path;
};

} // namespace

TEST(Library, SystemFolderHoldsTheCLibrary)
{
    const QString folder = systemLibraryFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("libc.so.6")));
}

TEST(Library, LoadsFromAFolderAndResolvesSymbols)
{
    Library libc = Library::loadFromFolder(systemLibraryFolder(), QStringLiteral("libc.so.6"));
    ASSERT_TRUE(libc.isLoaded());
    EXPECT_EQ(libc.path(), systemLibraryFolder() + QStringLiteral("libc.so.6"));
    EXPECT_NE(libc.resolve("strlen"), nullptr);
    EXPECT_EQ(libc.resolve("ZtNoSuchEntryPoint"), nullptr);
    EXPECT_EQ(libc.resolve(nullptr), nullptr);

    Library moved = std::move(libc);
    EXPECT_FALSE(libc.isLoaded());
    EXPECT_TRUE(moved.isLoaded());
    moved.unload();
    EXPECT_FALSE(moved.isLoaded());
    EXPECT_TRUE(moved.path().isEmpty());
    EXPECT_EQ(moved.resolve("strlen"), nullptr);
}

TEST(Library, NeverLoadsFromTheCurrentFolderOrOutsideTheNamedFolder)
{
    const QString folder = zt::test::makeTempFolder(QStringLiteral("lib"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    const QString copy = copyOfSmallLibrary(folder, QStringLiteral("libztcopy.so"));
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_TRUE(Library::loadFromPath(copy).isLoaded()) << "the copy itself is loadable";

    ScopedProcessState state(folder, QByteArray());
    struct Case
    {
        const char *why;
        Library library;
    };
    Case cases[] = {
        {"bare name present in the current folder", Library::loadFromPath("libztcopy.so")},
        {"relative path into the current folder", Library::loadFromPath("./libztcopy.so")},
        {"empty path", Library::loadFromPath(QString())},
        {"missing file", Library::loadFromPath(folder + "/libztmissing.so")},
        {"relative folder", Library::loadFromFolder(".", "libztcopy.so")},
        {"name climbing out of the folder",
         Library::loadFromFolder(folder + "/sub", "../libztcopy.so")},
        {"name with a folder in it", Library::loadFromFolder("/", copy.mid(1))},
        {"empty name", Library::loadFromFolder(folder, QString())},
        {"path handed to the by-name loader", Library::loadByName(copy)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(c.library.isLoaded()) << c.why;
    EXPECT_TRUE(Library::loadFromFolder(folder + "/", "libztcopy.so").isLoaded());
}

TEST(Library, ByNameSkipsRelativeSearchEntries)
{
    const QString current = zt::test::makeTempFolder(QStringLiteral("cwd"));
    const QString safe = zt::test::makeTempFolder(QStringLiteral("safe"));
    ASSERT_FALSE(copyOfSmallLibrary(current, QStringLiteral("libztincwd.so")).isEmpty());
    ASSERT_FALSE(copyOfSmallLibrary(safe, QStringLiteral("libztinsafe.so")).isEmpty());

    // An empty entry and "." both mean the current folder to the system's loader.
    ScopedProcessState state(current, ":.:" + QFile::encodeName(safe));
    EXPECT_FALSE(Library::loadByName(QStringLiteral("libztincwd.so")).isLoaded());
    const Library found = Library::loadByName(QStringLiteral("libztinsafe.so"));
    ASSERT_TRUE(found.isLoaded());
    EXPECT_EQ(found.path(), safe + QStringLiteral("/libztinsafe.so"));
    EXPECT_TRUE(Library::loadByName(QStringLiteral("libc.so.6")).isLoaded())
        << "the standard folders are still searched";
}

TEST(Library, ByNameAsksTheSystemLoader)
{
    const Library libc = Library::loadByName(QStringLiteral("libc.so.6"));
    ASSERT_TRUE(libc.isLoaded());
    EXPECT_TRUE(QDir::isAbsolutePath(libc.path())) << qPrintable(libc.path());
    EXPECT_TRUE(libc.path().endsWith(QStringLiteral("/libc.so.6")));
    EXPECT_FALSE(Library::loadByName(QStringLiteral("libztnosuchlibrary.so")).isLoaded());
}
