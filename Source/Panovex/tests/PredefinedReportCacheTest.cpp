// The predefined-report cache over a folder of definition files: one entry of two files of one
// name, files without a usable name or that do not parse left out, names compared exactly,
// an enumeration stopped at once, a folder that is missing, and files past the limits (not
// XML, too large, nested too deep, no plain file) skipped.

#include "Panovex/Reports/IReportEnumerator.h"
#include "ReportTestChart.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace kvx::test::PredefinedReportCacheTest {

QByteArray Definition(const QString &nameElement)
{
    QString text = ReportDefinitionText("canonical.ztxr");
    text.replace(QStringLiteral("<name>Head count</name>"), nameElement);
    return text.toUtf8();
}

QByteArray Named(const char *name)
{
    return Definition(QStringLiteral("<name>%1</name>").arg(QString::fromUtf8(name)));
}

class CNames final : public Report::IReportEnumerator
{
public:
    explicit CNames(bool goOn)
        : m_goOn(goOn)
    {}
    bool OnReport(const QString &name) override
    {
        names.push_back(name);
        return m_goOn;
    }
    std::vector<QString> names;

private:
    bool m_goOn;
};

class PredefinedReportCache : public ::testing::Test
{
protected:
    void Write(const char *file, const QByteArray &bytes)
    {
        QFile out(folder.filePath(QString::fromUtf8(file)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    std::vector<QString> Names(const Report::IPredefinedReportCache &cache, bool goOn = true)
    {
        CNames names(goOn);
        cache.EnumerateAvailableReports(&names);
        return names.names;
    }

    QTemporaryDir folder;
};

TEST_F(PredefinedReportCache, OnlyFilesWithAUsableNameAreKeptByThatNameExactly)
{
    Write("a.ztxr", Named("Head count"));
    Write("b.ztxr", Named("Head Count"));
    Write("empty.ztxr", Definition(QStringLiteral("<name></name>")));
    Write("missing.ztxr", Definition(QString()));
    Write("broken.ztxr", Named("Broken").left(200));
    Write("not-a-report.ztxr", QByteArray("<other><name>Other</name></other>"));
    Write("other.xml", Named("Elsewhere"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    Write("sub/deep.ztxr", Named("Below"));

    const Report::PredefinedReportCache cache(folder.path());
    EXPECT_EQ(Names(cache), (std::vector<QString>{QStringLiteral("Head Count"),
                                                  QStringLiteral("Head count")}))
        << "the file name plays no part; subfolders are not read";
    EXPECT_TRUE(cache.IsReportExist(QStringLiteral("Head count")));
    EXPECT_FALSE(cache.IsReportExist(QStringLiteral("head count")));
    EXPECT_FALSE(cache.IsReportExist(QString()));
    const QString text = cache.GetDataByName(QStringLiteral("Head count"));
    EXPECT_TRUE(text.contains(QStringLiteral("<name>Head count</name>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Expression>[Name] LIKE 'A%'</Expression>")));
    EXPECT_TRUE(cache.GetDataByName(QStringLiteral("Nowhere")).isEmpty());
    EXPECT_EQ(Names(cache, false), (std::vector<QString>{QStringLiteral("Head Count")}))
        << "an enumerator answering false gets one name";
}

TEST_F(PredefinedReportCache, TwoFilesOfOneNameGiveOneEntryAndUpdateRereads)
{
    Write("first.ztxr", Named("Same"));
    Write("second.ztxr", Named("Same"));
    Report::PredefinedReportCache cache(folder.path());
    EXPECT_EQ(Names(cache), std::vector<QString>{QStringLiteral("Same")});
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("first.ztxr"))));
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("second.ztxr"))));
    EXPECT_EQ(Names(cache).size(), 1u) << "nothing watches the folder";
    Write("third.ztxr", Named("Other"));
    cache.Update();
    EXPECT_EQ(Names(cache), std::vector<QString>{QStringLiteral("Other")});
}

TEST_F(PredefinedReportCache, AMissingOrEmptyFolderGivesAnEmptyCache)
{
    for (const QString &path : {folder.filePath(QStringLiteral("none")), folder.path()}) {
        const Report::PredefinedReportCache cache(path);
        CNames names(true);
        cache.EnumerateAvailableReports(&names);
        EXPECT_TRUE(names.names.empty()) << path.toStdString();
    }
}

TEST_F(PredefinedReportCache, FilesPastTheLimitsAreSkipped)
{
    QByteArray deep = "<report><name>Deep</name>";
    for (int level = 0; level < 70; ++level)
        deep += "<n>";
    for (int level = 0; level < 70; ++level)
        deep += "</n>";
    deep += "</report>";
    QByteArray large = Named("Large");
    large.insert(large.indexOf("</report>"), QByteArray(4 * 1024 * 1024, ' '));
    // A document whose entity names an outside file: read without it, nothing fetched.
    const QByteArray outside = "<?xml version=\"1.0\"?><!DOCTYPE report [<!ENTITY secret "
                               "SYSTEM \"file:///etc/hostname\">]><report><name>Out&secret;"
                               "</name></report>";
    const QByteArray inside = "<?xml version=\"1.0\"?><!DOCTYPE report [<!ENTITY co "
                              "\"Company\">]><report><name>&co; &amp; staff</name></report>";
    // Entities naming each other ten times over, nine deep: a small file whose name would
    // take a billion steps to spell out.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE report [<!ENTITY a0 \"\">";
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY a" + QByteArray::number(level) + " \"";
        for (int times = 0; times < 10; ++times)
            laughs += "&a" + QByteArray::number(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><report><name>Laughs&a9;</name></report>";
    Write("laughs.ztxr", laughs);
    Write("deep.ztxr", deep);
    Write("large.ztxr", large);
    Write("outside.ztxr", outside);
    Write("inside.ztxr", inside);
    Write("binary.ztxr", QByteArray("\x00\x01\x02\xff", 4));
    ASSERT_EQ(::mkfifo(folder.filePath(QStringLiteral("pipe.ztxr")).toLocal8Bit().constData(),
                       0600),
              0);
    const Report::PredefinedReportCache cache(folder.path());
    EXPECT_EQ(Names(cache), (std::vector<QString>{QStringLiteral("Company & staff"),
                                                  QStringLiteral("Out")}));
}

} // namespace kvx::test::PredefinedReportCacheTest
