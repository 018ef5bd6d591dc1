// The kept file: an open that holds the open-file-description lock (another open of the file
// gets it read-only, or nothing), the checks of a save target, the replacement that puts a new
// file in place only whole (mode and symbolic link kept, nothing left behind when abandoned),
// and canonical paths.

#include "Platform/KeptFile/KeptFile.h"

#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zt::platform::test::KeptFileTest {

class KeptFileCase : public ::testing::Test
{
protected:
    QString Name(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
    void Write(const char *name, const QByteArray &bytes) const
    {
        QFile file(Name(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const char *name) const
    {
        QFile file(Name(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList Names() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QString folder = zt::test::makeTempFolder(QStringLiteral("kept"));
};

TEST_F(KeptFileCase, AKeptFileIsHeldAgainstEveryOtherOpen)
{
    Write("chart.ztx", "chart");
    bool readOnly = true;
    std::unique_ptr<KeptFile> kept = KeptFile::open(Name("chart.ztx"), true, readOnly);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(kept->holdsLock());
    EXPECT_EQ(kept->device().readAll(), QByteArray("chart"));

    std::unique_ptr<KeptFile> second = KeptFile::open(Name("chart.ztx"), true, readOnly);
    ASSERT_TRUE(second);
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(second->holdsLock());
    EXPECT_TRUE(second->isInUse()) << "read-only because the first open holds it";
    EXPECT_FALSE(second->beginReplacement()) << "a read-only file is never written";
    EXPECT_FALSE(KeptFile::open(Name("chart.ztx"), false, readOnly));
    EXPECT_FALSE(readOnly);

    kept.reset();
    std::unique_ptr<KeptFile> third = KeptFile::open(Name("chart.ztx"), true, readOnly);
    ASSERT_TRUE(third);
    EXPECT_FALSE(readOnly) << "the lock went with the descriptor";
}

TEST_F(KeptFileCase, ASaveTargetIsCheckedNeverMadeOrEmptied)
{
    Write("free.ztx", "free");
    Write("held.ztx", "held");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.ztx")));
    bool readOnly = false;
    std::unique_ptr<KeptFile> holder = KeptFile::open(Name("held.ztx"), false, readOnly);
    ASSERT_TRUE(holder);
    const struct
    {
        QString path;
        KeptFile::TargetState state;
    } cases[] = {
        {Name("free.ztx"), KeptFile::TargetState::Writable},
        {Name("new.ztx"), KeptFile::TargetState::Writable},
        {Name("held.ztx"), KeptFile::TargetState::InUse},
        {Name("folder.ztx"), KeptFile::TargetState::Refused},
        {Name("missing/new.ztx"), KeptFile::TargetState::Refused},
        {Name("free.ztx") + QLatin1Char('/'), KeptFile::TargetState::Refused},
        {QString(), KeptFile::TargetState::Refused},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(KeptFile::probeTarget(row.path), row.state) << row.path.toStdString();
        KeptFile::TargetState state;
        std::unique_ptr<KeptFile> target = KeptFile::openTarget(row.path, state);
        EXPECT_EQ(state, row.state) << row.path.toStdString();
        EXPECT_EQ(bool(target), row.state == KeptFile::TargetState::Writable);
    }
    EXPECT_FALSE(QFile::exists(Name("new.ztx")));
    EXPECT_EQ(Read("free.ztx"), QByteArray("free"));
    EXPECT_EQ(Read("held.ztx"), QByteArray("held"));
}

TEST_F(KeptFileCase, AFileThatMayOnlyBeReadOpensReadOnlyAndNotInUse)
{
    // The chart of a read-only folder (a shipped sample): nobody holds it.
    Write("sample.ztx", "sample");
    ASSERT_EQ(::chmod(QFile::encodeName(Name("sample.ztx")).constData(), 0444), 0);
    if (::access(QFile::encodeName(Name("sample.ztx")).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes every file (the superuser)";
    bool readOnly = false;
    std::unique_ptr<KeptFile> kept = KeptFile::open(Name("sample.ztx"), true, readOnly);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(kept->isInUse());
    EXPECT_EQ(kept->device().readAll(), QByteArray("sample"));
    EXPECT_FALSE(KeptFile::open(Name("sample.ztx"), false, readOnly));
}

TEST_F(KeptFileCase, AReplacementTakesThePlaceOfTheFileOnlyWhole)
{
    Write("chart.ztx", "old bytes");
    ASSERT_EQ(::chmod(QFile::encodeName(Name("chart.ztx")).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(Name("chart.ztx"), Name("link.ztx")));
    bool readOnly = false;
    std::unique_ptr<KeptFile> kept = KeptFile::open(Name("link.ztx"), false, readOnly);
    ASSERT_TRUE(kept);

    // Abandoned: nothing changed, nothing left.
    ASSERT_TRUE(kept->beginReplacement());
    kept->device().write("half");
    kept->abandonReplacement();
    EXPECT_EQ(Read("chart.ztx"), QByteArray("old bytes"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("chart.ztx"), QStringLiteral("link.ztx")}));

    // Put in place: the new bytes, the old mode, the link still a link, still locked.
    ASSERT_TRUE(kept->beginReplacement());
    EXPECT_EQ(Read("chart.ztx"), QByteArray("old bytes")) << "untouched while written";
    kept->device().write("new bytes");
    ASSERT_TRUE(kept->commitReplacement());
    EXPECT_EQ(Read("chart.ztx"), QByteArray("new bytes"));
    EXPECT_TRUE(QFileInfo(Name("link.ztx")).isSymLink());
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(Name("chart.ztx")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("chart.ztx"), QStringLiteral("link.ztx")}));
    std::unique_ptr<KeptFile> other = KeptFile::open(Name("chart.ztx"), true, readOnly);
    ASSERT_TRUE(other);
    EXPECT_TRUE(readOnly);
    ASSERT_TRUE(kept->rewind());
    EXPECT_EQ(kept->device().readAll(), QByteArray("new bytes"));

    // A target not there yet has no descriptor until its first replacement.
    KeptFile::TargetState state;
    std::unique_ptr<KeptFile> made = KeptFile::openTarget(Name("made.ztx"), state);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isOpen());
    ASSERT_TRUE(made->beginReplacement());
    made->device().write("made");
    ASSERT_TRUE(made->commitReplacement());
    EXPECT_TRUE(made->holdsLock());
    EXPECT_EQ(Read("made.ztx"), QByteArray("made"));
}

TEST_F(KeptFileCase, CanonicalPathsResolveLinksAndDotsAndKeepCase)
{
    Write("chart.ztx", "c");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(Name("chart.ztx"), Name("sub/link.ztx")));
    const QString real = QFileInfo(Name("chart.ztx")).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    const struct
    {
        QString path;
        QString canonical;
    } cases[] = {
        {Name("chart.ztx"), real},
        {Name("sub/../chart.ztx"), real},
        {Name("sub/link.ztx"), real},
        {Name("./sub/../chart.ztx"), real},
        {Name("sub/new.ztx"), base + QStringLiteral("/sub/new.ztx")},
        {Name("CHART.ztx"), base + QStringLiteral("/CHART.ztx")},
        {QString(), QString()},
    };
    for (const auto &row : cases)
        EXPECT_EQ(KeptFile::canonicalPath(row.path), row.canonical) << row.path.toStdString();
}

} // namespace zt::platform::test::KeptFileTest
